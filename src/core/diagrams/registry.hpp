#pragma once

// The diagrams by export name, for the command line and the export window.
//
// A diagram plugs in by deriving from Diagram (its window's option fields declared in the
// constructor with declarer_option, its drawing in dessiner) and by naming its class in the
// table of registry.cpp under its export name.

#include "diagrams/common/diagram.hpp"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace velaqua {

using DiagramFactory = std::unique_ptr<Diagram> (*)(const DiagramData& data);

struct DiagramEntry {
    std::string_view nom;
    /// Null while the diagram is not built yet.
    DiagramFactory creer;
};

/// Every known export name: "Piper", "Schoeller", "XY", "pH", "Stiff", "Stadler", "Korj",
/// "Riverside", and "Symboles" (the chart of the 30 group symbols).
std::span<const DiagramEntry> diagrammes();

/// "La fiche <name> n'existe pas !"
std::string message_fiche_inconnue(std::string_view nom);

/// The diagram of an export name (exact spelling). An unknown name is reported with
/// `message_fiche_inconnue`, a known one not yet available with its own message; both give
/// null.
std::unique_ptr<Diagram> creer_diagramme(std::string_view nom, const DiagramData& data);

} // namespace velaqua
