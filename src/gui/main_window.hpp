#pragma once

#include "chem/calculation_options.hpp"
#include "chem/constants_table.hpp"
#include "chem/species_table.hpp"
#include "diagrams/common/group_assignment.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/grouping.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "gui/session_signals.hpp"
#include "io/recent_files.hpp"
#include "io/settings.hpp"
#include "io/unit_conversion.hpp"
#include "io/workspace.hpp"
#include "session/session.hpp"
#include "table/analysis_table.hpp"
#include "table/editing/cell_entry.hpp"
#include "table/editing/cell_look.hpp"
#include "table/editing/column_help.hpp"
#include "table/editing/navigation.hpp"
#include "table/editing/rows.hpp"
#include "table/editing/selection_list.hpp"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QBoxLayout;
class QComboBox;
class QMenu;
class QScrollArea;
class QActionGroup;
class QLabel;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velaqua {
class Diagnostics;
struct DiagramEntry;
struct OptionsClasseur;
} // namespace velaqua

namespace velaqua::gui {

class AnalysisTableModel;
class CellDelegate;
class ConstantsWindow;
class DiagramWindow;
class DiagramWindows;
class FrozenTableView;
class GroupList;
class GroupingPanel;
class GroupWindow;
class HelpArea;
class SheetChooserWindow;

/// The main window: the analysis table and the commands around it. Every rule it applies
/// lives in the core; the window turns clicks and keys into calls and shows the result.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the window over the settings read at start-up. The molar masses of the mmol/L
    /// shortcut come from the species table.
    explicit MainWindow(Parametres parametres, QWidget* parent = nullptr);
    ~MainWindow() override;

    AnalysisTable& table() { return table_; }
    Workspace& workspace() { return workspace_; }
    const SpeciesTable& especes() const { return especes_; }
    GroupStyleTable& styles() { return styles_; }
    PlotPositionSets& positions() { return positions_; }
    /// The title field, which the diagrams write as their second title.
    QLineEdit* champ_titre() const { return titre_; }
    /// The file label text (the shortened path of the current file).
    QString fichier_affiche() const;
    FrozenTableView* grille() const { return grid_; }
    /// The window of a diagram's export name, null until it was opened.
    DiagramWindow* fenetre_diagramme(std::string_view nom) const;
    /// The diagram windows, built from the diagram registry.
    DiagramWindows* fenetres_diagrammes() const { return diagrammes_; }
    ConstantsTable& table_constantes() { return constantes_; }
    GroupList* liste_groupes() const { return liste_groupes_; }
    GroupingPanel* panneau_groupement() const { return panneau_groupement_; }
    /// The group window the symbol diagrams open with a right-click.
    GroupWindow* fenetre_groupes() const { return fenetre_groupes_; }
    AnalysisTableModel* modele() const { return model_; }
    const Parametres& parametres() const { return parametres_; }
    [[nodiscard]] bool table_modifiee() const { return session_.modified(); }
    void set_table_modifiee(bool value) { session_.set_modified(value); }
    Session& session() { return session_; }
    [[nodiscard]] bool saisie_globale() const;
    [[nodiscard]] int groupe_selectionne() const;
    /// "Zoom par molette": the wheel zooms the diagram windows instead of scrolling them.
    [[nodiscard]] bool zoom_molette() const;
    [[nodiscard]] bool affichage_simplifie() const { return parametres_.options_minimum; }
    [[nodiscard]] HelpArea* zone_aide() const { return aide_; }
    /// The options of the next calculation pass, from the controls and the settings.
    [[nodiscard]] CalculationOptions options_calcul() const;
    /// The grid row (1..) and column of the current cell, row 0 when none.
    [[nodiscard]] int ligne_courante() const;
    [[nodiscard]] int colonne_courante() const;
    void aller_a(int row, int column);

    /// What the table shows changed under the model (a file read, a calculation pass).
    void table_rechargee();

