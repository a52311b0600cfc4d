// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetic rate regression of a batch reactor: settings, experiment tables, the variables and
/// their decoding into the reaction file, the objective over the reactor's runs and the two
/// solver drivers.
#include "simulation/studies/RateRegression.h"

#include "columns/Grg.h"
#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobstate.h"
#include "engine/layouts/BreaParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/KineticRxnTable.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "services/batch/BreaRecords.h"
#include "services/checks/UnitChecks.h"
#include "services/network/ComplexOptimizer.h"
#include "services/regression/RegressionTables.h"
#include "simulation/runcontrol/RunSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

using tav::UnitType;

namespace tav::rate {

namespace {

constexpr short BatchReactorType = tav::unitCode(tav::UnitType::BatchReactor);
constexpr double Rcal = 1.987;
constexpr int MaxRows = 300;
constexpr double MaxA = 1e35;

/// Column positions of a table row.
constexpr int ColWeight = 0, ColTime = 1, ColTemp = 2, ColComponents = 3;

double column(const std::vector<double>& row, int c)
{
    return c >= 0 && c < int(row.size()) ? row[std::size_t(c)] : 0.0;
}

/// A used parameter entry and where it pairs.
struct Variable
{
    int entry = 0;    ///< index into the settings' parameters
    int partner = -1; ///< index of the pair partner among the variables
};

std::vector<Variable> variablesOf(const RateSettings& s)
{
    std::vector<Variable> v;
    for (int i = 0; i < 20; ++i)
        if (s.params[i].kind > 0)
            v.push_back({i, -1});
    for (std::size_t a = 0; a < v.size(); ++a)
        for (std::size_t b = 0; b < v.size(); ++b) {
            const RateParamEntry& ea = s.params[v[a].entry];
            const RateParamEntry& eb = s.params[v[b].entry];
            if (a != b && ea.reaction == eb.reaction &&
                ((ea.kind == 1 && eb.kind == 2) || (ea.kind == 2 && eb.kind == 1)))
                v[a].partner = int(b);
        }
    return v;
}

/// The factor that turns the reaction file's activation energy into Btu/lbmol (the reactor's
/// charge units), and the time factor of its time unit.
struct Units
{
    double energy = 1.0; ///< E_c = E x energy
    double time = 1.0;
};

Units unitsOf(short unit)
{
    Units u;
    BREA_INPUT rec;
    if (tav::batch::readBreaRecord(unit, rec)) {
        const double fac1 = htobtu(1.0, rec.energyUnit), fac2 = pmol(1.0, rec.amountUnit, 10.0);
        if (fac1 > 0.0 && fac2 > 0.0)
            u.energy = fac1 / fac2;
        const double t = tohr(1.0, rec.timeUnit);
        if (t > 0.0)
            u.time = t;
    }
    return u;
}

double rateAt(double A, double Ec, double T)
{
    return A * std::exp(-Ec / (Rcal * T));
}

/// The valid rows of a table: time at least 0 and temperature above 0, at most 300.
std::vector<const std::vector<double>*> validRows(const ExperimentTable& t)
{
    std::vector<const std::vector<double>*> rows;
    for (const std::vector<double>& r : t.rows)
        if (column(r, ColTime) >= 0.0 && column(r, ColTemp) > 0.0 && rows.size() < MaxRows)
            rows.push_back(&r);
    return rows;
}

double molecularWeight(int i)
{
    std::vector<float> x(200, 0.0f);
    x[std::size_t(i)] = 1.0f;
    return fmass(x.data());
}

/// One history record of the reactor's run.
struct Step
{
    double time = 0.0, T = 0.0, V = 0.0, Qrate = 0.0, Q = 0.0;
    std::vector<double> n;
};

/// The reactor's history: the records the regression's run kept in memory, else its file.
std::vector<Step> readHistory(short unit)
{
    std::vector<Step> steps;
    std::vector<BREA_SAVE> records;
    if (while_rate_regress != 0) {
        records = rgs_mem;
    } else {
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(unit, "$BRH", &notEmpty);
        if (fd < 0)
            return steps;
        for (int k = 1;; ++k) {
            BREA_SAVE rec {};
            if (Read_BREA_hist_rec(fd, k, &rec) != 0)
                break;
            records.push_back(rec);
        }
        tav::fileClose(fd);
    }
    for (const BREA_SAVE& rec : records) {
        float head[166];
        std::memcpy(head, rec.head, sizeof head);
        Step s;
        s.time = head[tav::batch::BrhTime];
        s.T = head[tav::batch::BrhTemperature];
        s.V = head[tav::batch::BrhLiquidVolume];
        s.Qrate = head[tav::batch::BrhReactionHeatRate];
        s.Q = head[tav::batch::BrhReactionHeat];
        s.n.assign(rec.first, rec.first + 200);
        steps.push_back(s);
    }
    return steps;
}

/// Linear interpolation of a history quantity at time t.
template <class F>
double interpolate(const std::vector<Step>& h, double t, F value)
{
    if (h.empty())
        return 0.0;
    if (t <= h.front().time)
        return value(h.front());
    for (std::size_t k = 1; k < h.size(); ++k)
        if (t <= h[k].time) {
            const double t0 = h[k - 1].time, t1 = h[k].time;
            const double w = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
            return value(h[k - 1]) + w * (value(h[k]) - value(h[k - 1]));
        }
    return value(h.back());
}

/// The simulated value of component c in the table's basis.
double inBasis(const Step& s, int c, int basis)
{
    double moles = 0.0, mass = 0.0;
    for (int i = 0; i < nc; ++i) {
        moles += s.n[std::size_t(i)];
        mass += s.n[std::size_t(i)] * molecularWeight(i);
    }
    const double n = s.n[std::size_t(c)];
    switch (basis) {
    case 0:
        return moles > 0.0 ? n / moles : 0.0;
    case 1:
        return mass > 0.0 ? n * molecularWeight(c) / mass : 0.0;
    case 3:
        return n * molecularWeight(c);
    default:
        return n;
    }
}

double table_error(const RateProblem& p, int slot, const std::vector<Step>& h)
{
    const ExperimentTable& t = p.tables[std::size_t(slot)];
    const int basis = p.settings.basis[slot];
    const std::vector<const std::vector<double>*> rows = validRows(t);
    if (rows.empty() || h.empty())
        return 0.0;
    double totalMoles = 0.0, totalMass = 0.0;
    for (int i = 0; i < nc; ++i) {
        totalMoles += h.back().n[std::size_t(i)];
        totalMass += h.back().n[std::size_t(i)] * molecularWeight(i);
    }
    bool volumes = false, heats = false;
    for (const std::vector<double>* r : rows) {
        volumes = volumes || column(*r, nc + 4) > 0.0;
        heats = heats || column(*r, nc + 3) != 0.0;
    }
    double sum = 0.0;
    int count = 0;
    auto add = [&](double w, double r) {
        sum += std::fabs(w * r);
        ++count;
    };
    for (int c : p.components)
        for (const std::vector<double>* r : rows) {
            const double measured = column(*r, ColComponents + c);
            if (measured <= 0.0)
                continue;
            const double simulated = interpolate(
                h, column(*r, ColTime), [&](const Step& s) { return inBasis(s, c, basis); });
            double res = nc * (measured - simulated);
            if (basis == 2)
                res /= totalMoles + 1e-6;
            else if (basis == 3)
                res /= totalMass + 1e-6;
            add(column(*r, ColWeight), res);
        }
    if (p.settings.temperatureMode[slot] != 0)
        for (const std::vector<double>* r : rows) {
            const double measured = column(*r, ColTemp);
            const double simulated =
                interpolate(h, column(*r, ColTime), [](const Step& s) { return s.T; });
            add(column(*r, ColWeight), (measured - simulated) / measured);
        }
    if (heats) {
        const double lastCum = column(*rows.back(), nc + 5);
        const bool cumulative = t.columns == nc + 6 && std::fabs(lastCum) > 1e-10;
        for (const std::vector<double>* r : rows) {
            const double measured = column(*r, cumulative ? nc + 5 : nc + 3);
            if (measured == 0.0)
                continue;
            const double simulated = interpolate(
                h, column(*r, ColTime), [&](const Step& s) { return cumulative ? s.Q : s.Qrate; });
            add(column(*r, ColWeight),
                (measured - simulated) / (cumulative ? 0.5 * std::fabs(lastCum) : measured));
        }
    }
    if (volumes)
        for (const std::vector<double>* r : rows) {
            const double measured = column(*r, nc + 4);
            if (measured == 0.0)
                continue;
            const double simulated =
                interpolate(h, column(*r, ColTime), [](const Step& s) { return s.V; });
            add(column(*r, ColWeight), (measured - simulated) / measured);
        }
    return count > 0 ? sum / count : 0.0;
}

/// Writes the variables into the reaction file and prepares the reactor for table `slot`: its
/// profile, batch time, thermal mode, print switch, integrator and steps. The pairs' (A, E)
/// go to `pairs`; the penalty of bounds broken is returned.
double apply_rate_variables(RateProblem& p, const double* x, int slot, std::vector<double>* pairs)
{
    const RateSettings& s = p.settings;
    const std::vector<Variable> vars = variablesOf(s);
    const Units u = unitsOf(p.unit);
    KineticRxnTable set;
    std::FILE* in = KVDIRfopen(p.unit, "U", "r");
    if (!in) {
        DLL_prnmsg(MsgNoReactionFile);
        return 0.0;
    }
    (void)set.read(in);
    tav::closeWrittenFile(in);
    double penalty = 0.0;
    std::vector<bool> done(vars.size(), false);
    for (std::size_t k = 0; k < vars.size(); ++k) {
        if (done[k])
            continue;
        const RateParamEntry& e = s.params[vars[k].entry];
        if (e.reaction < 1 || e.reaction > set.count())
            continue;
        KineticRxnTable::Reaction& rx = set.reaction(e.reaction - 1);
        if (vars[k].partner >= 0) {
            const std::size_t other = std::size_t(vars[k].partner);
            done[other] = true;
            const double x1 = e.kind == 1 ? x[k] : x[other];
            const double x2 = e.kind == 1 ? x[other] : x[k];
            const double D = 1.0 / p.Tmax - 1.0 / p.Tmin;
            const double E = Rcal * (x1 - x2) / D;
            double A = std::exp(x1) / std::exp(-E / (Rcal * p.Tmin));
            if (!(A <= MaxA))
                A = MaxA;
            rx.k[0] = float(A);
            rx.k[1] = float(E / u.energy);
            if (regress_print) {
                DLL_prnmsg(MsgRegressedA, int(e.reaction), A);
                DLL_prnmsg(MsgRegressedE, int(e.reaction), E / u.energy);
            }
            if (e.kind == 1) {
                if (e.upper != 0.0f && A > e.upper)
                    penalty += 10.0;
                if (E < 0.0)
                    penalty += 10.0;
            }
            if (pairs) {
                pairs->push_back(A);
                pairs->push_back(E / u.energy);
            }
            continue;
        }
        if (e.kind == 1)
            rx.k[0] = float(std::min(std::exp(std::min(x[k], 80.0)), MaxA));
        else if (e.kind == 2)
            rx.k[1] = float(std::exp(std::min(x[k], 80.0)));
        else
            for (KineticRxnTable::ComponentLine& l : rx.lines)
                if (l.component == e.component)
                    l.c[e.kind - 2] = float(e.kind == 3 || e.kind == 6 ? x[k] : std::exp(x[k]));
        if (regress_print) {
            if (e.kind <= 2)
                DLL_prnmsg(short(MsgRegressedA + e.kind - 1), int(e.reaction),
                           double(rx.k[e.kind - 1]));
            else
                DLL_prnmsg(short(MsgRegressedA + e.kind - 1), int(e.reaction), int(e.component),
                           e.kind == 3 || e.kind == 6 ? x[k] : std::exp(x[k]));
        }
    }
    // The experiment's temperatures become the operating profile.
    const std::vector<const std::vector<double>*> rows = validRows(p.tables[std::size_t(slot)]);
    std::vector<std::pair<float, float>> profile;
    const std::size_t every = std::max<std::size_t>(1, (rows.size() + 19) / 20);
    for (std::size_t r = 0; r < rows.size() && profile.size() < 19; r += every)
        profile.emplace_back(float(column(*rows[r], ColTime)), float(column(*rows[r], ColTemp)));
    set.setPairs(profile);
    if (std::FILE* out = KVDIRreplace(p.unit, "U", "w")) {
        (void)set.write(out);
        tav::closeWrittenFile(out);
    }
    EBUFFER rec {};
    if (Get_Unit_Rec(&rec, p.unit) == 0) {
        rec.params[tav::brea::ThermalMode] = s.temperatureMode[slot] != 0 ? 2.0f : 4.0f;
        rec.params[tav::brea::BatchTime] =
            rows.empty() ? 0.0f : float(column(*rows.back(), ColTime));
        rec.params[tav::brea::RunTimePlotOff] = s.printLevel < 1 ? 1.0f : 0.0f;
        rec.params[tav::brea::Integrator] = float(s.integrator);
        int steps = 50;
        if (dyna_sch && dyna_sch->nentries > 0 && dyna_sch->time_step[0] > 0.0f)
            steps = int(dyna_sch->duration[0] / dyna_sch->time_step[0]);
        rec.params[tav::brea::IntegrationSteps] = float(std::clamp(steps, 50, 298));
        Put_Unit_Rec(&rec, p.unit);
    }
    return penalty;
}

/// Puts the table's first row into the reactor's charge when it is at time 0.
void chargeFrom(RateProblem& p, int slot, BREA_INPUT& rec)
{
    const std::vector<const std::vector<double>*> rows = validRows(p.tables[std::size_t(slot)]);
    if (rows.empty() || column(*rows.front(), ColTime) > 1e-10)
        return;
    const int basis = p.settings.basis[slot];
    double sum = 0.0;
    for (int i = 0; i < nc; ++i) {
        double v = column(*rows.front(), ColComponents + i);
        if (basis == 1 || basis == 3)
            v /= molecularWeight(i);
        rec.chargeAmounts[i] = float(v);
        sum += v;
    }
    if (basis == 0 || basis == 1) {
        // Fractions scale the reactor's own charge.
        const double total = rec.chargeTotal > 0.0f ? rec.chargeTotal : 1.0;
        for (int i = 0; i < nc; ++i)
            rec.chargeAmounts[i] = float(rec.chargeAmounts[i] / (sum > 0.0 ? sum : 1.0) * total);
        sum = total;
    }
    rec.chargeTotal = float(sum);
    rec.chargeT = float(column(*rows.front(), ColTemp));
}

/// The file name of a table slot without trailing blanks; empty for a name of one character.
std::string slotName(const RateSettings& s, int slot)
{
    char name[31] = {};
    std::memcpy(name, s.tables[slot], 29);
    std::string text(name);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text.size() >= 2 ? text : std::string();
}

RateProblem* s_problem = nullptr;
bool s_stop = false;

/// True when the reactor has a feed or draw (parameters 9, 10, 11 or 42): its runs keep the
/// dynamic mode; otherwise they run as a steady batch.
bool hasFeeds(const EBUFFER& unit)
{
    return unit.params[tav::brea::FeedStream1] != 0.0f ||
           unit.params[tav::brea::FeedStream2] != 0.0f ||
           unit.params[tav::brea::LiquidProductStream] != 0.0f ||
           unit.params[tav::brea::VapourVentStream] != 0.0f;
}

/// Runs the reactor alone over table `slot` at the variables x (the table's initial charge put
/// into "BR_C" over `charge` when the record exists); the history of the run.
std::vector<Step> runExperiment(RateProblem& p,
                                const double* x,
                                int slot,
                                const BREA_INPUT* charge,
                                bool feeds,
                                double& penalty,
                                std::vector<double>* pairs)
{
    if (charge) {
        BREA_INPUT rec = *charge;
        chargeFrom(p, slot, rec);
        (void)tav::batch::writeBreaRecord(p.unit, rec);
    }
    penalty += apply_rate_variables(p, x, slot, pairs);
    const short dynamics = Dynamics;
    if (!feeds)
        Dynamics = 0;
    system_time = 0.0f;
    short list[2] = {p.unit, 0};
    (void)Run_Simulation(list, 1, 0);
    Dynamics = dynamics;
    return readHistory(p.unit);
}

double evaluate(RateProblem& p, const double* x, bool withPenalty, std::vector<double>* pairs)
{
    BREA_INPUT saved;
    const bool hadRecord = tav::batch::readBreaRecord(p.unit, saved);
    EBUFFER unitSaved {};
    (void)Get_Unit_Rec(&unitSaved, p.unit);
    double Q = 0.0, largest = 0.0, penalty = 0.0;
    int tables = 0;
    for (int slot = 0; slot < 5; ++slot) {
        if (p.tables[std::size_t(slot)].rows.empty())
            continue;
        const double e =
            table_error(p, slot,
                        runExperiment(p, x, slot, hadRecord ? &saved : nullptr, hasFeeds(unitSaved),
                                      penalty, pairs && tables == 0 ? pairs : nullptr));
        largest = std::max(largest, e);
        Q += e;
        ++tables;
    }
    if (tables > 1)
        Q += largest;
    if (tables > 0)
        Q /= tables;
    if (withPenalty)
        Q += penalty;
    if (hadRecord)
        (void)tav::batch::writeBreaRecord(p.unit, saved);
    // The unit's parameters set for the runs stay; its results are those of the last run.
    if (p.settings.printLevel > 1)
        DLL_prnmsg(MsgObjective, withPenalty ? Q * Q : std::fabs(Q));
    return Q;
}

double logOf(double v)
{
    return std::log(std::max(v, 1e-300));
}

/// Start value of variable k at scale s with the bounds of the run-time optimiser's file.
void transformed(const RateProblem& p,
                 const std::vector<Variable>& vars,
                 std::size_t k,
                 double s,
                 double& start,
                 double& lo,
                 double& hi,
                 bool optimiser)
{
    const Units u = unitsOf(p.unit);
    const RateParamEntry& e = p.settings.params[vars[k].entry];
    const RateParamEntry* partner =
        vars[k].partner >= 0 ? &p.settings.params[vars[std::size_t(vars[k].partner)].entry]
                             : nullptr;
    if (e.kind == 1 || (e.kind == 2 && partner)) {
        const double A = e.kind == 1 ? e.value : partner->value;
        const double E = e.kind == 2 ? e.value : (partner ? partner->value : 0.0);
        const double k0 = rateAt(s * A, E * u.energy, e.kind == 1 ? p.Tmin : p.Tmax);
        start = logOf(k0);
        if (optimiser) {
            lo = logOf(k0 * 1e-15);
            hi = logOf(k0 * (e.kind == 1 ? 1e5 : 1e3));
        } else {
            lo = logOf(p.settings.k_min);
            hi = logOf(p.settings.k_max);
        }
        if (e.kind == 1 && !partner) {
            start = logOf(s * e.value);
            lo = logOf(e.lower);
            hi = logOf(e.upper);
        }
        return;
    }
    if (e.kind == 3 || e.kind == 6) {
        start = e.value;
        lo = e.lower;
        hi = e.upper;
        return;
    }
    start = logOf(s * e.value);
    lo = logOf(e.lower);
    hi = logOf(e.upper);
}

/// The positions of the paired pre-exponential variables, in entry order.
std::vector<std::size_t> pairedFactors(const RateSettings& s, const std::vector<Variable>& vars)
{
    std::vector<std::size_t> firsts;
    for (std::size_t k = 0; k < vars.size(); ++k)
        if (vars[k].partner >= 0 && s.params[vars[k].entry].kind == 1)
            firsts.push_back(k);
    return firsts;
}

bool writeGrgDeck(const RateProblem& p, double scale)
{
    const std::vector<Variable> vars = variablesOf(p.settings);
    const std::vector<std::size_t> firsts = pairedFactors(p.settings, vars);
    const int n = int(vars.size()), pairs = int(firsts.size());
    std::FILE* f = tav::openFileToReplace("$GRG_RT", "w");
    if (!f)
        return false;
    std::fprintf(f, "%5d%5d%5d%5d\n", n, 2 * pairs + 1, n, 2 * pairs);
    std::fputs("NAME Rate_Regression\nROWS\n", f);
    int row = 0;
    for (std::size_t k : firsts) {
        const RateParamEntry& a = p.settings.params[vars[k].entry];
        const RateParamEntry& e = p.settings.params[vars[std::size_t(vars[k].partner)].entry];
        ++row;
        std::fprintf(f, " R %3d %3d %19.4e %19.4e\n", row, row, double(a.lower), double(a.upper));
        ++row;
        std::fprintf(f, " R %3d %3d %19.4e %19.4e\n", row, row, double(e.lower), double(e.upper));
    }
    std::fputs("END \nBOUNDS\n", f);
    std::vector<double> starts;
    for (std::size_t k = 0; k < vars.size(); ++k) {
        double start = 0.0, lo = 0.0, hi = 0.0;
        transformed(p, vars, k, scale, start, lo, hi, false);
        starts.push_back(start);
        std::fprintf(f, " R %3d %3d %19.4e %19.4e\n", int(k) + 1, int(k) + 1, lo, hi);
    }
    std::fputs("END \nINITIAL\nTOGETHER\n", f);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        std::fprintf(f, "%12.4e ", starts[k]);
        if (k % 8 == 7 || k + 1 == starts.size())
            std::fputs("\n", f);
    }
    std::fprintf(f, "PRINT\nIPR   %4d\nEND \n", 2);
    std::fprintf(f, "LIMITS\nSEA   %4d\nNST   %4d\nITL   %4d\nEND \n", 6000, 3, 10);
    std::fprintf(f, "EPS\nEPT       %12.4e\nEND \n", double(p.settings.tolerance1));
    std::fprintf(f, "METHOD\nMIN \n%sEND \n", p.settings.central != 0 ? "FDC \n" : "FDF \n");
    std::fputs("GO\nSTOP\n", f);
    const bool ok = std::ferror(f) == 0;
    return tav::closeWrittenFile(f) == 0 && ok;
}

bool writeOptimiserFile(const RateProblem& p)
{
    const std::vector<Variable> vars = variablesOf(p.settings);
    const std::vector<std::size_t> firsts = pairedFactors(p.settings, vars);
    const int n = int(vars.size()), pairs = int(firsts.size());
    std::FILE* f = tav::openFileToReplace("$RGS_RT", "w");
    if (!f)
        return false;
    std::fprintf(f, "%hd %hd %hd %hd %hd %hd %hd %e %e\n", short(n), short(1), short(1),
                 short(2 * pairs), short(3 * n + 1), short(0), p.settings.iterations,
                 double(p.settings.tolerance1), double(p.settings.tolerance2));
    for (std::size_t k = 0; k < vars.size(); ++k) {
        double start = 0.0, lo = 0.0, hi = 0.0;
        transformed(p, vars, k, 1.0, start, lo, hi, true);
        const RateParamEntry& e = p.settings.params[vars[k].entry];
        char label[40];
        std::snprintf(label, sizeof label, "%s_R%d%s",
                      e.kind == 1   ? "A"
                      : e.kind == 2 ? "E"
                                    : "C",
                      e.reaction, e.kind > 2 ? ("_C" + std::to_string(e.component)).c_str() : "");
        std::fprintf(f, "%e %e %e  %s\n", start, lo, hi, label);
    }
    for (std::size_t k : firsts) {
        const RateParamEntry& a = p.settings.params[vars[k].entry];
        const RateParamEntry& e = p.settings.params[vars[std::size_t(vars[k].partner)].entry];
        std::fprintf(f, "%e %e \n", double(a.lower), double(a.upper));
        std::fprintf(f, "%e %e \n", double(e.lower), double(e.upper));
    }
    std::fprintf(f, "%hd\n", short(n));
    for (const Variable& v : vars) {
        const RateParamEntry& e = p.settings.params[v.entry];
        std::fprintf(f, "%hd\n%hd\n%hd\n", e.kind, e.reaction, e.component);
    }
    std::fprintf(f, "%e %e\n", 1.0, 1.0);
    const bool ok = std::ferror(f) == 0;
    return tav::closeWrittenFile(f) == 0 && ok;
}

short optimiserResidual(double* x, double*, short* ints, double*, double* res)
{
    if (!s_problem)
        return 0;
    if (ints && ints[3 * ints[0] + 1] == 1)
        return 1;
    std::vector<double> pairs;
    *res = evaluate(*s_problem, x, true, &pairs);
    if (r_data && r_data->ncons > 0 && r_data->g)
        for (std::size_t k = 0; k < pairs.size() && int(k) < r_data->ncons; ++k)
            r_data->g[k] = pairs[k];
    return 0;
}

void grgFunctions(double* g, double* x)
{
    if (!s_problem)
        return;
    std::vector<double> pairs;
    const double Q = std::fabs(evaluate(*s_problem, x, false, &pairs));
    std::size_t k = 0;
    for (; k < pairs.size(); ++k)
        g[k] = pairs[k];
    g[k] = Q;
    char text[60];
    std::snprintf(text, sizeof text, "Regress Error = %g", Q);
    Display_One_Line_Message(text);
    if (Esc_Sens)
        s_stop = true;
    if (s_stop || Esc_Calc)
        grgContext().StopRequest = 1;
}

} // namespace

