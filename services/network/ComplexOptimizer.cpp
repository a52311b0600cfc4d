// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The complex-method optimiser and its random numbers.
#include "services/network/ComplexOptimizer.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/CompLoadState.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/flash/solvers.h"
#include "engine/jobreset.h"
#include "engine/thermo/JobComponents.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

void randux(short seed, short* next, double* r)
{
    // The product is taken as a 16-bit value, as the generator's period depends on it.
    auto value = std::int16_t(std::uint16_t(std::uint32_t(std::int32_t(seed) * 899) & 0xFFFFu));
    std::int32_t n = value;
    if (n < 0)
        n += 32768;
    *next = short(n);
    *r = double(n) / 32767.0;
}

REGRESS_DATA* r_data = nullptr;
short simple = 0;
short regress_print = 0;
short regress_row = 0;
short while_rate_regress = 0;
double diff_t = 0.0;
double diff_x[8] = {};
double diff_y[8] = {};
short diff_count = 0;
std::FILE* regress_plot_file = nullptr;
double* regress_plot_t = nullptr;
double* regress_plot_measured = nullptr;
double* regress_plot_calculated = nullptr;

namespace {

constexpr short SearchStatus = 570;
constexpr short Converged = 562;
constexpr short PoorFit = 563;
constexpr short NotConverged = 564;
constexpr short ConvergedAtRest = 4984;
constexpr short InfeasibleStart = 565;
constexpr short FeasibilityLost = 569;
constexpr short ParametersHeading = 1649;
constexpr int MaxParameters = 30;
constexpr short StartSeed = 1357;
constexpr short BipComponents = 1936;
constexpr short BipTwoComponents = 1931;
constexpr short BipThreeComponents = 1941;
constexpr short BipVleAverages = 1934;
constexpr short BipVleLargest = 1935;
constexpr short BipLleAverages = 1939;
constexpr short BipLleLargest = 1940;
constexpr short PurePointHeading = 3377;

[[maybe_unused]] const bool resetRegistered = [] {
    tav::registerJobReset([] {
        simple = regress_print = regress_row = 0;
        while_rgs_elec = while_rate_regress = 0;
        diff_count = 0;
        if (regress_plot_file)
            std::fclose(regress_plot_file);
        regress_plot_file = nullptr;
    });
    return true;
}();

/// The storage of one fit, behind the pointers of REGRESS_DATA.
struct Fit
{
    REGRESS_DATA d;
    std::vector<std::string> names;
    std::vector<double> x, g, xlo, xhi, glo, ghi, weight, data, reals;
    std::vector<short> ints;
    std::vector<std::array<char, 81>> nameText;
    RegressionResidual f = nullptr;

    void bind()
    {
        d.x = x.data();
        d.g = g.data();
        d.xlo = xlo.data();
        d.xhi = xhi.data();
        d.glo = glo.data();
        d.ghi = ghi.data();
        d.weight = weight.data();
        d.data = data.data();
        d.ints = ints.data();
        d.reals = reals.data();
        for (std::size_t i = 0; i < nameText.size(); ++i)
            d.names[i] = nameText[i].data();
    }

    /// The mean of the squared weighted residuals at x.
    double objective(double* at)
    {
        double sum = 0.0;
        for (int k = 0; k < d.ndata; ++k) {
            double res = 0.0;
            f(at, &data[std::size_t(k) * std::size_t(d.ncol)], ints.data(), reals.data(), &res);
            const double r = res * weight[std::size_t(k)];
            sum += r * r;
        }
        d.fobj = d.ndata > 0 ? sum / d.ndata : 0.0;
        return d.fobj;
    }

    bool feasible() const
    {
        for (int j = 0; j < d.ncons; ++j)
            if (g[std::size_t(j)] < glo[std::size_t(j)] || g[std::size_t(j)] > ghi[std::size_t(j)])
                return false;
        return true;
    }

