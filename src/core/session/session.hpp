#pragma once

// The program's state in one object: the workspace (table, diagram settings), the group styles
// and legends, the plot positions of the symbol diagrams, the Schoeller and Stiff selections,
// the species and constants tables and the settings. The desktop windows and the command line
// drive the same object: reading a file, restoring what it carries, calculating and saving
// happen here once, and every change is announced to whoever observes it.

#include "chem/calculation_pass.hpp"
#include "chem/constants_table.hpp"
#include "chem/species_table.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "io/data_files.hpp"
#include "io/settings.hpp"
#include "io/table_file.hpp"
#include "io/workspace.hpp"
#include "session/undo_history.hpp"
#include "table/editing/selection_list.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velaqua {

/// The parts of the state a window may show; a change to one raises its revision.
enum class SessionPart { table, styles, labels, settings };

/// How to read a file and what to do once it is read.
struct OpenRequest {
    /// The .vlq, text and workbook options of the read.
    DataFileOptions read;
    /// Run the calculation pass after a successful read, with these options.
    std::optional<CalculationOptions> calculation;
    ProgressCallback progress;
    const std::atomic<bool>* cancel = nullptr;
};

struct OpenResult {
    LoadResult file;
    /// The pass run after the read, when one was asked for and the read succeeded.
    std::optional<CalculationSummary> calculation;
};

class Session {
public:
    /// A new session: an empty table with the standard and the user's supplementary columns,
    /// the built-in species, and the constants at the settings' reference temperature.
    explicit Session(Parametres settings);

    [[nodiscard]] Workspace& workspace() { return workspace_; }
    [[nodiscard]] AnalysisTable& table() { return workspace_.table; }
    [[nodiscard]] const AnalysisTable& table() const { return workspace_.table; }
    [[nodiscard]] GroupStyleTable& styles() { return styles_; }
    [[nodiscard]] PlotPositionSets& positions() { return positions_; }
    [[nodiscard]] SpeciesTable& species() { return species_; }
    [[nodiscard]] const SpeciesTable& species() const { return species_; }
    [[nodiscard]] ConstantsTable& constants() { return constants_; }
    [[nodiscard]] Parametres& settings() { return settings_; }
    [[nodiscard]] const Parametres& settings() const { return settings_; }
    [[nodiscard]] SelectionList& schoeller() { return schoeller_; }
    [[nodiscard]] SelectionList& stiff() { return stiff_; }

    /// The data file the table was last read from or saved to; empty before.
    [[nodiscard]] const std::filesystem::path& current_file() const { return current_file_; }
    /// For a table put together by an import of its own (a series of workbooks).
    void set_current_file(std::filesystem::path path) { current_file_ = std::move(path); }
    /// Whether the table changed since it was last read or saved.
    [[nodiscard]] bool modified() const { return modified_; }
    void set_modified(bool modified) { modified_ = modified; }

    /// Reads a data file of any format in place of the table. On success: the file's group styles
    /// and legends, its dragged labels and its diagram settings are restored, the selections are
    /// read again from their columns, the file becomes the current one, and the calculation
    /// pass runs when the request asks for it. An import (text, workbook) carries no settings:
    /// the legends, styles, labels and diagram settings of the previous table go with it. A
    /// .vlq file read only in part (it announces more than it holds) replaces the table but
    /// does not become the current file, so that a save cannot overwrite it; the table is
    /// then unsaved work. A failed read leaves everything as it was.
    OpenResult open(const std::filesystem::path& path, const OpenRequest& request);

    /// Reads the automatic backup in place of the table. The table is unsaved work with no
    /// file of its own: quitting offers to save it, and saving asks for a name.
    OpenResult open_backup(const std::filesystem::path& path, const OpenRequest& request);

    /// What follows any successful read of a table into the workspace (a reader of its own
    /// may fill `workspace()` and then call this): restore, select, calculate, announce.
    OpenResult complete_read(LoadResult loaded, const std::filesystem::path& path,
                             const OpenRequest& request);