    /// The command line at start-up: a data file, "z_exe.vlq" (nothing), or nothing (the
    /// backup is offered).
    void traite_parametre(const std::string& argument);
    /// Opens a data file (command line, second start, recent files, Open command): a table
    /// already holding analyses asks whether to replace or append for a .vlq file.
    bool ouvrir_fichier(const std::string& path, bool complet = true);
    /// Asks, when the table holds unsaved changes, whether to save them before they are
    /// replaced; false when the user cancels (or cancels the save).
    bool remplacement_accepte();
    /// After an import of its own (an analyser printout) filled the session's table: the
    /// table shown, the file in the recent list and its folder remembered; the table keeps no
    /// file of its own, so saving asks for a name.
    void tableau_importe(const std::string& path);
    /// Writes the workspace to a file (".vlq" appended when missing); false on failure.
    bool enregistrer_sous(const std::string& path);

public slots:
    /// "Annuler" / "Rétablir" of the Edit menu: the last change of the table taken back or
    /// made again.
    void annuler();
    void retablir();
    /// Escape: the current cell gets back the text "Valeur courante" shows.
    void restaurer_valeur_courante();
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
    /// The save command (asks for the name); false when nothing was written.
    bool enregistrer();
    /// The Open commands (ask for the name).
    void lire_fichier(bool complet);
    /// "Calculer": the calculation pass over the whole table; Escape stops it.
    void calculer();
    /// Calculates analysis `row` again after an entry in `column` that feeds the calculation,
    /// reporting to the current diagnostics; the caller records it with the entry, so that
    /// one undo takes back both. Refreshes the row (or the whole grid when a column was added).
    void recalculer_analyse(int row, int column);
    /// The shown diagram windows mark the sample of analysis `row`.
    void marquer_dans_les_diagrammes(int row);
    /// The notice after a load and calculation that took more than 30 seconds.
    void avis_duree_calcul();
    /// Escape during a calculation: asks before the pass is stopped.
    bool confirmer_abandon();
    /// Opens the window of a diagram's export name over the table (the main window waits
    /// disabled).
    void ouvrir_diagramme(const std::string& nom);
    /// Opens the XY window with a preset ("Durov", "Chadah", "Gibbs", "18O / 2H", ...).
    void ouvrir_xy(const std::string& prereglage);
    /// "Constantes": the species and constants window, modal over the main window.
    void constantes();
    /// "Affichage": the simplified display hides the advanced controls (and asks for an empty
    /// "Groupe" when a main ion is missing); the advanced one shows them again.
    void appliquer_affichage(bool simplifie);
    /// "Grand / petit Tableau": the table alone fills the window, or goes back under the panels.
    void set_grand_tableau(bool grand);
    /// The navigation buttons: scrolls the columns and moves the current cell there.
    void naviguer(velaqua::Navigation commande);
    /// "Aide flottante": the help lines also follow the pointer.
    void set_aide_flottante(bool on);
    /// "A propos".
    void a_propos();
    /// "Edition de certains paramètres": opens the settings file and reads it again.
    void editer_parametres();
    /// "&Ouvrir un fichier Excel": one workbook opens the sheet chooser, several are imported
    /// as successive groups, data files are read.
    void ouvrir_classeurs();
    void importer_fichiers(QStringList chemins);
    SheetChooserWindow* fenetre_feuilles() const { return fenetre_feuilles_; }

signals:
    /// The program must end (after `sortie`).
    void terminer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// How a data file comes into the table.
    enum class Lecture { remplacement, ajout, secours };
    /// Reads a file already checked and agreed to, and shows it.
    bool lire_donnees(const std::string& path, bool complet, Lecture lecture);
    void appliquer_mode(bool globale);
    void construire_menu_edition();
    /// Reads the widths the user kept and follows his changes; gives the headers their help.
    void suivre_largeurs();
    /// Each column as wide as its content (within bounds) or as the user left it.
    void ajuster_largeurs();
    /// Keeps the widths the user set for the next session.
    void enregistrer_largeurs();
    /// Escape and the undo keys in "Nouvelle valeur" act on the table, not on the box's text.
    bool filtre_nouvelle_valeur(QEvent* event);
    /// After an undo or a redo: the table, the group list and the current cell shown again.
    void montrer_retour();
    CouleurGroupe couleur_groupe() const;
    void construire_menus();
    void construire_groupes();
    /// A new diagram window: back to the table, quitting, the current row, the group window.
    void connecter_fenetre(DiagramWindow* window, const DiagramEntry& entry);
    /// A right-click in a symbol diagram opens the group window for its sample or zone.
    void connecter_fenetre_groupes(DiagramWindow* window, SymbolDiagram diagram);
    QWidget* construire_commandes();
    QLayout* construire_options_calcul();
    /// The model workbooks and the office-process clean-up, in the File menu.
    void construire_menu_modeles(QMenu* fichier);
    void ouvrir_modele(std::string_view nom);
    /// The spreadsheet choice of the Options menu ("tableur") and "Feuille1-Only".
    void construire_menu_tableur(QMenu* options);
    /// Shows or hides the workbook commands for the chosen suite and ticks its entry.
    void appliquer_tableur();
    /// Fills the C14 model with the table's analyses and opens it.
    void remplir_c14();
    QHBoxLayout* construire_navigation();
    /// Registers a caption taken from message n of the language table (set now and again at
    /// every language change).
    template <class T> T* legende(T* object, int n) {
        enregistrer_legende(object, n);
        return object;
    }
    void enregistrer_legende(QObject* object, int n);
    /// Marks a control as advanced (hidden by the simplified display).
    template <class T> T* avance(T* widget) {
        avances_.emplace_back(widget);
        return widget;
    }
    /// Gives a control help lines: message numbers, shown while the pointer is over it.
    void aide_sur(QWidget* widget, std::vector<int> messages);
    void aide_sous_pointeur(QObject* object, QEvent* event);
    [[nodiscard]] ContexteAide contexte_aide() const;
    void choix_hco3_change();
    /// "Spéciation": free ions or ion association, kept in the settings; a change calculates.
    void construire_choix_speciation(QBoxLayout* row);
    /// The drop-down items (HCO3 choice, speciation) in the current language.
    void appliquer_textes_choix();
    void choix_balance(bool avec_h);
    void appliquer_textes();
    void af_nb_analyse();
    void cellule_courante_changee();
    void double_clic(const QModelIndex& index);
    void double_clic_entete(int column);
    void clic_droit(const QModelIndex& index);
    bool touche_grille(QKeyEvent* event, bool release);
    void effacer_selection();
    void recopier_vers_le_bas();
    void copier_colonne();
    void rafraichir(bool structure);
    void signaler(Diagnostics& diagnostics, const std::string& operation);
    void cocher_langue();
    void construire_recents();
    void finalise_lecture(const std::string& path);
    ProgressCallback progression();
    void montrer_calcul(const CalculationSummary& summary);
    QString paire_courante() const;
    void ouvrir_choix_feuille(const std::filesystem::path& path, int feuille, const QString& memo);
    void traiter_feuille();
    bool importer_classeurs(const std::vector<std::filesystem::path>& paths,
                            OptionsClasseur options);

