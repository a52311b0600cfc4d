// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/RootSolver.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "forms/ReportOutput.h"

#include <algorithm>
#include <cmath>

namespace vqt {

namespace {

/// The solver's message: into the report or message window, and inside a flowsheet run, which
/// has neither, on the status line as well.
void solverMessage(const char* text)
{
    dspmsg("%s\n", text);
    if (module().moduleRunFlag == 1)
        Display_One_Line_Message(text);
}

} // namespace

double rtNewBis(const Residual& funcd, double x1, double x2, double guess, double xacc)
{
    double f = 0.0, df = 0.0;
    funcd(x1, &f, &df, x1, x2);
    const double f1 = f;
    funcd(x2, &f, &df, x1, x2);
    const double f2 = f;
    if (f1 == 0.0)
        return x1;
    if (f2 == 0.0)
        return x2;
    if ((f1 > 0.0 && f2 > 0.0) || (f1 < 0.0 && f2 < 0.0))
        solverMessage("Root must be bracketed in solver, rtNewBis().");
    double xl = f1 < 0.0 ? x1 : x2;
    double xh = f1 < 0.0 ? x2 : x1;
    double rts = guess;
    double dxold = std::fabs(x2 - x1);
    double dx = dxold;
    funcd(rts, &f, &df, xl, xh);
    for (int j = 1; j <= 200; ++j) {
        const bool leaves = ((rts - xh) * df - f) * ((rts - xl) * df - f) >= 0.0;
        if (leaves || std::fabs(2.0 * f) > std::fabs(dxold * df)) {
            dxold = dx;
            dx = 0.5 * (xh - xl);
            rts = xl + dx;
            if (rts == xl)
                return rts;
        } else {
            dxold = dx;
            dx = f / df;
            const double before = rts;
            rts -= dx;
            if (rts == before)
                return rts;
        }
        if (std::fabs(dx) < xacc)
            return rts;
        funcd(rts, &f, &df, xl, xh);
        if (f < 0.0)
            xl = rts;
        else
            xh = rts;
        if (Esc_Calc)
            return 0.0;
    }
    solverMessage("Maximum number of iterations exceeded in rtsafe.");
    return 0.0;
}

void SlopeByDifference(
    const std::function<double(double)>& g, double x, double* f, double* df, double lo, double hi)
{
    const double f0 = g(x);
    const double d = 0.005 * x;
    const double a = std::min(lo, hi), b = std::max(lo, hi);
    if (x - d < a)
        *df = (g(x + d) - f0) / d;
    else if (x + d > b)
        *df = (f0 - g(x - d)) / d;
    else
        *df = (g(x + d) - g(x - d)) / (2.0 * d);
    *f = f0;
}

} // namespace vqt
