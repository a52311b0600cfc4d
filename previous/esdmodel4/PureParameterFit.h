// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pure-component parameter fit of the ESD and SAFT add-ons: the shape, size and energy
/// parameters of one component fitted to its stored vapour-pressure correlation and its liquid
/// density at 298 K, by a coordinate pre-search and a Levenberg-Marquardt fit. Shared by both
/// add-ons through a description of what their models store and say.
#pragma once

#include "basekit/MsgBoxes.h"
#include "basekit/NkDippr.h"
#include "basekit/NkVector.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/RODERE/LevMarq.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vq4::eosfit {

/// What differs between the add-ons' fits.
struct FitRules
{
    const char* modelName;     ///< "ESD" or "SAFT", in the title
    bool narrowRangeMessages;  ///< the two messages of a range below 100 K
    bool failureAt298Message;  ///< the message of a failed liquid evaluation at 298 K
    bool densityInErrorFigure; ///< the error figure counts the density residual
    bool timeLimitIsWarning;   ///< solver code 5 warns and shows the result (else a failure)
    void (*putParameters)(PPData&, const double x[3]); ///< shape, size, energy
};

/// True (with the messages the rules ask for) when Tmax - Tmin [K] is below 100.
inline bool rangeTooNarrow(const FitRules& rules, double Tmin, double Tmax)
{
    if (Tmax - Tmin >= 100.0)
        return false;
    if (rules.narrowRangeMessages) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "Temperature range of %g -> %g is too narrow for good fit.", Tmin, Tmax);
        tav::host().messageBox(text, rules.modelName, tav::MbOk | tav::MbIconInformation);
        tav::host().messageBox(
            "Either broaden your range to 100 K or use the group contribution estimate.",
            rules.modelName, tav::MbOk | tav::MbIconInformation);
    }
    return true;
}

/// The running fit, reached by the residual function.
template <class Model>
struct FitContext
{
    Model* model = nullptr;
    PPData* data = nullptr;
    const FitRules* rules = nullptr;
    double rhoL = 0.0, p0 = 0.0;
    double T[16] = {};
    double P[16] = {};
};

template <class Model>
FitContext<Model>*& runningFit()
{
    static FitContext<Model>* s_fit = nullptr;
    return s_fit;
}

/// P_sat [bar] of the correlation values A..E: exp(A + B/T + C ln T + D T^E) / 1e5.
inline double vapourPressureBar(const double c[5], double T)
{
    return std::exp(c[0] + c[1] / T + c[2] * std::log(T) + c[3] * std::pow(T, c[4])) / 100000.0;
}

template <class Model>
void residualsOfFit(unsigned m, unsigned, unsigned, double* x, double* r, double**, double*)
{
    FitContext<Model>& f = *runningFit<Model>();
    f.rules->putParameters(*f.data, x);
    NkVector z(1, 1.0), lnL(1, 0.0), lnV(1, 0.0);
    double ZL = 0.0, ZV = 0.0, HL = 0.0, HV = 0.0;
    f.model->status = 0;
    if (f.model->EvaluatePhase(z, 298.0, f.p0, true, lnL, ZL, HL) != 0) {
        if (f.rules->failureAt298Message) {
            char text[96];
            std::snprintf(text, sizeof text, "Error code @298K=%d, try another guess",
                          f.model->status);
            tav::host().messageBox(text, f.rules->modelName, tav::MbOk | tav::MbIconError);
        }
        for (unsigned k = 0; k < m; ++k)
            r[k] = 1e33;
        return;
    }
    r[0] = 100.0 * (f.rhoL - f.p0 / (ZL * 298.0 * 83.1434)) / f.rhoL;
    for (unsigned k = 1; k < m; ++k) {
        f.model->status = 0;
        const int sl = f.model->EvaluatePhase(z, f.T[k], f.P[k], true, lnL, ZL, HL);
        f.model->status = 0;
        const int sv = f.model->EvaluatePhase(z, f.T[k], f.P[k], false, lnV, ZV, HV);
        r[k] = sl == 0 && sv == 0 ? 100.0 * (std::exp(lnL[0] - lnV[0]) - 1.0) : 5.0 * r[k - 1];
    }
}

/// The sum of squares of the 16 residuals at x.
template <class Model>
double sumOfSquares(const double x[3])
{
    double xs[3] = {x[0], x[1], x[2]}, r[16];
    residualsOfFit<Model>(16, 3, 0, xs, r, nullptr, nullptr);
    double s = 0.0;
    for (double v : r)
        s += v * v;
    return s;
}

