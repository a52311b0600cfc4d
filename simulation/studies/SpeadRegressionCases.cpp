// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD parameter regression cases of a job, their case files and the optimisation driver
/// that the regression library calls.
#include "simulation/studies/SpeadRegressionCases.h"

#include "columns/Sqp.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/props/LiquidVolume.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/FormActions.h"
#include "forms/FormEntry.h"
#include "forms/ItemPickers.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "simulation/studies/SensitivityAnalysis.h"
#include "simulation/studies/SpeadFitSupport.h"
#include "spead/regression/RegressionRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Keeps a job's SPEAD regression cases as text files named in a list, and fits either a case's
// parameters or the first component's effective critical constants with the SQP optimiser. Editing
// writes the case file and the run reads it back, then hands the regression library a driver,
// which the library calls with its objective. Driver and callbacks take the case, step rule and
// objective from module-level state, so these must be set before a fit starts, and only one fit
// can run at a time. Both fits share the finite differences and the plot and report helpers.
const char* const ListName = "SpeadRgs.lst";
constexpr int NameCount = 20;

// Owner: this module; the state of the case being run.
std::unique_ptr<SPEAD_CASE> s_case;          ///< the running case; null between runs
// Outlives the case on purpose of use: criticalConstantStep reads it after s_case has been
// released.
short s_relativeStep = 0;                    ///< the step rule of the last case run
SpeadLibraryObjective s_objective = nullptr; ///< the library's objective of the running fit
long s_evaluations = 0;

std::string listPath()
{
    return Get_Job_File(ListName);
}

// An empty result means that nothing was chosen; callers test for it before touching the list or a
// file.
std::string pickCase()
{
    const char* chosen = Select_Item(ListName);
    return chosen ? std::string(chosen) : std::string();
}

// Zeroes the whole record, so that a case without a file starts with empty texts, no used rows and
// a tolerance that defaultTolerance then replaces.
std::unique_ptr<SPEAD_CASE> newCase()
{
    auto record = std::make_unique<SPEAD_CASE>();
    std::memset(record.get(), 0, sizeof(SPEAD_CASE));
    return record;
}

/// Copy (the list gains the target) or rename (the entry is replaced) a case picked from the
/// list, with its case file.
void copyOrRenameCase(bool rename)
{
    const std::string from = pickCase();
    if (from.empty())
        return;
    const std::string to = tav::enterStudyName(false, false);
    if (to.empty())
        return;
    // The last argument selects the list operation: 1 adds the target, 3 replaces the entry;
    // elsewhere in the file 0 adds a new name and 2 removes one. The case name is also the name of
    // its file, so list and file have to change together.
    Edit_List(listPath().c_str(), from.c_str(), to.c_str(), rename ? 3 : 1);
    if (rename)
        std::rename(from.c_str(), to.c_str());
    else
        (void)Copy_File(to.c_str(), from.c_str());
}

void defaultTolerance(SPEAD_CASE& record)
{
    // The negated test also catches a NaN, which a plain "<= 0" would let through.
    if (!(record.tolerance > 0.0f))
        record.tolerance = 1e-8f;
}

// A row counts only when both component numbers are positive; clearing either one in the form
// therefore drops the row at the next write.
bool rowUsed(const SPEAD_CASE& record, int k)
{
    return record.component1[k] > 0 && record.component2[k] > 0;
}

/// Calls the library's objective once at x, shows its value and counts the call.
double SpeadObjective(const double* x, int n, double* c, int m)
{
    // The library takes a pointer it may write through, so it gets a copy and the optimiser's
    // point stays as it was.
    std::vector<double> point(x, x + n);
    const double f = s_objective ? s_objective(n, point.data(), m, c) : 0.0;
    char text[40];
    std::snprintf(text, sizeof text, "ObjFun = %14.5e", f);
    Disp_Olh_String(text);
    ++s_evaluations;
    return f;
}

double speadRelativeStepRule(double x)
{
    // Binds the running case's flag to the one-argument step function that speadFiniteDifferences
    // expects.
    return SpeadRegressionStep(x, s_relativeStep != 0);
}

} // namespace