    /// Forgets what belonged to the table before an import replaced it: legends, group styles,
    /// dragged labels and diagram settings (for importers that fill the table themselves).
    void forget_table_settings();

    /// Appends the analyses of a data file to the table, then calculates as asked.
    OpenResult append(const std::filesystem::path& path, const OpenRequest& request);

    /// The calculation pass over the whole table with the session's species and constants. The
    /// balance-zeroing HCO3 choice moves the sums it is computed from: a second pass settles
    /// it.
    CalculationSummary calculate(const CalculationOptions& options,
                                 const ProgressCallback& progress = {},
                                 const std::atomic<bool>* cancel = nullptr);

    /// Stores the styles, legends and dragged labels, and whatever the `before_save` hooks keep
    /// (the open diagram windows' options), in the settings the file is written from.
    void gather_settings();

    /// Saves the workspace (after `gather_settings`): .vlq or tab-separated text by the name.
    /// The file becomes the current one. Atomic; the error names the path.
    [[nodiscard]] std::optional<std::string> save(const std::filesystem::path& path);

    /// `hook` runs whenever the settings are gathered, before every save and backup: a diagram
    /// window stores its options in the workspace. The number forgets it again.
    int before_save(std::function<void(Workspace&)> hook);

    /// Begins a change of the table (and group legends) that the user can undo, named `label`
    /// in the Edit menu. Changes begun inside it belong to it.
    void begin_change(std::string label);
    /// Ends the change begun: when anything differs it becomes an undo step, the table is
    /// marked modified and the change is announced.
    void commit_change();
    /// A change from its construction to its end of scope.
    class Change {
    public:
        Change(Session& session, std::string label) : session_(session) {
            session_.begin_change(std::move(label));
        }
        ~Change() { session_.commit_change(); }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        Session& session_;
    };
    /// Records, as one step named `label`, what changed since the last recorded state, for the
    /// windows that change the table first and tell afterwards (group list, grouping panel).
    void record_change(std::string label);
    /// Takes back the last change (makes again the last undone one); false when there is
    /// none. The selections are read again from their columns and the change announced.
    bool undo();
    bool redo();
    [[nodiscard]] const UndoHistory& history() const { return history_; }
    /// Without undo (the command line) the session keeps no copy of the table to compare
    /// later changes with, which halves the memory a large table takes and spares copying it
    /// after every read and pass; `record_change` then only marks the table modified.
    void set_undo_enabled(bool enabled);
    [[nodiscard]] bool undo_enabled() const { return undo_enabled_; }

    using Observer = std::function<void(SessionPart)>;
    /// `observer` is called after every announced change; the number forgets it again.
    int observe(Observer observer);
    /// Forgets an observer or a hook.
    void forget(int subscription);
    /// Announces a change made outside the session's own operations (an edit in a window).
    void changed(SessionPart part);
    [[nodiscard]] std::uint64_t revision(SessionPart part) const;

private:
    [[nodiscard]] std::vector<std::string> legends() const;
    [[nodiscard]] EditableState editable_state() const;
    /// Puts an undone or redone state in place.
    void restore_state(EditableState state);
    /// The state `record_change` compares with: the last one recorded, read, undone or
    /// calculated.
    void set_baseline(EditableState state) { baseline_ = std::move(state); }
    /// Takes the current state as the baseline, when undo is kept.
    void take_baseline();

    Parametres settings_;
    Workspace workspace_;
    GroupStyleTable styles_;
    PlotPositionSets positions_;
    SpeciesTable species_;
    ConstantsTable constants_;
    SelectionList schoeller_{"Schoeller", slots_schoeller};
    SelectionList stiff_{"Stiff", slots_stiff};
    std::filesystem::path current_file_;
    bool modified_ = false;
    UndoHistory history_;
    EditableState baseline_;
    bool undo_enabled_ = true;
    std::vector<std::pair<int, std::function<void(Workspace&)>>> before_save_;
    std::vector<std::pair<int, Observer>> observers_;
    int next_subscription_ = 1;
    std::array<std::uint64_t, 4> revisions_{};
};

} // namespace velaqua
