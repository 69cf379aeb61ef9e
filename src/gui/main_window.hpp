#pragma once

#include "io/settings.hpp"
#include "table/analysis_table.hpp"
#include "table/editing/cell_entry.hpp"
#include "table/editing/rows.hpp"
#include "table/editing/selection_list.hpp"

#include <QMainWindow>
#include <filesystem>
#include <string>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace velaqua {
class Diagnostics;
}

namespace velaqua::gui {

class AnalysisTableModel;
class CellDelegate;
class FrozenTableView;

/// The main window: the analysis table and the commands around it. Every rule it applies
/// lives in the core; the window turns clicks and keys into calls and shows the result.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the window over the settings read at start-up; `masse_molaire` gives the molar
    /// mass of a species column for the mmol/L shortcut.
    MainWindow(Parametres parametres, MasseMolaire masse_molaire, QWidget* parent = nullptr);
    ~MainWindow() override;

    AnalysisTable& table() { return table_; }
    FrozenTableView* grille() const { return grid_; }
    AnalysisTableModel* modele() const { return model_; }
    const Parametres& parametres() const { return parametres_; }
    [[nodiscard]] bool table_modifiee() const { return table_modifiee_; }
    void set_table_modifiee(bool value) { table_modifiee_ = value; }
    [[nodiscard]] bool saisie_globale() const;
    [[nodiscard]] int groupe_selectionne() const;
    /// The grid row (1..) and column of the current cell, row 0 when none.
    [[nodiscard]] int ligne_courante() const;
    [[nodiscard]] int colonne_courante() const;
    void aller_a(int row, int column);

    /// What the table shows changed under the model (a file read, a calculation pass).
    void table_rechargee();

    /// The command line at start-up: a data file, "z_exe.vlq" (nothing), or nothing (the
    /// backup is offered).
    void traite_parametre(const std::string& argument);
    /// Opens a data file named on the command line of this or of a second start.
    void ouvrir_fichier(const std::string& path);

public slots:
    void inserer_analyse();
    void effacer_analyse(bool vers_le_bas);
    void trier(velaqua::Tri mode);
    void chercher(bool vers_le_bas);
    void appliquer_nouvelle_valeur();
    void set_saisie_globale(bool globale);
    void choisir_langue(const QString& fichier);
    /// The quit command: offers to save, stores the settings, asks a last confirmation.
    /// Returns true when the program ends.
    bool sortie();
    /// The save command; false when nothing was written.
    bool enregistrer();

signals:
    /// The program must end (after `sortie`).
    void terminer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void appliquer_mode(bool globale);
    void construire_menus();
    QWidget* construire_commandes();
    void appliquer_textes();
    void af_nb_analyse();
    void cellule_courante_changee();
    void double_clic(const QModelIndex& index);
    void double_clic_entete(int column);
    bool touche_grille(QKeyEvent* event, bool release);
    void effacer_selection();
    void recopier_vers_le_bas();
    void copier_colonne();
    void rafraichir(bool structure);
    void signaler(Diagnostics& diagnostics, const std::string& operation);
    void cocher_langue();
    QString paire_courante() const;

    Parametres parametres_;
    AnalysisTable table_;
    MasseMolaire masse_molaire_;
    SelectionList schoeller_{"Schoeller", 25};
    SelectionList stiff_{"Stiff", 40};
    bool table_modifiee_ = false;
    bool termine_ = false;
    std::filesystem::path fichier_courant_;

    AnalysisTableModel* model_;
    CellDelegate* delegate_;
    FrozenTableView* grid_;
    QLabel* count_label_ = nullptr;
    QRadioButton* mode_cellule_ = nullptr;
    QRadioButton* mode_globale_ = nullptr;
    QLineEdit* valeur_courante_ = nullptr;
    QLineEdit* nouvelle_valeur_ = nullptr;
    QLineEdit* valeur_stockee_ = nullptr;
    QLineEdit* recherche_ = nullptr;
    QSpinBox* groupe_ = nullptr;
    QActionGroup* langues_ = nullptr;
    QAction* avec_numero_ = nullptr;
    QAction* quitter_sans_confirmation_ = nullptr;
};

} // namespace velaqua::gui
