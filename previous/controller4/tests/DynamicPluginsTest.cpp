// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ramp controller, the PID controller and the control valve loaded as the unit-operation
/// host loads them and called step by step on the streams and units of a previous job: the
/// ramp's schedule, the PID controller's signal, sub-steps and cascade, the valve's flow, stem
/// and failures, the histories both keep, and the reports of all four plug-ins.
#include "basekit/JobConfig.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkObArray.h"
#include "basekit/ProductDirs.h"
#include "platform/DynLib.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/NkResource.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Water at 560 R and 125 psia through unit 1, another stream through unit 2, a divider 3 whose
/// parameters the ramp sets, a flash 4 (a unit of the engine, without a list of variables).
const char* const Job = "job JOB1\ncomponents 62 2\nmodel 3 3\n"
                        "stream 1 T 560 P 125 flows 100 0\n"
                        "stream 3 T 560 P 125 flows 100 0\n"
                        "stream 5 T 560 P 125 flows 100 0\n"
                        "unit 1 ADD1 in 1 out 2\n"
                        "unit 2 ADD1 in 3 out 4\n"
                        "unit 3 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n"
                        "unit 4 FLAS in 6 out 8 set 2=2 3=560 4=125\n";

/// A plug-in's library, its exports by name.
struct Plugin
{
    tav::DynLib lib;
    explicit Plugin(const std::string& model)
    {
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/" + model + ".DLL")) << lib.error();
    }
    UOPDLLCalculateFn calculate()
    {
        return reinterpret_cast<UOPDLLCalculateFn>(lib.symbol("UOPDLLCalculate"));
    }
    UOPDLLBuildReportFn report()
    {
        return reinterpret_cast<UOPDLLBuildReportFn>(lib.symbol("UOPDLLBuildReport"));
    }
    UOPDLLLoadXRefArrayFn xref()
    {
        return reinterpret_cast<UOPDLLLoadXRefArrayFn>(lib.symbol("UOPDLLLoadXRefArray"));
    }
};

class DynamicPlugins : public vq4::test::PreviousRunFixture
{
protected:
    DynamicPlugins()
    {
        writeJob(Job);
        for (const char* m : {"CONTROL VALVE", "PID CONTROLLER", "RAMP CONTROLLER", "CONTROLLER"})
            vq4::GetUopModelTable()->AddModel(
                new vq4::NkModel(std::string(TAV_PROGRAM_DIR) + "/" + m + ".DLL", m));
        start();
        SetDynamicTotalTime(1.0);
    }
    ~DynamicPlugins() override
    {
        SetDynamicCurrentTime(0.0);
        SetDynamicTotalTime(0.0);
    }

    /// The stream as stored.
    std::unique_ptr<vq4::StreamDataArray> stored(unsigned rec)
    {
        vq4::StreamInput s(0);
        return std::unique_ptr<vq4::StreamDataArray>(s.LoadData(rec, int(rec), ""));
    }
    /// One call of the plug-in on stream in (out) at the run's time, with the step given.
    int call(UOPDLLCalculateFn calculate,
             vq4::UnitOpDataArray& data,
             unsigned in,
             unsigned out,
             unsigned pass,
             double now,
             double step)
    {
        SetDynamicCurrentTime(now);
        std::unique_ptr<vq4::StreamDataArray> inlet = stored(in), outlet = stored(out);
        if (!outlet)
            outlet = std::make_unique<vq4::StreamDataArray>(out, int(out), "");
        NkObArray ins, outs;
        ins.Add(inlet.get());
        outs.Add(outlet.get());
        const vq4::UnitOpID* id = data.GetUnitOpID();
        const int result = calculate(id->m_recID, unsigned(id->m_userID), id->m_label, &data, &ins,
                                     &outs, pass, step);
        ins.RemoveAll();
        outs.RemoveAll();
        lastOutlet = std::move(outlet);
        return result;
    }
    std::vector<std::string> boxes()
    {
        std::vector<std::string> texts;
        for (const auto& b : host().boxes())
            if (b.text.rfind("Failed to load the Tavrino Message Window", 0) != 0)
                texts.push_back(b.text);
        return texts;
    }
    static std::string windowText()
    {
        const vq4::NkMsgWin* w = vq4::MsgWinGet();
        return w ? w->GetText() : std::string();
    }
    /// The unit's history records: their times.
    std::vector<double>
    historyTimes(unsigned rec, const char* index, const char* records, unsigned timeItem)
    {
        std::vector<double> times;
        const std::string base = GetJobPathPrefix() + GetCaseCode() + std::to_string(rec);
        NkDataFile file(base + index, base + records, CFile::modeRead);
        for (unsigned id : file.GetRecIDs()) {
            std::unique_ptr<CObject> obj(file.LoadObj(int(id)));
            const auto* r = dynamic_cast<const vq4::UnitOpDataArray*>(obj.get());
            double t = -1.0;
            if (r && r->GetUnitOpID()->m_recID == rec && r->UnloadFloatData(t, timeItem))
                times.push_back(t);
        }
        return times;
    }
    /// The value of the report line that names the label: what follows its leader dots, without
    /// the blanks around it; "?" without such a line.
    static std::string field(const std::vector<std::string>& lines, const std::string& label)
    {
        for (const std::string& l : lines) {
            const std::size_t at = l.find(label);
            if (at == std::string::npos)
                continue;
            std::size_t from = at + label.size();
            while (from < l.size() && (l[from] == ' ' || l[from] == '.'))
                ++from;
            std::size_t to = l.size();
            while (to > from && l[to - 1] == ' ')
                --to;
            return l.substr(from, to - from);
        }
        return "?";
    }
    static std::string reportText(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        return text;
    }

