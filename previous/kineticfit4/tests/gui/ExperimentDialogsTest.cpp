// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An experiment's conditions and feed: the feed-rate table stored as the schedule (relative times
/// 0, 1, 2 stored as 0, 1, 3; five changes cut to three keep the first three; a last row of zeros
/// dropped; a table of zeros removes the schedule); the
/// schedule dialog keeping basis and kind of changes consistent; the conditions dialog enabling
/// each value with its box; the rate-file choice marking one entry; the feed edited end to end
/// through the stream dialog, the schedule dialog and the grid.
#include "previous/kineticfit4/gui/ExperimentDialogs.h"

#include "basekit/NkIntVector.h"
#include "basekit/Nkw.h"
#include "platform/Host.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/kineticfit4/FeedScheduleRecords.h"
#include "previous/kineticfit4/FitReactor.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/kineticfit4/tests/FitJobFixture.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/gui/StreamDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace vq4;
using namespace vq4::test;

TEST(FeedScheduleTable, StoredAsTheEditorRules)
{
    UnitOpDataArray settings;
    // Relative times 0, 1, 2 are stored as the absolute 0, 1, 3.
    EXPECT_EQ(StoreFeedScheduleTable(settings, 0, 1, 0, {0.0, 5.0, 1.0, 6.0, 2.0, 7.0}), 3);
    FeedScheduleRecord r;
    ASSERT_TRUE(ReadFeedSchedule(settings, r));
    EXPECT_EQ(r.times, (std::vector<double> {0.0, 1.0, 3.0}));
    EXPECT_EQ(r.values, (std::vector<double> {5.0, 6.0, 7.0}));
    EXPECT_EQ(r.relativeTimes, 1);
    // Shown again with relative times, the differences come back.
    EXPECT_EQ(FeedScheduleTable(r, 3, 1), (std::vector<double> {0.0, 5.0, 1.0, 6.0, 2.0, 7.0}));
    // Five stored changes cut to three keep the first three; three grown to five add zeros.
    StoreFeedScheduleTable(settings, 3, 0, 1, {1, 10, 2, 20, 3, 30, 4, 40, 5, 50});
    ASSERT_TRUE(ReadFeedSchedule(settings, r));
    EXPECT_EQ(FeedScheduleTable(r, 3, 0), (std::vector<double> {1, 10, 2, 20, 3, 30}));
    // A last row of zeros is dropped; a value of 0 with a time keeps its row.
    EXPECT_EQ(StoreFeedScheduleTable(settings, 0, 0, 0, {1, 10, 2, 0, 0, 0}), 2);
    // A table of zeros leaves no schedule.
    EXPECT_EQ(StoreFeedScheduleTable(settings, 0, 0, 0, {0, 0, 0, 0}), 0);
    EXPECT_FALSE(ReadFeedSchedule(settings, r));
}

class ExperimentDialogs : public FitRegression
{
protected:
    ExperimentDialogs()
    {
        vq4::test::app();
        vq4::InstallRateFitWindows();
        vq4::InstallRateFitWindows();
    }
};

TEST_F(ExperimentDialogs, ScheduleDialogKeepsBasisAndKindConsistent)
{
    FRateDlg dlg(33101, "Run 1");
    onDialog<FRateDlg>([](FRateDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Run 1 - Feed Rate Schedule");
        auto* basis = d->itemAs<QComboBox>(4885);
        ASSERT_EQ(basis->count(), 6);
        // "Mass amount" while "Feed rate" is chosen switches to "Cumulative amount".
        basis->setCurrentIndex(4);
        emit basis->activated(4);
        EXPECT_TRUE(d->itemAs<QRadioButton>(4889)->isChecked());
        // "Feed rate" while an amount basis is chosen switches the basis to "Mole rate".
        d->itemAs<QAbstractButton>(4888)->click();
        EXPECT_EQ(basis->currentIndex(), 0);
        d->itemAs<QAbstractButton>(998)->click();
    });
    ASSERT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.m_basis, 0);
    EXPECT_EQ(dlg.m_cumulative, 0);
}

TEST_F(ExperimentDialogs, ConditionsEnableWithTheirBoxesAndRateFileChoiceMarksOne)
{
    RRExpDlg dlg;
    dlg.m_temperatureUnits = 0;
    onDialog<RRExpDlg>([](RRExpDlg* d) {
        EXPECT_FALSE(d->item(4840)->isEnabled());
        EXPECT_FALSE(d->item(4841)->isEnabled());
        d->setItemText(4838, "Run 1");
        d->itemAs<QAbstractButton>(4839)->click();
        EXPECT_TRUE(d->item(4840)->isEnabled());
        EXPECT_TRUE(d->item(4841)->isEnabled());
        d->setItemText(4840, "600");
        d->itemAs<QAbstractButton>(4839)->click(); // cleared again: disabled, the text kept
        EXPECT_FALSE(d->item(4840)->isEnabled());
        d->itemAs<QAbstractButton>(4839)->click();
        d->itemAs<QAbstractButton>(998)->click();
    });
    ASSERT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.m_name, "Run 1");
    EXPECT_EQ(dlg.m_constantTemperature, 1);
    EXPECT_EQ(dlg.m_temperature, "600");
    EXPECT_EQ(dlg.m_constantPressure, 0);
    EXPECT_EQ(dlg.m_constantSpeed, 0);

    SelFRDlg files({"a.csv", "b.csv", "c.csv"}, "Run 1", 33091, 33092);
    onDialog<SelFRDlg>([](SelFRDlg* d) {
        auto* list = d->itemAs<QListWidget>(4872);
        emit list->itemClicked(list->item(0));
        emit list->itemClicked(list->item(2));
        EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
        d->itemAs<QAbstractButton>(998)->click();
    });
    ASSERT_EQ(files.DoModal(), 1);
    EXPECT_EQ(files.m_chosen, 2);
    EXPECT_EQ(files.windowTitle().toStdString(), " Remove Rate File ");
}

TEST_F(ExperimentDialogs, FeedEditedEndToEnd)
{
    addExperiment(600.0);
    RawExperimentObj* experiment = m_raw.GetExperiment(0);
    experiment->m_name = "Run 1";
    onDialog<StreamDlg>([](StreamDlg* d) { d->OnCommand(998); });
    onDialog<FRateDlg>([](FRateDlg* d) {
        d->setItemText(4886, "3");
        d->itemAs<QAbstractButton>(4890)->click(); // relative times
        d->itemAs<QAbstractButton>(998)->click();
    });
    onDialog<NkColDlg>([](NkColDlg* d) {
        // Times 0, 1, 2 (relative) and rates 5, 6, 7 lbmol/h, as typed in the cells.
        const double cells[3][2] = {{0, 5}, {1, 6}, {2, 7}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                if (auto* cell = d->GetCtrlObject(r, c))
                    d->SaveCurrentCell(cell, cells[r][c]);
        d->OnCommand(998);
    });
    EditFeedSchedule(experiment);
    ASSERT_TRUE(experiment->m_settings.GetData(1, 1)); // the feed stream's record
    FeedScheduleRecord r;
    ASSERT_TRUE(ReadFeedSchedule(experiment->m_settings, r));
    EXPECT_EQ(r.times, (std::vector<double> {0.0, 1.0, 3.0}));
    EXPECT_EQ(r.values, (std::vector<double> {5.0, 6.0, 7.0}));
}

} // namespace
