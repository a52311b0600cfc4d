// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Gibbs reactor: element and heat-capacity data, the standard Gibbs energies of the
/// components, the oxidant adjustment, the minimisation at a temperature with the fugacity
/// substitution, and the temperature loop of the energy balance.
#include "unitops/gibs.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LiquidStandardState.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourAssociation.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/checks/ReactorChecks.h"
#include "services/network/EndFlash.h"
#include "services/network/FlowFixing.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"
#include "unitops/ReactorHeat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

double tav::gibbs::gibs_h_integral(double T, const double* c)
{
    const double t = T / 1.8;
    return T * (c[0] +
                t * (c[1] / 2 + t * (c[2] / 3 + t * (c[3] / 4 + t * (c[4] / 5 + t * c[5] / 6)))));
}

double tav::gibbs::gibs_g_integral(double T, const double* c)
{
    const double t = T / 1.8;
    const double factor = tav::previousEngineRules() ? 1.79886 : 1.8;
    return factor *
           (c[0] * t * std::log(t) +
            t * t *
                (c[1] / 2 + t * (c[2] / 6 + t * (c[3] / 12 + t * (c[4] / 20 + t * c[5] / 30)))));
}

namespace {
tav::gibbs::DataSetup previousSetup = nullptr;
} // namespace

void tav::gibbs::setPreviousDataSetup(DataSetup setup)
{
    previousSetup = setup;
}

namespace {

// Parameter positions of the unit.
constexpr int gibs_unit_id = 1;
constexpr int gibs_thermal_mode = 2;
constexpr int gibs_phase = 3;
constexpr int gibs_temperature = 4;
constexpr int gibs_duty = 5;
constexpr int gibs_pressure = 6;
constexpr int gibs_pressure_drop = 7;
constexpr int gibs_reaction_heat = 8;
constexpr int gibs_approach_dt = 12;
constexpr int gibs_max_iterations = 14;
constexpr int gibs_tolerance = 15;
constexpr int gibs_t_min = 16;
constexpr int gibs_t_max = 17;
constexpr int gibs_oxidant_stream = 75;
constexpr int gibs_fuel_stream = 76;
constexpr int gibs_oxidant_ratio = 77;
constexpr int gibs_oxidant_ratio_result = 78;
/// Positions of the solid and inert component lists.
constexpr int SolidPositions[] = {9, 10, 11, 48, 49, 50, 51, 52, 53, 54};
int inertPosition(int k) // k from 0 to 49
{
    return k < 30 ? 18 + k : 55 + (k - 30);
}

constexpr int Adiabatic = 1, Isothermal = 2, GivenDuty = 3;
/// Any feed enthalpy but 0 asks the flash for the enthalpies of its products.
constexpr double WithEnthalpies = 1.0;
constexpr int Rows = 201; ///< 200 element rows and the component's own row
constexpr int OwnRow = 200;
constexpr double TRef = 536.67;
constexpr double MolPerLbmol = 453.6;
constexpr short WaterVapourId = 64;

constexpr short NotConverged = 657;

short whole(float v)
{
    return short(std::clamp(v, -32768.0f, 32767.0f));
}

double hPoly(double T, const double* c)
{
    return tav::gibbs::gibs_h_integral(T, c);
}

double gPoly(double T, const double* c)
{
    return tav::gibbs::gibs_g_integral(T, c);
}

struct GibbsData
{
    int n = 0;
    std::vector<double> m; ///< row r, component i at r * 200 + i
    double divisor[Rows] = {};
    double coef[Rows][6] = {};             ///< element reference species; row 200 unused
    std::vector<std::array<double, 6>> cp; ///< the components' own
    std::vector<double> dH0, I;
    std::vector<bool> hasLine;
    int elementsInFile = 0;
    bool gatm = false;
    std::vector<int> atomicNumber; ///< of the GATM form, by element row
    std::vector<int> inerts, solids;
    std::vector<double> F;
    double Ftot = 0.0, Hfeed = 0.0;
    std::vector<double> previous;
    double& at(int r, int i) { return m[std::size_t(r * 200 + i)]; }
};

GibbsData* gd = nullptr;

int positionOfId(short id)
{
    for (int i = 0; i < gd->n; ++i)
        if (idcom[i] == id)
            return i;
    return -1;
}

void readHeatCapacityFile(const std::string& path)
{
    std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "r");
    if (!f)
        return;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        int element = 0, id = 0;
        double c[6] = {};
        if (std::sscanf(line, "%d %d %lg %lg %lg %lg %lg %lg", &element, &id, &c[0], &c[1], &c[2],
                        &c[3], &c[4], &c[5]) < 3)
            continue;
        const int pos = positionOfId(short(id));
        if (pos >= 0)
            std::copy(c, c + 6, gd->cp[std::size_t(pos)].begin());
        if (element >= 1 && element <= 200)
            std::copy(c, c + 6, gd->coef[element - 1]);
    }
    std::fclose(f);
}

/// Reads the element file ("GATM" or "G") of the unit; false when neither opens.
bool readElementFile(short unitId, bool gatm)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(KVDIRfopen(unitId, gatm ? "GATM" : "G", "r"),
                                                      std::fclose);
    if (!f)
        return false;
    gd->gatm = gatm;
    char buf[8192];
    const auto nextLine = [&](std::istringstream& in) {
        if (!std::fgets(buf, sizeof buf, f.get()))
            return false;
        in.clear();
        in.str(buf);
        return true;
    };
    std::istringstream in;
    if (!nextLine(in))
        return false;
    int n = 0;
    in >> n;
    n = std::clamp(n, 0, 200);
    gd->elementsInFile = n;
    if (gatm) {
        if (!nextLine(in))
            return false;
        gd->atomicNumber.assign(std::size_t(n), 0);
        for (int e = 0; e < n; ++e)
            in >> gd->atomicNumber[std::size_t(e)];
    }
    if (!nextLine(in))
        return false;
    for (int e = 0; e < n; ++e) {
        double d = 1.0;
        in >> d;
        gd->divisor[e] = d != 0.0 ? d : 1.0;
    }
    while (nextLine(in)) {
        int id = 0;
        if (!(in >> id))
            continue;
        const int pos = positionOfId(short(id));
        if (pos < 0)
            continue;
        for (int e = 0; e < n; ++e) {
            double v = 0.0;
            in >> v;
            gd->at(e, pos) = -v / gd->divisor[e];
        }
        gd->at(OwnRow, pos) = 1.0;
        gd->hasLine[std::size_t(pos)] = true;
    }
    return true;
}

