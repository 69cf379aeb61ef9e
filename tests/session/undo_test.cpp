// Undo and redo of the user's changes: each step takes back exactly one change, in reverse
// order, and redo makes them again; a new change forgets what was undone.
#include "session/session.hpp"
#include "table/editing/rows.hpp"
#include "table/editing/toggle.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

class UndoTest : public testing::Test {
protected:
    UndoTest() {
        AnalysisTable& t = session_.table();
        t.set_analysis_count(3);
        const char* names[] = {"Puits", "Lac", "Source"};
        const char* ca[] = {"12", "150", "3.5"};
        for (int r = 1; r <= 3; ++r) {
            t.set_cell(r, t.find_column("Nom"), names[r - 1]);
            t.set_cell(r, t.find_column("Ca"), ca[r - 1]);
        }
    }
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> out;
        const AnalysisTable& t = session_.table();
        for (int r = 1; r <= t.analysis_count(); ++r) {
            out.emplace_back(t.cell(r, t.find_column("Nom")));
        }
        return out;
    }
    [[nodiscard]] std::string cell(int row, std::string_view header) const {
        return std::string(session_.table().cell(row, session_.table().find_column(header)));
    }
    Session session_{Parametres{}};
};

TEST_F(UndoTest, EditsInsertionsSortsAndGroupsComeBackInReverseOrder) {
    AnalysisTable& t = session_.table();
    SelectionList schoeller{"Schoeller", slots_schoeller};
    SelectionList stiff{"Stiff", slots_stiff};
    {
        const Session::Change change(session_, "Saisie");
        t.set_cell(2, t.find_column("Ca"), "151");
    }
    {
        const Session::Change change(session_, "Insertion");
        inserer_analyse(t, 1, true);
    }
    {
        const Session::Change change(session_, "Tri");
        trier(t, t.find_column("Nom"), Tri::alpha_croissant);
    }
    {
        const Session::Change change(session_, "Groupe");
        inverse_groupe_ou_aff(t, 2, t.find_column("Groupe"), 7, schoeller, stiff);
        session_.styles().slot(7).legende = "Lacs";
    }
    EXPECT_TRUE(session_.modified());
    ASSERT_EQ(session_.history().steps(), 4U);
    // Sorted: the empty inserted row first, then Lac, Puits, Source.
    EXPECT_EQ(names(), (std::vector<std::string>{"", "Lac", "Puits", "Source"}));
    EXPECT_EQ(cell(2, "Groupe"), "7");

    EXPECT_EQ(session_.history().undo_label(), "Groupe");
    ASSERT_TRUE(session_.undo());
    EXPECT_EQ(cell(2, "Groupe"), "");
    EXPECT_EQ(session_.styles().slot(7).legende, "");
    ASSERT_TRUE(session_.undo());
    EXPECT_EQ(names(), (std::vector<std::string>{"", "Puits", "Lac", "Source"}));
    ASSERT_TRUE(session_.undo());
    EXPECT_EQ(names(), (std::vector<std::string>{"Puits", "Lac", "Source"}));
    EXPECT_EQ(t.analysis_count(), 3);
    ASSERT_TRUE(session_.undo());
    EXPECT_EQ(cell(2, "Ca"), "150");
    EXPECT_FALSE(session_.undo());

    EXPECT_EQ(session_.history().redo_label(), "Saisie");
    ASSERT_TRUE(session_.redo());
    ASSERT_TRUE(session_.redo());
    ASSERT_TRUE(session_.redo());
    ASSERT_TRUE(session_.redo());
    EXPECT_FALSE(session_.redo());
    EXPECT_EQ(names(), (std::vector<std::string>{"", "Lac", "Puits", "Source"}));
    EXPECT_EQ(cell(2, "Groupe"), "7");
    EXPECT_EQ(cell(2, "Ca"), "151");
    EXPECT_EQ(session_.styles().slot(7).legende, "Lacs");

    // A new change after undoing forgets the undone one.
    ASSERT_TRUE(session_.undo());
    {
        const Session::Change change(session_, "Saisie");
        t.set_cell(1, t.find_column("Nom"), "Forage");
    }
    EXPECT_FALSE(session_.history().can_redo());
}

TEST_F(UndoTest, AChangeThatChangesNothingIsNoStepAndInnerChangesBelongToTheOuter) {
    { const Session::Change change(session_, "Saisie"); }
    EXPECT_FALSE(session_.history().can_undo());
    EXPECT_FALSE(session_.modified());
    AnalysisTable& t = session_.table();
    {
        const Session::Change outer(session_, "Recopie");
        for (int r = 1; r <= 3; ++r) {
            const Session::Change inner(session_, "Saisie");
            t.set_cell(r, t.find_column("pH"), "7");
        }
    }
    ASSERT_EQ(session_.history().steps(), 1U);
    EXPECT_EQ(session_.history().undo_label(), "Recopie");
    ASSERT_TRUE(session_.undo());
    EXPECT_EQ(cell(3, "pH"), "");
}

// The selections of the diagrams follow their columns back.
TEST_F(UndoTest, TheStiffSelectionFollowsAnUndo) {
    AnalysisTable& t = session_.table();
    {
        const Session::Change change(session_, "Stiff");
        inverse_groupe_ou_aff(t, 1, t.find_column("Stiff"), 1, session_.schoeller(),
                              session_.stiff());
    }
    EXPECT_EQ(session_.stiff().count(), 1);
    ASSERT_TRUE(session_.undo());
    EXPECT_EQ(session_.stiff().count(), 0);
}

// Opening a file starts a new history: the steps of another table cannot be undone on it.
TEST_F(UndoTest, OpeningAFileForgetsTheSteps) {
    {
        const Session::Change change(session_, "Saisie");
        session_.table().set_cell(1, 1, "x");
    }
    ASSERT_TRUE(
        session_.open(std::filesystem::path(VELAQUA_EXAMPLES) / "velaqua-example.vlq", {}).file.lu);
    EXPECT_FALSE(session_.history().can_undo());
}

// A long session of large changes keeps the newest ones within the memory budget.
TEST(UndoHistoryBudget, TheOldestLargeStepsGoFirst) {
    UndoHistory history;
    EditableState state{AnalysisTable{}, {}};
    state.table.set_analysis_count(2000); // 2001 rows x 113 columns per table kept
    for (int step = 0; step < 30; ++step) {
        history.begin("Insertion", state);
        state.table.insert_rows(1, 1);
        history.commit(state);
    }
    EXPECT_LT(history.steps(), 30U);
    EXPECT_GE(history.steps(), 1U);
    const int before = state.table.analysis_count();
    ASSERT_TRUE(history.undo(state));
    EXPECT_EQ(state.table.analysis_count(), before - 1);
}

TEST_F(UndoTest, WithoutUndoAChangeTellsOnlyThatTheTableIsModified) {
    session_.set_undo_enabled(false);
    AnalysisTable& t = session_.table();
    t.set_cell(2, t.find_column("Ca"), "151");
    session_.record_change("Groupe");
    EXPECT_TRUE(session_.modified());
    EXPECT_EQ(session_.history().steps(), 0U);
    EXPECT_FALSE(session_.undo());
    EXPECT_EQ(cell(2, "Ca"), "151");

    // Undo taken up again starts from the table as it then is.
    session_.set_undo_enabled(true);
    t.set_cell(3, t.find_column("Ca"), "4");
    session_.record_change("Saisie");
    ASSERT_TRUE(session_.undo());
    EXPECT_EQ(cell(3, "Ca"), "3.5");
    EXPECT_EQ(cell(2, "Ca"), "151");
}

} // namespace
} // namespace velaqua
