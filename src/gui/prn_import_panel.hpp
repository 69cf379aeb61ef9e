#pragma once

#include <QDialog>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace velaqua::gui {

class MainWindow;

/// "PRN (Cations)": builds the table from an analyser printout, with the dilution marker, the
/// global factor, the standards, the calculation choice, the end-of-file dilutions and the
/// absorbance. A modified table is offered for saving before it is replaced; a refused
/// printout leaves it as it was.
class PrnImportPanel : public QDialog {
    Q_OBJECT
public:
    explicit PrnImportPanel(MainWindow& window);

    /// Chooses a printout (the recent-files menu reopens one this way).
    void choisir(const QString& path);
    QString fichier() const { return fichier_; }

public slots:
    /// "Choisir un fichier   *.PRN ": the file dialog.
    void parcourir();
    /// "Traiter ": reads the printout into the table; false when nothing was read.
    bool traiter();

private:
    /// "générer presse-papier.txt": the new table written for a spreadsheet, in mg/L, to the
    /// clipboard folder; returns the line the result label shows.
    QString ecrire_presse_papier();

    MainWindow& window_;
    QString fichier_;
    QLabel* chemin_;
    QLineEdit* marqueur_;
    QSpinBox* facteur_;
    QRadioButton* seuls_;
    QRadioButton* etalons_;
    QButtonGroup* calcul_;
    QCheckBox* dilutions_fin_;
    QCheckBox* absorbance_;
    QCheckBox* blocnote_;
    QCheckBox* presse_papier_;
    QLabel* resultat_;
};

/// The panel of the main window, made on first use; shown on `path` when one is given.
PrnImportPanel* montrer_panneau_prn(MainWindow& window, const QString& path = {});

} // namespace velaqua::gui