void readData()
{
    GibbsData& g = *gd;
    const short unitId = whole(uspec[gibs_unit_id]);
    for (int i = 0; i < g.n; ++i) {
        auto& c = g.cp[std::size_t(i)];
        c.fill(0.0);
        bool solid = false;
        for (int k = 0; k < std::min<int>(nsolid, 20); ++k)
            solid = solid || isolid[k] == i + 1;
        if (solid && chd[i]) {
            for (int k = 0; k < 5; ++k)
                c[std::size_t(k)] = double(chd[i]->dshc[k]) * 0.000239;
        } else if (cmp[i]) {
            for (int k = 0; k < 6; ++k)
                c[std::size_t(k)] = cmp[i]->ighc[k];
        }
    }
    const std::string zcp = Get_Job_File((std::string(infile) + ".ZCP").c_str());
    const bool haveZcp = tav::fileExists(tav::resolveCase(zcp));
    bool gatm = haveZcp && readElementFile(unitId, true);
    if (!gatm)
        (void)readElementFile(unitId, false);
    if (gatm) {
        readHeatCapacityFile(zcp);
    } else {
        readHeatCapacityFile(Get_Prog_File("CPCM.DAT"));
        readHeatCapacityFile(Get_Parent_File("CPCM.DAT"));
        readHeatCapacityFile(Get_Job_File("CPCM.DAT"));
    }
    // Inerts get private rows 16 to 65 with their own column only.
    for (int k = 0; k < 50; ++k) {
        const int p = whole(uspec[inertPosition(k)]);
        if (p < 1 || p > g.n)
            continue;
        const int i = p - 1;
        g.inerts.push_back(i);
        for (int r = 0; r < Rows; ++r)
            g.at(r, i) = 0.0;
        const int row = 15 + k;
        for (int j = 0; j < g.n; ++j)
            g.at(row, j) = 0.0;
        g.at(row, i) = -1.0;
        g.divisor[row] = 1.0;
        std::fill(g.coef[row], g.coef[row] + 6, 0.0);
    }
    // An element row without the heat capacity of its reference species (no line in the data
    // files) takes the one of the job's component that is that species (its formula the
    // element's reference molecule alone, its heat and Gibbs energy of formation 0): that
    // component's standard Gibbs energy is 0 at every temperature, which holds only when its
    // element's row carries the same heat capacity; with 0 there, every other component's would
    // be taken against elements of no heat capacity, and K of hydrogen's reactions off by a
    // factor of some 6 at 1000 K.
    for (int e = 0; e < std::min(g.elementsInFile, 200); ++e) {
        if (std::any_of(g.coef[e], g.coef[e] + 6, [](double c) { return c != 0.0; }))
            continue;
        for (int i = 0; i < g.n; ++i) {
            if (!g.hasLine[std::size_t(i)] || !cmp[i] || cmp[i]->gf != 0.0f || cmp[i]->hf != 0.0f ||
                std::fabs(g.at(e, i) + 1.0) > 1e-9 ||
                std::find(g.inerts.begin(), g.inerts.end(), i) != g.inerts.end())
                continue;
            bool alone = true;
            for (int r = 0; r < OwnRow && alone; ++r)
                alone = r == e || g.at(r, i) == 0.0;
            if (alone) {
                std::copy(g.cp[std::size_t(i)].begin(), g.cp[std::size_t(i)].end(), g.coef[e]);
                break;
            }
        }
    }
    for (int i = 0; i < g.n; ++i) {
        double H = 0.0, S = 0.0;
        for (int r = 0; r < Rows; ++r) {
            const double mi = g.at(r, i);
            if (mi == 0.0)
                continue;
            const double* c = r == OwnRow ? g.cp[std::size_t(i)].data() : g.coef[r];
            H += mi * hPoly(TRef, c);
            S += mi * gPoly(TRef, c);
        }
        const double hf = cmp[i] ? cmp[i]->hf : 0.0, gf = cmp[i] ? cmp[i]->gf : 0.0;
        g.dH0[std::size_t(i)] = hf - H;
        g.I[std::size_t(i)] = (g.dH0[std::size_t(i)] - gf - S) / TRef;
    }
}

/// The data of a supplied set-up in place of the unit's files.
short takeSupplied(tav::gibbs::DataSetup setup)
{
    GibbsData& g = *gd;
    tav::gibbs::Thermochemistry t;
    t.rows.assign(std::size_t(Rows) * 200, 0.0);
    t.divisor.assign(Rows, 1.0);
    t.elementCp.assign(Rows, {});
    t.cp.assign(std::size_t(g.n), {});
    t.h0.assign(std::size_t(g.n), 0.0);
    t.g0.assign(std::size_t(g.n), 0.0);
    if (const short status = setup(t); status != 0)
        return status;
    g.m = t.rows;
    for (int r = 0; r < Rows; ++r) {
        g.divisor[r] = t.divisor[std::size_t(r)];
        std::copy(t.elementCp[std::size_t(r)].begin(), t.elementCp[std::size_t(r)].end(),
                  g.coef[r]);
    }
    for (int i = 0; i < g.n; ++i) {
        g.cp[std::size_t(i)] = t.cp[std::size_t(i)];
        g.dH0[std::size_t(i)] = t.h0[std::size_t(i)];
        g.I[std::size_t(i)] = t.g0[std::size_t(i)];
        g.hasLine[std::size_t(i)] = g.at(OwnRow, i) != 0.0;
    }
    g.inerts = t.inerts;
    return 0;
}

/// S_cp of component i at T.
double sCp(int i, double T)
{
    double S = 0.0;
    for (int r = 0; r < Rows; ++r) {
        const double mi = gd->at(r, i);
        if (mi != 0.0)
            S += mi * gPoly(T, r == OwnRow ? gd->cp[std::size_t(i)].data() : gd->coef[r]);
    }
    return S;
}

bool isInert(int i)
{
    return std::find(gd->inerts.begin(), gd->inerts.end(), i) != gd->inerts.end();
}

