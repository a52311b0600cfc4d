// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Regression forms of the correlations and the data preparations of their fits.
#include "compdb/Regression.h"

#include "basekit/FileNames.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkVector.h"
#include "compdb/Environment.h"
#include "compdb/Messages.h"
#include "platform/Files.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Supplies what a coefficient fit needs: the Calc functions give a correlation's value and its
// partial derivatives at one temperature, and the DataPrep functions ready the start values and
// the measured data beforehand. Flags steer the preparation: 1 asks for a start value and 2 says
// it was written. Forms that return ln Y can only be compared with data in ln Y, so several
// preparations replace y by its logarithm in place and must run just once on a data set. A
// separate reader loads a table of group factors. The constant below keeps 1 - T/Tc at or above
// about 1.2e-7, so logarithms and divisions near Tc stay finite.
constexpr double TrCritical = 1.0 - 1.0 / 8388608.0;

// Lets a short coefficient vector stand for one whose missing tail is zero.
double coef(const NkVector& c, int k)
{
    return k < c.GetSize() ? c[k] : 0.0;
}

// Sums c[k]·T^k with a running power, which is also the partial derivative by c[k]. For c = {1, 2,
// 3} and T = 2 the value is 1 + 4 + 12 = 17 and d = {1, 2, 4}. A size outside 1 to maxN leaves
// value and d as the caller had them; d needs room for n entries.
void polynomial(const double& T, const NkVector& c, int maxN, double& value, NkVector& d)
{
    const int n = c.GetSize();
    if (n < 1 || n > maxN)
        return;
    double y = 0.0;
    double tk = 1.0;
    for (int k = 0; k < n; ++k) {
        y += c[k] * tk;
        d[k] = tk;
        tk *= T;
    }
    value = y;
}

/// Writes a start value for a flagged coefficient and marks it prepared.
void start(NkVector& c, NkIntVector& flags, int k, double v)
{
    // Both sizes are tested because the flag vector may be longer or shorter than the
    // coefficients. A flag other than 1 keeps the caller's coefficient.
    if (k < c.GetSize() && k < flags.GetSize() && flags[k] == 1) {
        c[k] = v;
        flags[k] = 2;
    }
}

// Starts from 0 and demands a strict rise, so a first temperature of zero or below, a repeated one
// such as 300, 300, or a NaN also warns. It only warns: the data are not sorted and the
// preparation goes on.
void checkOrder(const NkVector& t)
{
    double last = 0.0;
    for (int i = 0; i < t.GetSize(); ++i) {
        if (!(t[i] > last)) {
            tav::compdb::messageBox(
                "WARNING: Regression data is not\r\nsorted in increasing X order");
            // One message is enough, however many points are out of order.
            return;
        }
        last = t[i];
    }
}

// Overwrites the measured values, which must be positive for a finite result.
void logValues(NkVector& y)
{
    for (int i = 0; i < y.GetSize(); ++i)
        y[i] = std::log(y[i]);
}

/// Start values by index from @p first; other flagged indices get @p other when given.
void defaults(NkVector& c,
              NkIntVector& flags,
              int first,
              std::initializer_list<std::pair<int, double>> values,
              bool otherZero)
{
    for (int k = first; k < c.GetSize() && k < flags.GetSize(); ++k) {
        // Held coefficients and those already prepared are passed over, so a second call changes
        // nothing.
        if (flags[k] != 1)
            continue;
        bool named = false;
        for (const auto& [i, v] : values)
            if (i == k) {
                start(c, flags, k, v);
                named = true;
            }
        // Without otherZero, a flagged index missing from the list keeps both its coefficient and
        // its flag of 1.
        if (!named && otherZero)
            start(c, flags, k, 0.0);
    }
}

} // namespace

void CalcDippr100(
    const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    polynomial(T, c, 5, value, d);
}

// The same power series as CalcDippr100, with room for a sixth coefficient.
void CalcIGHC(const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    polynomial(T, c, 6, value, d);
}

// The sum is returned as it stands, with no exponential taken. Four coefficients are refused
// because the power term needs both its factor c[3] and its exponent c[4].
void CalcDippr101(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d)
{
    const int n = c.GetSize();
    if (n != 2 && n != 3 && n != 5)
        return;
    double y = c[0] + c[1] / T;
    d[0] = 1.0;
    d[1] = 1.0 / T;
    if (n >= 3) {
        y += c[2] * std::log(T);
        d[2] = std::log(T);
    }
    if (n == 5) {
        const double te = std::pow(T, c[4]);
        y += c[3] * te;
        d[3] = te;
        // The exponent is the one coefficient that enters nonlinearly; its derivative is worked
        // out only when its flag is set and is 0 otherwise.
        d[4] = f.GetSize() > 4 && f[4] ? c[3] * te * std::log(T) : 0.0;
    }
    value = y;
}

