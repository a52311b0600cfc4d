// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression controls of the loaded analysis, driven through the dialog's controls: what a
/// new analysis shows, the initial temperature following the mode, values stored in internal
/// units and saved with the analysis, the default time interval and the missing-parameters
/// warning after Cancel.
#include "platform/Files.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/kineticfit4/gui/RegCDlg.h"
#include "previous/unitkit4/EUProfile4.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace vq4;

// Drives the regression controls through OK and Cancel and checks the stored settings, the saved
// file and the warnings. SetUp chooses Fahrenheit, so a temperature typed in differs from the one
// stored, and gives the analysis a path where no file exists yet. Each callback is registered
// before EditRegressionControls, which returns once the dialog has closed. The first test reads
// the values back three ways: from memory, from the file through a second analysis object, and
// from the dialog opened again.
class RegressionControls : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallRateFitWindows();
        useJob();
        vq4::LoadJobEUProfile();
        vq4::SetCurEUOpt(18, 2); // degrees Fahrenheit
        auto* analysis = new RawRateRegObj;
        analysis->m_name = "controls";
        analysis->m_filePath = m_home.path() + "/controls.rrg";
        SetLoadedAnalysis(analysis);
    }
    void TearDown() override
    {
        DeleteLoadedAnalysis();
        vq4::DeleteJobEUProfile();
    }
    static UnitOpDataArray& settings() { return GetLoadedAnalysis()->m_settings; }
};

// Sets the text directly, without key events. The id is the number of a line edit in the dialog.
void type(RegCDlg* d, int id, const char* text)
{
    d->itemAs<QLineEdit>(id)->setText(text);
}

bool checked(RegCDlg* d, int id)
{
    return d->itemAs<QAbstractButton>(id)->isChecked();
}

TEST_F(RegressionControls, ValuesAreStoredInInternalUnitsAndSaved)
{
    // The flags start opposite to what is expected, so the test fails if the callback never runs.
    bool nothingChosen = false;
    bool emptyFields = false;
    bool tEnabledAtStart = false;
    bool tAfterIsothermal = true;
    vq4::test::onDialog<RegCDlg>([&](RegCDlg* d) {
        // A new analysis has no stored choice, so none of the six buttons may be checked, not even
        // a first one by default.
        nothingChosen = !checked(d, 4815) && !checked(d, 4816) && !checked(d, 4817) &&
                        !checked(d, 4811) && !checked(d, 4813) && !checked(d, 4814);
        emptyFields = d->itemAs<QLineEdit>(4821)->text().isEmpty() &&
                      d->itemAs<QLineEdit>(4834)->text().isEmpty();
        tEnabledAtStart = d->item(4831)->isEnabled();
        // The isothermal button is clicked only to see the initial temperature become disabled.
        // The click on 4816 then replaces it, and that is the mode stored.
        d->itemAs<QAbstractButton>(4815)->click();
        tAfterIsothermal = d->item(4831)->isEnabled();
        d->itemAs<QAbstractButton>(4816)->click(); // adiabatic
        d->itemAs<QAbstractButton>(4814)->click(); // Levenberg-Marquardt
        type(d, 4831, "100");
        type(d, 4832, "14.7");
        type(d, 4819, "2");
        type(d, 4820, "3");
        type(d, 4821, "1e-6");
        // An interval of 0 is entered on purpose: it has to be replaced by the default of 0.1.
        type(d, 4834, "0");
        d->itemAs<QAbstractButton>(998)->click();
    });
    EditRegressionControls();
    EXPECT_TRUE(nothingChosen);
    EXPECT_TRUE(emptyFields);
    EXPECT_TRUE(tEnabledAtStart);
    EXPECT_FALSE(tAfterIsothermal);

    // 9 is no expected result, so a value that was not read cannot pass for a stored one.
    int mode = 9, type = 9, solver = 9;
    settings().UnloadIntObj(mode, AnalysisKeyRecord(KeyMode));
    settings().UnloadIntObj(type, AnalysisKeyRecord(KeyRegressionType));
    settings().UnloadIntObj(solver, AnalysisKeyRecord(KeySolver));
    // Modes count from 0 in the order of their buttons: 4815 is 0 and 4816 is 1.
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(type, -1); // never chosen
    EXPECT_EQ(solver, 1);
    double t = 0, dt = 0, tol = 0;
    settings().UnloadFloatObj(t, AnalysisKeyRecord(KeyReactionTemperature), 0);
    settings().UnloadFloatObj(dt, AnalysisKeyRecord(KeyDeltaTime), 0);
    settings().UnloadFloatObj(tol, AnalysisKeyRecord(KeyVariablesTolerance), 0);
    EXPECT_FLOAT_EQ(float(t), float(100 + 459.67)); // 100 F in degrees Rankine
    EXPECT_FLOAT_EQ(float(dt), 0.1f);               // 0 entered: the default interval
    EXPECT_FLOAT_EQ(float(tol), 1e-6f);
    unsigned parameters = 0;
    settings().UnloadUIntObj(parameters, AnalysisKeyRecord(KeyParameterCount));
    EXPECT_EQ(parameters, 2u);
    // A parameter count of 2 was entered, so the warning about missing parameters must not appear.
    EXPECT_TRUE(host().boxes().empty());

    // The file holds what OK stored (the 0.1 h default is stored after the save).
    RawRateRegObj saved;
    // A second object on the same path reads the file itself, independently of the analysis in
    // memory.
    saved.m_filePath = GetLoadedAnalysis()->m_filePath;
    ASSERT_EQ(saved.Load(), 1);
    double savedT = 0;
    saved.m_settings.UnloadFloatObj(savedT, AnalysisKeyRecord(KeyReactionTemperature), 0);
    EXPECT_FLOAT_EQ(float(savedT), 559.67f);

    // Reopened, the dialog shows the pressure and temperature in the user's units.
    std::string shownT, shownP;
    // The stored 559.67 has to come back as 559.67 - 459.67 = 100, shown without rounding digits
    // such as 99.99999.
    vq4::test::onDialog<RegCDlg>([&](RegCDlg* d) {
        shownT = d->itemAs<QLineEdit>(4831)->text().toStdString();
        shownP = d->itemAs<QLineEdit>(4832)->text().toStdString();
        d->itemAs<QAbstractButton>(999)->click();
    });
    EditRegressionControls();
    EXPECT_EQ(shownT, "100");
    EXPECT_EQ(shownP, "14.7");
}

TEST_F(RegressionControls, CancelStoresTheDefaultIntervalAndWarnsOfNoParameters)
{
    vq4::test::onDialog<RegCDlg>([](RegCDlg* d) {
        d->itemAs<QLineEdit>(4819)->setText("4");
        d->itemAs<QAbstractButton>(999)->click();
    });
    EditRegressionControls();
    double dt = 0;
    settings().UnloadFloatObj(dt, AnalysisKeyRecord(KeyDeltaTime), 0);
    // The default interval is stored even though the dialog was cancelled.
    EXPECT_FLOAT_EQ(float(dt), 0.1f);
    unsigned parameters = 7;
    // The 4 typed before Cancel is dropped and no count is stored, which is why the warning
    // follows.
    EXPECT_EQ(settings().UnloadUIntObj(parameters, AnalysisKeyRecord(KeyParameterCount)), 0);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_NE(host().boxes()[0].text.find("No parameters specified on"), std::string::npos);
    EXPECT_FALSE(tav::fileExists(GetLoadedAnalysis()->m_filePath)); // Cancel saves nothing
}

} // namespace