/// False where the oxidant's inlet leaves another unit and would be scaled: that unit keeps the
/// flow it gives, and the reactor has failed by name (refuseScalingAnOutlet).
bool adjustOxidant()
{
    GibbsData& g = *gd;
    const short oxidant = whole(uspec[gibs_oxidant_stream]), fuel = whole(uspec[gibs_fuel_stream]);
    if (oxidant <= 0 || fuel <= 0)
        return true;
    int so = -1, sf = -1;
    for (int k = 0; k < std::min<int>(nsin, NumSlots); ++k) {
        if (sinp->id[k] == oxidant)
            so = k;
        if (sinp->id[k] == fuel)
            sf = k;
    }
    if (so < 0 || sf < 0)
        return true;
    double demand = 0.0;
    if (g.gatm)
        for (int e = 0; e < g.elementsInFile; ++e) {
            double atoms = 0.0;
            for (int i = 0; i < g.n; ++i)
                if (!isInert(i))
                    atoms += sinp->comp[sf][i] * std::fabs(g.at(e, i)) * g.divisor[e];
            switch (g.atomicNumber[std::size_t(e)]) {
            case 6:
            case 16:
            case 14:
                demand += atoms;
                break;
            case 1:
                demand += atoms / 4;
                break;
            case 8:
                demand -= atoms / 2;
                break;
            default:
                break;
            }
        }
    const double ratio = uspec[gibs_oxidant_ratio];
    const double target = demand * (ratio > 0.0 ? ratio : 1.0);
    const int o2 = posit.p47;
    if (o2 < 0 || o2 >= g.n)
        return true;
    const double oxygen = sinp->comp[so][o2];
    const double factor = oxygen > 0.0 ? target / oxygen : 1.0;
    if (ratio > 0.0) {
        if (tav::uop::refuseScalingAnOutlet("Gibbs reactor " + std::to_string(int(uspec[1])) +
                                                " (oxidant ratio)",
                                            so, sinp->flow[so], sinp->flow[so] * factor,
                                            "the flow that gives its fuel the oxidant ratio asked"))
            return false;
        sscale(short(so + 1), factor);
        FixUpStreamFlowRate(oxidant, whole(uspec[gibs_unit_id]), sinp->flow[so], 0);
        uspec[gibs_oxidant_ratio_result] = float(ratio);
    } else if (demand > 0.0) {
        uspec[gibs_oxidant_ratio_result] = float(oxygen / demand);
    }
    return true;
}

struct Evaluation
{
    double residual = 0.0, Hout = 0.0;
    /// The residual in Btu/h, the heat of reaction (the extents times their heats) and the
    /// round-off of the single-precision enthalpies it is taken from.
    double residualHeat = 0.0, reactionHeat = 0.0, roundOff = 0.0;
    float vf = 0.0f;
    short flashStatus = 0; ///< of the outlet flash (0: converged)
};

constexpr short LiquidStatesAboveTc = 5463;
/// The unit's status when it fails for them.
constexpr short LiquidStatesUnusable = 5498;
/// "Error: unit %d: liquid standard states hold a gas above Tc: not run."
constexpr short GasInLiquidStates = 5533;
/// "Error: unit %d: a Gibbs energy past its Cp range; not calculated."
constexpr short GibbsEnergyPastRange = 5499;

/// The liquid standard states (parameter 3 at 0) take each component's Gibbs energy of the
/// liquid from its vapour pressure: above the critical temperature of every component that
/// reacts there is no liquid, and the vapour pressure equations extrapolated far past their
/// ends give no standard state at all (at 2000 R the shift quotient came out 657 against its
/// equilibrium constant 0.95). No outlet there is the equilibrium asked for: the unit's failure
/// code, with the run's message and summary naming the unit, its temperature [R] and the
/// critical temperature passed, when the unit must fail; else 0.
short liquidStandardStatesUnusable(double T)
{
    double highest = 0.0;
    for (int i = 0; i < gd->n; ++i)
        if (!isInert(i) && cmp[i] && cmp[i]->gf != 0.0f && idcom[i] != WaterVapourId)
            highest = std::max(highest, double(cmp[i]->tc));
    if (!(highest > 0.0) || !(T > highest)) {
        // A component above its own critical temperature is a gas there: its chemical potential
        // carries ln(y P / P0), which the one liquid solution of these standard states does not, so
        // the minimum found would be the one at the standard pressure (methanation at 350 K and 300
        // psia left 24 times the CO2 and H2 of the two-phase minimum). The unit fails by the first
        // such component that reacts.
        if (!tav::previousEngineRules())
            for (int i = 0; i < gd->n; ++i)
                if (!isInert(i) && cmp[i] && idcom[i] != WaterVapourId && cmp[i]->tc > 0.0f &&
                    T > double(cmp[i]->tc)) {
                    char text[320];
                    std::snprintf(text, sizeof text,
                                  "Error: Gibbs reactor %d: its liquid standard states at %s hold "
                                  "component %d (%s) above its critical temperature (%s), a gas "
                                  "whose pressure term they do not carry; the vapour standard "
                                  "states (parameter 3 at 1) take it; not calculated.",
                                  int(uspec[1]), tav::jobUnitText(T, 2, 4).c_str(), i + 1,
                                  tav::componentName(i).c_str(),
                                  tav::jobUnitText(double(cmp[i]->tc), 2, 4).c_str());
                    tav::host().printMessage(text);
                    tav::noteRunWarning(text);
                    return GasInLiquidStates;
                }
        return 0;
    }
    // The temperatures in the job's unit, as every other message of the run gives them.
    const std::string at = tav::jobUnitText(T, 2, 4), tc = tav::jobUnitText(highest, 2, 4);
    const std::string text =
        tav::messageText(LiquidStatesAboveTc, int(uspec[1]), at.c_str(), tc.c_str());
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    return LiquidStatesUnusable;
}

/// Whether component i is one of the unit's declared solids.
bool declaredSolid(int i)
{
    bool solid = false;
    for (int k = 0; k < std::min<int>(nsolid, 20); ++k)
        solid = solid || isolid[k] == i + 1;
    return solid;
}

