// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pure-component property regression.
#include "services/regression/PureRegression.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/RegressionStore.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "forms/CompPickers.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "services/Init_All_Streams.h"
#include "services/jobfiles/JobWriter.h"
#include "services/network/ComplexOptimizer.h"
#include "services/regression/RegressionTables.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using tav::regression::TableRows;

constexpr int MaxParams = tav::regression::PureParams;
constexpr short PointHeader = 4078;
constexpr short PointLine = 4079;
constexpr short CalculatedAgainstMeasured = 3429;
constexpr short TemperatureAxis = 1631;
constexpr short CriticalTemperature = 1689;
constexpr int ReportWindow = 83;
constexpr const char* PlotFile = "PRGS.XY";
constexpr const char* HenryInput = "RGSHX";
constexpr const char* HenryData = "$RGSEH";
constexpr double MmHgToPsia = 0.019337;
constexpr double PaToPsia = 0.000145035;

/// The message of the default data set of property k. Messages 1650 and 1651 are report lines
/// of the vessel sizing, so the two vapour-pressure equations keep theirs at 4001 and 4002.
short defaultsMessage(short k)
{
    if (k == 14)
        return 4000;
    if (k == 1 || k == 2)
        return short(4000 + k);
    return short(1649 + k);
}

/// Title message of each property (index k).
constexpr short TitleMessage[15] = {0,    3148, 3138, 3139, 3136, 3141, 1615, 1617,
                                    1618, 3149, 1614, 1616, 0,    3448, 3999};

using tav::regression::dataSetName;
using tav::regression::ParamRecord;
using tav::regression::PureSet;
using tav::regression::readDataSet;
using tav::regression::writeDataSet;

std::string message(short n)
{
    char text[100] = "";
    Get_Stri(n, text);
    return text;
}

short jobPosition(short id)
{
    for (short i = 0; i < nc; ++i)
        if (idcom[i] == id)
            return i;
    return -1;
}

/// Molecular weight and critical temperature [R] of the component: the job's record, else the
/// database's.
void weightAndTc(short id, float& mw, float& tc)
{
    mw = tc = 0.0f;
    const short i = jobPosition(id);
    if (i >= 0 && cmp[i]) {
        mw = cmp[i]->mw;
        tc = cmp[i]->tc;
        return;
    }
    DB_Get_Comp_MwTc(id, &mw, &tc);
}

} // namespace

std::string tav::regression::dataSetName(short id, short k)
{
    char name[32];
    std::snprintf(name, sizeof name, "$%d.R%d", int(id), int(k));
    return name;
}

namespace {

/// Adds what older data-set files lack.
void upgrade(PureSet& s)
{
    const auto add = [&](const char* name, float st, float lo, float hi) {
        if (s.P >= MaxParams)
            return;
        const auto q = std::size_t(s.P);
        s.start[q] = st;
        s.lower[q] = lo;
        s.upper[q] = hi;
        std::snprintf(s.names[q], 30, "%s", name);
        ++s.P;
    };
    if (s.k == 7 && s.P == 2)
        add("LTC_C", 0, 0, 0);
    if (s.k == 6 && s.P == 3) {
        add("VisD", 0, 0, 0);
        add("VisE", 0, 0, 0);
    }
    if (s.k == 2 && s.P == 4)
        add("VP_E", 2, 1, 6);
}

} // namespace

