#include "gui/cell_delegate.hpp"

#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"
#include "table/text_fields.hpp"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace velaqua::gui {

namespace {

QColor couleur(Rgb c) {
    return {c.r, c.g, c.b};
}

/// Editors of the computed columns (after "Stiff") end on "M".
constexpr const char* fin_sur_m = "fin_sur_m";

} // namespace

CellDelegate::CellDelegate(const AnalysisTable& table, CouleurGroupe couleur_groupe,
                           QObject* parent)
    : QStyledItemDelegate(parent), table_(table), couleur_groupe_(std::move(couleur_groupe)) {}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    const int current_row = current.isValid() ? current.row() + 1 : -1;
    const CellLook look = apparence_cellule(table_, index.row() + 1, index.column(), current_row,
                                            current.column(), couleur_groupe_);
    painter->save();
    painter->fillRect(option.rect, couleur(look.background));
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    QFont font = option.font;
    font.setBold(look.bold);
    painter->setFont(font);
    painter->setPen(couleur(look.text));
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const int stiff = table_.find_column("Stiff");
    editor->setProperty(fin_sur_m, stiff >= 0 && index.column() > stiff);
    editor->installEventFilter(const_cast<CellDelegate*>(this));
    return editor;
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == "." || key->text() == ",") {
            editor->insert(QString(QChar(separateur_decimal())));
            return true;
        }
    }
    if (editor && event->type() == QEvent::KeyRelease && editor->property(fin_sur_m).toBool()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_M && !key->isAutoRepeat()) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace velaqua::gui
