// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SQP path of a study.
#include "simulation/studies/SqpStudy.h"

#include "columns/Sqp.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/solvers.h"
#include "engine/reccopies.h"
#include "forms/MsgWindow.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/studies/Reconciliation.h"
#include "simulation/studies/StudyRun.h"
#include "simulation/studies/StudySetup.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

int studyCalls = 0;

double itemValue(const StudyItem& it, double x)
{
    return it.logFlag == 1 ? std::exp(x) : x;
}

} // namespace

void PutFinalVariables(double* x)
{
    for (int i = 0; i < StudyItemCount; ++i) {
        const StudyItem& it = StudyItems[i];
        if (it.kind != 0)
            PutStudyVariable(it.cls, it.id, it.kind, itemValue(it, x[i]));
    }
}

double EvaluateStudyPoint(double* x, int n, double* c, int m)
{
    (void)n;
    (void)m;
    if (Esc_Sens)
        return 0;
    PutFinalVariables(x);
    RunStudyEvaluation();
    const OptStudy& s = *StudyBuffer;
    double obj = StudyObjectiveQuantity();
    if (s.obj.maximise == 1)
        obj = -obj;
    if (StudyObjectiveScale != 0)
        obj *= StudyObjectiveScale;
    int j = 0;
    for (const OptConstraintRecord& r : s.con)
        if (r.kind != 0 && r.type == 4)
            c[j++] = StudyQuantity(r.cls, r.id, r.kind) - r.bound1;
    for (int i = 0; i < StudyMark; ++i) {
        const StudyItem& it = StudyItems[i];
        if (it.boundType == 1) {
            c[j++] = x[i] - it.lower;
            c[j++] = it.upper - x[i];
        } else if (it.boundType == 2) {
            c[j++] = it.lower - x[i];
        } else if (it.boundType == 3) {
            c[j++] = x[i] - it.lower;
        }
    }
    for (const OptConstraintRecord& r : s.con) {
        if (r.kind == 0 || r.type == 4)
            continue;
        const double q = StudyQuantity(r.cls, r.id, r.kind);
        if (r.type == 1) {
            c[j++] = q - r.bound1;
            c[j++] = r.bound2 - q;
        } else if (r.type == 2) {
            c[j++] = r.bound1 - q;
        } else if (r.type == 3) {
            c[j++] = q - r.bound1;
        }
    }
    if (Dynamics != 0)
        DynaRestoreInitialState();
    ++studyCalls;
    return obj;
}

void SqpStudyCallback(int n,
                      int m,
                      int request,
                      double* x,
                      double* f,
                      double* g,
                      double* c,
                      double* a,
                      int lda,
                      int* status,
                      double* hdiag)
{
    if (Esc_Sens) {
        *status = -1;
        return;
    }
    if (request != 2) {
        IsCalcDerivatives = 1;
        *f = EvaluateStudyPoint(x, n, c, m);
        IsCalcDerivatives = 0;
        if (request == 1)
            return;
    }
    StudyLastObjective = *f;
    SaveAllToImg();
    IsCalcDerivatives = 1;
    std::vector<double> cPlus(std::size_t(m) + 1), cMinus(std::size_t(m) + 1);
    for (int i = 0; i < n; ++i) {
        const double s = StudySteps ? StudySteps[i] : 0.001;
        double h = s >= 0 ? std::fabs(x[i] * s) : std::fabs(s);
        if (s > 0.9999)
            h = s;
        if (h < 1e-6)
            h = 1e-6;
        const double xi = x[i];
        x[i] = xi + h;
        const double fPlus = EvaluateStudyPoint(x, n, cPlus.data(), m);
        x[i] = xi;
        g[i] = (fPlus - *f) / h;
        for (int j = 0; j < m; ++j)
            a[std::size_t(j) * lda + i] = (cPlus[std::size_t(j)] - c[j]) / h;
        RestoreAllFromImg();
        if (request == 3) {
            x[i] = xi - h;
            const double fMinus = EvaluateStudyPoint(x, n, cMinus.data(), m);
            x[i] = xi;
            hdiag[i] = (fMinus - 2 * *f + fPlus) / h / h;
            g[i] = (fPlus - fMinus) / (2 * h);
            RestoreAllFromImg();
        }
    }
    IsCalcDerivatives = 0;
    FreeAllImg();
}

int RunSqpStudy()
{
    studyCalls = 0;
    Esc_Calc = Esc_Sens = 0;
    StudyStopFlag = 0;
    const OptStudy& s = *StudyBuffer;
    const double tolerance = s.opt.tolerance > 0 ? double(s.opt.tolerance) : 0.001;
    const int maxit = s.opt.searchLimit > 0 ? s.opt.searchLimit : 100;
    const int n = StudyItemCount;
    const int m = StudyInequalities + StudyEqualities;
    const int meq = StudyEqualities;
    const auto nn = static_cast<std::size_t>(n), mm = static_cast<std::size_t>(m);
    std::vector<double> x(nn), g(nn + 1), c(mm + 1), a((mm + 1) * (nn + 1)), lambda(mm + 1);
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = StudyItems[i].value;
    double f = 0, f0 = 0;
    int status = 0, iterations = 0;
    sqp_solve(
        [](int nv, int mv, int request, const double* xx, double& ff, double* gg, double* cc,
           double* aa, int lda, int& st, double* hd) {
            SqpStudyCallback(nv, mv, request, const_cast<double*>(xx), &ff, gg, cc, aa, lda, &st,
                             hd);
        },
        n, m, meq, x.data(), f, g.data(), c.data(), a.data(), n + 1, lambda.data(), tolerance,
        s.opt.printLevel, StudyOutput, maxit, status, iterations, f0, true);
    PutFinalVariables(x.data());
    if (f > f0)
        status = 4;
    std::FILE* out = StudyOutput;
    if (out) {
        std::fputs("\nFinal Results:\n\n", out);
        // Every end other than convergence is named, so that the output never reads as a
        // solution when the search stopped short of one.
        if (status != 1) {
            char text[100] = {};
            Get_Stri(short(status < 0 ? 3608 : 3601 + status), text);
            std::fprintf(out, "%s\n\n", text);
        }
        std::fputs("Independent Variables in User Specified Engineering Units:\n\n", out);
        std::fputs("                               Initial Value    Final Value\n", out);
        for (int i = 0; i < n; ++i) {
            const StudyItem& it = StudyItems[i];
            char name[22] = {};
            std::memcpy(name, it.name, 21);
            std::fprintf(out, "%-20s X[%3d] =%15.6e  %15.6e\n", name, i,
                         Var_Show(itemValue(it, it.value), it.unitCode),
                         Var_Show(itemValue(it, x[std::size_t(i)]), it.unitCode));
        }
        double start = f0, final = f;
        if (s.obj.maximise == 1) {
            start = -start;
            final = -final;
        }
        std::fputs("\nObjective Function             Initial Value    Final Value\n", out);
        std::fprintf(out, "                             %15.6e  %15.6e\n",
                     Var_Show(start, s.obj.unitCode), Var_Show(final, s.obj.unitCode));
        std::fprintf(out, "\nNo. of SQP iterations = %d \n", iterations);
        std::fprintf(out, "No. of function calls = %d \n", studyCalls);
        if (s.obj.id == ReconciliationId)
            (void)ReconciliationObjective(1);
    }
    Esc_Calc = Esc_Sens = 0;
    run_sens = 0;
    StudyStopFlag = 0;
    return status;
}