/// The standard Gibbs energy [Btu/lbmol] of component i at Tg [R] on the heats and Gibbs
/// energies of formation, its elements taken with no heat capacity of their own: their terms
/// cancel in every reaction that keeps the atoms, so that the minimum is that of the Gibbs
/// energies of formation, and a reference species of its element (hydrogen) is one gas among the
/// others. A gas takes the standard state the system holds for it (the published tables' where
/// it has them), the one the equilibrium reactor's constants take; a declared solid its own
/// heat-capacity polynomial. (The job's heat-capacity files held three-term fits of a few gases
/// over 300 to 1500 K, which put K of the shift and the reforming 3 to 5 % below the tables'
/// from 800 to 1800 K, and of water's dissociation 7 % at 3000 K.)
double standardGibbs(int i, double Tg)
{
    const double hf = cmp[i]->hf, gf = cmp[i]->gf;
    if (declaredSolid(i)) {
        const double* c = gd->cp[std::size_t(i)].data();
        const double dH0 = hf - hPoly(TRef, c);
        const double I = (dH0 - gf - gPoly(TRef, c)) / TRef;
        return dH0 - I * Tg - gPoly(Tg, c);
    }
    const tav::GasStandardState st = tav::gasStandardState(short(i), Tg / 1.8);
    return st.hf + st.h - Tg * ((st.hf - st.gf) / TRef + st.s);
}

/// "Error: unit %d: a Gibbs outlet with a liquid phase; not calculated."
constexpr short CondensedOutlet = 5528;

/// With the vapour standard states the minimisation takes the fluid as one gas (its fugacity
/// coefficients the vapour's): where the outlet flash at T and P finds a liquid of the fluid
/// components (water condensing from a methanation at 350 K), that liquid's own fugacities enter
/// no minimum, and the outlet is no equilibrium (the traces of the gas off by a quarter). True,
/// with the message and the run's summary naming the unit, its state and the vapour fraction,
/// when the unit must fail.
bool condensedOutlet(double T, double P, double vf)
{
    double liquid = 0.0, total = 0.0;
    for (int i = 0; i < gd->n; ++i) {
        if (declaredSolid(i) || isInert(i))
            continue;
        liquid += sout->comp[1][i];
        total += double(sout->comp[0][i]) + double(sout->comp[1][i]);
    }
    if (!(liquid > 1e-6 * total))
        return false;
    // A split into two phases of one composition is one phase (the flash's trivial root).
    double vapour = 0.0, spread = 0.0;
    for (int i = 0; i < gd->n; ++i)
        if (!declaredSolid(i) && !isInert(i))
            vapour += sout->comp[0][i];
    if (vapour > 0.0)
        for (int i = 0; i < gd->n; ++i)
            if (!declaredSolid(i) && !isInert(i))
                spread = std::max(spread,
                                  std::fabs(sout->comp[1][i] / liquid - sout->comp[0][i] / vapour));
    if (vapour > 0.0 && spread < 1e-4)
        return false;
    const std::string at = tav::jobUnitText(T, 2, 4), p = tav::jobUnitText(P, 4, 5);
    char text[400];
    std::snprintf(text, sizeof text,
                  "Error: Gibbs reactor %d: its outlet at %s and %s holds a liquid (vapour "
                  "fraction %.4g): the minimisation takes the fluid as one gas, whose minimum "
                  "is no equilibrium with the condensed phase; not calculated.",
                  int(uspec[1]), at.c_str(), p.c_str(), vf);
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    return true;
}

/// Whether component i can be in the outlet: the feed carries atoms of each of its elements.
bool formable(int i)
{
    for (int e = 0; e < OwnRow; ++e) {
        if (gd->at(e, i) == 0.0)
            continue;
        double atoms = 0.0;
        for (int j = 0; j < gd->n; ++j)
            atoms += std::fabs(gd->at(e, j)) * gd->F[std::size_t(j)];
        if (!(atoms > 0.0))
            return false;
    }
    return true;
}

/// A gas's standard Gibbs energy is known only as far as its heat capacity is: where it takes
/// part past that end (its correlation's range passed by more than 5 % without a published set
/// there, or the published tables' end), its standard state extrapolated runs away (nitric
/// oxide's polynomial at 2222 K gave K of its formation 5.6 times the tables'), and the outlet is
/// no equilibrium. True, with the message and the run's summary naming the unit, the component,
/// the temperature and the end, when the unit must fail.
bool gibbsEnergiesPastTheirRange(double T)
{
    const double TK = (T + double(uspec[gibs_approach_dt])) / 1.8;
    for (int i = 0; i < gd->n; ++i) {
        if (isInert(i) || !cmp[i] || idcom[i] == WaterVapourId || !gd->hasLine[std::size_t(i)] ||
            declaredSolid(i))
            continue;
        // A component of an element the feed does not carry cannot form: its Gibbs energy
        // decides nothing.
        if (!formable(i))
            continue;
        const tav::GasStandardState st = tav::gasStandardState(short(i), TK);
        if (st.known)
            continue;
        // The temperatures in the job's unit, as every other message of the run gives them.
        const std::string at = tav::jobUnitText(TK * 1.8, 2, 4),
                          end = tav::jobUnitText(st.endK * 1.8, 2, 4);
        char text[400];
        std::snprintf(text, sizeof text,
                      "Error: Gibbs reactor %d: %s at %s lies past the end of its "
                      "ideal-gas heat capacity's range, %s: its standard Gibbs energy there is "
                      "not known; not calculated.",
                      int(uspec[1]), tav::componentName(short(i)).c_str(), at.c_str(), end.c_str());
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        return true;
    }
    return false;
}

