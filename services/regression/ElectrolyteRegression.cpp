// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte regression's set-up, parameter kinds, regression input, objectives and run.
#include "services/regression/ElectrolyteRegression.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteEnergy.h"
#include "engine/flash/solvers.h"
#include "engine/formstate.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/ElectrolyteNrtl.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/Pitzer.h"
#include "engine/thermo/Poynting.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/network/ComplexOptimizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tav::regression {

const std::vector<ElecTable>& electrolyteTables()
{
    static const std::vector<ElecTable> tables = {
        {2, 1, "RPPC%d", 2, 1, 18, 0}, {3, 2, "R2C%d", 2, 1, 2, 1},
        {4, 3, "R3C%d", 1, 2, 3, 2},   {5, 5, "R4C%d", 2, 0, 4, 3},
        {6, 4, "R5C%d", 2, 1, 5, 4},   {7, 6, "R6C%d", 2, 1, 17, 5},
        {8, 8, "R7C%d", 1, 2, 19, 6},  {9, 9, "R8C%d", 1, 2, 20, 7},
        {10, 10, "R9C%d", 1, 2, 21, 8}};
    return tables;
}

bool nrtlFamily()
{
    return elec_method == 1 || elec_method == 3;
}

void defaultSetup(ELEC_RGS_SETUP& s)
{
    s.iterations = 1000;
    s.rtol = 1e-7f;
    s.atol = 1e-7f;
}

ELEC_RGS_SETUP& currentSetup()
{
    static ELEC_RGS_SETUP setup {};
    return setup;
}

void elec_parameter_name(const ELEC_RGS_PARAM& p, char* name, std::size_t size)
{
    name[0] = '\0';
    const int k = p.kind;
    const bool nrtl = nrtlFamily();
    int message = 0, ids = 0;
    if (nrtl) {
        message = 2030 + k;
        ids = (k <= 7 || (k >= 17 && k <= 22)) ? 3 : (k >= 23 && k <= 25) ? 2 : k <= 29 ? 1 : -1;
    } else {
        message = k >= 16 && k <= 19 ? 2040 + k : 2108 + k;
        ids = k <= 6 ? 2 : k <= 19 ? 1 : -1;
    }
    if (ids < 0 || k <= 0)
        return;
    std::snprintf(
        name, size, "%s",
        tav::messageText(short(message), int(p.id[0]), int(p.id[1]), int(p.id[2])).c_str());
}

} // namespace tav::regression

using namespace tav::regression;

namespace {

constexpr const char* InputFile = "$RGS_ELE";
constexpr int ReportWindow = 83; ///< report destination: the screen report

short speciesPosition(short id)
{
    return CompPosition(id, id_species, nspecies);
}

double chargeAt(short s)
{
    return s >= 0 && s < nspecies && ion_prop[s] ? double(ion_prop[s]->charge) : 0.0;
}

/// Position of a species in the NRTL species list, -1 when not there.
short nscPosition(short id)
{
    return ID_nsc.empty() ? short(-1) : CompPosition(id, ID_nsc.data(), nsc);
}

void setAt(std::vector<double>& a, long e, double v)
{
    if (e >= 0 && std::size_t(e) < a.size())
        a[std::size_t(e)] = v;
}

void setPair(std::vector<float>& a, short i, short j, float v)
{
    const long n = nspecies;
    if (i < 0 || j < 0)
        return;
    const std::size_t e = std::size_t(i * n + j), f = std::size_t(j * n + i);
    if (a.size() < std::size_t(n * n))
        a.resize(std::size_t(n * n), 0.0f);
    a[e] = a[f] = v;
}

void setCoefficient(float* c, int k, double v)
{
    if (c)
        c[k] = float(v);
}

void setIonProperty(float* table, short id, double v)
{
    const short s = speciesPosition(id);
    if (s >= 0)
        table[s] = float(v);
}

/// The kinds both families share, from their first kind in the family: four Henry's-constant
/// coefficients (component id) from `henry`, then five equilibrium-constant coefficients
/// (reaction number), and the ion density and viscosity coefficients (species id) from `ions`.
void placeConstant(short kind, short henry, short ions, const short* ids, double v)
{
    if (kind >= henry && kind < henry + 4) {
        const short c = CompPosition(ids[0], idcom, nc);
        if (c >= 0)
            setCoefficient(ehc[c] ? ehc[c]->c : nullptr, kind - henry, v);
    } else if (kind >= henry + 4 && kind < henry + 9) {
        if (ids[0] >= 1 && ids[0] <= MaxReactions)
            setCoefficient(eqt[ids[0] - 1] ? eqt[ids[0] - 1]->c : nullptr, kind - henry - 4, v);
    } else if (kind >= ions && kind < ions + 4) {
        float* tables[] = {V_ca, A_ca, E_VisB, E_VisD};
        setIonProperty(tables[kind - ions], ids[0], v);
    }
}

} // namespace