    std::unique_ptr<vq4::StreamDataArray> lastOutlet;
};

// ---- The ramp controller ----

const vq4::UnitOpData RampMode {1, 32769, 1, 0, nullptr};
const vq4::UnitOpData RampRec {2, 32770, 1, 0, "%u"};
const vq4::UnitOpData RampVar {3, 32771, 1, 0, "%u"};
vq4::UnitOpData rampTime(int k)
{
    return {unsigned(5 + 2 * k), 0, 3, 54, "%10.2f"};
}
vq4::UnitOpData rampValue(int k)
{
    return {unsigned(6 + 2 * k), 0, 3, 0, "%12.4g"};
}

} // namespace

TEST_F(DynamicPlugins, TheRampSetsItsUnitVariableFromTheSchedule)
{
    Plugin ramp("RAMP CONTROLLER");
    ASSERT_NE(ramp.calculate(), nullptr);
    struct Case
    {
        const char* why;
        std::vector<std::pair<double, double>> points;
        double now, step;
        unsigned pass;
        double value;
    };
    const Case cases[] = {
        {"half way from (0 h, 10) to (1 h, 20)", {{0, 10}, {1, 20}, {2, 20}}, 0.25, 0.25, 1, 15},
        {"past the last point: its value", {{0, 10}, {1, 20}, {2, 20}}, 2.5, 0.5, 1, 20},
        {"a lone point rises from (0, 0)", {{1, 10}}, 0.15, 0.1, 1, 2.5},
        {"after a lone point: its value", {{1, 10}}, 1.9, 0.1, 1, 10},
        {"a step of 0: the pass is the time", {{0, 10}, {4, 30}}, 0.0, 0.0, 2, 20},
        {"a first point at 0 holds for time 0", {{0, 10}, {1, 20}}, 0.0, 0.0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        vq4::UnitOpDataArray data(2, 2, "U2", "RAMP CONTROLLER");
        data.LoadIntObj(RampMode, 2);
        data.LoadUIntObj(RampRec, 3);
        data.LoadUIntObj(RampVar, 2); // the divider's first fraction (its parameter 3)
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            data.LoadFloatObj(rampTime(int(k)), c.points[k].first, 0);
            data.LoadFloatObj(rampValue(int(k)), c.points[k].second, 0);
        }
        EXPECT_EQ(call(ramp.calculate(), data, 3, 4, c.pass, c.now, c.step), 1);
        vq4::UnitOpInput units(0);
        std::unique_ptr<vq4::UnitOpDataArray> divider(units.LoadData(vq4::FindUnitOpByUserID(3)));
        ASSERT_NE(divider, nullptr);
        EXPECT_NEAR(divider->GetParameter(3), c.value, 1e-5);
        EXPECT_NEAR(lastOutlet->GetTemperature(), 560.0, 1e-4) << "the stream passes";
    }
    // A unit that is not in the flowsheet: the ramp's message and failure.
    vq4::UnitOpDataArray data(2, 2, "U2", "RAMP CONTROLLER");
    data.LoadIntObj(RampMode, 2);
    data.LoadUIntObj(RampRec, 99);
    data.LoadUIntObj(RampVar, 2);
    host().clear();
    EXPECT_EQ(call(ramp.calculate(), data, 3, 4, 1, 0.0, 0.0), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front(), "Your Ramp Controller < 2 > U2\nis attempting to control a\n"
                               "non-existent unitOp");
}