    /// Evaluates the point (pulled halfway towards the centroid z while it breaks an output
    /// bound) with at most `tries` evaluations; false when it stayed infeasible.
    bool evaluate(std::vector<double>& at, const std::vector<double>& z, int tries, double& obj)
    {
        for (int t = 0; t < tries; ++t) {
            obj = objective(at.data());
            if (d.ncons <= 0 || feasible())
                return true;
            for (std::size_t i = 0; i < at.size(); ++i)
                at[i] = z[i] + (at[i] - z[i]) * 0.5;
        }
        return false;
    }
};

Fit* fit = nullptr;

/// Reads the data file; false when it cannot be read, holds no data points or asks for more
/// parameters than the name table holds.
bool readDataFile(const char* path, Fit& w)
{
    std::ifstream in(path ? path : "");
    if (!in)
        return false;
    std::string line;
    auto next = [&](std::istringstream& s) {
        if (!std::getline(in, line))
            return false;
        s = std::istringstream(line);
        return true;
    };
    std::istringstream s;
    REGRESS_DATA& d = w.d;
    if (!next(s) || !(s >> d.nvar >> d.ndata >> d.ncol >> d.ncons >> d.nint >> d.nreal >>
                      d.maxiter >> d.rtol >> d.atol))
        return false;
    if (d.nvar < 0 || d.nvar > MaxParameters || d.ndata < 1 || d.ncol < 1 || d.ncons < 0 ||
        d.nint < 0 || d.nreal < 0)
        return false;
    const auto n = std::size_t(d.nvar);
    w.x.assign(n, 0.0);
    w.xlo.assign(n, 0.0);
    w.xhi.assign(n, 0.0);
    w.nameText.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        std::string name;
        if (!next(s) || !(s >> w.x[i] >> w.xlo[i] >> w.xhi[i]))
            return false;
        s >> name;
        std::snprintf(w.nameText[i].data(), w.nameText[i].size(), "%s", name.c_str());
    }
    w.glo.assign(std::size_t(d.ncons), 0.0);
    w.ghi.assign(std::size_t(d.ncons), 0.0);
    w.g.assign(std::size_t(d.ncons), 0.0);
    for (int j = 0; j < d.ncons; ++j)
        if (!next(s) || !(s >> w.glo[std::size_t(j)] >> w.ghi[std::size_t(j)]))
            return false;
    w.ints.assign(std::size_t(d.nint) + 1, 0);
    for (int j = 0; j < d.nint; ++j)
        if (!next(s) || !(s >> w.ints[std::size_t(j)]))
            return false;
    w.reals.assign(std::size_t(d.nreal), 0.0);
    for (int j = 0; j < d.nreal; ++j)
        if (!next(s) || !(s >> w.reals[std::size_t(j)]))
            return false;
    w.weight.assign(std::size_t(d.ndata), 0.0);
    w.data.assign(std::size_t(d.ndata) * std::size_t(d.ncol), 0.0);
    for (int k = 0; k < d.ndata; ++k) {
        if (!next(s) || !(s >> w.weight[std::size_t(k)]))
            return false;
        for (int c = 0; c < d.ncol; ++c)
            if (!(s >> w.data[std::size_t(k) * std::size_t(d.ncol) + std::size_t(c)]))
                return false;
    }
    w.bind();
    return true;
}

/// The square residuals of the Broyden start: n data points spread over the table; a parameter
/// with equal bounds gives x - upper instead.
std::vector<int> startRows;

short startResiduals(short n, double* x, double* f, double* err)
{
    Fit& w = *fit;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const auto q = std::size_t(i);
        if (w.xlo[q] == w.xhi[q]) {
            f[i] = x[i] - w.xhi[q];
        } else {
            double res = 0.0;
            w.f(x, &w.data[std::size_t(startRows[q]) * std::size_t(w.d.ncol)], w.ints.data(),
                w.reals.data(), &res);
            f[i] = res;
        }
        sum += f[i] * f[i];
    }
    *err = n > 0 ? sum / n : 0.0;
    return 0;
}

void broydenStart(Fit& w)
{
    const int n = w.d.nvar, m = w.d.ndata;
    const auto size = std::size_t(n);
    startRows.assign(size, 0);
    if (n + 2 < m) {
        const int step = (m - 2) / n;
        for (int i = 0; i < n; ++i)
            startRows[std::size_t(i)] = std::min(1 + i * step, m - 1);
    } else {
        const int step = m / n;
        for (int i = 0; i < n; ++i)
            startRows[std::size_t(i)] = std::min(i * step, m - 1);
    }
    const std::vector<double> saved = w.x;
    w.ints[std::size_t(w.d.nint)] = 1;
    std::vector<double> maxStep(size), f(size), J(size * size, 0.0);
    for (std::size_t i = 0; i < size; ++i)
        maxStep[i] = (w.xhi[i] - w.xlo[i]) / 20.0;
    short status = 1;
    Broyden(1, 0, short(n), startResiduals, w.x.data(), 1e-8, 1e-8, 20, 0, w.xlo.data(),
            w.xhi.data(), maxStep.data(), f.data(), &status, J.data());
    w.ints[std::size_t(w.d.nint)] = 0;
    double mean = 0.0;
    for (double v : f)
        mean += v * v;
    mean /= n;
    if (status == 0 || (status == 3 && mean < 0.001)) {
        if (simple == 0) {
            dspmsg("Initialized by Broyden method.");
            newline();
            newline();
        }
        for (std::size_t i = 0; i < size; ++i) {
            w.xlo[i] = w.x[i] - (w.x[i] - w.xlo[i]) * 0.5;
            w.xhi[i] = w.x[i] + (w.xhi[i] - w.x[i]) * 0.5;
        }
    } else {
        w.x = saved;
        w.bind();
    }
}

