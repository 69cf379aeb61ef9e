// velaqua plot DIAGRAM INPUT -o FILE: renders a diagram of a data file to an image file whose
// format follows the extension.

#include "base/diagnostics.hpp"
#include "base/text_file.hpp"
#include "cli/commands.hpp"
#include "diagrams/common/export_rules.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/registry.hpp"
#include "render/metafile_canvas.hpp"
#include "table/analysis_table.hpp"
#include "table/text_fields.hpp"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#ifdef VELAQUA_HAVE_GUI
#include "render/image_export.hpp"
#endif

namespace velaqua::cli {

namespace {

struct PlotRequest {
    std::string diagram;
    std::string input;
    std::string output;
    int size = 100;
    std::vector<std::string> options;
};

std::vector<std::string> split_tabs(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// A plain tab-separated table (header line, then one analysis per line) until the data file
// readers are available to the command line. Columns are matched by header; unknown headers
// become supplementary columns.
bool read_tab_separated(const std::string& path, AnalysisTable& table) {
    const std::optional<DecodedText> decoded = read_text_file(path);
    if (!decoded) {
        std::cerr << "velaqua plot: cannot read " << path << '\n';
        return false;
    }
    const std::vector<std::string_view> lines = split_lines(decoded->text);
    if (lines.empty()) {
        return true;
    }
    std::vector<int> columns;
    for (const std::string& header : split_tabs(lines.front())) {
        const std::string name = ote_espaces(header);
        int column = name.empty() ? -1 : table.find_column(name);
        if (column < 0 && !name.empty()) {
            column = table.add_column(name);
        }
        columns.push_back(column);
    }
    int rows = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (ote_espaces(lines[i]).empty()) {
            continue;
        }
        ++rows;
        table.set_analysis_count(rows);
        const std::vector<std::string> cells = split_tabs(lines[i]);
        if (cells.size() > columns.size()) {
            std::cerr << "velaqua plot: " << path << ", line " << i + 1 << ": " << cells.size()
                      << " cells for " << columns.size()
                      << " headers; the extra cells are ignored\n";
        }
        for (std::size_t k = 0; k < cells.size() && k < columns.size(); ++k) {
            if (columns[k] >= 0) {
                table.set_cell(rows, columns[k], cells[k]);
            }
        }
    }
    return true;
}

bool apply_options(Diagram& diagram, const std::vector<std::string>& options) {
    for (const std::string& option : options) {
        const std::size_t equals = option.find('=');
        const std::string name = ote_espaces(option.substr(0, equals));
        if (equals == std::string::npos || !diagram.set_option(name, option.substr(equals + 1))) {
            std::cerr << "velaqua plot: unknown option \"" << option << "\"; the options of "
                      << diagram.nom() << " are:\n";
            for (const DiagramOption& known : diagram.options()) {
                std::cerr << "  " << known.nom << " (\"" << known.valeur << "\")"
                          << (known.aide.empty() ? "" : ": " + known.aide) << '\n';
            }
            return false;
        }
    }
    return true;
}

int run_plot(const PlotRequest& request) {
    const std::optional<ImageFormat> format = format_image(request.output);
    if (!format) {
        std::cerr << "velaqua plot: " << request.output
                  << ": the extension must be .emf, .wmf, .jpg, .bmp, .png, .svg or .pdf\n";
        return 2;
    }
#ifndef VELAQUA_HAVE_GUI
    if (*format != ImageFormat::emf && *format != ImageFormat::wmf) {
        std::cerr << "velaqua plot: this build writes only .emf and .wmf images (built "
                     "without Qt)\n";
        return 2;
    }
#endif
    AnalysisTable table;
    if (!read_tab_separated(request.input, table)) {
        return 1;
    }
    GroupStyleTable styles;
    PlotPositionSets positions;
    Diagnostics diagnostics;
    int status = 0;
    {
        DiagnosticScope scope(diagnostics);
        const std::unique_ptr<Diagram> diagram =
            creer_diagramme(request.diagram, DiagramData{&table, &styles, &positions});
        if (!diagram) {
            status = 2;
        } else if (!apply_options(*diagram, request.options)) {
            status = 2;
        } else {
            const ExportSize size = taille_export(request.diagram, request.size);
#ifdef VELAQUA_HAVE_GUI
            const std::optional<std::string> error =
                render::exporter_dessin(*diagram, mode_fichier, *format, request.output, size);
#else
            const std::optional<std::string> error =
                render::ecrire_metafile(*diagram, mode_fichier, *format, request.output, size);
#endif
            if (error) {
                diagnostics.error(*error);
                status = 1;
            } else {
                std::cout << request.output << ": " << size.width << " x " << size.height << '\n';
            }
        }
    }
    if (status == 0 && diagnostics.has_errors()) {
        status = 1;
    }
    diagnostics.flush(default_sink(), "velaqua plot");
    return status;
}

} // namespace

void add_plot_command(CLI::App& app, int& exit_status) {
    auto request = std::make_shared<PlotRequest>();
    auto* command = app.add_subcommand(
        "plot", "Render a diagram of a data file to an image (.emf, .wmf, .jpg, .bmp, .png, "
                ".svg or .pdf, chosen by the extension)");
    command
        ->add_option("diagram", request->diagram,
                     "Diagram name: Piper, Schoeller, XY, pH, Stiff, Stadler, Korj, "
                     "Riverside or Symboles")
        ->required();
    command->add_option("input", request->input, "Tab-separated data file")->required();
    command->add_option("-o,--output", request->output, "Image file to write")->required();
    command->add_option("--size", request->size, "Size in percent (10 to 200)")->default_val(100);
    command->add_option("--set", request->options,
                        "OPTION=VALUE, an option of the diagram window (repeatable)");
    command->callback([request, &exit_status] { exit_status = run_plot(*request); });
}

} // namespace velaqua::cli