// Returns a closure over the objective and the step rule. Request 1 gives values only, request 2
// derivatives at a point already evaluated, and request 3 both, plus second derivatives in hdiag.
// Beyond the value at x, forward differences cost n objective calls and central ones 2n. For x^2
// at x = 3 with h = 0.001, the forward slope is 6.001, the central slope 6 and the second
// derivative 2.
SqpEvaluation
tav::speadFiniteDifferences(double (*objective)(const double* x, int n, double* c, int m),
                            double (*step)(double x),
                            bool central)
{
    return
        [objective, step, central](int n, int m, int request, const double* x, double& f, double* g,
                                   double* c, double* a, int lda, int& status, double* hdiag) {
            (void)iesc();
            // The stop is tested once per request, not between the shifted points, so a gradient
            // that has begun is completed.
            if (Esc_Calc) {
                status = -1;
                return;
            }
            // Request 2 relies on f and c still holding the values at x from the preceding
            // evaluation; they are the base of the forward differences below.
            if (request != 2)
                f = objective(x, n, c, m);
            if (request == 1)
                return;
            const double f0 = f;
            // At least one element, so that the buffers have valid storage when there are no
            // constraints.
            const std::size_t mm = std::size_t(std::max(m, 1));
            std::vector<double> xs(x, x + n), cPlus(mm), cMinus(mm);
            for (int i = 0; i < n; ++i) {
                const double h = step(x[i]);
                xs[std::size_t(i)] = x[i] + h;
                const double fPlus = objective(xs.data(), n, cPlus.data(), m);
                // Restored before the next variable is shifted, so that each difference moves one
                // coordinate only.
                xs[std::size_t(i)] = x[i];
                g[i] = (fPlus - f0) / h;
                // Row j holds the derivatives of constraint j, with lda elements from one row to
                // the next; callers pass lda = n + 1.
                for (int j = 0; j < m; ++j)
                    a[std::size_t(j) * std::size_t(lda) + std::size_t(i)] =
                        (cPlus[std::size_t(j)] - c[j]) / h;
                // The forward results stand unless this is the start point or central differences
                // were asked for.
                if (request != 3 && !central)
                    continue;
                xs[std::size_t(i)] = x[i] - h;
                const double fMinus = objective(xs.data(), n, cMinus.data(), m);
                xs[std::size_t(i)] = x[i];
                if (request == 3)
                    hdiag[i] = (fPlus + fMinus - 2.0 * f0) / (h * h);
                // The minus point is available here, so the gradient takes the more accurate
                // central value. The constraint rows stay forward at the start point unless
                // central is set.
                g[i] = (fPlus - fMinus) / (2.0 * h);
                if (central)
                    for (int j = 0; j < m; ++j)
                        a[std::size_t(j) * std::size_t(lda) + std::size_t(i)] =
                            (cPlus[std::size_t(j)] - cMinus[std::size_t(j)]) / (2.0 * h);
            }
        };
}

// All three arrays need n entries; only a single name may be null. The index printed counts from
// 0, as in the optimiser's x.
void tav::speadRegressedVariables(int n,
                                  const char* const* names,
                                  const double* start,
                                  const double* final)
{
    newline();
    dspmsg("Regressed Variables:");
    newline();
    newline();
    dspmsg("                               Initial Value    Final Value");
    newline();
    for (int i = 0; i < n; ++i) {
        dspmsg("%-20s X[%3d] =%15.6e  %15.6e", names[i] ? names[i] : "", i, start[i], final[i]);
        newline();
    }
}

// Callers that made no optimisation pass the same value twice, so that the block appears in every
// report.
void tav::speadObjectiveBlock(double f0, double f)
{
    newline();
    dspmsg("Objective Function             Initial Value    Final Value");
    newline();
    dspmsg("                             %15.6e  %15.6e", f0, f);
    newline();
}

// With the relative rule, x = 0.5 gives 0.001 and x = 250 gives 0.25; without it, x = 250 gives
// 0.0025. The floor of 1e-6 keeps the step from being zero at x = 0, where the differences would
// divide by it.
double SpeadRegressionStep(double x, bool relativeStep)
{
    double h = 0.0;
    if (relativeStep)
        h = std::fabs(x) <= 1.0 ? 0.001 : std::fabs(0.001 * x);
    else
        h = std::fabs(1e-5 * x);
    return std::max(h, 1e-6);
}

