// The BD H+ export: the formatting workbook, the date and period rules, and the three files
// for the example data checked field by field against the database's layout (13 fields per
// measurement, 15 per sample, 6 per flow), the expected values taken from the example text
// file itself, not from the program's table.
#include "io/bdh_export.hpp"
#include "io/bdh_formatting.hpp"
#include "io/bdh_settings.hpp"
#include "io/outcome_text.hpp"
#include "io/sheet.hpp"
#include "io/table_file.hpp"
#include "io/workbook/model_workbooks.hpp"
#include "support/scratch_directory.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace velaqua {
namespace {

// Splits on every separator and keeps empty fields, so "a;;b" gives {"a", "", "b"} and a padding
// of twelve ';' gives 13 empty fields. The result is never empty: an empty text gives {""}.
// Carriage returns are dropped, so lines from a CRLF file compare equal to the expected values.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == separator) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// The time comes from the date cell when that cell holds one, whether after an ISO 'T' or after a
// space with two ':'. Otherwise it is built from the hour and minute cells, padded to two digits,
// with an empty cell read as zero. For example, "14" and "5" give "14:05:00".
TEST(BdhDateTime, FollowsTheDateHourAndMinuteCells) {
    struct Case {
        const char* date;
        const char* heure;
        const char* minute;
        const char* expected_date;
        const char* expected_time;
    };
    const Case cases[] = {
        {"2015-03-02T10:20:00", "7", "45", "2015-03-02", "10:20:00"}, // the ISO time wins
        {"02/03/2015", "9", "", "02/03/2015", "09:00:00"},
        {"02/03/2015", "", "", "02/03/2015", "00:00:00"},
        {"02/03/2015", "14", "5", "02/03/2015", "14:05:00"},
        {"02/03/2015 08:30:15", "9", "", "02/03/2015", "08:30:15"}, // two ":" in the date
        {"02/03/2015 00:00:00", "", "", "02/03/2015", "00:00:00"},
    };
    // Each case's failure message names its inputs, so a failing row of the table can be found.
    for (const Case& c : cases) {
        const DateHeure got = date_heure_bdh(c.date, c.heure, c.minute);
        EXPECT_EQ(got.date, c.expected_date) << c.date;
        EXPECT_EQ(got.heure, c.expected_time) << c.date << " " << c.heure << ":" << c.minute;
    }
}

// The expectations show the rule: eight digits become "2015-2016", a "2015-16" form is kept as
// written, four digits stay alone, and a text with no digits gives an empty period.
TEST(BdhPeriod, EightOrSixDigitsShowAsAPeriod) {
    EXPECT_EQ(periode("BDH_20152016"), "2015-2016");
    EXPECT_EQ(periode("campagne 2015-16"), "2015-16");
    EXPECT_EQ(periode("H+ 2015"), "2015");
    EXPECT_EQ(periode("sans"), "");
}

// Wraps the built-in template rows in a sheet, so the formatting can be read without writing a
// workbook file.
GridSheet template_sheet() {
    return GridSheet(modele_formatage_bdh());
}

// The template shipped with the program is read back, through our own .xlsx reader too.
TEST(BdhFormatting, TheShippedTemplateReads) {
    // The second argument is the name that errors report as their file, as the malformed-sheet
    // test checks with "f.xlsx".
    const BdhFormatageLu grid = lire_formatage_feuille(template_sheet(), "modèle");
    ASSERT_TRUE(grid.outcome.ok()) << describe(grid.outcome);
    EXPECT_EQ(grid.formatage->parametres.size(), 13U);
    EXPECT_EQ(grid.formatage->parametres.front().colonne, "T°C");
    EXPECT_EQ(grid.formatage->methode_debit_manuel, "manual");
    EXPECT_EQ(grid.formatage->altitudes.size(), 5U);

    // The template written as .xlsx and read back must give the same headers and altitudes as the
    // in-memory read, which checks the workbook writer and reader together.
    const test::ScratchDirectory dir;
    const auto path = dir.file("oreHplus_NEW_à_renommer.xlsx");
    ASSERT_TRUE(ecrire_modele_formatage_bdh(path).ok());
    const BdhFormatageLu book = lire_formatage_bdh(path);
    ASSERT_TRUE(book.outcome.ok()) << describe(book.outcome);
    EXPECT_EQ(book.formatage->entete_mesures, grid.formatage->entete_mesures);
    EXPECT_EQ(book.formatage->entete_echantillons, grid.formatage->entete_echantillons);
    EXPECT_EQ(book.formatage->altitudes, grid.formatage->altitudes);

    // The copy installed with the program must also read, with the same 13 parameters.
    const auto shipped = std::filesystem::path(VELAQUA_SOURCE_SHARE) / fichier_modele_formatage_bdh;
    const BdhFormatageLu installed = lire_formatage_bdh(shipped);
    ASSERT_TRUE(installed.outcome.ok()) << describe(installed.outcome);
    EXPECT_EQ(installed.formatage->parametres.size(), 13U);
}

// Each fault of a formatting sheet is refused with the cell where it lies.
TEST(BdhFormatting, MalformedSheetsNameTheCell) {
    const auto rows = modele_formatage_bdh();
    // Returns the index of the first row whose first cell equals the marker, or rows.size() when
    // no row matches.
    const auto row_of = [&rows](const std::string& first) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!rows[r].empty() && rows[r][0] == first) {
                return r;
            }
        }
        return rows.size();
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::vector<std::string>>&)> spoil;
        // Cell names are 1-based while row indexes are 0-based: spoiling index tableau+3 must be
        // reported at "A" followed by tableau+4.
        std::string cell; ///< empty: the refusal names the file only
    };
    const std::size_t tableau = row_of("#TABLEAU");
    const std::size_t mesures = row_of("#MESURES");
    const std::size_t altitudes = row_of("#ALTITUDES");
    // The twelve titles take only 11 ';', one short of the 13 fields that each measurement line
    // has.
    const std::vector<Case> cases{
        {"no #TABLEAU", [&](auto& r) { r[tableau][0] = "TABLEAU"; }, ""},
        {"no #DEBITS", [&](auto& r) { r[row_of("#DEBITS")][0] = "#DEBIT"; }, ""},
        {"parameter without its column", [&](auto& r) { r[tableau + 3][0].clear(); },
         "A" + std::to_string(tableau + 4)},
        {"measurement header of 12 titles",
         [&](auto& r) { r[mesures + 1][0] = "a;b;c;d;e;f;g;h;i;j;k;l"; },
         "A" + std::to_string(mesures + 2)},
        {"empty sampling header", [&](auto& r) { r[row_of("#ECHANTILLONS") + 5][0].clear(); },
         "A" + std::to_string(row_of("#ECHANTILLONS") + 6)},
        {"altitude not a number", [&](auto& r) { r[altitudes + 3][1] = "env. 900"; },
         "B" + std::to_string(altitudes + 4)},
    };
    // Each case spoils a fresh copy of the template, so one case's fault never hides another's.
    for (const Case& c : cases) {
        auto spoiled = rows;
        c.spoil(spoiled);
        const BdhFormatageLu read = lire_formatage_feuille(GridSheet(spoiled), "f.xlsx");
        EXPECT_FALSE(read.formatage) << c.what;
        EXPECT_EQ(read.outcome.where().file, "f.xlsx") << c.what;
        EXPECT_EQ(read.outcome.where().cell, c.cell) << c.what << ": " << read.outcome.what();
    }
}