RateSettings defaultSettings()
{
    RateSettings s;
    std::memset(&s, 0, sizeof s);
    s.iterations = 1000;
    s.tolerance1 = 1e-7f;
    s.tolerance2 = 1e-7f;
    s.starts = 5;
    s.integrator = 1;
    return s;
}

RateSettings readSettings(const char* path)
{
    RateSettings s = defaultSettings();
    std::ifstream f(path, std::ios::binary);
    RateSettings read;
    if (f && f.read(reinterpret_cast<char*>(&read), sizeof read) && f.gcount() == sizeof read)
        s = read;
    if (s.starts < 1)
        s.integrator = 1;
    return s;
}

bool writeSettings(const RateSettings& s, const char* path)
{
    return tav::writeFileAtomic(path,
                                std::string_view(reinterpret_cast<const char*>(&s), sizeof s));
}

bool readTable(const std::string& path, ExperimentTable& table)
{
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    int columns = 0;
    char line[256] = {};
    const bool counted = std::fgets(line, sizeof line, f) && std::sscanf(line, "%d", &columns) == 1;
    if (!counted || columns < 1 || columns > 200) {
        tav::closeWrittenFile(f);
        return false;
    }
    std::vector<float> buffer(std::size_t(MaxRows) * std::size_t(columns), 0.0f);
    const int rows = load_table(f, buffer.data(), short(columns));
    tav::closeWrittenFile(f);
    table.columns = columns;
    table.rows.clear();
    for (int r = 0; r < rows; ++r)
        table.rows.emplace_back(buffer.begin() + std::ptrdiff_t(r) * columns,
                                buffer.begin() + std::ptrdiff_t(r + 1) * columns);
    return true;
}

