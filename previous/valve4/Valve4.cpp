// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve plug-in "CONTROL VALVE" of dynamic runs: its stem follows the demand of a
/// PID controller unit with a first-order lag, the flow through it follows from its coefficient,
/// characteristic and the pressures on both sides (critical flow included); the flow is set on
/// its inlet, the outlet is the inlet flashed to the downstream pressure, and each step leaves a
/// history record (".CVI"/".CVR").
#include "basekit/BaseStrings.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkf.h"
#include "basekit/RunFlags.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkCompArray.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/controller4/ControlShared.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/pidcontrol4/HistoryDlgMembers.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/valve4/ValveFormulas.h"
#include "previous/valve4/ValveKeys.h"
#include "previous/valve4/ValveSheetMembers.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Calculates a control valve one time step at a time and supplies its input sheet, plots and
// report. ValveCalculate makes a ValveModel for one call, which reads the parameters, finds the
// downstream pressure, moves the stem, computes the flow and updates both streams. The model is
// gone after the call, so what the next step needs, such as stem position, flow coefficient and
// critical flow factor, is written back to the unit's data array. One table ties item keys to
// labels, units and formats for calculation, sheet, plots and report. The exported functions at
// the end pass the host's calls on to these parts.
constexpr const char* ValveModelName = "CONTROL VALVE";
constexpr const char* ValveReportTemplate = "CTRLVRPT";
// Keys run from 0 to 44; key 0 is a row without a label.
constexpr int ValveRows = 45;
constexpr unsigned ValveStatusBase = 32900; ///< the text of status code c is string 32800 + c
constexpr unsigned WaterID = 62;
constexpr const char* ValveIndexExt = ".CVI";
constexpr const char* ValveRecordExt = ".CVR";

struct ValveRow
{
    int kind;
    int units;
    const char* format;
    const char* text;
};

// The position of a row is the item's key, used both in the stored data and in row(), so rows must
// not be moved or inserted in between. Kind 0 marks flags, 1 whole numbers and 3 real numbers; the
// second column is the unit type, for example 20 on every pressure and 5 on every time.
const ValveRow ValveRowTexts[ValveRows] = {
    {0, 0, nullptr, nullptr},
    {3, 0, "%12.4f", "Valve flow coefficient"},
    {3, 0, "%12.4f", "Rangeability"},
    {1, 0, "%u", "Valve type"},
    {3, 0, "%12.4f", "Critical flow factor"},
    {3, 20, "%12.4f", "Supply pressure"},
    {3, 20, "%12.4f", "Downstream pressure"},
    {1, 0, "%u", "Controller ID"},
    {3, 0, "%12.4f", "Valve position"},
    {3, 0, "%12.4f", "Valve time constant"},
    {3, 0, "%12.4f", "Valve Av"},
    {3, 0, "%12.4f", "Valve Bv"},
    {3, 17, "%12.4f", "Calculated flow rate"},
    {3, 0, "%12.4f", "Controller output"},
    {3, 0, "%12.4f", "Steady state position"},
    {3, 0, "%12.4f", "Controller output SS"},
    {1, 0, "%u", "Destination ID"},
    {1, 0, "%u", "Variable Number"},
    {1, 0, nullptr, "Phase option"},
    {3, 8, "%12.4f", "Static head"},
    {1, 0, nullptr, "Valve option"},
    {3, 5, "%12.4f", "Time interval"},
    {3, 5, "%12.4f", "End time"},
    {1, 0, "%u", "Ctrlr userID"},
    {1, 0, "%u", "Dest userID"},
    {3, 16, "%12.4f", "Maximum flow rate"},
    {3, 20, "%12.4f", "Pressure drop"},
    {0, 0, nullptr, "Plot mass flow rate"},
    {0, 0, nullptr, "Plot valve position"},
    {0, 0, nullptr, "Plot downstream P"},
    {0, 0, nullptr, "Plot pressure drop"},
    {0, 0, nullptr, "Plot upstream P"},
    {3, 5, "%8.4f", "Plot time"},
    {1, 0, "%u", "Plot frequency"},
    {3, 0, "%12.4g", "Plot y-axis min"},
    {3, 0, "%12.4g", "Plot y-axis max"},
    {0, 0, nullptr, "Turn on dynamic plot"},
    {0, 0, nullptr, "Save dynamic history"},
    {0, 0, nullptr, "Save mass flow rate"},
    {0, 0, nullptr, "Save valve position"},
    {0, 0, nullptr, "Save downstream P"},
    {0, 0, nullptr, "Save pressure drop"},
    {0, 0, nullptr, "Save upstream P"},
    {7, 0, nullptr, "History plot settings"},
    {0, 0, nullptr, "Manually set up the control valve position"},
};

// Indexed by the status code. ReportStatus passes user id, code and one extra value in this order,
// so the placeholders must keep it; text 20 is the one that uses the third value, for the
// destination's user id.
const char* const ValveStatusTexts[21] = {
    "CTRV%u : Control valve is completed",
    "CTRV%u : ERROR%u Down stream pressure is not specified. Please give the destination ID",
    "CTRV%u : ERROR%u User specified a non-exist controller",
    "CTRV%u : ERROR%u Destination UOP does not exist",
    "CTRV%u : WARNING%u No data of terminate time",
    "CTRV%u : ERROR%u Time scheme is not correct",
    "CTRV%u : ERROR%u User specified a non-exist destination",
    "CTRV%u : ERROR%u No pressure data in the destination unit op",
    "CTRV%u : WARNING%u Error in one-time-calculation function",
    "CTRV%u : WARNING%u Error TP flash diverged, trivial results",
    "CTRV%u : WARNING%u Error in get-one-time-values function",
    "CTRV%u : WARNING%u Error in FuncValve",
    "CTRV%u : WARNING%u Error in UpdateDataFile function",
    "CTRV%u : WARNING%u Control valve is completed with error",
    "CTRV%u : ERROR%u Controller output does not exist",
    "CTRV%u : ERROR%u  HSP flash diverged, trivial results",
    "CTRV%u : ERROR%u  Pressure of upper stream less than that of down stream",
    "CTRV%u : ERROR%u  Unpredictable error",
    "Please specify the controller ID in control valve data entry",
    "CTRV%u : ERROR%u Control valve has a wrong rangeability",
    "CTRV%u : ERROR%u Cannot find the xRef table of unit Op %u",
};

// Keeps the item table and the strings its label ids refer to together, since both are filled from
// the same rows.
struct ValveTables
{
    UnitOpData table[ValveRows];
    tav::res::ResourceModule module {"valve4"};
};