void tav::regression::place_elec_parameter(short kind, const short* ids, double v)
{
    if (nrtlFamily()) {
        const short m = nscPosition(ids[0]), a2 = nscPosition(ids[1]), a3 = nscPosition(ids[2]);
        const long S = nsolv, C = ncation, A = nanion;
        switch (kind) {
        case 1:
        case 4:
        case 6: { // neutral, cation, anion
            const long e = m * nanc + (a2 - S) * A + (a3 - S - C);
            setAt(kind == 1 ? TmcaA : kind == 4 ? TmcaB : TmcaC, e, v);
            return;
        }
        case 2:
        case 3:
        case 5:
        case 7: { // cation, anion, neutral
            const long e = (m - S) * nans + (a2 - S - C) * S + a3;
            setAt(kind == 2 ? TcamA : kind == 5 ? TcamB : kind == 7 ? TcamC : Alphacam, e, v);
            return;
        }
        case 17:
        case 18:
        case 19: { // anion, cation 1, cation 2
            const long e = (a2 - S) * nanc + (a3 - S) * A + (m - S - C);
            setAt(kind == 17 ? TcacaA : kind == 18 ? TcacaB : TcacaC, e, v);
            return;
        }
        case 20:
        case 21:
        case 22: { // cation, anion 1, anion 2
            const long e = (a2 - S - C) * nanc + (a3 - S - C) * C + (m - S);
            setAt(kind == 20 ? TacacA : kind == 21 ? TacacB : TacacC, e, v);
            return;
        }
        case 23:
        case 24:
            setAt(kind == 23 ? TmmA : TmmB, m * S + a2, v);
            return;
        case 25:
            setAt(Alphamm, m * S + a2, v);
            setAt(Alphamm, a2 * S + m, v);
            return;
        default:
            break;
        }
        placeConstant(kind, 8, 26, ids, v);
        return;
    }
    if (kind >= 1 && kind <= 6) {
        const short i = speciesPosition(ids[0]), j = speciesPosition(ids[1]);
        std::vector<float>* arrays[] = {&b0a, &b0b, &b0c, &b1, &b2, &c0};
        double value = v;
        // The engine keeps C = Cphi / (2 sqrt|z z|), as the Pitzer file's Cphi is loaded.
        if (kind == 6) {
            const double zz = std::fabs(chargeAt(i) * chargeAt(j));
            if (zz > 0.0)
                value = 0.5 * v / std::sqrt(zz);
        }
        setPair(*arrays[kind - 1], i, j, float(value));
    } else {
        placeConstant(kind, 7, 16, ids, v);
    }
}

