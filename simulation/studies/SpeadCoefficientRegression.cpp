// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The perturbation-coefficient regression of one SPEAD component: its eight A1 and A2
/// coefficients (and, on request, its reference parameters and effective volume) fitted to its
/// vapour pressures and saturated-liquid densities, the fitted values left in the engine's SPEAD
/// table, the model-term tables written after the fit.
#include "compdb/dbase/ComponentAccess.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/Spead.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "forms/CompPickers.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/PickerForms.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "simulation/studies/SpeadFitSupport.h"
#include "simulation/studies/SpeadRegressionCases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int MaxVariables = 20;
constexpr int MaxPoints = 600;
constexpr int Coefficients = 8;
constexpr double GasConstant = 10.73; // psia ft3 / (lbmol R)
constexpr double A1Scale = 1000.0, A2Scale = 100000.0;
constexpr short MeasuredAndCalculated = 3377;
constexpr short LiquidDensityTitle = 4014;
constexpr int PressureUnit = 4;
constexpr int TemperatureUnit = 2;
constexpr int LiquidDensityUnit = 13;

struct DataPoint
{
    float weight, T, value;
};

// Owner: this module; the component to regress (kept between calls) and the state of one fit.
short s_componentId = 0;

struct CoefficientFit
{
    short q = -1; ///< the component's position in the job
    int rows = 0, vpPoints = 0, extras = 0, limit = 0;
    float accuracy = 0.0f;
    bool fitReference = false, fitVolume = false;
    int n = Coefficients;
    float start[MaxVariables] = {}; ///< the start values as read, in variable order
    char names[MaxVariables][30] = {};
    std::vector<DataPoint> points; ///< the vapour-pressure points, then the density points
    bool recording = false;
    std::vector<float> curveT, curveMeasured;
    std::vector<double> curveCalculated;
};
CoefficientFit s_fit;

int densityPoints()
{
    return int(s_fit.points.size()) - s_fit.vpPoints;
}

/// The scale between a variable of the optimiser and the parameter it stands for.
double scaleOf(int i)
{
    return i < 4 ? A1Scale : i < Coefficients ? A2Scale : 1.0;
}

/// Reads the data file: counts, coefficient rows, extra values (written into the component's
/// parameters at once when not 0) and the vapour-pressure points.
void readDataFile(const char* path, SPEAD_PPD& parameters)
{
    std::FILE* f = std::fopen(path, "r");
    if (!f) {
        char text[300];
        std::snprintf(text, sizeof text, "%s: the SPEAD coefficient data file cannot be read.",
                      path);
        Disp_Error_String(text);
        return;
    }
    short rows = 0, points = 0, unused = 0, extras = 0, limit = 0;
    float accuracy = 0.0f, notUsed = 0.0f;
    if (std::fscanf(f, "%hd %hd %hd %hd %hd %hd %hd %e %e", &rows, &points, &unused, &unused,
                    &unused, &extras, &limit, &accuracy, &notUsed) != 9) {
        char text[300];
        std::snprintf(text, sizeof text, "%s: the first line of the data file is incomplete.",
                      path);
        Disp_Error_String(text);
        std::fclose(f);
        return;
    }
    CoefficientFit& s = s_fit;
    s.rows = std::clamp<int>(rows, 0, MaxVariables);
    s.limit = limit;
    s.accuracy = accuracy;
    for (int k = 0; k < rows; ++k) {
        float value = 0.0f, lower = 0.0f, upper = 0.0f;
        char name[200] = {};
        if (std::fscanf(f, "%e %e %e %199s", &value, &lower, &upper, name) != 4)
            break;
        if (k >= MaxVariables)
            continue;
        s.start[k] = value;
        std::snprintf(s.names[k], sizeof s.names[k], "%s", name);
    }
    double* reference[3] = {&parameters.c1, &parameters.c2, &parameters.c3};
    float extra[6] = {};
    s.extras = std::max<int>(extras, 0);
    for (int k = 0; k < s.extras; ++k) {
        float v = 0.0f;
        if (std::fscanf(f, "%e", &v) != 1)
            break;
        if (k < 6)
            extra[k] = v;
        if (k < 3 && v != 0.0f)
            *reference[k] = v;
        if (k == 4 && v != 0.0f)
            parameters.bvol = v;
    }
    s.fitReference = s.extras > 3 && extra[3] != 0.0f;
    s.fitVolume = s.extras > 5 && extra[5] != 0.0f;
    // The start values of the further variables follow the rows.
    int next = s.rows;
    if (s.fitReference)
        for (int k = 0; k < 3; ++k) {
            if (next < MaxVariables)
                s.start[next] = extra[k];
            ++next;
        }
    if (s.fitVolume && next < MaxVariables)
        s.start[next] = extra[4];
    s.n = Coefficients + (s.fitReference ? 3 : 0) + (s.fitVolume ? 1 : 0);
    int named = Coefficients;
    if (s.fitReference)
        for (int k = 1; k <= 3; ++k)
            std::snprintf(s.names[named++], sizeof s.names[0], "Zref%d", k);
    if (s.fitVolume)
        std::snprintf(s.names[named], sizeof s.names[0], "Veff");
    for (int k = 0; k < points && int(s.points.size()) < MaxPoints; ++k) {
        DataPoint p {};
        if (std::fscanf(f, "%e %e %e", &p.weight, &p.T, &p.value) != 3)
            break;
        s.points.push_back(p);
    }
    s.vpPoints = int(s.points.size());
    std::fclose(f);
}

