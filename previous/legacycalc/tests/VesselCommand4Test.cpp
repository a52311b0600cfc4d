// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's vessel sizing command on a flash drum of a previous job run as a user
/// runs it: the drum's record created with its defaults, its design printed in the command's
/// report and written into the drum, the design pressure 1.2 times the drum's, and the units and
/// records that size nothing.
#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/sizing/VesselSizing4.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/sizing/VesselDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

short g_vsPicked = 0;
short pickVesselUnit(short* ids, short max)
{
    if (max < 1 || g_vsPicked <= 0)
        return 0;
    ids[0] = g_vsPicked;
    return 1;
}

class PreviousVesselCommand : public vq4::test::PreviousRunFixture
{
protected:
    PreviousVesselCommand()
    {
        tav::headlessFormRunner().clear();
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
        // Methane, propane and n-pentane flashed at 460 R and 200 psia by a flash drum.
        writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
                 "stream 1 T 560 P 400 flows 60 25 15\n"
                 "unit 1 FLAS in 1 out 2 3 set 2=2 3=460 4=200\n"
                 "unit 2 MIXE in 3 out 4\n");
        EXPECT_EQ(run(), vq4::RunDone);
    }
    ~PreviousVesselCommand() override
    {
        tav::headlessFormRunner().clear();
        pFcnSelUop = nullptr;
        g_vsPicked = 0;
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};

    static std::string recordFile(short id)
    {
        return GetJobPathPrefix() + "$VS" + std::to_string(id);
    }
    /// The command on the unit picked, both forms left as they come; the report's text.
    static std::string sizePicked(short id)
    {
        g_vsPicked = id;
        pFcnSelUop = &pickVesselUnit;
        for (int k = 0; k < 2; ++k) {
            tav::HeadlessFormRunner::Step step;
            step.answer = 0;
            tav::headlessFormRunner().queue(step);
        }
        vq4::RellSizeVessel();
        NkRptDoc* doc = FindNkRptDoc("BROWSING:  Vessel Sizing");
        if (doc == nullptr)
            return {};
        std::string text;
        for (const auto& l : *doc->GetRptArray())
            text += l + "\n";
        delete doc;
        return text;
    }
};

TEST_F(PreviousVesselCommand, SizesTheFlashDrumAndWritesItsDesign)
{
    const std::string text = sizePicked(1);
    EXPECT_NE(text.find("Vertical drum sizing for unit 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Ellipsoidal (2:1) heads"), std::string::npos) << text;
    // The record is created with the defaults and nothing else.
    std::string bytes;
    ASSERT_TRUE(tav::readFile(recordFile(1), bytes));
    ASSERT_EQ(bytes.size(), sizeof(VesselSizingRecord));
    const VesselSizingRecord defaults = tav::sizing::vesselDefaults();
    EXPECT_EQ(std::memcmp(bytes.data(), &defaults, sizeof defaults), 0);

    // Design pressure 0: 1.2 x 200 psia; the walls follow UG-27 at 240 psi with the diameter
    // found: t = 240 R / (15015 - 144) + 0.125, rounded up to 1/8 in.
    EXPECT_NE(text.find("Design pressure                             240"), std::string::npos)
        << text;
    const vq4::VesselResults& r = vq4::vessel_results();
    ASSERT_GT(r.D, 0.0);
    EXPECT_DOUBLE_EQ(std::fmod(r.D, 0.5), 0.0) << "diameters in steps of 0.5 ft";
    EXPECT_LE(r.L / r.D, 5.0);
    const double shell = 240.0 * 6.0 * r.D / (15015.0 - 0.6 * 240.0) + 0.125;
    EXPECT_DOUBLE_EQ(r.shell, std::ceil(shell / 0.125) * 0.125);

    // Written into the flash drum: vertical, diameter, length, walls, the 2:1 head's code 0,
    // flange and metal density.
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.params[5], 1.0f);
    EXPECT_FLOAT_EQ(u.params[6], float(r.D));
    EXPECT_FLOAT_EQ(u.params[7], float(r.L));
    EXPECT_FLOAT_EQ(u.params[8], float(r.shell));
    EXPECT_FLOAT_EQ(u.params[9], float(r.head));
    EXPECT_EQ(u.params[10], 0.0f);
    EXPECT_FLOAT_EQ(u.params[11], 2.0f);
    EXPECT_FLOAT_EQ(u.params[13], 489.024f);
    EXPECT_FLOAT_EQ(u.params[3], 200.0f) << "the drum's own input is kept";
}

TEST_F(PreviousVesselCommand, UnitsAndRecordsThatSizeNothing)
{
    // A mixer is no separator: nothing printed, nothing written into it.
    const vq4::UNIT_REC before = unit(2);
    EXPECT_EQ(sizePicked(2).find("drum sizing"), std::string::npos);
    EXPECT_EQ(std::memcmp(before.params, unit(2).params, sizeof before.params), 0);
    // A record one byte short is no record.
    ASSERT_TRUE(tav::writeFileAtomic(recordFile(1), std::string(107, '\0')));
    vq4::vessel(1);
    EXPECT_EQ(vq4::vessel_results().D, 0.0);
    // A cancelled pick does nothing.
    g_vsPicked = 0;
    pFcnSelUop = &pickVesselUnit;
    vq4::vessel_sizing();
}

} // namespace