bool tav::regression::readDataSet(PureSet& s, bool upgradeOlder)
{
    std::FILE* f = std::fopen(tav::resolveCase(dataSetName(s.id, s.k)).c_str(), "r");
    if (!f)
        return false;
    char line[MaxInputLine + 1];
    bool cut = false;
    int P = 0, M = 0, K = 0, G = 0, I = 0, R = 0, iter = 1000;
    double rtol = 1e-5, atol = 1e-5;
    bool ok =
        fgetwholeline(f, line, cut) > 0 && std::sscanf(line, "%d %d %d %d %d %d %d %lf %lf", &P, &M,
                                                       &K, &G, &I, &R, &iter, &rtol, &atol) == 9;
    ok = ok && P >= 0 && P <= MaxParams && R >= 0 && R <= MaxParams && M >= 0;
    if (ok) {
        s.P = short(P);
        s.R = short(R);
        s.iterations = short(iter);
        s.rtol = float(rtol);
        s.atol = float(atol);
        for (int i = 0; i < P && ok; ++i) {
            char name[MaxInputLine + 1] = "";
            const auto q = std::size_t(i);
            ok = fgetwholeline(f, line, cut) > 0 &&
                 std::sscanf(line, "%f %f %f %500s", &s.start[q], &s.lower[q], &s.upper[q], name) >=
                     3;
            std::snprintf(s.names[i], 30, "%s", name);
        }
        for (int i = 0; i < R && ok; ++i)
            ok = fgetwholeline(f, line, cut) > 0 &&
                 std::sscanf(line, "%f", &s.constants[std::size_t(i)]) == 1;
        for (int r = 0; r < M && r < TableRows && ok; ++r) {
            float w = 0, T = 0, v = 0;
            if (fgetwholeline(f, line, cut) <= 0 || std::sscanf(line, "%f %f %f", &w, &T, &v) != 3)
                break;
            s.table[std::size_t(r) * 3] = T;
            s.table[std::size_t(r) * 3 + 1] = v;
            s.table[std::size_t(r) * 3 + 2] = w;
        }
    }
    std::fclose(f);
    if (ok && upgradeOlder)
        upgrade(s);
    return ok;
}

short tav::regression::writeDataSet(PureSet& s, double& tmin, double& tmax)
{
    tmin = 1e6;
    tmax = 0.0;
    short M = 0;
    for (int r = 0; r < TableRows; ++r) {
        float* row = &s.table[std::size_t(r) * 3];
        if (row[0] > 0.0f && row[1] != 0.0f) {
            if (!(row[2] > 0.0f))
                row[2] = 1.0f;
            ++M;
        }
    }
    std::FILE* f = tav::openFileToReplace(tav::resolveCase(dataSetName(s.id, s.k)).c_str(), "w");
    if (!f)
        return M;
    std::fprintf(f, "%d %d %d %d %d %d %d %e %e\n", int(s.P), int(M), 2, 0, 0, int(s.R),
                 int(s.iterations), double(s.rtol), double(s.atol));
    for (int i = 0; i < s.P; ++i)
        std::fprintf(f, "%e %e %e %s\n", double(s.start[std::size_t(i)]),
                     double(s.lower[std::size_t(i)]), double(s.upper[std::size_t(i)]),
                     s.names[i][0] ? s.names[i] : "P");
    for (int i = 0; i < s.R; ++i)
        std::fprintf(f, "%e\n", double(s.constants[std::size_t(i)]));
    for (int r = 0; r < TableRows; ++r) {
        const float* row = &s.table[std::size_t(r) * 3];
        if (row[0] > 0.0f && row[1] != 0.0f) {
            std::fprintf(f, "%e %e %e\n", double(row[2]), double(row[0]), double(row[1]));
            tmin = std::min(tmin, double(row[0]));
            tmax = std::max(tmax, double(row[0]));
        }
    }
    tav::closeWrittenFile(f);
    return M;
}

