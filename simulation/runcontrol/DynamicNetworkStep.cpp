// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equation-based dynamic network step.
#include "simulation/runcontrol/DynamicNetworkStep.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/solvers.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/CvalParams.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/utilities.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/batch/DvslRecords.h"
#include "services/checks/NodeNetwork.h"
#include "services/network/CalcOrder.h"
#include "services/network/FeltPressures.h"
#include "services/network/FlowDirections.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkGraph.h"
#include "services/network/NetworkServices.h"
#include "simulation/runcontrol/Controllers.h"
#include "simulation/runcontrol/SolveFlowsheet.h"
#include "simulation/runcontrol/UnitPass.h"
#include "unitops/ControlFunctions.h"
#include "unitops/cval.h"
#include "unitops/reactors/dvsl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace tav::net;

namespace {

/// "Warning: a dynamic step's recycle loop did not converge within its passes."
constexpr short StepLoopNotConverged = 6286;
/// "Error: the equation-based step did not converge; not calculated."
constexpr short StepNotConverged = 6276;
/// "Note: an equation-based step with no network variables taken explicitly."
constexpr short StepTakenExplicitly = 6283;

constexpr short Ramp = 61;
constexpr int MaxNames = 2000;
/// Flow variables are held in thousands of the engine's mass-flow unit.
constexpr double FlowScale = 1000.0;

enum class Kind
{
    NodePressure,
    VesselPressure,
    VesselMassFlow,
    ControllerVariable,
    ScalerFlow
};

struct Variable
{
    Kind kind;
    short id;
    std::string name;
};

// The step under way, for its residual function.
std::vector<short> stepList;
std::vector<Variable> variables;
bool stepUnderWay = false;
/// The recycle of the step under way, and how its last evaluation ended.
tav::sim::StepRecycle recycle;
tav::sim::RecycleOutcome lastRecycle;
/// The torn streams' records at the start of the step under way (empty outside it): each unit
/// that writes one reads it so (tav::sim::putStartOutlets).
std::vector<SBUFFER> recycleStart;
/// The dynamic vessels of the step that have a variable (and so a volume residual).
std::vector<short> vesselsSolved;
/// Whether the step under way ends short of the run's step: one of the network steps the run
/// takes its step in, whose end is no answer the run prints.
bool shortOfRunStep = false;
/// The feedback controllers of the step under way held at a limit of what they adjust, with the
/// value they hold: no residual of theirs is solved.
std::vector<std::pair<short, double>> controllersAtLimit;
std::vector<double> keptMatrix;
int keptSize = 0;
double residualSeconds = 0.0;

bool isScaler(short type)
{
    return type == Pump || type == Compressor || type == Expander || type == Pipe ||
           type == ControlValve;
}

bool feedbackController(const EBUFFER& e)
{
    return e.type == Controller && iparam(e, 2) == 2;
}

/// A control valve at no opening as the step begins (its override or its controller shut it)
/// whose inlet is a dynamic vessel's outlet: the vessel draws nothing through it, and it is no
/// variable or residual of the step's network (no pressure tells one flow from another through
/// it, and the solve would keep a trace flowing).
bool shutVesselValve(const EBUFFER& e)
{
    if (e.type != ControlValve || param(e, 11) > 0.0f || e.streams[0] <= 0)
        return false;
    SBUFFER in;
    EBUFFER source;
    return tav::findStreamRec(e.streams[0], in) && in.from_unit > 0 &&
           tav::findUnitRec(in.from_unit, source) && source.type == DynamicVessel;
}

/// The set pressure [psia] of a dynamic vessel's relief valve (a relief area, a set pressure,
/// not a rupture disc), whose lift the solve takes its pressure through (reliefStretchedPressure);
/// 0 where it has none.
double reliefValveSet(const EBUFFER& e)
{
    return param(e, 36) > 0.0f && param(e, 39) > 0.0f && iparam(e, 56) != 2 ? param(e, 39) : 0.0;
}

bool heldAtLimit(short controller)
{
    return std::any_of(controllersAtLimit.begin(), controllersAtLimit.end(),
                       [controller](const auto& c) { return c.first == controller; });
}

/// A dynamic vessel whose pressure the step finds: not held at its pressure (p65), not in
/// thermal mode 0, and not excluded by p80, which first follows p81 (vessel at most half full).
bool vesselTakesPart(short id, EBUFFER& e)
{
    setParam(e, 80, iparam(e, 81) == 1 ? 1.0f : 0.0f);
    Put_Unit_Rec(&e, id);
    return iparam(e, 65) == 0 && iparam(e, 2) != 0 && param(e, 80) != 1.0f;
}

/// The first inlet of the node downstream of the stream that takes a mass flow (flow mode 1 or
/// 5) is given the value as its mass flow.
void SetNodeInletMassFlow(short stream, double value)
{
    const short node = GetDownStreamNode(stream);
    EBUFFER n;
    if (node <= 0 || !tav::findUnitRec(node, n))
        return;
    for (int k = 0; k < 13; ++k) {
        const short mode = iparam(n, 25 + k);
        if (mode == 1 || mode == 5) {
            setParam(n, 12 + k, float(value));
            setParam(n, 25 + k, 1.0f);
            break;
        }
    }
    Put_Unit_Rec(&n, node);
}

/// The pressure the network holds outlet `out` of dynamic vessel e at, which the vessel takes:
/// the one the outlet feels downstream, or that of the node it rates its flow into; 0 where the
/// vessel keeps the pressure its own holdup has in its volume (its volume residual finds it), as
/// in a flow-driven step: none felt; a vapour draw the job sets (flow type 0 to 2) straight into
/// a unit that holds its own pressure; or a pressure another dynamic vessel gives (that vessel's
/// holdup sets its own pressure only, and a feed that comes to it below it is named by it). A
/// vessel that vents its excess to the pressure downstream (a draw type of its own at no flow)
/// is held there, whatever gives it.
float outletHeldPressure(const EBUFFER& e, short out)
{
    const float felt = out > 0 ? tav::net::feltPressure(out, true) : 0.0f;
    if (!(felt > 0.0f))
        return 0.0f;
    const bool vents = iparam(e, 32) < 3 && param(e, 33) == 0.0f;
    if (vents)
        return felt;
    if (iparam(e, 32) != 3 && GetDownStreamNode(out) <= 0)
        return 0.0f;
    EBUFFER giver;
    const short unit = tav::net::feltPressureUnit(out, true);
    return unit > 0 && tav::findUnitRec(unit, giver) && giver.type == DynamicVessel ? 0.0f : felt;
}

/// Vessels whose outlet pressure the network holds take that pressure, pass by pass until none
/// changes.
void SyncVesselPressures()
{
    for (int pass = 0; pass < 100; ++pass) {
        bool changed = false;
        for (short id : stepList) {
            EBUFFER e;
            if (!tav::findUnitRec(id, e) || e.type != DynamicVessel || iparam(e, 65) != 0 ||
                iparam(e, 2) == 0)
                continue;
            const float felt = outletHeldPressure(e, firstOutlet(e));
            if (!(felt > 0.0f))
                continue;
            changed = changed || std::fabs(param(e, 6) - felt) > 1e-6f ||
                      std::fabs(param(e, 42) - felt) > 1e-6f;
            setParam(e, 6, felt);
            setParam(e, 42, felt);
            Put_Unit_Rec(&e, id);
        }
        if (!changed)
            return;
    }
}

std::string matrixFile()
{
    return tav::resolveCase(Get_Job_File(GetHbrdnFName()));
}

/// Control valves move their openings towards their signals over the step.
void UpdateValveOpenings()
{
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e) || e.type != ControlValve)
            continue;
        double opening = param(e, 11);
        const short k = iparam(e, 37);
        const double g = k == 1 ? 0.0 : double(param(e, 15)) + param(e, 42);
        if (iparam(e, 10) > 0 && k != 4)
            opening = Get_Valve_Position(param(e, 11), param(e, 12), g,
                                         tav::cval::positionOffset(param(e, 14)),
                                         tav::cval::positionGain(param(e, 13)), system_time_step);
        if (k == 2)
            opening = 0.0;
        else if (k == 3)
            opening = 100.0;
        else if (k == 4)
            opening = param(e, 11);
        setParam(e, 11, float(opening));
        Put_Unit_Rec(&e, id);
    }
}

