#include "diagrams/registry.hpp"

#include "base/diagnostics.hpp"
#include "diagrams/common/symbol_chart.hpp"
#include "diagrams/piper/piper_diagram.hpp"

#include <array>

namespace velaqua {

namespace {

template <typename D> std::unique_ptr<Diagram> make(const DiagramData& data) {
    return std::make_unique<D>(data);
}

const std::array<DiagramEntry, 9> entries{{
    {"Piper", &make<piper::PiperDiagram>},
    {"Schoeller", nullptr},
    {"XY", nullptr},
    {"pH", nullptr},
    {"Stiff", nullptr},
    {"Stadler", nullptr},
    {"Korj", nullptr},
    {"Riverside", nullptr},
    {"Symboles", &make<SymbolChart>},
}};

} // namespace

std::span<const DiagramEntry> diagrammes() {
    return entries;
}

std::string message_fiche_inconnue(std::string_view nom) {
    return "La fiche <" + std::string(nom) + "> n'existe pas !";
}

std::unique_ptr<Diagram> creer_diagramme(std::string_view nom, const DiagramData& data) {
    for (const DiagramEntry& entry : entries) {
        if (entry.nom != nom) {
            continue;
        }
        if (entry.creer == nullptr) {
            report_diagnostic(Severity::error,
                              "Le diagramme " + std::string(nom) + " n'est pas encore disponible.");
            return nullptr;
        }
        return entry.creer(data);
    }
    report_diagnostic(Severity::error, message_fiche_inconnue(nom));
    return nullptr;
}

} // namespace velaqua
