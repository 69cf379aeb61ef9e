#include "diagrams/common/axis_scale.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace velaqua {

namespace {

// A zero-width linear range is drawn as this many units wide, so its points gather at mini.
constexpr double etendue_nulle = 1000;

bool entier(double q) {
    return std::fabs(q - std::round(q)) < 1e-6 * std::max(1.0, std::fabs(q));
}

bool dessinable(const AxisScale& s) {
    return !erreur_echelle(s).has_value();
}

} // namespace

double AxisScale::fraction(double value) const {
    if (!dessinable(*this)) {
        return 0;
    }
    if (logarithmique) {
        if (!(value > 0)) {
            return 0;
        }
        return std::log10(value / mini) / std::log10(maxi / mini);
    }
    const double range = maxi - mini == 0 ? etendue_nulle : maxi - mini;
    return (value - mini) / range;
}

double AxisScale::valeur(double f) const {
    if (!dessinable(*this)) {
        return mini;
    }
    if (logarithmique) {
        return mini * std::pow(maxi / mini, f);
    }
    const double range = maxi - mini == 0 ? etendue_nulle : maxi - mini;
    return mini + f * range;
}

int AxisScale::position(double value, int debut, int fin) const {
    const double at = debut + fraction(value) * (fin - debut);
    // Far-off values stay far off without overflowing the pixel type.
    constexpr double borne = 1e7;
    return static_cast<int>(std::lround(std::clamp(at, -borne, borne)));
}

std::optional<std::string> erreur_echelle(const AxisScale& s) {
    if (!std::isfinite(s.mini) || !std::isfinite(s.maxi)) {
        return "mini and maxi must be numbers";
    }
    if (s.logarithmique && s.mini <= 0) {
        return "a logarithmic axis needs mini > 0";
    }
    if (s.logarithmique && s.mini == s.maxi) {
        return "a logarithmic axis needs mini different from maxi";
    }
    return std::nullopt;
}

AxisScale echelle_corrigee(const AxisScale& s) {
    if (dessinable(s)) {
        return s;
    }
    AxisScale c = s;
    if (!std::isfinite(c.mini) || !std::isfinite(c.maxi)) {
        c.mini = c.logarithmique ? 1 : 0;
        c.maxi = c.logarithmique ? 10 : 1;
        return c;
    }
    if (c.mini <= 0) {
        c.maxi = std::fabs(c.maxi) == 0 ? 100 : std::fabs(c.maxi);
        c.mini = c.maxi / 100;
    } else {
        c.maxi = c.mini * 100;
    }
    return c;
}

std::vector<Tick> graduations_lineaires(double mini, double maxi, double pas, double origine,
                                        int modulo, std::size_t limite) {
    std::vector<Tick> ticks;
    if (!(pas > 0) || !std::isfinite(mini) || !std::isfinite(maxi) || !std::isfinite(origine) ||
        maxi < mini || (maxi - mini) / pas > static_cast<double>(limite)) {
        return ticks;
    }
    if (origine > mini) {
        origine -= std::ceil((origine - mini) / pas) * pas;
    }
    const int m = modulo <= 0 ? 1 : modulo;
    const double first = std::floor((mini - origine) / pas);
    for (auto k = static_cast<long long>(std::max(0.0, first));; ++k) {
        const double value = origine + static_cast<double>(k) * pas;
        // A tick a rounding error beyond maxi is maxi's.
        if (value > maxi + pas * 1e-9) {
            break;
        }
        if (value <= mini) {
            continue;
        }
        const bool longue = k % m == 0;
        ticks.push_back({value, longue, longue});
    }
    return ticks;
}

std::vector<Tick> graduations_logarithmiques(double mini, double maxi, double pas, double origine) {
    std::vector<Tick> ticks;
    if (!dessinable({mini, maxi, true}) || maxi < mini) {
        return ticks;
    }
    const int k0 = static_cast<int>(std::floor(std::log10(mini)));
    const int k1 = static_cast<int>(std::ceil(std::log10(maxi)));
    double step = pas;
    for (int k = k0; k <= k1; ++k, step *= 10) {
        const double decade = std::pow(10.0, k);
        for (int n = 2; n <= 10; ++n) {
            const double value = n * decade;
            if (value <= mini * (1 + 1e-12)) {
                continue;
            }
            if (value > maxi * (1 + 1e-12)) {
                ticks.push_back({maxi, false, true});
                return ticks;
            }
            const bool majeure = n == 10;
            const bool libelle = majeure || (step > 0 && entier((value - origine) / step));
            ticks.push_back({value, majeure, libelle});
        }
    }
    return ticks;
}

double pas_arrondi(double span) {
    if (!(span > 0) || !std::isfinite(span)) {
        return 0;
    }
    const double puissance = std::pow(10.0, std::floor(std::log10(span)));
    const double f = span / puissance;
    const double facteur = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    return facteur * puissance;
}

FittedScale echelle_ajustee(double lo, double hi) {
    const double step = pas_arrondi((hi - lo) / 10);
    if (step == 0) {
        return {lo, hi, 0};
    }
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

FittedScale echelle_ajustee_log(double lo, double hi) {
    if (!(lo > 0) || !(hi > 0)) {
        return {1, 10, 10};
    }
    double mini = std::pow(10.0, std::floor(std::log10(lo)));
    double maxi = std::pow(10.0, std::ceil(std::log10(hi)));
    if (maxi <= mini) {
        maxi = mini * 10;
    }
    // A step of ten times mini labels the powers of ten only.
    return {mini, maxi, mini * 10};
}

std::string texte_graduation(double value) {
    value = std::round(value * 1e9) / 1e9;
    if (value == 0) {
        value = 0; // -0 is written "0"
    }
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

} // namespace velaqua
