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
#include "basekit/RunFlags.h"
#include "basekit/SysSettings.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/gui/SettingsDlgs4.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/SequenceBuilders.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/gui/DSASheet.h"
#include "previous/paramstudy4/gui/SAPlotDlgs.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/gui/NkXYView.h"
#include "previous/viewframe4/gui/SensitivityRun.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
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
        e.RellRunOneUnitOp = vq4::RellRunOneUnitOp;
        e.RellRunSelectUnitOps = [](short* ids, int count) {
            return vq4::RellRunSelectUnitOps(ids, unsigned(count));
        };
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

namespace {

/// A stored study of the heater's outlet temperature (variable 4, a temperature in F) and the
/// temperature of stream 2, made current.
vq4::SAObject heaterStudy(const std::string& name, const std::string& resultsName)
{
    vq4::SAObject s;
    s.name = name;
    s.resultsName = resultsName;
    s.indepVar.objType = 2;
    s.indepVar.recID = vq4::FindUnitOpByUserID(1)->GetRecID();
    s.indepVar.valueID = 3;
    s.indepVar.euType = vq4::EUI_TEMPERATURE;
    s.indepVar.euOpt = vq4::GetCurEUOpt(vq4::EUI_TEMPERATURE);
    s.depVar[0].objType = 1;
    s.depVar[0].recID = vq4::FindStreamByUserID(2)->GetRecID();
    s.depVar[0].valueID = 65002;
    s.depVar[0].euType = vq4::EUI_TEMPERATURE;
    s.depVar[0].euOpt = s.indepVar.euOpt;
    s.depVar[0].label = "T2";
    return s;
}

/// Chooses row k of the selection dialog.
void chooseRow(int k)
{
    onDialog<vq4::SelItemDlg>([k](vq4::SelItemDlg* d) {
        d->itemAs<QListWidget>(vq4::SelItemDlg::IdList)->setCurrentRow(k);
        d->OnCommand(998);
    });
}

void answerName(const std::string& name)
{
    onDialog<vq4::NkNameDlg>([name](vq4::NkNameDlg* d) {
        d->setItemText(vq4::NkNameDlg::IdName, name);
        d->OnCommand(1);
    });
}

std::string fileText(const std::string& path)
{
    std::string text;
    tav::readFile(path, text);
    return text;
}

} // namespace