TextImport defaultTextImport()
{
    TextImport t;
    std::memset(&t, 0, sizeof t);
    t.slot = 1;
    return t;
}

int importText(RateProblem& p, TextImport& in)
{
    in.input[29] = '\0';
    in.output[29] = '\0';
    std::FILE* src = std::fopen(in.input, "r");
    if (!src)
        return 0;
    std::string outName = in.output;
    std::FILE* out = tav::openFileToReplace(outName.c_str(), "w");
    if (!out) {
        DLL_prnmsg(MsgImportFallback);
        outName = "Rc1.rgs";
        out = tav::openFileToReplace(outName.c_str(), "w");
    }
    if (!out) {
        tav::closeWrittenFile(src);
        DLL_prnmsg(MsgImportNoOutput);
        return 0;
    }
    std::fprintf(out, "%d  1000\n", nc + 6);
    char line[4096];
    int number = 0, written = 0;
    bool warm = false;
    double lastT = 0.0;
    while (std::fgets(line, sizeof line, src)) {
        ++number;
        if (number < in.firstLine || number > in.lastLine || number > MaxRows)
            continue;
        std::vector<double> tokens;
        std::istringstream words(line);
        for (std::string w; words >> w;)
            tokens.push_back(std::strtod(w.c_str(), nullptr));
        auto at = [&tokens](int col) {
            return col >= 1 && col <= int(tokens.size()) ? tokens[std::size_t(col - 1)] : 0.0;
        };
        double T = ttor(at(in.tempColumn), in.tempUnit);
        if (T <= 0.0 && written > 0)
            T = lastT;
        lastT = T;
        warm = warm || T > 0.0;
        std::fprintf(out, "%e %e %e ", 1.0, double(tohr(at(in.timeColumn), in.timeUnit)), T);
        for (int i = 0; i < nc; ++i) {
            const double v = at(in.firstComponent + i);
            std::fprintf(out, "%e ", in.basis > 1 ? double(Put_Mass(v)) : v);
        }
        std::fprintf(out, "%e %e\n", double(htobtu(at(in.heatColumn), in.heatUnit)),
                     double(toft3(at(in.volumeColumn), in.volumeUnit)));
        ++written;
    }
    tav::closeWrittenFile(src);
    tav::closeWrittenFile(out);
    if (!warm)
        DLL_prnmsg(MsgImportNoTemperature);
    const int slot = std::clamp<int>(in.slot, 1, 5) - 1;
    if (number > 0) {
        std::memset(p.settings.tables[slot], 0, 30);
        std::snprintf(p.settings.tables[slot], 30, "%s", outName.c_str());
        p.settings.basis[slot] = std::int16_t(std::clamp<int>(in.basis, 0, 3));
    }
    return written;
}