/// The heading of the point lines of a vapour-liquid or liquid-liquid regression of two or three
/// components: the component names, the column titles with the temperature unit.
void pointHeading(short option)
{
    prnmsg(BipComponents);
    std::string names;
    for (short i = 0; i < nc; ++i) {
        char name[40] = "";
        DB_Get_Comp_Name(idcom[i], name);
        if (i > 0)
            names += " / ";
        names += name;
    }
    dspmsg("%s", names.c_str());
    newline();
    prnmsg(nc == 2 ? BipTwoComponents : BipThreeComponents);
    newline();
    prnmsg(short(nc + (option == 2 ? 1930 : 1935)), Get_Temperature_Str());
    newline();
}

/// The averages and the largest absolute values of the point errors after the point lines.
struct ErrorSummary
{
    double sumT = 0.0, maxT = 0.0;
    std::array<double, 8> sumX {}, maxX {}, sumY {}, maxY {};
    int points = 0;

    void add()
    {
        ++points;
        sumT += std::fabs(diff_t);
        maxT = std::max(maxT, std::fabs(diff_t));
        for (int i = 0; i < diff_count && i < 8; ++i) {
            const auto k = std::size_t(i);
            sumX[k] += std::fabs(diff_x[i]);
            maxX[k] = std::max(maxX[k], std::fabs(diff_x[i]));
            sumY[k] += std::fabs(diff_y[i]);
            maxY[k] = std::max(maxY[k], std::fabs(diff_y[i]));
        }
    }

    void print(short option) const
    {
        const double m = points > 0 ? double(points) : 1.0;
        const auto line = [&](short message, bool average) {
            prnmsg(message);
            if (option == 2) {
                dspmsg(" %7.2f", (average ? sumT / m : maxT));
            } else {
                for (int i = 0; i < diff_count && i < 8; ++i)
                    dspmsg(" %7.4f", average ? sumX[std::size_t(i)] / m : maxX[std::size_t(i)]);
            }
            for (int i = 0; i < diff_count && i < 8; ++i)
                dspmsg(" %7.4f", average ? sumY[std::size_t(i)] / m : maxY[std::size_t(i)]);
            newline();
        };
        line(option == 2 ? BipVleAverages : BipLleAverages, true);
        line(option == 2 ? BipVleLargest : BipLleLargest, false);
    }
};

/// Writes the two curves of the plot file from the plot arrays.
void writePlotCurves(int points)
{
    const auto clip = [](double v) { return std::clamp(v, -1e32, 1e32); };
    std::fprintf(regress_plot_file, "%d 0 Calculated Value\n", points);
    for (int k = 0; k < points; ++k)
        std::fprintf(regress_plot_file, "%13.5e %13.5e\n", clip(regress_plot_t[k]),
                     clip(regress_plot_calculated[k]));
    std::fprintf(regress_plot_file, "%d 1 Experimental Data\n", points);
    for (int k = 0; k < points; ++k)
        std::fprintf(regress_plot_file, "%13.5e %13.5e\n", clip(regress_plot_t[k]),
                     clip(regress_plot_measured[k]));
}