TEST_F(SensitivityStudy, TheResultsFileIsClearedKeptOrMovedAsTheUserChooses)
{
    vq4::SAObject study = heaterStudy("S1", "");
    study.flags = 3;
    vq4::StoreSAObject(&study);
    vq4::SetCurSAName("S1");
    const std::string prefix = m_work + "/JOB1/";
    // No results file: the keep box is disabled; the case code in other letters stores an
    // empty results name, and the flags lose bit 2.
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "S1 Analysis Results");
        EXPECT_FALSE(d->item(vq4::SAResultsDlg::IdKeep)->isEnabled());
        EXPECT_EQ(d->itemText(vq4::SAResultsDlg::IdFileName), "JOB1");
        d->setItemText(vq4::SAResultsDlg::IdFileName, "job1");
        d->OnCommand(998);
    });
    EXPECT_EQ(vq4::PrepareSAResultsFile(), 1);
    std::unique_ptr<vq4::SAObject> now(vq4::LoadCurSAObject());
    EXPECT_EQ(now->resultsName, "");
    EXPECT_EQ(now->flags, 1u);
    EXPECT_FALSE(NkFile::Exists(vq4::GetSAResultsPath(*now))) << "nothing is made before a run";

    // Kept under a new name: the old results move there.
    ASSERT_EQ(vq4::AppendSAResults(vq4::GetSAResultsPath(*now), *now), 1);
    const std::string old = fileText(vq4::GetSAResultsPath(*now));
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) {
        EXPECT_TRUE(d->item(vq4::SAResultsDlg::IdKeep)->isEnabled());
        d->setItemText(vq4::SAResultsDlg::IdFileName, "R1");
        d->itemAs<QAbstractButton>(vq4::SAResultsDlg::IdKeep)->click();
        d->OnCommand(998);
    });
    EXPECT_EQ(vq4::PrepareSAResultsFile(), 1);
    now.reset(vq4::LoadCurSAObject());
    EXPECT_EQ(now->resultsName, "R1");
    EXPECT_EQ(now->flags, 3u);
    EXPECT_FALSE(NkFile::Exists(prefix + "JOB1.SAR"));
    EXPECT_EQ(fileText(prefix + "R1.SAR"), old);

    // Kept under the name of another study's results: that file is not replaced, the old one
    // stays where it was.
    vq4::SAObject other = heaterStudy("OTHER", "R2");
    ASSERT_EQ(vq4::AppendSAResults(prefix + "R2.SAR", other), 1);
    const std::string r2 = fileText(prefix + "R2.SAR");
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) {
        d->setItemText(vq4::SAResultsDlg::IdFileName, "R2");
        d->itemAs<QAbstractButton>(vq4::SAResultsDlg::IdKeep)->click();
        d->OnCommand(998);
    });
    EXPECT_EQ(vq4::PrepareSAResultsFile(), 1);
    EXPECT_EQ(fileText(prefix + "R2.SAR"), r2);
    EXPECT_EQ(fileText(prefix + "R1.SAR"), old);
    // Back to R1 for the next case.
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) {
        d->setItemText(vq4::SAResultsDlg::IdFileName, "R1");
        d->itemAs<QAbstractButton>(vq4::SAResultsDlg::IdKeep)->click();
        d->OnCommand(998);
    });
    EXPECT_EQ(vq4::PrepareSAResultsFile(), 1);
    EXPECT_EQ(fileText(prefix + "R1.SAR"), old);

    // Not kept, a new name whose file exists: the old file goes, the other stays as it is.
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) {
        d->setItemText(vq4::SAResultsDlg::IdFileName, "R2");
        d->OnCommand(998);
    });
    EXPECT_EQ(vq4::PrepareSAResultsFile(), 1);
    EXPECT_FALSE(NkFile::Exists(prefix + "R1.SAR"));
    EXPECT_EQ(fileText(prefix + "R2.SAR"), r2);

    // Cancel changes nothing and the run does not start.
    const std::string studies = fileText(vq4::GetSADataPath());
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) { d->OnCommand(999); });
    EXPECT_EQ(vq4::PrepareSAResultsFile(), 0);
    EXPECT_EQ(fileText(vq4::GetSADataPath()), studies);
    EXPECT_EQ(fileText(prefix + "R2.SAR"), r2);
}

TEST_F(SensitivityStudy, CopyRenameAndDeleteKeepOrEmptyTheCurrentName)
{
    vq4::SAObject s1 = heaterStudy("S1", "R1"), s2 = heaterStudy("S2", "");
    vq4::StoreSAObject(&s1);
    vq4::StoreSAObject(&s2);
    vq4::SetCurSAName("S1");
    // Copy with an empty name asks again after 42859; the copy keeps the results name.
    chooseRow(0);
    onDialog<vq4::NkNameDlg>([](vq4::NkNameDlg* d) {
        d->OnCommand(1);
        answerName("S3");
    });
    vq4::CopySensitivity();
    EXPECT_TRUE(shown("You MUST specify a name for your Sensitivity Analysis"));
    NkObArray studies;
    vq4::LoadSAObjects(studies);
    ASSERT_EQ(studies.GetSize(), 3);
    auto* copy = static_cast<vq4::SAObject*>(studies.GetAt(2));
    EXPECT_EQ(copy->name, "S3");
    EXPECT_EQ(copy->resultsName, "R1");
    EXPECT_EQ(copy->depVar[0].label, "T2");
    EXPECT_EQ(vq4::GetCurSAName(), "S1") << "the copy does not become current";

    // Renaming the current study follows it; renaming another leaves the current name.
    chooseRow(0);
    answerName("S1b");
    vq4::RenameSensitivity();
    EXPECT_EQ(vq4::GetCurSAName(), "S1b");
    chooseRow(1);
    answerName("S2b");
    vq4::RenameSensitivity();
    EXPECT_EQ(vq4::GetCurSAName(), "S1b");

    // Deleting the current study (Yes) empties the name and deletes its results file; No keeps.
    const std::string results = m_work + "/JOB1/R1.SAR";
    ASSERT_EQ(vq4::AppendSAResults(results, s1), 1);
    chooseRow(0);
    host().queueAnswer(tav::IdNo);
    vq4::DeleteSensitivity();
    vq4::LoadSAObjects(studies);
    EXPECT_EQ(studies.GetSize(), 3);
    chooseRow(0);
    host().queueAnswer(tav::IdYes);
    vq4::DeleteSensitivity();
    EXPECT_TRUE(
        shown("Confirm your wish to DELETE\r\nthe --> Sensitivity Analysis\r\nnamed --> S1b"));
    EXPECT_TRUE(vq4::CurSANameIsEmpty());
    EXPECT_FALSE(NkFile::Exists(results));
    vq4::LoadSAObjects(studies);
    ASSERT_EQ(studies.GetSize(), 2);
    EXPECT_EQ(static_cast<vq4::SAObject*>(studies.GetAt(0))->name, "S2b");
    EXPECT_EQ(static_cast<vq4::SAObject*>(studies.GetAt(1))->name, "S3");
}