void calculate(short id)
{
    tav::sim::putStartOutlets(recycle, recycleStart, id);
    CalcUnit(id, 0);
}

/// Whether the unit is a PID controller: calculated once as the step begins.
bool isPidController(short id)
{
    EBUFFER e;
    return tav::findUnitRec(id, e) && e.type == PidController;
}

/// Cut streams and feeds of flow scalers start every evaluation from the start of the step.
void ResetCutAndFeedStreams()
{
    short* cuts = nullptr;
    short ncut = 0;
    Get_Cut_Stream_IDs(&cuts, &ncut);
    for (short i = 0; i < ncut && cuts; ++i) {
        const short id = short(std::abs(cuts[i]));
        SBUFFER saved;
        if (Get_Stream_Curr(&saved, id) != 0)
            continue;
        float dp = 0.0f, p = 0.0f;
        const short status = saved.reverse_flow == 1 ? FeelDownStreamPressure(id, &dp, &p)
                                                     : FeelUpStreamPressure(id, &dp, &p);
        if (status == 0 && p > 0.0f)
            saved.pressure = p;
        Put_Stream_Rec(&saved, id);
    }
    dfree(cuts);
    for (short id : tav::allStreamIds()) {
        SBUFFER s;
        if (!tav::findStreamRec(id, s) || s.from_unit != 0)
            continue;
        SBUFFER saved;
        if (GetDownStreamFlowScaler(id) > 0 && Get_Stream_Curr(&saved, id) == 0)
            Put_Stream_Rec(&saved, id);
    }
}

/// The mean square of the weighted residuals the step's solve stops at.
double solveTolerance()
{
    return (ftol > 0.0f ? ftol : 0.001) * 0.01;
}

/// The share of a dynamic vessel's volume its holdup fills it to at the pressure the step
/// gives, as its own volume flash fits a holdup to the vessel: beyond it the pressure printed is
/// not the one the holdup has, and the draws that set the holdup are not those that reach it.
constexpr double VesselVolumeTolerance = 2e-4;
/// A controller's tolerance where it gives none.
constexpr double ControllerTolerance = 0.001;
/// The vessels of the step under way whose volume error is held to what their pressure moves it
/// by over the solve's pressure tolerance, and that error (solvedVolumeTolerance).
std::vector<std::pair<short, double>> vesselVolumeTolerances;

/// The volume error of vessel id the solve stops within a tenth of: the fit of its volume flash,
/// or, for a vessel whose own volume error is a steep function of its pressure
/// (vesselVolumeTolerances), the error a move of its pressure by the solve's tolerance gives.
double solvedVolumeTolerance(short id, double base)
{
    for (const auto& [vessel, within] : vesselVolumeTolerances)
        if (vessel == id)
            return std::max(base, within);
    return base;
}

/// The residuals of the current records, in list order, at most n. `sum` is the sum of their
/// weighted squares: a residual that has a tolerance of its own (a vessel's volume error, a
/// controller's relative error) is weighted so that the solve stops with it within a tenth of
/// that tolerance, and within the tolerance where the solve stops on a step too small to move
/// it further (at a hundred times its stopping mean square), however many residuals the step
/// has: a mean over many would otherwise pass one of them far beyond its own tolerance.
int residuals(int n, double* r, double& sum, std::vector<std::string>* names)
{
    int count = 0;
    sum = 0.0;
    double own = 0.0;
    const double tolerance = ftol > 0.0f ? ftol : 0.001;
    auto add = [&](double value, double w, const std::string& name, double within = 0.0) {
        if (count >= n)
            return;
        r[count++] = value;
        if (within > 0.0)
            own += (value / within) * (value / within);
        else
            sum += (w * value) * (w * value);
        if (names && names->size() < std::size_t(MaxNames))
            names->push_back(name);
    };
    for (short id : stepList) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e))
            continue;
        const std::string sid = std::to_string(id);
        if (e.type == DynamicVessel &&
            std::find(vesselsSolved.begin(), vesselsSolved.end(), id) != vesselsSolved.end()) {
            // The vessel's volume error at the pressure (or outflow) it was given, a fraction of
            // its volume, held to the fit of the vessel's own volume flash: a looser volume leaves
            // a gas's pressure as far from the one its holdup has, which the vessel prints, its
            // controller measures and its valve passes at. A vessel held at its temperature whose
            // holdup boils gives the share by which the pressure was short of the one its holdup
            // fills it at, which its volume at a trial pressure does not measure.
            const double err = firstOutlet(e) > 0 ? param(e, 66) : 0.0;
            const double scale = OTSTimeScale > 0.0f ? 0.1 : 1.0;
            add(scale * err, 1.0, "DVSL" + sid + "VolError",
                solvedVolumeTolerance(id, scale * VesselVolumeTolerance));
        } else if (e.type == Node && iparam(e, 10) == 0 && iparam(e, 11) == 0) {
            double err = 0.0;
            NodeFlowError(id, &err);
            tav::findUnitRec(id, e);
            const double w = (1000.0 / (0.5 * param(e, 9) + 1000.0)) * 0.001 / tolerance;
            add(err, w, "NODE" + sid + "FError");
        } else if (feedbackController(e) && !heldAtLimit(id)) {
            double v = 0.0, err = 0.0;
            if (AccessControllerVariable(id, 0, &v, &err))
                add(err, 1.0, "CONT" + sid + "Error",
                    param(e, 24) != 0.0f ? std::fabs(double(param(e, 24))) : ControllerTolerance);
        }
        if (isScaler(e.type) && !shutVesselValve(e)) {
            const short flag = GetForcedRatingFlowScalerFlag(id);
            if (flag == 1 || flag == 2) {
                double value = 0.0, w = 1.0;
                FlowScalerPressureError(id, &value, &w);
                add(value, w, "UOP" + sid + "PError");
            }
        }
    }
    sum += own * double(count) * solveTolerance() * 100.0;
    return count;
}

} // namespace