/// With the liquid standard states, names each component that takes part (it is no inert and
/// the feed carries its elements) without a published liquid standard state: its liquid's
/// Gibbs energy is that of its gas less RT ln(P0 / p_sat), which can be off by kJ/mol (ethanol
/// and acetic acid's esterification's by 2.7), so the user reads which of the outlet's values
/// rest on it and the size of the estimate at the unit's temperature T [R].
void warnEstimatedLiquidStates(double T)
{
    const double Tg = T + double(uspec[gibs_approach_dt]), TK = Tg / 1.8;
    for (int i = 0; i < gd->n; ++i) {
        if (isInert(i) || !cmp[i] || cmp[i]->gf == 0.0f || idcom[i] == WaterVapourId ||
            declaredSolid(i) || !formable(i))
            continue;
        double gl = 0.0;
        if (tav::liquidStandardGibbs(short(i), TK, gl))
            continue;
        const double pv = tav::saturatedAssociation(short(i), Tg, vp(short(i), Tg)).monomerPressure;
        if (!(pv > 0.0))
            continue;
        // RT ln(P0 / p_sat) in kJ/mol, P0 the 1 bar of the Gibbs energies of formation.
        const double shift = 8.314462618e-3 * TK * std::log(14.503774 / pv);
        char size[64];
        std::snprintf(size, sizeof size, "%.3g kJ/mol", shift);
        const std::string at = tav::jobUnitText(T, 2, 4);
        char text[400];
        std::snprintf(text, sizeof text,
                      "Warning: Gibbs reactor %d: %s has no published liquid standard state: "
                      "its liquid's Gibbs energy is estimated from its vapour's, %s below the "
                      "gas's at %s by its vapour pressure, which can be off by a few "
                      "kJ/mol.",
                      int(uspec[1]), tav::componentName(short(i)).c_str(), size, at.c_str());
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
}

/// One minimisation at T and P with the fugacity coefficients of the previous outlet, then the
/// outlet flash and the energy residual.
Evaluation minimiseAt(double T,
                      double P,
                      int phase,
                      int mode,
                      int limit,
                      double tol,
                      std::vector<int>& solids,
                      const std::vector<int>& elementRows)
{
    GibbsData& g = *gd;
    const int n = g.n;
    const double Tg = T + double(uspec[gibs_approach_dt]);
    const double tau = Tg / 1.8;
    std::vector<double> G(static_cast<std::size_t>(n), 0.0);
    const bool previous = tav::previousEngineRules();
    // The gas constant in the unit of the Gibbs energies over 1800 (kcal per mol of the
    // international table calorie, as a Btu per lbmol over 1.8 is): 8.314462618 / 4.1868; the
    // previous engine's 1.987 is the thermochemical calorie's.
    const double R = previous ? 1.987 : 8.314462618 / 4.1868;
    // The standard pressure of the Gibbs energies of formation: 1 bar (the tables', 14.50377
    // psia); the previous engine's 1 atm.
    const double Pstd = previous ? 14.696 : 14.503774;
    for (int i = 0; i < n; ++i) {
        if (isInert(i) || !cmp[i] || idcom[i] == WaterVapourId || (previous && cmp[i]->gf == 0.0f))
            continue;
        G[std::size_t(i)] =
            (previous ? g.dH0[std::size_t(i)] - g.I[std::size_t(i)] * Tg - sCp(i, Tg)
                      : standardGibbs(i, Tg)) /
            1800.0;
        // The liquid standard state of a component with a Gibbs energy of formation (the
        // elements' reference species stay gases).
        if (phase == 0 && cmp[i]->gf != 0.0f) {
            // A liquid of the published table takes its own heats and Gibbs energy of formation
            // and heat capacity: the estimate from the gas and its vapour pressure left the
            // esterification of ethanol 2.7 kJ/mol too far to the right (K 23 where the liquids'
            // Gibbs energies give 7.9).
            double gl = 0.0;
            if (!previous && !declaredSolid(i) && tav::liquidStandardGibbs(short(i), tau, gl)) {
                G[std::size_t(i)] = gl / 1800.0;
                continue;
            }
            // A liquid is in equilibrium with its vapour's monomer, at the monomer's partial
            // pressure where the vapour associates (acetic acid's at 298 K is 0.18 of its vapour
            // pressure).
            const double pv =
                previous
                    ? double(vp(short(i), Tg))
                    : tav::saturatedAssociation(short(i), Tg, vp(short(i), Tg)).monomerPressure;
            if (pv > 0.0)
                G[std::size_t(i)] -= R * tau * std::log(Pstd / pv) * 0.001;
        }
    }
    std::vector<double> atoms(elementRows.size() * std::size_t(n), 0.0);
    for (std::size_t e = 0; e < elementRows.size(); ++e)
        for (int i = 0; i < n; ++i)
            atoms[e * std::size_t(n) + std::size_t(i)] =
                -g.at(elementRows[e], i) * g.divisor[elementRows[e]];
    // The atoms of each element the feed carries [mol].
    std::vector<double> held(elementRows.size(), 0.0);
    double scarcest = 0.0;
    for (std::size_t e = 0; e < elementRows.size(); ++e) {
        for (int i = 0; i < n; ++i)
            held[e] += std::fabs(atoms[e * std::size_t(n) + std::size_t(i)]) * g.F[std::size_t(i)] *
                       MolPerLbmol;
        if (held[e] > 0.0 && (scarcest == 0.0 || held[e] < scarcest))
            scarcest = held[e];
    }
    // Every species starts with at least the floor, so that its logarithm exists; the floor's
    // atoms are taken off the outlet again, and what is left of it alone is none of the
    // species. The floor is a share of the feed's total, but at most a millionth of the
    // scarcest element's atoms, so that what the floors move between species stays within that
    // element's own balance: the share alone was more than a trace element beside a large
    // inert. The previous engine takes the share.
    const double share = g.Ftot * MolPerLbmol * double(ftol) * 1e-6;
    const double floor = previous || !(scarcest > 0.0) ? share : std::min(share, 1e-6 * scarcest);
    // A species of an element the feed does not carry cannot form: it takes no part, and no
    // floor makes atoms of its element. The previous engine floors it as every other.
    std::vector<int> part, rows;
    for (int i = 0; i < n; ++i) {
        bool formed = true;
        for (std::size_t e = 0; e < elementRows.size() && !previous; ++e)
            formed = formed && (atoms[e * std::size_t(n) + std::size_t(i)] == 0.0 || held[e] > 0.0);
        if (formed)
            part.push_back(i);
    }
    for (std::size_t e = 0; e < elementRows.size(); ++e)
        if (previous || held[e] > 0.0)
            rows.push_back(int(e));
    const int np = int(part.size());
    std::vector<double> partAtoms(rows.size() * std::size_t(np), 0.0);
    for (std::size_t e = 0; e < rows.size(); ++e)
        for (int k = 0; k < np; ++k)
            partAtoms[e * std::size_t(np) + std::size_t(k)] =
                atoms[std::size_t(rows[e]) * std::size_t(n) + std::size_t(part[std::size_t(k)])];
    solids.erase(
        std::remove_if(solids.begin(), solids.end(),
                       [&](int i) { return std::find(part.begin(), part.end(), i) == part.end(); }),
        solids.end());
    std::vector<double> y;
    for (;;) {
        std::vector<double> c(static_cast<std::size_t>(n), 0.0);
        for (int i = 0; i < n; ++i) {
            if (isInert(i))
                continue;
            const bool solid = std::find(solids.begin(), solids.end(), i) != solids.end();
            c[std::size_t(i)] = G[std::size_t(i)] * 1000.0 / R / tau;
            if (phase != 0 && !solid)
                c[std::size_t(i)] += std::log(P / Pstd);
        }
        if (phase != 0) {
            // Fugacity coefficients of the previous outlet's fluid.
            std::vector<float> x(200, 0.0f);
            double total = 0.0;
            for (int i = 0; i < n; ++i) {
                bool skip = std::find(solids.begin(), solids.end(), i) != solids.end() ||
                            idcom[i] == WaterVapourId;
                for (int k = 0; k < std::min<int>(nsolid, 20); ++k)
                    skip = skip || isolid[k] == i + 1;
                if (!skip) {
                    x[std::size_t(i)] = float(g.previous[std::size_t(i)]);
                    total += g.previous[std::size_t(i)];
                }
            }
            if (total > 0.0) {
                for (int i = 0; i < n; ++i)
                    x[std::size_t(i)] = float(x[std::size_t(i)] / total);
                const short eos = short(modek == 9 || modek == 39 ? 1 : 0);
                float Z = 1.0f;
                short st = 0;
                zsrkpr(x.data(), T, P, 1, eos, &Z, &st);
                std::vector<float> lnphi(200, 0.0f);
                short st2 = 0;
                lnfugsrkpr(eos, Z, lnphi.data(), &st2);
                if (st2 == 0)
                    for (int i = 0; i < n; ++i)
                        if (x[std::size_t(i)] > 0.0f && !isInert(i))
                            c[std::size_t(i)] += lnphi[std::size_t(i)];
            }
        }
        // The minimisation keeps the atoms of what it starts from: the feed's, not the previous
        // outlet's, whose single-precision flows, trimmed of traces, would move a trace
        // element's atoms by per cents over the passes.
        std::vector<double> n0(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            n0[std::size_t(i)] = g.F[std::size_t(i)] * MolPerLbmol;
        // The species that take part, in their own order.
        std::vector<double> partN0(static_cast<std::size_t>(np)),
            partC(static_cast<std::size_t>(np));
        std::vector<int> partSolids;
        for (int k = 0; k < np; ++k) {
            const int i = part[std::size_t(k)];
            partN0[std::size_t(k)] = n0[std::size_t(i)];
            partC[std::size_t(k)] = c[std::size_t(i)];
            if (std::find(solids.begin(), solids.end(), i) != solids.end())
                partSolids.push_back(k);
        }
        std::vector<double> partY;
        const tav::gibbs::MinimiseResult r = tav::gibbs::gibs_minimize(
            partAtoms, int(rows.size()), partN0, partC, partSolids, floor, limit, tol, partY);
        y.assign(std::size_t(n), 0.0);
        for (int k = 0; k < np && std::size_t(k) < partY.size(); ++k)
            y[std::size_t(part[std::size_t(k)])] = partY[std::size_t(k)];
        if (r.status != 0)
            uspec[0] = float(r.status);
        // Declared solids that do not form leave the list; the minimisation is made again.
        if (solids.empty() || r.status != 0)
            break;
        double total = 0.0;
        for (double v : y)
            total += v;
        std::vector<int> kept;
        bool dropped = false;
        for (int sIdx : solids) {
            const double start = std::max(n0[std::size_t(sIdx)], floor);
            if (y[std::size_t(sIdx)] < 1e-10 * total && y[std::size_t(sIdx)] <= start) {
                dspmsg("No solid %d in = %g out = %g\n", sIdx + 1, start, y[std::size_t(sIdx)]);
                G[std::size_t(sIdx)] = 150.0;
                dropped = true;
            } else {
                kept.push_back(sIdx);
            }
        }
        if (!dropped)
            break;
        solids = kept;
        dspmsg("s = %d\n", int(solids.size()));
    }
    std::vector<double> out(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        double v = y[std::size_t(i)] / MolPerLbmol;
        if (g.F[std::size_t(i)] <= floor / MolPerLbmol) {
            v = std::max(0.0, v - floor / MolPerLbmol);
            if (v < (previous ? g.Ftot * tol * 0.001 : floor / MolPerLbmol))
                v = 0.0;
        }
        if (v < 1e-20)
            v = 0.0;
        if (isInert(i))
            v = g.F[std::size_t(i)];
        out[std::size_t(i)] = v;
    }
    Evaluation ev;
    std::vector<float> fo(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    for (int i = 0; i < n; ++i)
        fo[std::size_t(i)] = float(out[std::size_t(i)]);
    sout->temp[0] = float(T);
    sout->pres[0] = float(P);
    float Ht = 0.0f, dH = 0.0f;
    // A trial temperature's flash that did not converge only steers the search; the outlet's own
    // flash is judged once the search ends.
    ev.flashStatus = MDL_tpflash(fo.data(), WithEnthalpies, T, P, sout->comp[0], sout->comp[1],
                                 &sout->flow[0], &sout->flow[1], &sout->enth[0], &sout->enth[1],
                                 &Ht, &ev.vf, K.data(), &dH, species.data());
    for (int k = 0; k < 2; ++k) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += sout->comp[k][i];
        sout->flow[k] = float(sum);
    }
    ev.Hout = Ht;
    float hRefOut = 0.0f, hRefFeed = 0.0f;
    std::vector<float> ff(200, 0.0f);
    for (int i = 0; i < n; ++i)
        ff[std::size_t(i)] = float(g.F[std::size_t(i)]);
    Ideal_H(fo.data(), TRef, &hRefOut);
    Ideal_H(ff.data(), TRef, &hRefFeed);
    double dHrxn = 0.0;
    for (int i = 0; i < n; ++i)
        if (cmp[i])
            dHrxn += (out[std::size_t(i)] - g.F[std::size_t(i)]) * double(cmp[i]->hf);
    uspec[gibs_reaction_heat] = float(dHrxn);
    if (mode == Isothermal) {
        // The outlets less the inlets by the change of the amounts: beside a large inert the
        // rounding of the two totals is more than a trace reaction's heat.
        const double change =
            tav::previousEngineRules()
                ? ev.Hout - g.Hfeed
                : tav::uop::outletsLessInlets(ff, fo, T, P, double(ev.vf), ev.Hout, g.Hfeed,
                                              std::min<int>(nsin, NumSlots));
        uspec[gibs_duty] = float(change - hRefOut + hRefFeed + dHrxn);
        ev.residual = 0.0;
    } else {
        const double duty = mode == GivenDuty ? double(uspec[gibs_duty]) : 0.0;
        ev.residual = g.Hfeed + hRefOut - hRefFeed - dHrxn + duty - ev.Hout;
        ev.residualHeat = ev.residual;
        ev.reactionHeat = dHrxn;
        ev.roundOff =
            2.0 * std::ldexp(1.0, -24) *
            (std::fabs(g.Hfeed) + std::fabs(ev.Hout) + std::fabs(hRefOut) + std::fabs(hRefFeed));
        // Per 1000 Btu per lbmol of feed: the feed's own enthalpy is no scale, being mostly
        // heats of formation (a fraction of it is degrees of the outlet) or, for gases near the
        // enthalpy datum, near zero.
        ev.residual /= std::max(g.Ftot, 1e-20) * 1000.0;
        uspec[gibs_duty] = float(duty);
    }
    return ev;
}

/// The substitution loop on the fugacity coefficients at T.
Evaluation atTemperature(double T,
                         double P,
                         int phase,
                         int mode,
                         int limit,
                         double tol,
                         const std::vector<int>& solids,
                         const std::vector<int>& elementRows)
{
    GibbsData& g = *gd;
    Evaluation ev;
    for (int k = 0; k < 20; ++k) {
        if (iesc() != 0)
            break;
        uspec[0] = 0.0f;
        std::vector<int> list = solids;
        ev = minimiseAt(T, P, phase, mode, limit, tol, list, elementRows);
        bool converged = true;
        std::vector<double> current(static_cast<std::size_t>(g.n));
        for (int i = 0; i < g.n; ++i) {
            current[std::size_t(i)] = double(sout->comp[0][i]) + double(sout->comp[1][i]);
            if (current[std::size_t(i)] > g.Ftot * double(ftol) * 0.0001 &&
                std::fabs(1.0 - g.previous[std::size_t(i)] / current[std::size_t(i)]) > ftol)
                converged = false;
        }
        if (converged || uspec[0] != 0.0f)
            break;
        g.previous = current;
    }
    return ev;
}

/// The energy balance closes to the loop's tolerance per lbmol of feed and to a hundredth of
/// the reaction's own heat: beside a large inert the first is more than the whole heat of
/// reaction, and an outlet left at the feed's temperature would drop it from the books. The
/// single-precision enthalpies bound what can be resolved.
bool energyCloses(const Evaluation& ev, double loopTol)
{
    return std::fabs(ev.residual) < 0.1 * loopTol &&
           std::fabs(ev.residualHeat) <= std::max(0.01 * std::fabs(ev.reactionHeat), ev.roundOff);
}

} // namespace

void gibs()
{
    if (!sinp || !sout || nsin < 1 || nsout < 1)
        return;
    GibbsData data;
    gd = &data;
    GibbsData& g = data;
    g.n = std::clamp<int>(nc, 0, 200);
    g.m.assign(std::size_t(Rows) * 200, 0.0);
    g.cp.assign(std::size_t(g.n), {});
    g.dH0.assign(std::size_t(g.n), 0.0);
    g.I.assign(std::size_t(g.n), 0.0);
    g.hasLine.assign(std::size_t(g.n), false);
    for (double& d : g.divisor)
        d = 1.0;
    uspec[gibs_oxidant_ratio_result] = 0.0f;
    const double loopTol = std::min(double(htol), 0.001);
    if (tav::previousEngineRules() && previousSetup) {
        if (const short status = takeSupplied(previousSetup); status != 0) {
            uspec[0] = float(status);
            gd = nullptr;
            return;
        }
    } else {
        readData();
    }
    if (!adjustOxidant()) {
        gd = nullptr;
        return;
    }

    g.F.assign(std::size_t(g.n), 0.0);
    for (int k = 0; k < std::min<int>(nsin, NumSlots); ++k) {
        g.Hfeed += sinp->enth[k];
        for (int i = 0; i < g.n; ++i)
            g.F[std::size_t(i)] += sinp->comp[k][i];
    }
    for (double v : g.F)
        g.Ftot += v;
    g.previous = g.F;
    // A component the outlet cannot hold takes no part in the answer: a temperature past its
    // heat capacity's range is no warning of this unit's.
    std::vector<bool> judged(std::size_t(g.n), false);
    for (int i = 0; i < g.n; ++i)
        judged[std::size_t(i)] = g.F[std::size_t(i)] > 0.0 || formable(i);
    const tav::IdealGasRangeJudged rangeJudged(std::move(judged));

    int mode = whole(uspec[gibs_thermal_mode]);
    if (mode == 0)
        mode = Adiabatic;
    // The feeds (an oxidant and a fuel among them) join in the reactor: given no pressure it
    // runs at the lowest of those that carry flow less the drop, which the run names, as no
    // machine raises a lower feed to another's.
    const double feedP = tav::uop::lowestFlowingFeedPressure();
    double P = uspec[gibs_pressure] > 0.0f ? double(uspec[gibs_pressure])
                                           : feedP - double(uspec[gibs_pressure_drop]);
    if (!(uspec[gibs_pressure] > 0.0f))
        tav::uop::noteFeedPressureUsed(
            "Gibbs reactor " + std::to_string(int(uspec[1])), gibs_pressure, P,
            uspec[gibs_pressure_drop] != 0.0f ? " less the drop (parameter 7)" : "");
    // An outlet pressure given beside a drop sets the outlet; the drop written back is the one
    // it makes, so that the report prints the drop used.
    if (uspec[gibs_pressure] > 0.0f && uspec[gibs_pressure_drop] != 0.0f) {
        uspec[gibs_pressure_drop] = float(feedP - P);
        tav::uop::warnOutletConditions(
            "Gibbs reactor " + std::to_string(int(uspec[1])), "outlet pressure (parameter 6)", P,
            "pressure drop (parameter 7)",
            "; the drop used is " + tav::jobUnitText(uspec[gibs_pressure_drop], 5));
    }
    P = std::max(P, 1e-6);
    double T =
        uspec[gibs_temperature] > 0.0f ? double(uspec[gibs_temperature]) : double(sinp->temp[0]);
    const int phase = whole(uspec[gibs_phase]);
    for (int pos : SolidPositions) {
        const int p = whole(uspec[pos]);
        if (p >= 1 && p <= g.n && g.solids.size() < 10)
            g.solids.push_back(p - 1);
    }
    std::vector<int> elementRows;
    for (int r = 0; r < 200; ++r)
        for (int i = 0; i < g.n; ++i)
            if (g.at(r, i) != 0.0) {
                elementRows.push_back(r);
                break;
            }
    const int limit = uspec[gibs_max_iterations] >= 1.0f ? whole(uspec[gibs_max_iterations]) : 100;
    const double tol = uspec[gibs_tolerance] > 0.0f ? double(uspec[gibs_tolerance]) : 1e-5;
    const double tMin = uspec[gibs_t_min] > 0.0f ? double(uspec[gibs_t_min]) : 100.0;
    const double tMax = uspec[gibs_t_max] > 0.0f ? double(uspec[gibs_t_max]) : 20000.0;

    Evaluation ev;
    bool done = false;
    // The residual at a temperature carries the tolerance of the minimisation, which starts from
    // the outlet of the temperature before: near the root it flips its sign over a few hundredths
    // of a degree, wider than a secant step can settle. Once two temperatures bracket the root,
    // the bracket is narrowed instead (regula falsi, the end kept twice in a row weighted by half)
    // until it is a thousandth of a degree wide.
    struct End
    {
        double T = 0.0, r = 0.0;
        bool set = false;
    } above, below; // residual above and below zero
    int kept = 0;   // > 0: the end above kept in a row, < 0: the end below
    for (int pass = 1; pass <= limit && !done; ++pass) {
        if (iesc() != 0 || Esc_Calc != 0)
            break;
        uspec[0] = 0.0f;
        ev = atTemperature(T, P, phase, mode, limit, tol, g.solids, elementRows);
        if (uspec[0] < 0.0f)
            break;
        if (mode == Isothermal) {
            done = true;
            break;
        }
        dspmsg(" Tout = %f  Error = %e \n", double(Get_Temperature(T)), ev.residual);
        if (energyCloses(ev, loopTol)) {
            done = true;
            break;
        }
        End& end = ev.residual > 0.0 ? above : below;
        end = {T, ev.residual, true};
        if (above.set && below.set) {
            // A thousandth of a degree, unless beside a large inert that is most of the
            // reaction's own temperature change: then down to the resolution of the
            // single-precision temperature.
            const double width = std::fabs(above.T - below.T);
            const bool heatResolved = std::fabs(ev.residualHeat) <=
                                      std::max(0.05 * std::fabs(ev.reactionHeat), ev.roundOff);
            if ((width < 0.001 && heatResolved) || width < 4.0 * std::ldexp(T, -24)) {
                done = true; // the outlet is the one at T, inside the bracket
                break;
            }
            kept = ev.residual > 0.0 ? std::min(kept, 0) - 1 : std::max(kept, 0) + 1;
            const double ra = kept >= 2 ? 0.5 * above.r : above.r;
            const double rb = kept <= -2 ? 0.5 * below.r : below.r;
            if (kept >= 2)
                above.r = ra;
            if (kept <= -2)
                below.r = rb;
            T = above.T + (below.T - above.T) * ra / (ra - rb);
            continue;
        }
        const double d = 0.003 * T;
        const std::vector<double> keep = g.previous;
        const Evaluation ev2 =
            atTemperature(T + d, P, phase, mode, limit, tol, g.solids, elementRows);
        if (uspec[0] < 0.0f)
            break;
        const double slope = (ev2.residual - ev.residual) / d;
        double t = slope != 0.0 ? ev.residual / slope : 0.0;
        if (std::fabs(t) < 0.001) {
            // Converged on the temperature: the outlet is the one at the corrected temperature,
            // not the one a secant step away (that one misses the balance by the slope times
            // the step, degrees for a flame).
            g.previous = keep;
            T -= t;
            ev = atTemperature(T, P, phase, mode, limit, tol, g.solids, elementRows);
            done = uspec[0] >= 0.0f;
            break;
        }
        t = std::clamp(t, -100.0, 100.0);
        T = std::clamp(T - t, tMin, tMax);
        g.previous = keep;
    }
    if (!done && uspec[0] >= 0.0f) {
        prnmsg(NotConverged);
        uspec[0] = -float(NotConverged);
    }
    if (!tav::uop::outletFlashConverged(ev.flashStatus)) {
        gd = nullptr;
        return;
    }
    if (!tav::previousEngineRules() && phase != 0 && condensedOutlet(T, P, ev.vf)) {
        uspec[0] = -float(CondensedOutlet);
        tav::uop::clearOutletSlots();
        gd = nullptr;
        return;
    }
    if (const short unusable = phase == 0 ? liquidStandardStatesUnusable(T) : short(0)) {
        uspec[0] = -float(unusable);
        gd = nullptr;
        return;
    }
    if (!tav::previousEngineRules() && gibbsEnergiesPastTheirRange(T)) {
        uspec[0] = -float(GibbsEnergyPastRange);
        tav::uop::clearOutletSlots();
        gd = nullptr;
        return;
    }
    if (!tav::previousEngineRules() && phase == 0)
        warnEstimatedLiquidStates(T);
    if (mode != Isothermal)
        uspec[gibs_temperature] = float(T);
    endflash(nsout, T, P, ev.vf, ev.Hout);
    gd = nullptr;
    (void)chk_reac_masbal();
}
