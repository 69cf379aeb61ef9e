#pragma once

#include "io/unit_conversion.hpp"
#include "io/workbook/workbook_import.hpp"

#include <QWidget>
#include <filesystem>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace velaqua::gui {

/// The sheet chooser: the sheets of one workbook with the first rows of the chosen one, and
/// the import's fields (name filter, "du n°", "au n°", unit). "Traiter " asks the main window
/// to import the chosen sheet; the window only gathers the choices.
class SheetChooserWindow : public QWidget {
    Q_OBJECT
public:
    explicit SheetChooserWindow(QWidget* parent = nullptr);

    /// Shows a workbook already read: its path as the title, its sheet names, the sheet
    /// `feuille` (from 1) chosen.
    void afficher(const std::filesystem::path& path, const Workbook& workbook, int feuille);
    [[nodiscard]] const std::filesystem::path& chemin() const { return path_; }

    /// The chosen sheet, from 1.
    [[nodiscard]] int feuille() const;
    void choisir_feuille(int feuille);
    /// Copies the sheet number, the name filter and the row bounds into the import options.
    void remplir(OptionsClasseur& options) const;
    [[nodiscard]] ImportUnit unite() const;
    void set_unite(ImportUnit unite);

    void set_memo(const QString& text);
    [[nodiscard]] QString memo() const;
    /// The progress line of a running import.
    void progression(const QString& text);

signals:
    /// "Traiter " or Enter in "au n°".
    void traiter();
    /// "Quitter": the program's quit.
    void quitter();
    /// The window was closed: the main window takes the input again.
    void ferme();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void montrer_apercu(int index);
    void nettoyer_dionex();

    std::filesystem::path path_;
    std::vector<ApercuFeuille> apercu_;
    QLabel* fichier_;
    QLabel* feuille_courante_;
    QListWidget* feuilles_;
    QSpinBox* numero_;
    QTableWidget* grille_;
    QLineEdit* filtre_;
    QLineEdit* du_;
    QLineEdit* au_;
    QRadioButton* mg_l_;
    QRadioButton* meq_l_;
    QRadioButton* mmol_l_;
    QPlainTextEdit* memo_;
    QLabel* progression_;
};

} // namespace velaqua::gui
