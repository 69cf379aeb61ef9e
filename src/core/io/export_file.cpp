#include "io/export_file.hpp"

#include "base/paths.hpp"
#include "base/text_file.hpp"
#include "table/text_fields.hpp"

namespace velaqua {

std::filesystem::path repertoire_export(std::string_view setting) {
    const std::string folder = ote_espaces(setting);
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        return repertoire_programme();
    }
    const auto full = std::filesystem::absolute(folder, error);
    return error ? std::filesystem::path(folder) : full.lexically_normal();
}

FichierExport ecrire_fichier_export(const std::filesystem::path& directory, std::string_view name,
                                    const std::vector<std::string>& lines) {
    FichierExport result;
    const auto first = directory / name;
    const auto error = write_text_file_atomic(first, lines);
    if (!error) {
        result.chemin = first;
        return result;
    }
    const auto fallback = repertoire_programme() / name;
    result.messages.push_back("impossible d'ouvrir <" + first.string() + ">\nerr=" + *error);
    if (fallback == first) {
        return result;
    }
    result.messages.push_back("tentative avec " + fallback.string());
    if (const auto second = write_text_file_atomic(fallback, lines)) {
        result.messages.push_back("impossible d'ouvrir <" + fallback.string() +
                                  ">\nerr=" + *second);
        return result;
    }
    result.chemin = fallback;
    return result;
}

} // namespace velaqua
