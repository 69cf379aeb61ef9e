#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string>

namespace velaqua::gui {

/// A grid of text cells seen through accessors, for the small tables of the tool windows
/// (species, constants). Row 0 of the grid is the header row.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Access {
        std::function<int()> rows;    ///< grid rows including the header row
        std::function<int()> columns; ///< grid columns
        std::function<std::string(int row, int column)> cell;
        std::function<void(int row, int column, std::string text)> set_cell;
    };
    explicit TextGridModel(Access access, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void set_modifiable(bool value) { modifiable_ = value; }
    void recharger();

signals:
    void modifiee();

private:
    Access access_;
    bool modifiable_ = true;
};

} // namespace velaqua::gui
