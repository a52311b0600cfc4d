// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous flowsheet solve.
#include "simulation/runcontrol/SolveFlowsheet.h"

#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/solvers.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/RecordSetup.h"
#include "services/checks/NodeNetwork.h"
#include "services/network/CalcOrder.h"
#include "services/network/FeltPressures.h"
#include "services/network/FlowDirections.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkGraph.h"
#include "simulation/runcontrol/Controllers.h"
#include "simulation/runcontrol/UnitPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace tav::net;

namespace {

constexpr short NotConverged = 3393;
/// The share of a flow scaler's mean pressure below which its drop residual turns linear.
constexpr double DropRootLinearBelow = 4e-6;
constexpr int MaxNames = 2000;

enum class Kind
{
    NodePressure,
    VesselPressure,
    ControllerVariable,
    ScalerFlow,
    CutPressure,
    CutVapourFraction,
    CutTemperature,
    CutComponent,
    CutLogComponent
};

struct Variable
{
    Kind kind;
    short id;      ///< unit or stream id
    int component; ///< 0-based component of a cut-stream variable
    std::string name;
};

struct CutStream
{
    short id;
    int vfMode; ///< 0 vapour fraction or temperature varies, 1 fixed at 0, 2 fixed at 1
    std::vector<char> fixed;
};

struct Descriptor
{
    short kind = 0, id = 0, sub = 0, code = 0, transform = 0;
};

// The solve's state, for its residual function.
std::vector<short> solveList;
std::vector<Variable> variables;
std::vector<CutStream> cutStreams;
std::vector<std::string> residualNames;
int evaluations = 0;
short checkNode = 0;
std::vector<Descriptor> current, kept;

bool simultaneous()
{
    return iauto == 2;
}

bool simultaneousController(const EBUFFER& e)
{
    return simultaneous() && e.type == Controller && iparam(e, 2) == 2 && iparam(e, 50) == 1;
}

bool scalerType(short type)
{
    return type == Pump || type == Compressor || type == Pipe || type == ControlValve;
}

/// A flow scaler whose flow is a variable of the pressure balance. A pipe's flow mode
/// is the network's only where the flowsheet has a node: without one it is the user's own, which
/// the line imposes itself and no equation of the balance holds.
bool networkScaler(const EBUFFER& e)
{
    if (!scalerType(e.type))
        return false;
    if (e.type != Pipe)
        return true;
    for (short id : tav::allUnitIds()) {
        EBUFFER other;
        if (tav::findUnitRec(id, other) && other.type == Node)
            return true;
    }
    return false;
}

/// Pass over the list with the loop limit 1.
void pass(short* list)
{
    const std::int32_t saved = loopmax;
    loopmax = 1;
    RunUnitSequence(list);
    loopmax = saved;
}

double mass(const SBUFFER& s)
{
    return streamMass(s);
}

} // namespace

short SetVariableDescriptor(
    short index, short kind, short id, short sub, short code, short transform)
{
    if (index < 0)
        return 0;
    if (std::size_t(index) >= current.size())
        current.resize(std::size_t(index) + 1);
    Descriptor& d = current[std::size_t(index)];
    const Descriptor n {kind, id, sub, code, transform};
    const short differ = short((d.kind != n.kind) + (d.id != n.id) + (d.sub != n.sub) +
                               (d.code != n.code) + (d.transform != n.transform));
    d = n;
    return differ;
}

short KeepVariableDescriptors(short count)
{
    if (count < 1)
        return 0;
    kept.assign(current.begin(), current.begin() + std::min<std::size_t>(current.size(), count));
    kept.resize(std::size_t(count));
    return 1;
}

void WriteVariableDescriptors()
{
    char name[300];
    std::snprintf(name, sizeof name, "%s.ZEO", infile);
    std::string text = std::to_string(kept.size()) + "\n";
    for (const Descriptor& d : kept)
        text += std::to_string(d.kind) + " " + std::to_string(d.id) + " " + std::to_string(d.sub) +
                " 0 " + std::to_string(d.code) + " " + std::to_string(d.transform) + "\n";
    (void)tav::writeFileAtomic(Get_Job_File(name), text);
    kept.clear();
}

