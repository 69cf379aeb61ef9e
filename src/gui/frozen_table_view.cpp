#include "gui/frozen_table_view.hpp"

#include <QHeaderView>
#include <QScrollBar>

namespace velaqua::gui {

FrozenTableView::FrozenTableView(QWidget* parent)
    : QTableView(parent), frozen_(new QTableView(this)) {
    // Pixel scrolling keeps the frozen overlay and the scrolled columns in step.
    setHorizontalScrollMode(ScrollPerPixel);
    frozen_->setObjectName("colonnes_figees");
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setStyleSheet("QTableView { border: none; }");
    viewport()->stackUnder(frozen_);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (column < frozen_count_) {
                    frozen_->setColumnWidth(column, size);
                    update_geometry();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Double clicks and edits on the overlay behave as on the main grid.
    connect(frozen_, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
    connect(frozen_, &QTableView::clicked, this, &QTableView::clicked);
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, horizontalHeader(),
            &QHeaderView::sectionDoubleClicked);
}

void FrozenTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenTableView::update_frozen);
    connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenTableView::update_frozen);
    update_frozen();
}

void FrozenTableView::set_delegates(QAbstractItemDelegate* main, QAbstractItemDelegate* frozen) {
    setItemDelegate(main);
    frozen_->setItemDelegate(frozen);
}

void FrozenTableView::set_colonnes_figees(int count) {
    frozen_count_ = std::max(0, count);
    update_frozen();
}

void FrozenTableView::update_frozen() {
    if (!model()) {
        return;
    }
    frozen_->setEditTriggers(editTriggers());
    frozen_->horizontalHeader()->setMinimumHeight(horizontalHeader()->height());
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    for (int column = 0; column < model()->columnCount(); ++column) {
        frozen_->setColumnHidden(column, column >= frozen_count_);
        if (column < frozen_count_) {
            frozen_->setColumnWidth(column, columnWidth(column));
        }
    }
    // Rows keep the default height but for a few: copying only those keeps a table of a
    // million analyses from being walked through the frozen view's header row by row.
    const int default_height = verticalHeader()->defaultSectionSize();
    frozen_->verticalHeader()->setDefaultSectionSize(default_height);
    for (int row = 0; row < model()->rowCount(); ++row) {
        if (const int height = rowHeight(row); height != default_height) {
            frozen_->setRowHeight(row, height);
        }
    }
    frozen_->setVisible(frozen_count_ > 0);
    update_geometry();
}

void FrozenTableView::update_geometry() {
    int width = 0;
    for (int column = 0; column < frozen_count_ && model() && column < model()->columnCount();
         ++column) {
        width += columnWidth(column);
    }
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                         viewport()->height() + horizontalHeader()->height());
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    update_geometry();
}

QModelIndex FrozenTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    const int frozen_width = largeur_figee();
    if (action == MoveLeft && current.column() >= frozen_count_ &&
        visualRect(current).topLeft().x() < frozen_width) {
        const int value =
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozen_width;
        horizontalScrollBar()->setValue(value);
    }
    return current;
}

int FrozenTableView::largeur_figee() const {
    int width = 0;
    for (int column = 0; column < frozen_count_; ++column) {
        width += columnWidth(column);
    }
    return width;
}

int FrozenTableView::premiere_colonne_defilante() const {
    return columnAt(largeur_figee() + 1);
}

void FrozenTableView::montrer_en_premier(int column) {
    horizontalScrollBar()->setValue(columnViewportPosition(column) + horizontalOffset() -
                                    largeur_figee());
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() >= frozen_count_) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // A frozen cell is always in view horizontally; only bring its row into view.
    int frozen_width = 0;
    for (int column = 0; column < frozen_count_; ++column) {
        frozen_width += columnWidth(column);
    }
    const int visible = columnAt(frozen_width + 1);
    if (visible >= 0) {
        QTableView::scrollTo(index.siblingAtColumn(visible), hint);
    }
}

} // namespace velaqua::gui