TEST_F(SensitivityStudy, SegmentsCarryTheirValuesAndAGoneDependentRecordsZero)
{
    // Row 1: 10 to 20 F in 5 steps; row 2 only a new end of 30 and no steps: from 0 to 30 in
    // the 5 steps carried; row 3 from 5 to 5: no width, skipped. Dependent 2 names a stream
    // that is not in the flowsheet.
    vq4::SAObject s = heaterStudy("S1", "R1");
    s.steps[0].from = 10;
    s.steps[0].to = 20;
    s.steps[0].steps = 5;
    s.steps[1].to = 30;
    s.steps[2].from = 5;
    s.steps[2].to = 5;
    s.steps[2].steps = 1;
    s.depVar[1].objType = 1;
    s.depVar[1].recID = 999;
    s.depVar[1].valueID = 65002;
    // Counted by the study's own rule, the skipped row included: 6 + 6 + 2.
    EXPECT_EQ(s.GetRunCount(), 14);
    vq4::StoreSAObject(&s);
    vq4::SetCurSAName("S1");
    runStudy("R1");
    const std::vector<NkVector> rows = points(m_work + "/JOB1/R1.SAR");
    const double given[] = {10, 12, 14, 16, 18, 20, 0, 6, 12, 18, 24, 30};
    ASSERT_EQ(rows.size(), 12u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], double(i));
        EXPECT_DOUBLE_EQ(rows[i][1], given[i]);
        EXPECT_NEAR(rows[i][3], given[i], 1e-3) << "stream 2 leaves at the value given";
        EXPECT_EQ(rows[i][4], 0.0) << "the stream that is not there";
    }
    int reported = 0;
    for (const std::string& line : host().log())
        reported += line.find("A non-existent Stream\r\nis referenced by your\r\nDep Vars") !=
                    std::string::npos;
    EXPECT_EQ(reported, 1) << "reported once, then dropped for the rest of the study";
}