double tav::sim::residualTime()
{
    return residualSeconds;
}

void tav::sim::clearResidualTime()
{
    residualSeconds = 0.0;
}

void tav::sim::writeNetworkDescriptors()
{
    WriteVariableDescriptors();
}

short LoadKeptMatrix(int n, double* H)
{
    const std::size_t size = std::size_t(n) * std::size_t(n);
    if (!keptMatrix.empty()) {
        if (keptSize != n)
            return 1; // a copy of another size blocks the file
        std::copy(keptMatrix.begin(), keptMatrix.end(), H);
        return 0;
    }
    std::string bytes;
    if (!tav::readFile(matrixFile(), bytes) || bytes.size() != size * sizeof(double))
        return 1;
    std::vector<double> m(size);
    std::memcpy(m.data(), bytes.data(), bytes.size());
    double total = 0.0;
    for (double v : m)
        total += v;
    if (total == 0.0)
        return 1;
    std::copy(m.begin(), m.end(), H);
    return 0;
}

void KeepMatrix(int n, const double* H)
{
    const std::size_t size = std::size_t(n) * std::size_t(n);
    double total = 0.0;
    for (std::size_t i = 0; i < size; ++i)
        total += H[i];
    if (total == 0.0)
        return;
    keptMatrix.assign(H, H + size);
    keptSize = n;
}

void WriteKeptMatrix()
{
    if (keptMatrix.empty())
        return;
    const std::string path = matrixFile();
    std::remove(path.c_str());
    (void)tav::writeFileAtomic(path, std::string(reinterpret_cast<const char*>(keptMatrix.data()),
                                                 keptMatrix.size() * sizeof(double)));
}

void SaveAndFreeKeptMatrix()
{
    WriteKeptMatrix();
    keptMatrix.clear();
    keptSize = 0;
}

namespace {

/// One evaluation of the step's units on the variables x: the state of the step's start, the
/// variables set, every unit calculated once; the streams carried (when given) into the torn
/// streams of the step's recycle, which the cut streams' reset would put back at the step's
/// start.
void evaluateStep(short n, const double* x, const std::vector<SBUFFER>* carried)
{
    RestoreDynaCurrState();
    ClearFlowDirections();
    for (std::size_t i = 0; i < variables.size() && int(i) < n; ++i) {
        const Variable& v = variables[i];
        EBUFFER e;
        switch (v.kind) {
        case Kind::NodePressure:
            if (tav::findUnitRec(v.id, e)) {
                setParam(e, 3, float(x[i]));
                Put_Unit_Rec(&e, v.id);
            }
            break;
        case Kind::VesselPressure:
            if (tav::findUnitRec(v.id, e)) {
                // A vessel under a relief valve takes the trial in double precision too: across
                // the valve's lift a single-precision digit of its pressure moves its volume error
                // by more than the solve's tolerance.
                const double Pset = reliefValveSet(e);
                const double P = reliefStretchedPressure(Pset, x[i]);
                setParam(e, 6, float(P));
                setParam(e, 42, float(P));
                Put_Unit_Rec(&e, v.id);
                if (Pset > 0.0)
                    setVesselTrialPressure(v.id, P);
            }
            break;
        case Kind::VesselMassFlow:
            if (tav::findUnitRec(v.id, e)) {
                const double m = FlowScale * x[i];
                setParam(e, 33, float(m));
                setParam(e, 32, 1.0f);
                Put_Unit_Rec(&e, v.id);
                const short out = firstOutlet(e);
                if (out > 0) {
                    SetStreamFlowDirection(out, m < 0.0 ? 1 : 0);
                    SetNodeInletMassFlow(out, m);
                }
            }
            break;
        case Kind::ControllerVariable: {
            double value = x[i], err = 0.0;
            AccessControllerVariable(v.id, 1, &value, &err);
            break;
        }
        case Kind::ScalerFlow: {
            const double m = x[i] * FlowScale;
            SetRatingScalerMassRate(v.id, m != 0.0 ? m : 1e-10);
            break;
        }
        }
    }
    for (const auto& [id, limit] : controllersAtLimit) {
        double value = limit, err = 0.0;
        AccessControllerVariable(id, 1, &value, &err);
    }
    SyncVesselPressures();
    SetAllFlowDirections();
    if (ISaveSpecifiedUop != 0)
        SaveAllToBeforeRun();
    RunningDynaPressInit = 1;
    for (short id : stepList) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e) || !isScaler(e.type))
            continue;
        const short flag = GetForcedRatingFlowScalerFlag(id);
        if (flag != 0 && flag != 3 && flag != 4)
            continue;
        if (IDynaQuickJacobian == 0 || NeedReCalcUop(id) == 1)
            calculate(id);
    }
    RunningDynaPressInit = 0;
    ResetCutAndFeedStreams();
    tav::sim::putStreams(recycle.torn, carried);
    // A feedback controller calculated before the unit it measures would judge that unit's
    // state of the step's start: the pass calculates it in order (its outlet carries its inlet
    // on) without judging, and once more after every unit, where it measures the step's end.
    HoldFeedbackJudgement(true);
    if (CountReverseFlowStreams() == 0) {
        for (short id : stepList)
            calculate(id);
    } else {
        std::vector<short> order(32000, 0);
        ReOrder(order.data());
        for (std::size_t i = 0; i < stepList.size() && order[i] != 0; ++i)
            calculate(short(std::abs(order[i])));
    }
    // Nodes with a floating inlet or outlet follow the flows that the pass set.
    for (short id : stepList) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e) || e.type != Node)
            continue;
        bool floating = false;
        for (int k = 0; k < 13; ++k)
            floating = floating || iparam(e, 25 + k) == 4 || iparam(e, 51 + k) == 4;
        if (floating)
            calculate(id);
    }
    HoldFeedbackJudgement(false);
    for (short id : stepList) {
        EBUFFER e;
        if (tav::findUnitRec(id, e) && feedbackController(e))
            calculate(id);
    }
}

/// Evaluates the step on x with its recycle converged: the units repeated, their records of
/// the step's start each time, on the torn streams the last evaluation left, until those hold to
/// the recycle tolerances; the trial evaluations record nothing (DynaNoRecord), and an
/// evaluation that records ends with one that does, on the streams found. Without a recycle,
/// one evaluation.
tav::sim::RecycleOutcome evaluateConverged(short n, const double* x)
{
    tav::sim::RecycleOutcome outcome;
    if (recycle.torn.empty()) {
        evaluateStep(n, x, nullptr);
        outcome.converged = true;
        return outcome;
    }
    const short savedNoRecord = DynaNoRecord;
    DynaNoRecord = 1;
    outcome = tav::sim::iterateStepRecycle(
        recycle, [&](const std::vector<SBUFFER>* carried) { evaluateStep(n, x, carried); });
    DynaNoRecord = savedNoRecord;
    if (savedNoRecord == 0)
        evaluateStep(n, x, &outcome.used);
    return outcome;
}

} // namespace

