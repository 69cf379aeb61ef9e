#include "diagrams/common/analysis_quality.hpp"

#include "chem/species_table.hpp"
#include "io/language.hpp"
#include "table/analysis_table.hpp"
#include "table/numeric_view.hpp"

#include <cmath>
#include <cstdio>

namespace velaqua {
namespace {

constexpr int message_left_out = 2220;
constexpr int message_hollow = 2221;
constexpr int message_ringed = 2222;

constexpr std::array<std::string_view, 4> cations_majeurs = {"Ca", "Mg", "Na", "K"};
constexpr std::array<std::string_view, 5> anions_majeurs = {"Cl", "NO3", "SO4", "HCO3", "CO3"};

// The balance threshold as the legend writes it: "10 %", "7.5 %".
std::string pourcentage(double value) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%g %%", value);
    return buffer.data();
}

} // namespace

double balance_ionique(double cations, double anions) {
    const double total = cations + anions;
    return total > 0 ? (cations - anions) / total * 100.0 : 0.0;
}

AnalysisQualityReader::AnalysisQualityReader(const AnalysisTable& table,
                                             const SpeciesTable& especes)
    : table_(table), co3_(table.find_column("CO3")) {
    const auto ajouter = [&](std::string_view ion, bool cation) {
        const double masse = especes.valeur_espece('M', ion); // g/mol
        const double charge = especes.valeur_espece('Q', ion);
        ions_.push_back(
            {table.find_column(ion), masse > 0 ? std::abs(charge) / masse : 0.0, cation});
    };
    for (const std::string_view ion : cations_majeurs) {
        ajouter(ion, true);
    }
    for (const std::string_view ion : anions_majeurs) {
        ajouter(ion, false);
    }
    for (std::size_t i = 0; i < ions_obligatoires.size(); ++i) {
        obligatoires_[i] = table.find_column(ions_obligatoires[i]);
    }
}

AnalysisQuality AnalysisQualityReader::qualite(int row) const {
    const auto valeur = [&](int column) {
        return column < 0 ? CellValue{} : read_cell_value(table_.cell(row, column), 1);
    };
    AnalysisQuality quality;
    for (std::size_t i = 0; i < ions_obligatoires.size(); ++i) {
        if (valeur(obligatoires_[i]).state != ValueState::absent) {
            continue;
        }
        // Carbonate alkalinity may be reported as HCO3, CO3 or both.
        if (ions_obligatoires[i] == "HCO3" && valeur(co3_).state != ValueState::absent) {
            continue;
        }
        quality.incomplete = true;
        break;
    }
    double cations = 0; // meq/L
    double anions = 0;  // meq/L
    for (const Ion& ion : ions_) {
        const CellValue v = valeur(ion.column);
        if (v.state != ValueState::measured || !std::isfinite(v.value) || v.value <= 0) {
            continue;
        }
        (ion.cation ? cations : anions) += v.value * ion.meq_par_mg;
    }
    quality.balance = balance_ionique(cations, anions);
    return quality;
}

QualityLook aspect_qualite(const AnalysisQuality& quality, const QualityOptions& options) {
    QualityLook look;
    if (quality.incomplete) {
        look.dessinee = options.incompletes_creuses;
        look.creuse = options.incompletes_creuses;
        return look;
    }
    look.cerclee = std::abs(quality.balance) > options.balance_max;
    return look;
}

void QualityCounts::compter(const QualityLook& look) {
    laissees += look.dessinee ? 0 : 1;
    creuses += look.creuse ? 1 : 0;
    cerclees += look.cerclee ? 1 : 0;
}

std::vector<std::string> lignes_qualite(const QualityCounts& counts, double balance_max) {
    std::vector<std::string> lignes;
    if (counts.laissees > 0) {
        lignes.push_back(std::to_string(counts.laissees) + " " + message(message_left_out));
    }
    if (counts.creuses > 0) {
        lignes.push_back(std::to_string(counts.creuses) + " " + message(message_hollow));
    }
    if (counts.cerclees > 0) {
        lignes.push_back(std::to_string(counts.cerclees) + " " + message(message_ringed) + " " +
                         pourcentage(balance_max));
    }
    return lignes;
}

void dessiner_anneau(Canvas& canvas, Point centre, int rayon, Rgb colour) {
    const int r = rayon + 3;
    canvas.set_pen({colour, 2, PenStyle::solid, PenMode::copy});
    canvas.set_brush(Brush::none());
    canvas.ellipse({centre.x - r, centre.y - r, centre.x + r, centre.y + r});
}

void ecrire_lignes_qualite(Canvas& canvas, const DrawingUnits& units,
                           const std::vector<std::string>& lignes, Point at, int pas,
                           std::string_view face, Rgb colour) {
    TextStyle style;
    style.font = Font{std::string(face), units.dim(pas), false};
    style.colour = colour;
    style.opaque = false;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const std::int64_t y = at.y + static_cast<std::int64_t>(pas) * static_cast<int>(k);
        canvas.text({units.dim(at.x), units.dim(y)}, lignes[k], style);
    }
}

} // namespace velaqua
