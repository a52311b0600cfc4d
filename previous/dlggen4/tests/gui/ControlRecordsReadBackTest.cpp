// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The records these dialogs share with the current generation read back there as typed: the
/// financing data and the two per-year tables at bytes 0, 128 and 328 of the 728-byte economics
/// block (and evaluated by the economics command), the recording set-up with the streams at
/// byte 0, the units at 106 and the times at 412 of its 572 bytes, and the dynamic-run schedule;
/// and the previous engine's report settings written and read back by the engine.
#include "engine/DynaSchedule.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/legacycalc/OutputSettings.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/RecordSetup.h"
#include "services/sizing/Economics.h"

#include <QAbstractButton>

#include <cstring>

namespace {

class ControlRecordsReadBack : public vq4::test::UnitDialogJob
{
protected:
    /// Opens the key's dialog on the bytes as the engine's form dispatcher does (unit id 0),
    /// runs the steps and presses OK.
    static int edit(const char* key, void* bytes, vq4::test::DialogStep<QDialog> steps)
    {
        vq4::test::onDialog<QDialog>([steps](QDialog* d) {
            steps(d);
            vq4::test::pressOk(d);
        });
        return vq4::Do_SS_Form(key, bytes, 0, 0);
    }
    static void check(QDialog* d, int id)
    {
        if (auto* box = vq4::test::control<QAbstractButton>(d, id))
            box->setChecked(true);
    }
    static void choose(QDialog* d, int id, int index)
    {
        if (auto* list = vq4::test::control<QComboBox>(d, id))
            list->setCurrentIndex(index);
    }
};

} // namespace

// A plant of $1000 written off straight-line over two years, revenues of $500 and $700 and an
// operating cost of $100 in year 1, 50 % tax and a 10 % discount rate. By hand: year 1 earns
// 500 - 100 - 500 = -100 (no tax, the loss carried forward), cash 400; year 2 earns
// 700 - 500 = 200, taxed on 200 - 100 = 100 at 50 %, cash 100 - 50 + 500 = 550;
// NPV = -1000 + 400 / 1.1 + 550 / 1.21 = -181.818.
TEST_F(ControlRecordsReadBack, TheEconomicsBlockReadsBackAndEvaluatesAsTyped)
{
    EconomicsRecord block {};
    std::memset(block.unused, 0x3C, sizeof block.unused);
    auto* bytes = reinterpret_cast<unsigned char*>(&block);
    EXPECT_EQ(edit("ECDATA", bytes,
                   [](QDialog* d) {
                       vq4::test::typeText(d, 7240, "1000");
                       vq4::test::typeText(d, 7243, "1000");
                       vq4::test::typeText(d, 7244, "2");
                       vq4::test::typeText(d, 7246, "12");
                       vq4::test::typeText(d, 7249, "50");
                       vq4::test::typeText(d, 7250, "10");
                       check(d, 7251);
                       check(d, 7252);
                       choose(d, 7253, 1);
                   }),
              1);
    EXPECT_EQ(edit("REVENUE", bytes + 128,
                   [](QDialog* d) {
                       vq4::test::typeText(d, 9910, "500");
                       vq4::test::typeText(d, 9911, "700");
                       vq4::test::typeText(d, 9959, "42");
                   }),
              1);
    EXPECT_EQ(edit("OP_COST", bytes + 328, [](QDialog* d) { vq4::test::typeText(d, 8510, "100"); }),
              1);
    EXPECT_EQ(block.investment, 1000.0f);
    EXPECT_EQ(block.depreciable, 1000.0f);
    EXPECT_EQ(block.life, 2.0f);
    EXPECT_EQ(block.paymentsPerYear, 12.0f);
    EXPECT_EQ(block.taxRate, 50.0f);
    EXPECT_EQ(block.discountRate, 10.0f);
    EXPECT_EQ(block.revenueTable, 1);
    EXPECT_EQ(block.costTable, 1);
    EXPECT_EQ(block.method, 1.0f);
    EXPECT_EQ(block.revenues[0], 500.0f);
    EXPECT_EQ(block.revenues[1], 700.0f);
    EXPECT_EQ(block.revenues[49], 42.0f);
    EXPECT_EQ(block.costs[0], 100.0f);
    EXPECT_EQ(block.costs[50], 0.0f);
    for (unsigned char c : block.unused)
        ASSERT_EQ(c, 0x3C) << "the block's unused bytes are not the dialogs'";

    const tav::economics::EconomicsResult result = tav::economics::evaluate(block);
    EXPECT_EQ(result.stop, 0);
    ASSERT_EQ(result.years.size(), 2u);
    EXPECT_NEAR(result.years[0].cashFlow, 400.0, 1e-3);
    EXPECT_NEAR(result.years[1].cashFlow, 550.0, 1e-3);
    EXPECT_NEAR(result.npv, -1000.0 + 400.0 / 1.1 + 550.0 / 1.21, 1e-3);
}

