// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Sensitivity studies made in the study sheet on a previous job and run through the previous
/// engine by the run entry of the run view: a heater's outlet temperature stepped from 10 to 20
/// in five steps gives six runs whose points equal single steady runs at the same values; a
/// parameter of 10, 15 and 20 plots three curves so named; the report expands its format file;
/// the refusals of the commands lose nothing.
#include "previous/paramstudy4/SensitivityStudy.h"

#include "basekit/DocHelpers.h"
#include "basekit/NkFile.h"
#include "basekit/NkObArray.h"
#include "basekit/NkRptDoc.h"
#include "basekit/NkUIntArray.h"
#include "basekit/NkVector.h"
#include "basekit/SysSettings.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/gui/SettingsDlgs4.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/gui/DSASheet.h"
#include "previous/paramstudy4/gui/SAPlotDlgs.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/gui/NkXYView.h"
#include "previous/viewframe4/gui/SensitivityRun.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vq4::test::onDialog;

// A light-hydrocarbon feed at 560 R and 400 psia cooled by a heater (HTXR, one side) to its
// outlet temperature, parameter 4 (500 R to start with); its pressure drop is parameter 2.
const char* const HeaterJob = "job JOB1\n"
                              "components 2 4 6\n"
                              "model 3 3\n"
                              "stream 1 T 560 P 400 flows 60 25 15\n"
                              "unit 1 HTXR in 1 out 2 set 4=500\n";

/// The option of a quantity whose unit is named so.
int optionNamed(int type, const std::string& name)
{
    const vq4::EUTable* t = vq4::GetEUTableEntry(type);
    for (int o = 0; t && o < t->optionCount; ++o)
        if (name == vq4::GetEUString(type, o))
            return o;
    return -1;
}

/// 10 F is 469.67 R: degrees Fahrenheit plus 459.67.
double rankineOfFahrenheit(double f)
{
    return f + 459.67;
}

