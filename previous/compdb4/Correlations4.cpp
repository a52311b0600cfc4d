// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The two-constant correlations and the ideal-gas heat-capacity fit.
#include "previous/compdb4/Correlations4.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIghc.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkLv.h"
#include "basekit/NkSt.h"
#include "basekit/NkVector.h"
#include "compdb/Correlations.h"
#include "compdb/Regression.h"
#include "compmgmt/NeutralFileRegress.h"
#include "platform/Host.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cmath>

namespace vq4 {

namespace {

/// Message 43113 at the first temperature that does not increase (starting from 0).
void checkIncreasing(const NkVector& x)
{
    double previous = 0.0;
    for (int i = 0; i < x.GetSize(); ++i) {
        // Written as a negation so that a NaN is caught along with equal and falling values. For
        // 300, 350, 350 the third value triggers the message; a first value of 0 or less does so
        // at once.
        if (!(x[i] > previous)) {
            BeepMsgBox(43113u, 0, 0, 0);
            // Stops after one message; the data stay unchanged and the caller is not told.
            return;
        }
        previous = x[i];
    }
}

template <class Record>
void unloadTwo(const Nkv* record, double& a, double& b)
{
    // Items read back from a record file are plain variable items: view their bytes.
    Record view(0);
    static_cast<Nkv&>(view) = *record;
    view.Unload(a, b);
}

} // namespace

double CalcST(const double& T, const double& Tc, double A, double n)
{
    const double tr = T / Tc;
    // At or above Tc the base 1 - tr would be zero or negative, and a negative base with a
    // fractional exponent gives NaN. Only the ratio counts, so T and Tc just need the same unit.
    // With A 0.108, n 0.967 and T/Tc 0.5 the result is about 0.055.
    return tr < 1.0 ? A * std::pow(1.0 - tr, n) : 0.0;
}

double CalcST(const Nkv* record, const double& T, const double& Tc)
{
    // Without a record both constants stay 0 and the result is 0.
    double A = 0.0, n = 0.0;
    if (record)
        unloadTwo<NkSt>(record, A, n);
    return CalcST(T, Tc, A, n);
}

void CalcST(const double& x, NkVector& a, NkBOOLVector&, double& y, NkVector& dyda)
{
    // Cleared first, so the early return leaves zero slopes, and the slope for Tc in element 0
    // stays 0 in every case.
    dyda.Reset(0.0);
    y = 0.0;
    const int count = a.GetSize();
    const double Tc = count > 0 ? a[0] : 0.0;
    if (x / Tc >= 1.0)
        return;
    const double u = 1.0 - x / Tc;
    const double A = count > 1 ? a[1] : 0.0;
    const double n = count > 2 ? a[2] : 0.0;
    if (count == 3) {
        // The return above guarantees u > 0 here, which the logarithm needs. For u 0.5, A 0.108
        // and n 0.967 the slopes are about -0.038 for n and 0.512 for A.
        dyda[2] = A * std::pow(u, n) * std::log(u);
        dyda[1] = std::pow(u, n);
    } else if (count == 2) {
        dyda[1] = 1.0; // the exponent taken as 0
    }
    y = CalcST(x, Tc, A, n);
}

void DataPrepST(NkVector& a, NkIntVector& ia, NkVector& x, NkVector&)
{
    // Starts at 1 because element 0 holds Tc. Only flags equal to 1 receive a start value, and
    // they become 2, so a second call does not overwrite it; constants with other flags keep their
    // values.
    for (int j = 1; j < a.GetSize() && j < ia.GetSize(); ++j)
        if (ia[j] == 1) {
            ia[j] = 2;
            a[j] = j == 1 ? 0.108 : 0.967;
        }
    checkIncreasing(x);
}

double CalcLV(const double& T, double A, double B)
{
    // B = 0 has its own form because 1/B would divide by zero. With A 578, B 269 and T 300 the
    // exponent is about -0.222 and the result about 0.60; at T = B it is 1.
    return B != 0.0 ? std::pow(10.0, A * (1.0 / T - 1.0 / B)) : std::pow(10.0, A / T);
}

double CalcLV(const Nkv* record, const double& T, const double&)
{
    double A = 0.0, B = 0.0;
    if (record)
        unloadTwo<NkLv>(record, A, B);
    return CalcLV(T, A, B);
}

void CalcLV(const double& x, NkVector& a, NkBOOLVector&, double& y, NkVector& dyda)
{
    const int count = a.GetSize();
    // Any other number of constants leaves y and the slopes as the caller passed them.
    if (count != 1 && count != 2)
        return;
    const double A = a[0];
    const double B = count == 2 ? a[1] : 0.0;
    if (count == 2)
        dyda[1] = B != 0.0 ? A / (B * B) : A * 1e10;
    if (B != 0.0) {
        dyda[0] = 1.0 / x - 1.0 / B;
        // This is the exponent itself, not the power of ten, to match the logarithms that
        // DataPrepLV puts into y.
        y = A * (1.0 / x - 1.0 / B);
    } else {
        dyda[0] = 1e10;
        y = -A * 1e10;
    }
}

void DataPrepLV(NkVector& a, NkIntVector& ia, NkVector& x, NkVector& y)
{
    for (int j = 0; j < a.GetSize() && j < ia.GetSize(); ++j)
        if (ia[j] == 1) {
            ia[j] = 2;
            a[j] = j == 0 ? 578.0 : 269.0;
        }
    checkIncreasing(x);
    for (int i = 0; i < y.GetSize(); ++i)
        y[i] = std::log10(y[i]);
}

NkIghc* RegressIGHC(const NkDippr* record, const double& Tc, int warn)
{
    unsigned equation = 0;
    double tmin = 0.0, vmin = 0.0, tmax = 0.0, vmax = 0.0, A = 0.0, B = 0.0, C = 0.0, D = 0.0,
           E = 0.0;
    if (record)
        record->Unload(equation, tmin, vmin, tmax, vmax, A, B, C, D, E);
    // The library equation works in K, so the critical temperature is converted before sampling.
    const double tcK = GetTemperature(Tc, 1);
    const double range = tmax - tmin;
    // Wider ranges get more samples: 200 to 1500 K spans 1300 and gets 51. Without a record the
    // range is 0, leaving a single sample.
    const int n = range <= 1.0 ? 1 : range <= 100.0 ? 11 : range <= 1000.0 ? 26 : 51;
    const double step = range / n;
    NkVector x(n, 0.0), y(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = tmin + i * step;
        x[i] = t;
        // J/kmol-K to the base unit, then to kcal/kmol-C.
        const double cp = record ? CalcDippr(record, t, tcK) : 0.0;
        y[i] = GetSpecificHeat(PutSpecificHeat(cp, 0.0, 2), 0.0, 3);
    }
    NkVector c(6, 0.0);
    NkIntVector flags(6, 1);
    const double chi2 = NeutralFileRegress(nullptr, CalcIGHC, c, flags, x, y, nullptr);
    // Makes sure six coefficients can be read below, whatever size the fit left the vector.
    c.ChangeSize(6);
    // The message is only a notice: the fitted record is returned either way.
    if (warn && chi2 > 26.0)
        PrintfMsgBox(43115u, 98u, chi2);
    auto* result = new NkIghc(0);
    result->Load(c[0], c[1], c[2], c[3], c[4], c[5]);
    return result;
}

} // namespace vq4