// Built on first use and kept for the life of the program, so references from row() and
// valveResources stay valid.
const ValveTables& valveTables()
{
    static const ValveTables tables = [] {
        ValveTables t;
        for (int i = 0; i < ValveRows; ++i) {
            const ValveRow& r = ValveRowTexts[i];
            // Key i gets label string 32768 + i, so the downstream pressure, key 6, has string
            // 32774. Key 0 gets label id 0, which ValveXRefArray turns into an empty label.
            t.table[i] = {unsigned(i), i ? 32768u + unsigned(i) : 0u, r.kind, r.units, r.format};
            if (i)
                t.module.addString(32768 + i, r.text);
        }
        // Status code 9 becomes string 32909. The labels end at 32812, so the two ranges do not
        // meet.
        for (unsigned c = 0; c < 21; ++c)
            t.module.addString(ValveStatusBase + c, ValveStatusTexts[c]);
        return t;
    }();
    return tables;
}

const tav::res::ResourceModule& valveResources()
{
    return valveTables().module;
}

// There is no range check: the key must be below 45.
const UnitOpData& row(unsigned key)
{
    return valveTables().table[key];
}

/// Status codes shown in a message box; the others go to the message window.
bool boxedStatus(int code)
{
    return code == 1 || code == 6 || code == 18 || code == 19 || code == 20;
}

/// The component flows of a stream by position in the job's list.
std::vector<float>
compFlows(const StreamDataArray& s, const std::vector<unsigned>& ids, double scale = 1.0)
{
    // The vector has 200 zero entries beyond the component list and at least 201 in all. Callers
    // hand bare pointers to the flash and density routines and size the output vectors by this
    // one, so a shorter vector here shortens all those buffers.
    std::vector<float> z(std::max<std::size_t>(ids.size(), 1) + 200, 0.0f);
    for (std::size_t i = 0; i < ids.size(); ++i)
        z[i] = float(s.GetCompFlowRate(ids[i]) * scale);
    return z;
}

// The work of one time step. The two streams are borrowed from the caller and changed in place.
// The methods build on each other's fields, so ReadInput, the one-time values,
// GetDownstreamPressure, FuncValve and UpdateStreams have to run in that order.
class ValveModel
{
public:
    ValveModel(unsigned recID,
               unsigned userID,
               unsigned step,
               double dt,
               StreamDataArray* inlet,
               StreamDataArray* outlet)
        : m_recID(recID)
        , m_userID(userID)
        , m_counter(step)
        , m_dt(dt)
        , m_inlet(inlet)
        , m_outlet(outlet)
    {
        // This is the time at the start of the step; FuncValve later moves it to the end. The
        // tests for time zero in ReadInput and GetDownstreamPressure depend on that order.
        m_time = GetDynamicCurrentTime();
        if (const NkCompArray* comps = GetCompArray())
            for (int i = 0; i < comps->GetSize(); ++i) {
                m_compIDs.push_back(comps->GetCompID(i));
                // Water is remembered by its position as well, because the vapor pressure routine
                // takes the position in the list and not the component id.
                if (comps->GetCompID(i) == WaterID) {
                    m_water = true;
                    m_waterPos = i;
                }
            }
        if (const NkCompArray* elec = GetElecArray())
            m_elecCount = unsigned(elec->GetSize());
    }

    int status() const { return m_status; }
    unsigned stepNumber() const { return m_step; }
    double time() const { return m_time; }

    // Tells the user about a code but does not store it; callers set m_status or their return
    // value themselves.
    void ReportStatus(int code, unsigned value = 0)
    {
        OpenControlMsgWin();
        if (boxedStatus(code))
            PrintfMsgBox(ValveStatusBase + unsigned(code), m_userID, unsigned(code), value);
        else
            MsgWinAddLine(ValveStatusBase + unsigned(code), m_userID, unsigned(code), value);
    }

    // Takes the parameters into the model and writes defaults for missing ones back into the data,
    // so that sheet and report show the values really used. Items that are absent leave the fields
    // at their initial values. A bad rangeability or a missing pressure is noted and reading goes
    // on, while a missing controller ends it at once. Any result but 0 stops the calculation
    // before a stream is touched.
    int ReadInput(UnitOpDataArray& d)
    {
        int status = 0;
        d.UnloadFloatObj(m_cv, row(V_COEF), 0);
        double r = 0.0;
        d.UnloadFloatObj(r, row(V_RANGE), 0);
        // A negative rangeability is an error, but 0 means not given and becomes 10.
        if (r < 0.0) {
            ReportStatus(19);
            status = 19;
            m_R = r;
        } else if (r == 0.0) {
            m_R = 10.0;
            d.LoadFloatObj(row(V_RANGE), 10.0, 0);
        } else {
            m_R = r;
        }
        d.UnloadIntObj(m_type, row(V_TYPE));
        d.UnloadFloatObj(m_FL, row(CRIT_FF), 0);
        d.UnloadFloatObj(m_P2, row(P_DOWNSTR), 0);
        d.UnloadUIntObj(m_destRec, row(DEST_ID));
        // Either source is enough: a destination unit supplies the pressure later, in
        // GetDownstreamPressure.
        if (m_destRec == 0 && m_P2 == 0.0) {
            ReportStatus(1);
            status = 1;
        }
        d.UnloadFloatObj(m_x, row(V_POSITN), 0);
        d.UnloadFloatObj(m_tau, row(TIME_CONST), 0);
        double av = 0.0, bv = 0.0;
        d.UnloadFloatObj(av, row(AV), 0);
        d.UnloadFloatObj(bv, row(BV), 0);
        // Zero counts as not given for both coefficients, so an entered 0 is replaced too. The
        // defaults turn a controller signal of 4 to 20 into a position of 0 to 1: 0.0625 * 4 -
        // 0.25 = 0 and 0.0625 * 20 - 0.25 = 1.
        if (av == 0.0) {
            av = 0.0625;
            d.LoadFloatObj(row(AV), av, 0);
        }
        if (bv == 0.0) {
            bv = 0.25;
            d.LoadFloatObj(row(BV), bv, 0);
        }
        m_Av = av;
        m_Bv = bv;
        d.UnloadUIntObj(m_ctrlRec, row(CTRL_ID));
        if (m_ctrlRec == 0) {
            ReportStatus(18);
            return 18;
        }
        NkUnitOp* ctrl = FindUnitOpByRecID(m_ctrlRec);
        // The data below are searched by the labels of this controller model, so a unit of another
        // model is refused with the same code as a missing one.
        if (!ctrl || ctrl->GetModelName() != "PID CONTROLLER") {
            ReportStatus(2);
            return 2;
        }
        m_ctrlUser = ctrl->GetUserID();
        d.LoadUIntObj(row(CV_CTRL_USRID), m_ctrlUser);
        UnitOpInput store(0);
        std::unique_ptr<UnitOpDataArray> cd(store.LoadData(ctrl));
        if (cd) {
            // The controller's values are found by label text through its cross-reference list, so
            // this code needs no knowledge of the controller's keys. The three texts must match
            // the labels there exactly; a label not found leaves the field at its initial value.
            std::unique_ptr<NkDataArray> list(LoadDataXRefArray(ctrl));
            int met = 0;
            // Stops early once all three labels have been met; a null list skips the loop.
            for (int i = 0; list && i < list->GetSize() && met < 3; ++i) {
                const auto* e = dynamic_cast<const UnitOpDataDescriptor*>(list->GetAt(i));
                if (!e)
                    continue;
                float v = 0.0f;
                const bool got = cd->UnloadFloatData(v, e->GetDataID()) != 0;
                if (e->GetLabel() == "Steady state output") {
                    // A listed item without a stored value gives 0, not the initial 4.0, which
                    // remains only if the label or the controller's data are missing.
                    m_uss = got ? v : 0.0;
                    ++met;
                } else if (e->GetLabel() == "Controller output") {
                    m_u = got ? v : 0.0;
                    ++met;
                } else if (e->GetLabel() == "Total time") {
                    // A total time that is absent or 0 is replaced by that of the dynamic run.
                    m_total = got && v != 0.0f ? double(v) : GetDynamicTotalTime();
                    ++met;
                }
            }
            // At time zero the steady state output stands in for the current controller output.
            if (m_time == 0.0)
                m_u = m_uss;
        }
        d.UnloadIntObj(m_phase, row(PHASE_OPT));
        d.UnloadIntObj(m_option, row(V_OPTION));
        d.UnloadFloatObj(m_maxMolar, row(MAX_FLOWRATE), 0);
        return status;
    }

