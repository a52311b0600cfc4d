// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PID controller plug-in "PID CONTROLLER" of dynamic runs: on every time step it measures a
/// variable of a stream or of another unit operation, maps it through its sensor function onto
/// the controller-input signal and computes a proportional, integral and derivative output in
/// that signal, averaged over its own finer steps; a secondary of a cascade takes its set point
/// from its primary's output. Each step leaves a history record (".CTI"/".CTR").
#include "basekit/BaseStrings.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkf.h"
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
#include "previous/pidcontrol4/HistoryDlgMembers.h"
#include "previous/pidcontrol4/PIDKeys.h"
#include "previous/pidcontrol4/PIDSensor.h"
#include "previous/pidcontrol4/PIDSheetMembers.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Runs the controller as a chain of small stages that meet in the unit's data array: the input
// sheet writes entries there, a run step reads them, computes and writes results back, and the
// history, plot and report take their values from the same entries. A PIDController object lives
// for one run step, so the integral, the last error and the sensor coefficients survive between
// steps only because they are stored in that array. Entries are addressed by a key that is also
// the row number of one static table. Before any control work, the calculation hands the inlet
// stream on to the outlet. The extern "C" functions at the end forward to the namespace functions.
constexpr const char* PIDModelName = "PID CONTROLLER";
constexpr const char* PIDReportTemplate = "PIDRPT";
constexpr int PIDRows = 58;
constexpr unsigned PIDMessageBase = 32900; ///< the text of code c is string 32900 + c
constexpr const char* PIDIndexExt = ".CTI";
constexpr const char* PIDRecordExt = ".CTR";
// An upper bound for the sub-steps of one run step. Step also bounds them by the size of its
// length buffer, and the smaller of the two wins.
constexpr int MaxSubSteps = 100000;

// The source text of one table row. The row's position is its key, so rows can't be reordered or
// inserted in the middle without changing the keys used by data that already exist.
struct PIDRow
{
    // Selects how the entry is read: rows of kind 0 are flags that are either present or absent,
    // kind 1 holds whole numbers and kind 3 real numbers. The input sheet and the report branch on
    // this value.
    int kind;
    // The unit class used when a value is converted for the user. The set point, bounds and limits
    // have 0 here because their class depends on the measured variable and is put in at run time.
    int units;
    const char* format;
    const char* text;
};

// Row 0 has no text and gets no string. The five save flags, and each group of five plot flags,
// stand in the order integral, error, output, variable value, controller input; loops elsewhere
// add 0 to 4 to the first key of a group and rely on this order.
const PIDRow PIDRowTexts[PIDRows] = {
    {0, 0, nullptr, nullptr},
    {0, 0, nullptr, "Control switch"},
    {0, 0, nullptr, "Control mode"},
    {1, 0, "%u", "Cascade option"},
    {1, 0, "%u", "Other controller ID"},
    {1, 0, "%u", "Tower tray number"},
    {1, 0, "%u", "Control valve recID"},
    {3, 0, "%13.5g", "Proportional band"},
    {3, 0, "%13.5g", "Integration time constant"},
    {3, 0, "%13.5g", "Derivative time constant"},
    {3, 0, "%13.5g", "Steady state output"},
    {3, 0, "%13.5g", "Set point"},
    {1, 0, nullptr, "Error flag"},
    {3, 5, "%13.5g", "Delta time"},
    {1, 0, nullptr, "Object flag"},
    {1, 0, "%u", "Object recID"},
    {1, 0, "%u", "Variable number"},
    {1, 0, nullptr, "Variable unitkit"},
    {3, 0, "%13.5g", "Error * deltaT"},
    {3, 0, "%13.5g", "Current error"},
    {3, 0, "%13.5g", "Controller output"},
    {1, 0, nullptr, "Sensor function option"},
    {3, 0, "%13.5g", "Variable lower bound"},
    {3, 0, "%13.5g", "Variable upper bound"},
    {3, 0, "%13.5g", "Input lower bound"},
    {3, 0, "%13.5g", "Input upper bound"},
    {1, 0, nullptr, "Limit option"},
    {3, 0, "%13.5g", "Lower limit"},
    {3, 0, "%13.5g", "Upper limit"},
    {3, 5, "%13.5g", "Total time"},
    {1, 0, "%u", "Component ID"},
    {3, 0, "%13.5g", "Sens Coeff A"},
    {3, 0, "%13.5g", "Sens Coeff B"},
    {3, 0, "%13.5g", "Sens Coeff C"},
    {3, 5, "%8.4f", "PID time stamp"},
    {3, 0, "%13.5g", "Monitored var. value"},
    {3, 0, "%13.5g", "Controller input"},
    {0, 0, nullptr, "Flag to save integral"},
    {0, 0, nullptr, "Flag to save error"},
    {0, 0, nullptr, "Flag to save output"},
    {0, 0, nullptr, "Flag to save var. value"},
    {0, 0, nullptr, "Flag to save ctrl input"},
    {0, 0, nullptr, "Flag to plot integral"},
    {0, 0, nullptr, "Flag to plot error"},
    {0, 0, nullptr, "Flag to plot output"},
    {0, 0, nullptr, "Flag to plot var. value"},
    {0, 0, nullptr, "Flag to plot ctrl input"},
    {1, 0, "%u", "Plot frequency"},
    {3, 0, "%12.4g", "Plot Y-axis min"},
    {3, 0, "%12.4g", "Plot Y-axis max"},
    {0, 0, nullptr, "Dynamic plot on"},
    {0, 0, nullptr, "Flag to plot integral"},
    {0, 0, nullptr, "Flag to plot error"},
    {0, 0, nullptr, "Flag to plot output"},
    {0, 0, nullptr, "Flag to plot var. value"},
    {0, 0, nullptr, "Flag to plot ctrl input"},
    {0, 0, nullptr, "Is the ctrlr connect to a jacket stream?"},
    {7, 0, nullptr, "History plot settings"},
};

// The index is the code that Load and Step return and that Report takes, so the order is fixed.
// Each text has one %u, which is filled with the user ID.
const char* const PIDMessages[15] = {
    "PIDC%u : PID controller is completed",
    "PIDC%u : PID controller is completed with error",
    "PIDC%u : User specified a non-exist unit operation equipment",
    "PIDC%u : User specified a non-exist stream",
    "PIDC%u : No stream data available",
    "PIDC%u : No corresponding variable in stream",
    "PIDC%u : User specified a non-exist primary controller",
    "PIDC%u : Lower bound cannot be equal to upper bound for ctrl input",
    "PIDC%u : Lower bound cannot be equal to upper bound for variable",
    "PIDC%u : TP flash did not converge",
    "PIDC%u : The minimum and maximum value of y-axis cannot be equal",
    "PIDC%u : Unpredictable error",
    "PIDC%u : You have an improper controlled parameter",
    "PIDC%u ERROR Min and Max monitored values are equal in your data entry",
    "PIDC%u ERROR Min + Max is zero for monitored values in data entry, cannot use Square root "
    "function",
};