// Reads the items in the order SpeadCase_Write puts them. Only a file that cannot be opened gives
// false: a short file still gives true, and items it lacks keep what the record held, which is why
// callers pass a record from newCase.
bool SpeadCase_Read(const std::string& path, SPEAD_CASE& record)
{
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    char line[MaxInputLine + 1] = {};
    if (fgetline(f, line) >= 0)
        std::snprintf(record.title, sizeof record.title, "%s", line);
    (void)std::fscanf(f, "%hd", &record.evaluateOnly);
    (void)std::fscanf(f, "%hd %e", &record.iterationLimit, &record.tolerance);
    short rows = 0;
    (void)std::fscanf(f, "%hd", &rows);
    for (int k = 0; k < rows; ++k) {
        short i = 0, j = 0, kind = 0;
        float v[4] = {};
        if (std::fscanf(f, "%hd %hd %hd %e %e %e %e", &i, &j, &kind, &v[0], &v[1], &v[2], &v[3]) !=
            7)
            break;
        // Rows past the record's slots are read over so that the items after them stay in step.
        if (k >= SpeadCaseRows)
            continue;
        record.component1[k] = i;
        record.component2[k] = j;
        record.kind[k] = kind;
        record.valueA[k] = v[0];
        record.valueB[k] = v[1];
        record.valueC[k] = v[2];
        record.valueD[k] = v[3];
    }
    (void)std::fscanf(f, "%hd", &record.mixingRule);
    (void)std::fscanf(f, "%hd", &record.dataBlockType);
    // Set beforehand, so that a line holding only the first option leaves the relative rule off.
    record.relativeStep = 0;
    (void)std::fscanf(f, "%hd %hd", &record.option1, &record.relativeStep);
    short files = 0;
    (void)std::fscanf(f, "%hd", &files);
    // Names past the record's slots can simply be left unread, as nothing follows them in the
    // file.
    for (int k = 0; k < files && k < SpeadCaseFiles; ++k)
        if (std::fscanf(f, "%199s", record.dataFiles[k]) != 1)
            break;
    std::fclose(f);
    return true;
}

// Writes the case in the order SpeadCase_Read expects. The result tells whether the file is in
// place; a failure has already been shown to the user.
bool SpeadCase_Write(const std::string& path, const SPEAD_CASE& record)
{
    std::FILE* f = tav::openFileToReplace(path.c_str(), "w");
    if (!f) {
        char text[300];
        std::snprintf(text, sizeof text, "%s: the regression case file cannot be written.",
                      path.c_str());
        Disp_Error_String(text);
        return false;
    }
    const float tolerance = record.tolerance > 0.0f ? record.tolerance : 1e-8f;
    // The precision limits the output to the field's size, so a title that fills its field without
    // a terminator is not read past its end.
    std::fprintf(f, "%.*s\n", int(sizeof record.title), record.title);
    std::fprintf(f, "%hd\n", record.evaluateOnly);
    std::fprintf(f, "%hd %13.5e\n", record.iterationLimit, double(tolerance));
    // The count precedes the rows, hence two passes with the same test. Unused slots are squeezed
    // out: rows in slots 0 and 3 are written as two and come back in slots 0 and 1.
    int rows = 0;
    for (int k = 0; k < SpeadCaseRows; ++k)
        rows += rowUsed(record, k) ? 1 : 0;
    std::fprintf(f, "%hd\n", short(rows));
    for (int k = 0; k < SpeadCaseRows; ++k)
        if (rowUsed(record, k))
            std::fprintf(f, "%hd %hd %hd %13.5e %13.5e %13.5e %13.5e\n", record.component1[k],
                         record.component2[k], record.kind[k], double(record.valueA[k]),
                         double(record.valueB[k]), double(record.valueC[k]),
                         double(record.valueD[k]));
    std::fprintf(f, "%hd\n", record.mixingRule);
    std::fprintf(f, "%hd\n", record.dataBlockType);
    std::fprintf(f, "%hd\t%hd\n", record.option1, record.relativeStep);
    int files = 0;
    // Counted first for the same reason as the rows; empty names are left out, so the remaining
    // ones move up.
    for (const auto& name : record.dataFiles)
        files += name[0] != '\0' ? 1 : 0;
    std::fprintf(f, "%hd\n", short(files));
    for (const auto& name : record.dataFiles)
        if (name[0] != '\0')
            std::fprintf(f, "%.*s\n", int(sizeof name), name);
    // The close completes the replacement, so its result, not that of the prints, decides whether
    // the case counts as saved.
    const bool written = tav::closeWrittenFile(f) == 0;
    if (!written) {
        char text[300];
        std::snprintf(text, sizeof text, "%s: the regression case file cannot be written.",
                      path.c_str());
        Disp_Error_String(text);
    }
    return written;
}