namespace {

void listMessage(const char* format, auto... args)
{
    char text[200];
    std::snprintf(text, sizeof text, format, args...);
    writeMSGWIN(text);
}

/// Charge test of a species id: 0 neutral, 1 cation, -1 anion; whether it is in the list.
bool speciesOf(short id, int sign)
{
    const short s = speciesPosition(id);
    if (s < 0)
        return false;
    const double z = chargeAt(s);
    return sign == 0 ? z == 0.0 : sign > 0 ? z > 0.0 : z < 0.0;
}

/// Checks one used slot's identifiers; returns the errors found.
int checkSlot(int s, const ELEC_RGS_PARAM& p)
{
    const short k = p.kind;
    const short* id = p.id;
    int errors = 0;
    auto fail = [&](int which) {
        listMessage("Error, Parameter %d, ID%d = %d", s, which + 1, int(id[which]));
        ++errors;
    };
    auto signs = [&](int a, int b, int c) {
        if (!speciesOf(id[0], a))
            fail(0);
        if (!speciesOf(id[1], b))
            fail(1);
        if (c != 9 && !speciesOf(id[2], c))
            fail(2);
    };
    auto henry = [&]() {
        if (CompPosition(id[0], idcom, nc) < 0) {
            listMessage("Error, Parameter %d, ID1 = %d. For Henry's coefficients, please use "
                        "comp ID instead of species ID",
                        s, int(id[0]));
            ++errors;
        }
    };
    auto reaction = [&]() {
        if (id[0] < 1 || id[0] > n_eq) {
            listMessage("Error, Parameter %d, Reaction ID1 = %d.", s, int(id[0]));
            ++errors;
        }
    };
    auto notFirst = [&](int which) {
        if (speciesPosition(id[which]) <= 0)
            fail(which);
    };
    if (nrtlFamily()) {
        if (k == 1 || k == 4 || k == 6)
            signs(0, 1, -1);
        else if (k == 2 || k == 3 || k == 5 || k == 7)
            signs(1, -1, 0);
        else if (k >= 17 && k <= 19)
            signs(-1, 1, 1);
        else if (k >= 20 && k <= 22)
            signs(1, -1, -1);
        else if (k >= 23 && k <= 25)
            signs(0, 0, 9);
        else if (k >= 8 && k <= 11)
            henry();
        else if (k >= 12 && k <= 16)
            reaction();
        else if (k >= 26 && k <= 29)
            notFirst(0);
    } else {
        if (k >= 1 && k <= 6) {
            notFirst(0);
            notFirst(1);
        } else if (k >= 7 && k <= 10) {
            henry();
        } else if (k >= 11 && k <= 15) {
            reaction();
        }
    }
    return errors;
}

/// The table file name of a slot (from 1), at most 29 characters.
std::string slotFile(const ELEC_RGS_SETUP& s, int slot)
{
    const char* f = s.file[slot - 1];
    return std::string(f, strnlen(f, 29));
}

/// Appends the points of one table file to the scratch file; returns their number.
int copyPoints(std::FILE* out, const ELEC_RGS_SETUP& setup, int slot, int& errors)
{
    const std::string name = slotFile(setup, slot);
    if (name.empty())
        return 0;
    std::FILE* in = std::fopen(name.c_str(), "r");
    if (!in)
        return 0;
    char line[MaxInputLine + 1] = {};
    char token[MaxInputLine + 1] = {};
    int points = 0;
    if (fgetline(in, line) > 0 && std::atoi(line) > 0) {
        int code = 0;
        for (const ElecTable& t : electrolyteTables())
            if (t.slot == slot)
                code = t.code;
        while (!std::feof(in) && fgetline(in, line) > 0) {
            token[0] = '\0';
            popkey(line, token);
            const float w = float(std::atof(token));
            const char* rest = line;
            if (slot == 2) {
                std::fprintf(out, "%e 1 %s 0\n", double(w), rest);
            } else if (slot == 3) {
                std::fprintf(out, "%e 2 %s", double(w), rest);
                for (int i = 0; i < nc; ++i)
                    std::fputs(" 0", out);
                std::fputs("\n", out);
            } else {
                token[0] = '\0';
                popkey(line, token);
                const float T = float(std::atof(token));
                if (slot == 5)
                    std::fprintf(out, "%e 3 %e 0 %s 0\n", double(w), double(T), line);
                else
                    std::fprintf(out, "%e %d %e 0 %s\n", double(w), code, double(T), line);
                if (slot == 1 && T <= 0.0f) {
                    listMessage("Error, File %s, temp = %e", name.c_str(),
                                T == 0.0f ? 0.0 : double(Get_Temperature(T)));
                    ++errors;
                }
            }
            ++points;
        }
    }
    std::fclose(in);
    return points;
}

} // namespace