short ReadVariableDescriptors()
{
    if (!kept.empty()) {
        current = kept;
        return short(kept.size());
    }
    char name[300];
    std::snprintf(name, sizeof name, "%s.ZEO", infile);
    std::ifstream in(tav::resolveCase(Get_Job_File(name)));
    int count = 0;
    if (!(in >> count) || count < 0)
        return 0;
    const int limit = std::min(count, 32000);
    current.assign(std::size_t(limit), Descriptor {});
    for (int i = 0; i < limit; ++i) {
        int k, id, sub, unused, code, transform;
        if (!(in >> k >> id >> sub >> unused >> code >> transform))
            break;
        current[std::size_t(i)] = {short(k), short(id), short(sub), short(code), short(transform)};
    }
    return short(count);
}

void NodeFlowError(short node, double* error)
{
    *error = 0.0;
    EBUFFER e;
    if (!tav::findUnitRec(node, e))
        return;
    double in = 0.0, out = 0.0, total = 0.0;
    for (int k = 0; k < 13 && e.streams[k] != 0; ++k) {
        const short c = e.streams[k];
        SBUFFER s;
        if (!tav::findStreamRec(short(std::abs(c)), s))
            continue;
        const double m = mass(s);
        total += m;
        const double signedMass = s.reverse_flow == 1 ? -m : m;
        (c > 0 ? in : out) += signedMass;
    }
    *error = (out - in) / 1000.0;
    if (param(e, 64) > 0.0f && total < 100.0 * param(e, 64))
        total = 100.0 * param(e, 64);
    setParam(e, 9, float(total));
    Put_Unit_Rec(&e, node);
}

void VesselVolumeError(short vessel, double* error)
{
    *error = 1.0;
    EBUFFER e;
    if (!tav::findUnitRec(vessel, e))
        return;
    for (int k = 0; k < 13 && e.streams[k] != 0; ++k)
        if (e.streams[k] < 0) {
            SBUFFER s;
            if (!tav::findStreamRec(short(-e.streams[k]), s))
                return;
            *error = 1.0 - GetFlowRateFromDownStreamScaler(s.id) / (mass(s) + 1e-20);
            return;
        }
}

short FlowScalerPressureError(short unit, double* r, double* w)
{
    *r = 0.0;
    *w = 1.0;
    EBUFFER e;
    SBUFFER in, out;
    if (!tav::findUnitRec(unit, e) || !tav::findStreamRec(e.streams[0], in) ||
        !tav::findStreamRec(short(-e.streams[1]), out))
        return 1;
    double Pout = out.pressure;
    const double Pin = in.pressure;
    const bool elevation = e.type == Pipe && param(e, 175) > 0.0f;
    float dp = 0.0f, Pf = 0.0f;
    short status = FeelDownStreamPressure(out.id, &dp, &Pf);
    double drop = 0.0;
    if (e.type == Pipe || e.type == ControlValve) {
        drop = e.type == Pipe ? param(e, 11) - (elevation ? param(e, 19) - param(e, 175) : 0.0f)
                              : param(e, 33);
        Pout = Pin - drop;
    }
    // The downstream pressure of a control valve whose outlet feeds no unit is the valve's own
    // (parameter 6): that stream holds the pressure the valve gave it, and feels none.
    const double downstream = e.type == ControlValve && out.to_unit <= 0 && param(e, 6) > 0.0f
                                  ? double(param(e, 6))
                                  : double(Pf);
    const double tolerance = ptol > 0.0f ? ptol : 0.001;
    *r = (Pout - downstream) * 0.0001 / tolerance;
    const double mean = (std::fabs(Pin) + std::fabs(out.pressure)) / 2.0;
    if (mean > 100.0)
        *w = 100.0 / mean;
    // A control valve whose downstream pressure lies below its choke pressure passes its choked
    // flow at any outlet: no outlet pressure tells one rated flow from another there (every
    // flow up to the choked one leaves above the choke, every flow beyond it has none), so its
    // error is the rated flow's share beyond the valve's flow, taken as a pressure at the
    // inlet's.
    const double valveFlow = std::fabs(double(param(e, 8)));
    if (e.type == ControlValve && downstream > 0.0 && param(e, 31) > downstream &&
        valveFlow > 0.0 && in.reverse_flow != 1) {
        const double rated = param(e, 43) != 0.0f ? std::fabs(double(param(e, 43))) : mass(in);
        *r = Pin * (rated / valveFlow - 1.0) * 0.0001 / tolerance;
    }
    const bool reverse = (e.type == Pipe || e.type == ControlValve) && in.reverse_flow == 1;
    // The pressure available for the flow along its direction and the drop the rated flow takes,
    // both taken inlet less outlet of the forward direction.
    double available = Pin - downstream, taken = drop;
    if (reverse) {
        float Pu = 0.0f;
        status = FeelUpStreamPressure(in.id, &dp, &Pu);
        available = Pu - out.pressure;
        taken = -drop;
        *r = (Pu - (out.pressure - drop)) * 0.0001 / tolerance;
    }
    // A valve's or a line's drop grows as the square of its flow: near no drop its pressure
    // residual hardly moves with the flow (every flow up to some passes within the tolerance,
    // and a flow against the drop as well), and the solve may settle on any of them. The
    // residual is taken in the square root of the drop beyond what stands without flow (a
    // line's elevation and acceleration), signed by its direction, which is nearly linear in the
    // flow at any drop; it is scaled by the root of the mean pressure, so that the flow it
    // holds to is the same share of what the root of that pressure passes at any drop. Below a
    // few millionths of that pressure the root turns linear, where the pressures the records
    // hold no longer tell one drop from another.
    const bool rooted = e.type == ControlValve || (e.type == Pipe && !elevation);
    const bool choked = e.type == ControlValve && !reverse && downstream > 0.0 &&
                        param(e, 31) > downstream && valveFlow > 0.0 && in.reverse_flow != 1;
    if (rooted && !choked && std::isfinite(available) && std::isfinite(taken)) {
        const double standing =
            e.type == Pipe ? (reverse ? -1.0 : 1.0) * (double(param(e, 11)) - param(e, 19)) : 0.0;
        const double scale = std::max(mean, 1e-6);
        const double soft = DropRootLinearBelow * scale;
        const auto root = [soft](double x) { return x / std::sqrt(std::fabs(x) + soft); };
        *r = 2.0 * std::sqrt(scale) * (root(available - standing) - root(taken - standing)) *
             0.0001 / tolerance;
    }
    return status;
}