    // Runs at step 0 of time zero and stores what later steps take from GetOneTimeValues. The
    // critical flow factor from the valve option replaces the one ReadInput found in the data.
    int OneTimeCalculation(UnitOpDataArray& d)
    {
        m_FL = CriticalFlowFactor(m_option);
        d.LoadFloatObj(row(CRIT_FF), m_FL, 0);
        // The stem position that belongs to the steady output: with the default coefficients an
        // output of 12 gives 0.0625 * 12 - 0.25 = 0.5. It is stored for display and report; the
        // working position m_x is not changed.
        m_xss = m_Av * m_uss - m_Bv;
        d.LoadFloatObj(row(CV_TIME_INTERVAL), m_dt, 0);
        d.LoadFloatObj(row(END_TIME), m_total, 0);
        d.LoadFloatObj(row(SS_CTRL_OUT), m_uss, 0);
        d.LoadFloatObj(row(SS_POSITN), m_xss, 0);
        return 0;
    }

    // Takes the factor and end time saved by the first step. These replace what ReadInput has just
    // set, so the whole run uses the same values.
    int GetOneTimeValues(UnitOpDataArray& d)
    {
        d.UnloadFloatObj(m_FL, row(CRIT_FF), 0);
        d.UnloadFloatObj(m_total, row(END_TIME), 0);
        d.UnloadUIntObj(m_ctrlRec, row(CTRL_ID));
        return 0;
    }

    // Settles m_P2 from one of three sources: the destination unit's current pressure, the
    // pressure of the outlet stream, or the entered value. The result goes into both the data and
    // the outlet. Returns 0 or the code of the last problem.
    int GetDownstreamPressure(UnitOpDataArray& d)
    {
        int status = 0;
        if (m_destRec != 0) {
            NkUnitOp* dest = FindUnitOpByRecID(m_destRec);
            if (!dest) {
                ReportStatus(6);
                status = 6;
            } else {
                m_destUser = dest->GetUserID();
                d.LoadUIntObj(row(CV_DEST_USRID), m_destUser);
                std::unique_ptr<NkDataArray> list(LoadDataXRefArray(dest));
                if (!list) {
                    ReportStatus(20, m_destUser);
                    status = 20;
                } else {
                    for (int i = 0; i < list->GetSize(); ++i) {
                        // Entries are matched by label, as for the controller, and the first match
                        // ends the search.
                        const auto* e = dynamic_cast<const UnitOpDataDescriptor*>(list->GetAt(i));
                        if (!e || e->GetLabel() != "Current pressure")
                            continue;
                        UnitOpInput store(0);
                        std::unique_ptr<UnitOpDataArray> dd(store.LoadData(dest));
                        float p = 0.0f;
                        // A stored pressure of 0 is replaced by 14.5. If the item is absent or the
                        // unit has no data, the value from ReadInput stays.
                        if (dd && dd->UnloadFloatData(p, e->GetDataID()))
                            m_P2 = p != 0.0f ? double(p) : 14.5;
                        break;
                    }
                }
            }
        }
        // Without a destination the entered pressure counts at time zero only; afterwards the
        // outlet stream's pressure rules, so a change made there during the run takes effect.
        if (m_destRec == 0 && m_time != 0.0)
            m_P2 = m_outlet->GetPressure();
        if (m_P2 != 0.0) {
            d.LoadFloatObj(row(P_DOWNSTR), m_P2, 0);
            m_outlet->PutPressure(m_P2);
        } else {
            ReportStatus(1);
            status = 1;
        }
        return status;
    }

    // Computes the flow for this step: pressures first, then fluid properties or valve sizing,
    // then the stem, then the flow. conditions() collects fields that the earlier parts set, so
    // the order cannot be changed. Returns m_status, which is also nonzero when the flash in
    // properties() fails.
    int FuncValve(UnitOpDataArray& d)
    {
        m_status = 0;
        m_time = GetDynamicCurrentTime() + m_dt;
        // One more than the caller's counter, because plot step 0 is used for opening the plot;
        // the first computed point is number 1.
        m_step = m_counter + 1;
        m_maxMass = m_maxMolar * m_inlet->GetMW();
        m_P1 = m_inlet->GetPressure();
        // A downstream pressure more than 0.02 above the inlet stops the step: 20.0 against 20.1
        // fails, since 20.02 is below 20.1. m_W is still 0 here, so UpdateStreams sets the tiny
        // substitute flow.
        if (m_P1 + 0.02 < m_P2) {
            ReportStatus(16);
            m_status = 16;
            UpdateStreams();
            return 16;
        }
        // Keeps a pressure drop of 0.02 at the least. With 30.00 upstream and 30.01 downstream, P2
        // becomes 29.98, and the outlet is changed to match.
        if (m_P1 - m_P2 < 0.02) {
            m_P2 = m_P1 - 0.02;
            m_outlet->PutPressure(m_P2);
        }
        m_dP = m_P1 - m_P2;
        double rho = 0.0;
        m_Pchk = 0.0;
        // A coefficient of 0 asks for the valve to be sized for the maximum flow. The result is
        // stored, so the following steps read it and take the other branch.
        if (m_cv == 0.0) {
            m_cv = SizeValve(rho);
            d.LoadFloatObj(row(V_COEF), m_cv, 0);
        } else {
            m_Pchk = GetFlowProperties(rho);
        }
        // A manual position is used as entered, without lag. Otherwise the stem moves towards the
        // position demanded by the controller, except at time zero, where it keeps the stored
        // position.
        int manual = 0;
        d.UnloadBoolObj(manual, row(CV_MANUAL_POSITN));
        if (manual)
            d.UnloadFloatObj(m_x, row(V_POSITN), 0);
        else if (m_ctrlRec != 0 && GetDynamicCurrentTime() != 0.0)
            m_x = PositionLag(m_x, m_Av * m_u - m_Bv, m_tau, m_dt);
        const double f = ValveCharacteristic(m_type, m_R, m_x);
        // m_W enters as the last argument and is replaced by the result; in a new model it is 0.
        m_W = ValveFlow(conditions(rho), m_cv, f, m_W);
        // The next step's lag starts from this stored position, because ReadInput loads it into
        // the new model. Without it the stem would not move on from step to step.
        d.LoadFloatObj(row(V_POSITN), m_x, 0);
        d.LoadFloatObj(row(CTRL_OUT), m_u, 0);
        d.LoadFloatObj(row(MASS_RATE), m_W, 0);
        return m_status;
    }