void editTables(RateProblem& p)
{
    if (p.settings.k_min > 1e-20f)
        p.settings.k_min = 1e-20f;
    static const char* const bases[] = {"mole fractions", "mass fractions", "moles", "masses"};
    static const char* const amountColumn[] = {"", "", "   WTMOLE", "   WTMASS"};
    for (int slot = 0; slot < 5; ++slot) {
        const std::string name = slotName(p.settings, slot);
        if (name.empty())
            continue;
        const int basis = std::clamp<int>(p.settings.basis[slot], 0, 3);
        std::FILE* g = tav::openFileToReplace("$RCOMP.GRD", "w");
        if (!g)
            continue;
        std::fprintf(g, "Experiment table %-12s %s\nCOL  %d\n", name.c_str(), bases[basis], nc + 6);
        std::fputs("Weight_Factor\nTime    TIME\nTemp    TEMP\n", g);
        for (int i = 0; i < nc; ++i) {
            std::string c = componentName(i);
            // A blank inside the name would end the column's title.
            for (std::size_t k = 0; k + 1 < c.size() && k < 14; ++k)
                if (c[k] == ' ' && c[k + 1] != ' ')
                    c[k] = '-';
            std::fprintf(g, "%s%s\n", c.c_str(), amountColumn[basis]);
        }
        std::fputs("Qr    QRATE\nV     VOL\nCum_Qr  HEAT\nROW  300\n", g);
        tav::closeWrittenFile(g);
        (void)edit_table(name.c_str(), "$RCOMP", short(nc + 6), 1000, 0);
    }
}