namespace {

/// The equations after a pass, in list order: residuals and their objective terms.
void equations(std::vector<double>& res, std::vector<double>& terms, const double* X, bool name)
{
    double worst = -1.0;
    checkNode = 0;
    auto add = [&](double r, double term, const std::string& label) {
        res.push_back(r);
        terms.push_back(term);
        if (name && residualNames.size() < std::size_t(MaxNames))
            residualNames.push_back(label);
    };
    for (short id : solveList) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e))
            continue;
        if (e.type == Node && iparam(e, 10) == 0 && iparam(e, 11) == 0) {
            double err = 0.0;
            NodeFlowError(id, &err);
            tav::findUnitRec(id, e);
            const double w = 1000.0 / (0.5 * param(e, 9) + 1000.0);
            if (std::fabs(w * err) > worst) {
                worst = std::fabs(w * err);
                checkNode = id;
            }
            add(err, (w * err) * (w * err), "NODE" + std::to_string(id) + "FError");
        } else if (e.type == DynamicVessel && iparam(e, 65) == 0 && iparam(e, 2) != 0) {
            double err = 0.0;
            VesselVolumeError(id, &err);
            add(err, err * err, "DVSL" + std::to_string(id) + "VError");
        } else if (simultaneousController(e)) {
            double v = 0.0, err = 0.0;
            if (AccessControllerVariable(id, 0, &v, &err)) {
                double term = err * err;
                if (param(e, 24) > 0.0f && std::fabs(err) > param(e, 24))
                    term += std::fabs(err) - param(e, 24);
                add(err, term, "CONT" + std::to_string(id) + "Error");
            }
        } else if (networkScaler(e)) {
            const short flag = GetForcedRatingFlowScalerFlag(id);
            if (flag == 1 || flag == 2) {
                double r = 0.0, w = 1.0;
                FlowScalerPressureError(id, &r, &w);
                add(r, (w * r) * (w * r), "UOP" + std::to_string(id) + "PError");
            }
        }
    }
    if (!simultaneous())
        return;
    std::size_t v = 0;
    while (v < variables.size() && variables[v].kind != Kind::CutPressure)
        ++v;
    for (const CutStream& c : cutStreams) {
        SBUFFER s;
        tav::findStreamRec(c.id, s);
        const std::string sid = std::to_string(c.id);
        double guessed = 0.0;
        for (std::size_t j = v; j < variables.size() && variables[j].id == c.id; ++j) {
            if (variables[j].kind == Kind::CutLogComponent)
                guessed += std::exp(X[j]);
            else if (variables[j].kind == Kind::CutComponent)
                guessed += X[j];
        }
        for (; v < variables.size() && variables[v].id == c.id; ++v) {
            const Variable& var = variables[v];
            const double x = X[v];
            switch (var.kind) {
            case Kind::CutPressure:
                add(x - s.pressure, 0.0001 * (x - s.pressure) * (x - s.pressure),
                    "CutS" + sid + "PError");
                break;
            case Kind::CutVapourFraction:
                add(x - s.vapor_fraction, (x - s.vapor_fraction) * (x - s.vapor_fraction),
                    "CutS" + sid + "VFError");
                break;
            case Kind::CutTemperature:
                add(x - s.temperature, 0.0001 * (x - s.temperature) * (x - s.temperature),
                    "CutS" + sid + "TError");
                break;
            case Kind::CutLogComponent: {
                const double f = std::max(double(s.comp_flow[var.component]), 1e-30);
                const double d = (std::exp(x) - f) / (guessed + 1e-30);
                add(x - std::log(f), 100.0 * d * d,
                    "CutS" + sid + "C" + std::to_string(var.component + 1) + "LogFError");
                break;
            }
            case Kind::CutComponent: {
                const double r = x - s.comp_flow[var.component];
                add(r, r * r, "CutS" + sid + "C" + std::to_string(var.component + 1) + "FError");
                break;
            }
            default:
                break;
            }
        }
    }
}