// Streams 3 and 5 and unit 2 recorded, the flowsheet at 10 and 30 minutes: the counts the run
// control keeps behind each list are the engine's.
TEST_F(ControlRecordsReadBack, TheRecordingSetUpReadsBackAsTyped)
{
    RECORD_SU setup {};
    setup.nstreams = 7;
    setup.nunits = 9;
    setup.stream_form = 0x1234;
    auto* bytes = reinterpret_cast<unsigned char*>(&setup);
    EXPECT_EQ(edit("RECORD_S", bytes,
                   [](QDialog* d) {
                       vq4::test::typeText(d, 9451, "3");
                       vq4::test::typeText(d, 9452, "5");
                       check(d, 9450);
                   }),
              1);
    EXPECT_EQ(edit("RECORD_U", bytes + 106, [](QDialog* d) { vq4::test::typeText(d, 9511, "2"); }),
              1);
    EXPECT_EQ(edit("RECORD_P", bytes + 412,
                   [](QDialog* d) {
                       vq4::test::typeText(d, 9410, "10");
                       vq4::test::typeText(d, 9411, "30");
                   }),
              1);
    EXPECT_EQ(setup.stream_form, 0x1234);
    EXPECT_EQ(setup.streams[0], 3);
    EXPECT_EQ(setup.streams[1], 5);
    EXPECT_EQ(setup.streams[2], 0);
    EXPECT_EQ(setup.stream_pick, 1);
    EXPECT_EQ(setup.nstreams, 7);
    EXPECT_EQ(setup.units[0], 2);
    EXPECT_EQ(setup.nunits, 9);
    EXPECT_EQ(setup.snapshot_times[0], 10.0f);
    EXPECT_EQ(setup.snapshot_times[1], 30.0f);
    EXPECT_EQ(setup.snapshot_times[2], 0.0f);
}

// Two steps: 60 minutes at 1-minute steps, then up to 120 minutes stopping when stream 4's
// variable 2 (a temperature) rises above 600.
TEST_F(ControlRecordsReadBack, TheScheduleReadsBackAsTyped)
{
    DYNA_SCHEDULE schedule {};
    schedule.current = 0x0102;
    schedule.segment_flag[0] = 0x0304;
    auto* bytes = reinterpret_cast<unsigned char*>(&schedule);
    EXPECT_EQ(edit("DYNASCH", bytes,
                   [](QDialog* d) {
                       vq4::test::typeText(d, 7130, "2");
                       vq4::test::typeText(d, 7131, "15.5");
                       vq4::test::typeText(d, 7132, "60");
                       vq4::test::typeText(d, 7133, "1");
                       vq4::test::typeText(d, 7140, "120");
                       vq4::test::typeText(d, 7141, "0.5");
                       choose(d, 7142, 1);
                       vq4::test::typeText(d, 7143, "4");
                       vq4::test::typeText(d, 7144, "2");
                       choose(d, 7145, 2);
                       choose(d, 7146, 1);
                       vq4::test::typeText(d, 7147, "600");
                       vq4::test::typeText(d, 7221, "0.01");
                   }),
              1);
    EXPECT_EQ(schedule.nentries, 2);
    EXPECT_EQ(schedule.schedule_time, 15.5f);
    EXPECT_EQ(schedule.current, 0x0102) << "bytes 6 and 7 are the run control's";
    EXPECT_EQ(schedule.duration[0], 60.0f);
    EXPECT_EQ(schedule.time_step[0], 1.0f);
    EXPECT_EQ(schedule.duration[1], 120.0f);
    EXPECT_EQ(schedule.time_step[1], 0.5f);
    EXPECT_EQ(schedule.stop_kind[1], 1);
    EXPECT_EQ(schedule.stop_object[1], 4);
    EXPECT_EQ(schedule.stop_item[1], 2);
    EXPECT_EQ(schedule.target_unit[1], 2);
    EXPECT_EQ(schedule.stop_test[1], 1);
    EXPECT_EQ(schedule.target[1], 600.0f);
    EXPECT_EQ(schedule.tolerance[1], 0.01f);
    EXPECT_EQ(schedule.segment_flag[0], 0x0304) << "the schedule beyond byte 608 is not touched";
}

