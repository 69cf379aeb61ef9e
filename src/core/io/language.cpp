#include "io/language.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "base/text_file.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

namespace velaqua {

namespace {

/// The language files write a line break inside a message as the two characters "\n".
std::string with_line_breaks(std::string text) {
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

} // namespace

MessageTable::MessageTable() : entries_{" "} {}

std::string MessageTable::message(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= entries_.size()) {
        return "ww(" + std::to_string(n) + ")=?";
    }
    return entries_[static_cast<std::size_t>(n)];
}

void MessageTable::charger_texte(std::string_view text, bool standard, bool avec_numero) {
    if (standard) {
        entries_.assign(1, " ");
    }
    for (const auto raw : split_lines(text)) {
        const std::string line = ote_espaces(raw);
        if (line.empty() || line.front() == '\'') {
            continue;
        }
        const auto space = line.find(' ');
        std::string body =
            avec_numero ? line
                        : (space == std::string::npos ? std::string() : line.substr(space + 1));
        body = with_line_breaks(std::move(body));
        if (standard) {
            entries_.push_back(std::move(body));
            continue;
        }
        const int number = lire_entier(line.substr(0, space));
        if (number >= 0 && static_cast<std::size_t>(number) < entries_.size()) {
            entries_[static_cast<std::size_t>(number)] = std::move(body);
        }
    }
}

bool est_langue_standard(std::string_view nom) {
    return nom == langue_francais || nom == langue_anglais || nom == langue_allemand ||
           nom == langue_portugais;
}

MessageTable& messages() {
    static MessageTable table;
    return table;
}

std::string message(int n) {
    return messages().message(n);
}

bool charger_langue(const std::string& nom, bool avec_numero) {
    const auto path = resource_path(nom);
    const auto file = read_text_file(path);
    if (!file) {
        report_diagnostic(Severity::error, "fichier langage <" + path.string() + "> introuvable");
        return false;
    }
    messages().charger_texte(file->text, est_langue_standard(nom), avec_numero);
    return true;
}

void appliquer_langue(const std::string& nom, bool avec_numero) {
    const bool french = nom == langue_francais;
    charger_langue(std::string(french ? langue_francais : langue_anglais), avec_numero);
    if (!french && nom != langue_anglais) {
        charger_langue(nom, avec_numero);
    }
}

} // namespace velaqua