TEST_F(SensitivityStudy, TheReportReadsEachBlockByItsOwnHead)
{
    // Two blocks: the first with dependent variable 1 labelled "A" and two points, the second
    // with only dependent variable 3, unlabelled, and one point.
    vq4::SAObject first = heaterStudy("S1", "R9");
    first.depVar[0].label = "A";
    vq4::SAObject second = heaterStudy("S1", "R9");
    second.depVar[0] = vq4::SAVarInfo();
    second.depVar[2].objType = 1;
    second.depVar[2].label = "";
    vq4::StoreSAObject(&second);
    vq4::SetCurSAName("S1");
    const std::string path = m_work + "/JOB1/R9.SAR";
    NkVector p(13, 0.0);
    ASSERT_EQ(vq4::AppendSAResults(path, first), 1);
    for (int i = 0; i < 2; ++i) {
        p[0] = i;
        p[1] = 100 + i;
        p[3] = 7.5 + i;
        vq4::AppendSAResults(path, p);
    }
    vq4::AppendSAResults(path, second);
    p[0] = 0;
    p[1] = 300;
    p[5] = 9.25;
    vq4::AppendSAResults(path, p);
    vq4::ReportSensitivity();
    std::unique_ptr<NkRptDoc> doc(dynamic_cast<NkRptDoc*>(GetNewDocument()));
    ASSERT_TRUE(doc);
    const std::vector<std::string>& lines = *doc->GetRptArray();
    std::vector<std::string> points;
    bool labelA = false, depVar3 = false;
    for (const std::string& line : lines) {
        labelA |= line.find(" A") != std::string::npos && line.find("T out") == std::string::npos;
        depVar3 |= line.find("DepVar #3") != std::string::npos;
        if (!line.empty() && line.find_first_not_of(" 0123456789.-+e") == std::string::npos)
            points.push_back(line);
    }
    EXPECT_TRUE(labelA);
    EXPECT_TRUE(depVar3);
    ASSERT_EQ(points.size(), 3u);
    char expected[128];
    std::snprintf(expected, sizeof expected, "%8.0f %14.6g %14s %14.6g", 1.0, 101.0, "", 8.5);
    EXPECT_EQ(points[1].rfind(expected, 0), 0u) << points[1];
    // The second block's point: its third dependent variable in the first section.
    std::snprintf(expected, sizeof expected, "%8.0f %14.6g %14s %14s %14s %14.6g", 0.0, 300.0, "",
                  "", "", 9.25);
    EXPECT_EQ(points[2].rfind(expected, 0), 0u) << points[2];
    // An empty results file is refused with 43532, naming its base name.
    std::string text;
    NkObArray none;
    none.Store(path);
    vq4::ReportSensitivity();
    EXPECT_TRUE(shown("Your R9 Sensitivity Analysis\r\nresults file is empty"));
}