namespace {

void choose(QDialog* d, int id, int index)
{
    if (auto* list = vq4::test::control<QComboBox>(d, id))
        list->setCurrentIndex(index);
}

class ReportSettingsReadBack : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 560 P 100 flows 100\n"
                 "unit 1 MIXE in 1 out 2\n");
        start();
    }
    void TearDown() override
    {
        vq4::outputSettings() = vq4::defaultOutputSettings();
        vq4::buildNumberFormats(vq4::defaultOutputSettings());
    }
    /// The key's dialog on the report settings from that byte, with the steps, then OK.
    static void edit(const char* key, unsigned offset, vq4::test::DialogStep<QDialog> steps)
    {
        vq4::test::onDialog<QDialog>([steps](QDialog* d) {
            steps(d);
            vq4::test::pressOk(d);
        });
        auto* bytes = reinterpret_cast<unsigned char*>(&vq4::outputSettings());
        EXPECT_EQ(vq4::Do_SS_Form(key, bytes + offset, 0, 0), 1) << key;
    }
};

} // namespace

// The six report records of "OUTPUT.SET" edited in place (SELS at byte 0, SELU at 106, RP1 at
// 256, FLOW at 304, FORM at 326, BREP at 334), written by the engine and read back by it: its
// print formats are rebuilt as " %#12.<digits><f, E or G> ".
TEST_F(ReportSettingsReadBack, TheReportRecordsWrittenThroughTheDialogsReadBackInTheEngine)
{
    vq4::read_output_settings(true);
    edit("SELS", 0, [](QDialog* d) { vq4::test::typeText(d, 10582, "2"); });
    edit("SELU", 106, [](QDialog* d) {
        if (auto* all = vq4::test::control<QAbstractButton>(d, 10640))
            all->setChecked(true);
        vq4::test::typeText(d, 10642, "1");
    });
    edit("RP1", 256, [](QDialog* d) {
        if (auto* box = vq4::test::control<QAbstractButton>(d, 10211))
            box->setChecked(true);
    });
    edit("FLOW", 304, [](QDialog* d) {
        if (auto* box = vq4::test::control<QAbstractButton>(d, 7605))
            box->setChecked(true);
        if (auto* box = vq4::test::control<QAbstractButton>(d, 7600))
            box->setChecked(false);
    });
    edit("FORM", 326, [](QDialog* d) {
        vq4::test::typeText(d, 7650, "2");
        choose(d, 7651, 1);
        vq4::test::typeText(d, 7652, "10");
        choose(d, 7653, 2);
    });
    edit("BREP", 334, [](QDialog* d) {
        if (auto* box = vq4::test::control<QAbstractButton>(d, 5537))
            box->setChecked(true);
    });
    ASSERT_TRUE(vq4::write_output_settings());
    vq4::outputSettings() = vq4::defaultOutputSettings();
    vq4::read_output_settings(true);
    const vq4::OUTPUT_SET& s = vq4::outputSettings();
    EXPECT_EQ(s.streams[0], 2);
    EXPECT_EQ(s.allUnits, 1);
    EXPECT_EQ(s.units[0], 1);
    EXPECT_EQ(s.excludeTopology, 0);
    EXPECT_EQ(s.excludeConvergence, 1);
    EXPECT_EQ(s.bases[5], 1);
    EXPECT_EQ(s.bases[0], 0);
    EXPECT_EQ(s.flowDigits, 2);
    EXPECT_EQ(s.fractionDigits, 10);
    EXPECT_EQ(s.batch[0], 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&s);
    EXPECT_EQ(bytes[334 + 30], 1) << "the dynamic stream history switch";
    EXPECT_EQ(vq4::flowRateFormat(), " %#12.2E ");
    EXPECT_EQ(vq4::fractionFormat(), " %#12.10G ");
}

// A digit count above 10 is stored by the dialog; the engine refuses the record it reads back
// and starts from its defaults.
TEST_F(ReportSettingsReadBack, ADigitCountAbove10IsStoredAndTheEngineRefusesTheRecord)
{
    vq4::read_output_settings(true);
    edit("SELS", 0, [](QDialog* d) { vq4::test::typeText(d, 10582, "2"); });
    edit("FORM", 326, [](QDialog* d) {
        EXPECT_EQ(vq4::test::editText(d, 7650), std::to_string(vq4::outputSettings().flowDigits));
        vq4::test::typeText(d, 7650, "12");
    });
    EXPECT_EQ(vq4::outputSettings().flowDigits, 12);
    ASSERT_TRUE(vq4::write_output_settings());
    vq4::read_output_settings(true);
    const vq4::OUTPUT_SET defaults = vq4::defaultOutputSettings();
    EXPECT_EQ(std::memcmp(&vq4::outputSettings(), &defaults, sizeof defaults), 0);
}
