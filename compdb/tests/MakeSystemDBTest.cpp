// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The system database generator: input that is missing or damaged is reported with its file, line
/// and column, and the database already in the output folder is left as it was.
#include "platform/Files.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GeneratorRun
{
    int status = -1;
    std::string output;
};

GeneratorRun runGenerator(const std::string& tables, const std::string& out)
{
    const std::string command =
        std::string("'") + TAV_PROGRAM_DIR + "/MakeSystemDB' '" + tables + "' '" + out + "' 2>&1";
    GeneratorRun run;
    std::FILE* p = popen(command.c_str(), "r");
    if (p == nullptr)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        run.output.append(buffer, n);
    run.status = pclose(p);
    return run;
}

/// Replaces the first occurrence of a text in a file.
void edit(const std::string& path, const std::string& from, const std::string& to)
{
    std::string text;
    ASSERT_TRUE(tav::readFile(path, text)) << path;
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    ASSERT_TRUE(tav::writeFileAtomic(path, text));
}

struct InputCase
{
    const char* name;
    const char* file; // below the tables folder
    const char* from; // text replaced ...
    const char* to;   // ... by this
    const char* message;
};

class DamagedInput : public testing::TestWithParam<InputCase>
{
};

TEST_P(DamagedInput, IsReportedAndTheDatabaseIsKept)
{
    const auto& c = GetParam();
    tav::test::TempHome home;
    const std::string tables = home.path() + "/tables";
    fs::copy(std::string(TAV_SOURCE_DIR) + "/data/components", tables, fs::copy_options::recursive);
    if (c.file[0] != '\0')
        edit(tables + "/" + c.file, c.from, c.to);
    const std::string out = home.makeDir("out");
    home.writeFile("out/NKPDATA.SF", "the database there before");
    home.writeFile("out/NKATOMS.SF", "its atoms");

    const GeneratorRun run =
        runGenerator(c.file[0] != '\0' ? tables : home.path() + "/nosuch", out);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    std::string kept;
    ASSERT_TRUE(tav::readFile(out + "/NKPDATA.SF", kept));
    EXPECT_EQ(kept, "the database there before");
    ASSERT_TRUE(tav::readFile(out + "/NKATOMS.SF", kept));
    EXPECT_EQ(kept, "its atoms");
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Tables,
    DamagedInput,
    testing::Values(
        InputCase {"WrongFolder", "", "", "", "nosuch/atoms.tsv"},
        InputCase {"ShortRow", "atoms.tsv", "\n2\tHe\t4.0026", "\n2\tHe",
                   "atoms.tsv line 3: 2 fields, the heading has 3 (no value for column 'weight')"},
        InputCase {"MissingColumn", "component_ids.tsv", "\tsynonyms\n", "\tsynonymz\n",
                   "component_ids.tsv line 2: the table has no column 'synonyms'"},
        InputCase {"NotANumber", "unifac/dortmund_unifac_subgroups.tsv", "\t0.6325\t", "\t0.63x\t",
                   "dortmund_unifac_subgroups.tsv line 2 column R: '0.63x' is not a number"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
