// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input dialogs of the stream recorder and the time delay through the plug-ins' input
/// exports: a new unit's time field starts at the dynamic run's time interval, OK stores what was
/// typed, Cancel keeps the unit's items.
#include "basekit/JobConfig.h"
#include "platform/DynLib.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/streamrecorder4/gui/RecorderDlgs.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <string>

namespace {

const vq4::UnitOpData RecFrequencyRow {1, 32776, 1, 0, "%u"};
const vq4::UnitOpData RecTimeStepRow {2, 32777, 3, 54, "%10.2f"};
const vq4::UnitOpData RecKeepRow {3, 32778, 0, 0, nullptr};
const vq4::UnitOpData DelayRow {1, 32776, 3, 54, "%10.2f"};
const vq4::UnitOpData DelayKeepRow {2, 32777, 0, 0, nullptr};

class RecorderDelayInput : public PreviousHome
{
protected:
    RecorderDelayInput()
    {
        vq4::test::app();
        useProfile();
        useJob();
        SetDynamicTimeInterval(0.25);
    }
    ~RecorderDelayInput() override { SetDynamicTimeInterval(0.0); }

    static int input(const char* file, vq4::UnitOpDataArray& data)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(std::string(TAV_PROGRAM_DIR) + file)) << lib.error();
        auto run = reinterpret_cast<UOPDLLGetUserInputFn>(lib.symbol("UOPDLLGetUserInput"));
        return run ? run(3, 3, "R1", &data, nullptr, nullptr) : -1;
    }
    static double value(const vq4::UnitOpDataArray& data, const vq4::UnitOpData& row)
    {
        double v = -1.0;
        data.UnloadFloatObj(v, row, 0);
        return v;
    }
};

} // namespace

TEST_F(RecorderDelayInput, RecorderOkStoresTheTypedValues)
{
    vq4::UnitOpDataArray data(3, 3, "R1", "STREAM RECORDER");
    std::string shown;
    vq4::test::onDialog<vq4::RecorderDlg>([&shown](vq4::RecorderDlg* d) {
        shown = d->itemText(vq4::RecorderDlg::IdTimeStep);
        d->setItemText(vq4::RecorderDlg::IdFrequency, "3");
        d->setItemText(vq4::RecorderDlg::IdTimeStep, shown);
        d->itemAs<QAbstractButton>(vq4::RecorderDlg::IdKeep)->click();
        d->OnCommand(998);
    });
    EXPECT_EQ(input("/STREAM RECORDER.DLL", data), 1);
    // The new recorder's set stands for one step of the dynamic run, 0.25 h.
    EXPECT_NEAR(vq4::GetBaseValue(shown, 54), 0.25, 1e-6) << shown;
    unsigned frequency = 0;
    EXPECT_EQ(data.UnloadUIntObj(frequency, RecFrequencyRow), 1);
    EXPECT_EQ(frequency, 3u);
    EXPECT_NEAR(value(data, RecTimeStepRow), 0.25, 1e-6);
    int keep = 0;
    EXPECT_EQ(data.UnloadBoolObj(keep, RecKeepRow), 1);
    EXPECT_EQ(keep, 1);
}

TEST_F(RecorderDelayInput, CancelKeepsTheItems)
{
    vq4::UnitOpDataArray recorder(3, 3, "R1", "STREAM RECORDER");
    recorder.LoadUIntObj(RecFrequencyRow, 5u);
    recorder.LoadFloatObj(RecTimeStepRow, 2.0, 0);
    vq4::test::onDialog<vq4::RecorderDlg>([](vq4::RecorderDlg* d) {
        d->setItemText(vq4::RecorderDlg::IdFrequency, "7");
        d->OnCommand(999);
    });
    EXPECT_EQ(input("/STREAM RECORDER.DLL", recorder), 2);
    unsigned frequency = 0;
    recorder.UnloadUIntObj(frequency, RecFrequencyRow);
    EXPECT_EQ(frequency, 5u);
    EXPECT_NEAR(value(recorder, RecTimeStepRow), 2.0, 1e-6);

    vq4::UnitOpDataArray delay(4, 4, "D1", "TIME DELAY");
    delay.LoadFloatObj(DelayRow, 1.5, 0);
    vq4::test::onDialog<vq4::DelayDlg>([](vq4::DelayDlg* d) {
        d->setItemText(vq4::DelayDlg::IdDelay, "9");
        d->OnCommand(999);
    });
    EXPECT_EQ(input("/TIME DELAY.DLL", delay), 2);
    EXPECT_NEAR(value(delay, DelayRow), 1.5, 1e-6);
}

TEST_F(RecorderDelayInput, DelayStartsAtTheTimeIntervalAndOkStoresTheDelay)
{
    vq4::UnitOpDataArray data(4, 4, "D1", "TIME DELAY");
    std::string shown;
    vq4::test::onDialog<vq4::DelayDlg>([&shown](vq4::DelayDlg* d) {
        shown = d->itemText(vq4::DelayDlg::IdDelay);
        d->setItemText(vq4::DelayDlg::IdDelay, shown);
        d->OnCommand(998);
    });
    EXPECT_EQ(input("/TIME DELAY.DLL", data), 1);
    EXPECT_NEAR(vq4::GetBaseValue(shown, 54), 0.25, 1e-6) << shown;
    EXPECT_NEAR(value(data, DelayRow), 0.25, 1e-6);
    int keep = 0;
    data.UnloadBoolObj(keep, DelayKeepRow);
    EXPECT_EQ(keep, 0);
}