int write_elec_regression_input(const ELEC_RGS_SETUP& setup, int& errors)
{
    int points = 0;
    // The points are gathered in memory: no scratch file of the folder is made, written over
    // or removed (a user's file of any name stays as it is).
    std::string gathered;
    if (std::FILE* scratch = tav::openMemoryStream()) {
        for (int slot : {1, 2, 3, 5, 4, 6, 8, 9, 10})
            points += copyPoints(scratch, setup, slot, errors);
        (void)tav::closeMemoryStream(scratch, gathered);
    }
    int P = 0;
    for (const ELEC_RGS_PARAM& p : setup.param)
        if (p.kind > 0)
            ++P;
    if (std::FILE* f = tav::openFileToReplace(InputFile, "w")) {
        std::fprintf(f, "%hd %hd %hd %hd %hd %hd %hd %e %e\n", short(P), short(points),
                     short(2 * nc + 2), short(0), short(4 * P + 1), short(0), setup.iterations,
                     double(setup.rtol), double(setup.atol));
        for (const ELEC_RGS_PARAM& p : setup.param) {
            if (p.kind <= 0)
                continue;
            char name[100];
            elec_parameter_name(p, name, sizeof name);
            std::fprintf(f, "%e %e %e ", double(p.start), double(p.lower), double(p.upper));
            std::fprintf(f, " %s\n", name);
        }
        std::fprintf(f, "%hd\n", short(P));
        for (const ELEC_RGS_PARAM& p : setup.param)
            if (p.kind > 0)
                std::fprintf(f, "%hd\n%hd\n%hd\n%hd\n", p.kind, p.id[0], p.id[1], p.id[2]);
        if (std::FILE* in =
                gathered.empty() ? nullptr : ::fmemopen(gathered.data(), gathered.size(), "r")) {
            char line[MaxInputLine + 1];
            while (!std::feof(in) && fgetline(in, line) > 0)
                std::fprintf(f, "%s\n", line);
            std::fclose(in);
        }
        tav::closeWrittenFile(f);
    } else {
        listMessage("Error, the regression input %s cannot be created.", InputFile);
        ++errors;
    }
    return points;
}

short build_elec_regression_input()
{
    const ELEC_RGS_SETUP& setup = currentSetup();
    initMSGWIN("Electrolyte Regression", 1);
    msg_wndo = 1;
    int errors = 0;
    const int points = write_elec_regression_input(setup, errors);
    int P = 0;
    for (const ELEC_RGS_PARAM& p : setup.param)
        if (p.kind > 0)
            ++P;
    if (points < 1) {
        writeMSGWIN("No input data.");
        ++errors;
    }
    for (int s = 0; s < 20; ++s)
        if (setup.param[s].kind > 0)
            errors += checkSlot(s + 1, setup.param[s]);
    if (P < 1) {
        writeMSGWIN("No regress parameters defined.");
        ++errors;
    }
    showMSGWIN();
    msg_wndo = 0;
    return short(errors);
}

