// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The assay files of a job: a written assay read back, the layout of the value lists, the
/// stream option file, and damaged or missing files.
#include "engine/CompData.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Host.h"
#include "services/assay/AssayInput.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace assay_files_test {

std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

size_t valuesOn(const std::string& line)
{
    std::istringstream in(line);
    size_t n = 0;
    for (std::string t; in >> t;)
        ++n;
    return n;
}

class AssayFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        std::copy(std::begin(idcom), std::end(idcom), m_savedIds);
        std::fill(std::begin(idcom), std::end(idcom), short(0));
        // Twenty light ends: water (62) and nineteen further database components.
        for (int i = 0; i < 20; ++i)
            idcom[i] = short(i == 0 ? 62 : i + 1);
        m_savedCount = nc;
        nc = 20;
        m_prefix = m_home.path() + "/CRUDE";
    }
    void TearDown() override
    {
        std::copy(std::begin(m_savedIds), std::end(m_savedIds), idcom);
        nc = m_savedCount;
    }

    std::unique_ptr<ASSAY_INPUT> sample() const
    {
        auto r = std::make_unique<ASSAY_INPUT>();
        r->nstream = 2;
        r->nlight = 20;
        r->nrange = 3;
        r->mw_method = 2;
        r->crit_method = 3;
        r->d86_method = 0;
        for (int i = 0; i < 20; ++i)
            r->light_ids[i] = idcom[i];
        const short cuts[3] = {28, 8, 4};
        const float starts[3] = {559.67f, 1259.67f, 1659.67f};
        const float ends[3] = {1259.67f, 1659.67f, 2059.67f};
        for (int k = 0; k < 3; ++k) {
            r->range_cuts[k] = cuts[k];
            r->range_start[k] = starts[k];
            r->range_end[k] = ends[k];
        }
        for (int s = 0; s < 2; ++s) {
            r->stream_ids[s] = short(10 + s);
            r->stream_spare[s] = short(7 * s);
            r->gravity_type[s] = short(1 + s);
            r->curve_type[s] = short(3 + 4 * s);
            r->ncurve[s] = short(11 - 4 * s); // eleven points: a list of six and five values
            r->ngravity[s] = short(s == 0 ? 4 : 1);
            r->light_basis[s] = short(1 + s);
            r->rate_unit[s] = short(1 + 5 * s);
            r->total_rate[s] = 10000.0f + s;
            r->water_rate[s] = 100.0f * s;
            r->bulk_gravity[s] = s == 0 ? 31.5f : 0.8762f;
            r->curve_basis[s] = 1.0f + s;
            r->curve_pressure[s] = 5.0f * s;
            for (int p = 0; p < r->ncurve[s]; ++p) {
                r->curve_pct[s][p] = p == 0 ? 0.0001f : 10.0f * p;
                r->curve_temp[s][p] = 560.0f + 90.5f * p;
            }
            for (int p = 0; p < r->ngravity[s] && r->ngravity[s] > 1; ++p) {
                r->gravity_pct[s][p] = 10.0f + 25.0f * p;
                r->gravity_value[s][p] = 60.0f - 10.0f * p;
            }
            for (int i = 0; i < 20; ++i)
                r->light_amount[s][i] = 0.125f * i + s;
        }
        r->spare_value = 2.5f;
        return r;
    }

    tav::test::TempHome m_home;
    std::string m_prefix;

private:
    short m_savedIds[MaxComps] = {};
    short m_savedCount = 0;
};

TEST_F(AssayFiles, AWrittenAssayReadsBackAsItWas)
{
    auto written = sample();
    written->nextra = 3;
    written->units_flag = 0;
    AssayStreamOptions options;
    options.own_cuts[1] = 1;
    options.crude_number[0] = 4;
    options.crude_number[1] = 12;
    ASSERT_EQ(tav::writeAssayFiles(m_prefix.c_str(), *written, options), 0);
    // The writer marks the file as the current layout.
    EXPECT_EQ(written->nextra, 0);
    EXPECT_EQ(written->units_flag, 1);

    auto read = std::make_unique<ASSAY_INPUT>();
    // The second stream has no gravity curve: its gravity arrays keep what they held.
    read->gravity_value[1][0] = 42.0f;
    AssayStreamOptions back;
    ASSERT_EQ(tav::readAssayFiles(m_prefix.c_str(), *read, back), 0);
    EXPECT_EQ(read->units_flag, 1);
    EXPECT_EQ(read->nextra, 0);
    EXPECT_EQ(read->gravity_value[1][0], 42.0f);
    read->gravity_value[1][0] = 0.0f;
    // The light ends of the last stream read stay in the scratch list in file order.
    for (int j = 0; j < 20; ++j)
        EXPECT_EQ(read->light_scratch[j], written->light_amount[1][j]) << j;
    std::copy(std::begin(read->light_scratch), std::end(read->light_scratch),
              written->light_scratch);
    EXPECT_EQ(std::memcmp(read.get(), written.get(), sizeof(ASSAY_INPUT)), 0)
        << "a field differs after reading back, at byte " << [&] {
               const auto* a = reinterpret_cast<const unsigned char*>(read.get());
               const auto* b = reinterpret_cast<const unsigned char*>(written.get());
               size_t i = 0;
               while (i < sizeof(ASSAY_INPUT) && a[i] == b[i])
                   ++i;
               return i;
           }();
    EXPECT_EQ(back.own_cuts[0], 0);
    EXPECT_EQ(back.own_cuts[1], 1);
    EXPECT_EQ(back.crude_number[0], 4);
    EXPECT_EQ(back.crude_number[1], 12);
}

