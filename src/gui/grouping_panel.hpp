#pragma once

#include <QFrame>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace velaqua {
class AnalysisTable;
class GroupStyleTable;
class GroupingState;
} // namespace velaqua

namespace velaqua::gui {

/// The grouping panel ("Grouper les échantillons"): assigns the analyses to the groups whose
/// legends match their "Nom" or "Libellé" ("Traiter "), undoes the last change, or empties
/// every group. Its options are those of the grouping state it shows.
class GroupingPanel : public QFrame {
    Q_OBJECT
public:
    GroupingPanel(AnalysisTable& table, GroupStyleTable& styles, GroupingState& etat,
                  QWidget* parent = nullptr);

public slots:
    void traiter();
    void annuler();
    void desaffecter_tout();

signals:
    /// "Groupe" cells were written (and, for an undo, legends).
    void table_changee();
    void legendes_changees();
    /// The close button was pressed.
    void fermer();

private:
    void lire_options();

    AnalysisTable& table_;
    GroupStyleTable& styles_;
    GroupingState& etat_;
    QRadioButton* libelles_;
    QCheckBox* majuscules_;
    QComboBox* comparaison_;
    QComboBox* cible_;
};

} // namespace velaqua::gui