namespace {

/// The last trial of the step under way whose state every unit could calculate (the step's
/// start before the first), with its residuals, and the last such point the Jacobian is taken
/// about.
std::vector<double> trialKept, trialKeptResiduals, trialBase, trialBaseResiduals;
/// The mean residual of the first and of the last kept trial of the solve under way.
double firstKeptError = 0.0, lastKeptError = 0.0;
/// The kept trial of the step under way with the least mean residual, and that residual: a solve
/// that ends short of its tolerance may end on a trial far from it.
std::vector<double> trialBest;
double bestKeptError = 0.0;

/// Evaluates the step on x and forms its residuals r; false where a unit's model refused the
/// trial's state (a property routine stopped its calculation). A trial of the solve (recording
/// nothing) says nothing of such a refusal: the solve takes that trial as failed, and only its
/// last evaluation, which records, reports one.
bool evaluateTrial(short n, const double* x, double* r, double& sum, int& produced)
{
    const bool trial = DynaNoRecord != 0;
    const int before = tav::heldCalculationStops();
    if (trial)
        tav::holdCalculationStops(true);
    lastRecycle = evaluateConverged(n, x);
    if (trial)
        tav::holdCalculationStops(false);
    const bool refused = tav::heldCalculationStops() != before;
    if (refused)
        Esc_Calc = 0;
    sum = 0.0;
    produced = residuals(n, r, sum, nullptr);
    return !refused;
}

} // namespace

short DynamicNetworkResiduals(short n, double* x, double* r, double* average)
{
    if (!stepUnderWay)
        return 1;
    const auto started = std::chrono::steady_clock::now();
    double sum = 0.0;
    int produced = 0;
    const std::size_t size = std::size_t(std::max<short>(n, 0));
    const bool perturbed = NodePerturb != 0 && NodeVar > 0;
    if (!evaluateTrial(n, x, r, sum, produced) && DynaNoRecord != 0) {
        // A trial state a model refuses (water vapour beyond its metastable range at a trial's
        // pressure, a state below the steam tables) is no end of the step, nor of the run: a
        // perturbation of the Jacobian is taken on the other side of the point it perturbs
        // (its difference mirrored), and a step of the solve backs off, halving, towards the
        // last trial that every unit calculated. A trial with no such point near it gives the
        // residuals of that last one: the solve finds no descent there and ends without an
        // answer, which its last evaluation names.
        std::vector<double> y(x, x + size);
        bool found = false;
        if (perturbed && trialBase.size() == size) {
            const std::size_t q = std::size_t(NodeVar - 1);
            if (q < size) {
                y[q] = 2.0 * trialBase[q] - x[q];
                found = evaluateTrial(n, y.data(), r, sum, produced);
                if (found)
                    for (std::size_t k = 0; k < size; ++k)
                        r[k] = 2.0 * trialBaseResiduals[k] - r[k];
            }
        } else if (!perturbed && trialKept.size() == size) {
            for (int halving = 1; halving <= 10 && !found; ++halving) {
                const double share = std::ldexp(1.0, -halving);
                for (std::size_t k = 0; k < size; ++k)
                    y[k] = trialKept[k] + share * (x[k] - trialKept[k]);
                found = evaluateTrial(n, y.data(), r, sum, produced);
            }
            if (found)
                std::copy(y.begin(), y.end(), x);
        }
        if (!found) {
            const std::vector<double> at = perturbed ? trialBase : trialKept;
            if (at.size() == size) {
                if (!perturbed)
                    std::copy(at.begin(), at.end(), x);
                (void)evaluateTrial(n, at.data(), r, sum, produced);
            } else {
                // The step's start itself is refused: the solve stops on it.
                Esc_Calc = 1;
            }
        }
    }
    if (DynaNoRecord != 0 && !perturbed) {
        lastKeptError = produced > 0 ? sum / produced : 0.0;
        if (trialKept.empty())
            firstKeptError = lastKeptError;
        if (trialBest.size() != size || lastKeptError < bestKeptError) {
            trialBest.assign(x, x + size);
            bestKeptError = lastKeptError;
        }
        trialKept.assign(x, x + size);
        trialKeptResiduals.assign(r, r + size);
        if (NodePerturb == 0) {
            trialBase = trialKept;
            trialBaseResiduals = trialKeptResiduals;
        }
    }
    *average = produced > 0 ? sum / produced : 0.0;
    char line[64];
    std::snprintf(line, sizeof line, "DynaFunv = %13.5e", *average);
    Disp_Olh_String(line);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (IPerformMonitor > 1)
        dspmsg("DynaRun_Funv Duration %15.7e seconds\n", took.count());
    residualSeconds += took.count();
    return 0;
}

namespace {

/// Fails every unit the step calculated that has no error of its own: the solve ended on a
/// trial, so what the units hold (a vessel's holdup and temperature, the streams they wrote) is
/// no answer of the step. Each unit's parameters go back to those it started the step with
/// (`start`), the values it last reached, as a unit failing in a flow-driven step keeps them (one
/// the start does not hold yet, 0 before the unit's first step, keeps what the unit derived, as
/// its volume from its shape: the reports print its results "not calculated" all the same); the
/// run's judge of each unit then names the time it failed and leaves its outlets, and those of
/// the units downstream, not calculated. A ramp's value is its table's at the step's end, which
/// the solve does not move: it keeps its own status and value.
/// A vessel's record as the step found it: its holdup, or none before its first step.
struct KeptVesselRecord
{
    short id = 0;
    bool written = false;
    DVESL_INPUT rec {};
};

/// The records of the step's vessels.
std::vector<KeptVesselRecord> keptVesselRecords()
{
    std::vector<KeptVesselRecord> kept;
    for (short id : stepList) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e) || e.type != DynamicVessel)
            continue;
        KeptVesselRecord k;
        k.id = id;
        k.written = readDvslRecord(id, k.rec);
        kept.push_back(k);
    }
    return kept;
}

/// Puts the vessels' records back as they were kept (none where there was none).
void putBackVesselRecords(const std::vector<KeptVesselRecord>& kept)
{
    for (const KeptVesselRecord& k : kept) {
        if (k.written)
            (void)writeDvslRecord(k.id, k.rec);
        else
            clearDvslRecord(k.id);
    }
}

void failStepUnits(const std::vector<EBUFFER>& start)
{
    for (const EBUFFER& before : start) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, before.id) != 0 || e.type == Ramp)
            continue;
        for (std::size_t k = 1; k < std::size(e.params); ++k)
            if (before.params[k] != 0.0f)
                e.params[k] = before.params[k];
        if (!tav::isErrorStatus(e.run_error))
            e.run_error = StepNotConverged;
        Put_Unit_Rec(&e, before.id);
    }
}

/// The relative move of a vessel's pressure over which the solve measures its volume error's
/// slope: far beyond the resolution of its volume flash, well within its answer's tolerance.
constexpr double VolumeSlopeMove = 1e-4;
/// The passes of a run that gives none (`convergence passes`).
constexpr std::int32_t DefaultPasses = 40;