    // Sets the computed flow on the inlet at unchanged composition and makes the outlet from it at
    // the downstream pressure. Only the outlet is stored here; the inlet follows through
    // storeInlet.
    void UpdateStreams()
    {
        // Old total, heat rate and fractions are read first, because the loop below overwrites the
        // flows they come from.
        const double F = m_inlet->GetTotalFlow();
        const double H = m_inlet->GetHeatRate();
        std::vector<double> frac(m_compIDs.size(), 0.0);
        for (std::size_t i = 0; i < m_compIDs.size(); ++i)
            frac[i] = F != 0.0 ? m_inlet->GetCompFlowRate(m_compIDs[i]) / F : 0.0;
        const double mw = m_inlet->GetMW();
        // From mass to molar flow: 1800 at a molar mass of 18 gives 100.
        double n = mw != 0.0 ? m_W / mw : 0.0;
        // No flow is replaced by 1e-8. With a true zero the component flows would all be 0 and the
        // composition could not be recovered from them in the next step.
        if (n == 0.0 || m_dP < 0.0)
            n = 1e-8;
        for (std::size_t i = 0; i < m_compIDs.size(); ++i)
            m_inlet->PutCompFlowRate(m_compIDs[i], frac[i] * n);
        m_inlet->PutTotalFlow(n);
        if (m_P1 == 0.0)
            m_P1 = m_inlet->GetPressure();
        // m_T is still 0 when FuncValve left early, before the properties were fetched.
        if (m_T == 0.0)
            m_T = m_inlet->GetTemperature();
        // An empty inlet keeps its heat rate per mole of the new flow undefined: none is set.
        if (F != 0.0)
            m_inlet->PutHeatRate(n / F * H);
        *m_outlet = *m_inlet;
        double t = m_T, vf = 0.0;
        // Phase option 1, liquid, skips the flash and keeps the inlet temperature with no vapor.
        // The others are flashed at the downstream pressure with the inlet's heat rate, so the
        // temperature can change across the valve.
        if (m_phase != 1) {
            std::vector<float> z = compFlows(*m_inlet, m_compIDs);
            const std::size_t w = z.size();
            std::vector<float> vap(w), liq(w), k(w), species(w);
            float vflow = 0, lflow = 0, tout = float(m_T), hv = 0, hl = 0, htot = 0, vfrac = 0;
            if (HSPFlash(z.data(), m_P2, m_inlet->GetHeatRate(), 0, m_T, vap.data(), liq.data(),
                         &vflow, &lflow, &tout, &hv, &hl, &htot, k.data(), &vfrac,
                         species.data()) != 0) {
                // A diverged flash does not end the step: temperature and vapor fraction are taken
                // as the routine left them, and the status makes ValveCalculate report failure.
                ReportStatus(15);
                m_status = 15;
            }
            t = tout;
            vf = vfrac;
        }
        m_outlet->PutTemperature(t);
        m_outlet->PutPressure(m_P2);
        m_outlet->PutMoleVaporFrac(vf);
        storeStream(m_outlet);
    }

    // Writes the results into the unit's data first and then copies the same items into a history
    // record, so both agree. At step 0 it runs twice: before FuncValve with the start time and
    // flow, drop and upstream pressure still at 0, and after it with the end time.
    void UpdateDataFile(UnitOpDataArray& d)
    {
        d.LoadFloatObj(row(MASS_RATE), m_W, 0);
        d.LoadFloatObj(row(V_POSITN), m_x, 0);
        d.LoadFloatObj(row(P_DOWNSTR), m_P2, 0);
        d.LoadFloatObj(row(PRES_DROP), m_dP, 0);
        d.LoadFloatObj(row(P_UPSTR), m_P1, 0);
        UnitOpDataArray record;
        // The record gets clones, since the originals stay in the unit's data.
        if (const UnitOpID* id = d.GetUnitOpID())
            record.AddData(static_cast<NkData*>(id->Clone()));
        record.AddData(new Nkf(CV_PLOT_TIME, m_time));
        for (unsigned key : {unsigned(MASS_RATE), unsigned(V_POSITN), unsigned(P_DOWNSTR),
                             unsigned(PRES_DROP), unsigned(P_UPSTR)})
            if (const NkData* item = d.GetData(key, 1))
                record.AddData(static_cast<NkData*>(item->Clone()));
        StoreControlHistory(m_recID, ValveIndexExt, ValveRecordExt, &record, m_time);
    }

    void storeInlet() { storeStream(m_inlet); }

private:
    // Gathers the inputs of the valve formulas. Temperature, gravity and choked pressure must have
    // been set before, by GetFlowProperties or SizeValve.
    ValveConditions conditions(double rho) const
    {
        ValveConditions c;
        c.phase = m_phase;
        c.FL = m_FL;
        c.P1 = m_P1;
        c.P2 = m_P2;
        c.dP = m_dP;
        c.G = m_G;
        c.T = m_T;
        c.rho = rho;
        c.Pchk = m_Pchk;
        // The steam case needs the water flow to equal the total flow exactly, so a trace of
        // another component rules it out.
        c.steam = m_water && m_inlet->GetCompFlowRate(WaterID) == m_inlet->GetTotalFlow();
        // m_water is tested first because m_waterPos is no valid list position without water.
        c.saturated = m_water && VP(short(m_waterPos), m_T) == m_P1;
        return c;
    }