// ---- The PID controller ----

namespace {

vq4::UnitOpData pidRow(unsigned id, int kind, int units = 0)
{
    return {id, 0, kind, units, nullptr};
}

/// A PID controller (unit 2) measuring stream 1's temperature on a 0 to 1120 R scale of 4 to
/// 20, set point 600 R, proportional band 100, a 4-minute step of its own.
vq4::UnitOpDataArray pidData(double ti, double bias)
{
    vq4::UnitOpDataArray d(2, 2, "PID2", "PID CONTROLLER");
    d.LoadBoolObj(pidRow(1, 0), 1);
    d.LoadFloatObj(pidRow(7, 3), 100.0, 0);
    d.LoadFloatObj(pidRow(8, 3), ti, 0);
    d.LoadFloatObj(pidRow(10, 3), bias, 0);
    d.LoadFloatObj(pidRow(11, 3), 600.0, 0);
    d.LoadFloatObj(pidRow(13, 3, 5), 4.0 / 60.0, 0);
    d.LoadIntObj(pidRow(14, 1), 0);
    d.LoadUIntObj(pidRow(15, 1), 1);
    d.LoadUIntObj(pidRow(16, 1), 65002);
    d.LoadFloatObj(pidRow(22, 3), 0.0, 0);
    d.LoadFloatObj(pidRow(23, 3), 1120.0, 0);
    for (unsigned f = 37; f <= 41; ++f)
        d.LoadBoolObj(pidRow(f, 0), 1);
    return d;
}

double pidReal(const vq4::UnitOpDataArray& d, unsigned id)
{
    double v = 0.0;
    d.UnloadFloatObj(v, pidRow(id, 3), 0);
    return v;
}

} // namespace

TEST_F(DynamicPlugins, APIDStepMapsItsSignalAndAveragesItsSubSteps)
{
    Plugin pid("PID CONTROLLER");
    ASSERT_NE(pid.calculate(), nullptr);
    model(2, "PID CONTROLLER");
    vq4::UnitOpDataArray d = pidData(20.0, 12.0);
    // By hand: X = 560 R gives I = 4 + 16 x 560 / 1120 = 12, the set point 600 R gives
    // 4 + 16 x 600 / 1120 = 12.571429, so e = I - SPi = -0.571429. A 6-minute run step is cut
    // into 4 and 2 minutes; at time 0 the integral restarts with each sub-step (2e), later it
    // runs on (2e + 4e + 2e = 8e). Output = e + bias + integral / Ti (PB 100, no derivative).
    const double e = 12.0 - (4.0 + 16.0 * 600.0 / 1120.0);
    ASSERT_EQ(call(pid.calculate(), d, 1, 2, 0, 0.0, 0.1), 1);
    EXPECT_NEAR(pidReal(d, 36), 12.0, 1e-5);
    EXPECT_NEAR(pidReal(d, 31), 4.0, 1e-6) << "A";
    EXPECT_NEAR(pidReal(d, 32), 16.0 / 1120.0, 1e-8) << "B";
    EXPECT_NEAR(pidReal(d, 19), e, 1e-5);
    EXPECT_NEAR(pidReal(d, 18), 2.0 * e, 1e-5);
    EXPECT_NEAR(pidReal(d, 20), 12.0 + e + 2.0 * e / 20.0, 1e-5);
    EXPECT_NEAR(pidReal(d, 34), 0.1, 1e-6) << "the time at the end of the step";
    EXPECT_NEAR(pidReal(d, 24), 4.0, 1e-9) << "input bounds of 0 and 0 become 4 and 20";
    EXPECT_NEAR(pidReal(d, 25), 20.0, 1e-9);
    EXPECT_NEAR(lastOutlet->GetTemperature(), 560.0, 1e-4) << "the stream passes";

    ASSERT_EQ(call(pid.calculate(), d, 1, 2, 1, 0.1, 0.1), 1);
    EXPECT_NEAR(pidReal(d, 18), 8.0 * e, 1e-5);
    EXPECT_NEAR(pidReal(d, 20), 12.0 + e + 8.0 * e / 20.0, 1e-5);
    EXPECT_TRUE(boxes().empty());

    // The time-0 record, the first step's and the second's.
    const std::vector<double> times = historyTimes(2, ".CTI", ".CTR", 34);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.0, 1e-9);
    EXPECT_NEAR(times[1], 0.1, 1e-6);
    EXPECT_NEAR(times[2], 0.2, 1e-6);
    // A new run from time 0 discards them: two records again.
    vq4::UnitOpDataArray again = pidData(20.0, 12.0);
    ASSERT_EQ(call(pid.calculate(), again, 1, 2, 0, 0.0, 0.1), 1);
    EXPECT_EQ(historyTimes(2, ".CTI", ".CTR", 34).size(), 2u);
}