// Each choice ends quietly when no name is given, except editing, which reports it. The return
// value is 0 in every case and carries no information.
int RegressSpeadParms()
{
    const int choice = doQuickMenu("RELL.MSG", "SpeadCase1", "SpeadCase", 7, 21, 1, 0);
    switch (choice) {
    case 1: {
        const std::string name = tav::enterStudyName(true, false);
        if (name.empty())
            break;
        // The name enters the list before the form opens; the file itself first appears when
        // SpeadCase_Edit writes it.
        Edit_List(listPath().c_str(), name.c_str(), "", 0);
        SpeadCase_Edit(name);
        break;
    }
    case 2: {
        const std::string name = pickCase();
        if (name.empty()) {
            Disp_Error_String("Spead regression file not selected.");
            break;
        }
        SpeadCase_Edit(name);
        break;
    }
    case 3:
        copyOrRenameCase(false);
        break;
    case 4: {
        const std::string name = pickCase();
        if (name.empty())
            break;
        // Takes the name off the list, then deletes the file it stood for.
        Edit_List(listPath().c_str(), name.c_str(), "", 2);
        std::remove(name.c_str());
        break;
    }
    case 5:
        copyOrRenameCase(true);
        break;
    default:
        break;
    }
    return 0;
}

// A failed read is ignored because a new case has no file yet; the form then opens on a zeroed
// record with the default tolerance.
void SpeadCase_Edit(const std::string& name)
{
    SetBrowseFolder1("C:\\SpeadRegressionData\\");
    SetBrowseType1("*.sc");
    std::unique_ptr<SPEAD_CASE> record = newCase();
    (void)SpeadCase_Read(name, *record);
    defaultTolerance(*record);
    const int result = Do_SS_Form("SpeadRgsFiles", record.get(), 0, 0, sizeof(SPEAD_CASE));
    // Written before the form's result is looked at, since the run takes its input from the file,
    // not from this record. A zero result or a failed write skips the run.
    const bool saved = SpeadCase_Write(name, *record);
    record.reset();
    if (result != 0 && saved)
        SpeadCase_Run(name);
}

void SpeadCase_Run(const std::string& name)
{
    // The driver has no argument for the case, so it is held at module level for the length of the
    // run and released at the end.
    s_case = newCase();
    if (!SpeadCase_Read(name, *s_case)) {
        char text[300];
        std::snprintf(text, sizeof text, "%s: the regression case file cannot be read.",
                      name.c_str());
        Disp_Error_String(text);
        s_case.reset();
        return;
    }
    s_relativeStep = s_case->relativeStep;
    defaultTolerance(*s_case);
    // The report has to be open before the library is called, because the driver prints its
    // results into it.
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    (void)fnSpead_Regression_Loader(name.c_str(), &SpeadRegressionDriver);
    // Plotted only after the library has returned, and before the report is closed.
    PlotXYFile("spead_regress_rhoLiq.XY");
    PlotXYFile("spead_regress_vp.XY");
    Close_Report();
    s_case.reset();
}

