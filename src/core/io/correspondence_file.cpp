#include "io/correspondence_file.hpp"

#include "base/paths.hpp"
#include "base/text_file.hpp"
#include "io/text_case.hpp"

namespace velaqua {

Correspondance::Correspondance(std::string_view text) {
    for (const auto raw : split_lines(text)) {
        if (raw.empty() || raw.front() == '\'') {
            continue;
        }
        Line line;
        std::size_t start = 0;
        while (start <= raw.size()) {
            const auto comma = raw.find(',', start);
            const auto end = comma == std::string_view::npos ? raw.size() : comma;
            const auto field = sans_bords(raw.substr(start, end - start));
            // A run of commas is one separator: empty fields are not names.
            if (!field.empty()) {
                if (line.noms_majuscules.empty()) {
                    line.colonne = std::string(field);
                }
                line.noms_majuscules.push_back(majuscules(field));
            }
            if (comma == std::string_view::npos) {
                break;
            }
            start = comma + 1;
        }
        if (!line.noms_majuscules.empty()) {
            lines_.push_back(std::move(line));
        }
    }
}

Correspondance Correspondance::charger(const std::filesystem::path& path) {
    const auto file = read_text_file(path);
    return file ? Correspondance(file->text) : Correspondance();
}

Correspondance Correspondance::charger_defaut() {
    return charger(resource_path(std::string(fichier_correspondance)));
}

bool Correspondance::est_alias(std::string_view cible, std::string_view cellule) const {
    const std::string wanted = majuscules(sans_bords(cellule));
    for (const auto& line : lines_) {
        if (line.colonne != cible) {
            continue;
        }
        for (std::size_t i = 1; i < line.noms_majuscules.size(); ++i) {
            if (line.noms_majuscules[i] == wanted) {
                return true;
            }
        }
        return false;
    }
    return false;
}

std::string Correspondance::correspondance_colonne(std::string_view texte) const {
    const std::string wanted = majuscules(sans_bords(texte));
    for (const auto& line : lines_) {
        for (const auto& name : line.noms_majuscules) {
            if (name == wanted) {
                return line.colonne;
            }
        }
    }
    return std::string(texte);
}

} // namespace velaqua
