#pragma once

#include "io/clipboard_export.hpp"
#include "session/session.hpp"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace velaqua::gui {

class MainWindow;

/// "Presse-papier , R, ACP...": the table written as "presse_papier.txt" for a spreadsheet or
/// for R (value, row and column choices, the column marks and their saved lists), R run on it
/// with progress and cancel, R's clusters brought back into the groups, and the
/// column-per-group extraction "Extraire ->".
class ExportPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExportPanel(Session& session, QWidget* parent = nullptr);

    /// Where the mouse selection of the table is, for the selection choices.
    void set_source_selection(std::function<PlageSelection()> selection);
    /// The group list's current row, from which "clusters -> Groupes" clears the legends.
    void set_source_groupe_courant(std::function<int()> current);

    /// Reads the table's columns again into the chooser and the extraction list.
    void recharger();
    /// "Fichier pour les tableurs" / "Fichier pour R"; false when nothing was written.
    bool ecrire(bool pour_r);
    /// "run R": writes the file for R, shows the command, runs it with progress and cancel.
    bool lancer_r(bool demander = true);
    /// "clusters -> Groupes"; false when nothing changed.
    bool clusters_vers_groupes(bool demander = true);
    /// "Extraire ->".
    bool extraire();

    [[nodiscard]] OptionsExport options() const;
    [[nodiscard]] QListWidget* colonnes() const { return colonnes_; }
    [[nodiscard]] QComboBox* choix_valeur() const { return valeurs_; }
    [[nodiscard]] QComboBox* choix_lignes() const { return lignes_; }
    [[nodiscard]] QComboBox* format_r() const { return format_; }
    [[nodiscard]] QComboBox* index_unique() const { return index_; }
    [[nodiscard]] QComboBox* colonne_extrait() const { return colonne_extrait_; }
    [[nodiscard]] QPlainTextEdit* compte_rendu() const { return memo_; }
    [[nodiscard]] const QString& dernier_message() const { return dernier_message_; }

signals:
    /// The groups and legends were written from R's clusters.
    void groupes_affectes();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void montrer(const QString& title, const QString& text);
    void cocher(const std::vector<bool>& marks);
    [[nodiscard]] std::vector<bool> coches() const;
    void enregistrer_liste(bool choisir_nom);
    void lire_liste();
    void tout_decocher();
    [[nodiscard]] CleLigne cle() const;

    Session& session_;
    std::function<PlageSelection()> selection_;
    std::function<int()> groupe_courant_;
    QString dernier_message_;
    QListWidget* colonnes_ = nullptr;
    QComboBox* valeurs_ = nullptr;
    QComboBox* lignes_ = nullptr;
    QComboBox* format_ = nullptr;
    QComboBox* index_ = nullptr;
    QLineEdit* jonction_ = nullptr;
    QLineEdit* manquant_ = nullptr;
    QCheckBox* legendes_ = nullptr;
    QCheckBox* sans_intitule_ = nullptr;
    QPushButton* clusters_ = nullptr;
    QLabel* chemin_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QComboBox* colonne_extrait_ = nullptr;
    QComboBox* champ_extrait_ = nullptr;
    QCheckBox* precision_ = nullptr;
    QSpinBox* largeur_ = nullptr;
    QSpinBox* decimales_ = nullptr;
};

/// The "Presse-papier , R, ACP..." menu of the main window ("&Copier vers le presse-papier",
/// "E&xtraire des données"), opening one panel made on first use.
void ajouter_menu_exports(MainWindow& window, QMenuBar* bar);

} // namespace velaqua::gui
