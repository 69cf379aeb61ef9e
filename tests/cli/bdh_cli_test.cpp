// velaqua export --layout bdh: the three files written from the example workspace, and
// refusals (no settings, a damaged formatting workbook) that leave earlier files as they were.
#include "command_run.hpp"
#include "support/scratch_directory.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace velaqua::test {
namespace {

using testing::HasSubstr;

class BdhCli : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(std::filesystem::path(VELAQUA_SOURCE_SHARE) /
                                       "oreHplus_NEW_à_renommer.xlsx",
                                   scratch_.file("formatage.xlsx"));
        scratch_.write("oreHplus.ini", "fichier de description = formatage.xlsx\r\n"
                                       "nom du fichier de sortie CSV = BDH\r\n"
                                       "repertoire de sortie = ailleurs\r\n"
                                       "mail contributeur(s) = hydro@example.org\r\n"
                                       "mail validateur(s) = v@example.org\r\n"
                                       "site NAME = JURA\r\n");
    }
    CommandRun run(const std::string& arguments) const {
        return run_velaqua(arguments, scratch_.path());
    }
    std::string example() const { return "'" + example_file("velaqua-example.vlq").string() + "'"; }
    ScratchDirectory scratch_;
};

TEST_F(BdhCli, WritesTheThreeFiles) {
    const auto done =
        run("export " + example() + " --layout bdh --settings oreHplus.ini -o out/BDH_2024");
    ASSERT_EQ(done.status, 0) << done.err;
    const std::string measurements = scratch_.read("out/BDH_2024_chemical_analysis(13col).CSV");
    EXPECT_THAT(measurements, HasSubstr("hydro@example.org;;;;;;;;;;;;\r\n;;;;;;;;;;;;\r\n"));
    EXPECT_THAT(measurements, HasSubstr("JURA;Source de la Loue;source karstique;Calcium;103.8;"
                                        "mg/L;dissolved;;ion chromatography;laboratory;;"
                                        "velaqua-example.vlq;"));
    EXPECT_THAT(scratch_.read("out/BDH_2024_sampling(15col).CSV"),
                HasSubstr("JURA;Source du Doubs;937;ground gallery;0;0;source karstique;water;"
                          "20/4/2024;00:00:00;manual;;;;velaqua-example.vlq"));
    EXPECT_TRUE(std::filesystem::exists(scratch_.file("out/BDH_2024_debits(6col).CSV")));
    EXPECT_THAT(done.err, HasSubstr("la colonne Débit est vide"));
    EXPECT_TRUE(std::filesystem::exists(scratch_.file("out/BDH_2024_ERREURS_index_Libellé.txt")));
}

TEST_F(BdhCli, ARefusedExportOverwritesNothing) {
    std::filesystem::create_directory(scratch_.file("out"));
    for (const char* name : {"out/B_chemical_analysis(13col).CSV", "out/B_sampling(15col).CSV",
                             "out/B_debits(6col).CSV"}) {
        scratch_.write(name, "old\n");
    }
    scratch_.write("bad.xlsx", "PK\3\4 not a workbook");
    const auto damaged = run("export " + example() +
                             " --layout bdh --settings oreHplus.ini -o out/B --workbook bad.xlsx");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_THAT(damaged.err, HasSubstr("bad.xlsx"));
    const auto no_settings =
        run("export " + example() + " --layout bdh --settings missing.ini -o out/B");
    EXPECT_EQ(no_settings.status, 1);
    EXPECT_THAT(no_settings.err, HasSubstr("missing.ini"));
    for (const char* name : {"out/B_chemical_analysis(13col).CSV", "out/B_sampling(15col).CSV",
                             "out/B_debits(6col).CSV"}) {
        EXPECT_EQ(scratch_.read(name), "old\n") << name;
    }
    EXPECT_EQ(run("export " + example() + " --layout r-z --settings oreHplus.ini").status, 2);
    EXPECT_EQ(run("export " + example() + " --layout bdh").status, 2);
}

} // namespace
} // namespace velaqua::test
