// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shell side on rod baffles in the previous exchanger module: the fluid and geometry of
/// the shell (the whole exchanger at the shell curve's first point, or one point), the ring and
/// rod areas, and the film coefficient and pressure drop of flow along the tubes through the
/// rings: laminar below an equivalent-diameter Reynolds number of 2100, turbulent from it; the
/// friction law by the hydraulic Reynolds number (2100, 11000). US units: in, ft, lb/h, cP,
/// lb/ft3, ft/s, Btu/(h ft2 F), psi.
#pragma once

#include "basekit/NkObject.h"

namespace vq4::hx {

/// The fluid and geometry of a rod-baffled shell.
class RodBaffleGeometry : public NkObject
{
public:
    RodBaffleGeometry();
    /// The whole exchanger: the shell curve's first point and the shell stream's flow.
    void LoadWhole();
    /// Shell point a by its own phase.
    void LoadPoint(int a);
    /// Ring width and inside diameter by the shell diameter, then the free, ring and bypass
    /// areas, the equivalent and hydraulic diameters and the bypass factor (the current
    /// module's sizes).
    void SizeRodsAndAreas();

    double W = 0, mu = 0, rho = 0, k = 0, cp = 0, Pr = 0;
    double Ds = 0, Db = 0, Dotl = 0, Do = 0, pitch = 0, L = 0, Lb = 0;
    int nB = 0, tubes = 0;
    double Af = 0, Ab = 0, x = 0, De = 0, Dh = 0;

private:
    void loadGeometry();
    void loadFluid(int point, bool liquid);
};

/// The coefficient and pressure drop on rod baffles.
class RodBaffleCalc : public RodBaffleGeometry
{
public:
    /// The whole exchanger.
    RodBaffleCalc();
    /// Shell point a.
    explicit RodBaffleCalc(int a);
    /// Film coefficient and pressure drop; 0 (both unset) without a ring diameter, else 1.
    int Laminar();
    int Turbulent();
    int PressureDrop();
    double GetCoefficient() const { return h; }
    double GetPressureDrop() const { return dP; }
    double GetVelocity() const { return v; }
    double GetReynolds() const { return Re_e; }
    double GetHydraulicReynolds() const { return m_pointReynolds; }

    double vb = 0, v = 0, Re_b = 0, Re_e = 0, Re_h = 0;
    double a = 0, b = 0, c = 0, fL = 0, fR = 1, C = 0, Nu = 0, h = 0, dP = 0;

private:
    void velocities();
    int finish(double gain, double decay);
    double m_pointReynolds = 0;
};

/// The whole exchanger: coefficient, pressure drop (psi), velocity; 1.
int RateRodBaffleShell(double* h, double* dP, double* velocity);
/// Shell point a: coefficient, pressure drop per foot of tube, velocity; the hydraulic
/// Reynolds number into the results; 1.
int RateRodBaffleZone(double* h, double* dPdL, double* velocity, int a);

} // namespace vq4::hx