short openProblem(short unit, RateProblem& p)
{
    EBUFFER rec {};
    if (unit <= 0 || Get_Unit_Rec(&rec, unit) != 0 || rec.type != BatchReactorType)
        return MsgNotBatchReactor;
    p.unit = unit;
    p.reactions = int(rec.params[tav::brea::NumberOfReactions]);
    if (p.reactions <= 0)
        return MsgNoReactions;
    std::FILE* f = KVDIRfopen(unit, "U", "r");
    if (!f)
        return MsgNoReactionFile;
    KineticRxnTable set;
    (void)set.read(f);
    tav::closeWrittenFile(f);
    p.hasActivation.assign(std::size_t(p.reactions), false);
    std::vector<bool> reacting(std::size_t(std::max<int>(nc, 0)), false);
    for (int r = 0; r < std::min(p.reactions, set.count()); ++r) {
        KineticRxnTable::Reaction& rx = set.reaction(r);
        p.hasActivation[std::size_t(r)] = std::fabs(rx.k[1]) > 1e-10;
        for (const KineticRxnTable::ComponentLine& l : rx.lines)
            if (l.component >= 1 && l.component <= nc && l.c[0] != 0.0f)
                reacting[std::size_t(l.component - 1)] = true;
    }
    p.components.clear();
    for (int i = 0; i < nc; ++i)
        if (reacting[std::size_t(i)])
            p.components.push_back(i);
    p.settings = readSettings();
    p.tables.assign(5, ExperimentTable {});
    return 0;
}