namespace {

constexpr int CacheEntries = 500, CacheSearched = 100;

/// The speciation of each point's last evaluation, the start of its next one.
struct SpeciationCache
{
    std::vector<float> z;
    std::vector<double> T, amounts;
    long reuses = 0; ///< speciations started from a cached point
    void allocate()
    {
        reuses = 0;
        z.assign(std::size_t(CacheEntries) * std::size_t(std::max<short>(nc, 1)), 0.0f);
        T.assign(CacheEntries, 0.0);
        amounts.assign(std::size_t(CacheEntries) * std::size_t(std::max<short>(nspecies, 1)), 0.0);
    }
    void release()
    {
        z.clear();
        T.clear();
        amounts.clear();
    }
    /// The point's entry; start receives its last species amounts (zeros for a new entry).
    int find(const float* x, double t, double* start)
    {
        std::fill(start, start + nspecies, 0.0);
        if (z.empty())
            return -1;
        for (int e = 0; e < CacheSearched; ++e) {
            float* zc = &z[std::size_t(e) * std::size_t(nc)];
            double D = 0.0, S = 0.0;
            for (int i = 0; i < nc; ++i) {
                D += std::fabs(double(zc[i]) - double(x[i]));
                S += std::fabs(double(zc[i]));
            }
            if (S == 0.0) {
                std::copy(x, x + nc, zc);
                T[std::size_t(e)] = t;
                return e;
            }
            if (D < 1e-8 && std::fabs(T[std::size_t(e)] - t) < 0.001) {
                const double* a = &amounts[std::size_t(e) * std::size_t(nspecies)];
                std::copy(a, a + nspecies, start);
                ++reuses;
                return e;
            }
        }
        return CacheSearched;
    }
    void store(int e, const double* a)
    {
        if (e < 0 || amounts.empty())
            return;
        std::copy(a, a + nspecies, &amounts[std::size_t(e) * std::size_t(nspecies)]);
    }
};

SpeciationCache cache;

void report(short message, auto... args)
{
    if (!regress_print)
        return;
    prnmsg(message, args...);
    newline();
}

/// Mean ionic activity coefficient of the charged participants of reaction e.
double meanIonic(int e)
{
    double lnSum = 0.0, nuSum = 0.0;
    for (int k = 0; k < MaxReactionTerms && esto[e]->sp[k] > 0; ++k) {
        const short j = short(esto[e]->sp[k] - 1);
        if (chargeAt(j) == 0.0)
            continue;
        const double nu = std::fabs(double(esto[e]->nu[k]));
        lnSum += nu * std::log(std::max(double(gam[j]), 1e-300));
        nuSum += nu;
    }
    return nuSum > 0.0 ? std::exp(lnSum / nuSum) : 1.0;
}

bool takesPart(int e, short s)
{
    for (int k = 0; k < MaxReactionTerms && esto[e]->sp[k] > 0; ++k)
        if (esto[e]->sp[k] == s + 1)
            return true;
    return false;
}

double activityResidual(const double* d)
{
    double r = 0.0;
    for (short i = 0; i < nc; ++i) {
        if (d[i] <= 0.0)
            continue;
        const short s = comp_map[i];
        if (i == posit.p62) {
            const double g = s >= 0 ? double(gam[s]) : 1.0;
            report(4084, int(i + 1), d[i], g, 1.0 - g / d[i]);
            r += std::fabs(1.0 - g / d[i]);
        } else if (s >= 0) {
            for (int e = 0; e < n_eq && e < MaxReactions; ++e) {
                if (!esto[e] || !takesPart(e, s))
                    continue;
                const double g = meanIonic(e);
                report(4084, int(i + 1), d[i], g, 1.0 - g / d[i]);
                r += std::fabs(1.0 - g / d[i]);
            }
        }
    }
    return r;
}

double solubilityResidual(const double* d)
{
    double r = 0.0;
    for (int e = 0; e < n_eq && e < MaxReactions; ++e) {
        if (!esto[e])
            continue;
        double product = 1.0;
        short solid = -1;
        for (int k = 0; k < MaxReactionTerms && esto[e]->sp[k] > 0; ++k) {
            const short j = short(esto[e]->sp[k] - 1);
            if (ion_prop[j] && ion_prop[j]->sptype == 1) {
                solid = j;
                continue;
            }
            product *= std::pow(double(gam[j]) * molal[j], double(esto[e]->nu[k]));
        }
        if (solid < 0)
            continue;
        const short i = species_map[solid];
        if (i < 0 || i >= nc || d[i] <= 0.0 || product <= 0.0 || K_equi[e] <= 0.0f)
            continue;
        r = std::log(product) - std::log(double(K_equi[e]));
        report(4083, int(i + 1), double(K_equi[e]), product, r);
    }
    return r;
}

/// Partial pressures (codes 0, 1) and total pressures (code 2).
double pressureResidual(int code,
                        double T,
                        double P,
                        const double* d,
                        const float* act,
                        const double* gs,
                        const double* xn,
                        bool nrtl)
{
    const auto n = std::size_t(nc);
    std::vector<double> y(n, 0.0), p(n, 0.0);
    bool incomplete = false;
    if (code == 1) {
        double sum = 0.0;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            y[i] = d[i];
            sum += d[i];
        }
        y[n - 1] = sum < 1.0 ? 1.0 - sum : 0.0;
    } else if (code == 0) {
        P = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            P += d[i];
            if (d[i] <= 0.0)
                incomplete = true;
        }
        if (P > 0.0 && !incomplete)
            for (std::size_t i = 0; i < n; ++i)
                y[i] = d[i] / P;
    }
    const bool association = mvass > 0 && vassp && vassp[0].a[0] > 0.0f;
    std::vector<float> phi(n, 1.0f);
    if (nrtl && code != 2 && association && !incomplete) {
        std::vector<float> yf(y.begin(), y.end());
        Calc_Fug_Coeff(yf.data(), T, P, phi.data());
    }
    double Pcalc = 0.0;
    for (short i = 0; i < nc; ++i) {
        short s = -1;
        for (short j = 0; j < nspecies; ++j)
            if (species_map[j] == i) {
                s = j;
                break;
            }
        const bool henry = ehc[i] && ehc[i]->c[0] != 0.0f;
        const bool solid = s >= 0 && ion_prop[s] && ion_prop[s]->sptype == 1;
        double PF = (ncor || (code == 0 && incomplete)) ? 1.0 : E_poynt(i, T, P);
        const double gx = gs && xn ? gs[i] * xn[i] : 0.0;
        double pi = 0.0;
        if (s >= 0 && henry) {
            pi = double(Henry_E(i, T)) * PF * double(act[s]);
            if (nrtl && code != 2)
                pi /= double(phi[std::size_t(i)]);
        } else if (solid && code == 2) {
            pi = 0.0;
        } else if (!nrtl) {
            pi = s >= 0 ? double(vp(i, T)) * double(act[s]) : 0.0;
        } else if (code != 2 && association) {
            float f = 1.0f;
            const double ps = vp(i, T);
            poynting(i, T, P, ps, &f);
            pi = ps * double(f) * gx / double(phi[std::size_t(i)]);
        } else {
            pi = double(vp(i, T)) * gx;
        }
        p[std::size_t(i)] = pi;
        Pcalc += pi;
    }
    if (code == 2) {
        const double r = P != 0.0 ? 1.0 - Pcalc / P : 0.0;
        report(4085, P, Pcalc, r);
        return r;
    }
    double r = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double measured = code == 0 ? d[i] : P * y[i];
        if (measured > 0.0 && p[i] > 0.0) {
            r += std::fabs(std::log(p[i]) - std::log(measured));
            report(4086, int(i + 1), measured, p[i], 1.0 - p[i] / measured);
        }
        if (!incomplete)
            r += Pcalc > 0.0 ? std::fabs(p[i] / Pcalc - y[i]) : 1e6;
    }
    return r;
}