TEST_F(SensitivityStudy, TheSheetAndThePlotDialogRefuseWhatCannotRun)
{
    // In the sheet: a unit ID of no unit is refused when the field is left; without an
    // independent ID the steps are empty and read-only; a steps number above 100 keeps the sheet
    // open. Cancel stores nothing.
    onDialog<vq4::DSASheet>([this](vq4::DSASheet* s) {
        vq4::DSAIndepVars& vars = s->m_indepVars;
        vars.itemAs<QAbstractButton>(1653)->click();
        EXPECT_TRUE(vars.item(1660)->isVisibleTo(&vars)) << "no list: the variable number";
        EXPECT_FALSE(vars.item(1655)->isVisibleTo(&vars));
        vars.setItemText(1656, "77");
        vars.OnNotify(1656, tav::res::Notify::KillFocus);
        EXPECT_TRUE(shown("UnitOp  77  does not"));
        vars.setItemText(1656, "");
        s->tabs()->setCurrentIndex(1);
        vq4::DSAIndepSteps& steps = s->m_indepSteps;
        EXPECT_TRUE(steps.itemAs<QLineEdit>(1679)->isReadOnly());
        EXPECT_EQ(steps.itemText(1679), "");
        s->tabs()->setCurrentIndex(0);
        vars.setItemText(1656, "1");
        s->tabs()->setCurrentIndex(1);
        EXPECT_FALSE(steps.itemAs<QLineEdit>(1679)->isReadOnly());
        steps.setItemText(1681, "101");
        s->OnCommand(vq4::IdOK4);
        EXPECT_TRUE(s->isVisible()) << "101 steps are refused";
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::NewSensitivity();
    EXPECT_FALSE(NkFile::Exists(vq4::GetSADataPath()));

    // The XY plot dialog opens with X on the independent variable and no Y box: OK plots
    // nothing. Unused dependent rows are disabled; a scale of 1 shows as 1.
    vq4::SAObject s = heaterStudy("S1", "R1");
    s.steps[0].from = 10;
    s.steps[0].to = 20;
    s.steps[0].steps = 1;
    vq4::StoreSAObject(&s);
    vq4::SetCurSAName("S1");
    runStudy("R1");
    onDialog<vq4::XYPlotDlg>([](vq4::XYPlotDlg* d) {
        EXPECT_TRUE(d->itemAs<QAbstractButton>(2031)->isChecked());
        EXPECT_FALSE(d->itemAs<QAbstractButton>(2043)->isChecked());
        EXPECT_FALSE(d->item(1714)->isEnabled()) << "dependent variable 2 is not used";
        EXPECT_EQ(d->itemText(1703), "1");
        EXPECT_EQ(d->itemText(1751), "Run Number");
        d->OnCommand(998);
    });
    CObject* before = GetNewDocument();
    vq4::PlotSensitivity();
    EXPECT_EQ(GetNewDocument(), before) << "no Y variable: no plot";
    // Y = dependent 1 with its scale cleared (stored 0, plotted as 1) and a new label, which
    // the results file keeps for the next plot.
    onDialog<vq4::XYPlotDlg>([](vq4::XYPlotDlg* d) {
        d->itemAs<QAbstractButton>(2043)->click();
        d->setItemText(1703, "");
        d->setItemText(1713, "Outlet");
        d->OnCommand(998);
    });
    vq4::PlotSensitivity();
    std::unique_ptr<vq4::NkXYDoc> doc(dynamic_cast<vq4::NkXYDoc*>(GetNewDocument()));
    ASSERT_TRUE(doc);
    const vq4::PlotSet* curve = doc->GetPlotVals()->GetSet(0);
    EXPECT_EQ(curve->name, "Outlet");
    ASSERT_EQ(curve->Points(), 2);
    EXPECT_NEAR(curve->y[1], 20.0, 1e-3);
    onDialog<vq4::XYPlotDlg>([](vq4::XYPlotDlg* d) {
        EXPECT_EQ(d->itemText(1713), "Outlet");
        EXPECT_EQ(d->itemText(1703), "");
        d->OnCommand(999);
    });
    vq4::PlotSensitivity();
    EXPECT_EQ(GetNewDocument(), doc.get()) << "Cancel: no plot";
}

TEST_F(SensitivityStudy, EditShowsTheStoredStudyAndTakesItBack)
{
    answerNewStudy("S1", false);
    vq4::EmptyCurSAName();
    // One stored study: the sheet opens at once, with the study's values in its controls.
    onDialog<vq4::DSASheet>([](vq4::DSASheet* s) {
        EXPECT_EQ(s->windowTitle().toStdString(), "Edit Sensitivity Analysis:  S1");
        vq4::DSAIndepVars& vars = s->m_indepVars;
        EXPECT_TRUE(vars.itemAs<QAbstractButton>(1653)->isChecked());
        EXPECT_EQ(vars.itemText(1656), "1");
        EXPECT_EQ(vars.itemText(1660), "4") << "value ID 3 is shown as variable number 4";
        EXPECT_EQ(vars.itemAs<QComboBox>(1662)->currentIndex(), int(vq4::EUI_TEMPERATURE));
        EXPECT_EQ(vars.itemText(1663), "T out");
        s->tabs()->setCurrentIndex(1);
        vq4::DSAIndepSteps& steps = s->m_indepSteps;
        EXPECT_EQ(steps.itemText(1679), "10");
        EXPECT_EQ(steps.itemText(1680), "20");
        EXPECT_EQ(steps.itemText(1681), "5");
        EXPECT_TRUE(steps.itemAs<QLineEdit>(1682)->isReadOnly()) << "no parameter variable";
        steps.setItemText(1681, "4");
        s->tabs()->setCurrentIndex(2);
        vq4::DSADepPage& dep = s->m_depPages[0];
        EXPECT_EQ(dep.itemText(1728), "2");
        EXPECT_EQ(dep.itemText(1713), "H out");
        // A component's flow shows the unit list of component flows; a property hides it.
        auto& values = static_cast<vq4::StreamValueIDComboBox&>(*dep.m_dep1.streamCombo);
        EXPECT_FALSE(dep.item(2082)->isVisibleTo(&dep));
        ASSERT_GE(values.OnSetCurSel(2, 0), 0) << "methane, component 2";
        dep.OnNotify(1731, tav::res::Notify::SelChange);
        EXPECT_TRUE(dep.item(2082)->isVisibleTo(&dep));
        EXPECT_EQ(dep.itemText(1734), "Engineering Units");
        values.OnSetCurSel(65005, 0);
        dep.OnNotify(1731, tav::res::Notify::SelChange);
        EXPECT_FALSE(dep.item(2082)->isVisibleTo(&dep));
        EXPECT_EQ(dep.itemText(1734), "");
        s->OnCommand(vq4::IdOK4);
    });
    vq4::EditSensitivity();
    EXPECT_EQ(vq4::GetCurSAName(), "S1");
    std::unique_ptr<vq4::SAObject> study(vq4::LoadCurSAObject());
    ASSERT_TRUE(study);
    EXPECT_EQ(study->steps[0].steps, 4);
    EXPECT_EQ(study->GetRunCount(), 5);
    EXPECT_EQ(study->indepVar.valueID, 3u);
    EXPECT_EQ(study->depVar[0].valueID, 65005u);
    EXPECT_EQ(study->depVar[1].label, "T2");
}

TEST_F(SensitivityStudy, SelectedUnitsRunByTheEngineOrByTheFlowsheetsSequence)
{
    vq4::SAObject s = heaterStudy("S1", "R1");
    s.steps[0].from = 10;
    s.steps[0].to = 20;
    s.steps[0].steps = 2;
    vq4::StoreSAObject(&s);
    vq4::SetCurSAName("S1");
    NkUIntArray userIDs, recIDs;
    userIDs.Add(1);
    recIDs.Add(vq4::FindUnitOpByUserID(1)->GetRecID());
    for (const bool engine : {true, false}) {
        SCOPED_TRACE(engine ? "the engine's sequence" : "the flowsheet's sequence");
        SetRellCalcSequence(engine ? 1 : 0);
        std::unique_ptr<vq4::CalcSequence> sequence(vq4::BuildOneShotSequence(recIDs, userIDs));
        ASSERT_TRUE(sequence);
        onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) { d->OnCommand(998); });
        vq4::SensitivityRun(sequence.get(), 2, userIDs);
        const std::vector<NkVector> rows = points(m_work + "/JOB1/R1.SAR");
        ASSERT_EQ(rows.size(), 3u) << "a new file each time: prior results are not kept";
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i][3], 10.0 + 5.0 * double(i), 1e-3) << i;
    }
}