TEST_F(DynamicPlugins, PIDLimitsAndACascadeWithoutItsPrimary)
{
    Plugin pid("PID CONTROLLER");
    model(2, "PID CONTROLLER");
    {
        // Limit relative to the set point, lower 0.95: 560 R is below 570 R, so the output is
        // cut to 0 (below Imin) and the integral restarts.
        vq4::UnitOpDataArray d = pidData(20.0, 12.0);
        d.LoadIntObj(pidRow(26, 1), 1);
        d.LoadFloatObj(pidRow(27, 3), 0.95, 0);
        d.LoadFloatObj(pidRow(18, 3), 5.0, 0);
        ASSERT_EQ(call(pid.calculate(), d, 1, 2, 1, 0.1, 0.1), 1);
        EXPECT_EQ(pidReal(d, 20), 0.0);
        EXPECT_EQ(pidReal(d, 18), 0.0);
    }
    {
        // A secondary whose primary (record 99) is missing: codes 6 and 1 in the message window;
        // no sub-step is counted, so the clamp gives Imax.
        vq4::UnitOpDataArray d = pidData(0.0, 0.0);
        d.LoadBoolObj(pidRow(2, 0), 1);
        d.LoadIntObj(pidRow(3, 1), 1);
        d.LoadUIntObj(pidRow(4, 1), 99);
        EXPECT_EQ(call(pid.calculate(), d, 1, 2, 1, 0.1, 0.1), 0);
        EXPECT_NE(windowText().find("PIDC2 : User specified a non-exist primary controller"),
                  std::string::npos)
            << windowText();
        EXPECT_NE(windowText().find("PIDC2 : PID controller is completed with error"),
                  std::string::npos);
        EXPECT_EQ(pidReal(d, 20), 20.0);
    }
    {
        // Equal bounds of the measured value: the message box, nothing calculated.
        vq4::UnitOpDataArray d = pidData(0.0, 0.0);
        d.LoadFloatObj(pidRow(22, 3), 1120.0, 0);
        host().clear();
        EXPECT_EQ(call(pid.calculate(), d, 1, 2, 1, 0.1, 0.1), 0);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes().front(),
                  "PIDC2 ERROR Min and Max monitored values are equal in your data entry");
        EXPECT_EQ(d.GetData(20, 1), nullptr) << "no output stored";
    }
}

// ---- The control valve ----

namespace {

vq4::UnitOpData valveRow(unsigned id, int kind, int units = 0)
{
    return {id, 0, kind, units, nullptr};
}

double valveReal(const vq4::UnitOpDataArray& d, unsigned id)
{
    double v = 0.0;
    d.UnloadFloatObj(v, valveRow(id, 3), 0);
    return v;
}

/// Valve unit 1 on the water of stream 1 (125 psia) into 100 psia, driven by PID unit 2: a
/// non-flashing liquid through Cv 10, equal percentage at R 10.
vq4::UnitOpDataArray valveData()
{
    vq4::UnitOpDataArray d(1, 1, "V1", "CONTROL VALVE");
    d.LoadFloatObj(valveRow(1, 3), 10.0, 0);
    d.LoadFloatObj(valveRow(6, 3, 20), 100.0, 0);
    d.LoadUIntObj(valveRow(7, 1), 2);
    d.LoadIntObj(valveRow(18, 1), 1);
    return d;
}

} // namespace

