#include "support/diagram_file.hpp"

#include "render/metafile_canvas.hpp"

#include <filesystem>

#ifdef VELAQUA_HAVE_RENDER
#include "render/image_export.hpp"
#endif

namespace velaqua::bench {

void write_diagram_file(benchmark::State& state, Diagram& diagram, ImageFormat format,
                        const std::string& file_name, int side) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / file_name;
    const ExportSize size{side, side};
    for (auto _ : state) {
#ifdef VELAQUA_HAVE_RENDER
        const auto error = render::exporter_dessin(diagram, mode_fichier, format, path, size);
#else
        const auto error = render::ecrire_metafile(diagram, mode_fichier, format, path, size);
#endif
        if (error) {
            state.SkipWithError(error->c_str());
            break;
        }
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    state.counters["octets"] = error ? 0.0 : static_cast<double>(bytes);
    std::filesystem::remove(path, error);
}

} // namespace velaqua::bench