namespace {

/// A control dialog that records what the run tells it and presses Abort at one run.
class RecordingControl : public vq4::SensitivityRunControl
{
public:
    explicit RecordingControl(int abortAt)
        : m_abortAt(abortAt)
    {}
    void Open(int runCount) override { opened = runCount; }
    void UpdateProgress(int run) override
    {
        progress.push_back(run);
        if (run == m_abortAt)
            SetAbortFlag(1);
    }
    void Close() override { closed = true; }

    int opened = -1;
    std::vector<int> progress;
    bool closed = false;

private:
    int m_abortAt;
};

} // namespace

TEST_F(SensitivityStudy, TheControlDialogShowsTheProgressAndAnAbortStopsBetweenRuns)
{
    vq4::SAObject s = heaterStudy("S1", "R1");
    s.steps[0].from = 10;
    s.steps[0].to = 20;
    s.steps[0].steps = 5;
    vq4::StoreSAObject(&s);
    vq4::SetCurSAName("S1");
    RecordingControl control(2);
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) { d->OnCommand(998); });
    host().clear();
    vq4::SensitivityRun(nullptr, 0, NkUIntArray(), &control);
    ClearAbortFlag();
    EXPECT_EQ(control.opened, 6);
    EXPECT_EQ(control.progress, (std::vector<int> {0, 1, 2}));
    EXPECT_TRUE(control.closed);
    // Two points before the abort; no message of a failed run.
    EXPECT_EQ(points(m_work + "/JOB1/R1.SAR").size(), 2u);
    EXPECT_FALSE(shown("Simulation did not run to completion"));

    // A study without dependent variables is refused with 43536 and runs nothing.
    s.depVar[0] = vq4::SAVarInfo();
    vq4::StoreSAObject(&s);
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) { d->OnCommand(998); });
    vq4::SensitivityRun(nullptr, 0, NkUIntArray(), &control);
    EXPECT_TRUE(shown("Your Sensitivity Analysis S1\r\nspecifies no Dep Vars"));
    EXPECT_EQ(points(m_work + "/JOB1/R1.SAR").size(), 0u);
}