TEST_F(DynamicPlugins, AValveAsksForItsSettingsFirst)
{
    Plugin valve("CONTROL VALVE");
    ASSERT_NE(valve.calculate(), nullptr);
    vq4::UnitOpDataArray fresh(1, 1, "V1", "CONTROL VALVE");
    const float flow = float(stored(1)->GetTotalFlow());
    EXPECT_EQ(call(valve.calculate(), fresh, 1, 2, 0, 0.0, 0.1), 0);
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "CTRV1 : ERROR1 Down stream pressure is not specified. Please give the "
                        "destination ID");
    EXPECT_EQ(shown[1], "Please specify the controller ID in control valve data entry");
    EXPECT_EQ(valveReal(fresh, 2), 10.0) << "rangeability";
    EXPECT_EQ(valveReal(fresh, 10), 0.0625) << "Av";
    EXPECT_EQ(valveReal(fresh, 11), 0.25) << "Bv";
    EXPECT_FLOAT_EQ(float(stored(1)->GetTotalFlow()), flow) << "the stream is untouched";
    EXPECT_EQ(historyTimes(1, ".CVI", ".CVR", 32).size(), 0u);

    // A controller that is not a PID controller.
    host().clear();
    vq4::UnitOpDataArray d = valveData();
    EXPECT_EQ(call(valve.calculate(), d, 1, 2, 0, 0.0, 0.1), 0);
    EXPECT_NE(windowText().find("CTRV1 : ERROR2 User specified a non-exist controller"),
              std::string::npos);
}

TEST_F(DynamicPlugins, AValvePassesItsLiquidFlowAndFollowsItsController)
{
    Plugin valve("CONTROL VALVE");
    model(2, "PID CONTROLLER");
    {
        // The controller's steady output 12 and present output 20.
        vq4::UnitOpInput units(2);
        vq4::UnitOpDataArray pid(2, 2, "PID2", "PID CONTROLLER");
        pid.LoadFloatObj(valveRow(10, 3), 12.0, 0);
        pid.LoadFloatObj(valveRow(20, 3), 20.0, 0);
        ASSERT_EQ(units.StoreData(&pid), 1);
    }
    // The water's specific gravity as the stream gives it.
    const double g = stored(1)->GetSG();
    const double mw = stored(1)->GetMW();
    ASSERT_GT(g, 0.9);
    vq4::UnitOpDataArray d = valveData();
    d.LoadBoolObj(valveRow(44, 0), 1); // manual, wide open
    d.LoadFloatObj(valveRow(8, 3), 1.0, 0);
    ASSERT_EQ(call(valve.calculate(), d, 1, 2, 0, 0.0, 0.1), 1) << windowText();
    // Q = Cv sqrt(dP / G) gal/min, 500 G lb/h per gal/min: W = 500 x 10 x sqrt(25 G) (the
    // choked term Pchk FL^2, about 124 x 0.96, stays above the 25 psi drop).
    EXPECT_NEAR(valveReal(d, 12), 25000.0 * std::sqrt(g), 1.0);
    EXPECT_NEAR(valveReal(d, 26), 25.0, 1e-4);
    EXPECT_NEAR(valveReal(d, 5), 125.0, 1e-4);
    EXPECT_NEAR(valveReal(d, 4), 0.98, 1e-6) << "the guided double port's FL at the start";
    EXPECT_NEAR(valveReal(d, 15), 12.0, 1e-6) << "the steady output";
    EXPECT_NEAR(valveReal(d, 14), 0.0625 * 12 - 0.25, 1e-6) << "the steady position";
    EXPECT_NEAR(stored(1)->GetTotalFlow(), valveReal(d, 12) / mw, 1e-3) << "the inlet's flow";
    EXPECT_NEAR(lastOutlet->GetPressure(), 100.0, 1e-4);
    EXPECT_EQ(lastOutlet->GetMoleVaporFrac(), 0.0);
    EXPECT_NEAR(lastOutlet->GetTemperature(), 560.0, 1e-4);
    // The record of the start and the one of the step's end.
    const std::vector<double> times = historyTimes(1, ".CVI", ".CVR", 32);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0], 0.0);
    EXPECT_NEAR(times[1], 0.1, 1e-6);

    // Manual: the stem stays at 1 whatever the controller asks.
    ASSERT_EQ(call(valve.calculate(), d, 1, 2, 1, 0.1, 0.1), 1);
    EXPECT_EQ(valveReal(d, 8), 1.0);
    // Automatic with no lag: the output 20 asks for 0.0625 x 20 - 0.25 = 1; then 12 for 0.5,
    // where the equal-percentage valve passes 10^-0.5 of its full flow.
    d.DeleteData(44);
    ASSERT_EQ(call(valve.calculate(), d, 1, 2, 2, 0.2, 0.1), 1);
    EXPECT_NEAR(valveReal(d, 8), 1.0, 1e-9);
    const double full = valveReal(d, 12);
    {
        vq4::UnitOpInput units(2);
        vq4::UnitOpDataArray pid(2, 2, "PID2", "PID CONTROLLER");
        pid.LoadFloatObj(valveRow(20, 3), 12.0, 0);
        ASSERT_EQ(units.StoreData(&pid), 1);
    }
    ASSERT_EQ(call(valve.calculate(), d, 1, 2, 3, 0.3, 0.1), 1);
    EXPECT_NEAR(valveReal(d, 8), 0.5, 1e-6);
    EXPECT_NEAR(valveReal(d, 12) / full, 1.0 / std::sqrt(10.0), 1e-5);
    EXPECT_EQ(historyTimes(1, ".CVI", ".CVR", 32).size(), 5u);

    // A downstream pressure above the upstream one: status 16, no flow.
    d.LoadFloatObj(valveRow(6, 3, 20), 125.03, 0);
    d.LoadUIntObj(valveRow(16, 1), 0);
    SBUFFER s = stream(2);
    s.pressure = 125.03f;
    vq4::Put_Stream_Rec(&s, 2);
    EXPECT_EQ(call(valve.calculate(), d, 1, 2, 4, 0.4, 0.1), 0);
    EXPECT_NE(windowText().find("CTRV1 : ERROR16  Pressure of upper stream less than that of "
                                "down stream"),
              std::string::npos);
    EXPECT_NEAR(stored(1)->GetTotalFlow(), 1e-8, 1e-12);
}