void finalReport(Fit& w, const std::vector<double>& best, double objective)
{
    if (simple == 1)
        return;
    regress_print = 1;
    const short option = bip_regress_option;
    const bool bipSummary = (option == 2 || option == 4) && nc < 4 && nc >= 2;
    if (bipSummary)
        pointHeading(option);
    if (w.d.ncol == 2) {
        newline();
        prnmsg(PurePointHeading);
        newline();
    }
    const auto points = std::size_t(std::max<short>(w.d.ndata, 0));
    std::vector<double> plotT, plotMeasured, plotCalculated;
    if (regress_plot_file) {
        plotT.assign(points, 0.0);
        plotMeasured.assign(points, 0.0);
        plotCalculated.assign(points, 0.0);
        regress_plot_t = plotT.data();
        regress_plot_measured = plotMeasured.data();
        regress_plot_calculated = plotCalculated.data();
    }
    ErrorSummary errors;
    std::vector<double> x = best;
    for (int k = 0; k < w.d.ndata; ++k) {
        regress_row = short(k + 1);
        diff_t = 0.0;
        std::fill(std::begin(diff_x), std::end(diff_x), 0.0);
        std::fill(std::begin(diff_y), std::end(diff_y), 0.0);
        double res = 0.0;
        w.f(x.data(), &w.data[std::size_t(k) * std::size_t(w.d.ncol)], w.ints.data(),
            w.reals.data(), &res);
        errors.add();
    }
    regress_row = 0;
    if (regress_plot_file) {
        writePlotCurves(w.d.ndata);
        regress_plot_t = regress_plot_measured = regress_plot_calculated = nullptr;
    }
    newline();
    if (bipSummary) {
        errors.print(option);
    } else {
        dspmsg("Average (Error)**2  = %g", objective);
        newline();
    }
    if (while_rate_regress == 0) {
        prnmsg(ParametersHeading);
        newline();
        for (int i = 0; i < w.d.nvar; ++i) {
            dspmsg("%6s = ", w.nameText[std::size_t(i)].data());
            dspmsg("%13.4e", x[std::size_t(i)]);
            newline();
        }
    }
    regress_print = 0;
}

} // namespace