class SensitivityStudy : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::EmptyCurSAName();
        writeJob(HeaterJob);
        start();
        model(1, "HEAT EXCHG");
        // The runs go through the previous engine's own calculation sequence, as the user's
        // setting chooses.
        SetRellCalcSequence(1);
        // The engine's run entries as the engine library gives them when it loads (the
        // flowsheet fixture of an earlier test has emptied them).
        vq4::RellRunEntries e;
        e.PrepareRellForRun = vq4::PrepareRellForRun;
        e.CleanupRellAfterRun = vq4::CleanupRellAfterRun;
        e.SetRellsRunSens = vq4::SetRellsRunSens;
        e.RellRunAllUnitOps = vq4::RellRunAllUnitOps;
        vq4::setRellRunEntries(e);
        // The user's units of the study: F, psia, psi and Btu/h, chosen in the job's profile.
        for (auto [type, name] :
             {std::pair {int(vq4::EUI_TEMPERATURE), "F"},
              std::pair {int(vq4::EUI_PRESSURE), "psia"}, std::pair {int(vq4::EUI_DELTA_P), "psi"},
              std::pair {int(vq4::EUI_HEAT_RATE), "Btu/h"}}) {
            const int option = optionNamed(type, name);
            ASSERT_GE(option, 0) << name;
            vq4::SetCurEUOpt(type, option);
        }
    }
    void TearDown() override { vq4::EmptyCurSAName(); }

    /// The study sheet of a new study, filled as the user fills it, and its name.
    static void answerNewStudy(const std::string& name, bool parameter)
    {
        onDialog<vq4::DSASheet>([parameter](vq4::DSASheet* s) {
            vq4::DSAIndepVars& vars = s->m_indepVars;
            EXPECT_FALSE(vars.item(1651)->isEnabled()) << "the independent variable is used";
            // The heater's outlet temperature, variable number 4, a temperature.
            vars.itemAs<QAbstractButton>(1653)->click();
            vars.setItemText(1656, "1");
            vars.setItemText(1660, "4");
            vars.itemAs<QComboBox>(1662)->setCurrentIndex(vq4::EUI_TEMPERATURE);
            vars.setItemText(1663, "T out");
            if (parameter) {
                // The heater's pressure drop, variable number 2, a pressure difference.
                vars.itemAs<QAbstractButton>(1666)->click();
                vars.setItemText(1669, "1");
                vars.setItemText(1673, "2");
                vars.itemAs<QComboBox>(1675)->setCurrentIndex(vq4::EUI_DELTA_P);
                vars.setItemText(1676, "dP");
            }
            s->tabs()->setCurrentIndex(1);
            vq4::DSAIndepSteps& steps = s->m_indepSteps;
            EXPECT_FALSE(steps.itemAs<QLineEdit>(1679)->isReadOnly());
            EXPECT_EQ(steps.itemAs<QLineEdit>(1682)->isReadOnly(), !parameter);
            EXPECT_EQ(steps.itemText(1677), " Indep Variable < F > ");
            if (!parameter) {
                steps.setItemText(1679, "10");
                steps.setItemText(1680, "20");
                steps.setItemText(1681, "5");
            } else {
                // Row 1: 10 to 20 in 2 steps at 10; row 2 an increment of 5 (range and steps
                // carried); row 3 the range again, the increment carried: 15 + 5.
                steps.setItemText(1679, "10");
                steps.setItemText(1680, "20");
                steps.setItemText(1681, "2");
                steps.setItemText(1682, "10");
                steps.setItemText(vq4::DSAIndepSteps::EditID(1, 4), "5");
                steps.setItemText(vq4::DSAIndepSteps::EditID(2, 0), "10");
                steps.setItemText(vq4::DSAIndepSteps::EditID(2, 1), "20");
                steps.setItemText(vq4::DSAIndepSteps::EditID(2, 2), "2");
            }
            s->tabs()->setCurrentIndex(2);
            vq4::DSADepPage& dep = s->m_depPages[0];
            EXPECT_EQ(dep.itemText(1723), " Dependent Variable 1 ");
            // Stream 2: its enthalpy and its temperature; then its pressure.
            dep.itemAs<QAbstractButton>(1725)->click();
            dep.setItemText(1728, "2");
            dep.m_dep1.streamCombo->setCurrentIndex(-1);
            static_cast<vq4::StreamValueIDComboBox&>(*dep.m_dep1.streamCombo).OnSetCurSel(65005, 0);
            dep.setItemText(1713, "H out");
            dep.itemAs<QAbstractButton>(1738)->click();
            dep.setItemText(1741, "2");
            static_cast<vq4::StreamValueIDComboBox&>(*dep.m_dep2.streamCombo)
                .OnSetCurSel(parameter ? 65003 : 65002, 0);
            dep.setItemText(1714, parameter ? "P out" : "T2");
            s->OnCommand(vq4::IdOK4);
        });
        onDialog<vq4::NkNameDlg>([name](vq4::NkNameDlg* d) {
            d->setItemText(vq4::NkNameDlg::IdName, name);
            d->OnCommand(1);
        });
        vq4::NewSensitivity();
    }

    /// The run of the current study through the run view's entry, its results file named.
    static void runStudy(const std::string& resultsName)
    {
        onDialog<vq4::SAResultsDlg>([resultsName](vq4::SAResultsDlg* d) {
            d->setItemText(vq4::SAResultsDlg::IdFileName, resultsName);
            d->OnCommand(998);
        });
        vq4::SensitivityRun(nullptr, 0, NkUIntArray());
    }

    static std::vector<NkVector> points(const std::string& path)
    {
        NkObArray results;
        results.Load(path);
        std::vector<NkVector> out;
        for (int i = 0; i < results.GetSize(); ++i)
            if (auto* v = dynamic_cast<NkVector*>(results.GetAt(i)))
                out.push_back(*v);
        return out;
    }

    /// A single steady run with the heater's outlet temperature [R] and pressure drop [psi]
    /// written into its record by the engine's own record write.
    SBUFFER steadyRun(double outletR, double dropPsi)
    {
        vq4::UNIT_REC u = unit(1);
        u.params[3] = float(outletR);
        u.params[1] = float(dropPsi);
        vq4::Put_Unit_Rec(&u, 1);
        vq4::Clear_Unit_Rec_Cache();
        EXPECT_EQ(runAll(), vq4::RunDone);
        return stream(2);
    }
};

} // namespace

