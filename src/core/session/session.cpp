#include "session/session.hpp"

#include "base/paths.hpp"
#include "chem/constants_database.hpp"
#include "diagrams/common/workspace_styles.hpp"
#include "diagrams/registry.hpp"
#include "io/vlq_file.hpp"
#include "table/standard_columns.hpp"

#include <algorithm>
#include <utility>

namespace velaqua {

namespace {

Workspace empty_workspace() {
    Workspace workspace{AnalysisTable(lire_colonnes_supplementaires(
                            data_path(std::string(fichier_colonnes_supplementaires)))),
                        {}};
    // A table read from text keeps the default group colours when it is saved as .vlq.
    enregistrer_couleurs_fichier(GroupStyleTable{}, workspace.settings);
    return workspace;
}

} // namespace

Session::Session(Parametres settings)
    : settings_(std::move(settings)), workspace_(empty_workspace()),
      constants_(charger_constantes(25)), baseline_(editable_state()) {}

void Session::forget_table_settings() {
    workspace_.settings = empty_workspace().settings;
    styles_ = GroupStyleTable{};
    positions_.reinitialiser();
    history_.clear();
    take_baseline();
    changed(SessionPart::styles);
    changed(SessionPart::labels);
    changed(SessionPart::settings);
}

OpenResult Session::open(const std::filesystem::path& path, const OpenRequest& request) {
    const DataFileFormat* format = data_file_format(path);
    const bool import = format != nullptr && format != &data_file_formats().front();
    // The question whether to keep the legends shown now compares them with the file's.
    enregistrer_styles_fichier(styles_, workspace_.settings);
    // An import fills the settings of its own (the place title) on a clean slate, which only a
    // successful read keeps.
    WorkspaceSettings previous;
    if (import) {
        previous = std::exchange(workspace_.settings, empty_workspace().settings);
    }
    bool legends_kept = false;
    DataFileOptions read = request.read;
    if (request.read.chargement.conserver_groupes) {
        read.chargement.conserver_groupes = [&](const std::string& question) {
            legends_kept = request.read.chargement.conserver_groupes(question);
            return legends_kept;
        };
    }
    read.chargement.after_load = nullptr;
    LoadResult loaded = read_data_file(path.string(), workspace_, read);
    if (import) {
        if (loaded.lu) {
            styles_ = GroupStyleTable{};
            changed(SessionPart::styles);
        } else {
            workspace_.settings = std::move(previous);
        }
    }
    if (loaded.lu && appliquer_styles_chargement(styles_, workspace_.settings, loaded,
                                                 read.chargement.complet, legends_kept)) {
        changed(SessionPart::styles);
    }
    return complete_read(std::move(loaded), path, request);
}

OpenResult Session::complete_read(LoadResult loaded, const std::filesystem::path& path,
                                  const OpenRequest& request) {
    OpenResult result{std::move(loaded), std::nullopt};
    if (!result.file.lu) {
        return result;
    }
    // The steps of the previous table cannot be undone on this one.
    history_.clear();
    take_baseline();
    positions_.reinitialiser();
    restaurer_positions(positions_, workspace_.settings);
    schoeller_.lire(workspace_.table);
    stiff_.lire(workspace_.table);
    // A file read only in part stays off the current file: saving over it would lose the rest.
    const bool partial = !result.file.sections_manquantes.empty();
    current_file_ = partial ? std::filesystem::path() : path;
    modified_ = partial;
    changed(SessionPart::table);
    changed(SessionPart::labels);
    changed(SessionPart::settings);
    if (request.calculation) {
        result.calculation = calculate(*request.calculation, request.progress, request.cancel);
    }
    return result;
}

OpenResult Session::open_backup(const std::filesystem::path& path, const OpenRequest& request) {
    OpenResult result = open(path, request);
    if (result.file.lu) {
        current_file_.clear();
        modified_ = true;
    }
    return result;
}

OpenResult Session::append(const std::filesystem::path& path, const OpenRequest& request) {
    LoadOptions load = request.read.chargement;
    load.after_load = nullptr;
    OpenResult result;
    {
        // Appending is a change the user may take back.
        const Change change(*this, path.filename().string());
        result.file = append_table_file(path, workspace_, load);
    }
    if (!result.file.lu) {
        return result;
    }
    schoeller_.lire(workspace_.table);
    stiff_.lire(workspace_.table);
    modified_ = true;
    changed(SessionPart::table);
    if (request.calculation) {
        result.calculation = calculate(*request.calculation, request.progress, request.cancel);
    }
    return result;
}

std::vector<std::string> Session::legends() const {
    std::vector<std::string> legends;
    legends.reserve(GroupStyleTable::nombre_groupes + 1);
    for (int group = 0; group <= GroupStyleTable::nombre_groupes; ++group) {
        legends.push_back(styles_.slot(group).legende);
    }
    return legends;
}

EditableState Session::editable_state() const {
    return {workspace_.table, legends()};
}

void Session::restore_state(EditableState state) {
    const bool legends_changed = state.legendes != legends();
    workspace_.table = std::move(state.table);
    workspace_.table.refresh_cached_indices();
    for (int group = 0; group <= GroupStyleTable::nombre_groupes &&
                        static_cast<std::size_t>(group) < state.legendes.size();
         ++group) {
        styles_.slot(group).legende = state.legendes[static_cast<std::size_t>(group)];
    }
    schoeller_.lire(workspace_.table);
    stiff_.lire(workspace_.table);
    modified_ = true;
    take_baseline();
    changed(SessionPart::table);
    if (legends_changed) {
        changed(SessionPart::styles);
    }
}

void Session::begin_change(std::string label) {
    history_.begin(std::move(label), editable_state());
}

void Session::commit_change() {
    if (!history_.recording()) {
        return;
    }
    EditableState after = editable_state();
    if (history_.commit(after)) {
        modified_ = true;
    }
    if (!history_.recording() && undo_enabled_) {
        set_baseline(std::move(after));
    }
}

void Session::take_baseline() {
    if (undo_enabled_) {
        set_baseline(editable_state());
    }
}

void Session::set_undo_enabled(bool enabled) {
    undo_enabled_ = enabled;
    history_.clear();
    set_baseline(enabled ? editable_state() : EditableState{AnalysisTable(), {}});
}

void Session::record_change(std::string label) {
    if (history_.recording()) {
        return; // part of the change under way
    }
    if (!undo_enabled_) {
        modified_ = true;
        return;
    }
    history_.begin(std::move(label), baseline_);
    commit_change();
}

bool Session::undo() {
    EditableState state = editable_state();
    if (!history_.undo(state)) {
        return false;
    }
    restore_state(std::move(state));
    return true;
}

bool Session::redo() {
    EditableState state = editable_state();
    if (!history_.redo(state)) {
        return false;
    }
    restore_state(std::move(state));
    return true;
}

CalculationSummary Session::calculate(const CalculationOptions& options,
                                      const ProgressCallback& progress,
                                      const std::atomic<bool>* cancel) {
    CalculationSummary summary =
        calculer_tableau(workspace_.table, options, species_, constants_, progress, cancel);
    if (options.choix_hco3 == ChoixHco3::balance_nulle && !summary.aborted) {
        summary =
            calculer_tableau(workspace_.table, options, species_, constants_, progress, cancel);
    }
    // The pass is no change of the user's: the next recorded step starts after it.
    if (!history_.recording()) {
        take_baseline();
    }
    changed(SessionPart::table);
    return summary;
}

void Session::gather_settings() {
    enregistrer_styles_fichier(styles_, workspace_.settings);
    enregistrer_positions(positions_, workspace_.settings);
    for (const auto& [id, hook] : before_save_) {
        hook(workspace_);
    }
}

std::optional<std::string> Session::save(const std::filesystem::path& path) {
    gather_settings();
    if (auto error = save_table_file(path, workspace_)) {
        return error;
    }
    current_file_ = path;
    modified_ = false;
    return std::nullopt;
}

int Session::before_save(std::function<void(Workspace&)> hook) {
    before_save_.emplace_back(next_subscription_, std::move(hook));
    return next_subscription_++;
}

int Session::observe(Observer observer) {
    observers_.emplace_back(next_subscription_, std::move(observer));
    return next_subscription_++;
}

void Session::forget(int subscription) {
    const auto same = [&](const auto& entry) { return entry.first == subscription; };
    std::erase_if(observers_, same);
    std::erase_if(before_save_, same);
}

void Session::changed(SessionPart part) {
    ++revisions_.at(static_cast<std::size_t>(part));
    // A copy: an observer may subscribe or forget while it is told.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) {
        observer(part);
    }
}

std::uint64_t Session::revision(SessionPart part) const {
    return revisions_.at(static_cast<std::size_t>(part));
}

} // namespace velaqua