    /// Density or choked pressure of the (scaled) composition at the inlet's state.
    double properties(double& rho, double scale, double total)
    {
        // Fills one of two results by phase option. Vapor and two-phase flow set rho and return 0;
        // liquid returns the choked pressure and leaves rho as the caller set it.
        std::vector<float> z = compFlows(*m_inlet, m_compIDs, scale);
        double pchk = 0.0;
        if (m_phase == 0) {
            float d = 0.0f;
            VDense(z.data(), m_T, m_P1, &d);
            rho = d;
        } else if (m_phase == 1) {
            const float pv = GetBubbleP(z.data(), m_T, m_P1);
            std::vector<float> y(z.size(), 0.0f);
            // The flows in z are already scaled, so total must be the scaled total. With a flow of
            // 50 scaled by 2, a component of 30 becomes 60, and 60 / 100 is the fraction 0.6.
            for (std::size_t i = 0; i < m_compIDs.size(); ++i)
                y[i] = total != 0.0 ? float(z[i] / total) : 0.0f;
            float tc = 0, pc = 0, omega = 0;
            Critical(y.data(), &tc, &pc, &omega);
            // Without a usable critical pressure the upstream pressure stands in for the choked
            // pressure.
            pchk = pc > 0.0f ? ChokedLiquidPressure(m_P1, pv, pc) : m_P1;
        } else if (m_phase == 2) {
            const std::size_t w = z.size();
            std::vector<float> vap(w), liq(w), k(w), species(w);
            float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0;
            if (TPFlash(z.data(), 0.0, m_T, m_P1, vap.data(), liq.data(), &vflow, &lflow, &hv, &hl,
                        &htot, &vfrac, k.data(), &dh, species.data()) != 0) {
                // The code is kept in m_status, which FuncValve returns, while the calculation
                // goes on with the flash's output.
                m_status = 9;
                ReportStatus(9);
            }
            const NkCompArray* comps = GetCompArray();
            double mv = 0.0, ml = 0.0;
            for (std::size_t i = 0; i < m_compIDs.size(); ++i) {
                const double mw = comps ? comps->GetCompMW(int(i)) : 0.0;
                // Molar flows are weighted by molar mass, because the mixing rule below needs the
                // vapor share by mass.
                mv += mw * vap[i];
                ml += mw * liq[i];
            }
            const double wv = mv + ml > 0.0 ? mv / (mv + ml) : 0.0;
            float rl = 0.0f, rv = 0.0f;
            LDense(liq.data(), m_T, m_P1, &rl);
            VDense(vap.data(), m_T, m_P1, &rv);
            // Specific volumes are averaged by mass, not densities. With densities of 50 and 0.5
            // and 0.1 of the mass as vapor, the volume is (2 - 0.02) * 0.1 + 0.02 = 0.218, so rho
            // is about 4.59. If either density is not positive, rho is 0.
            rho = rl > 0.0f && rv > 0.0f ? 1.0 / ((1.0 / rv - 1.0 / rl) * wv + 1.0 / rl) : 0.0;
        }
        return pchk;
    }

    // Sets m_T and m_G on the way, which conditions() and UpdateStreams read afterwards, and
    // returns the choked pressure for the actual flow.
    double GetFlowProperties(double& rho)
    {
        m_T = m_inlet->GetTemperature();
        m_G = m_inlet->GetSG();
        return properties(rho, 1.0, m_inlet->GetTotalFlow());
    }

    double SizeValve(double& rho)
    {
        m_T = m_inlet->GetTemperature();
        m_G = m_inlet->GetSG();
        const double F = m_inlet->GetTotalFlow();
        // Scales the inlet to the maximum flow at the same composition: 50 against a maximum of
        // 100 gives 2. An empty inlet gives 0.
        const double scale = F != 0.0 ? m_maxMolar / F : 0.0;
        // Stored here and not by the caller, because conditions() on the next line reads m_Pchk.
        m_Pchk = properties(rho, scale, m_maxMolar);
        return ValveSizeCoefficient(conditions(rho), m_maxMass, m_cv);
    }

    void storeStream(StreamDataArray* data)
    {
        const StreamID* id = data->GetStreamID();
        // A stream without an identity, or one not found by its record id, is skipped without a
        // message.
        NkStream* stream = id ? FindStreamByRecID(id->m_recID) : nullptr;
        if (!stream)
            return;
        StreamInput store(2);
        store.StoreData(data, 3, stream);
    }

    unsigned m_recID, m_userID;
    int m_status = 0;
    unsigned m_counter = 0, m_step = 0;
    unsigned m_elecCount = 0;
    unsigned m_ctrlUser = 0, m_ctrlRec = 0, m_destUser = 0, m_destRec = 0;
    std::vector<unsigned> m_compIDs;
    double m_time = 0.0, m_dt = 0.0, m_total = 0.0;
    // The initial controller signal of 4.0 corresponds to a closed valve with the default
    // coefficients, and a coefficient m_cv of 0 is what asks for sizing.
    double m_FL = 0.98, m_u = 4.0, m_uss = 4.0, m_cv = 0.0, m_maxMass = 0.0, m_maxMolar = 0.0;
    double m_W = 0.0, m_G = 1.0;
    int m_phase = 0;
    double m_Av = 0.0625, m_Bv = 0.25;
    int m_type = 0;
    double m_x = 0.0, m_xss = 0.0, m_R = 10.0, m_tau = 0.0, m_Pchk = 0.0;
    double m_P2 = 0.0, m_dP = 0.0, m_P1 = 0.0, m_T = 0.0;
    int m_option = 0;
    bool m_water = false;
    // Only a filler while the job has no water; code reading it must check m_water first.
    int m_waterPos = 5000000;
    StreamDataArray* m_inlet;
    StreamDataArray* m_outlet;
};

// ---- The run-time plot ----

/// One value of the run-time plot.
struct ValvePlotValue
{
    int sequence;
    double value;
    std::string label;
};

// The order must match the names in valveCurveLabel and the run of plot flags starting at
// CV_PLOT_MASS_RATE, because all three are addressed by the same index k.
const unsigned ValveCurveValues[5] = {MASS_RATE, V_POSITN, P_DOWNSTR, PRES_DROP, P_UPSTR};

std::string valveCurveLabel(int k)
{
    static const char* const names[5] = {"Flow rate", "Valve position", "Down str P", "P drop",
                                         "Up str P"};
    // Curve 0 is a mass flow, curve 1 has no unit and the other three are pressures.
    const std::string unit = k == 0   ? GetMassRateStr(-1, -1)
                             : k == 1 ? std::string()
                                      : std::string(GetPressureStr(-1));
    return std::string(names[k]) + " " + unit;
}