void loadTables(RateProblem& p)
{
    p.tables.assign(5, ExperimentTable {});
    for (int slot = 0; slot < 5; ++slot) {
        const std::string text = slotName(p.settings, slot);
        ExperimentTable t;
        if (!text.empty() && readTable(text, t)) {
            t.name = text;
            p.tables[std::size_t(slot)] = std::move(t);
        }
    }
}

std::vector<std::string> checkInput(const RateProblem& p)
{
    std::vector<std::string> errors;
    const std::vector<Variable> vars = variablesOf(p.settings);
    for (int i = 0; i < 20; ++i) {
        const RateParamEntry& e = p.settings.params[i];
        if (e.kind <= 0)
            continue;
        const std::string at = "Error: Parameter " + std::to_string(i + 1);
        if (e.reaction < 1 || e.reaction > p.reactions)
            errors.push_back(at + ", reaction number " + std::to_string(e.reaction));
        if (e.kind >= 3 && (e.component < 1 || e.component > nc))
            errors.push_back(at + ", Comp number " + std::to_string(e.component));
        if (e.value < e.lower)
            errors.push_back(at + ", initial value below the lower bound");
        if (e.value > e.upper)
            errors.push_back(at + ", initial value above the upper bound");
        if (e.lower > e.upper)
            errors.push_back(at + ", lower bound above the upper bound");
    }
    if (vars.empty())
        errors.push_back(tav::messageText(MsgNoParameter));
    for (const ExperimentTable& t : p.tables)
        for (const std::vector<double>& r : t.rows) {
            if (column(r, ColTime) < 0.0)
                errors.push_back(t.name + " Time < 0.");
            if (column(r, ColTemp) < 0.0)
                errors.push_back(t.name + " Temp < 0.");
            if (column(r, nc + 4) < 0.0)
                errors.push_back(t.name + " Vr < 0.");
        }
    return errors;
}

void referenceTemperatures(RateProblem& p)
{
    p.Tmax = -1e5;
    p.Tmin = 1e6;
    for (const ExperimentTable& t : p.tables)
        for (const std::vector<double>* r : validRows(t)) {
            p.Tmax = std::max(p.Tmax, column(*r, ColTemp));
            p.Tmin = std::min(p.Tmin, column(*r, ColTemp));
        }
    bool activation = false;
    for (const RateParamEntry& e : p.settings.params)
        activation = activation || e.kind == 2;
    if (std::fabs(p.Tmax - p.Tmin) < 0.001 && activation) {
        const short breaks = no_breaks;
        no_breaks = 0;
        DLL_prnmsg(MsgIsothermal, tav::jobUnitText(IsothermalSpan, 3, 6).c_str());
        no_breaks = breaks;
    }
    if (p.Tmax <= p.Tmin)
        p.Tmax = p.Tmin + IsothermalSpan;
}

namespace {

/// A value, lower and upper bound below `tiny` in magnitude take the defaults (the lower bound
/// `lower`, or a millionth of the value when that is 0).
void fillZero(RateParamEntry& e, double tiny, double value, double upper, double lower = 0.0)
{
    if (std::fabs(e.value) < tiny)
        e.value = float(value);
    if (std::fabs(e.lower) < tiny)
        e.lower = lower != 0.0 ? float(lower) : e.value * 1e-6f;
    if (std::fabs(e.upper) < tiny)
        e.upper = float(upper);
}

} // namespace

void fill_rate_defaults(RateProblem& p)
{
    BREA_INPUT rec;
    const bool exists = tav::batch::readBreaRecord(p.unit, rec);
    const Units u = unitsOf(p.unit);
    // Without a liquid volume of the charge the typical rate constant is 1 per hour.
    const double k0 = 1.0;
    const double T = exists && rec.chargeT > 0.0f ? double(rec.chargeT) : 536.67;
    const double k1 = 0.1 * k0, k2 = std::pow(2.0, 100.0 / 18.0) * k1;
    const double E = Rcal * (std::log(k1) - std::log(k2)) / (1.0 / (T + 100.0) - 1.0 / T);
    const double A = std::min(k1 * std::exp(E / (Rcal * T)), MaxA);
    const double Euser = E / u.energy;
    const std::vector<Variable> vars = variablesOf(p.settings);
    if (exists)
        for (const Variable& v : vars) {
            RateParamEntry& e = p.settings.params[v.entry];
            const bool activation = e.reaction >= 1 && e.reaction <= p.reactions &&
                                    p.hasActivation[std::size_t(e.reaction - 1)];
            if (e.kind == 1 && (v.partner >= 0 || activation))
                fillZero(e, 1e-10, A, 3.6e26);
            else if (e.kind == 1)
                fillZero(e, 1e-25, k0, 1e28);
            else if (e.kind == 2)
                fillZero(e, 1e-25, Euser, 9e4 / u.energy, Euser * 1e-4);
        }
    if (p.settings.k_min <= 0.0f)
        p.settings.k_min = float(u.time * 1e-15);
    if (p.settings.k_max <= 0.0f)
        p.settings.k_max = float(u.time * 1e5);
}