/// After a solve that stopped short of its tolerance: each vessel whose pressure the solve finds
/// has the slope of its volume error in its pressure measured about x, and is held to the error a
/// move of its pressure by the solve's pressure tolerance gives where that is beyond the fit of its
/// volume flash. A closed vessel of boiling liquid fills its vapour space with a few thousandths
/// of its holdup, its volume error hundreds of times its pressure's share of itself: its flash
/// resolves that vapour no finer than some millionths of the holdup, which moves the error by more
/// than the fit of the flash, while the pressure that error is left at lies within a small share
/// of the solve's pressure tolerance. A gas's or a filled liquid's slope is near or below one: its
/// fit stays. True where some vessel's error is so held.
bool holdVolumesToPressureTolerance(short n, const std::vector<double>& x)
{
    const std::size_t size = std::size_t(std::max<short>(n, 0));
    std::vector<double> r(size, 0.0), y(x.begin(), x.end());
    double sum = 0.0;
    int produced = 0;
    if (x.size() < size || !evaluateTrial(n, y.data(), r.data(), sum, produced))
        return false;
    std::vector<std::string> names;
    std::vector<double> base(size, 0.0);
    (void)residuals(n, base.data(), sum, &names);
    const double pressureTolerance = (ptol > 0.0f ? ptol : 0.001) * 0.01;
    bool held = false;
    for (std::size_t i = 0; i < variables.size() && i < size; ++i) {
        const Variable& v = variables[i];
        if (v.kind != Kind::VesselPressure || !(x[i] > 0.0))
            continue;
        const std::string name = "DVSL" + std::to_string(v.id) + "VolError";
        const auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end())
            continue;
        const std::size_t k = std::size_t(at - names.begin());
        y = x;
        y[i] = x[i] * (1.0 + VolumeSlopeMove);
        if (!evaluateTrial(n, y.data(), r.data(), sum, produced) || int(k) >= produced)
            continue;
        const double slope = std::fabs(r[k] - base[k]) / VolumeSlopeMove;
        const double within = 10.0 * slope * pressureTolerance;
        const double fit = (OTSTimeScale > 0.0f ? 0.1 : 1.0) * VesselVolumeTolerance;
        if (std::isfinite(within) && within > fit) {
            const auto kept =
                std::find_if(vesselVolumeTolerances.begin(), vesselVolumeTolerances.end(),
                             [&v](const auto& t) { return t.first == v.id; });
            if (kept != vesselVolumeTolerances.end())
                kept->second = within;
            else
                vesselVolumeTolerances.emplace_back(v.id, within);
            held = true;
        }
    }
    return held;
}

/// The limits a feedback controller holds its adjusted variable within, as its search takes them
/// (5 and 6; a lower one alone bounds from below only); false where it gives none.
bool controllerLimits(short id, double& lo, double& hi)
{
    EBUFFER e;
    if (!tav::findUnitRec(id, e))
        return false;
    lo = param(e, 5);
    hi = param(e, 6);
    if (lo == 0.0 && hi == 0.0)
        return false;
    if (lo > 0.0 && hi == 0.0)
        hi = double(std::numeric_limits<float>::max());
    return lo < hi;
}

/// A step whose solve found no answer, taken again with each feedback controller its solve left
/// at (or beyond) a limit of what it adjusts held there, out of the solve's variables and
/// residuals. In a network step short of the run's step the controller then goes to its limit
/// over that share, unjudged: a set point the run's step reaches may lie beyond what a share of
/// it can, and the controller is judged at the end of the run's step. At that end the controller
/// judges the state its limit reaches, which the units hold and its message names, not a trial of
/// the failed solve. Returns the new solve's status, or `status` where no controller stood at a
/// limit.
short solveWithControllersAtLimits(short status,
                                   std::vector<double>& X,
                                   std::vector<double>& lo,
                                   std::vector<double>& hi,
                                   std::vector<double>& step,
                                   std::vector<double>& pert,
                                   std::vector<double>& r,
                                   std::vector<double>& H)
{
    for (std::size_t i = variables.size(); i-- > 0;) {
        double low = 0.0, high = 0.0;
        if (variables[i].kind != Kind::ControllerVariable ||
            !controllerLimits(variables[i].id, low, high))
            continue;
        const double near = 1e-6 * std::max(1.0, high - low);
        double limit = 0.0;
        if (X[i] <= low + near)
            limit = low;
        else if (X[i] >= high - near)
            limit = high;
        else
            continue;
        controllersAtLimit.emplace_back(variables[i].id, limit);
        for (auto* v : {&X, &lo, &hi, &step, &pert})
            v->erase(v->begin() + std::ptrdiff_t(i));
        variables.erase(variables.begin() + std::ptrdiff_t(i));
    }
    if (controllersAtLimit.empty())
        return status;
    if (shortOfRunStep)
        HoldFeedbackJudgementAtLimit(controllersAtLimit);
    const short n = short(variables.size());
    r.assign(std::size_t(n), 0.0);
    H.assign(std::size_t(n) * std::size_t(n), 0.0);
    Esc_Calc = 0;
    if (n == 0)
        return 0;
    nDesignVars = n;
    GlobalBroyden(1, 0, n, DynamicNetworkResiduals, X.data(), solveTolerance(),
                  (ptol > 0.0f ? ptol : 0.001) * 0.01,
                  short(std::min<std::int32_t>(loopmax, 32767)), trace_file ? 1 : 0, lo.data(),
                  hi.data(), step.data(), pert.data(), r.data(), &status, H.data());
    return status;
}

/// A step without network variables (no free pressure, vessel pressure, feedback controller
/// or rated flow) has no equations to close it on its end: each unit is calculated once on the
/// state the step began with, an explicit (first-order) step. The run says so once, and the
/// report's calculation mode names it (EquationStepsExplicit).
void sayTakenExplicitly()
{
    static bool said = false;
    if (system_time < 1e-10f || EquationStepsExplicit == 0)
        said = false;
    EquationStepsExplicit = 1;
    if (said || OTSTimeScale > 0.0f)
        return;
    said = true;
    const std::string head = tav::messageHead(StepTakenExplicitly);
    char text[400];
    std::snprintf(text, sizeof text,
                  "%s A step of %.4g min at %.4g min had no free pressure, vessel pressure, "
                  "feedback controller or rated flow to solve: each unit was calculated once on "
                  "the state the step began with (explicit, first order).",
                  head.c_str(), double(system_time_step), double(system_time));
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

/// The highest pressure the step's network starts from: that of its dynamic vessels and of
/// the feeds that flow into its units from outside it (a feed of no flow drives nothing). A
/// vessel joined to the others moves towards their pressures within the step, whatever its own.
double highestNetworkPressure()
{
    double highest = 0.0;
    for (short id : stepList) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e))
            continue;
        if (e.type == DynamicVessel)
            highest = std::max(highest, double(param(e, 42) > 0.0f ? param(e, 42) : param(e, 6)));
        for (const short s : e.streams) {
            if (s == 0)
                break;
            SBUFFER in;
            if (s > 0 && tav::findStreamRec(s, in) && in.from_unit == 0 && in.total_flow > 0.0f &&
                std::isfinite(in.pressure))
                highest = std::max(highest, double(in.pressure));
        }
    }
    return highest;
}

} // namespace