// Called by the library during SpeadCase_Run. It fetches the start values, fits them unless the
// limit is 0, and reports start and final values with the objective. It returns 0 whatever the
// optimiser's status, which appears only in the report.
int SpeadRegressionDriver(int n, int m, int maxIterations, double, SpeadLibraryObjective objective)
{
    // Sizes of at least 1 keep the arrays valid when the library passes no variables or no
    // constraints.
    const std::size_t nn = std::size_t(std::max(n, 1)), mm = std::size_t(std::max(m, 1));
    std::vector<double> x0(nn), c0(mm);
    s_evaluations = 0;
    Esc_Calc = 0;
    while_rgs_elec = 1;
    // The case's own limit takes precedence; the library's counts only when no case is held. A
    // limit of 0, also forced by evaluateOnly = 1, leaves x at the start values.
    int limit = s_case ? s_case->iterationLimit : maxIterations;
    if (s_case && s_case->evaluateOnly == 1)
        limit = 0;
    // The report's names of the regressed variables; the library names none.
    const std::vector<std::string> names(NameCount);
    // Fills the start values, so it must come before they are copied into x; x0 is kept unchanged
    // for the report's first column.
    fnSPEAD_Initialization(n, x0.data(), m, c0.data());
    s_objective = objective;
    std::FILE* log = tav::openFileToWrite("$VQXOPT.TXT", "w");
    std::vector<double> x = x0;
    double f = 0.0, f0 = 0.0;
    int status = 0, iterations = 0;
    if (limit > 0) {
        // The constraint matrix has n + 1 elements a row, matching the row length given to
        // sqp_solve. With n = 3 and m = 2 that makes 8.
        std::vector<double> g(nn), c(mm), a(mm * (nn + 1)), lambda(mm);
        const SqpEvaluation SpeadRegressionEvaluator =
            tav::speadFiniteDifferences(&SpeadObjective, &speadRelativeStepRule);
        sqp_solve(SpeadRegressionEvaluator, n, m, 0, x.data(), f, g.data(), c.data(), a.data(),
                  n + 1, lambda.data(), 1e-8, 1, log, limit, status, iterations, f0);
    }
    // Variables past NameCount keep this empty label, so the report never reads beyond the names.
    std::vector<const char*> labels(nn, "");
    for (int i = 0; i < n && i < NameCount; ++i)
        labels[std::size_t(i)] = names[std::size_t(i)].c_str();
    tav::speadRegressedVariables(n, labels.data(), x0.data(), x.data());
    if (limit > 0) {
        tav::speadObjectiveBlock(f0, f);
        dspmsg("No. of SQP iterations = %d", iterations);
        newline();
        dspmsg("Return Code = %d", status);
        newline();
    }
    std::vector<double> cEnd(mm);
    // One more call at the final x, because the fit's last call may have been at a shifted point
    // of the differences. Without a fit this is the only value, and it is printed as both initial
    // and final.
    const double fEnd = SpeadObjective(x.data(), n, cEnd.data(), m);
    if (limit <= 0)
        tav::speadObjectiveBlock(fEnd, fEnd);
    if (log)
        tav::closeWrittenFile(log);
    // Clears a stop made during the fit, which would otherwise remain set for later calculations.
    Esc_Calc = 0;
    while_rgs_elec = 0;
    // The library's function is needed only while its call lasts; from here on SpeadObjective
    // would return 0.
    s_objective = nullptr;
    return 0;
}

// ---- effective critical constants of the first component ----

