// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Single values of the reactors' reaction files, the reaction and crude-tower variables reached
/// by index, and the form-local display conversions.
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/eqpvars.h"
#include "engine/reactions.h"
#include "engine/recstore.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/workset.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

class ReactionData : public tav::test::EngineJob
{
protected:
    void SetUp() override
    {
        EngineJob::SetUp();
        tav::allocateCurrentRecords();
    }

    void unit(short id, short type, float p9 = 0.0f)
    {
        EBUFFER e {};
        e.type = type;
        e.params[8] = p9;
        Put_Unit_Rec(&e, id);
    }

    /// Writes the unit's auxiliary file of a kind and returns its name.
    std::string auxFile(short id, const char* kind, const std::string& text)
    {
        char name[200] = {};
        Check_File_List(id, 0, kind, name);
        writeJobFile(name, text);
        return name;
    }
};

// Two reactions; the second lists components 3 and 5. A trailing table of two pairs.
const char* const KineticFile = "2 0\n"
                                "1.0e5 2.0e4 3.0 4.0 5.0 1 0 0\n"
                                "1\n"
                                "3 1.0 2.0 3.0 4.0 5.0\n"
                                "7.0e6 8.0e4 9.0 10.0 11.0 0 1 0\n"
                                "2\n"
                                "3 0.5 1.5 2.5 3.5 4.5\n"
                                "5 0.25 1.25 2.25 3.25 4.25\n"
                                "2\n"
                                "1.0 2.0\n"
                                "3.0 4.0\n";

TEST_F(ReactionData, KineticItemsReadWriteAndRefuse)
{
    unit(4, 25);
    auxFile(4, "U", KineticFile);
    double v = -1.0;
    EXPECT_EQ(GetReactionKineticData(4, 2, 0, 0, &v), 0);
    EXPECT_EQ(v, 7.0e6); // k0
    EXPECT_EQ(GetReactionKineticData(4, 2, 0, 7, &v), 0);
    EXPECT_EQ(v, 11.0); // k4
    EXPECT_EQ(GetReactionKineticData(4, 2, 5, 5, &v), 0);
    EXPECT_EQ(v, 3.25); // c3 of component 5
    EXPECT_EQ(GetReactionKineticData(4, 2, 4, 6, &v), 3);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(GetReactionKineticData(4, 2, 0, 8, &v), 4);
    EXPECT_EQ(GetReactionKineticData(4, 3, 0, 0, &v), 2);
    EXPECT_EQ(GetReactionKineticData(-1, 1, 0, 0, &v), 1);

    EXPECT_EQ(PutReactionKineticData(4, 2, 0, 1, 5e4), 0);
    EXPECT_EQ(GetReactionKineticData(4, 2, 0, 1, &v), 0);
    EXPECT_EQ(v, double(5e4f));
    EXPECT_EQ(GetReactionKineticData(4, 1, 3, 2, &v), 0); // the rest survives the rewrite
    EXPECT_EQ(v, 2.0);
    EXPECT_EQ(PutReactionKineticData(4, 0, 0, 1, 1.0), 2);

    // Index 515 of a kinetic reactor is reaction 2, item 4, read as kind 0 (k0).
    EXPECT_EQ(GetEqpVarValue(4, 515), 7.0e6);
    EXPECT_EQ(GetEqpVarValue(4, 300), 0.0);
}

TEST_F(ReactionData, EquilibriumItemsAndRewrite)
{
    unit(6, 29, 2.0f);
    const std::string name = auxFile(6, "R",
                                     "1 1.7 1 2 3 4 5 6 7\n"
                                     "12 0.5 0.75\n"
                                     "0 2 10 20 30 40 50 60 70\n");
    const std::string before = jobFileBytes(name);
    double v = 0.0;
    EXPECT_EQ(GetEREAReactionData(6, 1, 0, 0, &v), 0);
    EXPECT_EQ(v, 4.0); // e4
    EXPECT_EQ(GetEREAReactionData(6, 1, 12, 6, &v), 0);
    EXPECT_EQ(v, 0.75); // w2 of component 12
    EXPECT_EQ(GetEREAReactionData(6, 2, 12, 6, &v), 3);
    EXPECT_EQ(PutEREAReactionData(6, 3, 0, 0, 1.0), 2);
    EXPECT_EQ(jobFileBytes(name), before);

    EXPECT_EQ(PutEREAReactionData(6, 2, 0, 2, 99.0), 0);
    EXPECT_EQ(GetEREAReactionData(6, 2, 0, 2, &v), 0);
    EXPECT_EQ(v, 99.0);
    // e0 is written as a whole number: 1.7 becomes 1.
    EXPECT_EQ(jobFileBytes(name).substr(0, 4), "1 1 ");
}