void WithStepValveOpenings(const short* list, int count, const std::function<void()>& rate)
{
    std::vector<EBUFFER> units;
    std::vector<SBUFFER> streams;
    std::vector<short> controllers;
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e) || (e.type != ControlValve && e.type != PidController))
            continue;
        units.push_back(e);
        for (const short s : e.streams) {
            SBUFFER st;
            if (s == 0)
                break;
            if (s < 0 && tav::findStreamRec(short(-s), st))
                streams.push_back(st);
        }
    }
    for (int i = 0; i < count; ++i) {
        EBUFFER e;
        const short id = short(std::abs(list[i]));
        if (id != 0 && tav::findUnitRec(id, e) && e.type == PidController)
            CalcUnit(id, 0);
    }
    if (!(system_time < 1e-15f && IResetInitialState == 0))
        UpdateValveOpenings();
    rate();
    for (EBUFFER& e : units)
        Put_Unit_Rec(&e, e.id);
    for (SBUFFER& st : streams)
        Put_Stream_Rec(&st, st.id);
}

short DynamicNetworkStep(const short* list, int count)
{
    clearVesselTrialPressures();
    recycleStart.clear();
    stepList.clear();
    for (int i = 0; i < count; ++i)
        if (list[i] != 0)
            stepList.push_back(short(std::abs(list[i])));
    for (short id : stepList) {
        EBUFFER e;
        if (tav::findUnitRec(id, e) && e.type == Ramp)
            calculate(id);
    }
    // The PID controllers find the output of the step from what they measure as it begins, and
    // the valves they move take it over the step: the output each prints is the one its valve
    // passed the step's flow at. At the run's start the valves open where their start puts them
    // (a controller's bias, or the opening that holds their feed), which the solve finds.
    for (short id : stepList) {
        EBUFFER e;
        if (tav::findUnitRec(id, e) && e.type == PidController)
            calculate(id);
    }
    if (!(system_time < 1e-15f && IResetInitialState == 0))
        UpdateValveOpenings();
    ResetNodeUops();
    InitializingFlows = 0;
    if (iauto == 2)
        ReadVariableDescriptors();

    variables.clear();
    vesselsSolved.clear();
    vesselVolumeTolerances.clear();
    std::vector<double> X, lo, hi, step, pert;
    int changed = 0, nodes = 0;
    auto define = [&](Kind kind, short id, const std::string& name, double x, double l, double h,
                      double s, double p, short dkind, short did, short code, short transform) {
        changed += SetVariableDescriptor(short(variables.size()), dkind, did, 0, code, transform);
        variables.push_back({kind, id, name});
        X.push_back(x);
        lo.push_back(l);
        hi.push_back(h);
        step.push_back(s);
        pert.push_back(p);
    };
    const double networkPressure = highestNetworkPressure();
    for (short id : stepList) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e))
            continue;
        const std::string sid = std::to_string(id);
        if (e.type == Node && iparam(e, 10) == 0)
            ++nodes;
        if (e.type == DynamicVessel && vesselTakesPart(id, e)) {
            // Its pressure, or, when its outlet feels a pressure and runs into a node, the mass
            // flow it sends there.
            const short out = firstOutlet(e);
            const float felt = outletHeldPressure(e, out);
            SBUFFER s;
            if (!(felt > 0.0f)) {
                // Its pressure moves at most 3 psi, or a twentieth of the highest pressure of the
                // step's network, an iteration: a vessel blown down loses a share of its pressure
                // within a step, and a vessel filled from one at a higher pressure rises towards
                // that pressure, many times its own (a receiver at 1 atm filled from 500 psia),
                // which steps of 3 psi, or of a share of its own pressure, would not reach in the
                // iterations the step has.
                const double P = param(e, 42) > 0.0f ? param(e, 42) : param(e, 6) + 1e-20;
                define(Kind::VesselPressure, id, "DVSL" + sid + "P",
                       reliefStretchedVariable(reliefValveSet(e), P), 1e-6, 100000.0,
                       std::max({3.0, 0.05 * P, 0.05 * networkPressure}), 0.0, 1, id, 6, 0);
                vesselsSolved.push_back(id);
            } else if (GetDownStreamNode(out) > 0 && tav::findStreamRec(out, s)) {
                const double m = streamMass(s) / FlowScale;
                define(Kind::VesselMassFlow, id, "DVSL" + sid + "VMASSK",
                       s.reverse_flow == 1 ? -m : m, -1e12, 1e12, 3.0, -0.01, 1, id, 33, 0);
                vesselsSolved.push_back(id);
            }
        } else if (e.type == Node && iparam(e, 10) == 0 && iparam(e, 2) == 0) {
            define(Kind::NodePressure, id, "Node" + sid + "P", param(e, 3) + 1e-20,
                   param(e, 5) > 0.0f ? param(e, 5) : 1.0001,
                   param(e, 6) > 0.0f ? param(e, 6) : 100000.0, 6.0, 0.0, 1, id, 3, 0);
        } else if (feedbackController(e)) {
            double v = 0.0, err = 0.0;
            if (AccessControllerVariable(id, 0, &v, &err)) {
                const short adjusted = iparam(e, 4);
                define(Kind::ControllerVariable, id, "CONT" + sid + "Var", v,
                       param(e, 5) != 0.0f ? param(e, 5) : -1e30,
                       param(e, 6) != 0.0f ? param(e, 6) : 1e30,
                       param(e, 27) > 0.0f ? param(e, 27) : 1e30, param(e, 7),
                       adjusted > 0 ? short(1) : short(0), adjusted > 0 ? adjusted : iparam(e, 26),
                       iparam(e, 3), 0);
            }
        }
        if (isScaler(e.type)) {
            const short flag = GetForcedRatingFlowScalerFlag(id);
            if (flag != 2 && flag != 3)
                continue;
            if (shutVesselValve(e)) {
                setParam(e, 8, 0.0f);
                Put_Unit_Rec(&e, id);
                continue;
            }
            double v = GetFlowScalerVariable(id);
            // A control valve passing forward starts the solve at what its own equation passes
            // at its opening between its inlet's pressure as the step begins and its outlet's:
            // the flow the network held for it (a default where it never passed any, the last
            // step's flow) may be many times that and draw a small vessel upstream empty in the
            // first trial, where the solve can no longer find its way back.
            if (e.type == ControlValve && v > 0.0) {
                const double own = ControlValveOpeningFlow(id);
                if (own > 0.0)
                    v = own;
            }
            if (std::fabs(v) == 0.0)
                v = 1000.0;
            double low = -1e15;
            if (e.type == Pump || e.type == Compressor || (e.type == Pipe && iparam(e, 173) == 1)) {
                low = 1e-15;
                SBUFFER s;
                if (tav::findStreamRec(e.streams[0], s)) {
                    s.reverse_flow = 0;
                    Put_Stream_Rec(&s, e.streams[0]);
                }
            }
            double p = 0.001;
            if (e.type == ControlValve && param(e, 41) > 0.01f)
                p = -param(e, 41) / 1000.0;
            else if (v * 0.001 < 100.0)
                p = -0.1;
            define(Kind::ScalerFlow, id, "S" + std::to_string(e.streams[0]) + "FlowK",
                   std::min((v + 1e-15) / FlowScale, 1e15), low, 1e15, 20000.0 / FlowScale, p, 0,
                   e.streams[0], 5, 1);
        }
    }
    SaveDynaCurrState();
    // What each unit starts the step with, which a step that does not converge leaves it.
    std::vector<EBUFFER> start;
    for (short id : stepList) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) == 0)
            start.push_back(e);
    }
    recycle = tav::sim::stepRecycleOf(stepList);
    recycleStart = tav::sim::tornStreams(recycle);
    lastRecycle = {};
    lastRecycle.converged = true;

    short status = 0;
    int n = int(variables.size());
    controllersAtLimit.clear();
    if (n == 0 || local_run != 0) {
        if (n == 0 && local_run == 0)
            sayTakenExplicitly();
        // Without a solve the step's recycle is converged by passes of its own, each from the
        // step's start; the pass below calculates the units once more on the streams found.
        if (!recycle.torn.empty()) {
            const short savedNoRecord = DynaNoRecord;
            DynaNoRecord = 1;
            lastRecycle =
                tav::sim::iterateStepRecycle(recycle, [&](const std::vector<SBUFFER>* carried) {
                    RestoreDynaCurrState();
                    tav::sim::putStreams(recycle.torn, carried);
                    for (short id : stepList)
                        if (!isPidController(id))
                            calculate(id);
                });
            DynaNoRecord = savedNoRecord;
            RestoreDynaCurrState();
            tav::sim::putStreams(recycle.torn, &lastRecycle.used);
        }
        for (short id : stepList) {
            if (iesc() != 0 || Esc_Calc != 0)
                break;
            if (!isPidController(id))
                calculate(id);
        }
        if (nodes > 0)
            for (short id : stepList) {
                EBUFFER e;
                if (tav::findUnitRec(id, e) && e.type == Node)
                    calculate(id);
            }
    } else {
        std::vector<double> r(std::size_t(n), 0.0), H(std::size_t(n) * std::size_t(n), 0.0);
        nDesignVars = short(n);
        const bool timeZero = system_time < 1e-15f;
        if (timeZero)
            std::remove(matrixFile().c_str());
        const bool loaded = LoadKeptMatrix(n, H.data()) == 0;
        for (double& s : step)
            if (!(s > 0.0))
                s = 3.0;
        const short mode = loaded && changed == 0 && !timeZero ? 0 : 1;
        const std::vector<double> startX = X;
        KeepVariableDescriptors(short(n));
        RunningDynaPress = 1;
        DynaNoRecord = 1;
        RunNodeCalc = 1;
        DelayPIDC = 1;
        NodePerturb = NodeVar = 0;
        stepUnderWay = true;
        // One solve of the step's network from X in the given mode (1: a Jacobian found afresh),
        // its kept trials dropped first.
        const auto solve = [&](short how) {
            for (auto* kept : {&trialKept, &trialKeptResiduals, &trialBase, &trialBaseResiduals})
                kept->clear();
            nDesignVars = short(n);
            GlobalBroyden(how, 0, short(n), DynamicNetworkResiduals, X.data(), solveTolerance(),
                          (ptol > 0.0f ? ptol : 0.001) * 0.01,
                          short(std::min<std::int32_t>(loopmax, 32767)), trace_file ? 1 : 0,
                          lo.data(), hi.data(), step.data(), pert.data(), r.data(), &status,
                          H.data());
        };
        trialBest.clear();
        solve(short(mode));
        // A vessel's pressure moves at most a share of the pressure the step starts from an
        // iteration: a closed vessel heated over a long step (water from 97 to some 450 psia in
        // 20 min) walks there at that bound and runs out of iterations on the way, its residual
        // still falling. The solve goes on from where it reached, each vessel's bound the share
        // of the pressure reached, while it keeps halving its residual.
        for (int more = 0; more < 4 && status == 3 && iesc() == 0 && Esc_Calc == 0 &&
                           lastKeptError < 0.5 * firstKeptError;
             ++more) {
            bool wider = false;
            for (std::size_t i = 0; i < variables.size(); ++i) {
                if (variables[i].kind != Kind::VesselPressure)
                    continue;
                const double bound = 0.05 * std::fabs(X[i]);
                wider = wider || bound > step[i];
                step[i] = std::max(step[i], bound);
            }
            if (!wider)
                break;
            solve(1);
        }
        // A solve that stopped short with a vessel whose volume error its pressure moves steeply
        // (holdVolumesToPressureTolerance, measured about its best trial) is taken again with a
        // Jacobian found afresh, that vessel held to the error its pressure's tolerance gives:
        // from the best trial; then from the step's start, where a kept matrix may have sent the
        // first trial far off (a vessel's pressure to its bound); then once more from the best
        // trial of both. A solve with no such vessel, or in a run given fewer passes than the
        // default's (its `convergence passes`), keeps the passes the run gives it.
        for (int again = 0; again < 3 && status != 0 && status != 1 && iesc() == 0 &&
                            Esc_Calc == 0 && loopmax >= DefaultPasses;
             ++again) {
            if (again == 1) {
                X = startX;
            } else if (trialBest.size() == X.size()) {
                X = trialBest;
                (void)holdVolumesToPressureTolerance(short(n), X);
            }
            if (vesselVolumeTolerances.empty())
                break;
            solve(1);
        }
        if (status != 0 && iesc() == 0) {
            status = solveWithControllersAtLimits(status, X, lo, hi, step, pert, r, H);
            n = int(variables.size());
        }
        DynaNoRecord = RunNodeCalc = NodePerturb = NodeVar = 0;
        const bool realTime = OTSTimeScale > 0.0f;
        if (status != 0) {
            // The step's answer does not hold: the run is not converged.
            iconvg = 1;
            Ignore_Msg = 0;
            if (status > 1 && !realTime)
                Disp_Error_String("Equation-based dynamics calculation did not converge");
            if (status == 1)
                Disp_Error_String("Singular Matrix");
            Esc_Calc = 0;
        } else {
            iconvg = 0;
        }
        // The final evaluation leaves the flowsheet in the solved state. A solve that found no
        // answer leaves it on its last trial, whose units say what they find there (a controller
        // the value it misses its set point by), but whose holdups are no state: the vessels'
        // records, which a rerun or a continuation reads, keep the state the step started from.
        const bool failedStep = status != 0 && !realTime;
        const std::vector<KeptVesselRecord> kept =
            failedStep ? keptVesselRecords() : std::vector<KeptVesselRecord> {};
        double average = 0.0;
        DynamicNetworkResiduals(short(n), X.data(), r.data(), &average);
        putBackVesselRecords(kept);
        if (trace_file) {
            std::vector<std::string> names;
            double sum = 0.0;
            residuals(n, r.data(), sum, &names);
            for (int i = 0; i < n; ++i) {
                const std::string rn = std::size_t(i) < names.size() ? names[std::size_t(i)] : "";
                if (i < MaxNames)
                    dspmsg("%-20s X[%3d] = %12.4e, %-20s Errf[%3d] = %12.4e",
                           variables[std::size_t(i)].name.c_str(), i, X[std::size_t(i)], rn.c_str(),
                           i, r[std::size_t(i)]);
                else
                    dspmsg("X[%d] = %12.4e,  Errf[%d] = %12.4e", i, X[std::size_t(i)], i,
                           r[std::size_t(i)]);
                newline();
            }
            dspmsg("***** AvgErr = %g", average);
            newline();
        }
        stepUnderWay = false;
        DelayPIDC = 0;
        if (failedStep) {
            failStepUnits(start);
            Esc_Calc = 1;
        }
        // A solve with controllers held at their limits keeps the matrix of the whole step's.
        if (controllersAtLimit.empty())
            KeepMatrix(n, H.data());
        RunningDynaPress = 0;
    }
    stepUnderWay = false;
    clearVesselTrialPressures();
    variables.clear();
    vesselsSolved.clear();
    vesselVolumeTolerances.clear();
    recycleStart.clear();
    if (!controllersAtLimit.empty()) {
        controllersAtLimit.clear();
        HoldFeedbackJudgementAtLimit(controllersAtLimit);
    }
    FreeDynaCurrState();
    DelayPIDC = 0;
    if (iesc() == 0 && Esc_Calc == 0)
        tav::sim::sayStepRecycle(stepList, recycle, lastRecycle,
                                 float(double(system_time) + system_time_step));
    recycle = {};
    return status;
}