namespace {

constexpr int CriticalSamples = 20;
constexpr double GasConstant = 10.73; // psia ft3 / (lbmol R)
constexpr short MeasuredAndCalculated = 3377;
constexpr short TemperatureAxis = 1631;
constexpr short CalculatedAgainstMeasured = 3429;
constexpr short VapourPressureTitle = 3999;
constexpr short LiquidDensityTitle = 4014;
constexpr int PressureUnit = 4;
constexpr int TemperatureUnit = 2;
constexpr int LiquidDensityUnit = 13;

// Owner: this module; the samples and the current point of the critical-constant fit.
struct CriticalFit
{
    float Tp[CriticalSamples] = {}, P[CriticalSamples] = {};
    float Td[CriticalSamples] = {}, rho[CriticalSamples] = {};
    double M = 0.0;
    double Tc = 0.0, Pc = 0.0, omega = 0.0, Vc = 0.0, Zc = 0.0;
    bool recording = false;
    /// The calculated values of the recording evaluation.
    double Pcalc[CriticalSamples] = {}, rhoCalc[CriticalSamples] = {};
} s_critical;

// Half the mean square of nothing but relative errors: 20 vapour pressures and 20 liquid
// densities, weighted alike. x holds Pc, Zc and Vc; Tc and omega are derived from Pc, and all five
// are left in s_critical for the caller to report.
double CriticalConstantObjective(const double* x, int, double*, int)
{
    CriticalFit& s = s_critical;
    s.Pc = x[0];
    // Tc is not a variable of its own: it is the temperature at which the sampled vapour-pressure
    // curve reaches Pc, so the two always move together.
    s.Tc = GetTbFromTable(s.Pc, CriticalSamples, s.Tp, s.P);
    // The acentric factor from its definition at a reduced temperature of 0.7: a reduced pressure
    // of 0.05 there gives 1.301 - 1 = 0.301.
    s.omega = -std::log10(GetVpFromTable(0.7 * s.Tc, CriticalSamples, s.Tp, s.P) / s.Pc) - 1.0;
    s.Zc = x[1];
    // Without a critical volume of its own (start 0) the volume follows from Zc, Tc and Pc, so
    // that the Rackett term has a volume to scale.
    s.Vc = x[2] > 0.0 ? x[2] : GasConstant * s.Zc * s.Tc / s.Pc;
    double sum = 0.0;
    // The coefficients depend on omega alone; for 0.3 they are a = 7.286 and b = 0.296.
    const double a = 4.92 * s.omega + 5.81, b = 0.0838 * (4.92 * s.omega + 2.06);
    if (s.recording) {
        newline();
        CSVprnmsg(MeasuredAndCalculated);
        newline();
        dspmsg("         %-13s  %-13s  %-13s", Get_Temperature_Str(), Get_Eng_Str(PressureUnit),
               Get_Eng_Str(PressureUnit));
        newline();
    }
    for (int i = 0; i < CriticalSamples; ++i) {
        const double Tr = s.Tp[i] / s.Tc;
        // At Tr = 1 both logarithms vanish and 36 - 35 - 1 is 0, so the curve passes through Pc at
        // Tc for any omega.
        const double lnPr =
            a * std::log(Tr) - b * (36.0 / Tr - 35.0 - std::pow(Tr, 6) + 42.0 * std::log(Tr));
        const double Pcalc = s.Pc * pexp(lnPr);
        // The fit compares logarithms, whereas the last column printed below is the deviation of
        // the pressure itself.
        const double r = std::log(Pcalc) / std::log(double(s.P[i])) - 1.0;
        sum += r * r;
        s.Pcalc[i] = Pcalc;
        if (s.recording) {
            dspmsg("%5d  %13.4f  %13.4e  %13.4e  %13.4e", i + 1,
                   Get_Eng_Field(s.Tp[i], TemperatureUnit), Get_Eng_Field(s.P[i], PressureUnit),
                   Get_Eng_Field(Pcalc, PressureUnit), 1.0 - Pcalc / s.P[i]);
            newline();
        }
    }
    if (s.recording) {
        newpage();
        newline();
        CSVprnmsg(MeasuredAndCalculated);
        newline();
        dspmsg("         %-13s  %-13s  %-13s", Get_Temperature_Str(),
               Get_Eng_Str(LiquidDensityUnit), Get_Eng_Str(LiquidDensityUnit));
        newline();
    }
    for (int j = 0; j < CriticalSamples; ++j) {
        // Kept below 1 because a negative 1 - Tr has no real 2/7 power and would turn the whole
        // sum into NaN. A sample at 700 with Tc = 650 is thus treated as lying just under the
        // critical point.
        const double Tr = std::min(double(s.Td[j]) / s.Tc, 0.9999);
        // Rackett form: the volume tends to Vc as Tr approaches 1. With Zc = 0.27 and Tr = 0.7 the
        // exponent is 0.709 and V is about 0.395 Vc.
        const float V = float(s.Vc) * std::pow(float(s.Zc), std::pow(float(1.0 - Tr), 2.0f / 7.0f));
        const double rhoCalc = s.M / V;
        const double r = 1.0 - rhoCalc / s.rho[j];
        sum += r * r;
        s.rhoCalc[j] = rhoCalc;
        if (s.recording) {
            dspmsg("%5d  %13.4f  %13.4e  %13.4e  %13.4e", j + 1,
                   Get_Eng_Field(s.Td[j], TemperatureUnit),
                   Get_Eng_Field(s.rho[j], LiquidDensityUnit),
                   Get_Eng_Field(rhoCalc, LiquidDensityUnit), r);
            newline();
        }
    }
    const double f = sum / (2 * CriticalSamples);
    char text[40];
    std::snprintf(text, sizeof text, "ObjFun = %14.5e", f);
    Disp_Olh_String(text);
    return f;
}

/// The step of the critical-constant fit: 0.1 % of the value; 0.001 for values up to 1 with the
/// relative-step flag of the last regression case; at least 1e-6.
double criticalConstantStep(double x)
{
    // Without the flag 0.25 is moved by 0.00025, with it by 0.001; 500 is moved by 0.5 either way.
    const double h = s_relativeStep != 0 && std::fabs(x) <= 1.0 ? 0.001 : std::fabs(0.001 * x);
    return std::max(h, 1e-6);
}

/// The sample temperatures from lo to hi.
void sampleTemperatures(float* T, double lo, double hi)
{
    // Dividing by one less than the count includes both ends: 400 to 780 gives 20 samples, 20
    // apart.
    for (int i = 0; i < CriticalSamples; ++i)
        T[i] = float(lo + i * (hi - lo) / (CriticalSamples - 1));
}

} // namespace

