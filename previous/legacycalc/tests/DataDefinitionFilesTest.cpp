// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading data-definition files into their field table: labels, unit classes, kinds and the
/// needed flags of the fields in window order, and the two faults that stop the reading.
#include "previous/legacycalc/DataDefinitionFiles.h"

#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

class DataDefinitionFiles : public PreviousHome
{
protected:
    DataDefinitionFiles() { useJob(); }

    /// Writes the user file "<name>.UF" of the job and reads it into a zeroed table.
    std::unique_ptr<vq4::DDF_TABLE> read(const std::string& name, const std::string& text)
    {
        EXPECT_TRUE(tav::writeFileAtomic(GetJobPathPrefix() + name + ".UF", text));
        auto t = std::make_unique<vq4::DDF_TABLE>();
        std::memset(t.get(), 0, sizeof *t);
        vq4::ReadDDF(name.c_str(), t.get());
        return t;
    }
    static int fields(const vq4::DDF_TABLE& t)
    {
        int n = 0;
        while (n < vq4::DdfMaxFields && t.id[n] != 0)
            ++n;
        return n;
    }
};

// A flash drum's window: the dictionary out of identifier order, a display-only variable, two
// fields of one variable and a choice box whose choice lines are skipped.
constexpr const char* FlashDdf = R"(Flash drum input
DICTIONARY 5
PRES 3 FLOAT PRES
TEMP 2 FLOAT TEMP
MODE 1 INT
DUTY -4 DOUBLE QRATE
NAME 5 STRING 16
WINDOW 0 0 200 100 "Flash"

LABEL 10 10 "Conditions"
NUMFIELD 10 20 60 "Temperature"
TEMP 10 "%10.3f" NEEDED
UNITLABEL 80 20 TEMP
CHOICEBOX 10 30 60 "Flash mode"
MODE 3
"Isothermal"
"Adiabatic"
"Fixed duty"
NUMFIELD 10 40 60 "Temperature again, with a label longer than the field"
TEMP 10 "%10.1f" OPTIONAL
NUMFIELD 10 50 60 "Duty"
DUTY 10 "%10.0f" NEEDED
TEXTFIELD 10 60 60 "Name"
NAME 16
YESNOFIELD 10 70 60 "Pressure given"
PRES OPTIONAL
NUMFIELD 10 80 60 "Pressure"
PRES 10 "%10d" NEEDED
)";

} // namespace

TEST_F(DataDefinitionFiles, FieldsStandInWindowOrderWithTheirVariablesData)
{
    const auto t = read("FLAS", FlashDdf);
    ASSERT_EQ(fields(*t), 6);
    struct Row
    {
        const char* label;
        short id, unitClass, kind, needed;
    } const expected[] = {
        {"Temperature", 2, 2, 0, 1},
        {"Flash mode", 1, 0, 1, 0},
        // The level raised by the first field stays raised; 29 characters of the label.
        {"Temperature again, with a lab", 2, 2, 0, 1},
        // Display-only: stored positive, never needed; "%10.0f" is an integer field.
        {"Duty", 4, 6, 1, 0},
        {"Pressure given", 3, 4, 2, 0},
        // "%10d" has no '.': a real-number field; NEEDED raises the level now.
        {"Pressure", 3, 4, 0, 1},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(t->label[i], expected[i].label);
        EXPECT_EQ(t->id[i], expected[i].id);
        EXPECT_EQ(t->unitClass[i], expected[i].unitClass);
        EXPECT_EQ(t->kind[i], expected[i].kind);
        EXPECT_EQ(t->needed[i], expected[i].needed);
    }
    EXPECT_EQ(std::strlen(t->label[2]), 29u);
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(DataDefinitionFiles, AFaultEndsTheReadingAndKeepsWhatWasStored)
{
    // Only a title: an empty table, no message.
    EXPECT_EQ(fields(*read("EMPT", "Nothing here\n")), 0);
    EXPECT_TRUE(host().boxes().empty());

    // A lower-case section keyword stops the reading at that line.
    const auto t = read("TOWR", "Column\nDICTIONARY 1\nFEED 7 FLOAT MOLE\n"
                                "NUMFIELD 1 2 3 \"Feed\"\nFEED 8 \"%8.2f\" OPTIONAL\n"
                                "numfield 1 2 3 \"Again\"\nFEED 8 \"%8.2f\" NEEDED\n"
                                "NUMFIELD 1 2 3 \"Never read\"\nFEED 8 \"%8.2f\" NEEDED\n");
    EXPECT_EQ(fields(*t), 1);
    EXPECT_EQ(t->unitClass[0], 1);
    EXPECT_EQ(t->needed[0], 0);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "Unrecognized sectionName numfield in DDF: TOWR");
    EXPECT_EQ(host().boxes()[0].style & 0xF0u, 0x30u);

    // A file nowhere to be found: its own message, and the first slot marks the end.
    auto missing = std::make_unique<vq4::DDF_TABLE>();
    missing->id[0] = 99;
    vq4::ReadDDF("NOPE", missing.get());
    EXPECT_EQ(missing->id[0], 0);
    ASSERT_EQ(host().boxes().size(), 2u);
    EXPECT_EQ(host().boxes()[1].text, "Unable to locate DDF: NOPE");

    // A field that names no dictionary variable is reported and left out; the next one counts.
    const auto u = read("MIXE", "Mixer\nDICTIONARY 1\nDP 3 FLOAT DELTAP\n"
                                "NUMFIELD 1 2 3 \"Lost\"\nXX 8 \"%8.2f\" NEEDED\n"
                                "NUMFIELD 1 2 3 \"Drop\"\nDP 8 \"%8.2f\" NEEDED\n");
    ASSERT_EQ(fields(*u), 1);
    EXPECT_STREQ(u->label[0], "Drop");
    EXPECT_EQ(u->unitClass[0], 5);
    EXPECT_EQ(host().boxes().back().text, "Unknown variable XX in DDF: MIXE");
}