tav::sim::StepRecycle tav::sim::stepRecycleOf(const std::vector<short>& order)
{
    StepRecycle loop;
    const auto place = [&](short id) {
        return std::size_t(
            std::find_if(order.begin(), order.end(), [id](short u) { return std::abs(u) == id; }) -
            order.begin());
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        EBUFFER e;
        if (!tav::findUnitRec(short(std::abs(order[i])), e))
            continue;
        for (const short s : e.streams) {
            if (s == 0)
                break;
            SBUFFER st;
            if (s < 0 || !tav::findStreamRec(s, st) || st.from_unit <= 0)
                continue;
            const std::size_t from = place(st.from_unit);
            if (from >= order.size() || from < i ||
                std::find(loop.torn.begin(), loop.torn.end(), s) != loop.torn.end())
                continue;
            loop.first = loop.torn.empty() ? i : std::min(loop.first, i);
            loop.last = loop.torn.empty() ? from : std::max(loop.last, from);
            loop.torn.push_back(s);
            loop.source.push_back(st.from_unit);
        }
    }
    return loop;
}

namespace {

/// The change of a stream from old to now in the run's recycle tolerances (1 just passes):
/// its total and component flows (a trace against a millionth of the total), temperature and
/// pressure.
double changeInTolerances(const SBUFFER& old, const SBUFFER& now)
{
    const double fTol = ftol > 0.0f ? double(ftol) : 0.001;
    const double tTol = ttol > 0.0f ? double(ttol) : 0.001;
    const double pTol = ptol > 0.0f ? double(ptol) : 0.001;
    const double f = std::max(std::fabs(double(now.total_flow)), std::fabs(double(old.total_flow)));
    if (!(f > 1e-15))
        return 0.0;
    double worst = std::fabs(double(now.total_flow) - old.total_flow) / (fTol * f);
    if (now.temperature > 0.0f && old.temperature > 0.0f)
        worst = std::max(worst, std::fabs(double(now.temperature) - old.temperature) /
                                    (tTol * now.temperature));
    if (now.pressure > 0.0f && old.pressure > 0.0f)
        worst =
            std::max(worst, std::fabs(double(now.pressure) - old.pressure) / (pTol * now.pressure));
    for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i) {
        const double own = std::max(std::fabs(double(now.comp_flow[i])), 1e-6 * f);
        worst =
            std::max(worst, std::fabs(double(now.comp_flow[i]) - old.comp_flow[i]) / (fTol * own));
    }
    return std::isfinite(worst) ? worst : 1e30;
}