/// Sets the variables of X into the records.
void setVariables(const double* X)
{
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const Variable& v = variables[i];
        EBUFFER e;
        switch (v.kind) {
        case Kind::NodePressure:
            if (tav::findUnitRec(v.id, e)) {
                setParam(e, 3, float(X[i]));
                Put_Unit_Rec(&e, v.id);
            }
            break;
        case Kind::VesselPressure:
            if (tav::findUnitRec(v.id, e)) {
                setParam(e, 6, float(X[i]));
                setParam(e, 42, float(X[i]));
                Put_Unit_Rec(&e, v.id);
            }
            break;
        case Kind::ControllerVariable: {
            double x = X[i], err = 0.0;
            AccessControllerVariable(v.id, 1, &x, &err);
            break;
        }
        case Kind::ScalerFlow:
            SetRatingScalerMassRate(v.id, X[i] * 1000.0);
            break;
        default:
            break;
        }
    }
    if (!simultaneous())
        return;
    std::size_t v = 0;
    while (v < variables.size() && variables[v].kind != Kind::CutPressure)
        ++v;
    for (const CutStream& c : cutStreams) {
        SBUFFER s;
        if (!tav::findStreamRec(c.id, s))
            continue;
        EBUFFER dest;
        if (s.to_unit > 0 && tav::findUnitRec(s.to_unit, dest)) {
            dest.new_flag = 1;
            Put_Unit_Rec(&dest, s.to_unit);
        }
        if (c.vfMode == 1)
            s.vapor_fraction = 0.0f;
        else if (c.vfMode == 2)
            s.vapor_fraction = 1.0f;
        for (; v < variables.size() && variables[v].id == c.id; ++v) {
            const Variable& var = variables[v];
            switch (var.kind) {
            case Kind::CutPressure:
                s.pressure = float(X[v]);
                s.pres_given = 1;
                break;
            case Kind::CutVapourFraction:
                s.vapor_fraction = float(X[v]);
                break;
            case Kind::CutTemperature:
                s.temperature = float(X[v]);
                break;
            case Kind::CutLogComponent:
                s.comp_flow[var.component] = float(std::exp(X[v]));
                break;
            case Kind::CutComponent:
                s.comp_flow[var.component] = float(X[v]);
                break;
            default:
                break;
            }
        }
        double total = 0.0;
        for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
            total += s.comp_flow[i];
        s.total_flow = float(total);
        reflsh_SRec(c.id, &s);
        s.enth_given = 0;
        Put_Stream_Rec(&s, c.id);
    }
}

/// The residual function handed to the solver.
short solverResiduals(short n, double* X, double* f, double* err)
{
    return FlowsheetResiduals(n, X, f, err);
}

} // namespace

