#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace velaqua {
class ConstantsTable;
class SpeciesTable;
} // namespace velaqua

namespace velaqua::gui {

class TextGridModel;

/// "Constantes et équations": the species grid (always editable, read into the records after
/// every edit) and the constants grid (editable while "Modifiable" is ticked), the temperature
/// of the K(T) column and the saving of "wateq4f_comma.dat".
class ConstantsWindow : public QDialog {
    Q_OBJECT
public:
    ConstantsWindow(SpeciesTable& especes, ConstantsTable& constantes, QWidget* parent = nullptr);

    QTableView* grille_especes() const { return species_view_; }
    QTableView* grille_constantes() const { return constants_view_; }
    /// The main window's default temperature, copied here before the window shows.
    void set_temperature(const QString& text);
    QLabel* separateur() const { return separateur_; }

public slots:
    /// "Enregistrer": after the confirmation, every row of the constants table replaces
    /// "wateq4f_comma.dat" of the data directory. Returns false when nothing was written.
    bool enregistrer();
    /// Enter in the temperature box: every K(T) for that temperature.
    void temperature_validee();
    /// "suivant" / "précédent": the next reaction whose mineral or equilibrium holds the
    /// search text becomes current.
    void chercher(bool vers_le_bas);
    /// "presse-papier": after a confirmation, the header and the selected rows of the constants
    /// grid go to the clipboard, tab-separated. False when nothing was copied.
    bool presse_papier();

signals:
    void quitter();
    /// Enter in the temperature box: the main window takes that default temperature.
    void temperature_changee(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Columns as wide as their texts, up to a limit.
    void ajuster_colonnes();

    SpeciesTable& especes_;
    ConstantsTable& constantes_;
    TextGridModel* species_model_;
    TextGridModel* constants_model_;
    QTableView* species_view_;
    QTableView* constants_view_;
    QCheckBox* modifiable_;
    QLineEdit* temperature_;
    QLabel* statut_;
    QLineEdit* recherche_;
    QLabel* separateur_;
};

} // namespace velaqua::gui