// Returns ln of A·T^B / (1 + C/T + D/T²), so the derivatives are relative ones: A gives 1/A and B
// gives ln T.
void CalcDippr102(
    const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    const int n = c.GetSize();
    if (n < 2 || n > 4)
        return;
    const double A = c[0], B = c[1], C = coef(c, 2), D = n == 4 ? c[3] : 0.0;
    const double q = A * std::pow(T, B) / (1.0 + C / T + D / (T * T));
    // A quotient that is not positive has no logarithm, so the sentinel takes its place.
    value = q > 0.0 ? std::log(q) : -RegressionBig;
    d[0] = A != 0.0 ? 1.0 / A : RegressionBig;
    d[1] = std::log(T);
    // This is -(1/T) divided by the denominator, multiplied through by T. With T = 400, C = 200
    // and D = 0 it is -1/600.
    if (n >= 3)
        d[2] = -1.0 / (T + C + D / T);
    if (n == 4)
        d[3] = -1.0 / (T * T + C * T + D);
}

// Gives A + B·exp(-C/T^D) itself, not its logarithm. All four coefficients are required.
void CalcDippr103(
    const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    if (c.GetSize() != 4)
        return;
    const double A = c[0], B = c[1], C = c[2], D = c[3];
    const double td = std::pow(T, D);
    const double e = std::exp(-C / td);
    value = A + B * e;
    d[0] = 1.0;
    d[1] = e;
    d[2] = -B * e / td;
    d[3] = B * C * std::log(T) * e / td;
}

// Linear in its coefficients, so each derivative is the matching inverse power of T (0, 1, 3, 8
// and 9) and does not depend on c.
void CalcDippr104(
    const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    const int n = c.GetSize();
    if (n < 2 || n > 5)
        return;
    const double t3 = T * T * T;
    const double t8 = t3 * t3 * T * T;
    const double basis[5] = {1.0, 1.0 / T, 1.0 / t3, 1.0 / t8, 1.0 / (t8 * T)};
    double y = 0.0;
    for (int k = 0; k < n; ++k) {
        y += c[k] * basis[k];
        d[k] = basis[k];
    }
    value = y;
}

// Returns ln of A / B^(1 + (1 - T/C)^D). At or above T = C the power term is taken as 0, which
// leaves ln(A/B): A = 1 and B = 0.25 give ln 4, about 1.386.
void CalcDippr105(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d)
{
    if (c.GetSize() != 4)
        return;
    const double A = c[0], B = c[1], C = c[2], D = c[3];
    const double tau = C > 0.0 ? 1.0 - T / C : 0.0;
    const double p = tau > 0.0 ? std::pow(tau, D) : 0.0;
    // A is tested before B, so when neither is positive the negative sentinel wins.
    if (A <= 0.0)
        value = -RegressionBig;
    else if (B <= 0.0)
        value = RegressionBig;
    else
        value = std::log(A) - (1.0 + p) * std::log(B);
    d[0] = A != 0.0 ? 1.0 / A : 0.0;
    d[1] = B != 0.0 ? -(1.0 + p) / B : 0.0;
    // ln B does not exist here, so the derivatives by C and D get the sentinel and the function
    // ends before taking it.
    if (B <= 0.0) {
        d[2] = RegressionBig;
        d[3] = RegressionBig;
        return;
    }
    const double lnB = std::log(B);
    // Follows from d(tau)/dC = T/C². The flag for C must be set, and tau must not be 0 because it
    // is a divisor.
    d[2] = (f.GetSize() > 2 && f[2] && C != 0.0 && tau != 0.0) ? -lnB * D * p * T / (tau * C * C)
                                                               : 0.0;
    d[3] = (C != 0.0 && tau > 0.0) ? -lnB * p * std::log(tau) : 0.0;
}