/// The example table as its text file holds it: header → value, one map per analysis.
std::vector<std::map<std::string, std::string>> example_rows() {
    // The example is parsed here independently of load_table_file, so the expected values come
    // from the file's own text. Empty lines, such as the one after the final newline, are skipped.
    // A short line leaves its missing headers out of the map, so find() fails for them later.
    std::ifstream in(std::filesystem::path(VELAQUA_EXAMPLES) / "velaqua-example.txt");
    std::stringstream text;
    text << in.rdbuf();
    const auto lines = split(text.str(), '\n');
    const auto headers = split(lines.at(0), '\t');
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        const auto fields = split(lines[i], '\t');
        auto& row = rows.emplace_back();
        for (std::size_t k = 0; k < headers.size() && k < fields.size(); ++k) {
            row[headers[k]] = fields[k];
        }
    }
    return rows;
}

// Loads the example table and reads the formatting from the built-in template. It also points the
// output name and directory at a scratch folder, so each test starts from the same data.
class BdhExample : public testing::Test {
protected:
    void SetUp() override {
        const auto loaded = load_table_file(
            (std::filesystem::path(VELAQUA_EXAMPLES) / "velaqua-example.txt").string(), workspace_,
            LoadOptions{});
        ASSERT_TRUE(loaded.lu);
        formatage_ = *lire_formatage_feuille(template_sheet(), "modèle").formatage;
        reglages_.nom_sortie = "BDH_2024";
        reglages_.repertoire_sortie = dir_.path().string();
        reglages_.mail_contributeurs = "hydro@example.org";
        reglages_.mail_validateurs = "a@example.org b@example.org";
        reglages_.site = "JURA";
    }
    test::ScratchDirectory dir_;
    Workspace workspace_;
    BdhFormatage formatage_;
    BdhReglages reglages_;
};