// Keeps the rows and the strings they refer to together, so that both are built once and live
// equally long.
struct PIDTables
{
    UnitOpData table[PIDRows];
    tav::res::ResourceModule module {"pidcontrol4"};
};

/// The table (the description of row i is string 32800 + i), the messages and the report's
/// choice texts.
const PIDTables& pidTables()
{
    // Built on first use and kept until the program ends, so references from prow and pidResources
    // stay valid. Row strings take the ids 32801 to 32857 and messages 32900 to 32914; more than
    // 42 further rows would run into the messages.
    static const PIDTables tables = [] {
        PIDTables t;
        for (int i = 0; i < PIDRows; ++i) {
            const PIDRow& r = PIDRowTexts[i];
            // Row 0 gets string id 0, which PIDXRefArray takes as "no description" and turns into
            // an empty text.
            t.table[i] = {unsigned(i), i ? 32800u + unsigned(i) : 0u, r.kind, r.units, r.format};
            if (i)
                t.module.addString(32800 + i, r.text);
        }
        for (unsigned c = 0; c < 15; ++c)
            t.module.addString(PIDMessageBase + c, PIDMessages[c]);
        t.module.addString(32770, "PID controller");
        return t;
    }();
    return tables;
}

const tav::res::ResourceModule& pidResources()
{
    return pidTables().module;
}

// Indexes the table directly with the key, so the key must be below PIDRows. Code that needs
// another unit class copies the returned row and changes the copy.
const UnitOpData& prow(unsigned key)
{
    return pidTables().table[key];
}

// Reads in the units of the calculation (last argument 0); the sheet, the plots and the report
// pass 1 instead. The value starts at 0, and Load treats 0 in several entries as "not entered".
double real(const UnitOpDataArray& d, unsigned key)
{
    double v = 0.0;
    d.UnloadFloatObj(v, prow(key), 0);
    return v;
}

int integer(const UnitOpDataArray& d, unsigned key)
{
    int v = 0;
    d.UnloadIntObj(v, prow(key));
    return v;
}

/// Record ids and variable ids are 16-bit words without a sign.
unsigned uinteger(const UnitOpDataArray& d, unsigned key)
{
    unsigned v = 0;
    d.UnloadUIntObj(v, prow(key));
    return v;
}

// A flag is on because its item exists; the item's content isn't looked at. Writing a 0 item would
// therefore switch the flag on, which is why pidFlag deletes it instead.
bool flag(const UnitOpDataArray& d, unsigned key)
{
    return d.GetData(key, 1) != nullptr;
}

// Computes one run step. StartTime and Load come first and Load must return 0; then either Step
// runs, which stores its own results, or SwitchedOff followed by Store. Entries are held in
// working fields with times in minutes, while the stored times are in hours.
class PIDController
{
public:
    PIDController(unsigned recID, unsigned userID, unsigned step)
        : m_recID(recID)
        , m_userID(userID)
        , m_step(int(step) + 1)
    {}

    // Codes 13 and 14, the errors in the entered bounds, go to a message box; the other codes add
    // a line to the message window. The texts are found by string id, so PIDCalculate opens its
    // resource scope before calling this.
    void Report(int code)
    {
        OpenControlMsgWin();
        if (code == 13 || code == 14)
            PrintfMsgBox(PIDMessageBase + unsigned(code), m_userID);
        else
            MsgWinAddLine(PIDMessageBase + unsigned(code), m_userID);
    }

    /// 0, or the code of the failed check.
    int Load(UnitOpDataArray& d, double runStep)
    {
        m_switch = flag(d, CTR_SWITCH);
        // The gain is 100 / m_PB, so a band of 50 doubles the error and a band of 100 passes it
        // unchanged. A band of 0 is replaced by 100, which keeps the later divisions defined; the
        // replacement isn't written back to the data.
        m_PB = real(d, PROP_BAND);
        if (m_PB == 0.0)
            m_PB = 100.0;
        m_Ti = real(d, INTG_TIME);
        m_Td = real(d, DERV_TIME);
        m_bias = real(d, PID_SS_OUTPUT);
        m_setPoint = real(d, SET_POINT);
        m_jacket = flag(d, PID_JACKET_FLAG);
        // A controller step that wasn't entered becomes the run step and is stored, so later steps
        // find it there. With a run step of 0.01 h, m_dtc becomes 0.6 min.
        if (real(d, PID_DELT_TIME) == 0.0)
            d.LoadFloatObj(prow(PID_DELT_TIME), runStep, 0);
        m_dtc = real(d, PID_DELT_TIME) * 60.0;
        if (real(d, TOT_TIME) == 0.0)
            d.LoadFloatObj(prow(TOT_TIME), GetDynamicTotalTime(), 0);
        m_total = real(d, TOT_TIME) * 60.0;
        m_cascade = flag(d, CTR_MODE);
        m_cascadeOpt = integer(d, CASC_OPT);
        m_primaryRec = uinteger(d, OTHER_ID);
        m_errFlag = integer(d, ERR_FLAG);
        m_sensor = integer(d, CTRL_SENS);
        m_objFlag = integer(d, OBJ_FLAG);
        m_measuredRec = uinteger(d, OBJ_USRID);
        m_variable = uinteger(d, PID_VAR_NO);
        m_xmin = real(d, X_MINI);
        m_xmax = real(d, X_MAX);
        // Equal bounds give no range to map onto the signal. Two bounds that were left at 0 also
        // end here. The check comes before the switch is looked at, so a switched-off controller
        // needs valid bounds too.
        if (m_xmin == m_xmax)
            return 13;
        // Only the square root sensor function (option 1) is refused for bounds that cancel out,
        // such as -5 and 5; the linear one accepts them.
        if (m_xmin + m_xmax == 0.0 && m_sensor == 1)
            return 14;
        m_imin = real(d, CTR_IN_MIN);
        m_imax = real(d, CTR_IN_MAX);
        // The two repairs work in sequence. With nothing entered the minimum becomes 4, the
        // maximum of 0 is then below it and becomes 20. An entered 5 and 3 skips the first repair
        // and gives 5 to 21. Both results are stored so that the sheet and the report show the
        // range in use.
        if (m_imin == 0.0 && m_imax == 0.0) {
            m_imin = 4.0;
            d.LoadFloatObj(prow(CTR_IN_MIN), m_imin, 0);
        }
        if (m_imax <= m_imin) {
            m_imax = m_imin + 16.0;
            d.LoadFloatObj(prow(CTR_IN_MAX), m_imax, 0);
        }
        m_limitOpt = integer(d, CTR_LMT_OPT);
        m_lower = real(d, LOW_LIMIT);
        m_upper = real(d, UPP_LIMIT);
        m_plotOn = flag(d, PID_DYN_PLOT_ON);
        if (integer(d, PID_PLOT_FREQ) == 0)
            d.LoadIntObj(prow(PID_PLOT_FREQ), 1);
        m_ymin = real(d, PID_PLOT_Y_MIN);
        m_ymax = real(d, PID_PLOT_Y_MAX);
        // Matches the default that PIDRunTimePlot uses when it opens the plot. A minimum of 1 with
        // no maximum therefore counts as an empty axis and gives code 10, but only while the
        // run-time plot is on.
        if (m_ymax == 0.0)
            m_ymax = 1.0;
        if (m_plotOn && m_ymax == m_ymin)
            return 10;
        return 0;
    }