    /// The program's state; the members below are views of its parts.
    Session session_;
    /// Declared after the session, so it goes first.
    SessionSignals signaux_{session_};
    Parametres& parametres_;
    Workspace& workspace_;
    AnalysisTable& table_;
    SpeciesTable& especes_;
    ConstantsTable& constantes_;
    GroupStyleTable& styles_;
    PlotPositionSets& positions_;
    SelectionList& schoeller_;
    SelectionList& stiff_;
    FichiersRecents recents_{};
    std::atomic<bool> abandon_{false};
    bool calcul_en_cours_ = false;
    MasseMolaire masse_molaire_;
    GroupingState groupement_;
    bool termine_ = false;

    AnalysisTableModel* model_;
    CellDelegate* delegate_;
    FrozenTableView* grid_;
    QLabel* count_label_ = nullptr;
    QLabel* fichier_label_ = nullptr;
    QLabel* statut_calcul_ = nullptr;
    QMenu* rouvrir_ = nullptr;
    DiagramWindows* diagrammes_ = nullptr;
    ConstantsWindow* fenetre_constantes_ = nullptr;
    GroupList* liste_groupes_ = nullptr;
    GroupingPanel* panneau_groupement_ = nullptr;
    GroupWindow* fenetre_groupes_ = nullptr;
    SheetChooserWindow* fenetre_feuilles_ = nullptr;
    QPushButton* tableur_ = nullptr;
    ImportUnit unite_import_ = ImportUnit::mg_l;
    bool import_en_cours_ = false;
    QRadioButton* mode_cellule_ = nullptr;
    QRadioButton* mode_globale_ = nullptr;
    QLineEdit* valeur_courante_ = nullptr;
    QLineEdit* nouvelle_valeur_ = nullptr;
    QLineEdit* valeur_stockee_ = nullptr;
    QLineEdit* recherche_ = nullptr;
    /// The title field, mirrored with the diagrams' second title ("Titre 2").
    QLineEdit* titre_ = nullptr;
    QSpinBox* groupe_ = nullptr;
    QActionGroup* langues_ = nullptr;
    std::vector<std::pair<QPointer<QObject>, int>> legendes_;
    std::vector<QPointer<QWidget>> avances_;
    HelpArea* aide_ = nullptr;
    QScrollArea* defilement_ = nullptr;
    QWidget* commandes_ = nullptr;
    QCheckBox* avec_h_ = nullptr;
    QCheckBox* sans_h_ = nullptr;
    QComboBox* approximation_ = nullptr;
    QLineEdit* temperature_defaut_ = nullptr;
    QComboBox* hco3_ = nullptr;
    QComboBox* speciation_ = nullptr;
    QAction* simplifie_ = nullptr;
    QAction* avance_ = nullptr;
    QAction* grand_tableau_ = nullptr;
    QAction* barres_ = nullptr;
    QAction* zoom_molette_ = nullptr;
    QActionGroup* tableurs_ = nullptr;
    QAction* ouvrir_classeur_ = nullptr;
    QAction* aide_flottante_ = nullptr;
    QAction* ne_pas_vider_groupe_ = nullptr;
    QAction* facteur_concentration_ = nullptr;
    QAction* tds_sans_sio2_ = nullptr;
    QAction* avec_numero_ = nullptr;
    QAction* quitter_sans_confirmation_ = nullptr;
    std::map<std::string, int> largeurs_;
    /// Where the window was before "Tableau + diagramme" moved it beside a diagram.
    std::optional<QByteArray> geometrie_table_;
    bool ajustement_en_cours_ = false;
    QAction* annuler_ = nullptr;
    QAction* retablir_ = nullptr;
};

} // namespace velaqua::gui