TEST_F(SensitivityStudy, SixRunsOfTheHeaterEqualSingleRunsAndTheReportExpandsItsFormat)
{
    answerNewStudy("S1", false);
    ASSERT_EQ(vq4::GetCurSAName(), "S1");
    std::unique_ptr<vq4::SAObject> study(vq4::LoadCurSAObject());
    ASSERT_TRUE(study);
    EXPECT_EQ(study->indepVar.objType, 2);
    EXPECT_EQ(study->indepVar.valueID, 3u) << "variable number 4 is stored as 3";
    EXPECT_EQ(study->indepVar.euType, int(vq4::EUI_TEMPERATURE));
    EXPECT_EQ(study->depVar[0].valueID, 65005u);
    EXPECT_EQ(study->GetRunCount(), 6);

    runStudy("R1");
    const std::string path = vq4::GetSAResultsPath(*vq4::LoadCurSAObject());
    EXPECT_NE(path.find("R1.SAR"), std::string::npos) << path;
    const std::vector<NkVector> rows = points(path);
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const double f = 10.0 + 2.0 * double(i);
        EXPECT_EQ(rows[i][0], double(i));
        EXPECT_DOUBLE_EQ(rows[i][1], f);
        EXPECT_EQ(rows[i][2], 0.0) << "no parameter";
        // The outlet leaves at the temperature given: 10 F and up, to the record's float.
        EXPECT_NEAR(rows[i][4], f, 1e-3);
        for (int k = 5; k < 13; ++k)
            EXPECT_EQ(rows[i][k], 0.0) << "unused slot " << k;
    }
    // Each point equals a steady run at that value done on its own, in Btu/h.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SBUFFER s = steadyRun(rankineOfFahrenheit(10.0 + 2.0 * double(i)), 0.0);
        EXPECT_NEAR(rows[i][3], s.enthalpy, 1e-5 * std::fabs(s.enthalpy) + 1e-3) << i;
        EXPECT_NEAR(s.temperature, rankineOfFahrenheit(10.0 + 2.0 * double(i)), 1e-3);
    }
    // Cooling from 560 R gives less enthalpy at a lower outlet temperature.
    EXPECT_LT(rows[0][3], rows[5][3]);

    // The report: its header line, and a line per point under the labels.
    vq4::ReportSensitivity();
    auto* doc = dynamic_cast<NkRptDoc*>(GetNewDocument());
    ASSERT_NE(doc, nullptr);
    std::unique_ptr<NkRptDoc> owned(doc);
    EXPECT_EQ(doc->GetTitle(), "Sensitivity Analysis S1 - R1 Results");
    std::string header;
    const int width = 80;
    const int length = doc->GetPageHeaderFn()(header, width, 0);
    const std::string title = "Sensitivity Analysis S1 - R1 Results";
    EXPECT_EQ(header, std::string((80 - title.size()) / 2, ' ') + title);
    EXPECT_EQ(length, int(header.size()));
    EXPECT_EQ(doc->GetPageHeaderFn()(header, width, 5), 2) << "two header lines";
    const std::vector<std::string>& lines = *doc->GetRptArray();
    int pointLines = 0;
    bool labels = false, xyPlot = false;
    for (const std::string& line : lines) {
        labels |=
            line.find("T out") != std::string::npos && line.find("H out") != std::string::npos;
        xyPlot |= line.find("XY Plot") != std::string::npos;
        // The run number and the value given, in the fields of the format file.
        for (int i = 0; i < 6; ++i) {
            char start[64];
            std::snprintf(start, sizeof start, "%8.0f %14.6g ", double(i), 10.0 + 2.0 * i);
            pointLines += line.rfind(start, 0) == 0;
        }
    }
    EXPECT_TRUE(labels);
    EXPECT_TRUE(xyPlot);
    EXPECT_EQ(pointLines, 6);
}