// Returns ln of A·(1 - Tr)^(B + C·Tr + D·Tr² + E·Tr³), where Tr = T/c[0]. Everything is zeroed
// first, so d[0] stays 0 and the fit sees no influence of c[0].
void CalcDippr106(
    const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    const int n = c.GetSize();
    for (int k = 0; k < d.GetSize(); ++k)
        d[k] = 0.0;
    value = 0.0;
    if (n < 1)
        return;
    const double tr = T / c[0];
    // Written as a negated comparison so that a NaN ratio also leaves with the zeros set above.
    if (!(tr < TrCritical))
        return;
    const double A = coef(c, 1);
    if (n < 3 || n > 6 || A <= 0.0) {
        value = -RegressionBig;
        return;
    }
    const double l = std::log(1.0 - tr);
    const double B = coef(c, 2), C = n > 3 ? c[3] : 0.0, D = n > 4 ? c[4] : 0.0,
                 E = n > 5 ? c[5] : 0.0;
    // The exponent polynomial is nested, which gives the derivatives l, Tr·l, Tr²·l and Tr³·l
    // below.
    value = std::log(A) + l * (B + tr * (C + tr * (D + tr * E)));
    d[1] = 1.0 / A;
    d[2] = l;
    if (n > 3)
        d[3] = tr * l;
    if (n > 4)
        d[4] = tr * tr * l;
    if (n > 5)
        d[5] = tr * tr * tr * l;
}

// Gives A + B·(x/sinh x)² + D·(z/cosh z)² with x = C/T and z = E/T. Three coefficients drop the
// cosh term; other counts except five leave the outputs untouched.
void CalcDippr107(
    const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    const int n = c.GetSize();
    if (n != 3 && n != 5)
        return;
    const double A = c[0], B = c[1], C = c[2];
    const double D = n == 5 ? c[3] : 0.0, E = n == 5 ? c[4] : 0.0;
    const double x = C / T;
    const double sh = std::sinh(x), ch = std::cosh(x);
    // x/sinh x tends to 1 as x goes to 0, so the limit replaces 0/0 when C is 0.
    const double s = x != 0.0 ? x / sh : 1.0;
    const double z = E / T;
    const double shE = std::sinh(z), chE = std::cosh(z);
    const double cz = z / chE;
    value = A + B * s * s + D * cz * cz;
    d[0] = 1.0;
    d[1] = s * s;
    // Product rule on (x/sinh x)²; at C = 0 the slope is 0, again set directly to avoid 0/0.
    d[2] = x != 0.0
               ? 2.0 * B * C / (T * T * sh * sh) - 2.0 * B * C * C * ch / (T * T * T * sh * sh * sh)
               : 0.0;
    if (n == 5) {
        d[3] = cz * cz;
        d[4] = 2.0 * D * E / (T * T * chE * chE) -
               2.0 * D * E * E * shE / (T * T * T * chE * chE * chE);
    }
}

// Works in t = 1 - T/c[0] and returns the value itself. At or near c[0] and above it the value and
// derivatives are all 0, which keeps A²/t finite; d[0] is 0 in every case.
void CalcDippr114(
    const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    const int n = c.GetSize();
    for (int k = 0; k < d.GetSize(); ++k)
        d[k] = 0.0;
    value = 0.0;
    if (n < 1 || !(T / c[0] < TrCritical))
        return;
    // With an unsupported count all coefficients are read as 0, so the value comes out as 0 and
    // the derivatives stay cleared.
    const bool ok = n >= 3 && n <= 5;
    const double A = ok ? c[1] : 0.0, B = ok ? c[2] : 0.0, C = ok && n > 3 ? c[3] : 0.0,
                 D = ok && n > 4 ? c[4] : 0.0;
    const double t = 1.0 - T / c[0];
    const double t2 = t * t;
    value = A * A / t + B - 2.0 * A * C * t - A * D * t2 - C * C * t2 * t / 3.0 -
            C * D * t2 * t2 / 2.0 - D * D * t2 * t2 * t / 5.0;
    if (!ok)
        return;
    d[1] = 2.0 * A / t - 2.0 * C * t - D * t2;
    d[2] = 1.0;
    if (n > 3)
        d[3] = -2.0 * A * t - C * t2 * t / 1.5 - D * t2 * t2 / 2.0;
    if (n > 4)
        d[4] = -A * t2 - C * t2 * t2 / 2.0 - D * t2 * t2 * t / 2.5;
}

// The terms use 1.8·T, so the coefficients belong to that scale: T = 300 gives 1/540, ln 540, 540
// and 1. The constant comes last and is present only with four coefficients.
void CalcHenry(const double& T, const NkVector& c, const NkBOOLVector&, double& value, NkVector& d)
{
    const int n = c.GetSize();
    if (n < 1 || n > 4)
        return;
    const double tR = 1.8 * T;
    const double basis[4] = {1.0 / tR, std::log(tR), tR, 1.0};
    double y = 0.0;
    for (int k = 0; k < n; ++k) {
        y += c[k] * basis[k];
        d[k] = basis[k];
    }
    value = y;
}