std::vector<SBUFFER> readStreams(const std::vector<short>& ids)
{
    std::vector<SBUFFER> now(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (Get_Stream_Rec(&now[k], ids[k]) != 0)
            now[k] = SBUFFER {};
    return now;
}

} // namespace

std::vector<SBUFFER> tav::sim::tornStreams(const StepRecycle& loop)
{
    return readStreams(loop.torn);
}

void tav::sim::putStartOutlets(const StepRecycle& loop,
                               const std::vector<SBUFFER>& start,
                               short unit)
{
    for (std::size_t k = 0; k < loop.torn.size() && k < loop.source.size() && k < start.size(); ++k)
        if (loop.source[k] == unit && start[k].id == loop.torn[k])
            Put_Stream_Rec(const_cast<SBUFFER*>(&start[k]), loop.torn[k]);
}

void tav::sim::putStreams(const std::vector<short>& ids, const std::vector<SBUFFER>* carried)
{
    if (!carried)
        return;
    for (std::size_t k = 0; k < ids.size() && k < carried->size(); ++k)
        Put_Stream_Rec(const_cast<SBUFFER*>(&(*carried)[k]), ids[k]);
}

tav::sim::RecycleOutcome
tav::sim::iterateStepRecycle(const StepRecycle& loop,
                             const std::function<void(const std::vector<SBUFFER>*)>& pass)
{
    RecycleOutcome outcome;
    outcome.used = readStreams(loop.torn);
    const int limit = std::max<std::int32_t>(loopmax, 1);
    bool first = true;
    while (outcome.passes < limit && !outcome.converged) {
        if (iesc() != 0 || Esc_Calc != 0)
            break;
        pass(first ? nullptr : &outcome.used);
        first = false;
        ++outcome.passes;
        const std::vector<SBUFFER> now = readStreams(loop.torn);
        outcome.worst = 0.0;
        for (std::size_t k = 0; k < now.size(); ++k) {
            const double c = changeInTolerances(outcome.used[k], now[k]);
            if (c > outcome.worst) {
                outcome.worst = c;
                outcome.changed = loop.torn[k];
            }
        }
        outcome.converged = outcome.worst <= 1.0;
        outcome.used = now;
    }
    return outcome;
}

void tav::sim::sayStepRecycle(const std::vector<short>& order,
                              const StepRecycle& loop,
                              const RecycleOutcome& outcome,
                              float stepEnd)
{
    static bool said = false;
    if (system_time < 1e-10f)
        said = false;
    if (outcome.converged || loop.torn.empty() || said)
        return;
    said = true;
    std::string units;
    for (std::size_t u = loop.first; u <= loop.last && u < order.size(); ++u)
        units += (units.empty() ? "" : ", ") + std::to_string(std::abs(order[u]));
    const std::string head = tav::messageHead(StepLoopNotConverged);
    char text[500];
    std::snprintf(text, sizeof text,
                  "%s The loop of units %s, in %d pass%s of the step to %.4g min: stream %d "
                  "still changed by %.3g times the recycle tolerances; its units' balances hold "
                  "only to that change.",
                  head.c_str(), units.c_str(), outcome.passes, outcome.passes == 1 ? "" : "es",
                  double(stepEnd), int(outcome.changed), outcome.worst);
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

void SetNetworkStepShortOfRunStep(bool shortOfRun)
{
    shortOfRunStep = shortOfRun;
}