TEST_F(AssayFiles, ListsAreWrittenSixOrTwentyToALine)
{
    auto r = sample();
    AssayStreamOptions options;
    ASSERT_EQ(tav::writeAssayFiles(m_prefix.c_str(), *r, options), 0);
    const auto lines = linesOf(m_prefix + ".CIP");
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], " 2 20 3 2 3 0 0 1");
    // 20 light-end ids fill exactly one line; the three range cut counts one more; the six
    // range temperatures one line.
    EXPECT_EQ(valuesOn(lines[1]), 20u);
    EXPECT_EQ(lines[2], " 28 8 4");
    EXPECT_EQ(valuesOn(lines[3]), 6u);
    EXPECT_EQ(lines[4], " 10 0 1 3 11 4 1 1");
    EXPECT_EQ(valuesOn(lines[5]), 6u);
    // Eleven curve temperatures take two lines (six and five values).
    EXPECT_EQ(valuesOn(lines[6]), 6u);
    EXPECT_EQ(valuesOn(lines[7]), 5u);
    EXPECT_EQ(lines[6].substr(0, 14), " 5.600000e+02 ");
    // The stream option file: own cuts, then crude numbers, one per line.
    EXPECT_EQ(linesOf(m_prefix + ".CIQ"), (std::vector<std::string> {"0", "0", "0", "0"}));
}

TEST_F(AssayFiles, MissingShortAndDamagedFiles)
{
    auto r = std::make_unique<ASSAY_INPUT>();
    r->nstream = 5;
    AssayStreamOptions options;
    options.crude_number[0] = 9;
    // No assay yet: result 1 and nothing changed.
    EXPECT_EQ(tav::readAssayFiles(m_prefix.c_str(), *r, options), 1);
    EXPECT_EQ(r->nstream, 5);

    // A stream option file that ends early gives crude number 0 for the remaining streams; a
    // missing one leaves the options as they are.
    auto s = sample();
    ASSERT_EQ(tav::writeAssayFiles(m_prefix.c_str(), *s, options), 0);
    m_home.writeFile("CRUDE.CIQ", "1\n0\n7\n");
    AssayStreamOptions back;
    back.crude_number[1] = 5;
    ASSERT_EQ(tav::readAssayFiles(m_prefix.c_str(), *r, back), 0);
    EXPECT_EQ(back.own_cuts[0], 1);
    EXPECT_EQ(back.crude_number[0], 7);
    EXPECT_EQ(back.crude_number[1], 0);
    std::remove((m_prefix + ".CIQ").c_str());
    back.crude_number[0] = 3;
    ASSERT_EQ(tav::readAssayFiles(m_prefix.c_str(), *r, back), 0);
    EXPECT_EQ(back.crude_number[0], 3);

    // Counts beyond the record, or a list that ends early: the file is named, nothing changes.
    const struct
    {
        const char* text;
        const char* says;
    } damaged[] = {
        {" 21 0 0 1 1 1 0 1\n", "more streams"},
        {" 1 0 0 1 1 1 0 1\n 5 0 1 3 41 0 1 1\n 1 0 0 1 0 0\n", "more than 40"},
        {" 1 0 1 1 1 1 0 1\n 28\n", "cut ranges end early"},
        {" 1 0 0 1 1 1 0 1\n 5 0 1 3 3 0 1 1\n 1 0 0 1 0 0\n 1 2 3\n", "ends early"},
        // Numbers that their fields cannot hold: a count beyond 16 bits, a value
        // beyond single precision; just inside them the file reads on.
        {" 1 0 0 1 1 1 0 1\n 5 0 1 3 70000 0 1 1\n", "\"70000\", which its field"},
        {" 1 0 0 1 1 1 0 1\n 5 0 1 3 3 0 1 1\n 1 1e39 0 1 0 0\n", "\"1e39\", which its field"},
        {" 1 0 0 1 1 1 0 1\n 5 0 1 3 3 0 1 1\n 1 3.4e38 0 1 0 0\n 1 2\n", "ends early"}};
    for (const auto& d : damaged) {
        m_home.writeFile("CRUDE.CIP", d.text);
        auto kept = sample();
        tav::headlessHost().clear();
        EXPECT_EQ(tav::readAssayFiles(m_prefix.c_str(), *kept, back), 2) << d.text;
        EXPECT_EQ(kept->nstream, 2) << d.text;
        const auto& boxes = tav::headlessHost().boxes();
        ASSERT_EQ(boxes.size(), 1u) << d.text;
        const std::string log = boxes[0].text;
        EXPECT_NE(log.find("CRUDE.CIP"), std::string::npos) << log;
        EXPECT_NE(log.find(d.says), std::string::npos) << log;
    }
    EXPECT_EQ(is_pseudo_component(5000), 0);
    EXPECT_EQ(is_pseudo_component(5001), 1);
    EXPECT_EQ(is_pseudo_component(5200), 1);
    EXPECT_EQ(is_pseudo_component(5201), 0);
}

} // namespace assay_files_test
