// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Finned and enhanced tube correlations of the previous exchanger module.
#include "previous/VQTHERM/FinnedTubeCorrelations.h"

#include "exchangers/vqtherm5/BundleGeometry.h"
#include "previous/VQTHERM/CurrentGeometryScope.h"
#include "previous/VQTHERM/TubeSideFilm.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <algorithm>
#include <cmath>

namespace vq4::hx {

int FinnedShellSideFlowArea(int lengthMode, double* area, double* effectivePitch)
{
    const WorkRecords& r = records();
    const Record& f = r.FinnedTube;
    const double ds = r.ShellGeo.f64(shell::SHL_IN_DIAM) / 12.0;
    const double p = r.TubeGeo.f64(tubes::TUB_PITCH) / 12.0;
    const double dotl = ds - r.Clearance.f64(clearance::CLR_BYPASS) / 12.0;
    const double df = f.f64(fins::FIN_OUT_DIAM) / 12.0, dr = f.f64(fins::FIN_ROOT_DIAM) / 12.0;
    const double t = f.f64(fins::FIN_THICKNESS) / 12.0;
    const double n = 12.0 * f.f64(fins::FIN_NUMBERS_PER_INCH);
    const double height = (df - dr) / 2.0;
    const double de = 2.0 * height * t * n + dr;
    const double length = lengthMode == 1 ? r.TubeGeo.f64(tubes::TUB_LENGTH)
                                          : r.Baffles.f64(baffles::BAF_CENTER_SPACE) / 12.0;
    if (std::fabs(p) <= 1e-12)
        return -1;
    double divisor = p, pitch = 0.866 * p;
    switch (r.TubeGeo.i16(tubes::TUB_LAYOUT)) {
    case 1:
        divisor = pitch = 0.5 * p;
        break;
    case 2:
        divisor = pitch = p;
        break;
    case 3:
        divisor = pitch = 0.707 * p;
        break;
    default:
        break;
    }
    *area = (ds - dotl + (dotl - de) * (p - de) / divisor) * length;
    *effectivePitch = pitch * 12.0;
    return 0;
}

double FinnedBankPressureDrop(double re, double rows, double v, double rho, double d)
{
    const int layout = records().TubeGeo.i16(tubes::TUB_LAYOUT);
    const double r2 = re * re, r3 = r2 * re, r4 = r3 * re;
    double eu = 0.0;
    if (layout == 2 || layout == 3)
        eu = re < 2000.0 ? 0.272 + 207.0 / re + 102.0 / r2 - 286.0 / r3
                         : 0.267 + 2490.0 / re - 9.27e6 / r2 + 1e10 / r3;
    else
        eu = re < 2000.0 ? 0.795 + 247.0 / re + 3350.0 / r2 - 1550.0 / r3 + 2410.0 / r4
                         : 0.245 + 3390.0 / re - 9.84e6 / r2 + 1.33e10 / r3 - 5.99e12 / r4;
    const double rhoSi = 16.02 * rho, vSi = 0.3048 * v, dSi = 0.0254 * d;
    return eu * rhoSi * vSi * vSi * rows / (2.0 * dSi) * 3.281 / 6894.76;
}

int FinnedShellSideCoef(double w,
                        double mu,
                        double rho,
                        double cp,
                        double k,
                        double ds,
                        double cut,
                        double lb,
                        double finsPerInch,
                        double finOD,
                        double rootD,
                        double insideD,
                        double finThickness,
                        double* h,
                        double* dP)
{
    (void)insideD;
    const double height = std::max(0.0, (finOD - rootD) / 2.0);
    const double gap = 1.0 / finsPerInch - finThickness;
    if (gap < 0.0)
        return -1;
    const double de = 2.0 * finThickness * height * finsPerInch + rootD;
    const double pr = cp * mu * 2.42 / k;
    double area = 0.0, pitch = 0.0;
    FinnedShellSideFlowArea(0, &area, &pitch);
    const double v = w / (area * rho * 3600.0);
    const double re = (de / 12.0) * v * rho * 3600.0 / (2.42 * mu);
    const WorkRecords& r = records();
    double coefficient = 0.0;
    if (r.FinnedTube.i16(fins::FIN_SHELL_SIDE_METHOD) == 1) {
        const double nu = 0.134 * std::pow(re, 0.681) * std::cbrt(pr) *
                          std::pow(gap / height, 0.2) * std::pow(gap / finThickness, 0.1134);
        coefficient = nu * k * 12.0 / de;
    } else {
        int rows = 0;
        {
            CurrentGeometryScope scope;
            rows = CrossflowTubeRows();
        }
        const double factor = rows < 10 ? (rows - 4) / 6.0 + 0.8 : 1.0;
        const double nu =
            std::fabs(height / rootD) > 0.25
                ? 0.242 * factor * std::pow(re, 0.658) * std::pow(gap / height, 0.297) *
                      std::pow(pitch / r.TubeGeo.f64(tubes::TUB_PITCH), 0.11) * std::cbrt(pr)
                : 0.183 * factor * std::pow(re, 0.7) * std::pow(height / finOD, 0.11) *
                      std::pow(pitch / finOD, 0.06) * std::pow(pr, 0.36);
        coefficient = nu * k * 12.0 / rootD;
    }
    if (std::fabs(pitch) <= 1e-12)
        return -1;
    const double crossed = (1.0 - 2.0 * cut / 100.0) * ds / pitch;
    *h = coefficient;
    *dP = FinnedBankPressureDrop(re, crossed, v, rho, lb);
    return 0;
}

int EnhancedTubeSideCoef(double w,
                         double mu,
                         double rho,
                         double cp,
                         double k,
                         double tubesPerPass,
                         double di,
                         double n,
                         double m,
                         double r,
                         double beta,
                         double gamma,
                         double* h,
                         double* dPdL)
{
    const double d = di / 12.0;
    const double area = d * d * tubesPerPass * 3.14159 / 4.0;
    const double gm = w / area;
    const double v = w / (area * rho * 3600.0);
    const double re = gm * d / (2.42 * mu);
    const double pr = cp * mu * 2.42 / k;
    const double ratio = -1.0 / (2.46 * std::log(std::pow(7.0 / re, m) + r));
    const double q = gamma * std::pow(ratio * re, n) * std::sqrt(pr) + beta;
    if (std::fabs(q) <= 1e-12)
        return -1;
    *h = ratio * cp * gm / q;
    *dPdL = 1.4 * pipeFricFact(re) * rho * v * v / (64.348 * d) / 144.0;
    return 0;
}

} // namespace vq4::hx
