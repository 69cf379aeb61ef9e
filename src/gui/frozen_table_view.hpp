#pragma once

#include <QTableView>

namespace velaqua::gui {

/// A table view whose first columns stay in place while the others scroll: a second view
/// over the same model and selection lies on top of the left edge and shows only those.
class FrozenTableView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenTableView(QWidget* parent = nullptr);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    void setModel(QAbstractItemModel* model) override;
    /// Each view needs its own delegate: a delegate's editor signals go to every view using it.
    void set_delegates(QAbstractItemDelegate* main, QAbstractItemDelegate* frozen);

    void set_colonnes_figees(int count);
    [[nodiscard]] int colonnes_figees() const { return frozen_count_; }
    /// The first scrolled column visible right of the frozen ones.
    [[nodiscard]] int premiere_colonne_defilante() const;
    /// Scrolls so that the column comes first right of the frozen ones (as far as it can).
    void montrer_en_premier(int column);

    /// The overlay, for tests and for event filters that must see both views.
    QTableView* vue_figee() const { return frozen_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    [[nodiscard]] int largeur_figee() const;
    void update_frozen();
    void update_geometry();

    QTableView* frozen_;
    int frozen_count_ = 2;
};

} // namespace velaqua::gui