TEST_F(SensitivityStudy, AParameterOfTenFifteenAndTwentyPlotsThreeCurvesSoNamed)
{
    answerNewStudy("S2", true);
    std::unique_ptr<vq4::SAObject> study(vq4::LoadCurSAObject());
    ASSERT_TRUE(study);
    EXPECT_EQ(study->GetRunCount(), 9);
    runStudy("R2");
    study.reset(vq4::LoadCurSAObject());
    EXPECT_EQ(study->resultsName, "R2");
    const std::vector<NkVector> rows = points(vq4::GetSAResultsPath(*study));
    ASSERT_EQ(rows.size(), 9u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double p = 10.0 + 5.0 * double(i / 3);
        EXPECT_DOUBLE_EQ(rows[i][2], p) << i;
        EXPECT_DOUBLE_EQ(rows[i][1], 10.0 + 5.0 * double(i % 3)) << i;
        // The outlet pressure: 400 psia less the drop.
        EXPECT_NEAR(rows[i][4], 400.0 - p, 1e-3) << i;
    }

    onDialog<vq4::ParamPlotDlg>([](vq4::ParamPlotDlg* d) {
        EXPECT_FALSE(d->item(1715)->isEnabled()) << "dependent variable 3 is not used";
        d->itemAs<QAbstractButton>(2044)->click(); // Y: dependent variable 2, the pressure
        d->OnCommand(998);
    });
    vq4::PlotSensitivity();
    auto* doc = dynamic_cast<vq4::NkXYDoc*>(GetNewDocument());
    ASSERT_NE(doc, nullptr);
    std::unique_ptr<vq4::NkXYDoc> owned(doc);
    EXPECT_EQ(doc->GetTitle(), "Plot Window");
    vq4::PlotVals* values = doc->GetPlotVals();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->title, "Sensitivity Analysis");
    EXPECT_EQ(values->subtitle, "Parameter Plot for dP");
    EXPECT_EQ(values->xLabel, "T out [F]");
    EXPECT_EQ(values->yLabel, "P out [psia]");
    ASSERT_EQ(values->GetPlotSetCount(), 3);
    const char* const names[] = {"10", "15", "20"};
    for (int c = 0; c < 3; ++c) {
        const vq4::PlotSet* curve = values->GetSet(c);
        EXPECT_EQ(curve->name, names[c]);
        ASSERT_EQ(curve->Points(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(curve->x[i], 10.0 + 5.0 * i);
            EXPECT_NEAR(curve->y[i], 400.0 - (10.0 + 5.0 * c), 1e-3);
        }
    }

    // The plot window draws the three curves where the mapping puts their points.
    auto* view = new vq4::NkXYView;
    vq4::test::DrawingViewHost host(view, 800, 400);
    view->AttachXYDocument(doc);
    view->OnResetZoom();
    QApplication::processEvents();
    const QImage image = host.picture("sensitivity_parameter_plot");
    const vq4::PlotVals* shown = view->GetPlotVals();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->GetPlotSetCount(), 3);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 3; ++i) {
            CPoint p;
            double x = shown->GetSet(c)->x[i], y = shown->GetSet(c)->y[i];
            view->TranslatePoint(p, x, y);
            EXPECT_TRUE(host.darkAt(image, p, 3)) << "curve " << c << " point " << i;
        }
}

TEST_F(SensitivityStudy, RefusalsLoseNothing)
{
    // No study stored: the commands that choose one show 43518 and change nothing.
    vq4::EditSensitivity();
    vq4::LoadSensitivity();
    vq4::DeleteSensitivity();
    EXPECT_TRUE(shown("There are no Sensitivity Analyses"));
    EXPECT_TRUE(vq4::CurSANameIsEmpty());
    EXPECT_FALSE(NkFile::Exists(vq4::GetSADataPath()));

    answerNewStudy("S1", false);
    std::string before;
    ASSERT_TRUE(tav::readFile(vq4::GetSADataPath(), before));

    // A new study named like S1 but for the case is refused with 43315; the name is asked again,
    // and Cancel stores nothing.
    host().clear();
    onDialog<vq4::DSASheet>([](vq4::DSASheet* s) { s->OnCommand(vq4::IdOK4); });
    onDialog<vq4::NkNameDlg>([](vq4::NkNameDlg* d) {
        d->setItemText(vq4::NkNameDlg::IdName, "s1");
        d->OnCommand(1);
        onDialog<vq4::NkNameDlg>([](vq4::NkNameDlg* again) {
            EXPECT_EQ(again->itemText(vq4::NkNameDlg::IdName), "");
            again->OnCommand(2);
        });
    });
    vq4::NewSensitivity();
    EXPECT_TRUE(shown("The Sensitivity Analysis --> s1\r\nalready exists ... TRY AGAIN!"));
    std::string after;
    ASSERT_TRUE(tav::readFile(vq4::GetSADataPath(), after));
    EXPECT_EQ(after, before) << "the study file is unchanged";
    EXPECT_EQ(vq4::GetCurSAName(), "S1");

    // With one study, Load takes it at once.
    vq4::EmptyCurSAName();
    vq4::LoadSensitivity();
    EXPECT_EQ(vq4::GetCurSAName(), "S1");
    EXPECT_TRUE(shown("The only available"));
}