std::FILE*
tav::openSpeadFitPlot(const char* path, const char* component, short title, const char* unit)
{
    std::FILE* f = tav::openFileToReplace(path, "w");
    if (!f)
        return nullptr;
    std::fprintf(f, "%s %s %s\n", component, tav::messageText(title).c_str(),
                 tav::messageText(CalculatedAgainstMeasured).c_str());
    char axis[100] = "";
    std::snprintf(axis, sizeof axis, "%s",
                  tav::messageText(TemperatureAxis, Get_Temperature_Str()).c_str());
    // The 2 is the number of curves, which writeSpeadFitCurves supplies; adding a curve there
    // means changing it here.
    std::fprintf(f, "%s\n%s\n2 \n", axis, unit);
    return f;
}

void tav::writeSpeadFitCurves(std::FILE* f,
                              int count,
                              const float* T,
                              const double* calculated,
                              const float* sampled,
                              int unit)
{
    // Lets callers pass on a plot file that failed to open without testing it first.
    if (!f)
        return;
    std::fprintf(f, "%d 0 Calculated Value\n", count);
    for (int i = 0; i < count; ++i)
        std::fprintf(f, "%13.5e %13.5e\n", Get_Eng_Field(T[i], TemperatureUnit),
                     Get_Eng_Field(calculated[i], unit));
    std::fprintf(f, "%d 1 Experimental Data\n", count);
    for (int i = 0; i < count; ++i)
        std::fprintf(f, "%13.5e %13.5e\n", Get_Eng_Field(T[i], TemperatureUnit),
                     Get_Eng_Field(sampled[i], unit));
}