double rate_objective(RateProblem& p, const double* x, bool withPenalty, std::vector<double>* pairs)
{
    return evaluate(p, x, withPenalty, pairs);
}

std::vector<double> startValues(const RateProblem& p, double scale)
{
    const std::vector<Variable> vars = variablesOf(p.settings);
    std::vector<double> x;
    for (std::size_t k = 0; k < vars.size(); ++k) {
        double start = 0.0, lo = 0.0, hi = 0.0;
        transformed(p, vars, k, scale, start, lo, hi, false);
        x.push_back(start);
    }
    return x;
}

std::vector<double> currentValues(const RateProblem& p)
{
    RateProblem now = p;
    KineticRxnTable set;
    if (std::FILE* f = KVDIRfopen(p.unit, "U", "r")) {
        (void)set.read(f);
        tav::closeWrittenFile(f);
    }
    for (RateParamEntry& e : now.settings.params) {
        if (e.kind <= 0 || e.reaction < 1 || e.reaction > set.count())
            continue;
        KineticRxnTable::Reaction& rx = set.reaction(e.reaction - 1);
        if (e.kind <= 2)
            e.value = rx.k[e.kind - 1];
        else
            for (const KineticRxnTable::ComponentLine& l : rx.lines)
                if (l.component == e.component)
                    e.value = l.c[e.kind - 2];
    }
    return startValues(now, 1.0);
}

std::vector<std::string> plotExperiments(RateProblem& p, bool initial)
{
    std::vector<std::string> files;
    referenceTemperatures(p);
    const std::vector<double> x = initial ? startValues(p, 1.0) : currentValues(p);
    BREA_INPUT saved;
    const bool hadRecord = tav::batch::readBreaRecord(p.unit, saved);
    EBUFFER unitSaved {};
    (void)Get_Unit_Rec(&unitSaved, p.unit);
    for (int slot = 0; slot < 5; ++slot) {
        const ExperimentTable& t = p.tables[std::size_t(slot)];
        if (t.rows.empty())
            continue;
        double penalty = 0.0;
        const std::vector<Step> h = runExperiment(p, x.data(), slot, hadRecord ? &saved : nullptr,
                                                  hasFeeds(unitSaved), penalty, nullptr);
        const std::vector<const std::vector<double>*> rows = validRows(t);
        const std::string path = "RATE" + std::to_string(slot + 1) + ".XY";
        std::FILE* f = tav::openFileToReplace(path.c_str(), "w");
        if (!f)
            continue;
        static const char* const bases[] = {"mole fraction", "mass fraction", "lbmol", "lb"};
        const int basis = std::clamp<int>(p.settings.basis[slot], 0, 3);
        std::fprintf(f, "%s: simulated and measured\nTime, h\nAmount, %s\n%d \n", t.name.c_str(),
                     bases[basis], int(2 * p.components.size()));
        for (int c : p.components) {
            const std::string name = componentName(c);
            std::fprintf(f, "%d 0 %s simulated\n", int(h.size()), name.c_str());
            for (const Step& st : h)
                std::fprintf(f, "%13.5e %13.5e\n", st.time, inBasis(st, c, basis));
            std::fprintf(f, "%d 1 %s measured\n", int(rows.size()), name.c_str());
            for (const std::vector<double>* r : rows)
                std::fprintf(f, "%13.5e %13.5e\n", column(*r, ColTime),
                             column(*r, ColComponents + c));
        }
        tav::closeWrittenFile(f);
        files.push_back(path);
        PlotXYFile(path.c_str());
    }
    if (hadRecord)
        (void)tav::batch::writeBreaRecord(p.unit, saved);
    Put_Unit_Rec(&unitSaved, p.unit);
    return files;
}

double runRegression(RateProblem& p)
{
    const std::vector<Variable> vars = variablesOf(p.settings);
    // Bounds that do not enclose their value are widened to it.
    for (const Variable& v : vars) {
        RateParamEntry& e = p.settings.params[v.entry];
        e.lower = std::min(e.lower, e.value);
        e.upper = std::max(e.upper, e.value);
    }
    referenceTemperatures(p);
    s_problem = &p;
    s_stop = false;
    EBUFFER unitSaved {};
    (void)Get_Unit_Rec(&unitSaved, p.unit);
    const int dest = Get_Rpt_Dest();
    Set_Rpt_Dest(83);
    Open_Report(nullptr, nullptr);
    while_rate_regress = 1;
    double best = -1.0;
    const int n = int(vars.size());
    if (p.settings.solver == 1) {
        if (n == 0) {
            DLL_prnmsg(MsgNoParameter);
        } else {
            const int K = p.settings.starts > 0 ? p.settings.starts : 5;
            const int c = (K - 1) / 2;
            best = 1e30;
            std::vector<double> bestX;
            const double h = p.settings.step > 0.0f ? double(p.settings.step) : 0.0005;
            std::vector<double> steps(std::size_t(n), h);
            const int rows = 1 + 2 * int(pairedFactors(p.settings, vars).size());
            for (int i = 0; i < K; ++i) {
                const double s = std::pow(10.0, i - c);
                DLL_prnmsg(MsgStart, i, s);
                if (!writeGrgDeck(p, s))
                    break;
                GrgContext& context = grgContext();
                context = GrgContext();
                std::FILE* out = tav::openFileToReplace("GRGC.OUT", "w");
                context.ReportStream = out;
                context.PerturbationSizes = steps.data();
                std::vector<double> g(std::size_t(rows), 0.0), x = startValues(p, s);
                GrgSolve("$GRG_RT", &grgFunctions, g.data(), x.data());
                context = GrgContext();
                if (out)
                    tav::closeWrittenFile(out);
                const double e = std::fabs(g.back());
                DLL_prnmsg(MsgObjective, e);
                const bool better = e < best;
                if (better) {
                    best = e;
                    bestX = x;
                }
                if (e < 0.001 || (e > 10.0 * best && best < 0.05) ||
                    (e < 0.01 && i > 0 && best < 0.01) || Esc_Calc || s_stop)
                    break;
                if (Esc_Sens)
                    break;
            }
            if (!bestX.empty()) {
                DLL_dspmsg("Final Regressed Values");
                prn_newline();
                regress_print = 1;
                (void)evaluate(p, bestX.data(), false, nullptr);
                regress_print = 0;
                DLL_prnmsg(MsgObjective, best);
            }
            std::remove("GRGC.OUT");
        }
    } else if (writeOptimiserFile(p)) {
        std::vector<float> result(std::size_t(std::max(n, 1)) + 30, 0.0f);
        float fmin = 0.0f;
        (void)optimize("$RGS_RT", &optimiserResidual, result.data(), &fmin);
        // The optimiser leaves its last trial in the file; the best point goes back in.
        std::vector<double> x(result.begin(), result.begin() + n);
        best = std::fabs(evaluate(p, x.data(), false, nullptr));
    }
    while_rate_regress = 0;
    Put_Unit_Rec(&unitSaved, p.unit);
    Close_Report();
    Set_Rpt_Dest(dest);
    s_problem = nullptr;
    return best;
}

} // namespace tav::rate

