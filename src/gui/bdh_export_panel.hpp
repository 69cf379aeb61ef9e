#pragma once

#include "io/bdh_export.hpp"

#include <QDialog>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velaqua::gui {

class MainWindow;

/// The caption of the command that shows the panel: "BD H+" and the database's address.
std::string legende_bdh();

/// The BD H+ export: the six settings of "oreHplus.ini", the formatting workbook (read from
/// the folder it was chosen in) and the writing of the three files after the checks, each a
/// yes/no question.
class BdhExportPanel : public QDialog {
    Q_OBJECT
public:
    explicit BdhExportPanel(MainWindow& window);

    /// Loads the settings file of the data directory (a first one is copied from the program's
    /// resources); false when there is none.
    bool charger();
    QTableWidget* grille() const { return grille_; }

public slots:
    /// "<=  1- utiliser ce Formatage": reads the formatting workbook.
    bool utiliser_formatage();
    /// "2- traiter les données": checks the table and writes the three files.
    bool traiter();
    /// Saves the six fields into the settings file.
    bool enregistrer_reglages(bool demander);

private:
    [[nodiscard]] BdhReglages reglages() const;
    void champs_modifies();
    void afficher_noms();
    void choisir_classeur();
    void choisir_repertoire();
    [[nodiscard]] std::filesystem::path chemin_reglages() const;
    [[nodiscard]] std::filesystem::path classeur() const;
    [[nodiscard]] std::string fichier_donnees() const;
    bool question(const QString& text);

    MainWindow& window_;
    std::array<QLineEdit*, 6> champs_{};
    QLabel* repertoire_label_;
    QLabel* source_;
    QLabel* noms_;
    QLabel* estimation_;
    QLabel* altitudes_;
    QLabel* etat_;
    QPushButton* reenregistrer_;
    QTableWidget* grille_;
    std::filesystem::path repertoire_;
    std::optional<BdhFormatage> formatage_;
    bool remplissage_ = false;
};

/// The panel of the main window, made on first use and loaded each time it is shown.
BdhExportPanel* montrer_panneau_bdh(MainWindow& window);

} // namespace velaqua::gui
