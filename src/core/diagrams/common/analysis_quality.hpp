#pragma once

// How an ion-proportion diagram treats analyses a reader should not trust as they stand: an
// analysis with a major ion missing has no meaningful proportions (without its anions it sits
// at the anion corner as if it were pure bicarbonate water), and one whose cation and anion
// sums disagree by more than a threshold is doubtful. Every diagram that draws proportions of
// the major ions calls this one rule, so the flags read the same on all of them.

#include "diagrams/common/canvas.hpp"
#include "diagrams/common/drawing_units.hpp"
#include "diagrams/common/option_table.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

class AnalysisTable;
class SpeciesTable;

/// The cell groups whose absence makes an analysis incomplete: Ca, Mg, Na, K, HCO3 or CO3,
/// Cl, SO4. A value below a detection limit is known (small), so it is not missing.
inline constexpr std::array<std::string_view, 7> ions_obligatoires = {"Ca",   "Mg", "Na", "K",
                                                                      "HCO3", "Cl", "SO4"};

/// The quality options every ion-proportion diagram carries (its options struct holds the
/// two members and declares them with `declarer_options_qualite`).
struct QualityOptions {
    bool incompletes_creuses = false; ///< draw incomplete analyses hollow, not leave them out
    double balance_max = 10;          ///< %, beyond this |balance| the symbol is ringed
};

/// Ionic balance, %: (cations − anions) ÷ (cations + anions) × 100, both sums in meq/L;
/// 0 when both sums are 0.
double balance_ionique(double cations, double anions);

struct AnalysisQuality {
    bool incomplete = false; ///< a major ion missing
    double balance = 0;      ///< %, over the major ions Ca, Mg, Na, K, Cl, NO3, SO4, HCO3, CO3
};

/// Reads the quality of every analysis of a table: the columns and conversion factors are
/// looked up once.
class AnalysisQualityReader {
public:
    AnalysisQualityReader(const AnalysisTable& table, const SpeciesTable& especes);
    [[nodiscard]] AnalysisQuality qualite(int row) const;

private:
    struct Ion {
        int column = -1;
        double meq_par_mg = 0; // meq/mg
        bool cation = false;
    };
    const AnalysisTable& table_;
    std::vector<Ion> ions_;
    std::array<int, 7> obligatoires_{};
    int co3_ = -1;
};

/// How one analysis is drawn.
struct QualityLook {
    bool dessinee = true;
    bool creuse = false;  ///< hollow symbol: white fill, group border
    bool cerclee = false; ///< a ring around the symbol
};

QualityLook aspect_qualite(const AnalysisQuality& quality, const QualityOptions& options);

/// The counts a diagram shows under its legend.
struct QualityCounts {
    int laissees = 0;
    int creuses = 0;
    int cerclees = 0;
    void compter(const QualityLook& look);
};

/// The legend lines of the counts ("3 analyses left out (ions missing)", …), nothing for a
/// count of 0, in the user's language.
std::vector<std::string> lignes_qualite(const QualityCounts& counts, double balance_max);

/// A ring 3 pixels outside a symbol of radius `rayon` pixels, 2 pixels wide, no fill.
void dessiner_anneau(Canvas& canvas, Point centre, int rayon, Rgb colour);

/// Writes `lignes` one under the other from (x, y) diagram units, `pas` units apart (also the
/// font height), left-aligned on a transparent background.
void ecrire_lignes_qualite(Canvas& canvas, const DrawingUnits& units,
                           const std::vector<std::string>& lignes, Point at, int pas,
                           std::string_view face, Rgb colour);

inline constexpr std::string_view option_incompletes_creuses = "Analyses incomplètes creuses";
inline constexpr std::string_view option_balance_max = "Balance max %";

/// Adds the two quality options to a diagram's options, with the same names everywhere.
template <class O>
void declarer_options_qualite(OptionTable<O>& table, bool O::*creuses, double O::*balance_max) {
    table
        .drapeau(creuses, std::string(option_incompletes_creuses),
                 "analyses sans un ion majeur dessinées creuses au lieu d'être omises")
        .nombre(balance_max, std::string(option_balance_max), 0, 100,
                "au-delà, symbole cerclé (balance ionique en %)");
}

} // namespace velaqua