    // Clears the results and moves the time stamp to the end of the run step. Nothing reaches the
    // unit's data until Store is called, and the cleared integral means that a controller switched
    // on later starts without old error.
    void SwitchedOff(double now, double runStep)
    {
        m_integral = m_error = m_output = m_X = m_input = 0.0;
        m_timeStamp = (now + runStep) * 60.0;
    }

    // Writes the results that the next run step, the history, the plots and a secondary controller
    // read. Times go back from minutes to hours. The monitored value is stored already in the
    // user's units; its row has unit class 0.
    void Store(UnitOpDataArray& d, double now)
    {
        // At time zero a controller that is switched on starts with a signal of 4 where its output
        // is still 0. This covers the starting record, which is stored before Step has computed
        // anything.
        if (now == 0.0 && m_switch && m_output == 0.0)
            m_output = 4.0;
        d.LoadFloatObj(prow(TOT_TIME), m_total / 60.0, 0);
        d.LoadFloatObj(prow(SUM_ERR_DT), m_integral, 0);
        d.LoadFloatObj(prow(CURR_ERR), m_error, 0);
        d.LoadFloatObj(prow(PID_OUT), m_output, 0);
        d.LoadFloatObj(prow(PID_TIMESTAMP), m_timeStamp / 60.0, 0);
        d.LoadFloatObj(prow(IN_VAR_VAL), m_Xuser, 0);
        d.LoadFloatObj(prow(CTRL_INPUT), m_input, 0);
    }

    // Sets the stamp to the start of the run step, for the starting record at time zero. Step
    // later moves it to the end of the run step.
    void StartTime(double now) { m_timeStamp = now * 60.0; }

    // Tells whether the measured value lies beyond the limits. A limit of 0 counts as not set.
    // With option 1 the limits are factors of the set point: set point 50 with 0.8 and 1.2 allows
    // 40 to 60. With option 2 they are compared directly, and any other option sets no limit.
    bool outside() const
    {
        if (m_limitOpt == 1)
            return (m_lower != 0.0 && m_X < m_setPoint * m_lower) ||
                   (m_upper != 0.0 && m_X > m_setPoint * m_upper);
        if (m_limitOpt == 2)
            return (m_lower != 0.0 && m_X < m_lower) || (m_upper != 0.0 && m_X > m_upper);
        return false;
    }

    // Returns the proportional and derivative part of one sub-step of h minutes and adds to
    // m_integral as a side effect; Step adds the integral part itself. With an error of 2, a
    // previous error of 1, m_Td 3, m_dtc 0.6 and a band of 50 the result is (2 + 1 * 3 / 0.6) *
    // 100 / 50 = 14. m_dtc must not be 0.
    double term(double h, double now)
    {
        // Both operands are controller-input signals, not values of the measured variable. The
        // error flag chooses the direction of action: 0 takes measurement minus set point, any
        // other value the reverse.
        const double e = m_errFlag == 0 ? m_input - m_spi : m_spi - m_input;
        m_error = e;
        m_integral += e * h;
        // There is no earlier error at time zero, so the present one stands in for it and the
        // derivative part is 0. In later steps m_prevError stays at the error of the last run step
        // through all sub-steps.
        if (now == 0.0)
            m_prevError = e;
        return (e + (e - m_prevError) * m_Td / m_dtc) * 100.0 / m_PB;
    }

    // Sets m_X in the units of the calculation and m_Xuser in the user's units. Where no value can
    // be had, m_X is 0 and Step still goes on; a missing stream's data and an item that isn't a
    // real number also set m_code.
    void measure(UnitOpDataArray&)
    {
        // For a unit operation, m_variable is the position in that unit's cross-reference list.
        // The descriptor found there gives both the key of the data item and the unit class for
        // the conversion.
        if (m_objFlag == 1) {
            NkUnitOp* unit = FindUnitOpByRecID(m_measuredRec);
            UnitOpInput store(0);
            std::unique_ptr<UnitOpDataArray> md(unit ? store.LoadData(unit) : nullptr);
            std::unique_ptr<NkDataArray> list(unit ? LoadDataXRefArray(unit) : nullptr);
            if (!md || !list || int(m_variable) >= list->GetSize())
                return;
            const auto* e = dynamic_cast<const UnitOpDataDescriptor*>(list->GetAt(int(m_variable)));
            const NkData* item = e ? md->GetData(e->GetDataID(), 1) : nullptr;
            if (!item)
                return;
            // Only real-number items can be controlled. The pointer refers into md, so the value
            // has to be taken before this block ends and md is released.
            const auto* value = dynamic_cast<const Nkf*>(item);
            if (!value) {
                Report(12);
                m_code = 12;
                return;
            }
            m_X = value->GetValue();
            m_Xuser = GetUserValue(m_X, e->GetUnitKind(), -1);
            return;
        }
        NkStream* stream = FindStreamByRecID(m_measuredRec);
        StreamInput store(0);
        std::unique_ptr<StreamDataArray> sd(stream ? store.LoadData(stream) : nullptr);
        if (!sd) {
            Report(4);
            m_code = 4;
            m_X = 0.0;
            return;
        }
        // The listed numbers select properties of the whole stream. Any other number is taken as a
        // component ID and measures that component's flow, so a component can't be reached under
        // one of the listed numbers.
        switch (m_variable) {
        case 65002:
            m_X = sd->GetTemperature();
            m_Xuser = GetTemperature(m_X, -1);
            break;
        case 65003:
            m_X = sd->GetPressure();
            m_Xuser = GetPressure(m_X, -1);
            break;
        case 65004:
            m_X = sd->GetMoleVaporFrac();
            m_Xuser = m_X;
            break;
        case 65005:
            m_X = sd->GetHeatRate();
            m_Xuser = GetHeatRate(m_X, -1, -1);
            break;
        case 65006:
            m_X = sd->GetTotalFlow();
            m_Xuser = GetFlowRate(m_X, 0.0, -1, -1);
            break;
        default:
            m_X = sd->GetCompFlowRate(m_variable);
            m_Xuser = GetFlowRate(m_X, 0.0, -1, -1);
            break;
        }
    }