namespace {

/// Writes the points of one SPEAD file (kind 0 vapour pressures, 1 liquid densities) and
/// deletes the file when it holds none.
void writeSpeadFile(const std::string& name, int kind, const std::vector<float>& table)
{
    const std::string path = tav::resolveCase(name);
    std::FILE* f = tav::openFileToReplace(path.c_str(), "w");
    int points = 0;
    if (f) {
        for (int r = 0; r < TableRows; ++r) {
            const float* row = &table[std::size_t(r) * 3];
            if (row[0] > 0.0f && row[1] != 0.0f) {
                std::fprintf(f, "%d %e %e %e\n", kind, double(row[2] > 0.0f ? row[2] : 1.0f),
                             double(row[0]), double(row[1]));
                ++points;
            }
        }
        tav::closeWrittenFile(f);
    }
    if (points == 0)
        std::remove(path.c_str());
}

void speadData(PureSet& s)
{
    char name[32];
    std::snprintf(name, sizeof name, "RGT%d", 14);
    doQuickSheet(name, s.table.data(), TableRows, 3, 0);
    std::snprintf(name, sizeof name, "SpeadVp%d", int(s.id));
    writeSpeadFile(name, 0, s.table);
    std::vector<float> ld = tav::regression::newTable(3);
    std::snprintf(name, sizeof name, "SpeadLD%d", int(s.id));
    if (std::FILE* f = std::fopen(tav::resolveCase(name).c_str(), "r")) {
        short kind = 0;
        float w = 0, T = 0, v = 0;
        for (int r = 0; r < TableRows && std::fscanf(f, "%hd %e %e %e", &kind, &w, &T, &v) == 4;
             ++r) {
            ld[std::size_t(r) * 3] = T;
            ld[std::size_t(r) * 3 + 1] = v;
            ld[std::size_t(r) * 3 + 2] = w;
        }
        std::fclose(f);
    }
    char sheet[16];
    std::snprintf(sheet, sizeof sheet, "RGT%d", 4);
    doQuickSheet(sheet, ld.data(), TableRows, 3, 0);
    writeSpeadFile(name, 1, ld);
}

using Objective = short (*)(double*, double*, short*, double*, double*);

Objective objectiveOf(short k)
{
    switch (k) {
    case 1:
        return &obj_antoine_vp;
    case 2:
        return &obj_extended_vp;
    case 3:
        return &obj_heat_of_vaporization;
    case 4:
        return &obj_liquid_density;
    case 5:
        return &obj_liquid_cp;
    case 6:
        return &obj_liquid_viscosity;
    case 7:
        return &obj_liquid_conductivity;
    case 8:
        return &obj_surface_tension;
    case 9:
        return &obj_ideal_gas_cp_poly;
    case 10:
        return &obj_vapour_viscosity;
    case 11:
        return &obj_vapour_conductivity;
    case 13:
        return &obj_ideal_gas_cp_hyperbolic;
    default:
        return nullptr;
    }
}

/// The user's unit of property k: its name and the value of x (internal unit) in it.
const char* unitName(short k)
{
    switch (k) {
    case 1:
    case 2:
        return Get_Pressure_Str();
    case 3:
        return Get_Eng_Str(10);
    case 4:
        return Get_Eng_Str(13);
    case 6:
    case 10:
        return Get_Eng_Str(14);
    case 8:
        return Get_Eng_Str(15);
    case 7:
    case 11:
        return Get_Eng_Str(28);
    default:
        return Get_Mass_Cp_Str();
    }
}

double inUserUnit(short k, double x, const double* c)
{
    switch (k) {
    case 1:
    case 2:
        return Get_Pressure(x);
    case 3:
        return Get_Eng_Field(x, 10);
    case 4:
        return Get_Eng_Field(x, 13);
    case 6:
    case 10:
        return Get_Eng_Field(x, 14);
    case 8:
        return Get_Eng_Field(x, 15);
    case 7:
    case 11:
        return Get_Eng_Field(x, 28);
    default:
        return Get_Mass_Cp(x, c[0]);
    }
}

/// The report line and the plot point of the final evaluation.
void reportPoint(short k, double T, double measured, double calc, double res, const double* c)
{
    if (regress_print != 1)
        return;
    if (regress_row == 1) {
        const char* u = unitName(k);
        CSVprnmsg(PointHeader, Get_Temperature_Str(), u, u);
    }
    const double t = Get_Temperature(T);
    const double m = inUserUnit(k, measured, c), v = inUserUnit(k, calc, c);
    if (k == 2) {
        prnmsg(PointLine, int(regress_row), t, m, v, res);
        newline();
    } else {
        CSVprnmsg(PointLine, int(regress_row), t, m, v, res);
    }
    if (regress_plot_t && regress_row >= 1) {
        const int at = regress_row - 1;
        regress_plot_t[at] = t;
        regress_plot_measured[at] = m;
        regress_plot_calculated[at] = v;
    }
}

double relativeTo(double calc, double v)
{
    return calc / v - 1.0;
}

short objective(short k, double* x, double* point, double* reals, double* res)
{
    const double T = point[0], v = point[1];
    const double calc = pure_property(k, T, x, reals);
    const double TK = T / 1.8;
    double r = 0.0;
    switch (k) {
    case 1:
        r = std::log(calc / MmHgToPsia) / std::log(v / MmHgToPsia) - 1.0;
        break;
    case 2:
        r = std::log(calc / PaToPsia) / std::log(v / PaToPsia) - 1.0;
        break;
    case 3:
        r = calc != 0.0 ? relativeTo(calc, v) : 0.0;
        break;
    case 4:
        r = T > 0.0 ? relativeTo(calc, v) : 0.0;
        break;
    case 5:
    case 9:
    case 13:
        r = v > 0.0 ? relativeTo(calc, v) : 0.0;
        break;
    case 6:
        if (std::fabs(v - 1000.0) > 0.1)
            r = std::log(calc / 1000.0) / std::log(v / 1000.0) - 1.0;
        else
            r = v > 0.0 ? relativeTo(calc, v) : 0.0;
        break;
    case 8:
        r = v >= 1.0 ? relativeTo(calc, v) : calc - v;
        break;
    default:
        r = relativeTo(calc, v);
        break;
    }
    (void)TK;
    *res = r;
    double shown = calc;
    if (k == 2)
        shown = std::min(calc, std::exp(73.6827) * PaToPsia);
    reportPoint(k, T, v, shown, r, reals);
    return 0;
}

} // namespace