// ---- Cross-reference lists and reports ----

TEST_F(DynamicPlugins, TheListsAndReportsShowTheUnitsItems)
{
    struct ListCase
    {
        const char* model;
        int size;
        unsigned lastID;
        const char* lastLabel;
    };
    const ListCase lists[] = {
        {"CONTROLLER", 49, 170, "FB - Loop recIDs"},
        {"PID CONTROLLER", 58, 57, "History plot settings"},
        {"CONTROL VALVE", 45, 44, "Manually set up the control valve position"},
        {"RAMP CONTROLLER", 45, 44, "Value[19]"}};
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.model);
        Plugin p(c.model);
        ASSERT_NE(p.xref(), nullptr);
        std::unique_ptr<NkDataArray> list(p.xref()());
        ASSERT_EQ(list->GetSize(), c.size);
        const auto* last = dynamic_cast<const vq4::UnitOpDataDescriptor*>(list->GetAt(c.size - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->GetDataID(), c.lastID);
        EXPECT_EQ(last->GetLabel(), c.lastLabel);
        EXPECT_EQ(list->GetAt(0)->GetDataID(), 0u) << "the placeholder first";
    }

    // The PID controller's descriptions are what the valve looks its controller's values up by.
    {
        Plugin p("PID CONTROLLER");
        std::unique_ptr<NkDataArray> list(p.xref()());
        const auto label = [&](int i) {
            return static_cast<const vq4::UnitOpDataDescriptor*>(list->GetAt(i))->GetLabel();
        };
        EXPECT_EQ(label(10), "Steady state output");
        EXPECT_EQ(label(20), "Controller output");
        EXPECT_EQ(label(29), "Total time");
    }

    model(2, "PID CONTROLLER");
    {
        // A feedback controller against a constant: the constant's lines, not the object's.
        Plugin p("CONTROLLER");
        vq4::UnitOpDataArray d(3, 3, "C3", "CONTROLLER");
        d.LoadIntData(123, 2);
        d.LoadIntData(140, 1); // adjusted: stream 1's total flow
        d.LoadIntData(141, 65006);
        d.LoadIntData(142, 15);
        d.LoadIntData(154, 2);
        d.LoadFloatData(155, 0.5);
        d.LoadFloatData(167, 1e-4);
        d.LoadIntData(168, 12);
        std::unique_ptr<std::vector<std::string>> lines(p.report()(3, 3, "C3", &d));
        ASSERT_NE(lines, nullptr);
        const std::string text = reportText(*lines);
        EXPECT_NE(text.find("CONTROLLER 3 - C3"), std::string::npos) << text;
        EXPECT_EQ(field(*lines, "Controller mode"), "Feed back");
        EXPECT_EQ(text.find("Feed forward"), std::string::npos);
        EXPECT_EQ(field(*lines, "Adjust"), "Stream");
        EXPECT_EQ(field(*lines, "ID"), "1") << "the adjusted stream's user id";
        EXPECT_EQ(field(*lines, "Is equal to"), "Constant");
        EXPECT_EQ(field(*lines, "value"), "0.50000000");
        EXPECT_EQ(field(*lines, "Tolerance"), "1.0000e-04");
        EXPECT_EQ(field(*lines, "Iterations"), "12");
        EXPECT_EQ(field(*lines, "Sign flag"), "Allow model to decide");
    }
    {
        // A secondary PID controller with no set point.
        Plugin p("PID CONTROLLER");
        vq4::UnitOpDataArray d = pidData(20.0, 12.0);
        d.DeleteData(11);
        d.LoadBoolObj(pidRow(2, 0), 1);
        d.LoadIntObj(pidRow(3, 1), 1);
        d.LoadIntObj(pidRow(17, 1), 18);
        std::unique_ptr<std::vector<std::string>> lines(p.report()(2, 2, "PID2", &d));
        ASSERT_NE(lines, nullptr);
        const std::string text = reportText(*lines);
        EXPECT_NE(text.find("PID CONTROLLER 2 - PID2"), std::string::npos) << text;
        EXPECT_EQ(field(*lines, "Cascade option"), "Secondary");
        EXPECT_EQ(field(*lines, "Set point"), "") << "a zero set point writes nothing";
        EXPECT_EQ(field(*lines, "Measured ID"), "1");
        EXPECT_EQ(field(*lines, "Proportional band"), "100");
        EXPECT_EQ(field(*lines, "Sensor "), "Linear function");
        EXPECT_EQ(field(*lines, "Integral time, min"), "20");
    }
    {
        // A liquid valve driven by PID unit 2; its static head was never set.
        Plugin p("CONTROL VALVE");
        vq4::UnitOpDataArray d = valveData();
        std::unique_ptr<std::vector<std::string>> lines(p.report()(1, 1, "V1", &d));
        ASSERT_NE(lines, nullptr);
        const std::string text = reportText(*lines);
        EXPECT_NE(text.find("CONTROL VALVE 1 - V1"), std::string::npos) << text;
        EXPECT_EQ(field(*lines, "Phase"), "Liquid flow");
        EXPECT_EQ(field(*lines, "Controller ID"), "2");
        EXPECT_EQ(field(*lines, "Flow coefficient"), "10.0000");
        EXPECT_EQ(field(*lines, "Static head"), "ft") << "never set: only its unit";
        EXPECT_EQ(field(*lines, "Valve style"), "Top-and-bottom-guided double port valve");
    }
    {
        // A ramp on the flash, which has no list of variables: its number shown 1-based.
        Plugin p("RAMP CONTROLLER");
        vq4::UnitOpDataArray d(2, 2, "R2", "RAMP CONTROLLER");
        d.LoadIntObj(RampMode, 2);
        d.LoadUIntObj(RampRec, 4);
        d.LoadUIntObj(RampVar, 2);
        d.LoadFloatObj(rampTime(0), 1.0, 0);
        d.LoadFloatObj(rampValue(0), 10.0, 0);
        std::unique_ptr<std::vector<std::string>> lines(p.report()(2, 2, "R2", &d));
        ASSERT_NE(lines, nullptr);
        const std::string text = reportText(*lines);
        EXPECT_EQ(field(*lines, "Controlled object"), "UnitOp 4 - Variable Number 3") << text;
        EXPECT_EQ(field(*lines, "Value  0"), "10");
        EXPECT_EQ(field(*lines, "Time  0"), "1.00") << "1 h in the user's unit of hours";
        EXPECT_EQ(field(*lines, "Schedule times"), "[hr]");
        EXPECT_EQ(field(*lines, "Time  1"), "") << "an unset point writes nothing";
    }
}

