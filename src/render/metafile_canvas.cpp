#include "render/metafile_canvas.hpp"

#include "base/text_file.hpp"
#include "diagrams/common/font_metrics.hpp"
#include "render/metafile_writers.hpp"

namespace velaqua::render {

TextSize MetafileCanvas::text_extent(std::string_view text, const Font& font) const {
    return mesure_texte(text, font);
}

std::unique_ptr<MetafileCanvas> creer_metafile(ImageFormat format, int width, int height,
                                               const std::string& description) {
    if (format == ImageFormat::wmf) {
        return creer_wmf(width, height);
    }
    return creer_emf(width, height, description);
}

std::optional<std::string> ecrire_metafile(Diagram& diagram, char mode, ImageFormat format,
                                           const std::filesystem::path& path, ExportSize size) {
    const std::unique_ptr<MetafileCanvas> canvas =
        creer_metafile(format, size.width, size.height, std::string(diagram.nom()));
    diagram.traite_canvas(mode, *canvas, size.height, size.width);
    const std::vector<unsigned char> bytes = canvas->terminer();
    if (bytes.empty()) {
        return "Le métafichier " + path.string() + " n'a pas pu être construit.";
    }
    return write_file_atomic(path, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    });
}

} // namespace velaqua::render