    /// The PID step of one run step; its code.
    int Step(UnitOpDataArray& d, double now, double runStep)
    {
        // m_code keeps the last problem met. Several of them don't end the step, so an output is
        // still computed and stored while the caller learns of the error.
        m_code = 0;
        // A controller step longer than the run step is cut to it, because the derivative part
        // divides by m_dtc and shouldn't use more time than has passed.
        m_dtc = std::min(m_dtc, runStep * 60.0);
        // Checked before anything is changed. A missing object returns here without Store, so the
        // data keep the results of the last completed step.
        const bool found = m_objFlag == 1 ? FindUnitOpByRecID(m_measuredRec) != nullptr
                                          : FindStreamByRecID(m_measuredRec) != nullptr;
        if (!found) {
            m_code = m_objFlag == 1 ? 2 : 3;
            Report(m_code);
            return m_code;
        }
        // The sensor coefficients are computed once, at time zero, and stored. Later steps read
        // them back, so bounds changed during a run don't alter the mapping until a run starts
        // again from time zero. An error in computing them is reported, but the step continues.
        if (now == 0.0) {
            const int c = ComputeSensorCoeffs(m_coeffs, m_sensor, m_xmin, m_xmax, m_imin, m_imax);
            if (c != 0) {
                m_code = c;
                Report(c);
            }
            d.LoadFloatObj(prow(SENS_A), m_coeffs.A, 0);
            d.LoadFloatObj(prow(SENS_B), m_coeffs.B, 0);
            d.LoadFloatObj(prow(SENS_C), m_coeffs.C, 0);
        } else {
            m_coeffs.A = real(d, SENS_A);
            m_coeffs.B = real(d, SENS_B);
            m_coeffs.C = real(d, SENS_C);
            // The error and the integral of the last run step come from the data, since this
            // object is new. They must be read before Store overwrites them at the end.
            m_prevError = real(d, CURR_ERR);
            m_integral = real(d, SUM_ERR_DT);
        }
        m_timeStamp = (now + runStep) * 60.0;
        // Measured once for the whole run step: m_X and the result of outside() are the same in
        // all sub-steps below.
        measure(d);
        // Receives the length of each sub-step in minutes. Its 1024 entries are below MaxSubSteps,
        // so 1024 is the capacity passed on; a larger buffer would raise it up to 100000.
        std::vector<double> lengths(1024);
        const int steps = CountSubSteps(runStep * 60.0, m_dtc, lengths.data(),
                                        std::min(MaxSubSteps, int(lengths.size())));
        int n = 0;
        double sum = 0.0;
        for (int s = 0; s < steps; ++s) {
            const double h = lengths[s];
            // Stays 0 when the measured value is outside the limits, and that 0 is still counted
            // in the average.
            double k = 0.0;
            // At time zero the integral starts afresh in each sub-step, so after the loop it holds
            // just the error times the length of the last one.
            if (now == 0.0)
                m_integral = 0.0;
            // Beyond the limits the controller rests: the integral is dropped, so no error piles
            // up meanwhile. term isn't called, so m_error and m_input keep their 0 and the next
            // step sees a previous error of 0.
            if (outside()) {
                m_integral = 0.0;
            } else if (!m_cascade || m_cascadeOpt == 0) {
                // A single controller or a primary has its set point in units of the measured
                // variable, so it goes through the same sensor function as the measurement before
                // the two are compared.
                m_spi = m_coeffs(m_setPoint);
                m_input = m_coeffs(m_X);
                k = term(h, now);
            } else if (m_cascadeOpt == 1) {
                NkUnitOp* primary = FindUnitOpByRecID(m_primaryRec);
                if (!primary) {
                    m_code = 6;
                    Report(6);
                    break;
                }
                // The primary's output is read from the data stored with that unit, as they stand
                // at this moment. It is already a controller-input signal and is used as the set
                // point without the sensor function. If it can't be read, the set point is 0.
                UnitOpInput store(0);
                std::unique_ptr<UnitOpDataArray> pd(store.LoadData(primary));
                double out = 0.0;
                m_spi = pd && pd->UnloadFloatObj(out, prow(PID_OUT), 0) ? out : 0.0;
                m_input = m_coeffs(m_X);
                k = term(h, now);
            }
            sum += k;
            ++n;
        }
        // The integral part is added once, after averaging, from the integral summed over the
        // sub-steps. An integration time of 0 means no integral action and avoids the division. An
        // integral of 6 with m_Ti 2 and a band of 50 gives 6.
        const double pi = m_Ti != 0.0 ? m_integral / m_Ti * 100.0 / m_PB : 0.0;
        // With no sub-step counted, as when the primary is missing, there is no average; the
        // infinite value then makes the limit below set the output to m_imax. Otherwise an average
        // of 3, a bias of 8 and an integral part of 6 give 17, which the default range of 4 to 20
        // leaves as it is.
        m_output = (n > 0 ? sum / n : HUGE_VAL) + m_bias + pi;
        // Written as a negated comparison so that a value that isn't a number also ends at m_imax;
        // a plain "greater than" would let it through.
        if (!(m_output <= m_imax))
            m_output = m_imax;
        if (m_imin > m_output)
            m_output = m_imin;
        // Has to follow the range limits, since a 0 set before them would be raised to a positive
        // m_imin.
        if (outside())
            m_output = 0.0;
        Store(d, now);
        return m_code;
    }

    bool switchedOn() const { return m_switch; }
    double timeStamp() const { return m_timeStamp; }
    bool jacket() const { return m_jacket; }

private:
    unsigned m_recID, m_userID;
    int m_step;
    bool m_switch = true, m_cascade = false, m_jacket = false, m_plotOn = false;
    // m_spi is the set point as a controller-input signal, from the sensor function or from the
    // primary's output; m_setPoint is the entered one. m_Ti and m_Td are combined with times in
    // minutes.
    double m_PB = 100.0, m_Ti = 0.0, m_Td = 0.0, m_bias = 0.0, m_setPoint = 0.0, m_spi = 0.0;
    int m_cascadeOpt = 0, m_errFlag = 0, m_objFlag = 0, m_sensor = 0, m_limitOpt = 0, m_code = 0;
    unsigned m_primaryRec = 0, m_measuredRec = 0, m_variable = 0;
    // Both in minutes: the length of the controller's own step and the total time of the run.
    double m_dtc = 0.0, m_total = 0.0;
    PIDSensorCoeffs m_coeffs;
    // m_integral and m_error are stored at the end of a step; the next step's object loads them as
    // its integral and m_prevError.
    double m_integral = 0.0, m_error = 0.0, m_prevError = 0.0, m_output = 0.0;
    // m_X is used for computing and for the limits, m_Xuser only for storing and showing. m_imin
    // and m_imax bound the output as well as the mapped input.
    double m_xmin = 0.0, m_xmax = 0.0, m_X = 0.0, m_Xuser = 0.0, m_imin = 4.0, m_imax = 20.0;
    double m_input = 0.0, m_timeStamp = 0.0, m_lower = 0.0, m_upper = 0.0;
    double m_ymin = 0.0, m_ymax = 1.0;
};