TEST_F(DynamicPlugins, RunTimePlotsTakeEveryNthStep)
{
    model(2, "PID CONTROLLER");
    {
        // The PID controller's output and input every second step: the opening point at time 0,
        // then steps 2 and 4.
        Plugin pid("PID CONTROLLER");
        vq4::UnitOpDataArray d = pidData(20.0, 12.0);
        d.LoadBoolObj(pidRow(50, 0), 1);
        d.LoadBoolObj(pidRow(44, 0), 1);
        d.LoadBoolObj(pidRow(46, 0), 1);
        d.LoadUIntObj(pidRow(47, 1), 2);
        d.LoadFloatObj(pidRow(49, 3), 20.0, 0);
        for (unsigned k = 0; k < 4; ++k)
            ASSERT_EQ(call(pid.calculate(), d, 1, 2, k, 0.1 * k, 0.1), 1);
        vq4::NkXYDoc* doc = vq4::FindNkXYDoc("PID Controller <2> -PID2 Dynamic Plot");
        ASSERT_NE(doc, nullptr);
        const vq4::PlotVals* v = doc->GetPlotVals();
        ASSERT_EQ(v->GetSetCount(), 2);
        EXPECT_EQ(v->GetSet(0)->name, "Ctrlr output");
        EXPECT_EQ(v->GetSet(1)->name, "Ctrlr input");
        EXPECT_EQ(v->yLabel, "Ctrlr output");
        EXPECT_EQ(v->yMax, 20.0);
        ASSERT_EQ(v->GetSet(1)->Points(), 3);
        EXPECT_NEAR(v->GetSet(1)->y[2], 12.0, 1e-5) << "the controller input of 560 R";
        EXPECT_NEAR(v->GetSet(1)->x[1], vq4::GetTime(0.2, -1), 1e-6) << "the end of step 2";
        EXPECT_NEAR(v->GetSet(1)->x[2], vq4::GetTime(0.4, -1), 1e-6);
        delete doc;
    }
    {
        // The valve's flow and stem position, every step.
        Plugin valve("CONTROL VALVE");
        vq4::UnitOpInput units(2);
        vq4::UnitOpDataArray pid(2, 2, "PID2", "PID CONTROLLER");
        pid.LoadFloatObj(pidRow(10, 3), 12.0, 0);
        pid.LoadFloatObj(pidRow(20, 3), 12.0, 0);
        ASSERT_EQ(units.StoreData(&pid), 1);
        units.Close();
        vq4::UnitOpDataArray d = valveData();
        d.LoadBoolObj(valveRow(36, 0), 1);
        d.LoadBoolObj(valveRow(27, 0), 1);
        d.LoadBoolObj(valveRow(28, 0), 1);
        for (unsigned k = 0; k < 3; ++k)
            ASSERT_EQ(call(valve.calculate(), d, 1, 2, k, 0.1 * k, 0.1), 1);
        vq4::NkXYDoc* doc = vq4::FindNkXYDoc("Control Valve <1> -V1 Dynamic Plot");
        ASSERT_NE(doc, nullptr);
        const vq4::PlotVals* v = doc->GetPlotVals();
        ASSERT_EQ(v->GetSetCount(), 2);
        EXPECT_EQ(v->GetSet(1)->name, "Valve position ");
        ASSERT_EQ(v->GetSet(0)->Points(), 4) << "the start and three steps";
        EXPECT_EQ(v->GetSet(0)->y[0], 0.0) << "no flow before the first step";
        EXPECT_NEAR(v->GetSet(1)->y[3], 0.5, 1e-6) << "the output 12 asks for half open";
        delete doc;
    }
}

TEST_F(DynamicPlugins, WithoutTheirFormatFilesThereIsNoReport)
{
    // A program folder without the format files.
    const std::string system = GetSystemPathPrefix(), pool = GetPoolPathPrefix();
    SetSystemAndPoolPathPrefix(m_home.makeDir("bare"), m_home.makeDir("barepool"));
    const std::pair<const char*, const char*> plugins[] = {{"CONTROLLER", "CNTRLRPT"},
                                                           {"PID CONTROLLER", "PIDRPT"},
                                                           {"CONTROL VALVE", "CTRLVRPT"},
                                                           {"RAMP CONTROLLER", "RAMPRPT"}};
    for (const auto& [model, format] : plugins) {
        SCOPED_TRACE(model);
        host().clear();
        Plugin p(model);
        vq4::UnitOpDataArray d(2, 2, "U2", model);
        EXPECT_EQ(p.report()(2, 2, "U2", &d), nullptr);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes().front(), std::string("Missing report format file\r\n--> ") + format);
    }
    SetSystemAndPoolPathPrefix(system, pool);
}