double pure_property(short k, double T, const double* p, const double* c)
{
    const double TK = T / 1.8;
    switch (k) {
    case 1:
        return std::exp(p[0] - p[1] / (TK + p[2])) * MmHgToPsia;
    case 2:
        return std::exp(p[0] + p[1] / TK + p[2] * std::log(TK) + p[3] * std::pow(TK, p[4])) *
               PaToPsia;
    case 3: {
        const double Tr = c[0] > 0.0 ? T / c[0] : 0.0;
        const double base = std::max(1.0 - Tr, 0.0);
        return p[0] * std::pow(base, p[1] + p[2] * Tr + p[3] * Tr * Tr) * 0.000429945;
    }
    case 4: {
        const double rho =
            TK < c[1] ? p[0] / std::pow(p[1], 1.0 + std::pow(1.0 - TK / c[1], p[2])) : p[0] / p[1];
        return rho * c[0] * 0.062428;
    }
    case 5:
        return (p[0] + TK * (p[1] + TK * (p[2] + TK * (p[3] + TK * p[4])))) / 1.8 / 2.20462 /
               1055.0;
    case 6:
        return std::exp(p[0] + p[1] / TK + p[2] * std::log(TK) + p[3] * std::pow(TK, p[4])) *
               1000.0;
    case 7:
        return (p[0] + p[1] * TK + p[2] * TK * TK) / 1.7307;
    case 8: {
        const double Tr = std::min(c[0] > 0.0 ? T / c[0] : 0.0, 0.999);
        return p[0] * std::pow(1.0 - Tr, p[1]) * 1000.0;
    }
    case 9:
        return (p[0] + TK * (p[1] + TK * (p[2] + TK * (p[3] + TK * (p[4] + TK * p[5]))))) / 1.8 *
               453.6 / 252.16;
    case 10:
        return p[0] * std::pow(TK, p[1]) / (1.0 + p[2] / TK) * 1000.0;
    case 11:
        return p[0] * std::pow(TK, p[1]) / (1.0 + p[2] / TK) / 418.6 * 241.9;
    case 13: {
        const double a = p[2] / TK, b = p[4] / TK;
        const double s = a != 0.0 ? a / std::sinh(a) : 1.0;
        const double h = b / std::cosh(b);
        return (p[0] + p[1] * s * s + p[3] * h * h) * 0.000238845;
    }
    default:
        return 0.0;
    }
}

#define TAV_PURE_OBJECTIVE(name, k)                                                                \
    short name(double* x, double* point, short*, double* reals, double* res)                       \
    {                                                                                              \
        return objective(k, x, point, reals, res);                                                 \
    }
