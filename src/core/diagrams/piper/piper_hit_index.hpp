#pragma once

#include "diagrams/piper/piper_geometry.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace velaqua::piper {

/// Squared pixel distances within which the mouse finds something: the right-click pick of a
/// sample, and the label picked for dragging.
inline constexpr std::int64_t portee_clic_droit = 500'000;
inline constexpr std::int64_t portee_etiquette = 1000;

/// A plotted point found by the mouse.
struct PiperHit {
    int row = 0;
    Figure figure = Figure::cations;
    Point position; ///< symbol centre, pixels
    std::int64_t distance2 = 0;
};

/// Every position of the last drawing, in one contiguous list, for the searches that run on
/// each mouse event: the right-click pick and the label drag. A drawing clears it and adds
/// each sample's position in each figure it draws, drawn or not (hidden groups included).
class PiperHitIndex {
public:
    void clear() { reperes_.clear(); }
    void reserve(std::size_t count) { reperes_.reserve(count); }
    /// `etiquette` is where the sample's label is: the dragged label position in pixels, or the
    /// symbol when the label was never dragged.
    void ajouter(int row, Figure figure, Point symbole, Point etiquette);

    [[nodiscard]] std::size_t size() const { return reperes_.size(); }

    /// The recorded symbol nearest to `at`, if its squared distance is below `limite`
    /// (pixels², `portee_clic_droit` for the right-click pick). On equal distances the earlier
    /// record wins.
    [[nodiscard]] std::optional<PiperHit> plus_proche(Point at, std::int64_t limite) const;

    /// The label nearest to `at`, measured to where each label stands, if its squared distance
    /// is below `limite` (`portee_etiquette` for the label drag).
    [[nodiscard]] std::optional<PiperHit> etiquette_plus_proche(Point at,
                                                                std::int64_t limite) const;

    /// The symbol position of a row in a figure, if the last drawing recorded it.
    [[nodiscard]] std::optional<Point> position(int row, Figure figure) const;

private:
    struct Repere {
        Point symbole;
        Point etiquette;
        int row;
        Figure figure;
    };
    template <bool Etiquette>
    [[nodiscard]] std::optional<PiperHit> chercher(Point at, std::int64_t limite) const;

    std::vector<Repere> reperes_;
};

} // namespace velaqua::piper
