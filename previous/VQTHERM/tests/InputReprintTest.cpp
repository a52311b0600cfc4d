// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input reprint "userspec.par" of a previous job's exchanger case: the chosen blocks and
/// only those, the title lines alone after a cancel, and its particular lines.
#include "previous/VQTHERM/InputReprint.h"

#include "platform/Files.h"
#include "previous/VQTHERM/Defaults.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class InputReprint : public vq4::test::PreviousRunFixture
{
protected:
    InputReprint()
    {
        writeJob("job JOB1\ncomponents 4 62\nmodel 3 3\nstream 1 T 600 P 150 flows 100 0\n"
                 "unit 1 HTXR in 1 out 2\n");
        start();
        AllocateWorkRecords();
        DefaultTubeGeo();
        DefaultShellGeo();
        DefaultNozzles();
    }
    ~InputReprint() override
    {
        FreeWorkRecords();
        setReprintSectionDialog({});
    }
    static std::string reprint()
    {
        std::string text;
        tav::readFile(InputReprintPath(), text);
        return text;
    }
};

TEST_F(InputReprint, TheMarkedBlocksAndOnlyThose)
{
    setReprintSectionDialog([](std::array<unsigned char, 14>& marks) {
        // The initial marks: htCrvProp, htxrInfo, General, TubeGeo, ShellGeo, Baffles, Clearance.
        EXPECT_EQ(marks,
                  (std::array<unsigned char, 14> {0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0}));
        marks[11] = 1; // Nozzle
        marks[4] = 0;  // no htxrInfo
        return 1;
    });
    // The tube-sheet joint of the stored layout, at byte 112 of Clearance ("Welded").
    records().Clearance.set<i16>(112, 1);
    EXPECT_EQ(WriteInputReprint(), 1);
    const std::string text = reprint();
    EXPECT_NE(text.find("Input Data Reprint"), std::string::npos);
    EXPECT_NE(text.find("\n tsJoin              = 1"), std::string::npos);
    for (const char* block :
         {"--- htCrvProp Block -----", "----- General Block -----", "----- TubeGeo Block -----",
          "----- ShellGeo Block -----", "----- Baffles Block -----", "----- Clearance Block -----",
          "----- Nozzle Block -----"})
        EXPECT_NE(text.find(block), std::string::npos) << block;
    for (const char* block : {"----- htxrInfo Block -----", "----- Material Block -----",
                              "Heat Curve Spec Block", "nc = "})
        EXPECT_EQ(text.find(block), std::string::npos) << block;
    EXPECT_NE(text.find("\n Tube Out Diameter    = 0.750000"), std::string::npos);
    EXPECT_NE(text.find("\n Tube Code (for Finned Tube)\n      -1"), std::string::npos)
        << "a bare tube's code 0 is printed less one";
    EXPECT_NE(text.find("\n     0: TEMA R"), std::string::npos);
    EXPECT_NE(text.find("\n tubeID              = 6.000000"), std::string::npos);
    // The marks stay for the next reprint.
    EXPECT_EQ(ReprintSections()[11], 1);
}

TEST_F(InputReprint, ACancelWritesTheTitlesAlone)
{
    const auto marks = ReprintSections();
    EXPECT_EQ(WriteInputReprint(), 0);
    EXPECT_EQ(reprint(), "\n\n*************************** Input Data Reprint "
                         "***************************\n\n\n------------------ USER SPECIFIC "
                         "------------------\n\n\n");
    EXPECT_EQ(ReprintSections(), marks);
}

TEST_F(InputReprint, ThePumparoundLineOnlyForAPumparoundCase)
{
    setReprintSectionDialog([](std::array<unsigned char, 14>& marks) {
        marks.fill(0);
        marks[0] = 1;
        return 1;
    });
    records().htxrInfo.set<i16>(info::PUMPAROUND_ID, 3);
    WriteInputReprint();
    EXPECT_EQ(reprint().find("paID (pumparoumd ID"), std::string::npos);
    records().htxrInfo.set<i16>(info::exType, PUMPAROUND);
    WriteInputReprint();
    EXPECT_NE(reprint().find("\n\n paID (pumparoumd ID = 3"), std::string::npos);
}

} // namespace