/// Reads the component's saturated-liquid densities of the job folder, "SpeadLD<id>".
void readDensityFile()
{
    char name[40];
    std::snprintf(name, sizeof name, "SpeadLD%d", int(s_componentId));
    std::FILE* f = std::fopen(name, "r");
    if (!f)
        return;
    char line[512];
    while (std::fgets(line, sizeof line, f) && int(s_fit.points.size()) < MaxPoints) {
        if (line[0] == '\0' || line[0] == '\n')
            continue;
        short index = 0;
        DataPoint p {};
        if (std::sscanf(line, "%hd %e %e %e", &index, &p.weight, &p.T, &p.value) == 4)
            s_fit.points.push_back(p);
    }
    std::fclose(f);
}

void tableHeader(int valueUnit)
{
    newline();
    prnmsg(MeasuredAndCalculated);
    newline();
    dspmsg("         %-13s  %-13s  %-13s", Get_Temperature_Str(), Get_Eng_Str(valueUnit),
           Get_Eng_Str(valueUnit));
    newline();
}

void tableRow(int s, double T, double measured, double calculated, double deviation, int unit)
{
    dspmsg("%5d  %13.4f  %13.4e  %13.4e  %13.4e", s + 1, Get_Eng_Field(T, TemperatureUnit),
           Get_Eng_Field(measured, unit), Get_Eng_Field(calculated, unit), deviation);
    newline();
}

