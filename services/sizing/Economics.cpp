// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Economic evaluation.
#include "services/sizing/Economics.h"

#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/casefiles.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"

#include <cmath>
#include <cstring>

namespace tav::economics {

EconomicsRecord defaults()
{
    EconomicsRecord r {};
    r.life = 10.0f;
    r.paymentsPerYear = 12.0f;
    r.interestRate = 10.0f;
    r.taxRate = 50.0f;
    r.discountRate = 5.0f;
    return r;
}

double presentValue(const std::vector<double>& v, double r)
{
    double s = 0.0;
    for (std::size_t k = 0; k < v.size(); ++k)
        s += v[k] / std::pow(1.0 + r / 100.0, double(k));
    return s;
}

double rateOfReturn(const std::vector<double>& v, bool& converged)
{
    double sum = 0.0;
    for (double x : v)
        sum += std::fabs(x);
    const double tol = std::max(1e-6 * sum, 0.01);
    double r = 5.0, b = presentValue(v, r);
    converged = true;
    for (int it = 0; it < 50; ++it) {
        if (std::fabs(b) < tol)
            return r;
        const double d = std::max(0.001 * std::fabs(r), 0.001);
        const double s = (presentValue(v, r + d) - b) / d;
        const double e = -b / s;
        if (std::fabs(e) < 0.0001)
            return r;
        double phi = 1.0, trial = r, g = b;
        for (;;) {
            trial = std::max(r + phi * e, -99.999);
            g = presentValue(v, trial);
            if (std::fabs(g) < std::fabs(b))
                break;
            phi /= 2.0;
            if (phi < 0.02)
                break; // the last trial is taken anyway
        }
        r = trial;
        b = g;
    }
    converged = false;
    return r;
}

EconomicsResult evaluate(const EconomicsRecord& rec)
{
    EconomicsResult out;
    const int life = int(rec.life);
    if (life < 1) {
        out.stop = 3113;
        return out;
    }
    if (rec.paymentsPerYear < 0.0f) {
        out.stop = 3114;
        return out;
    }
    const auto lifeF = float(life);
    // Loan: rate per payment and the level payment; a loan without interest is paid back in
    // equal parts.
    const float i = rec.interestRate / 100.0f / rec.paymentsPerYear;
    const int payments = int(rec.paymentsPerYear);
    const double n = double(rec.life) * double(rec.paymentsPerYear);
    float Q = 0.0f;
    if (i != 0.0f && std::isfinite(i))
        Q = float(double(i) * rec.loan / (1.0 - std::pow(1.0 + double(i), -n)));
    else if (n > 0.0)
        Q = float(rec.loan / n);
    float B = rec.loan;
    float T = rec.taxCredit * rec.investment / 100.0f;
    float L = 0.0f, W = rec.depreciable;
    const int method = int(rec.method);
    for (int j = 0; j < life; ++j) {
        EconomicsYear y;
        y.revenue = rec.revenueTable != 0 && j < 50 ? rec.revenues[j] : rec.revenue;
        y.cost = rec.costTable != 0 && j < 100 ? rec.costs[j] : rec.operatingCost;
        y.depreciation = method == 0 ? 2.0f * W / lifeF : (rec.depreciable - rec.salvage) / lifeF;
        W -= y.depreciation;
        for (int p = 0; p < payments; ++p) {
            const float owed = B * i;
            y.interest += owed;
            const float left = owed + rec.loan - Q;
            if (!(left >= 0.0f)) {
                out.stop = 3115;
                return out;
            }
            B = B + owed - Q;
        }
        float E = y.revenue - y.cost - y.depreciation - y.interest;
        float X = 0.0f;
        if (E < 0.0f) {
            L -= E;
        } else if (E - L < 0.0f) {
            L -= E;
        } else {
            E -= L;
            L = 0.0f;
            X = E * rec.taxRate / 100.0f - T;
            if (X >= 0.0f) {
                T = 0.0f;
            } else {
                T -= E * rec.taxRate / 100.0f;
                X = 0.0f;
            }
        }
        y.income = E;
        y.tax = X;
        y.cashFlow = E - X + y.depreciation;
        out.years.push_back(y);
    }
    out.bookValue = W;
    out.years.back().cashFlow += W;
    out.cumulative.assign(std::size_t(life) + 1, 0.0f);
    out.cumulative[0] = -rec.investment;
    for (int k = 1; k <= life; ++k)
        out.cumulative[std::size_t(k)] =
            out.cumulative[std::size_t(k - 1)] + out.years[std::size_t(k - 1)].cashFlow;
    double G = 0.0, H = 0.0, flows = 0.0;
    std::vector<double> V(std::size_t(life) + 1, 0.0);
    V[0] = -rec.investment;
    for (int k = 0; k <= life; ++k) {
        const double f = 1.0 / std::pow(1.0 + rec.discountRate / 100.0, double(k));
        const double cash =
            k == 0 ? double(out.cumulative[0]) : double(out.years[std::size_t(k - 1)].cashFlow);
        if (k > 0) {
            V[std::size_t(k)] = cash;
            flows += cash;
        }
        const double P = cash * f;
        out.factors.push_back(f);
        out.presentValues.push_back(P);
        out.npv += P;
        if (P > 0.0)
            G += P;
        else
            H += std::fabs(P);
    }
    out.pvRatio = G / (H + 1e-6);
    out.npvPercent = out.npv / (std::fabs(out.presentValues[0]) * life) * 100.0;
    out.roi = (flows / life) / std::fabs(double(rec.investment)) * 100.0;
    out.payback = 0;
    for (int k = 0; k <= life; ++k)
        if (out.cumulative[std::size_t(k)] > 0.0f) {
            out.payback = k;
            break;
        }
    out.rateOfReturn = rateOfReturn(V, out.rateConverged);
    return out;
}

} // namespace tav::economics