TAV_PURE_OBJECTIVE(obj_antoine_vp, 1)
TAV_PURE_OBJECTIVE(obj_extended_vp, 2)
TAV_PURE_OBJECTIVE(obj_heat_of_vaporization, 3)
TAV_PURE_OBJECTIVE(obj_liquid_density, 4)
TAV_PURE_OBJECTIVE(obj_liquid_cp, 5)
TAV_PURE_OBJECTIVE(obj_liquid_viscosity, 6)
TAV_PURE_OBJECTIVE(obj_liquid_conductivity, 7)
TAV_PURE_OBJECTIVE(obj_surface_tension, 8)
TAV_PURE_OBJECTIVE(obj_ideal_gas_cp_poly, 9)
TAV_PURE_OBJECTIVE(obj_vapour_viscosity, 10)
TAV_PURE_OBJECTIVE(obj_vapour_conductivity, 11)
TAV_PURE_OBJECTIVE(obj_ideal_gas_cp_hyperbolic, 13)
#undef TAV_PURE_OBJECTIVE

short regress_henry(const char* path, float* results, float* best)
{
    const int dest = Get_Rpt_Dest();
    Set_Rpt_Dest(ReportWindow);
    Open_Report([](void*) { newpage_header(); }, nullptr);
    tav::regression::RegressionInput in;
    std::FILE* src = std::fopen(tav::resolveCase(path ? path : "").c_str(), "r");
    std::FILE* out = tav::openFileToReplace(tav::resolveCase(HenryData).c_str(), "w");
    const bool ok = src && out && tav::regression::readRegressionInput(path, in) &&
                    in.ints.size() >= 4 && in.ints[2] >= 0 && in.ints[2] < nc && in.ints[3] >= 0 &&
                    in.ints[3] < nc;
    if (ok) {
        char line[MaxInputLine + 1];
        bool cut = false;
        fgetwholeline(src, line, cut);
        int P = 0, M = 0, K = 0, G = 0, I = 0, R = 0, iter = 0;
        double rtol = 0, atol = 0;
        std::sscanf(line, "%d %d %d %d %d %d %d %lf %lf", &P, &M, &K, &G, &I, &R, &iter, &rtol,
                    &atol);
        std::fprintf(out, "%hd %hd %hd %hd %hd %hd %hd %g %g\n", short(P), short(M), short(K),
                     short(G), short(I), short(R), short(iter), rtol, atol);
        for (int k = 0; k < P + G + I + R; ++k) {
            fgetwholeline(src, line, cut);
            std::fprintf(out, "%s\n", line);
        }
        const short solute = in.ints[2], solvent = in.ints[3];
        for (int r = 0; r < M; ++r) {
            double w8 = 0, T = 0, u = 0, x = 0, w = 0;
            if (fgetwholeline(src, line, cut) <= 0 ||
                std::sscanf(line, "%lf %lf %lf %lf %lf", &w8, &T, &u, &x, &w) != 5)
                break;
            std::array<float, MaxComps> flows {}, act {};
            float xs = float(x);
            rangeck(&xs, 1e-20, 1.0);
            flows[std::size_t(solute)] = xs;
            flows[std::size_t(solvent)] = 1.0f - xs;
            get_tbip(T);
            std::vector<double> amounts(MaxComps, 0.0);
            double gamma = 1.0;
            if (Get_species(flows.data(), T, amounts.data(), act.data()) != -1 && xs > 0.0f) {
                double total = 0.0;
                for (short s = 0; s < nspecies; ++s)
                    total += amounts[std::size_t(s)];
                for (short s = 0; s < nspecies; ++s)
                    if (species_map[s] == solute && amounts[std::size_t(s)] > 0.0 && total > 0.0)
                        gamma = act[std::size_t(s)] / (amounts[std::size_t(s)] / total);
            }
            gamma = std::max(gamma, 1e-10);
            std::fprintf(out, "%g %g %g %g %g\n", w8, T, u, gamma, w);
            dspmsg("T = %g, H = %g", T, u * w / gamma);
            newline();
        }
    }
    if (src)
        std::fclose(src);
    if (out)
        tav::closeWrittenFile(out);
    const short result =
        ok ? optimize(tav::resolveCase(HenryData).c_str(), &obj_henry_constant, results, best)
           : short(1);
    Close_Report();
    Set_Rpt_Dest(dest);
    return result;
}