/// The mean square of the weighted residuals: ln K of the pure component at each measured
/// vapour pressure and the relative deviation of each liquid density; c receives five model
/// conditions per vapour-pressure point (distinct roots, negative A1 and A2 in both phases).
double CoefficientObjective(const double* x, int, double* c, int)
{
    CoefficientFit& s = s_fit;
    SPEAD_PPD& p = *SpeadData[s.q];
    const int nc = No_Of_Components();
    std::vector<float> z(std::size_t(std::max(nc, 1)), 0.0f), K(z.size(), 0.0f);
    z[std::size_t(s.q)] = 1.0f;
    for (int i = 0; i < 4; ++i) {
        p.alpha[i] = A1Scale * x[i];
        p.beta[i] = A2Scale * x[4 + i];
    }
    int next = Coefficients;
    if (s.fitReference) {
        p.c1 = x[next];
        p.c2 = x[next + 1];
        p.c3 = x[next + 2];
        next += 3;
    }
    if (s.fitVolume)
        p.bvol = x[next];
    double sum = 0.0;
    for (int k = 0; k < s.vpPoints; ++k) {
        const DataPoint& d = s.points[std::size_t(k)];
        const double w = d.weight > 0.0f ? d.weight : 1.0;
        double o[22] = {};
        short flag = 0;
        kspead_extra_info(z.data(), z.data(), d.T, d.value, K.data(), &flag, o);
        double k1 = K[std::size_t(s.q)] > 0.0f ? K[std::size_t(s.q)] : 1e-20;
        // Coinciding roots: pushed away from 1 by how far the packing fractions lie from a
        // two-phase state.
        if (std::fabs(o[2] - o[3]) < 0.001)
            k1 *= o[1] > 0.15 ? 1.0 - (o[1] - 0.15) : 1.0 + (0.15 - o[0]);
        const double r = w * std::log(k1);
        sum += r * r;
        if (c) {
            c[5 * k] = 1000.0 * (o[2] - o[3]);
            c[5 * k + 1] = -1000.0 * o[6];
            c[5 * k + 2] = -1000.0 * o[7];
            c[5 * k + 3] = -1000.0 * o[10];
            c[5 * k + 4] = -1000.0 * o[11];
        }
        if (s.recording) {
            float P = 0.0f;
            vps(z.data(), d.T, d.value, &P);
            if (k == 0)
                tableHeader(PressureUnit);
            tableRow(k, d.T, d.value, P, 1.0 - P / d.value, PressureUnit);
        }
    }
    const float M = float(cmp[s.q] ? cmp[s.q]->mw : 0.0);
    for (int j = 0; j < densityPoints(); ++j) {
        const int k = s.vpPoints + j;
        const DataPoint& d = s.points[std::size_t(k)];
        const double w = d.weight > 0.0f ? d.weight : 1.0;
        const float P = vp(s.q, d.T);
        float Z = 0.0f;
        short err = 0;
        zfactor(z.data(), d.T, P, 0, &Z, &err);
        if (Z == 0.0f)
            Z = 1e-6f;
        const float rho = M * P / (float(GasConstant) * Z * d.T);
        const double r = w * (1.0 - rho / d.value);
        sum += r * r;
        if (s.recording) {
            if (j == 0) {
                newpage();
                tableHeader(LiquidDensityUnit);
            }
            tableRow(k, d.T, d.value, rho, r, LiquidDensityUnit);
            s.curveT.push_back(d.T);
            s.curveMeasured.push_back(d.value);
            s.curveCalculated.push_back(rho);
        }
    }
    const int count = int(s.points.size());
    const double f = count > 0 ? sum / count : 0.0;
    char text[40];
    std::snprintf(text, sizeof text, "ObjFun = %14.5e", f);
    Disp_Olh_String(text);
    return f;
}

double coefficientStep(double x)
{
    return std::max(std::fabs(1e-4 * x), 1e-6);
}

