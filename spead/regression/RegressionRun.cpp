// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run sequence of a SPEAD regression, the fit dispatch and the exports.
#include "spead/regression/RegressionRun.h"

#include "engine/SimState.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "spead/core/SpeadSetup.h"
#include "spead/tables/SpeadTables.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

RegressionRun* s_currentRun = nullptr;
std::vector<std::string> s_lastMessages;

/// The result files of earlier runs, removed before a run writes its own.
const char* const OldOutputs[] = {
    "A1X.XY", "A1Xmod.XY", "A3pts.txt", "isotherm.txt", "left_and_right.txt", "potential.XY",
    "pot_log.txt", "scaling.txt", "spead_a1.XY", "spead_a2.XY", "spead_a2_fit_only.XY",
    "spead_a2_points_only.XY", "spead_a3.XY", "spead_regress_rhoLiq.XY", "spead_regress_vp.XY",
    "spead_z.XY", "spead_z0.XY", "spead_z1.XY", "spead_z2.XY", "spead_z3.XY", "z_pert.txt",
    "Z0_Nc.XY",
    // Written by the plot step too: a rerun must not leave them from an earlier run.
    "A1fit_Nc.XY", "A2fit_Nc.XY", "veff_Nc.XY"};

const char* regressionFailureText(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const char* text) {
        return text;
    } catch (const std::bad_alloc&) {
        return "Memory allocation error";
    } catch (...) {
        return "the evaluation failed";
    }
}

} // namespace

RegressionRun::RegressionRun()
    : SpeadMixture(100)
{
    log = tav::openFileToWrite("pot_log.txt", "w");
}

RegressionRun::~RegressionRun()
{
    if (log)
        (void)tav::closeWrittenFile(log);
}

void RegressionRun::AddGroup(const CaseGroup& group)
{
    groups.push_back(group);
    if (groups.size() == 1 && !groups[0].cases.empty())
        currentCase = &groups[0].cases[0];
}

void RegressionRun::DeleteOldOutputs()
{
    for (const char* name : OldOutputs)
        if (std::strcmp(name, "pot_log.txt") != 0)
            std::remove(name);
}

void RegressionRun::Message(const std::string& text)
{
    messages.push_back(text);
    dspmsg("%s", text.c_str());
    newline();
}

const RegressionCase& RegressionRun::PlottedCase() const
{
    if (groups.empty())
        throw "Regression list is empty.";
    if (groups[0].cases.empty())
        throw "First regression has no components";
    const RegressionCase& c = groups[0].cases[0];
    if (c.systems.empty())
        throw "Regression has no components.";
    return c;
}

int RegressionRun::BuildStartVector()
{
    startVector.clear();
    if (currentCase)
        for (const ModelParam& r : currentCase->adjustable)
            startVector.insert(startVector.end(), r.values.begin(), r.values.end());
    return int(startVector.size());
}

void RegressionRun::StoreParameters(int n, const double* x)
{
    if (!currentCase || n <= 0 || !x)
        return;
    int k = 0;
    for (ModelParam& r : currentCase->adjustable)
        for (double& v : r.values)
            if (k < n)
                v = x[k++];
}

int RegressionRun::ConstraintCount() const
{
    return currentCase ? int(currentCase->constraints.size()) : 0;
}

double RegressionRun::EvaluateCase(bool finalPass, int n, const double* x, unsigned m, double* g)
{
    double f = 0.0;
    const std::string type = currentCase ? currentCase->potentialType : std::string();
    const int mm = int(m);
    if (type == "000 Lorentz-Berthelot (geometric mean)" || type == "007 Repulsive 1.0-1.05" ||
        type == "009 Eleven Parameter" || type == "010 Flexible LJ" || type == "014 Two Parameter")
        f = EvaluateStepPotential(finalPass, n, x, mm, g);
    else if (type == "008 type/type kij")
        f = EvaluateTypeTypeKij(finalPass, n, x, mm, g);
    else if (type == "009 Quadratic")
        f = EvaluateQuadratic(finalPass, n, x, mm, g);
    if (currentCase && g)
        for (unsigned i = 0; i < m && i < currentCase->constraints.size(); ++i)
            g[i] = currentCase->constraints[i].Evaluate(currentCase->adjustable);
    return f;
}