short obj_henry_constant(double* x, double* point, short* ints, double*, double* res)
{
    const short solute = ints[2];
    const double T = point[0], u = point[1], gamma = point[2], w = point[3];
    *res = 0.0;
    if (solute < 0 || solute >= nc || !ehc[solute])
        return 0;
    const int count = r_data ? std::min<int>(r_data->nvar, 4) : 4;
    for (int i = 0; i < count; ++i)
        ehc[solute]->c[i] = float(x[i]);
    if (w <= 0.0 || u <= 0.0)
        return 0;
    *res = std::log(double(Henry_E(solute, T))) / std::log(w * u / gamma) - 1.0;
    return 0;
}

void Get_Regress_Prop_Default(short k,
                              short id,
                              short* P,
                              short* R,
                              short* iterations,
                              float* rtol,
                              float* atol,
                              float* starts,
                              float* lower,
                              float* upper,
                              float* constants,
                              char (*names)[30])
{
    if (k <= 0)
        return;
    short L = 0;
    const std::string head = message(defaultsMessage(k));
    *P = *R = 0;
    if (std::sscanf(head.c_str(), "%hd %hd %hd %e %e %hd", P, R, iterations, rtol, atol, &L) != 6) {
        *P = *R = 0;
        return;
    }
    *P = std::clamp<short>(*P, 0, MaxParams);
    *R = std::clamp<short>(*R, 0, MaxParams);
    for (short i = 0; i < *P; ++i) {
        char name[100] = "";
        std::sscanf(message(short(L + i)).c_str(), "%e %e %e %99s", &starts[i], &lower[i],
                    &upper[i], name);
        std::snprintf(names[i], 30, "%s", name);
    }
    for (short i = 0; i < *R; ++i)
        std::sscanf(message(short(L + *P + i)).c_str(), "%e", &constants[i]);
    float mw = 0.0f, tc = 0.0f;
    weightAndTc(id, mw, tc);
    if (k == 3 || k == 8)
        constants[0] = tc;
    else if (k == 5 || k == 9 || k == 13)
        constants[0] = mw;
    else if (k == 4) {
        constants[0] = mw;
        constants[1] = tc / 1.8f;
    }
}

