#pragma once

// "Symboles": a chart of the 30 group symbols with their identifiers and legend texts, and the
// five pen styles. It checks the symbol table at a glance and exercises every drawing
// primitive of the canvases in each export format.

#include "diagrams/common/diagram.hpp"

namespace velaqua {

class SymbolChart final : public Diagram {
public:
    explicit SymbolChart(const DiagramData& data);
    [[nodiscard]] std::string_view nom() const override { return "Symboles"; }

protected:
    void dessiner(char mode, Canvas& canvas) override;
};

} // namespace velaqua