int RegressionRun::InitialPass()
{
    for (CaseGroup& group : groups)
        for (RegressionCase& c : group.cases) {
            currentCase = &c;
            const bool diagnostics = c.diagnostics;
            c.diagnostics = false;
            try {
                EvaluateCase(true, 0, nullptr, 0, nullptr);
            } catch (...) {
                Message(c.name + ": the evaluation with the starting parameters failed: " +
                        regressionFailureText(std::current_exception()));
                return 1;
            }
            c.diagnostics = diagnostics;
            for (CaseSystem& s : c.systems)
                for (unsigned b = 0;
                     b < s.calculatedValues.block_count && b < s.initialValues.block_count; ++b) {
                    const DataBlock& from = s.calculatedValues.blocks[b];
                    DataBlock& to = s.initialValues.blocks[b];
                    for (unsigned k = 0; k < from.count && k < to.count; ++k) {
                        to.y[k].y0 = from.y[k].y0;
                        to.y[k].y1 = from.y[k].y1;
                    }
                }
        }
    return 0;
}

int RegressionRun::FitPass()
{
    for (CaseGroup& group : groups)
        for (RegressionCase& c : group.cases) {
            currentCase = &c;
            try {
                const int n = BuildStartVector();
                if (minimiser)
                    minimiser(n, ConstraintCount(), int(c.maxIterations), c.tolerance, objective);
            } catch (...) {
                Message(c.name +
                        ": the fit stopped: " + regressionFailureText(std::current_exception()));
                return 1;
            }
        }
    return 0;
}

int RegressionRun::FinalPass()
{
    for (CaseGroup& group : groups)
        for (RegressionCase& c : group.cases) {
            currentCase = &c;
            try {
                const int n = BuildStartVector();
                EvaluateCase(true, n, startVector.data(), 0, nullptr);
            } catch (...) {
                Message(c.name + ": the evaluation with the fitted parameters failed: " +
                        regressionFailureText(std::current_exception()));
                return 1;
            }
        }
    return 0;
}

int fnSpead_Regression_Loader(const char* path, RegressionMinimiser minimiser)
{
    delete s_currentRun;
    s_currentRun = nullptr;
    s_lastMessages.clear();
    int result = 0;
    try {
        s_currentRun = new RegressionRun();
        RegressionRun& run = *s_currentRun;
        {
            const SpeadSetup input(path);
            for (const std::string& m : input.messages)
                run.Message(m);
            for (const CaseGroup& g : input.results)
                run.AddGroup(g);
        }
        run.DeleteOldOutputs();
        run.minimiser = minimiser;
        run.InitialPass();
        run.objective = obj_func;
        // While the minimiser runs the stop key asks the fit to stop (obj_func then fails the
        // pass); the case keeps the point of the last evaluation, which the final pass reports.
        while_rgs_elec = 1;
        run.FitPass();
        while_rgs_elec = 0;
        run.FinalPass();
        run.DatabaseParameterReport();
        run.WriteRegressionDataFile();
        run.WriteResultPlots();
        run.WriteAdjustablePotential("potential.XY");
        run.WritePerturbationTable("z_pert.txt");
        run.WritePressureDensityFile("P_vs_TRho.txt");
        run.WriteZrepFile("zeff.txt");
    } catch (...) {
        result = 1;
    }
    while_rgs_elec = 0;
    if (s_currentRun)
        s_lastMessages = s_currentRun->messages;
    delete s_currentRun;
    s_currentRun = nullptr;
    return result;
}

int fnSpead_Regression_Loader(RegressionMinimiser minimiser)
{
    return fnSpead_Regression_Loader("nButane", minimiser);
}

int fnSPEAD_Initialization(int n, double* x, int m, double* g)
{
    RegressionRun* run = s_currentRun;
    if (!run || !run->currentCase)
        return 0;
    for (int k = 0; k < n && k < int(run->startVector.size()); ++k)
        x[k] = run->startVector[std::size_t(k)];
    const RegressionCase& c = *run->currentCase;
    for (int i = 0; i < m && i < int(c.constraints.size()); ++i)
        g[i] = c.constraints[std::size_t(i)].Evaluate(c.adjustable);
    return 0;
}

double obj_func(int n, double* x, int m, double* g)
{
    RegressionRun* run = s_currentRun;
    if (!run)
        return 0.0;
    if (Esc_Calc != 0)
        throw "stopped by the user";
    return run->EvaluateCase(false, n, x, unsigned(m < 0 ? 0 : m), g);
}

double kval_pure_table(double zL, double zV, double aL, double aV)
{
    return SpeadKvPure(zL, zV, aL, aV);
}

double Zref_pure_table(unsigned int count, const double* coefficients, double eta)
{
    return SpeadZref(count, const_cast<double*>(coefficients), eta);
}

double Aref_pure_table(unsigned int count, const double* coefficients, double eta)
{
    return SpeadAref(count, const_cast<double*>(coefficients), eta);
}

const std::vector<std::string>& tav::lastRegressionMessages()
{
    return s_lastMessages;
}