/// The values of the set flags from `firstFlag` on (the run-time or the history flags).
std::vector<ValvePlotValue>
ValvePlotValues(const UnitOpDataArray& values, const UnitOpDataArray& flags, unsigned firstFlag)
{
    std::vector<ValvePlotValue> list;
    for (int k = 0; k < 5; ++k) {
        // A flag is set when its item exists, so its value is not read.
        if (!flags.GetData(firstFlag + unsigned(k), 1))
            continue;
        double v = 0.0;
        values.UnloadFloatObj(v, row(ValveCurveValues[k]), 1);
        // Numbered by position in the list, not by k: with only valve position and upstream
        // pressure chosen, they get 1 and 2.
        list.push_back({int(list.size()) + 1, v, valveCurveLabel(k)});
    }
    return list;
}

// The title also serves to find the open plot again, so user id and label must give the same text
// at every step.
std::string ValvePlotTitle(unsigned userID, const UnitOpDataArray& d)
{
    const UnitOpID* id = d.GetUnitOpID();
    return tav::format("Control Valve <%u> -%s Dynamic Plot", userID,
                       id ? id->m_label.c_str() : "");
}

/// Opens the plot at step 0; later steps add their points every plot-frequency steps.
void ValveRunTimePlot(unsigned userID, UnitOpDataArray& d, unsigned stepNumber, double time)
{
    if (!d.GetData(CV_DYN_PLOT_ON, 1))
        return;
    // The values come from the same data array as the flags, so the step's results must be stored
    // before the plot is called.
    const std::vector<ValvePlotValue> values = ValvePlotValues(d, d, CV_PLOT_MASS_RATE);
    std::vector<double> ys;
    for (const ValvePlotValue& v : values)
        ys.push_back(v.value);
    const double x = GetTime(time, -1);
    const std::string title = ValvePlotTitle(userID, d);
    if (stepNumber == 0) {
        std::vector<std::string> labels;
        for (const ValvePlotValue& v : values)
            labels.push_back(v.label);
        double yMin = 0.0, yMax = 0.0;
        d.UnloadFloatObj(yMin, row(CV_PLOT_Y_MIN), 0);
        d.UnloadFloatObj(yMax, row(CV_PLOT_Y_MAX), 0);
        // An upper limit of 0 counts as not given and becomes 1.
        if (yMax == 0.0)
            yMax = 1.0;
        // The time axis runs from the current time to the end of the whole dynamic run, converted
        // like the points themselves.
        NkXYDoc* doc = OpenControlPlot(title, labels, std::string("Time ") + GetTimeStr(-1),
                                       labels.empty() ? "" : labels[0], x,
                                       GetTime(GetDynamicTotalTime(), -1), yMin, yMax);
        AddControlPlotPoints(doc, x, ys);
        return;
    }
    unsigned frequency = 0;
    d.UnloadUIntObj(frequency, row(CV_PLOT_FREQ));
    // Zero would make the remainder below a division by zero. It becomes 1, which plots every
    // step, and is stored so the sheet shows it.
    if (frequency == 0) {
        frequency = 1;
        d.LoadUIntObj(row(CV_PLOT_FREQ), frequency);
    }
    // With a frequency of 5, points are added at steps 5, 10, 15 and so on.
    if (stepNumber % frequency == 0)
        AddControlPlotPoints(FindNkXYDoc(title), x, ys);
}

// ---- Report ----

const UnitOpDataArray*& valveReportData()
{
    // The field functions get no data argument, so they reach the unit through this pointer. It is
    // returned by reference because ValveBuildReport passes the variable itself to the report
    // builder.
    static const UnitOpDataArray* data = nullptr;
    return data;
}

// Declared ahead because the field functions look up their row in the table, while the table in
// turn names the functions.
const BldRptTable* valveReportTable();

int valveIdentity(std::vector<std::string>&,
                  std::string& out,
                  const std::string& format,
                  const std::string&,
                  int,
                  int)
{
    const std::string text = ControlUnitIdentity(valveReportData());
    // Without an identity the field stays empty, but the function still returns 1, as the other
    // field functions here do.
    if (!text.empty())
        FormatReportField(out, format, text);
    return 1;
}

int valveChoice(std::vector<std::string>&,
                std::string& out,
                const std::string& format,
                const std::string&,
                int r,
                int)
{
    // r is the row in the report table, whose id is the item key. One function can so serve all
    // three choice items.
    const unsigned key = valveReportTable()[r].id;
    // An absent item reads as choice 0.
    int v = 0;
    if (const UnitOpDataArray* d = valveReportData())
        d->UnloadIntObj(v, row(key));
    static const char* const options[] = {"Top-and-bottom-guided double port valve",
                                          "Top-entry valve",
                                          "Streamline angle valve",
                                          "Split body globe valve",
                                          "Single-port valve",
                                          "Single-port eccentric rotating",
                                          "Butterfly valve",
                                          "Control ball valve"};
    std::string text;
    if (key == V_TYPE)
        text = v == 0 ? "Equal percentage valve" : "Linear valve";
    else if (key == V_OPTION)
        text = options[v >= 0 && v < 7 ? v : 7];
    else
        text = v == 0 ? "Vapor flow" : v == 1 ? "Liquid flow" : "Vapor-liquid two phase flow";
    FormatReportField(out, format, text);
    return 1;
}

int valveUnitRef(std::vector<std::string>&,
                 std::string& out,
                 const std::string& format,
                 const std::string&,
                 int r,
                 int)
{
    // The data hold a record id, but the report shows the user id. A reference that is absent or
    // finds no unit leaves the field blank.
    unsigned rec = 0;
    if (const UnitOpDataArray* d = valveReportData())
        d->UnloadUIntObj(rec, row(valveReportTable()[r].id));
    if (const NkUnitOp* u = rec ? FindUnitOpByRecID(rec) : nullptr)
        FormatReportField(out, format, u->GetUserID());
    return 1;
}

int valveReal(std::vector<std::string>&,
              std::string& out,
              const std::string& format,
              const std::string&,
              int r,
              int)
{
    double v = 0.0;
    const UnitOpDataArray* d = valveReportData();
    // Zero is treated like an absent value, so a closed valve's position prints as a blank field.
    if (d && d->UnloadFloatObj(v, row(valveReportTable()[r].id), 1) && v != 0.0)
        FormatReportField(out, format, v);
    return 1;
}

int valveJobTitle(std::vector<std::string>&,
                  std::string& out,
                  const std::string& format,
                  const std::string&,
                  int,
                  int)
{
    FormatReportField(out, format, ControlJobTitle());
    return 1;
}

