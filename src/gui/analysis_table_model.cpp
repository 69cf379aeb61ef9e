#include "gui/analysis_table_model.hpp"

#include "table/analysis_table.hpp"
#include "table/editing/cell_look.hpp"
#include "table/text_fields.hpp"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace velaqua::gui {

namespace {

QColor couleur(Rgb c) {
    return {c.r, c.g, c.b};
}

} // namespace

AnalysisTableModel::AnalysisTableModel(AnalysisTable& table, MasseMolaire masse_molaire,
                                       QObject* parent)
    : QAbstractTableModel(parent), table_(table), masse_molaire_(std::move(masse_molaire)),
      last_row_count_(rowCount()), last_column_count_(columnCount()) {}

int AnalysisTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.row_count() - 1;
}

int AnalysisTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.column_count();
}

QVariant AnalysisTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // Only the visible cells are asked for; each is converted straight from the table.
        const std::string_view text = table_.cell(index.row() + 1, index.column());
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return {};
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    const auto look = [&] { return apparence_entete(table_, section); };
    switch (role) {
    case Qt::DisplayRole: {
        // The Ryznar/Langelier header holds tabs so that exports show four columns.
        QString text = QString::fromStdString(std::string(table_.header(section)));
        return text.replace('\t', ' ');
    }
    case Qt::ToolTipRole: {
        // The whole header, which a narrow column cuts, and what the column holds.
        QString text = QString::fromStdString(std::string(table_.header(section)));
        text.replace('\t', ' ');
        const QString help = aide_entete_ ? aide_entete_(section) : QString();
        return help.isEmpty() ? text : text + "\n" + help;
    }
    case Qt::BackgroundRole:
        return QBrush(couleur(look().background));
    case Qt::ForegroundRole:
        return QBrush(couleur(look().text));
    case Qt::FontRole:
        if (look().bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags AnalysisTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (saisie_globale_ || ote_espaces(table_.header(index.column())) == "Groupe") {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool AnalysisTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const int before = table_.row_count();
    saisir_cellule(table_, index.row() + 1, index.column(), value.toString().toStdString(),
                   masse_molaire_);
    if (table_.row_count() != before) {
        recharger();
    } else {
        emit dataChanged(index, index);
    }
    emit modifiee(index.row() + 1, index.column());
    return true;
}

void AnalysisTableModel::recharger() {
    if (rowCount() == last_row_count_ && columnCount() == last_column_count_) {
        // Same shape: repaint everything but keep the views' current cell and scrolling.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    beginResetModel();
    last_row_count_ = rowCount();
    last_column_count_ = columnCount();
    endResetModel();
}

void AnalysisTableModel::cellule_modifiee(int table_row, int column) {
    const QModelIndex at = index(table_row - 1, column);
    emit dataChanged(at, at);
}

void AnalysisTableModel::ligne_modifiee(int table_row) {
    emit dataChanged(index(table_row - 1, 0), index(table_row - 1, columnCount() - 1));
}

} // namespace velaqua::gui