short FlowsheetResiduals(short n, double* X, double* residual, double* objective)
{
    const bool images = evaluations > 0 && GetImgFlag() == 0;
    if (images)
        SaveAllToImg();
    ClearFlowDirections();
    setVariables(X);
    SetAllFlowDirections();
    if (CountReverseFlowStreams() >= 1) {
        std::vector<short> order(32000, 0);
        ReOrder(order.data());
        pass(order.data());
    } else {
        std::vector<short> list(solveList);
        list.push_back(0);
        pass(list.data());
    }
    const short unconverged = tav::lastPassNotConverged() ? 1 : 0;
    std::vector<double> res, terms;
    equations(res, terms, X, evaluations == 0);
    if (int(res.size()) != n) {
        Ignore_Msg = 0;
        Disp_Error_String("No. of variables != No. of equations");
        Esc_Calc = 1;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < res.size(); ++i) {
        if (int(i) < n)
            residual[i] = res[i];
        sum += terms[i];
    }
    for (std::size_t i = res.size(); int(i) < n; ++i)
        residual[i] = 0.0;
    *objective = res.empty() ? 0.0 : sum / double(res.size());
    if (images)
        FreeAllImg();
    ++evaluations;
    return unconverged;
}

void NetworkConstraintResiduals(double* residual, double* sumOfSquares, int* count)
{
    *sumOfSquares = 0.0;
    *count = 0;
    const double tolerance = ftol > 0.0f ? ftol : 0.001;
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e))
            continue;
        double r = 0.0, w = 1.0;
        bool any = false;
        if (e.type == Node && iparam(e, 10) == 0 && iparam(e, 11) == 0) {
            NodeFlowError(id, &r);
            tav::findUnitRec(id, e);
            w = 1000.0 / (0.5 * param(e, 9) + 1000.0) * 0.001 / tolerance;
            any = true;
        } else if (e.type == DynamicVessel && iparam(e, 65) == 0 && iparam(e, 2) != 0) {
            VesselVolumeError(id, &r);
            any = true;
        } else if (simultaneousController(e)) {
            double v = 0.0;
            any = AccessControllerVariable(id, 0, &v, &r) != 0;
            if (any && param(e, 24) > 0.0f && std::fabs(r) > param(e, 24))
                *sumOfSquares += std::fabs(r) - param(e, 24);
        } else if (networkScaler(e)) {
            const short flag = GetForcedRatingFlowScalerFlag(id);
            if (flag == 1 || flag == 2) {
                FlowScalerPressureError(id, &r, &w);
                any = true;
            }
        }
        if (any) {
            residual[(*count)++] = r;
            *sumOfSquares += (w * r) * (w * r);
        }
    }
}