short objective(bool nrtl, double* x, double* point, short* ints, double* res)
{
    const short P = ints[0];
    for (short k = 0; k < P; ++k)
        place_elec_parameter(ints[4 * k + 1], &ints[4 * k + 2], x[k]);
    const int code = int(point[0]);
    const double T = point[1], Ppoint = point[2];
    const auto n = std::size_t(nc);
    std::vector<float> z(n, 0.0f);
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        z[i] = float(point[3 + i]);
        sum += z[i];
    }
    z[n - 1] = float(sum < 1.0 ? 1.0 - sum : 0.0);
    const double* d = point + 3 + (n - 1);
    std::vector<double> species(std::size_t(std::max<short>(nspecies, 1)), 0.0);
    std::vector<float> act(species.size(), 1.0f);
    const int entry = cache.find(z.data(), T, species.data());
    const short savedPrecip = no_precip;
    if (code == 5)
        no_precip = 0;
    double r = 0.0;
    if (code == 7 || code == 8) {
        double start = 0.0;
        for (double a : species)
            start += a;
        const double calc = code == 8
                                ? double(E_Viscosity_Ratio(z.data(), species.data(), T, 200.0,
                                                           short(start <= 1e-10 ? 1 : 0)))
                                : double(E_Clarke_Density(z.data(), species.data(), T, 200.0));
        if (!nrtl) {
            get_tbip(T);
            Get_species(z.data(), T, species.data(), act.data());
            cache.store(entry, species.data());
        }
        if (d[0] > 0.0) {
            r = 1.0 - calc / d[0];
            report(code == 8 ? 4087 : 4088, d[0], calc, r);
        }
    } else if (nrtl && code == 6) {
        Get_species(z.data(), T, species.data(), act.data());
        std::vector<float> sp(species.begin(), species.end());
        float Tc = 0.0f;
        E_hsgett(z.data(), 500.0, 0, d[0], 0, T, &Tc, sp.data());
        if (Tc > 0.0f) {
            r = 1.0 - T / double(Tc);
            report(4089, T, d[0], double(Tc), r);
        }
    } else {
        if (!nrtl)
            get_tbip(T);
        Get_species(z.data(), T, species.data(), act.data());
        cache.store(entry, species.data());
        std::vector<double> mfrac(std::size_t(3 * MaxComps), 0.0), gs(std::size_t(MaxComps), 1.0),
            gc(std::size_t(MaxComps), 1.0), ga(std::size_t(MaxComps), 1.0);
        if (nrtl) {
            std::vector<double> xc(z.begin(), z.end());
            for (short j = 0; j < nspecies; ++j) {
                const short i = species_map[j];
                if (i >= 0 && i < nc)
                    xc[std::size_t(i)] = species[std::size_t(j)];
            }
            G_NRTL(species.data(), xc.data(), T, 14.696, mfrac.data(), gs.data(), gc.data(),
                   ga.data());
        }
        if (code == 5)
            r = solubilityResidual(d);
        else if (code == 4)
            r = activityResidual(d);
        else if (code >= 0 && code <= 2)
            r = pressureResidual(code, T, Ppoint, d, act.data(), nrtl ? gs.data() : nullptr,
                                 nrtl ? mfrac.data() : nullptr, nrtl);
    }
    no_precip = savedPrecip;
    r /= double(std::max<short>(nc, 1));
    if (nrtl)
        r = std::clamp(r, -1e15, 1e15);
    *res = r;
    return ints[4 * P + 1] == 1 ? 1 : 0;
}

} // namespace

short elec_objective_nrtl(double* x, double* point, short* ints, double*, double* res)
{
    return objective(true, x, point, ints, res);
}

short elec_objective_pitzer(double* x, double* point, short* ints, double*, double* res)
{
    return objective(false, x, point, ints, res);
}

long elec_speciation_cache_reuses()
{
    return cache.reuses;
}

short run_elec_regression(const char* path, float* fitted, float* best)
{
    cache.allocate();
    while_rgs_elec = 1;
    const short result =
        optimize(path, nrtlFamily() ? &elec_objective_nrtl : &elec_objective_pitzer, fitted, best);
    cache.release();
    while_rgs_elec = 0;
    return result;
}

short elec_regression_report(float* fitted, float* best)
{
    const int dest = Get_Rpt_Dest();
    Set_Rpt_Dest(ReportWindow);
    Open_Report([](void*) { newpage_header(); }, nullptr);
    const short result = run_elec_regression(InputFile, fitted, best);
    Close_Report();
    Set_Rpt_Dest(dest);
    return result;
}