/// One history record of the unit's present values.
void WritePIDHistory(unsigned recID, UnitOpDataArray& d, double timeStampMinutes)
{
    UnitOpDataArray record;
    if (const UnitOpID* id = d.GetUnitOpID())
        record.AddData(static_cast<NkData*>(id->Clone()));
    const double time = timeStampMinutes / 60.0;
    record.AddData(new Nkf(PID_TIMESTAMP, time));
    // The order must match the save flags, because flag i decides about value i.
    const unsigned values[5] = {SUM_ERR_DT, CURR_ERR, PID_OUT, IN_VAR_VAL, CTRL_INPUT};
    for (int i = 0; i < 5; ++i)
        if (flag(d, PID_SAVE_SUM_ERR + unsigned(i)))
            if (const NkData* item = d.GetData(values[i], 1))
                record.AddData(static_cast<NkData*>(item->Clone()));
    StoreControlHistory(recID, PIDIndexExt, PIDRecordExt, &record, time);
}

// ---- The run-time plot ----

/// One value of the run-time plot.
struct PIDPlotValue
{
    int sequence;
    double value;
    std::string label;
};

// Entry k here, entry k of PIDCurveValues and the k-th plot flag belong to the same curve; the
// run-time plot and the history plot both rely on it.
const char* const PIDCurveLabels[5] = {"Sum of err*dt", "Current error", "Ctrlr output",
                                       "Monitor var", "Ctrlr input"};
const unsigned PIDCurveValues[5] = {SUM_ERR_DT, CURR_ERR, PID_OUT, IN_VAR_VAL, CTRL_INPUT};

/// The values of the set flags from `firstFlag` on (the run-time or the history flags).
std::vector<PIDPlotValue>
PIDPlotValues(const UnitOpDataArray& values, const UnitOpDataArray& flags, unsigned firstFlag)
{
    std::vector<PIDPlotValue> list;
    for (unsigned k = 0; k < 5; ++k) {
        if (!flag(flags, firstFlag + k))
            continue;
        double v = 0.0;
        values.UnloadFloatObj(v, prow(PIDCurveValues[k]), 1);
        list.push_back({int(list.size()) + 1, v, PIDCurveLabels[k]});
    }
    return list;
}

// Also serves as the key by which later steps find the open plot, so it must come out the same
// throughout a run. Anything that varies with time in it would lose the plot.
std::string PIDPlotTitle(unsigned userID, const UnitOpDataArray& d)
{
    const UnitOpID* id = d.GetUnitOpID();
    return tav::format("PID Controller <%u> -%s Dynamic Plot", userID,
                       id ? id->m_label.c_str() : "");
}

/// Opens the plot at step 0; later steps add their points every plot-frequency steps.
void PIDRunTimePlot(unsigned userID, UnitOpDataArray& d, int stepNumber, double timeStampMinutes)
{
    const std::vector<PIDPlotValue> values = PIDPlotValues(d, d, PID_PLOT_SUM_ERR);
    std::vector<double> ys;
    for (const PIDPlotValue& v : values)
        ys.push_back(v.value);
    const double x = GetTime(timeStampMinutes / 60.0, -1);
    const std::string title = PIDPlotTitle(userID, d);
    if (stepNumber == 0) {
        std::vector<std::string> labels;
        for (const PIDPlotValue& v : values)
            labels.push_back(v.label);
        double yMax = real(d, PID_PLOT_Y_MAX);
        if (yMax == 0.0)
            yMax = 1.0;
        NkXYDoc* doc = OpenControlPlot(
            title, labels, std::string("Time ") + GetTimeStr(-1), labels.empty() ? "" : labels[0],
            x, GetTime(real(d, TOT_TIME), -1), real(d, PID_PLOT_Y_MIN), yMax);
        AddControlPlotPoints(doc, x, ys);
        return;
    }
    // A frequency of 0 is taken as 1, since the remainder below can't be formed with 0.
    unsigned frequency = uinteger(d, PID_PLOT_FREQ);
    if (frequency == 0)
        frequency = 1;
    if (unsigned(stepNumber) % frequency == 0)
        AddControlPlotPoints(FindNkXYDoc(title), x, ys);
}

// ---- Report ----

const UnitOpDataArray*& pidReportData()
{
    static const UnitOpDataArray* data = nullptr;
    return data;
}

// Declared ahead because the column functions look up their row in the table, while the table
// needs those functions for its entries.
const BldRptTable* pidReportTable();

int pidIdentity(std::vector<std::string>&,
                std::string& out,
                const std::string& format,
                const std::string&,
                int,
                int)
{
    const std::string text = ControlUnitIdentity(pidReportData());
    if (!text.empty())
        FormatReportField(out, format, text);
    return 1;
}

// Turns a stored number into the wording of the report. The row number r leads to the key, and the
// case labels below are such keys. Without data the value is 0, so choices show their text for 0.
int pidChoice(std::vector<std::string>&,
              std::string& out,
              const std::string& format,
              const std::string&,
              int r,
              int)
{
    const UnitOpDataArray* d = pidReportData();
    const unsigned key = pidReportTable()[r].id;
    int v = 0;
    if (d) {
        if (prow(key).m_ValueType == 0)
            v = flag(*d, key) ? 1 : 0;
        else if (key == 4 || key == 15 || key == 16 || key == 30)
            v = int(uinteger(*d, key));
        else
            v = short(integer(*d, key));
    }
    std::string text;
    switch (key) {
    // The data hold record ids, but the user knows units by their user ID, so the report looks the
    // unit up and prints that. If it isn't found, the field stays empty. Key 15 does the same for
    // the measured object, with the object flag choosing between stream and unit operation.
    case 4:
        if (const NkUnitOp* u = v ? FindUnitOpByRecID(unsigned(v)) : nullptr)
            FormatReportField(out, format, u->GetUserID());
        return 1;
    case 15: {
        const int objFlag = d ? integer(*d, OBJ_FLAG) : 0;
        unsigned user = 0;
        if (v && objFlag == 1) {
            if (const NkUnitOp* u = FindUnitOpByRecID(unsigned(v)))
                user = u->GetUserID();
        } else if (v && objFlag == 0) {
            if (const NkStream* s = FindStreamByRecID(unsigned(v)))
                user = s->GetUserID();
        }
        if (user)
            FormatReportField(out, format, user);
        return 1;
    }
    case 26:
        text = v == 0 ? "No limit" : v == 1 ? "Relative to set point" : "Actual limit";
        break;
    case 1:
    case 2:
        text = v == 1 ? "Yes" : "No";
        break;
    case 3:
        text = v == 0 ? "Primary" : "Secondary";
        break;
    case 14:
        text = v == 0 ? "Stream" : "Unit Op";
        break;
    case 12:
        text = v == 0 ? "X - Xset" : "Xset - X";
        break;
    case 21:
        text = v == 0 ? "Linear function" : "Square root function";
        break;
    default:
        // Numbers below 1 leave the field empty, as they stand for "none" or "not known".
        if (v >= 1)
            FormatReportField(out, format, unsigned(v));
        return 1;
    }
    FormatReportField(out, format, text);
    return 1;
}