void SolveFlowsheet(short* list)
{
    InitializingFlows = 1;
    const bool recording = RecyclePlot != 0 && Dynamics == 0;
    if (recording)
        LoadRecordSU();
    solveList.clear();
    for (int i = 0; i < 32000 && list[i] != 0; ++i)
        solveList.push_back(list[i]);
    if (RunDIERSSim == 0)
        Esc_Calc = 0;
    variables.clear();
    cutStreams.clear();
    residualNames.clear();
    current.clear();

    auto finishSolve = [&] {
        if (RunDIERSSim == 0)
            Esc_Calc = 0;
        if (recording)
            FreeRecordSU();
    };
    if (Dynamics == 1 || Dynamics == 3) {
        RunUnitSequence(list);
        finishSolve();
        return;
    }
    const std::vector<short> units = tav::allUnitIds();
    int nodes = 0, controllers = 0;
    for (short id : units) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e))
            continue;
        nodes += e.type == Node;
        controllers += simultaneousController(e);
    }
    const short method = nodes + controllers > 0 ? 1 : 2;
    if (nodes > 0 && local_run == 0)
        pass(list);
    InitializingFlows = 0;

    std::vector<double> X, lo, hi, step, pert;
    auto define = [&](Kind kind, short id, int comp, const std::string& name, double x, double l,
                      double h, double s, double p, short dkind, short did, short code,
                      short transform) {
        SetVariableDescriptor(short(variables.size()), dkind, did, 0, code, transform);
        variables.push_back({kind, id, comp, name});
        X.push_back(x);
        lo.push_back(l);
        hi.push_back(h);
        step.push_back(s);
        pert.push_back(p);
    };
    int freeNodes = 0;
    for (short id : units) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e))
            continue;
        const std::string sid = std::to_string(id);
        if (e.type == Node && iparam(e, 10) == 0 && iparam(e, 2) == 0) {
            ++freeNodes;
            define(Kind::NodePressure, id, 0, "Node" + sid + "P", param(e, 3), param(e, 5),
                   param(e, 6), 6.0, 0.0, 1, id, 3, 0);
        } else if (e.type == DynamicVessel && iparam(e, 65) == 0 && iparam(e, 2) != 0) {
            const double p = param(e, 6) <= 1e-6f ? 14.696 : param(e, 6);
            define(Kind::VesselPressure, id, 0, "DVSL" + sid + "P", p, 1e-6, 100000.0, 3.0, 0.0, 1,
                   id, 6, 0);
        } else if (simultaneousController(e)) {
            double v = 0.0, err = 0.0;
            if (AccessControllerVariable(id, 0, &v, &err)) {
                const short adjusted = iparam(e, 4);
                define(Kind::ControllerVariable, id, 0, "CONT" + sid + "Var", v,
                       param(e, 5) != 0.0f ? param(e, 5) : -1e30,
                       param(e, 6) != 0.0f ? param(e, 6) : 1e30,
                       param(e, 27) > 0.0f ? param(e, 27) : 1e30, param(e, 7),
                       adjusted > 0 ? short(1) : short(0), adjusted > 0 ? adjusted : iparam(e, 26),
                       iparam(e, 3), 0);
            }
        } else if (networkScaler(e)) {
            const short flag = GetForcedRatingFlowScalerFlag(id);
            if (flag != 2 && flag != 3)
                continue;
            double rate = GetFlowScalerVariable(id);
            if (e.type == Pump || e.type == Compressor) {
                rate = std::fabs(rate);
                SBUFFER s;
                if (tav::findStreamRec(e.streams[0], s)) {
                    s.reverse_flow = 0;
                    Put_Stream_Rec(&s, e.streams[0]);
                }
            }
            if (std::fabs(rate) <= 1e-8)
                rate = 1000.0;
            const double x = (rate + 1e-15) / 1000.0;
            double p = rate * 0.001 < 100.0 ? -0.1 : 0.001;
            if (e.type == ControlValve && param(e, 41) > 0.0f)
                p = -param(e, 41) / 1000.0;
            const double low = e.type == Pump || e.type == Compressor ? 1e-15 : -1e15;
            define(Kind::ScalerFlow, id, 0, "S" + std::to_string(e.streams[0]) + "FlowK",
                   std::min(x, 1e15), low, 1e15, 5.0, p, 0, e.streams[0], 5, 1);
        }
    }
    nDesignVars = short(variables.size());
    if (simultaneous()) {
        short* cutIds = nullptr;
        short ncut = 0;
        Get_Cut_Stream_IDs(&cutIds, &ncut);
        for (short i = 0; i < ncut && cutIds; ++i) {
            const short id = short(std::abs(cutIds[i]));
            SBUFFER s;
            if (!tav::findStreamRec(id, s))
                continue;
            CutStream c {id, 0, std::vector<char>(std::size_t(std::clamp<int>(nc, 0, 200)), 0)};
            const std::string sid = std::to_string(id);
            define(Kind::CutPressure, id, 0, "CutS" + sid + "P", s.pressure, 1e-6, 100000.0, 3.0,
                   0.0, 0, id, 2, 0);
            if (s.vf_given != 0) {
                const double vf = std::clamp(double(s.vapor_fraction), 0.0, 1.0);
                if (vf > 0.0 && vf < 1.0)
                    define(Kind::CutVapourFraction, id, 0, "CutS" + sid + "VF", vf, 0.0, 1.0, 0.1,
                           0.0, 0, id, 3, 0);
                else
                    c.vfMode = vf <= 0.0 ? 1 : 2;
            } else {
                define(Kind::CutTemperature, id, 0, "CutS" + sid + "T", s.temperature, 1.0,
                       100000.0, 10.0, 0.0, 0, id, 1, 0);
            }
            for (int j = 0; j < int(c.fixed.size()); ++j) {
                const double f = s.comp_flow[j];
                if (f / (s.total_flow + 1e-20) < 1e-6) {
                    c.fixed[std::size_t(j)] = 1;
                    continue;
                }
                const std::string cname = "CutS" + sid + "C" + std::to_string(j + 1);
                if (f < ftol) {
                    define(Kind::CutComponent, id, j, cname, f + 1e-30, 1e-20, 1e30, 1000.0,
                           -0.0001, 0, id, short(-(j + 1)), 0);
                } else {
                    const double x = std::log(f + 1e-30);
                    const double d = std::max(0.001 * f, 1e-5 * s.total_flow);
                    const double p = -std::max(std::log(f + d) - x, 1e-5);
                    define(Kind::CutLogComponent, id, j, "Log" + cname, x, std::log(1e-30),
                           std::log(1e30), 1.0, p, 0, id, short(-(j + 1)), 1);
                }
            }
            cutStreams.push_back(c);
        }
        dfree(cutIds);
    }

    const short n = short(variables.size());
    if (n == 0 || local_run == 1) {
        const short saved = iauto;
        if (freeNodes == 0 && simultaneous())
            iauto = 0;
        RunUnitSequence(list);
        iauto = saved;
    } else {
        for (std::size_t i = 0; i < variables.size(); ++i) {
            if (lo[i] == 0.0 && variables[i].kind != Kind::CutVapourFraction)
                lo[i] = 1.0;
            if (hi[i] <= 0.0 || hi[i] < lo[i])
                hi[i] = 100000.0;
            if (step[i] <= 0.0)
                step[i] = 3.0;
            X[i] = std::clamp(X[i], lo[i], hi[i]);
        }
        RunNodeCalc = 1;
        NodePerturb = NodeVar = 0;
        evaluations = 0;
        KeepVariableDescriptors(n);
        std::vector<double> f(std::size_t(n), 0.0), J(std::size_t(n) * std::size_t(n), 0.0);
        short status = 1;
        const double tol = (ftol > 0.0f ? ftol : 0.001) * 0.001;
        const double stepTol = (ptol > 0.0f ? ptol : 0.001) * 0.0001;
        GlobalBroyden(method, 0, n, solverResiduals, X.data(), tol, stepTol,
                      short(std::min<std::int32_t>(loopmax, 32767)), 1, lo.data(), hi.data(),
                      step.data(), pert.data(), f.data(), &status, J.data());
        RunNodeCalc = NodePerturb = NodeVar = 0;
        bool stopped = Esc_Calc != 0;
        // The answer is taken only when it holds: the records are brought to the final point
        // and every equation is checked there.
        bool holds = false;
        if (status == 0 && !stopped) {
            Esc_Calc = 0;
            double objective = 0.0;
            FlowsheetResiduals(n, X.data(), f.data(), &objective);
            std::vector<double> res, terms;
            equations(res, terms, X.data(), false);
            holds = Esc_Calc == 0 && objective <= tol && int(res.size()) == n;
            for (double t : terms)
                holds = holds && t <= tol * n;
        }
        newline();
        for (int i = 0; i < n; ++i) {
            const std::string rname =
                std::size_t(i) < residualNames.size() ? residualNames[std::size_t(i)] : "";
            if (i < MaxNames)
                dspmsg("%-20s X[%3d] = %12.4e, %-20s Errf[%3d] = %12.4e\n",
                       variables[std::size_t(i)].name.c_str(), i, X[std::size_t(i)], rname.c_str(),
                       i, f[std::size_t(i)]);
            else
                dspmsg("X[%d] = %12.4e,  Errf[%d] = %12.4e\n", i, X[std::size_t(i)], i,
                       f[std::size_t(i)]);
        }
        newline();
        if (status == 0 && holds) {
            iconvg = stopped ? 1 : 0;
        } else {
            iconvg = 1;
            if (status == 1)
                Disp_Error_String("Singular matrix");
            if (checkNode > 0) {
                dspmsg("*** Check Node %d", int(checkNode));
                newline();
            }
            prnmsg(NotConverged);
        }
        if (iconvg == 0)
            dspmsg("Simulation converged.\n");
        else
            std::remove(tav::resolveCase(Get_Job_File(GetHbrdnFName())).c_str());
    }
    if (CountReverseFlowStreams() > 0)
        PrintFlowDirection();
    current.clear();
    WriteVariableDescriptors();
    residualNames.clear();
    finishSolve();
}