// Fits Pc, Zc and Vc of the job's first component to points sampled from its own vapour-pressure
// and liquid-volume correlations, then reports them beside the stored constants and plots both
// curves.
void RegressSpeadK()
{
    Esc_Calc = 0;
    while_rgs_elec = 1;
    const std::vector<std::string> names = {"Pc", "Zc", "Vx"};
    char component[100] = "";
    Get_Compi_Name(0, component);
    // Both records are dereferenced below; this early return also has to undo the two flags set
    // above.
    if (!cmp[0] || !chc[0]) {
        Disp_Error_String("SpeadK regression: the job has no component.");
        Esc_Calc = 0;
        while_rgs_elec = 0;
        return;
    }
    const CP_RECORD& cp = *cmp[0];
    const CHEMC_RECORD& chem = *chc[0];
    CriticalFit& s = s_critical;
    s = CriticalFit();
    s.M = cp.mw;
    const double Tc0 = cp.tc, Pc0 = cp.pc, Vc0 = cp.vc, omega0 = cp.omega;
    // The factors keep the samples inside the correlation's limits. With limits of 300 and 1000
    // and Tc = 1000, the range is 600 to 950, as 0.6 Tc exceeds 330.
    sampleTemperatures(s.Tp, std::max(1.1 * chem.dvp_tmin, 0.6 * Tc0), 0.95 * chem.dvp_tmax);
    for (int i = 0; i < CriticalSamples; ++i)
        s.P[i] = vp(0, s.Tp[i]);
    sampleTemperatures(s.Td, std::max(1.1 * chem.dld_tmin, 0.5 * Tc0), 0.9 * chem.dld_tmax);
    // Molar mass over molar volume gives the mass density, so M must be set before this loop.
    for (int j = 0; j < CriticalSamples; ++j)
        s.rho[j] = float(s.M / vdippr(0, s.Td[j]));

    std::FILE* vpPlot =
        tav::openSpeadFitPlot("PRGS.XY", component, VapourPressureTitle, Get_Eng_Str(PressureUnit));
    std::FILE* densityPlot = tav::openSpeadFitPlot("PRGSD.XY", component, LiquidDensityTitle,
                                                   Get_Eng_Str(LiquidDensityUnit));
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    std::FILE* log = tav::openFileToWrite("$VQXOPT.TXT", "w");

    // Pc starts at 1.75 times the pressure of the hottest sample, not at the stored value, which
    // is kept for comparison only.
    double x[3] = {1.75 * s.P[CriticalSamples - 1], 0.25, Vc0 > 0.0 ? Vc0 : 0.0};
    const double Zc0 = Vc0 > 0.0 ? Pc0 * Vc0 / (GasConstant * Tc0) : 0.0;
    const double start[3] = {x[0], x[1], x[2]};
    // With no constraints, c, a and lambda are placeholders of one row; a has 4 elements to match
    // the row length n + 1.
    double f = 0.0, f0 = 0.0, g[3] = {}, c[1] = {}, a[4] = {}, lambda[1] = {};
    int status = 0, iterations = 0;
    // As the parameter cases' evaluator, with the step rule of the critical constants.
    const SqpEvaluation CriticalConstantEvaluator =
        tav::speadFiniteDifferences(&CriticalConstantObjective, &criticalConstantStep);
    sqp_solve(CriticalConstantEvaluator, 3, 0, 0, x, f, g, c, a, 4, lambda, 1e-6, 1, log, 1000,
              status, iterations, f0);

    newline();
    dspmsg("Regressed Variables:");
    newline();
    newline();
    dspmsg("                               Initial Value    Final Value ");
    newline();
    for (int i = 0; i < 3; ++i) {
        dspmsg("%-20s X[%3d] =%15.6e  %15.6e", names[std::size_t(i)].c_str(), i, start[i], x[i]);
        newline();
    }
    // The derived constants of the final point.
    (void)CriticalConstantObjective(x, 3, nullptr, 0);
    newline();
    dspmsg("           True Value       Final Value");
    newline();
    // The second values come from the evaluation just made at the final x. Without it s could
    // still hold the constants of a shifted point.
    const std::pair<const char*, std::pair<double, double>> constants[] = {
        {" Tc  =   %15.6e  %15.6e", {Tc0, s.Tc}},
        {" Pc  =   %15.6e  %15.6e", {Pc0, s.Pc}},
        {" Wi  =   %15.6e  %15.6e", {omega0, s.omega}},
        {" Vc  =   %15.6e  %15.6e", {Vc0, s.Vc}},
        {" Zc  =   %15.6e  %15.6e", {Zc0, s.Zc}}};
    for (const auto& [format, values] : constants) {
        dspmsg(format, values.first, values.second);
        newline();
    }
    tav::speadObjectiveBlock(f0, f);
    dspmsg("No. of SQP iterations = %d ", iterations);
    newline();

    // Repeats the evaluation with printing on, so the tables follow the summary in the report and
    // Pcalc and rhoCalc hold the final curves for the plots.
    s.recording = true;
    (void)CriticalConstantObjective(x, 3, nullptr, 0);
    s.recording = false;
    tav::writeSpeadFitCurves(vpPlot, CriticalSamples, s.Tp, s.Pcalc, s.P, PressureUnit);
    tav::writeSpeadFitCurves(densityPlot, CriticalSamples, s.Td, s.rhoCalc, s.rho,
                             LiquidDensityUnit);

    if (log)
        tav::closeWrittenFile(log);
    Esc_Calc = 0;
    while_rgs_elec = 0;
    // Each plot is shown only if its file could be opened, and after the close that puts it in
    // place.
    if (vpPlot) {
        tav::closeWrittenFile(vpPlot);
        PlotXYFile("PRGS.XY");
    }
    if (densityPlot) {
        tav::closeWrittenFile(densityPlot);
        PlotXYFile("PRGSD.XY");
    }
    Close_Report();
}
