#pragma once

#include <string_view>
#include <vector>

namespace velaqua {

class AnalysisTable;

/// The ordered choice of analyses of the Schoeller (25 slots) and Stiff (40 slots) diagrams.
/// Slot k (1-based) holds the table row numbered k in the column, 0 when free. The numbers
/// written in the column are the reference: the list is rebuilt from them whenever rows may
/// have moved (insertion, deletion, sorting, file reading), so it never points at a wrong row.
class SelectionList {
public:
    SelectionList(std::string_view header, int capacity);

    /// Rebuilds the slots from the numbers of the column; numbers outside 1..capacity and
    /// repeated numbers are ignored.
    void lire(const AnalysisTable& table);

    [[nodiscard]] int capacity() const { return static_cast<int>(slots_.size()); }
    [[nodiscard]] int count() const { return count_; }
    /// The row in slot k (1-based), 0 when free or out of range.
    [[nodiscard]] int row(int k) const;
    [[nodiscard]] std::string_view header() const { return header_; }

    /// Schoeller double click: an unmarked row gets the lowest free number (when a slot is
    /// free); a marked row loses its number and its slot, other numbers are kept.
    void bascule_premier_libre(AnalysisTable& table, int row);

    /// Stiff double click: an unmarked row gets the number count + 1 (when a slot is free);
    /// a marked row loses its number and the rows after it move down one number each.
    void bascule_renumerote(AnalysisTable& table, int row);

    /// Empties the column and forgets every slot.
    void vider(AnalysisTable& table);

    /// Empties the column, then numbers the rows from `first_row` on 1, 2, … up to the
    /// capacity and the last analysis, and records them.
    void numeroter_depuis(AnalysisTable& table, int first_row);

private:
    int slot_of_row(int row) const;

    std::string_view header_;
    std::vector<int> slots_;
    int count_ = 0;
};

} // namespace velaqua
