#include "gui/text_grid_model.hpp"

namespace velaqua::gui {

TextGridModel::TextGridModel(Access access, QObject* parent)
    : QAbstractTableModel(parent), access_(std::move(access)) {}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(access_.rows() - 1, 0);
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : access_.columns();
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)) {
        return {};
    }
    return QString::fromStdString(access_.cell(index.row() + 1, index.column()));
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    return QString::fromStdString(access_.cell(0, section));
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return modifiable_ ? flags | Qt::ItemIsEditable : flags;
}

bool TextGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !modifiable_) {
        return false;
    }
    access_.set_cell(index.row() + 1, index.column(), value.toString().toStdString());
    emit dataChanged(index, index);
    emit modifiee();
    return true;
}

void TextGridModel::recharger() {
    beginResetModel();
    endResetModel();
}

} // namespace velaqua::gui
