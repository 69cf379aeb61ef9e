#include "io/bdh_settings.hpp"

#include "base/text_file.hpp"
#include "io/parameter_file.hpp"

#include <vector>

namespace velaqua {

const std::array<std::string_view, 6>& cles_reglages_bdh() {
    static constexpr std::array<std::string_view, 6> keys{
        "fichier de description", "nom du fichier de sortie CSV", "repertoire de sortie",
        "mail contributeur(s)",   "mail validateur(s)",           "site NAME"};
    return keys;
}

std::optional<BdhReglages> lire_reglages_bdh(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const auto& keys = cles_reglages_bdh();
    BdhReglages reglages;
    std::string* const fields[] = {&reglages.fichier_description, &reglages.nom_sortie,
                                   &reglages.repertoire_sortie,   &reglages.mail_contributeurs,
                                   &reglages.mail_validateurs,    &reglages.site};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        *fields[i] = chercher_parametre(path, keys[i]);
    }
    return reglages;
}

Outcome ecrire_reglages_bdh(const std::filesystem::path& path, const BdhReglages& reglages) {
    const auto& keys = cles_reglages_bdh();
    const std::string values[] = {reglages.fichier_description, reglages.nom_sortie,
                                  reglages.repertoire_sortie,   reglages.mail_contributeurs,
                                  reglages.mail_validateurs,    reglages.site};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        lines.push_back(std::string(keys[i]) + " = " + values[i]);
    }
    if (const auto error = write_text_file_atomic(path, lines)) {
        return Outcome::failure(*error, in_file(path.string()));
    }
    return {};
}

std::filesystem::path chemin_formatage(const BdhReglages& reglages,
                                       const std::filesystem::path& repertoire) {
    const std::filesystem::path name(reglages.fichier_description);
    return name.is_absolute() ? name : repertoire / name;
}

} // namespace velaqua
