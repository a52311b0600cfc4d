// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Particle-size distributions of a job written by tavjob: the sort shared by everything that
/// shows a distribution, the get and put functions, the solid list, and the input command with
/// its sheet "PSD" run headless (the sheet edited by an installed editor, the stream picked by the
/// flowsheet's pick slot), with the messages it shows.
#include "services/thermo/ParticleSizes.h"

#include "engine/ReportWriter.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/psdrecs.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "services/thermo/QuickSheet.h"
#include "testing/job/JobRun.h"

#include <array>
#include <vector>

namespace particle_sizes_test {

using tav::test::JobRun;

/// Air with 0.1 lbmol/h of terephthalic acid as the solid, three size classes.
constexpr const char* SolidsJob = "components nitrogen oxygen terephthalic_acid\n"
                                  "model SRK SRK\n"
                                  "solids terephthalic_acid\n"
                                  "sizes 2 10 30\n"
                                  "stream 1 T 540 P 14.696 flows 79 21 0.1\n"
                                  "stream 2 T 540 P 14.696 flows 79 21 0.1\n"
                                  "psd 1 terephthalic_acid 0.2 0.3 0.5\n";

struct Distribution
{
    short count = 0;
    std::array<float, 50> sizes {}, fractions {};
};

Distribution stored(short stream, short solid)
{
    Distribution d;
    EXPECT_EQ(GetStreamPSD(stream, solid, &d.count, d.sizes.data(), d.fractions.data()), 1);
    return d;
}

// The rows the editor writes into the sheet; the editor remembers which sheet it was given.
std::vector<std::array<float, 2>> g_rows;
int g_sheets = 0;
int g_picks = 0;

int pickStreamOnce(short* ids, int, char*)
{
    ids[0] = g_picks++ == 0 ? 1 : 0;
    return ids[0] > 0 ? 1 : 0;
}

class ParticleSizes : public JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        g_rows.clear();
        g_sheets = g_picks = 0;
        tav::setQuickSheetEditor([](tav::QuickSheet& s) {
            ++g_sheets;
            EXPECT_EQ(s.name, "PSD");
            EXPECT_EQ(s.rows, 50);
            EXPECT_EQ(s.cols, 2);
            for (int r = 0; r < s.rows; ++r)
                for (int c = 0; c < 2; ++c)
                    s.at(r, c) =
                        r < int(g_rows.size()) ? g_rows[std::size_t(r)][std::size_t(c)] : 0.0f;
            return true;
        });
        pFcnSelStrOnPFD = &pickStreamOnce;
    }
    void TearDown() override
    {
        pFcnSelStrOnPFD = nullptr;
        tav::setQuickSheetEditor({});
        JobRun::TearDown();
    }
    /// The texts of the message boxes shown so far.
    static std::vector<std::string> boxes()
    {
        std::vector<std::string> texts;
        for (const auto& b : tav::headlessHost().boxes())
            texts.push_back(b.text);
        return texts;
    }
    static short acid() { return solid_ID[0]; }
};