void pure_regress()
{
    autosave();
    const int k = doQuickMenu("RELL.MSG", "@RP01", "@RP00", 0, 0, 0, 0);
    if (k <= 0 || k > 14)
        return;
    if (k == 12) {
        float results[MaxParams] = {}, best = 0.0f;
        if (!tav::fileExists(tav::resolveCase(HenryInput)))
            Disp_Error_String("The Henry's constant data file RGSHX is not in the job folder.");
        else
            regress_henry(HenryInput, results, &best);
        return;
    }
    const short selection = Get_COMPDB_Selection();
    Set_COMPDB_Selection(10);
    const short id = k == 14 ? Select_One_Component() : Select_One_Comp_UsrDbnk();
    Set_COMPDB_Selection(selection);
    if (id < 1)
        return;
    if (id <= 5000)
        Disp_Error_String("Regressed Data for standard component will not be saved.");
    char name[40] = "";
    DB_Get_Comp_Name(id, name);

    PureSet s;
    s.k = short(k);
    s.id = id;
    if (!readDataSet(s)) {
        float st[MaxParams] = {}, lo[MaxParams] = {}, hi[MaxParams] = {}, c[MaxParams] = {};
        Get_Regress_Prop_Default(s.k, id, &s.P, &s.R, &s.iterations, &s.rtol, &s.atol, st, lo, hi,
                                 c, s.names);
        std::copy(st, st + MaxParams, s.start.begin());
        std::copy(lo, lo + MaxParams, s.lower.begin());
        std::copy(hi, hi + MaxParams, s.upper.begin());
        std::copy(c, c + MaxParams, s.constants.begin());
    }
    char form[16];
    std::snprintf(form, sizeof form, "RGP%d", k);
    ParamRecord rec = s.record();
    const bool massBasis = k == 5 || k == 9 || k == 13;
    if (massBasis)
        Set_Form_MW(s.constants[0]);
    if (Do_SS_Form(form, rec.bytes, id, 0, sizeof rec.bytes) > 0)
        s.take(rec);
    bool regressable = true;
    if (k == 14) {
        s.R = 4;
        // A first SPEAD data set starts from the job's SPEAD record of the component: its eight
        // first- and second-order coefficients and its three reference coefficients.
        const short at = jobPosition(id);
        if (s.start[0] == 0.0f && at >= 0 && at < 200 && SpeadData[at] &&
            SpeadData[at]->alpha[0] != 0.0) {
            const SPEAD_PPD& r = *SpeadData[at];
            for (int i = 0; i < 4; ++i) {
                s.start[std::size_t(i)] = float(r.alpha[i]);
                s.start[std::size_t(i + 4)] = float(r.beta[i]);
            }
            s.constants[0] = float(r.c1);
            s.constants[1] = float(r.c2);
            s.constants[2] = float(r.c3);
        }
        speadData(s);
    } else {
        char sheet[16];
        std::snprintf(sheet, sizeof sheet, "RGT%d", k);
        doQuickSheet(sheet, s.table.data(), TableRows, 3, 0);
        for (int i = 0; i < s.R; ++i)
            if (s.constants[std::size_t(i)] == 0.0f) {
                Disp_Error_String("Error: Parameter value = 0.");
                regressable = false;
            }
    }
    if (massBasis)
        Set_Form_MW(0.0f);
    double tmin = 0.0, tmax = 0.0;
    const short M = writeDataSet(s, tmin, tmax);
    if (M < 1 || s.P < 1)
        regressable = false;

    std::array<float, MaxParams> result {};
    short count = s.P;
    if (regressable) {
        const int dest = Get_Rpt_Dest();
        Set_Rpt_Dest(ReportWindow);
        Open_Report([](void*) { newpage_header(); }, nullptr);
        std::FILE* plot = tav::openFileToReplace(tav::resolveCase(PlotFile).c_str(), "w");
        if (plot) {
            char axis[100] = "";
            std::snprintf(axis, sizeof axis, "%s",
                          tav::messageText(TemperatureAxis, Get_Temperature_Str()).c_str());
            std::fprintf(plot, "%s %s %s\n", name, message(TitleMessage[k]).c_str(),
                         message(CalculatedAgainstMeasured).c_str());
            // The plot reader takes the x and the y axis title on consecutive lines (an empty
            // line would end the header), so the unit name follows the axis title directly.
            std::fprintf(plot, "%s\n%s\n2 \n", axis, unitName(s.k));
        }
        regress_plot_file = plot;
        if (k != 14) {
            float best = 0.0f;
            optimize(dataSetName(id, s.k).c_str(), objectiveOf(s.k), result.data(), &best);
            if (k == 2 || k == 4)
                newline();
            if (k == 4)
                prnmsg(CriticalTemperature, double(s.constants[1]));
        }
        newline();
        regress_plot_file = nullptr;
        if (plot) {
            tav::closeWrittenFile(plot);
            // The SPEAD entry fits nothing: its plot file keeps the header alone, which is not
            // shown (the plot reader would only say that it holds no curve).
            if (k != 14)
                PlotXYFile(tav::resolveCase(PlotFile).c_str());
        }
        Close_Report();
        Set_Rpt_Dest(dest);
        if (k == 4) {
            const float exponent = result[2];
            result[2] = s.constants[1];
            result[3] = exponent;
            count = 4;
        } else if (k == 7) {
            result[3] = result[4] = 0.0f;
            count = 5;
        }
    }
    if (regressable && k != 14) {
        Save_Regression_Data(id, s.k, count, result.data(), tmin, tmax);
        if (jobPosition(id) >= 0) {
            dbase(0, -1);
            Int_Streams();
        }
    }
}