TEST_F(BdhExample, FilesFollowTheDatabaseLayoutFieldByField) {
    // An unknown parameter is listed and gives no line; the table gets no column for it.
    formatage_.parametres.push_back({"Conductivité inconnue", {"x", "", "", "", "", ""}, 99});
    const int columns_before = workspace_.table.column_count();
    const BdhExport bdh =
        preparer_export_bdh(workspace_.table, formatage_, reglages_, "velaqua-example.txt");
    // Preparing the export must leave the table's column count unchanged, even for the unknown
    // parameter.
    EXPECT_EQ(workspace_.table.column_count(), columns_before);
    EXPECT_EQ(bdh.parametres_inconnus, std::vector<std::string>{"Conductivité inconnue"});

    const auto rows = example_rows();
    ASSERT_EQ(rows.size(), 30U);

    // Header lines: contributors and validators padded with the header's 12 ";".
    const std::string pad(12, ';');
    ASSERT_GE(bdh.mesures.lignes.size(), 5U);
    EXPECT_EQ(bdh.mesures.lignes[0], "hydro@example.org" + pad);
    EXPECT_EQ(bdh.mesures.lignes[1], pad);
    EXPECT_EQ(bdh.mesures.lignes[2], "a@example.org b@example.org" + pad);
    EXPECT_EQ(bdh.mesures.lignes[3], pad);
    EXPECT_EQ(bdh.mesures.lignes[4], formatage_.entete_mesures);

    // One measurement line per analysis and parameter with a value, in table then grid order.
    std::size_t line = 5;
    // Rows are walked in file order and parameters in grid order, so any reordering by the export
    // fails the field checks. An absent or empty value produces no line and does not advance the
    // line index.
    for (const auto& row : rows) {
        for (const BdhParametre& p : formatage_.parametres) {
            const auto value = row.find(p.colonne);
            if (value == row.end() || value->second.empty()) {
                continue;
            }
            ASSERT_LT(line, bdh.mesures.lignes.size());
            const auto f = split(bdh.mesures.lignes[line++], ';');
            // The source file name sits in field 11, and fields 7 and 12 stay empty.
            ASSERT_EQ(f.size(), 13U) << bdh.mesures.lignes[line - 1];
            EXPECT_EQ(f[0], "JURA");
            EXPECT_EQ(f[1], row.at("Nom"));
            EXPECT_EQ(f[2], row.at("Libellé"));
            EXPECT_EQ(f[3], p.textes[0]);
            EXPECT_EQ(f[4], value->second) << row.at("Nom") << " " << p.colonne;
            EXPECT_EQ(f[5], p.textes[1]);
            EXPECT_EQ(f[6], p.textes[2]);
            EXPECT_EQ(f[7], "");
            EXPECT_EQ(f[8], p.textes[3]);
            EXPECT_EQ(f[9], p.textes[4]);
            EXPECT_EQ(f[10], p.textes[5]);
            EXPECT_EQ(f[11], "velaqua-example.txt");
            EXPECT_EQ(f[12], "");
        }
    }
    // The count must match exactly: any extra measurement line beyond those expected fails here.
    EXPECT_EQ(line, bdh.mesures.lignes.size());

    // One sampling line per analysis; the table has no "Heure" or "Minute": midnight.
    const std::string pad15(14, ';');
    // The file holds five header lines, then exactly one line per analysis, whether or not the
    // analysis has any measurement.
    ASSERT_EQ(bdh.echantillons.lignes.size(), 5U + rows.size());
    EXPECT_EQ(bdh.echantillons.lignes[2], "a@example.org b@example.org" + pad15);
    // The altitudes are those of the template's five altitude rows, keyed by the sample name. Any
    // other name gets an empty altitude field.
    const std::map<std::string, std::string> altitudes{{"Source de la Loue", "530"},
                                                       {"Source du Doubs", "937"},
                                                       {"Résurgence du Lison", "360"},
                                                       {"Source Bleue", "330"},
                                                       {"Fontaine de Vaucluse aval", "84"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto f = split(bdh.echantillons.lignes[5 + i], ';');
        ASSERT_EQ(f.size(), 15U);
        const std::string& name = rows[i].at("Nom");
        const auto altitude = altitudes.find(name);
        // The fixed texts "ground gallery", "0", "0", "water" and "manual" are the template's
        // values. "00:00:00" follows from the empty hour and minute, as in the date cases above.
        const std::vector<std::string> expected{"JURA",
                                                name,
                                                altitude == altitudes.end() ? "" : altitude->second,
                                                "ground gallery",
                                                "0",
                                                "0",
                                                rows[i].at("Libellé"),
                                                "water",
                                                rows[i].at("Date"),
                                                "00:00:00",
                                                "manual",
                                                "",
                                                "",
                                                "",
                                                "velaqua-example.txt"};
        EXPECT_EQ(f, expected) << name;
    }

    // No flow in the example: the flow file holds its three header lines only.
    EXPECT_EQ(bdh.debits.lignes, (std::vector<std::string>{"hydro@example.org;;;;;", ";;;;;",
                                                           formatage_.entete_debits}));
    EXPECT_EQ(bdh.lignes_debit, 0);
    // Output paths are the output name joined to a fixed suffix inside the output directory.
    EXPECT_EQ(bdh.mesures.chemin, dir_.file("BDH_2024_chemical_analysis(13col).CSV"));
    EXPECT_EQ(bdh.debits.chemin, dir_.file("BDH_2024_debits(6col).CSV"));
}

// 30 analyses under four Libellé texts: 26 repeat an earlier one. The second karst spring
// repeats the first. The period, flow and hour checks are raised too.
TEST_F(BdhExample, ChecksListDuplicatesAndMissingColumns) {
    const BdhExport bdh =
        preparer_export_bdh(workspace_.table, formatage_, reglages_, "velaqua-example.txt");
    // With 30 analyses spread over four distinct Libellé texts, 30 - 4 = 26 of them repeat an
    // earlier text.
    EXPECT_EQ(bdh.doublons, 26);
    ASSERT_GT(bdh.liste_doublons.lignes.size(), 4U);
    EXPECT_EQ(bdh.liste_doublons.lignes[3], "Ligne\tLibellé\tobs\tdoublon");
    // The first duplicate is table row 2, which repeats row 1. The "obs" column is not checked.
    const auto first = split(bdh.liste_doublons.lignes[4], '\t');
    ASSERT_EQ(first.size(), 4U);
    EXPECT_EQ(first[0], "2");
    EXPECT_EQ(first[1], "source karstique");
    EXPECT_EQ(first[3], "1");
    std::vector<BdhAvertissement::Sorte> kinds;
    for (const auto& warning : bdh.avertissements) {
        kinds.push_back(warning.sorte);
    }
    using Sorte = BdhAvertissement::Sorte;
    // The warnings come in a fixed order, and the duplicates warning is last.
    EXPECT_EQ(kinds, (std::vector<Sorte>{Sorte::periode, Sorte::debit_vide, Sorte::heure_minute,
                                         Sorte::doublons}));
}

// "F12-a" and "f12-A" differ only in letter case and count as the same text, so only one duplicate
// is found. An empty formatting is enough for the duplicate count.
TEST(BdhDuplicates, LetterCaseDoesNotMakeTwoIndexes) {
    AnalysisTable table;
    table.set_analysis_count(3);
    const int libelle = table.find_column("Libellé");
    table.set_cell(1, libelle, "F12-a");
    table.set_cell(2, libelle, "f12-A");
    table.set_cell(3, libelle, "F13");
    BdhReglages reglages;
    reglages.nom_sortie = "x";
    const BdhExport bdh = preparer_export_bdh(table, BdhFormatage{}, reglages, "x");
    EXPECT_EQ(bdh.doublons, 1);
}

// The settings file: six "key = value" lines, read back the same.
TEST(BdhSettings, RoundTripAndMissingFile) {
    const test::ScratchDirectory dir;
    const auto path = dir.file("oreHplus.ini");
    // Reading a settings file that does not exist yields a falsy result rather than default
    // settings.
    EXPECT_FALSE(lire_reglages_bdh(path));
    // The first member is the description file, as the first written line and the later
    // reassignment show.
    BdhReglages reglages{"BDH_2015-2016.xlsx", "BDH_20152016", "/data/bdh", "a@b.fr",
                         "c@d.fr e@f.fr",      "LOUE"};
    ASSERT_TRUE(ecrire_reglages_bdh(path, reglages).ok());
    EXPECT_EQ(lire_reglages_bdh(path), reglages);
    EXPECT_EQ(split(dir.read("oreHplus.ini"), '\n').front(),
              "fichier de description = BDH_2015-2016.xlsx");
    // A relative description name is joined to the given folder, while an absolute path is kept as
    // it stands.
    EXPECT_EQ(chemin_formatage(reglages, "/etc/velaqua"), "/etc/velaqua/BDH_2015-2016.xlsx");
    reglages.fichier_description = "/home/u/BDH.xlsx";
    EXPECT_EQ(chemin_formatage(reglages, "/etc/velaqua"), "/home/u/BDH.xlsx");
}

// A write that cannot be done is found before any file is written.
TEST_F(BdhExample, AFailedWriteOverwritesNothing) {
    const BdhExport bdh =
        preparer_export_bdh(workspace_.table, formatage_, reglages_, "velaqua-example.txt");
    dir_.write("BDH_2024_chemical_analysis(13col).CSV", "old\n");
    // A directory at the sampling file's path makes that write impossible. The measurement file,
    // which would be written earlier, must keep its old content, so the whole write is checked
    // before anything is written.
    std::filesystem::create_directory(bdh.echantillons.chemin);
    EXPECT_FALSE(ecrire_export_bdh(bdh).ok());
    EXPECT_EQ(dir_.read("BDH_2024_chemical_analysis(13col).CSV"), "old\n");
    std::filesystem::remove(bdh.echantillons.chemin);
    // Once the obstacle is removed, the same export writes all three files.
    ASSERT_TRUE(ecrire_export_bdh(bdh).ok());
    EXPECT_EQ(fichiers_existants(bdh).size(), 3U);
}

} // namespace
} // namespace velaqua