void CoefficientRegression(std::FILE* densityPlot)
{
    CoefficientFit& s = s_fit;
    Esc_Calc = 0;
    while_rgs_elec = 1;
    std::FILE* log = tav::openFileToWrite("$VQXOPT.TXT", "w");
    const int n = s.n;
    const int m = 5 * s.vpPoints;
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = s.start[i] / scaleOf(i);
    double f = 0.0, f0 = 0.0;
    int status = 0, iterations = 0;
    if (s.limit > 0) {
        const std::size_t nn = std::size_t(n), mm = std::size_t(std::max(m, 1));
        std::vector<double> g(nn), c(mm), a(mm * (nn + 1)), lambda(mm);
        // Central differences throughout: the objective is a mean square whose curvature along
        // the leading coefficients is large, so a forward difference's error (half the
        // curvature times the step) reaches the size of the gradient itself before the fit
        // nears its minimum, and the search ends on a failed line search short of it.
        const SqpEvaluation CoefficientEvaluator =
            tav::speadFiniteDifferences(&CoefficientObjective, &coefficientStep, true);
        sqp_solve(CoefficientEvaluator, n, m, 0, x.data(), f, g.data(), c.data(), a.data(), n + 1,
                  lambda.data(), s.accuracy, 1, log, s.limit, status, iterations, f0);
    }
    const auto count = static_cast<std::size_t>(n);
    std::vector<const char*> labels(count);
    std::vector<double> first(count), last(count);
    for (int i = 0; i < n; ++i) {
        labels[std::size_t(i)] = s.names[i];
        first[std::size_t(i)] = s.start[i];
        last[std::size_t(i)] = scaleOf(i) * x[std::size_t(i)];
    }
    tav::speadRegressedVariables(n, labels.data(), first.data(), last.data());
    if (s.limit > 0) {
        tav::speadObjectiveBlock(f0, f);
        dspmsg("No. of SQP iterations = %d ", iterations);
        newline();
    }
    s.recording = true;
    std::vector<double> c(std::size_t(std::max(m, 1)));
    const double fEnd = CoefficientObjective(x.data(), n, c.data(), m);
    if (s.limit <= 0)
        tav::speadObjectiveBlock(fEnd, fEnd);
    s.recording = false;
    if (densityPlot && !s.curveT.empty())
        tav::writeSpeadFitCurves(densityPlot, int(s.curveT.size()), s.curveT.data(),
                                 s.curveCalculated.data(), s.curveMeasured.data(),
                                 LiquidDensityUnit);
    if (log)
        tav::closeWrittenFile(log);
    Esc_Calc = 0;
    while_rgs_elec = 0;
}

} // namespace

void SetSpeadCoefficientComponent(short id)
{
    s_componentId = id;
}

int rgs_SpeadK(char* path, float*, float*)
{
    s_fit = CoefficientFit();
    s_fit.q = CompPosition(s_componentId, idcom, nc);
    if (s_fit.q < 0 || s_fit.q >= 200 || !SpeadData[s_fit.q]) {
        char text[200];
        std::snprintf(text, sizeof text,
                      s_fit.q < 0 ? "Spead coefficient regression: component %d is not in the job."
                                  : "Spead coefficient regression: component %d has no SPEAD "
                                    "parameters (the job's K-value model is not SPEAD).",
                      int(s_componentId));
        Disp_Error_String(text);
        return 0;
    }
    const tav::BusyScope busy;
    SPEAD_PPD& parameters = *SpeadData[s_fit.q];
    if (path && path[0])
        readDataFile(path, parameters);
    readDensityFile();
    std::FILE* densityPlot = nullptr;
    if (densityPoints() > 0) {
        char name[100] = "";
        DB_Get_Comp_Name(s_componentId, name);
        densityPlot = tav::openSpeadFitPlot("PRGSD.XY", name, LiquidDensityTitle,
                                            Get_Eng_Str(LiquidDensityUnit));
    }
    CoefficientRegression(densityPlot);
    if (densityPlot) {
        tav::closeWrittenFile(densityPlot);
        PlotXYFile("PRGSD.XY");
    }
    SpeadModelTermTables(parameters);
    s_fit = CoefficientFit();
    return 0;
}

void RegressSpeadCoefficients()
{
    const short id = Select_One_Component();
    if (id == 0)
        return;
    char path[120] = {};
    if (Do_SS_Form("NewA", path, 0, 0, sizeof path) <= 0 || path[0] == '\0')
        return;
    path[sizeof path - 1] = '\0';
    SetSpeadCoefficientComponent(id);
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    (void)rgs_SpeadK(path, nullptr, nullptr);
    Close_Report();
}