// Prints a real number in the user's units. A value of 0 leaves the field empty, so an entered 0
// looks the same as no entry.
int pidReal(std::vector<std::string>&,
            std::string& out,
            const std::string& format,
            const std::string&,
            int r,
            int)
{
    const UnitOpDataArray* d = pidReportData();
    const unsigned key = pidReportTable()[r].id;
    if (!d)
        return 1;
    // A copy, because the shared table must not change. The set point, bounds and limits take the
    // unit class stored for the measured variable; with their own class of 0 they wouldn't follow
    // the variable's units.
    UnitOpData entry = prow(key);
    if (key == 11 || key == 22 || key == 23 || key == 27 || key == 28)
        entry.m_UnitKind = integer(*d, VAR_UNIT);
    double v = 0.0;
    if (d->UnloadFloatObj(v, entry, 1) && v != 0.0)
        FormatReportField(out, format, v);
    return 1;
}

int pidJobTitle(std::vector<std::string>&,
                std::string& out,
                const std::string& format,
                const std::string&,
                int,
                int)
{
    FormatReportField(out, format, ControlJobTitle());
    return 1;
}

// Links each field name of the report to its key and column function. The functions receive the
// position in this table, not the key; the two differ in the last row, at position 37 with key 47.
// PIDBuildReport passes the number of rows as a literal, so it has to change with the table.
const BldRptTable PIDReportRows[38] = {
    {0, "Pelpidcontrol4ID", pidIdentity},
    {1, "CTR_SWITCH", pidChoice},
    {2, "CTR_MODE", pidChoice},
    {3, "CASC_OPT", pidChoice},
    {4, "OTHER_ID", pidChoice},
    {5, "TRAY_NO", pidChoice},
    {6, "VAL_USRID", pidChoice},
    {7, "PROP_BAND", pidReal},
    {8, "INTG_TIME", pidReal},
    {9, "DERV_TIME", pidReal},
    {10, "PID_SS_OUTPUT", pidReal},
    {11, "SET_POINT", pidReal},
    {12, "ERR_FLAG", pidChoice},
    {13, "PID_DELT_TIME", pidReal},
    {14, "OBJ_FLAG", pidChoice},
    {15, "OBJ_USRID", pidChoice},
    {16, "PID_VAR_NO", pidChoice},
    {17, "VAR_UNIT", pidChoice},
    {18, "SUM_ERR_DT", pidReal},
    {19, "CURR_ERR", pidReal},
    {20, "PID_OUT", pidReal},
    {21, "CTRL_SENS", pidChoice},
    {22, "X_MINI", pidReal},
    {23, "X_MAX", pidReal},
    {24, "CTR_IN_MIN", pidReal},
    {25, "CTR_IN_MAX", pidReal},
    {26, "CTR_LMT_OPT", pidChoice},
    {27, "LOW_LIMIT", pidReal},
    {28, "UPP_LIMIT", pidReal},
    {29, "TOT_TIME", pidReal},
    {30, "COMP_ID", pidChoice},
    {31, "SENS_A", pidReal},
    {32, "SENS_B", pidReal},
    {33, "SENS_C", pidReal},
    {34, "PID_TIMESTAMP", pidReal},
    {35, "IN_VAR_VAL", pidReal},
    {36, "CTRL_INPUT", pidReal},
    {47, "JOB_TITLE", pidJobTitle},
};

const BldRptTable* pidReportTable()
{
    return PIDReportRows;
}

} // namespace

namespace {

/// The unit class of the measured variable; -1 when it is not known.
int measuredUnits(unsigned objectFlag, unsigned rec, unsigned variable)
{
    if (objectFlag == 0)
        return GetUnitkitFromStreamDataID(variable);
    const NkUnitOp* unit = rec ? FindUnitOpByRecID(rec) : nullptr;
    std::unique_ptr<NkDataArray> list(unit ? LoadDataXRefArray(unit) : nullptr);
    for (int i = 0; list && i < list->GetSize(); ++i)
        if (const auto* e = dynamic_cast<const UnitOpDataDescriptor*>(list->GetAt(i)))
            if (e->GetDataID() == variable)
                return e->GetUnitKind();
    return -1;
}

/// The entries in the measured variable's units: set point, bounds and limits.
const unsigned MeasuredEntries[5] = {SET_POINT, X_MAX, X_MINI, UPP_LIMIT, LOW_LIMIT};

// The old item goes first, so switching on twice leaves one item and switching off leaves none,
// which flag reads as off.
void pidFlag(UnitOpDataArray& d, unsigned key, int on)
{
    d.DeleteData(key);
    if (on)
        d.LoadBoolObj(prow(key), 1);
}

} // namespace