// Key, field name in the template and function that fills it. The row count of 24 is repeated in
// ValveBuildReport and has to be changed with the table. The ids of the identity and job title
// rows are not used by their functions.
const BldRptTable ValveReportRows[24] = {
    {0, "valve4ID", valveIdentity}, {3, "V_TYPE", valveChoice},    {20, "V_OPTION", valveChoice},
    {18, "PHASE_OPT", valveChoice}, {7, "CTRL_ID", valveUnitRef},  {1, "V_COEF", valveReal},
    {2, "V_RANGE", valveReal},      {4, "CRIT_FF", valveReal},     {9, "TIME_CONST", valveReal},
    {10, "AV", valveReal},          {11, "BV", valveReal},         {5, "P_UPSTR", valveReal},
    {6, "P_DOWNSTR", valveReal},    {26, "PRES_DROP", valveReal},  {15, "SS_CTRL_OUT", valveReal},
    {14, "SS_POSITN", valveReal},   {13, "CTRL_OUT", valveReal},   {8, "V_POSITN", valveReal},
    {19, "STATIC_HEAD", valveReal}, {12, "MASS_RATE", valveReal},  {25, "MAX_FLOWRATE", valveReal},
    {22, "END_TIME", valveReal},    {16, "DEST_ID", valveUnitRef}, {33, "JOB_TITLE", valveJobTitle},
};

const BldRptTable* valveReportTable()
{
    return ValveReportRows;
}

} // namespace

namespace {

/// The user id of the unit with that record id, as the sheet shows it; empty for none.
std::string unitUserText(const UnitOpDataArray& d, unsigned key)
{
    unsigned rec = 0;
    d.UnloadUIntObj(rec, row(key));
    const NkUnitOp* u = rec ? FindUnitOpByRecID(rec) : nullptr;
    return u ? tav::format("%u", u->GetUserID()) : std::string();
}

/// A typed user id into the entry as the unit's record id; an unknown one is told and the entry
/// kept.
void storeUnitRef(UnitOpDataArray& d, unsigned key, const std::string& text)
{
    // Empty text or text without a leading number parses to 0, which keeps the present reference.
    const unsigned user = unsigned(std::strtoul(text.c_str(), nullptr, 10));
    if (user == 0)
        return;
    if (const NkUnitOp* u = FindUnitOpByUserID(user))
        d.LoadUIntObj(row(key), u->GetRecID());
    else
        PrintfMsgBox(43757, user);
}

// The presence of the item is the value; storeFlag keeps to the same rule.
int flagOf(const UnitOpDataArray& d, unsigned key)
{
    return d.GetData(key, 1) ? 1 : 0;
}

void storeFlag(UnitOpDataArray& d, unsigned key, int on)
{
    // The old item is removed in either case, so switching a flag off leaves nothing behind.
    d.DeleteData(key);
    if (on)
        d.LoadBoolObj(row(key), 1);
}

} // namespace