void economicsReport(const EconomicsRecord& rec)
{
    using namespace tav::economics;
    const int dest = Get_Rpt_Dest();
    Set_Rpt_Dest(83);
    Open_Report([](void*) { newpage_header(); }, nullptr);
    const EconomicsResult r = evaluate(rec);
    const int life = int(rec.life);
    if (r.stop == 3113 || r.stop == 3114) {
        prnmsg(r.stop);
    } else {
        prnmsg(3089);
        prnmsg(3079);
        prnmsg(3090, double(rec.investment));
        prnmsg(3091, double(rec.revenue));
        prnmsg(3092, double(rec.operatingCost));
        prnmsg(3093, double(rec.depreciable));
        prnmsg(3094, life);
        prnmsg(3095, double(rec.loan));
        prnmsg(3096, double(rec.paymentsPerYear));
        prnmsg(3097, double(rec.interestRate));
        prnmsg(3098, double(rec.taxCredit));
        prnmsg(3099, double(rec.taxRate));
        prnmsg(3100, double(rec.discountRate));
        newline();
        for (std::size_t j = 0; j < r.years.size(); ++j) {
            const EconomicsYear& y = r.years[j];
            prnmsg(3078, int(j + 1));
            prnmsg(3079);
            prnmsg(3080, double(y.revenue));
            prnmsg(3081, double(y.cost));
            prnmsg(3082, double(y.depreciation));
            prnmsg(3083, double(y.interest));
            prnmsg(3084, double(y.income));
            prnmsg(3085, double(rec.taxRate), double(y.tax));
            prnmsg(3086, double(y.income - y.tax));
            // The last year's printed cash flow is before the salvage of the book value.
            const bool last = j + 1 == std::size_t(life);
            prnmsg(3087, double(last ? y.cashFlow - r.bookValue : y.cashFlow));
            newline();
        }
        if (r.stop == 3115) {
            prnmsg(3115);
        } else {
            prnmsg(3088, double(r.bookValue));
            newline();
            newline();
            prnmsg(3101);
            prnmsg(3079);
            prnmsg(3102, double(rec.discountRate));
            newline();
            prnmsg(3103);
            prnmsg(3104);
            prnmsg(3079);
            for (int k = 0; k <= life; ++k) {
                const double cash =
                    k == 0 ? double(r.cumulative[0]) : double(r.years[std::size_t(k - 1)].cashFlow);
                prnmsg(3105, k, cash, double(r.cumulative[std::size_t(k)]),
                       r.factors[std::size_t(k)], r.presentValues[std::size_t(k)]);
            }
            prnmsg(3079);
            newline();
            prnmsg(3106, r.npv);
            prnmsg(3107, r.pvRatio);
            prnmsg(3108, r.npvPercent);
            prnmsg(3109, r.roi);
            prnmsg(3110, r.payback - 1, r.payback);
            newline();
            if (!r.rateConverged)
                prnmsg(3112);
            prnmsg(3111, r.rateOfReturn);
            newline();
        }
    }
    Close_Report();
    Set_Rpt_Dest(dest);
}

void VQ_Economics()
{
    EconomicsRecord rec {};
    short notEmpty = 0;
    const short fd = open_binary("$ECDATA", &notEmpty);
    bool whole = false;
    if (fd >= 0 && notEmpty != 0)
        whole = tav::fileReadAt(fd, &rec, sizeof rec, 0) == std::int64_t(sizeof rec);
    if (!whole)
        rec = tav::economics::defaults();
    int choice = 0;
    for (;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@EN01", "@EN00", 10, 32, 1, choice);
        const int life = int(rec.life);
        if (choice == 1) {
            (void)Do_SS_Form("ECDATA", &rec, 0, 0, sizeof rec);
        } else if (choice == 2) {
            if (life > 0 && rec.revenueTable != 0)
                (void)Do_SS_Form("REVENUE", rec.revenues, 0, 0, sizeof rec.revenues);
        } else if (choice == 3) {
            if (life > 0 && rec.costTable != 0)
                (void)Do_SS_Form("OP_COST", rec.costs, 0, 0, sizeof rec.costs);
        } else if (choice == 4) {
            economicsReport(rec);
        } else if (choice == 0 || choice == -1) {
            break;
        }
    }
    if (fd >= 0) {
        // A failed write leaves the file as it was.
        (void)!tav::fileWriteAt(fd, &rec, sizeof rec, 0);
        tav::fileClose(fd);
    }
}