short optimize(const char* path, RegressionResidual f, float* p, float* fmin)
{
    Esc_Calc = 0;
    Esc_Sens = 0;
    Fit w;
    w.f = f;
    if (!f || !readDataFile(path, w))
        return 1;
    fit = &w;
    r_data = &w.d;
    char status[128] = {};
    Get_Stri(SearchStatus, status);
    Display_One_Line_Message(status);
    const int n = w.d.nvar;
    const auto size = std::size_t(n);
    short result = 1;
    double fbest = 0.0;
    std::vector<double> answer;
    if (n >= 1 && n <= w.d.ndata)
        broydenStart(w);

    std::vector<std::vector<double>> points, outputs;
    std::vector<double> values;
    const std::vector<double> start = w.x;
    std::vector<double> centroid = w.x;
    auto finish = [&](const std::vector<double>& at, short code) {
        answer = at;
        result = code;
    };
    double obj = 0.0;
    std::vector<double> x = w.x;
    if (!w.evaluate(x, centroid, 1, obj)) {
        prnmsg(InfeasibleStart);
        newline();
        finish(x, 1);
    } else {
        points.push_back(x);
        values.push_back(obj);
        short seed = StartSeed;
        bool lost = false;
        for (int k = 1; k < 2 * n && !lost; ++k) {
            std::vector<double> y(size);
            for (std::size_t i = 0; i < size; ++i) {
                short next = 0;
                double r = 0.0;
                randux(seed, &next, &r);
                seed = next;
                const double lo = w.xlo[i], hi = w.xhi[i];
                if (while_rgs_elec != 0) {
                    y[i] = 0.2 * (lo + r * (hi - lo)) + 0.8 * start[i];
                } else if (while_rate_regress != 0) {
                    const double a = start[i] - 0.1 * (start[i] - lo);
                    const double b = start[i] + 0.1 * (hi - start[i]);
                    y[i] = a + r * (b - a);
                } else {
                    y[i] = lo + r * (hi - lo);
                }
            }
            if (!w.evaluate(y, centroid, 50, obj)) {
                prnmsg(FeasibilityLost, 1);
                newline();
                finish(y, 1);
                lost = true;
                break;
            }
            points.push_back(y);
            values.push_back(obj);
            for (std::size_t i = 0; i < size; ++i) {
                double sum = 0.0;
                for (const auto& q : points)
                    sum += q[i];
                centroid[i] = sum / double(points.size());
            }
        }
        int restSince = 0;
        double restLo = 1e300, restSpread = 1e300;
        for (int iter = 1; !lost; ++iter) {
            std::size_t worst = 0, best = 0;
            double hi = -1e20, lo = 1e20;
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (values[k] > hi) {
                    hi = values[k];
                    worst = k;
                }
                if (values[k] < lo) {
                    lo = values[k];
                    best = k;
                }
            }
            fbest = lo;
            char line[100];
            std::snprintf(line, sizeof line, "Iter = %4d, Min = %13.5e Max = %13.5e", iter, lo, hi);
            Display_One_Line_Message(line);
            // A complex whose best and spread no longer change has come to rest: its points
            // differ by less than the model's evaluations resolve, so that further steps give
            // the same values again. Where its values then agree to a thousandth the fit is
            // converged as closely as the objective can be resolved (a tolerance finer than that
            // could never be met); a complex at rest over values that differ widely is not.
            if (lo < restLo || (hi - lo) < 0.5 * restSpread) {
                restSince = iter;
                restLo = lo;
                restSpread = hi - lo;
            }
            const bool atRest = iter - restSince >= std::max(20, 10 * int(points.size())) &&
                                (hi - lo) <= 1e-3 * std::fabs(lo) + w.d.atol;
            const bool met =
                (hi - lo) - std::fabs(lo) * w.d.rtol - w.d.atol <= 0.0 || lo < w.d.atol;
            if (met || atRest) {
                if (simple == 0) {
                    prnmsg(met ? Converged : ConvergedAtRest, iter);
                    newline();
                    if (std::fabs(lo) > 0.03) {
                        prnmsg(PoorFit);
                        newline();
                    }
                }
                finish(points[best], 0);
                break;
            }
            if (iesc() != 0 || iter > w.d.maxiter || Esc_Calc != 0 || Esc_Sens != 0) {
                if (simple == 0) {
                    prnmsg(NotConverged, iter);
                    newline();
                }
                finish(points[best], 1);
                break;
            }
            // Reflect the worst point through the centroid of the others.
            std::vector<double> z(size, 0.0);
            for (std::size_t k = 0; k < points.size(); ++k)
                if (k != worst)
                    for (std::size_t i = 0; i < size; ++i)
                        z[i] += points[k][i];
            for (double& v : z)
                v /= double(points.size() - 1);
            std::vector<double> y(size);
            for (std::size_t i = 0; i < size; ++i) {
                y[i] = z[i] - 1.3 * (points[worst][i] - z[i]);
                if (y[i] >= w.xhi[i])
                    y[i] = w.xhi[i] - 0.1 * (w.xhi[i] - z[i]);
                else if (y[i] <= w.xlo[i])
                    y[i] = w.xlo[i] + 0.1 * (z[i] - w.xlo[i]);
            }
            if (!w.evaluate(y, z, 50, obj)) {
                prnmsg(FeasibilityLost, 2);
                newline();
                finish(y, 1);
                break;
            }
            bool better = false;
            for (std::size_t k = 0; k < points.size(); ++k)
                if (k != worst && obj < values[k])
                    better = true;
            if (!better) {
                for (std::size_t i = 0; i < size; ++i)
                    y[i] = z[i] + 0.5 * (y[i] - z[i]);
                if (!w.evaluate(y, z, 50, obj)) {
                    prnmsg(FeasibilityLost, 3);
                    newline();
                    finish(y, 1);
                    break;
                }
            }
            points[worst] = y;
            values[worst] = obj;
        }
    }
    for (std::size_t i = 0; i < size && i < answer.size(); ++i)
        p[i] = float(answer[i]);
    if (fmin)
        *fmin = float(fbest);
    finalReport(w, answer, fbest);
    r_data = nullptr;
    fit = nullptr;
    Esc_Calc = 0;
    Esc_Sens = 0;
    return result;
}

short RewriteRegressionStart(const char* in, const char* out, const float* p)
{
    std::ifstream src(in ? in : "");
    if (!src)
        return 1;
    std::string text, line;
    int nvar = 0;
    if (std::getline(src, line)) {
        text += line + "\n";
        std::istringstream(line) >> nvar;
    }
    for (int i = 0; i < nvar && std::getline(src, line); ++i) {
        double v = 0, lo = 0, hi = 0;
        std::string name;
        std::istringstream(line) >> v >> lo >> hi >> name;
        char buf[200];
        std::snprintf(buf, sizeof buf, "%e %e %e %s\n", double(p[i]),
                      std::max(double(p[i]) - 500.0, lo), std::min(double(p[i]) + 500.0, hi),
                      name.c_str());
        text += buf;
    }
    while (std::getline(src, line))
        text += line + "\n";
    // The start file is put in place whole, or left as it was and the rewrite fails.
    return tav::writeFileAtomic(out ? out : "", text) ? 0 : 1;
}