// ---- data preparations ----

void DataPrepDSD(NkVector& c, NkIntVector& f, NkVector& t, NkVector&)
{
    // Flagged coefficients from index 2 on start at 0, which begins the fit from a straight line.
    defaults(c, f, 0, {{0, 21.641}, {1, -0.0107}}, true);
    checkOrder(t);
}

void DataPrepDLD(NkVector& c, NkIntVector& f, NkVector& t, NkVector& y)
{
    // Index 2 has no start value here: if flagged, it keeps the caller's value and its flag of 1.
    defaults(c, f, 0, {{0, 0.7502}, {1, 0.2576}, {3, 0.2855}}, false);
    checkOrder(t);
    logValues(y);
}

void DataPrepDVP(NkVector& c, NkIntVector& f, NkVector& t, NkVector& y)
{
    // Must be read before defaults, which turns a flag of 1 into 2.
    const bool exponent = f.GetSize() > 4 && f[4] == 1;
    defaults(c, f, 0, {{0, 99.5}, {1, -8588.1}, {2, -11.417}, {3, 9.1e-06}, {4, 2.0}}, false);
    if (exponent)
        f[4] = 0; // the exponent is held fixed
    checkOrder(t);
    logValues(y);
}

void DataPrepDHV(NkVector& c, NkIntVector& f, NkVector& t, NkVector& y)
{
    // Starts at index 1, so c[0] and its flag stay as the caller set them.
    defaults(c, f, 1, {{1, 4.7488e7}, {2, 0.6207}, {3, -0.644}, {4, 0.4167}}, false);
    checkOrder(t);
    logValues(y);
}

void DataPrepDSHC(NkVector& c, NkIntVector& f, NkVector& t, NkVector&)
{
    defaults(c, f, 0, {{0, 1847.08}, {1, 1104.76}, {2, -4.4111}, {3, 0.00384}, {4, 5.666e-05}},
             false);
    checkOrder(t);
}

void DataPrepDLHC(NkVector& c, NkIntVector& f, NkVector& t, NkVector&)
{
    // The listed 0.0 for index 4 still matters: it overwrites the coefficient and marks it
    // prepared.
    defaults(c, f, 0, {{0, 131786.3}, {1, 193.286}, {2, 2.017}, {3, -0.0016}, {4, 0.0}}, false);
    checkOrder(t);
}

void DataPrepDIGHC(NkVector& c, NkIntVector& f, NkVector& t, NkVector&)
{
    defaults(c, f, 0, {{0, 102829.6}, {1, 315619.8}, {2, 1113.2}, {3, 141410.3}, {4, 390.21}},
             false);
    checkOrder(t);
}

void DataPrepDLV(NkVector& c, NkIntVector& f, NkVector& t, NkVector& y)
{
    defaults(c, f, 0, {{0, -16.277}, {1, 1884.6}, {2, 0.6281}, {3, 0.0}, {4, 0.0}}, false);
    checkOrder(t);
    logValues(y);
}

namespace {

/// Vapour viscosity and conductivity: the highest flagged index picks a whole start set.
void flaggedSet(NkVector& c, NkIntVector& f, const double sets[4][4])
{
    // Index 0 does not take part in the choice, so a flag on it alone changes nothing.
    int top = -1;
    for (int k = 1; k < 4 && k < f.GetSize(); ++k)
        if (f[k] == 1)
            top = k;
    if (top < 1)
        return;
    // Writes unflagged coefficients up to top as well, because the numbers of a row belong
    // together. In DataPrepDVV, flags {1, 0, 1, 0} give top = 2, c = {1e-06, 0.6978, 206.44} and
    // flags {2, 0, 2, 0}; c[3] is untouched.
    for (int k = 0; k <= top && k < c.GetSize(); ++k) {
        c[k] = sets[top][k];
        if (f[k] == 1)
            f[k] = 2;
    }
}

} // namespace

void DataPrepDVV(NkVector& c, NkIntVector& f, NkVector& t, NkVector& y)
{
    const double sets[4][4] = {{0, 0, 0, 0},
                               {4.4337e-08, 0.963, 0, 0},
                               {1e-06, 0.6978, 206.44, 0},
                               {1e-06, 0.4655, 988.543, -19521.9}};
    flaggedSet(c, f, sets);
    checkOrder(t);
    logValues(y);
}

