#include "session/r_run.hpp"

#include "base/messages.hpp"
#include "io/export_file.hpp"
#include "session/session.hpp"
#include "table/text_fields.hpp"

#include <algorithm>

namespace velaqua {

namespace {

constexpr int message_duplicates = 2006;
constexpr int message_time_limit = 2007;
constexpr int message_cancelled = 2008;
constexpr int message_crashed = 2009;
constexpr int message_exit_status = 2010;
constexpr int message_not_started = 2011;

/// The end of R's error output, where its own error message is.
std::string last_lines(const std::string& text, std::size_t count) {
    std::size_t start = text.size();
    for (std::size_t lines = 0; start > 0 && lines <= count;) {
        --start;
        if (text[start] == '\n') {
            ++lines;
        }
    }
    return ote_espaces(text.substr(start));
}

} // namespace

std::vector<std::string> legendes_groupes(Session& session) {
    std::vector<std::string> legends(nombre_groupes + 1);
    for (int g = 1; g <= nombre_groupes; ++g) {
        legends[static_cast<std::size_t>(g)] = session.styles().slot(g).legende;
    }
    return legends;
}

PreparationR preparer_r(Session& session, const OptionsExport& options,
                        const std::filesystem::path& dossier, std::chrono::milliseconds limite) {
    PreparationR result;
    result.dossier = dossier;
    result.texte =
        exporter_tableau(session.table(), session.species(), options, legendes_groupes(session));
    const FormatR format = options.r ? options.r->format : FormatR::a;
    if (format == FormatR::a && result.texte.doublons > 0) {
        result.refus = std::to_string(result.texte.doublons) + message(message_duplicates) + " <" +
                       result.texte.premier_doublon + ">";
        return result;
    }
    result.commande = commande_r(dossier / fichier_presse_papier, dossier, format, limite);
    if (result.commande.refus) {
        result.refus = result.commande.refus;
        return result;
    }
    std::error_code ignored;
    std::filesystem::remove(dossier / fichier_clusters_r, ignored);
    const FichierExport written =
        ecrire_fichier_export(dossier, fichier_presse_papier, result.texte.lignes);
    if (written.chemin != dossier / fichier_presse_papier) {
        std::string text;
        for (const auto& line : written.messages) {
            text += line + "\n";
        }
        result.refus = text;
        return result;
    }
    result.fichier = written.chemin;
    return result;
}

std::string bilan_r(const ExternalResult& result, std::chrono::milliseconds limite) {
    std::string text;
    switch (result.status) {
    case ExternalStatus::finished:
        if (result.exit_code == 0) {
            return {};
        }
        text = message(message_exit_status) + " " + std::to_string(result.exit_code);
        break;
    case ExternalStatus::timed_out:
        text = message(message_time_limit) + " (" +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limite).count()) +
               " s)";
        break;
    case ExternalStatus::cancelled:
        return message(message_cancelled);
    case ExternalStatus::killed_by_signal:
        text = message(message_crashed);
        break;
    case ExternalStatus::not_found:
        return message(message_not_started) + " " + result.failure;
    }
    const std::string tail = last_lines(result.standard_error, 8);
    return tail.empty() ? text : text + "\n" + tail;
}

} // namespace velaqua