// A reaction with more component lines than a reaction holds (20) is refused with a message and
// the file left as it is, instead of being written back cut and shifted.
TEST_F(ReactionData, EquilibriumReactionWithTooManyLinesIsRefused)
{
    unit(7, 29, 2.0f);
    std::string text = "1 1 1 2 3 4 5 6 7\n"
                       "12 0.5 0.75\n"
                       "21 0 2 10 20 30 40 50 60 70\n";
    for (int c = 1; c <= 21; ++c)
        text += std::to_string(c) + " 1.0 " + std::to_string(c) + ".5\n";
    const std::string name = auxFile(7, "R", text);
    for (short reaction : {1, 2}) {
        tav::headlessHost().clear();
        EXPECT_EQ(PutEREAReactionData(7, reaction, 0, 2, 99.0), 2) << reaction;
        EXPECT_EQ(jobFileBytes(name), text) << reaction;
        ASSERT_EQ(tav::headlessHost().boxes().size(), 1u) << reaction;
        EXPECT_NE(tav::headlessHost().boxes()[0].text.find("reaction 2 lists 21 component lines"),
                  std::string::npos)
            << tav::headlessHost().boxes()[0].text;
    }
    // The reaction before it reads; the long one does not read as a cut one.
    double v = 0.0;
    EXPECT_EQ(GetEREAReactionData(7, 1, 12, 6, &v), 0);
    EXPECT_EQ(v, 0.75);
    EXPECT_EQ(GetEREAReactionData(7, 2, 21, 6, &v), 2);
    EXPECT_EQ(v, 0.0);
}

TEST_F(ReactionData, CrudeTowerFieldsByIndex)
{
    unit(8, 12);
    CRUDE_IN tower {};
    auto setFloat = [&](int at, float v) { std::memcpy(tower.bytes + at, &v, sizeof v); };
    setFloat(10, 30.0f);                // main-column stages (index 251)
    setFloat(102, 7.0f);                // the list at 98..190: first nonzero
    setFloat(150, 9.0f);                // second nonzero
    setFloat(326 + 100 + 4 * 2, 12.0f); // stripper 1, element 2 (index 276 + 15 + 1)
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(8, "C", &notEmpty);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, tower.bytes, sizeof tower.bytes), ssize_t(sizeof tower.bytes));
    ::close(fd);

    EXPECT_EQ(GetEqpVarValue(8, 251), 30.0);
    EXPECT_EQ(GetEqpVarValue(8, 269), 7.0);
    EXPECT_EQ(GetEqpVarValue(8, 270), 9.0);
    EXPECT_EQ(GetEqpVarValue(8, 292), 12.0);
    EXPECT_EQ(GetEqpVarValue(8, 271), 0.0);
    PutEqpVarValue(8, 270, 4.0);
    EXPECT_EQ(GetEqpVarValue(8, 270), 4.0);
    PutEqpVarValue(8, 269, 0.0); // one nonzero left: it is the first, there is no second
    EXPECT_EQ(GetEqpVarValue(8, 269), 4.0);
    EXPECT_EQ(GetEqpVarValue(8, 270), 0.0);
    PutEqpVarValue(8, 273, 5.0); // no nonzero element: nothing written
    EXPECT_EQ(GetEqpVarValue(8, 273), 0.0);
}

struct DisplayCase
{
    const char* name;
    float (*f)(double, short);
    double x;
    short code;
    double expected;
};

class DisplayConversion : public testing::TestWithParam<DisplayCase>
{
};

TEST_P(DisplayConversion, UsesTheFormsConstants)
{
    const DisplayCase& c = GetParam();
    EXPECT_NEAR(c.f(c.x, c.code), c.expected, 1e-6 * std::abs(c.expected) + 1e-9);
}

// Constants of the forms: 35.316 ft3 per m3, 28.316 liter per ft3, 0.45359237 kmol per lbmol.
INSTANTIATE_TEST_SUITE_P(Forms,
                         DisplayConversion,
                         testing::Values(DisplayCase {"vrshow_m3", vrshow, 35.316, 1, 1.0},
                                         DisplayCase {"toft3_liter", toft3, 1.0, 2, 1.0 / 28.316},
                                         DisplayCase {"show_time_days", show_time, 1.0, 3,
                                                      1.0 / 24},
                                         DisplayCase {"tohr_minutes", tohr, 90.0, 1, 1.5},
                                         DisplayCase {"mole_show_3", mole_show, 1.0, 3, 453592.37},
                                         DisplayCase {"to_lbmol_other", to_lbmol, 2.5, 7, 2.5},
                                         DisplayCase {"vrshow_cc", vrshow, 1.0, 3, 28316.0}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