// Copies the data into the sheet's members, runs the sheet and takes the members back. The data
// stay untouched unless the sheet returns 1. The result is 1 after OK and 2 after Cancel, or if
// the window library or the data are missing.
int PIDGetUserInput(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&pidResources());
    // Must outlive the call of run, as the function's code lives in this library.
    tav::DynLib window;
    const auto run = window.open(tav::programDirectory() + "/pidcontrol4_gui.DLL")
                         ? reinterpret_cast<PIDInputSheetFn>(window.symbol("PIDInputSheet"))
                         : nullptr;
    if (!run || !data) {
        tav::host().messageBox("The input sheet of the PID controller cannot be shown here",
                               PIDModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    UnitOpDataArray& d = *data;
    // Gives an entry as the text to show, in the user's units. The default of -2 keeps the unit
    // class of the row; -1 can't serve for that because it already means an unknown class.
    const auto text = [&d](unsigned key, int units = -2) {
        UnitOpData row = prow(key);
        if (units != -2)
            row.m_UnitKind = units;
        std::string t;
        if (row.m_ValueType == 1)
            d.UnloadUIntObj(t, row);
        else
            d.UnloadFloatObj(t, row, 1);
        return t;
    };
    PIDSheetMembers m;
    m.m_Switch = flag(d, CTR_SWITCH);
    m.m_Cascade = flag(d, CTR_MODE);
    m.m_Jacket = flag(d, PID_JACKET_FLAG);
    m.m_PlotOn = flag(d, PID_DYN_PLOT_ON);
    for (unsigned k = 0; k < 5; ++k) {
        m.m_Save[k] = flag(d, PID_SAVE_SUM_ERR + k);
        m.m_Plot[k] = flag(d, PID_PLOT_SUM_ERR + k);
    }
    m.m_CascadeOption = integer(d, CASC_OPT);
    m.m_ErrorFlag = integer(d, ERR_FLAG);
    m.m_ObjectFlag = integer(d, OBJ_FLAG);
    m.m_Sensor = integer(d, CTRL_SENS);
    m.m_LimitOption = integer(d, CTR_LMT_OPT);
    m.m_ObjectRec = uinteger(d, OBJ_USRID);
    m.m_Variable = uinteger(d, PID_VAR_NO);
    m.m_VariableUnits = integer(d, VAR_UNIT);
    m.m_Component = uinteger(d, COMP_ID);
    m.m_OtherID = text(OTHER_ID);
    m.m_TrayNo = text(TRAY_NO);
    m.m_PropBand = text(PROP_BAND);
    m.m_IntegralTime = text(INTG_TIME);
    m.m_DerivativeTime = text(DERV_TIME);
    m.m_Bias = text(PID_SS_OUTPUT);
    m.m_DeltaTime = text(PID_DELT_TIME);
    m.m_SumErr = text(SUM_ERR_DT);
    m.m_Error = text(CURR_ERR);
    m.m_Output = text(PID_OUT);
    m.m_IMin = text(CTR_IN_MIN);
    m.m_IMax = text(CTR_IN_MAX);
    m.m_TotalTime = text(TOT_TIME);
    m.m_Frequency = text(PID_PLOT_FREQ);
    m.m_YMin = text(PID_PLOT_Y_MIN);
    m.m_YMax = text(PID_PLOT_Y_MAX);
    // The five values of the measured variable can be shown only when its unit class is known.
    // Otherwise their members keep the defaults, and the class stays the stored one.
    const int units = measuredUnits(unsigned(m.m_ObjectFlag), m.m_ObjectRec, m.m_Variable);
    if (units != -1) {
        m.m_VariableUnits = units;
        m.m_SetPoint = text(SET_POINT, units);
        m.m_XMin = text(X_MINI, units);
        m.m_XMax = text(X_MAX, units);
        m.m_Upper = text(UPP_LIMIT, units);
        m.m_Lower = text(LOW_LIMIT, units);
    }
    if (run(userID, label, &m) != 1)
        return 2;
    pidFlag(d, CTR_SWITCH, m.m_Switch);
    pidFlag(d, CTR_MODE, m.m_Cascade);
    d.LoadIntObj(prow(CASC_OPT), m.m_CascadeOption);
    d.LoadUIntObj(prow(OTHER_ID), m.m_OtherID);
    d.LoadUIntObj(prow(TRAY_NO), m.m_TrayNo);
    d.LoadFloatObj(prow(PROP_BAND), m.m_PropBand, 1);
    d.LoadFloatObj(prow(INTG_TIME), m.m_IntegralTime, 1);
    d.LoadFloatObj(prow(DERV_TIME), m.m_DerivativeTime, 1);
    d.LoadFloatObj(prow(PID_SS_OUTPUT), m.m_Bias, 1);
    d.LoadIntObj(prow(ERR_FLAG), m.m_ErrorFlag);
    d.LoadFloatObj(prow(PID_DELT_TIME), m.m_DeltaTime, 1);
    d.LoadIntObj(prow(OBJ_FLAG), m.m_ObjectFlag);
    d.LoadUIntObj(prow(OBJ_USRID), m.m_ObjectRec);
    d.LoadUIntObj(prow(PID_VAR_NO), m.m_Variable);
    d.LoadFloatObj(prow(SUM_ERR_DT), m.m_SumErr, 1);
    d.LoadFloatObj(prow(CURR_ERR), m.m_Error, 1);
    d.LoadFloatObj(prow(PID_OUT), m.m_Output, 1);
    d.LoadIntObj(prow(CTRL_SENS), m.m_Sensor);
    d.LoadFloatObj(prow(CTR_IN_MIN), m.m_IMin, 1);
    d.LoadFloatObj(prow(CTR_IN_MAX), m.m_IMax, 1);
    d.LoadIntObj(prow(CTR_LMT_OPT), m.m_LimitOption);
    d.LoadFloatObj(prow(TOT_TIME), m.m_TotalTime, 1);
    d.LoadUIntObj(prow(COMP_ID), m.m_Component);
    pidFlag(d, PID_JACKET_FLAG, m.m_Jacket);
    // The measured variable's class; its values are stored only when it is known.
    const int newUnits =
        m.m_ObjectFlag == 0 ? GetUnitkitFromStreamDataID(m.m_Variable) : m.m_VariableUnits;
    d.LoadIntObj(prow(VAR_UNIT), newUnits);
    // The order must match MeasuredEntries, since text k is stored under key k of that list. If
    // the class is unknown, the loop is skipped and the earlier values remain in the data.
    const std::string* texts[5] = {&m.m_SetPoint, &m.m_XMax, &m.m_XMin, &m.m_Upper, &m.m_Lower};
    if (newUnits != -1)
        for (int k = 0; k < 5; ++k) {
            UnitOpData row = prow(MeasuredEntries[k]);
            row.m_UnitKind = newUnits;
            d.LoadFloatObj(row, *texts[k], 1);
        }
    // Every record carries all five values once the sheet has been confirmed.
    for (unsigned k = 0; k < 5; ++k) {
        pidFlag(d, PID_SAVE_SUM_ERR + k, 1);
        pidFlag(d, PID_PLOT_SUM_ERR + k, m.m_Plot[k]);
    }
    d.LoadUIntObj(prow(PID_PLOT_FREQ), m.m_Frequency);
    d.LoadFloatObj(prow(PID_PLOT_Y_MIN), m.m_YMin, 1);
    d.LoadFloatObj(prow(PID_PLOT_Y_MAX), m.m_YMax, 1);
    pidFlag(d, PID_DYN_PLOT_ON, m.m_PlotOn);
    return 1;
}

// Describes the entries for others that show or measure them. Descriptors are added in table
// order, so an entry's position equals its key. The list is allocated here and handed to the
// caller.
NkDataArray* PIDXRefArray()
{
    const tav::res::ResourceScope scope(&pidResources());
    auto* list = new NkDataArray;
    for (const UnitOpData& r : pidTables().table)
        list->Add(new UnitOpDataDescriptor(r, r.m_LabelID ? tav::res::loadString(r.m_LabelID)
                                                          : std::string()));
    return list;
}

// Runs one time step: first the material passes from inlet to outlet, then the controller acts.
// Returns 1 on success, also when switched off, and 0 if a stream, the data or a valid entry is
// missing or the control step reports a code. If Load fails, the outlet isn't updated.
int PIDCalculate(unsigned recID,
                 unsigned userID,
                 UnitOpDataArray* data,
                 NkObArray* inlets,
                 NkObArray* outlets,
                 unsigned pass,
                 double runStep)
{
    const tav::res::ResourceScope scope(&pidResources());
    StreamDataArray* inlet = FirstControlStream(inlets);
    StreamDataArray* outlet = FirstControlStream(outlets);
    // Without an outlet there is nothing to pass on: as without an inlet.
    if (!inlet || !outlet || !data)
        return 0;
    const double now = GetDynamicCurrentTime();
    PIDController pid(recID, userID, pass);
    pid.StartTime(now);
    if (const int code = pid.Load(*data, runStep)) {
        pid.Report(code);
        return 0;
    }
    // Taken before the streams are changed: the outlet's pressure and heat rate from before this
    // step are needed below, and the copy to the outlet overwrites them.
    const double p1 = inlet->GetPressure(), t1 = inlet->GetTemperature();
    const double p2 = outlet->GetPressure(), h2 = outlet->GetHeatRate();
    // For a jacket stream whose outlet pressure is above the inlet's, the inlet is brought to the
    // outlet's pressure at its own temperature, and the flash supplies the matching heat rate and
    // vapor fraction.
    if (p2 > p1 && pid.jacket()) {
        const NkCompArray* comps = GetCompArray();
        const int n = comps ? comps->GetSize() : 0;
        std::vector<float> z(std::size_t(n) + 200, 0.0f);
        for (int i = 0; i < n; ++i)
            z[std::size_t(i)] = float(inlet->GetCompFlowRate(comps->GetCompID(i)));
        std::vector<float> vap(z.size()), liq(z.size()), k(z.size()), species(z.size());
        float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vf = 0, dh = 0;
        if (TPFlash(z.data(), h2, t1, p2, vap.data(), liq.data(), &vflow, &lflow, &hv, &hl, &htot,
                    &vf, k.data(), &dh, species.data()) != 0)
            pid.Report(9);
        inlet->PutHeatRate(htot);
        inlet->PutPressure(p2);
        inlet->PutTemperature(t1);
        inlet->PutMoleVaporFrac(vf);
    }
    *outlet = *inlet;
    // Follows the copy on purpose, so that it changes the inlet alone. With an inlet at 3 and a
    // former outlet at 2, the outlet leaves with 3 and the inlet then gets 2. At time zero the
    // inlet keeps its pressure.
    if (now != 0.0 && pid.jacket())
        inlet->PutPressure(p2);
    // The inlet may have been changed above, so it is written back to its stream; the measurement
    // in Step loads stored stream data and could otherwise miss the change.
    if (const StreamID* id = inlet->GetStreamID())
        if (NkStream* stream = FindStreamByRecID(id->m_recID)) {
            StreamInput store(2);
            store.StoreData(inlet, 3, stream);
        }
    // The stream has already been passed on at this point. A switched-off controller stores
    // cleared results and leaves without a history record or a plot point.
    if (!pid.switchedOn()) {
        pid.SwitchedOff(now, runStep);
        pid.Store(*data, now);
        return 1;
    }
    const bool plotOn = flag(*data, PID_DYN_PLOT_ON);
    if (pass == 0) {
        // A run from time zero gets a starting record with the stamp 0 before the first step is
        // computed. A first pass at a later time skips it, but still opens the plot, with the
        // values stored earlier.
        if (now == 0.0) {
            pid.Store(*data, now);
            WritePIDHistory(recID, *data, pid.timeStamp());
        }
        if (plotOn)
            PIDRunTimePlot(userID, *data, 0, pid.timeStamp());
    }
    // Step has already reported the cause of a code; message 1 adds that the controller finished
    // with an error. The record and the plot point follow in either case, from whatever the data
    // then hold.
    const int code = pid.Step(*data, now, runStep);
    if (code != 0)
        pid.Report(1);
    WritePIDHistory(recID, *data, pid.timeStamp());
    if (plotOn)
        PIDRunTimePlot(userID, *data, int(pass) + 1, pid.timeStamp());
    return code == 0 ? 1 : 0;
}

// Hands the common history plot the settings that differ for this controller: file extensions,
// time item, labels and a function that reads curve k from a record. Without data the title is
// empty.
int PIDPlotHistory(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&pidResources());
    ControlHistoryPlot plot;
    plot.settingsItem = PID_HIST_PLOT_SETTINGS;
    plot.dialogKind = PIDHistoryDlg;
    plot.indexExt = PIDIndexExt;
    plot.recordExt = PIDRecordExt;
    plot.timeItem = PID_TIMESTAMP;
    plot.title = data ? PIDPlotTitle(userID, *data) : std::string();
    plot.noHistory = "No history available for\ncontrol valve %u %s";
    for (int k = 0; k < 5; ++k)
        plot.labels[k] = PIDCurveLabels[k];
    plot.value = [](const UnitOpDataArray& record, int k) {
        double v = 0.0;
        record.UnloadFloatObj(v, prow(PIDCurveValues[k]), 1);
        return v;
    };
    return PlotControlHistory(userID, label, data, plot);
}

// Passes the shared report pointer along with the data, since the column functions in
// PIDReportRows read the data through that pointer.
std::vector<std::string>* PIDBuildReport(UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&pidResources());
    return BuildControlReport(PIDReportTemplate, PIDReportRows, 38, pidReportData(), data);
}

} // namespace vq4

extern "C" {

// Returns a constant text that belongs to this library; the caller must not free it.
const char* UOPDLLGetName()
{
    return vq4::PIDModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::PIDXRefArray();
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    return vq4::PIDGetUserInput(userID, label, data);
}

// The time step arrives by reference but is passed on by value, so this controller leaves the
// run's step length unchanged.
int UOPDLLCalculate(unsigned recID,
                    unsigned userID,
                    const std::string&,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned pass,
                    double& timeStep)
{
    return vq4::PIDCalculate(recID, userID, data, inlets, outlets, pass, timeStep);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::PIDBuildReport(data);
}

int UOPDLLPlotHistory(unsigned,
                      unsigned userID,
                      const std::string& label,
                      vq4::UnitOpDataArray* data)
{
    return vq4::PIDPlotHistory(userID, label, data);
}
}
