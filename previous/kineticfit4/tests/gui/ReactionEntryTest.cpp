// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reactions of the loaded analysis, driven through the dialogs' controls: the rate-equation
/// units stored as option indexes with the reference temperature in internal units, Cancel
/// storing nothing and skipping the kinetics, the kinetics dialog's caption, and the refusals
/// without a component list or without reactions.
#include "previous/kineticfit4/gui/ReactionEntry.h"

#include "compdb/NkCompArray.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/unitkit4/EUProfile4.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace vq4;

// Answers the reaction dialogs from a callback and then reads back what the loaded analysis holds.
// A callback goes to onDialog before the call that opens the dialog, because that call returns
// only after the dialog has closed. SetUp loads the job's unit profile, chooses kelvin and hands
// over an empty analysis, which TearDown deletes again. The first two tests look at the stored
// settings and at the analysis file; the third runs a dialog of its own and compares the text left
// in it.
class ReactionEntry : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallRateFitWindows();
        useJob();
        vq4::LoadJobEUProfile();
        vq4::SetCurEUOpt(18, 1); // kelvin
        auto* analysis = new RawRateRegObj;
        // No file exists at this path yet, so finding one after a test shows that the analysis was
        // saved.
        analysis->m_filePath = m_home.path() + "/reactions.rrg";
        SetLoadedAnalysis(analysis);
    }
    void TearDown() override
    {
        DeleteLoadedAnalysis();
        vq4::DeleteJobEUProfile();
    }
    static UnitOpDataArray& settings() { return GetLoadedAnalysis()->m_settings; }
};

TEST_F(ReactionEntry, UnitsAreStoredAsOptionsAndTheReferenceInRankine)
{
    int minuteOptions = 0;
    vq4::test::onDialog<REUDlg>([&](REUDlg* d) {
        // Read inside the callback because the dialog's controls are gone once the call that
        // opened it returns.
        minuteOptions = d->itemAs<QComboBox>(4802)->count();
        d->itemAs<QLineEdit>(4801)->setText("2");
        d->itemAs<QComboBox>(4802)->setCurrentIndex(1); // min
        d->itemAs<QComboBox>(4803)->setCurrentIndex(4); // litre
        d->itemAs<QComboBox>(4805)->setCurrentIndex(2); // mol
        d->itemAs<QLineEdit>(4806)->setText("298.15");
        d->itemAs<QAbstractButton>(998)->click();
    });
    EXPECT_EQ(EditRateEquationUnits(), 1);
    EXPECT_GE(minuteOptions, 3); // hr, min, sec
    unsigned reactions = 0;
    int time = -1, volume = -1, heat = -1, mole = -1;
    double reference = 0;
    settings().UnloadUIntObj(reactions, AnalysisKeyRecord(KeyReactionCount));
    settings().UnloadIntObj(time, AnalysisKeyRecord(KeyTimeUnits));
    settings().UnloadIntObj(volume, AnalysisKeyRecord(KeyVolumeUnits));
    settings().UnloadIntObj(heat, AnalysisKeyRecord(KeyActivationUnits));
    settings().UnloadIntObj(mole, AnalysisKeyRecord(KeyMoleUnits));
    settings().UnloadFloatObj(reference, AnalysisKeyRecord(KeyTemperatureReference), 0);
    EXPECT_EQ(reactions, 2u);
    EXPECT_EQ(time, 1);
    EXPECT_EQ(volume, 4);
    // The callback sets no heat unit, so 0 is the index stored for a choice left alone.
    EXPECT_EQ(heat, 0);
    EXPECT_EQ(mole, 2);
    EXPECT_FLOAT_EQ(float(reference), float(298.15 * 1.8)); // 536.67 R, stored single
    EXPECT_TRUE(tav::fileExists(GetLoadedAnalysis()->m_filePath));
}

TEST_F(ReactionEntry, CancelStoresNothingAndSkipsTheKinetics)
{
    vq4::test::onDialog<REUDlg>([](REUDlg* d) {
        d->itemAs<QLineEdit>(4801)->setText("3");
        d->itemAs<QAbstractButton>(999)->click();
    });
    // Runs the units stage and, if that is accepted, the kinetics stage. The kinetics stage would
    // put up a message here, as there is no component list, so an empty message list shows that it
    // was not reached.
    EditReactionSpecifications();
    // The starting value is none the test could store; the return of 0 below is what tells that
    // the key is absent.
    unsigned reactions = 9;
    EXPECT_EQ(settings().UnloadUIntObj(reactions, AnalysisKeyRecord(KeyReactionCount)), 0);
    EXPECT_TRUE(host().boxes().empty()); // the kinetics stage did not run
    EXPECT_FALSE(tav::fileExists(GetLoadedAnalysis()->m_filePath));
}

TEST_F(ReactionEntry, KineticsCaptionAndRefusals)
{
    // The second argument is the reaction's number as the caption shows it, counted from 1.
    RKxnDlg dlg(32838, 3);
    dlg.m_beta = "0.5";
    std::string caption;
    std::string beta;
    vq4::test::onDialog<RKxnDlg>([&](RKxnDlg* d) {
        caption = d->windowTitle().toStdString();
        beta = d->itemAs<QLineEdit>(4809)->text().toStdString();
        d->itemAs<QLineEdit>(4809)->setText("0.75");
        d->itemAs<QAbstractButton>(999)->click();
    });
    EXPECT_NE(dlg.DoModal(), 1);
    EXPECT_EQ(caption, "Reaction Kinetics - Reaction 3");
    EXPECT_EQ(beta, "0.5");
    EXPECT_EQ(dlg.m_beta, "0.5"); // Cancel keeps the caller's text

    // Without a component list nothing opens.
    ASSERT_EQ(GetCompArray() ? GetCompArray()->GetSize() : 0, 0);
    // The refusal has its own result, 2, and puts up one message instead of a dialog, so no
    // callback is registered for this call.
    EXPECT_EQ(EditReactionKinetics(), 2);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_NE(host().boxes()[0].text.find("You must first specify"), std::string::npos);
}

} // namespace