/// Fits x = (shape, size, energy) of the one component of @p data (position 0) between Tmin and
/// Tmax [K]. Returns 0 when the range is narrower than 100 K, else 1 with x fitted (or the start
/// values where no fit ran) and the result shown; the error figure [%] when asked.
template <class Model>
int fitPureParameters(const FitRules& rules,
                      PPData& data,
                      Model& model,
                      unsigned compID,
                      double Tmin,
                      double Tmax,
                      double x[3],
                      double* errorFigure = nullptr)
{
    auto box = [&](const std::string& text) {
        tav::host().messageBox(text, rules.modelName, tav::MbOk | tav::MbIconInformation);
    };
    char text[160];
    if (rangeTooNarrow(rules, Tmin, Tmax))
        return 0;
    const PPDataBase* db = GetCOMPDB();
    const std::string name = db ? db->GetCompName(compID) : std::string();
    std::snprintf(text, sizeof text, "Vapor pressure of %s by %s \n", name.c_str(),
                  rules.modelName);
    const std::string title = text;
    const NkDippr* vp = data.GetSize() > 0 ? data.GetDVP(0) : nullptr;
    double v[9] = {};
    unsigned eq = 0;
    const int optional =
        vp ? vp->Unload(eq, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]) : 0;
    if (optional == 0) { // no correlation, or one without its coefficients
        PrintfMsgBox(55037, compID);
        model.status = 11;
        return 1;
    }
    const double* coef = v + 4;
    const double Tc = data.GetTcK(0);
    const double trHi = std::min(Tmax / Tc, 0.95), trLo = Tmin / Tc;
    if (trLo < 0.45 && trHi >= 0.95) {
        box("Warning: very wide temperature range");
        box("You may want to narrow temperature limits");
    }
    FitContext<Model> fit;
    fit.model = &model;
    fit.data = &data;
    fit.rules = &rules;
    fit.rhoL = data.GetMW(0) > 0.0 ? data.GetSG(0) / data.GetMW(0) : 0.0;
    fit.p0 = vapourPressureBar(coef, 298.0);
    fit.T[0] = 298.0;
    fit.P[0] = fit.p0;
    for (int k = 1; k < 16; ++k) {
        fit.T[k] = trLo * Tc + k * (trHi - trLo) * Tc / 15.0;
        fit.P[k] = vapourPressureBar(coef, fit.T[k]);
    }
    runningFit<Model>() = &fit;

    // Pre-search: the first p parameters in turn, each tried 5 % down, then 5 % up.
    for (int p = 1; p <= 3; ++p)
        for (int pass = 0; pass < 11; ++pass)
            for (int j = 0; j < p; ++j) {
                const double old = x[j], base = sumOfSquares<Model>(x);
                x[j] = old / 1.05;
                if (sumOfSquares<Model>(x) < base)
                    continue;
                x[j] = old * 1.05;
                if (sumOfSquares<Model>(x) < base)
                    continue;
                x[j] = old;
            }

    std::vector<double> fvec(16), diag(3, 1.0), qtf(3), storage(48);
    std::vector<int> ipvt(3);
    std::vector<double*> rows(16);
    for (int i = 0; i < 16; ++i)
        rows[std::size_t(i)] = storage.data() + std::size_t(i) * 3;
    int info = 0, nfev = 0;
    LEVMARQ solver(3, 16, 0, nullptr, nullptr);
    solver.Lmdif(residualsOfFit<Model>, x, fvec.data(), 1e-4, 1e-4, 1e-4, 111, 1e-6, diag.data(), 1,
                 1e-4, 6, info, nfev, rows.data(), 16, ipvt.data(), qtf.data());
    const int code = info >= 1 && info <= 3 ? 0 : (info == 0 ? 3 : info);
    double r[16];
    residualsOfFit<Model>(16, 3, 0, x, r, nullptr, nullptr);
    runningFit<Model>() = nullptr;
    double sum = 0.0;
    for (int k = rules.densityInErrorFigure ? 0 : 1; k < 16; ++k)
        sum += r[k] * r[k];
    const double error = std::sqrt(sum / 16.0);
    if (errorFigure)
        *errorFigure = error;
    if (code == 0 || (code == 5 && rules.timeLimitIsWarning)) {
        if (code == 5) {
            box("Warning: Time limit exceeded.");
            box("Copy results to input and restart regression.");
        }
        box(title);
        if (error < 10.0)
            std::snprintf(text, sizeof text, "Success! Avg. Error in Vapor Pressure = %6.2f%%",
                          error);
        else
            std::snprintf(text, sizeof text,
                          "Warning!! Avg.VP Error = %6.2f%%, Try narrowing T limits.", error);
        box(text);
    } else {
        box("Error:  Nonlinear regression failed");
        model.status = 12;
    }
    return 1;
}

/// The pure-component regression export of an add-on: start values copied to the nine outputs,
/// the component's own one-component list and model, the site values stored as given, the fit,
/// and the fitted shape, size and energy in their outputs.
struct PureFitArguments
{
    double *b, *c, *eok;
    int* ndLin;
    double *kaLin, *dhLin;
    int* ndBin;
    double *kaBin, *dhBin;
    unsigned compID;
    const NkCOMPDBArray* data;
    double *Tmin, *Tmax;
    int ndLinIn;
    double *kaLinIn, *dhLinIn;
    int ndBinIn;
    double *kaBinIn, *dhBinIn, *bIn, *cIn, *eokIn;
};

template <class Model>
int runPureRegression(const FitRules& rules,
                      void (*putSites)(PPData&, int nd, double ka, double dh),
                      const PureFitArguments& a)
{
    if (!a.b || !a.c || !a.eok || !a.ndLin || !a.kaLin || !a.dhLin || !a.ndBin || !a.kaBin ||
        !a.dhBin || !a.Tmin || !a.Tmax || !a.kaLinIn || !a.dhLinIn || !a.kaBinIn || !a.dhBinIn ||
        !a.bIn || !a.cIn || !a.eokIn)
        return 0;
    if (rangeTooNarrow(rules, *a.Tmin, *a.Tmax))
        return 0;
    *a.b = *a.bIn;
    *a.c = *a.cIn;
    *a.eok = *a.eokIn;
    *a.ndLin = a.ndLinIn;
    *a.kaLin = *a.kaLinIn;
    *a.dhLin = *a.dhLinIn;
    *a.ndBin = a.ndBinIn;
    *a.kaBin = *a.kaBinIn;
    *a.dhBin = *a.dhBinIn;
    PPData one(a.compID, a.data, 0, nullptr);
    Model model(one);
    putSites(one, a.ndLinIn, *a.kaLinIn, *a.dhLinIn);
    double x[3] = {*a.cIn, *a.bIn, *a.eokIn};
    const int result = fitPureParameters(rules, one, model, a.compID, *a.Tmin, *a.Tmax, x);
    *a.c = x[0];
    *a.b = x[1];
    *a.eok = x[2];
    return result;
}

} // namespace vq4::eosfit
