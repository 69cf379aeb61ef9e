#pragma once

// The Phreeq panel: sends the marked analyses to the console PHREEQC (in the background, with
// progress, a time limit and cancel), shows the saturation indices it brings back, copies
// them to the clipboard and, on request, adds them to the table as columns.

#include "io/phreeqc_run.hpp"

#include <QDialog>
#include <chrono>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace velaqua::gui {

class MainWindow;

/// The input file's blocks for the analyses marked in the "Phreeq" column, with the listed
/// extra elements and the main window's temperature. For the console run, nothing (after
/// telling the user why) when no analysis is to be sent; the interactive program gets the
/// file even empty.
std::optional<PhreeqcInput> entree_phreeqc(MainWindow& window, bool console);

class PhreeqcPanel : public QDialog {
    Q_OBJECT
public:
    explicit PhreeqcPanel(MainWindow& window);

    /// "Traiter ": writes the input file for the marked analyses, runs PHREEQC and shows
    /// its indices.
    void traiter();
    /// "Ajouter au tableau": the indices of the last run become columns of the table.
    void ajouter_au_tableau();
    /// The grid of the last run as tab-separated lines, onto the clipboard.
    void copier() const;

    [[nodiscard]] QTableWidget* grille() const { return grid_; }
    [[nodiscard]] const PhreeqcRunResult& resultat() const { return result_; }
    /// Whether "Ouverture des trois fichiers" is chosen.
    [[nodiscard]] bool ouverture_fichiers() const;
    void set_ouverture_fichiers(bool open);

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Which program and database the next run uses.
    void montrer_outils();
    /// The run on a worker thread, the progress dialog in front until it ends.
    PhreeqcRunResult lancer(const PhreeqcInput& input, const PhreeqcRunRequest& request,
                            const PhreeqcFiles& files);
    void afficher(const PhreeqcRunResult& result);

    MainWindow& window_;
    QRadioButton* presse_papier_ = nullptr;
    QRadioButton* trois_fichiers_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* ajouter_ = nullptr;
    QPushButton* copier_ = nullptr;
    QLabel* etat_ = nullptr;
    QLabel* outils_ = nullptr;
    PhreeqcRunResult result_;
    std::chrono::milliseconds time_limit_{0};
};

} // namespace velaqua::gui
