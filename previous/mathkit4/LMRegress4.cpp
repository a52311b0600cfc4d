// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression with its trace and plot.
#include "previous/mathkit4/LMRegress4.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkVector.h"
#include "basekit/NumericValues.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "compdb/Regression.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vq4 {

namespace {

std::string printf1(const char* format, double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

bool isShortPolynomialModel(LMModelFunction funcs, int parameters)
{
    if (parameters >= 3)
        return false;
    const auto address = reinterpret_cast<const void*>(funcs);
    return address == reinterpret_cast<const void*>(&CalcDippr100) ||
           address == reinterpret_cast<const void*>(&CalcIGHC) ||
           address == reinterpret_cast<const void*>(
                          static_cast<void (*)(const double&, ::NkVector&, ::NkBOOLVector&, double&,
                                               ::NkVector&)>(&CalcPolynomial));
}

/// Writes the trace lines and updates the plot after every step of the fit.
class TraceAndPlot : public LMObserver
{
public:
    TraceAndPlot(LMModelFunction funcs, bool trace, NkXYDoc* plot, int parameters)
        : m_funcs(funcs)
        , m_trace(trace)
        , m_plot(plot)
        , m_ma(parameters)
    {}

    void Begin(const ::NkVector& x, const ::NkVector& y) override
    {
        m_x = x;
        m_y = y;
    }

    void Step(int iteration, double chisq, double alamda, const ::NkVector& a) override
    {
        if (m_trace) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "Iteration # %2u      chi-squared: %.5g    alamda: %.5g",
                          static_cast<unsigned>(iteration), chisq, alamda);
            MsgWinAddLine(line);
            std::string names, values;
            for (int j = 0; j < m_ma; ++j) {
                std::snprintf(line, sizeof line, "           a[%u] ", static_cast<unsigned>(j));
                names += line;
                values += printf1("%15.4g ", a[j]);
            }
            MsgWinAddLine(names);
            MsgWinAddLine(values);
            MsgWinAddLine();
        }
        if (m_plot && m_plot->IsOpen()) {
            ::NkVector ycalc(m_x.GetSize(), 0.0), dyda(m_ma, 0.0), params(a);
            ::NkBOOLVector all(m_ma, 1);
            for (int i = 0; i < m_x.GetSize(); ++i)
                m_funcs(m_x[i], params, all, ycalc[i], dyda);
            auto* sets = new NkObArray;
            sets->Add(nullptr); // keeps the data curve
            sets->Add(new PlotSet(m_x, ycalc, "Regressed", 2));
            m_plot->ReplacePoints(sets, 1);
        }
    }

    void End(const ::NkMatrix& covariance) override
    {
        if (!m_trace)
            return;
        std::string line = "Uncertainties:  ";
        for (int i = 0; i < covariance.GetRows(); ++i)
            line += printf1("%.4g  ", std::sqrt(covariance(i, i)));
        MsgWinAddLine(line);
        MsgWinAddLine(std::string(80, '-'));
        MsgWinAddLine();
    }

private:
    LMModelFunction m_funcs;
    bool m_trace;
    NkXYDoc* m_plot;
    int m_ma;
    ::NkVector m_x;
    ::NkVector m_y;
};

} // namespace

double LMRegress(LMPrepareFunction init,
                 LMModelFunction funcs,
                 ::NkVector& a,
                 ::NkIntVector& ia,
                 ::NkVector& x,
                 ::NkVector& y,
                 double* sig)
{
    std::string name;
    GetSysString(name, ::GetTraceRegressKey());
    bool trace = !name.empty();
    bool plot = GetSysYes(::GetPlotRegressKey()) != 0;
    if (plot && name.empty()) {
        name = "Regress.Dmp";
        trace = true;
    }
    if (plot && isShortPolynomialModel(funcs, a.GetSize()))
        plot = false;
    if (trace)
        MsgWinOpen("Regression Trace", GetWorkPathPrefix() + name);

    NkXYDoc* document = nullptr;
    if (plot) {
        // The data, prepared as the fit will see them, for the plot's two curves.
        ::NkVector xc(x), yc(y), ac(a);
        ::NkIntVector iac(ia);
        if (init)
            init(ac, iac, xc, yc);
        auto* sets = new NkObArray;
        sets->Add(new PlotSet(xc, yc, "Target", 0));
        sets->Add(new PlotSet(xc, yc, "Regressed", 2));
        auto* values = new PlotVals(sets);
        values->title = "Regression Plot";
        values->xLabel = "X Axis";
        values->yLabel = "Y Axis";
        document = new NkXYDoc(values);
        document->SetTitle("Plot Window");
        LaunchNewDocument(document);
    }

    TraceAndPlot observer(funcs, trace, document, a.GetSize());
    const double chisq = ::LMRegress(init, funcs, a, ia, x, y, sig, &observer);

    if (document && document->IsOpen() && document->IsShown()) {
        BeepMsgBox(std::string("To proceed ...\r\nclose the plot window\r\n<use ControL / Close>"),
                   0, 0, 0);
        while (document->IsOpen() && document->IsShown())
            tav::host().processEvents();
    }
    return chisq;
}

} // namespace vq4