namespace {

/// Copies the reactor's reaction file to or from "$RATE_SV", the target put in place whole once
/// the source is read whole: a failed copy leaves it as it was.
bool copyReactionFile(short unit, bool save)
{
    std::FILE* from =
        save ? KVDIRfopen(unit, "U", "rb") : std::fopen(tav::resolveCase("$RATE_SV").c_str(), "rb");
    if (!from)
        return false;
    std::string bytes;
    char buffer[8192];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, from)) > 0;)
        bytes.append(buffer, n);
    const bool read = std::ferror(from) == 0;
    std::fclose(from);
    if (!read)
        return false;
    std::FILE* to = save ? tav::openFileToReplace("$RATE_SV", "wb") : KVDIRreplace(unit, "U", "wb");
    if (!to)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), to) == bytes.size();
    return tav::closeWrittenFile(to) == 0 && written;
}

void showErrors(const std::vector<std::string>& errors)
{
    for (const std::string& e : errors)
        Disp_Error_String(e.c_str());
}

/// Plots the experiments against the model: with the initial values (the reaction file put back
/// afterwards; the input checks first) or with the reaction file as it stands.
void plotAction(tav::rate::RateProblem& p, bool initial)
{
    tav::rate::loadTables(p);
    if (initial) {
        const std::vector<std::string> errors = tav::rate::checkInput(p);
        if (!errors.empty()) {
            showErrors(errors);
            p.tables.assign(5, tav::rate::ExperimentTable {});
            return;
        }
        if (!copyReactionFile(p.unit, true)) {
            p.tables.assign(5, tav::rate::ExperimentTable {});
            return;
        }
    }
    (void)tav::rate::plotExperiments(p, initial);
    if (initial)
        (void)copyReactionFile(p.unit, false);
    p.tables.assign(5, tav::rate::ExperimentTable {});
}

void regressionAction(tav::rate::RateProblem& p)
{
    Lock_Menu();
    Esc_Calc = Esc_Sens = 0;
    tav::rate::loadTables(p);
    const std::vector<std::string> errors = tav::rate::checkInput(p);
    if (!errors.empty()) {
        showErrors(errors);
    } else if (copyReactionFile(p.unit, true)) {
        (void)tav::rate::runRegression(p);
        std::int16_t keep[16] = {1};
        const int answer = Do_SS_Form("REUPD", keep, 0, 0, sizeof keep);
        if (answer > 0 && keep[0] == 0)
            (void)copyReactionFile(p.unit, false);
    }
    p.tables.assign(5, tav::rate::ExperimentTable {});
    Unlock_Menu();
    Esc_Sens = 0;
}

} // namespace

void Regress_Rate()
{
    using namespace tav::rate;
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        (void)pUpdateTopologyFromFlowsheet();
    Esc_Calc = Esc_Sens = 0;
    short types[1] = {55};
    short ids[50] = {};
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, "%s", tav::messageText(MsgPickReactor).c_str());
    if (Sel_Unit_Ids(ids, 1, 1, types, prompt) < 1 || ids[0] <= 0)
        return;
    EBUFFER picked {};
    if (Get_Unit_Rec(&picked, ids[0]) != 0 || picked.type != UnitType::BatchReactor) {
        Disp_Error_String(tav::messageText(MsgNotBatchReactor).c_str());
        return;
    }
    if (system_time > 0.0f) {
        Disp_Error_String(tav::messageText(MsgClockRunning).c_str());
        return;
    }
    RateProblem p;
    if (const short why = openProblem(ids[0], p); why != 0) {
        Disp_Error_String(tav::messageText(why).c_str());
        return;
    }
    EBUFFER rec {};
    (void)Get_Unit_Rec(&rec, p.unit);
    if (check_unit(&rec) != 0)
        return;
    fill_rate_defaults(p);
    const short dynamics = Dynamics, breaks = no_breaks;
    const float overall = overall_time;
    DYNA_SCHEDULE schedule {};
    if (dyna_sch)
        schedule = *dyna_sch;
    for (int choice = -1;;) {
        choice = doQuickMenu("RELL.MSG", "@RA01", "@RA00", 7, 35, 1, choice);
        if (choice <= 0)
            break;
        if (choice == 1) {
            (void)Do_SS_Form("RATEP", &p.settings, 0, 0, sizeof p.settings);
            fill_rate_defaults(p);
        } else if (choice == 2) {
            TextImport in = defaultTextImport();
            std::ifstream f("$RIM", std::ios::binary);
            TextImport read;
            if (f && f.read(reinterpret_cast<char*>(&read), sizeof read))
                in = read;
            f.close();
            if (Do_SS_Form("IMPORTR", &in, 0, 0, sizeof in) > 0)
                (void)importText(p, in);
            (void)tav::writeFileAtomic(
                "$RIM", std::string_view(reinterpret_cast<const char*>(&in), sizeof in));
        } else if (choice == 4) {
            editTables(p);
        } else if (choice == 5 || choice == 7) {
            no_breaks = 1;
            plotAction(p, choice == 5);
            no_breaks = 0;
        } else if (choice == 6) {
            no_breaks = 1;
            regressionAction(p);
            no_breaks = 0;
        }
    }
    (void)writeSettings(p.settings);
    Dynamics = dynamics;
    no_breaks = breaks;
    if (dyna_sch)
        *dyna_sch = schedule;
    overall_time = overall;
    system_time = 0.0f;
    while_rate_regress = 0;
    Esc_Calc = Esc_Sens = 0;
    Display_Dynamic_Time();
}