// Sorting sizes 10, 5, 20 with fractions 0.2, 0.3, 0.5 both ways, and equal sizes keeping their
// order.
TEST(SortPsd, SortsSizesAndFractionsTogether)
{
    struct Case
    {
        std::vector<float> sizes, fractions;
        short order;
        std::vector<float> sortedSizes, sortedFractions;
    };
    const Case cases[] = {
        {{10, 5, 20}, {0.2f, 0.3f, 0.5f}, 0, {5, 10, 20}, {0.3f, 0.2f, 0.5f}},
        {{10, 5, 20}, {0.2f, 0.3f, 0.5f}, 1, {20, 10, 5}, {0.5f, 0.2f, 0.3f}},
        {{5, 5, 1}, {0.1f, 0.2f, 0.7f}, 0, {1, 5, 5}, {0.7f, 0.1f, 0.2f}},
        {{5, 5, 9}, {0.1f, 0.2f, 0.7f}, 1, {9, 5, 5}, {0.7f, 0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        std::vector<float> s = c.sizes, f = c.fractions;
        SortPSD(s.data(), f.data(), short(s.size()), c.order);
        EXPECT_EQ(s, c.sortedSizes) << "order " << c.order;
        EXPECT_EQ(f, c.sortedFractions) << "order " << c.order;
    }
}

// The feed's distribution written by tavjob is the stored one; the other feed has none yet.
// PutStreamPSD sorts and normalises in place, makes the sizes the job's for every stream, and
// refuses fractions summing to 0 without storing anything.
TEST_F(ParticleSizes, GetAndPutThroughTheStreamRecords)
{
    open(SolidsJob);
    ASSERT_EQ(nsolid, 1);
    ASSERT_EQ(npcut, 3);
    const Distribution feed = stored(1, acid());
    ASSERT_EQ(feed.count, 3);
    EXPECT_FLOAT_EQ(feed.sizes[0], 2.0f);
    EXPECT_FLOAT_EQ(feed.sizes[2], 30.0f);
    EXPECT_FLOAT_EQ(feed.fractions[0], 0.2f);
    EXPECT_FLOAT_EQ(feed.fractions[1], 0.3f);
    EXPECT_FLOAT_EQ(feed.fractions[2], 0.5f);

    // Unsorted sizes, fractions summing to 4: 5 -> 1/4, 20 -> 1/4, 40 -> 2/4.
    float sizes[2] = {40.0f, 5.0f};
    float fractions[2] = {2.0f, 1.0f};
    float sizes3[3] = {40.0f, 5.0f, 20.0f};
    float fractions3[3] = {2.0f, 1.0f, 1.0f};
    EXPECT_EQ(PutStreamPSD(2, acid(), 3, sizes3, fractions3), 1);
    EXPECT_FLOAT_EQ(sizes3[0], 5.0f);
    EXPECT_FLOAT_EQ(fractions3[0], 0.25f);
    EXPECT_FLOAT_EQ(fractions3[2], 0.5f);
    const Distribution put = stored(2, acid());
    EXPECT_FLOAT_EQ(put.sizes[1], 20.0f);
    EXPECT_FLOAT_EQ(put.fractions[1], 0.25f);
    EXPECT_FLOAT_EQ(put.fractions[2], 0.5f);

    // Zero fractions: refused, nothing stored, the size classes unchanged.
    float zero[2] = {0.0f, 0.0f};
    EXPECT_EQ(PutStreamPSD(2, acid(), 2, sizes, zero), 0);
    EXPECT_EQ(npcut, 3);
    const Distribution after = stored(2, acid());
    EXPECT_EQ(after.count, 3);
    EXPECT_FLOAT_EQ(after.fractions[2], 0.5f);
    // Not a solid, not a stream, too many classes: refused.
    EXPECT_EQ(PutStreamPSD(2, idcom[0], 2, sizes, fractions), 0);
    EXPECT_EQ(PutStreamPSD(0, acid(), 2, sizes, fractions), 0);
    std::vector<float> many(51, 1.0f), manyF(51, 1.0f);
    EXPECT_EQ(PutStreamPSD(2, acid(), 51, many.data(), manyF.data()), 0);
    short n = 0;
    EXPECT_EQ(GetStreamPSD(2, idcom[1], &n, sizes, fractions), 0);

    // The sizes are the job's: stream 1 keeps its fractions over the classes put last; the
    // descending order of the job shows them from the largest.
    PSDOrder = 1;
    const Distribution descending = stored(1, acid());
    PSDOrder = 0;
    EXPECT_FLOAT_EQ(descending.sizes[0], 40.0f);
    EXPECT_FLOAT_EQ(descending.fractions[0], 0.5f);
}

TEST_F(ParticleSizes, SolidListAddsAndRemovesOnce)
{
    open(SolidsJob);
    short ids[20] = {};
    ASSERT_EQ(GetSolidCompIDs(ids), 1);
    const short acidId = ids[0];
    // Already a solid: not counted again. Not a component of the job: skipped.
    EXPECT_EQ(PutSolidCompIDs(1, true, &acidId), 0);
    const short stranger = 9999;
    EXPECT_EQ(PutSolidCompIDs(1, true, &stranger), 0);
    // Nitrogen joins as the second solid, at its component position.
    const short nitrogen = idcom[0];
    EXPECT_EQ(PutSolidCompIDs(1, true, &nitrogen), 1);
    EXPECT_EQ(nsolid, 2);
    EXPECT_EQ(isolid[1], 1);
    // Removing a list that names no solid changes nothing; removing the acid packs nitrogen to
    // the front.
    const short none[2] = {0, stranger};
    EXPECT_EQ(PutSolidCompIDs(2, false, none), 0);
    EXPECT_EQ(nsolid, 2);
    EXPECT_EQ(PutSolidCompIDs(1, false, &acidId), 1);
    EXPECT_EQ(nsolid, 1);
    EXPECT_EQ(solid_ID[0], nitrogen);
    EXPECT_EQ(isolid[0], 1);
    EXPECT_EQ(solid_ID[1], 0);
}

// The sheet of stream 1 filled with unsorted sizes whose fractions sum to 10: stored sorted and
// normalised; the sizes are the job's for every stream.
TEST_F(ParticleSizes, SheetInputIsStoredSortedAndNormalised)
{
    open(SolidsJob);
    g_rows = {{20.0f, 2.0f}, {5.0f, 3.0f}, {10.0f, 5.0f}};
    psd_in();
    EXPECT_EQ(g_sheets, 1);
    EXPECT_TRUE(boxes().empty());
    ASSERT_EQ(npcut, 3);
    const Distribution d = stored(1, acid());
    const float sizes[3] = {5.0f, 10.0f, 20.0f}, fractions[3] = {0.3f, 0.5f, 0.2f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(d.sizes[std::size_t(k)], sizes[k]);
        EXPECT_FLOAT_EQ(d.fractions[std::size_t(k)], fractions[k]);
    }
    EXPECT_FLOAT_EQ(stored(2, acid()).sizes[0], 5.0f);

    // The view of the results menu, between the report's opening and closing as the flowsheet
    // calls it, prints the stored distribution of the stream picked: 5, 10 and 20 microns with
    // 0.3, 0.5 and 0.2.
    pFcnSelStr = [](short* ids, short) -> short {
        ids[0] = 1;
        return 1;
    };
    const short reportOn = report_on;
    report_on = 1;
    Set_Rpt_Dest('N');
    Open_Report(nullptr, nullptr);
    view_psd();
    Close_Report();
    report_on = reportOn;
    pFcnSelStr = nullptr;
    std::string text;
    ASSERT_TRUE(tav::readFile(Get_Job_File((std::string(infile) + ".doc").c_str()), text));
    EXPECT_NE(text.find("Solid Terephthalic aci"), std::string::npos) << text;
    for (const char* row : {"5.00       0.30000", "10.00       0.50000", "20.00       0.20000"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
}

// Rows below an empty row are kept in their place: 2 follows 10 and message 1968 tells of it;
// the sizes stay as entered.
TEST_F(ParticleSizes, RowsOutOfOrderBehindAnEmptyRowAreReported)
{
    open(SolidsJob);
    g_rows = {{10.0f, 0.5f}, {5.0f, 0.5f}, {0.0f, 0.0f}, {2.0f, 1.0f}};
    psd_in();
    ASSERT_EQ(npcut, 3);
    EXPECT_FLOAT_EQ(psize[0], 5.0f);
    EXPECT_FLOAT_EQ(psize[1], 10.0f);
    EXPECT_FLOAT_EQ(psize[2], 2.0f);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("not ascending"), std::string::npos) << shown[0];
}

// A job without solids: message 1729, no sheet, nothing stored.
TEST_F(ParticleSizes, JobWithoutSolidsShowsItsMessageAndStoresNothing)
{
    open("components nitrogen oxygen\nmodel SRK SRK\nstream 1 T 540 P 14.696 flows 79 21\n");
    ASSERT_EQ(nsolid, 0);
    g_rows = {{20.0f, 1.0f}};
    psd_in();
    EXPECT_EQ(g_sheets, 0);
    EXPECT_EQ(g_picks, 0);
    EXPECT_EQ(npcut, 0);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("no solid components"), std::string::npos) << shown[0];
}

} // namespace particle_sizes_test