// Shows the sheet from a separate window library and moves values between it and the unit's data.
// Returns 1 when the sheet was accepted and 2 otherwise, also when the library, its function or
// the data are missing. The data are changed only after acceptance.
int ValveGetUserInput(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&valveResources());
    // Has to live until run has returned, since run points into this library.
    tav::DynLib window;
    const auto run = window.open(tav::programDirectory() + "/valve4_gui.DLL")
                         ? reinterpret_cast<ValveInputSheetFn>(window.symbol("ValveInputSheet"))
                         : nullptr;
    if (!run || !data) {
        tav::host().messageBox("The input sheet of the control valve cannot be shown here",
                               ValveModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    UnitOpDataArray& d = *data;
    ValveSheetMembers m;
    // An absent item gives an empty text, so the sheet can show it as a blank field and not as 0.
    // The last argument is 1 here and for writing back, while the calculation uses 0 on the same
    // items.
    const auto text = [&d](unsigned key) {
        std::string t;
        d.UnloadFloatObj(t, row(key), 1);
        return t;
    };
    m.m_Coef = text(V_COEF);
    m.m_Range = text(V_RANGE);
    m.m_CritFF = text(CRIT_FF);
    m.m_Supply = text(P_UPSTR);
    m.m_Downstream = text(P_DOWNSTR);
    m.m_Position = text(V_POSITN);
    m.m_TimeConst = text(TIME_CONST);
    m.m_Av = text(AV);
    m.m_Bv = text(BV);
    m.m_MassRate = text(MASS_RATE);
    m.m_CtrlOut = text(CTRL_OUT);
    m.m_SSPosition = text(SS_POSITN);
    m.m_SSCtrlOut = text(SS_CTRL_OUT);
    m.m_MaxFlow = text(MAX_FLOWRATE);
    d.UnloadUIntObj(m.m_Frequency, row(CV_PLOT_FREQ));
    m.m_YMin = text(CV_PLOT_Y_MIN);
    m.m_YMax = text(CV_PLOT_Y_MAX);
    d.UnloadIntObj(m.m_Type, row(V_TYPE));
    d.UnloadIntObj(m.m_Phase, row(PHASE_OPT));
    d.UnloadIntObj(m.m_Option, row(V_OPTION));
    for (int k = 0; k < 5; ++k)
        m.m_PlotFlags[k] = flagOf(d, CV_PLOT_MASS_RATE + unsigned(k));
    m.m_PlotOn = flagOf(d, CV_DYN_PLOT_ON);
    m.m_SaveHistory = flagOf(d, CV_SAVE_HISTORY);
    m.m_Manual = flagOf(d, CV_MANUAL_POSITN);
    m.m_Controller = unitUserText(d, CTRL_ID);
    m.m_Destination = unitUserText(d, DEST_ID);
    // Leaves before the first write, so a cancelled sheet changes nothing.
    if (run(userID, label, &m) != 1)
        return 2;
    d.LoadFloatObj(row(V_COEF), m.m_Coef, 1);
    d.LoadFloatObj(row(V_RANGE), m.m_Range, 1);
    d.LoadIntObj(row(V_TYPE), m.m_Type);
    d.LoadFloatObj(row(CRIT_FF), m.m_CritFF, 1);
    d.LoadFloatObj(row(P_UPSTR), m.m_Supply, 1);
    d.LoadFloatObj(row(P_DOWNSTR), m.m_Downstream, 1);
    storeUnitRef(d, CTRL_ID, m.m_Controller);
    d.LoadFloatObj(row(V_POSITN), m.m_Position, 1);
    d.LoadFloatObj(row(TIME_CONST), m.m_TimeConst, 1);
    d.LoadFloatObj(row(AV), m.m_Av, 1);
    d.LoadFloatObj(row(BV), m.m_Bv, 1);
    d.LoadFloatObj(row(MASS_RATE), m.m_MassRate, 1);
    d.LoadFloatObj(row(CTRL_OUT), m.m_CtrlOut, 1);
    d.LoadFloatObj(row(SS_POSITN), m.m_SSPosition, 1);
    d.LoadFloatObj(row(SS_CTRL_OUT), m.m_SSCtrlOut, 1);
    storeUnitRef(d, DEST_ID, m.m_Destination);
    d.LoadIntObj(row(PHASE_OPT), m.m_Phase);
    d.LoadIntObj(row(V_OPTION), m.m_Option);
    d.LoadFloatObj(row(MAX_FLOWRATE), m.m_MaxFlow, 1);
    storeFlag(d, CV_SAVE_HISTORY, m.m_SaveHistory);
    storeFlag(d, CV_MANUAL_POSITN, m.m_Manual);
    for (unsigned key : {CV_PLOT_MASS_RATE, CV_PLOT_V_POSITN, CV_PLOT_P_DOWNSTR, CV_PLOT_P_UPSTR,
                         CV_PLOT_PRES_DROP})
        storeFlag(d, key, m.m_PlotFlags[key - CV_PLOT_MASS_RATE]);
    d.LoadUIntObj(row(CV_PLOT_FREQ), m.m_Frequency);
    d.LoadFloatObj(row(CV_PLOT_Y_MIN), m.m_YMin, 1);
    d.LoadFloatObj(row(CV_PLOT_Y_MAX), m.m_YMax, 1);
    storeFlag(d, CV_DYN_PLOT_ON, m.m_PlotOn);
    return 1;
}

// Returns a new list with a descriptor for each of the 45 keys. Other units find values by these
// labels, as this valve does with its controller, so changing a label breaks such lookups.
NkDataArray* ValveXRefArray()
{
    // Must be in place before the labels are loaded, because the strings belong to this plug-in's
    // own resources.
    const tav::res::ResourceScope scope(&valveResources());
    auto* list = new NkDataArray;
    for (const UnitOpData& r : valveTables().table)
        list->Add(new UnitOpDataDescriptor(r, r.m_LabelID ? tav::res::loadString(r.m_LabelID)
                                                          : std::string()));
    return list;
}

// Runs one time step and returns 1 for success or 0 for failure. Problems in the valve calculation
// are reported, but streams, data, history and plot are still updated before 0 is returned. An
// upstream pressure that is too low, for example, reports 16, then 11, 12 and 13.
int ValveCalculate(unsigned recID,
                   unsigned userID,
                   UnitOpDataArray* data,
                   NkObArray* inlets,
                   NkObArray* outlets,
                   unsigned step,
                   double dt)
{
    const tav::res::ResourceScope scope(&valveResources());
    StreamDataArray* inlet = FirstControlStream(inlets);
    StreamDataArray* outlet = FirstControlStream(outlets);
    if (!inlet || !outlet || !data)
        return 0;
    // An aborted run is not a failure of this unit, so 1 is returned with nothing changed.
    if (AbortRun())
        return 1;
    ValveModel model(recID, userID, step, dt, inlet, outlet);
    if (model.ReadInput(*data) != 0)
        return 0;
    // Both conditions are needed: a step 0 that begins at a later time takes the saved values and
    // does not compute them again.
    if (step == 0 && GetDynamicCurrentTime() == 0.0) {
        if (model.OneTimeCalculation(*data) != 0)
            model.ReportStatus(8);
    } else if (model.GetOneTimeValues(*data) != 0) {
        model.ReportStatus(10);
    }
    int status = model.GetDownstreamPressure(*data);
    // Writes the starting record and opens the plot before FuncValve moves the time on, so history
    // and curves begin at the start of the step.
    if (step == 0) {
        model.UpdateDataFile(*data);
        if (status != 0)
            model.ReportStatus(12);
        ValveRunTimePlot(userID, *data, 0, model.time());
    }
    if (AbortRun())
        return status == 0 ? 1 : 0;
    status = model.FuncValve(*data);
    if (status != 0) {
        status = 11;
        model.ReportStatus(11);
    }
    model.UpdateStreams();
    model.UpdateDataFile(*data);
    // UpdateStreams has no return value; a diverged outlet flash shows only in the model's status,
    // which is why both are tested.
    if (status != 0 || model.status() != 0) {
        status = 12;
        model.ReportStatus(12);
    }
    // Comes after UpdateDataFile because the plotted values are read from the data array.
    ValveRunTimePlot(userID, *data, model.stepNumber(), model.time());
    // Stores the inlet with the flow the valve has set on it; UpdateStreams changed it in memory
    // only.
    model.storeInlet();
    if (status != 0) {
        status = 13;
        model.ReportStatus(13);
    }
    return status == 0 ? 1 : 0;
}

// Describes the valve's history to the shared plot code: where the records are, which item holds
// the time and how to read curve k. Labels and values use the same index, so they have to stay in
// the same order.
int ValvePlotHistory(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&valveResources());
    ControlHistoryPlot plot;
    plot.settingsItem = CV_HIST_PLOT_SETTINGS;
    plot.dialogKind = ValveHistoryDlg;
    plot.indexExt = ValveIndexExt;
    plot.recordExt = ValveRecordExt;
    plot.timeItem = CV_PLOT_TIME;
    // Without data the title is empty, and the null pointer is passed on to PlotControlHistory.
    plot.title = data ? ValvePlotTitle(userID, *data) : std::string();
    plot.noHistory = "No history available for\ncontrol valve %u %s";
    for (int k = 0; k < 5; ++k)
        plot.labels[k] = valveCurveLabel(k);
    // Reads from a history record and not from the unit's current data; an item missing in the
    // record gives 0.
    plot.value = [](const UnitOpDataArray& record, int k) {
        double v = 0.0;
        record.UnloadFloatObj(v, row(ValveCurveValues[k]), 1);
        return v;
    };
    return PlotControlHistory(userID, label, data, plot);
}

// The scope stays in place while the report is built, since the field functions run inside this
// call.
std::vector<std::string>* ValveBuildReport(UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&valveResources());
    return BuildControlReport(ValveReportTemplate, ValveReportRows, 24, valveReportData(), data);
}

} // namespace vq4

extern "C" {

// The exported names have C linkage, so they can be looked up unmangled and must keep their
// spelling. The parameters are still C++ types, so host and plug-in have to agree on their layout.
const char* UOPDLLGetName()
{
    return vq4::ValveModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::ValveXRefArray();
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    return vq4::ValveGetUserInput(userID, label, data);
}

// The host's pass number is the step counter of the calculation. timeStep arrives as a reference
// but is handed on by value, so this unit does not change the host's step.
int UOPDLLCalculate(unsigned recID,
                    unsigned userID,
                    const std::string&,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned pass,
                    double& timeStep)
{
    return vq4::ValveCalculate(recID, userID, data, inlets, outlets, pass, timeStep);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::ValveBuildReport(data);
}

int UOPDLLPlotHistory(unsigned,
                      unsigned userID,
                      const std::string& label,
                      vq4::UnitOpDataArray* data)
{
    return vq4::ValvePlotHistory(userID, label, data);
}
}
