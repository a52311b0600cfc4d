// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reader of the reference tables: a missing or damaged table makes the test that reads it
/// fail with a message naming the file, never read past a row.
#include "testing/ReferenceTable.h"

#include "FlashReference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

/// The text of the error a read throws, or "" when it throws none.
template <typename Read>
std::string errorOf(Read read)
{
    try {
        read();
    } catch (const tav::test::ReferenceError& e) {
        return e.what();
    }
    return {};
}

TEST(ReferenceTable, MissingOrDamagedTableNamesItsFile)
{
    const fs::path dir = fs::path(testing::TempDir()) / "reference_table_test";
    fs::create_directories(dir);
    struct Case
    {
        const char* name;
        const char* text; // nullptr: the file is missing
        const char* says;
    };
    const Case cases[] = {
        {"missing.tsv", nullptr, "cannot be opened"},
        {"empty.tsv", "", "is empty"},
        {"header_only.tsv", "T_K\tZ\n", "has no rows"},
        {"short_row.tsv", "T_K\tZ\n300\t0.9\n310\n", "line 3: 1 cells, the header has 2"},
        {"long_row.tsv", "T_K\tZ\n300\t0.9\t7\n", "line 2: 3 cells, the header has 2"},
        {"not_a_number.tsv", "T_K\tZ\n300\t0.9\n310\t0,8\n",
         "line 3, column \"Z\": \"0,8\" is not a number"},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / c.name).string();
        fs::remove(path);
        if (c.text)
            std::ofstream(path, std::ios::binary) << c.text;
        const std::string error = errorOf([&] { tav::test::readReferenceTable(path); });
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }

    // CR LF line ends read as LF ones; a column the test asks for and the table lacks names both.
    const std::string crlf = (dir / "crlf.tsv").string();
    std::ofstream(crlf, std::ios::binary) << "T_K\tZ\r\n300\t0.9\r\n";
    const tav::test::ReferenceTable t = tav::test::readReferenceTable(crlf);
    EXPECT_DOUBLE_EQ(tav::test::referenceNumber(t, 0, "Z"), 0.9);
    const std::string error = errorOf([&] { t.column("x:methane"); });
    EXPECT_NE(error.find(crlf), std::string::npos) << error;
    EXPECT_NE(error.find("x:methane"), std::string::npos) << error;
    fs::remove_all(dir);
}

// The flash tables' manifest names the file it lacks an entry for.
TEST(ReferenceTable, ManifestWithoutTheTableNamesBoth)
{
    const std::string error = errorOf([] { tav::test::manifestComponents("nosuch_SRK.tsv"); });
    EXPECT_NE(error.find("manifest.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nosuch_SRK.tsv"), std::string::npos) << error;
}

} // namespace