void DataPrepDLTC(NkVector& c, NkIntVector& f, NkVector& t, NkVector&)
{
    defaults(c, f, 0, {{0, 0.2129}, {1, -0.00024}}, true);
    checkOrder(t);
}

void DataPrepDVTC(NkVector& c, NkIntVector& f, NkVector& t, NkVector& y)
{
    // Row k serves a highest flag of k; row 0 only keeps the numbering aligned and is not read.
    const double sets[4][4] = {{0, 0, 0, 0},
                               {0.0007, 1.9403, 0, 0},
                               {12.4218, 0.9439, 4.1488e7, 0},
                               {-5816.7, 0.58, 4.965e6, -2.5836e10}};
    flaggedSet(c, f, sets);
    checkOrder(t);
    logValues(y);
}

void DataPrepDST(NkVector& c, NkIntVector& f, NkVector& t, NkVector& y)
{
    // c[0] is left to the caller, and flagged coefficients from index 3 on start at 0.
    defaults(c, f, 1, {{1, 0.0655}, {2, 1.23}}, true);
    checkOrder(t);
    logValues(y);
}

void DataPrepHenry(NkVector& c, NkIntVector& f, NkVector& t, NkVector& y)
{
    defaults(c, f, 0, {{0, -9854.467}, {1, -4.0957}, {2, -0.0178}, {3, 65.4936}}, false);
    checkOrder(t);
    logValues(y);
}

// ---- group factors ----

namespace {

// Tries the places in order and takes the first file that exists, so a job's own copy hides the
// others and the system-extension file is the last resort. An empty result means none was found.
std::string findTavrinoFile(const std::string& name)
{
    using namespace tav::compdb;
    const std::string candidates[] = {
        jobPrefix() + name + GetUserExt(), workPrefix() + name + GetUserExt(),
        systemPrefix() + name + GetUserExt(), poolPrefix() + name + GetPoolExt(),
        systemPrefix() + name + GetSystemExt()};
    for (const std::string& p : candidates)
        if (tav::fileExists(p))
            return p;
    return {};
}

} // namespace

int GetREGCFactors(NkVector& v1,
                   NkVector& v2,
                   NkVector& v3,
                   NkVector& v4,
                   NkVector& v5,
                   NkVector& v6,
                   NkVector& v7,
                   NkVector& v8,
                   NkVector& v9,
                   NkVector& v10,
                   NkVector& v11,
                   NkVector& v12,
                   NkVector& v13,
                   NkVector& v14,
                   NkVector& v15,
                   NkVector& v16,
                   NkVector& v17)
{
    const std::string path = findTavrinoFile("YNREGCF");
    if (path.empty()) {
        tav::compdb::messageBox("The group-factor file YNREGCF cannot be found in the job, work, "
                                "pool or system folders.");
        return 0;
    }
    std::vector<std::string> lines;
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            // getline splits at the line feed only, so a carriage return would otherwise stick to
            // the last number.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    NkVector* v[17] = {&v1,  &v2,  &v3,  &v4,  &v5,  &v6,  &v7,  &v8, &v9,
                       &v10, &v11, &v12, &v13, &v14, &v15, &v16, &v17};
    const int n = static_cast<int>(lines.size());
    // Every line gets an entry, blank ones included, so index i matches line i in all the vectors.
    for (NkVector* x : v)
        x->ChangeSize(n);
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> tokens;
        std::string token;
        for (char ch : lines[static_cast<size_t>(i)]) {
            // Runs of separators count as one, so an empty field between two commas is not kept
            // and later fields move up.
            if (ch == ',' || ch == ' ' || ch == '\t') {
                if (!token.empty())
                    tokens.push_back(token);
                token.clear();
            } else {
                token.push_back(ch);
            }
        }
        if (!token.empty())
            tokens.push_back(token);
        for (int k = 0; k < 17; ++k) {
            double value = 0.0;
            // The first two fields of a line are skipped: v1 takes the third and v17 the
            // nineteenth. A missing field, or one that does not start with a number, leaves 0.
            const size_t at = static_cast<size_t>(k) + 2;
            if (at < tokens.size())
                std::from_chars(tokens[at].data(), tokens[at].data() + tokens[at].size(), value);
            (*v[k])[i] = value;
        }
    }
    return 1;
}
