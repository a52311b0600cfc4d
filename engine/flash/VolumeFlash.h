// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Volume flashes: the state of a fixed holdup in a vessel of fixed volume. The temperature
/// (at given pressure) or the pressure (at given temperature) at which the holdup fills the
/// vessel, the enthalpy searches built on them, and the vapour draw at given pressure. Amounts
/// in lbmol, volumes in ft3, temperatures in R, pressures in psia, enthalpies in Btu.
///
/// Every status 0 is checked before it is given: the reported phases add up to the holdup and
/// fill the vessel within the volume tolerance at the reported temperature and pressure (both
/// phases come from one flash at that temperature and pressure); a state that fails the check is
/// reported as not found.
#pragma once

/// Volume of the phases V and L at (T, P) and its relative error against the vessel.
void verror(float* V, float* L, double T, double P, double vessel, float* volume, float* err);
/// Volume of the liquid L at (T, P); 0 without mass.
void xliqvol(float* L, double T, double P, float* volume);

/// The temperature at which the holdup, given pressure P, fills the vessel. Status 0 found, 1
/// not found (message 2837, -2837 into `uspec[0]`), or the status of the flash that failed.
short VolPflash(float* feed,
                double P,
                double vessel,
                short vfsearch,
                double Tguess,
                double tol,
                float* V,
                float* L,
                float* Vt,
                float* Lt,
                float* T,
                float* Hv,
                float* Hl,
                float* Ht,
                float* K,
                float* vf,
                float* species);

/// The pressure at which the holdup, given temperature T, fills the vessel. Status 0 found, 1
/// not found (message 2873), 2 the liquid alone does not fit into the vessel (the outputs show
/// all liquid), or the status of the flash that failed.
short VolTflash(float* feed,
                double T,
                double vessel,
                short vfsearch,
                double Pguess,
                double tol,
                float* V,
                float* L,
                float* Vt,
                float* Lt,
                float* P,
                float* Hv,
                float* Hl,
                float* Ht,
                float* K,
                float* vf,
                float* species);

/// The pressure (`VolPflash` inside) at which the holdup in the vessel has the enthalpy Hspec.
/// Status 0 or 1. T and P carry the estimates in and the result out.
short HVolflashP(float* feed,
                 double vessel,
                 double Hspec,
                 double Tguess,
                 double Pguess,
                 double tol,
                 short vfsearch,
                 float* V,
                 float* L,
                 float* Vt,
                 float* Lt,
                 float* Hv,
                 float* Hl,
                 float* T,
                 float* P,
                 float* vf,
                 float* K,
                 short* stop,
                 float* species,
                 double Pcap);

/// The temperature (`VolTflash` inside) at which the holdup in the vessel has the enthalpy
/// Hspec. Status 0, 1, or the last status of `VolTflash` when that is not 0.
short HVolflash(float* feed,
                double vessel,
                double Hspec,
                double Tguess,
                double Pguess,
                double tol,
                short vfsearch,
                float* V,
                float* L,
                float* Vt,
                float* Lt,
                float* Hv,
                float* Hl,
                float* T,
                float* P,
                float* vf,
                float* K,
                short* stop,
                float* species,
                double Pcap);

/// Residual of `VolVapFlash`: the vapour that does not fit into the vessel less the draw, over
/// the holdup; share receives the drawn fraction of the vapour. basis: 0 lbmol, 1 lb, 2 ft3.
double VolVapErr(
    float* V, float* L, double T, double P, double vessel, short basis, double draw, double* share);

/// At pressure P a draw of vapour leaves the vessel: the vapour fraction at which the vapour that
/// does not fit equals the draw, the vapour split into the retained V and the drawn W. Status 0
/// found, 1 not found in 40 passes or a flash of the search did not converge.
short VolVapFlash(float* feed,
                  double vessel,
                  double P,
                  double Hin,
                  short basis,
                  double draw,
                  double Tguess,
                  float* V,
                  float* L,
                  float* W,
                  float* Vt,
                  float* Lt,
                  float* Wt,
                  float* T,
                  float* Hv,
                  float* Hl,
                  float* Hw,
                  float* Ht,
                  float* K,
                  float* dH,
                  float* species);

/// The temperature at which the feed, held in one phase (1 vapour, 0 liquid), fills the vessel.
void volpgett(float* feed, double P, short phase, double vessel, double Tstart, float* T);
/// The pressure at which the feed, held in one phase, fills the vessel.
void voltgetp(float* feed, double T, short phase, double vessel, double Pstart, float* P);

/// Whether the last volume flash on this thread gave no answer for a liquid filling the vessel
/// alone within the hand-over of its volume to the equation of state's dense root (its volume
/// and enthalpy of no one state: message 6307), not for want of a state.
bool volumeFlashRefusedHandOver();
/// Whether the last volume flash on this thread gave no answer for a one-state liquid
/// (OneStateLiquid) filling the vessel alone whose heat capacity at constant volume is not above
/// 0 there (message 6315): along the vessel's volume no state takes more heat.
bool volumeFlashRefusedUnstable();

/// Btu per psia ft3: a pressure times a volume as an energy.
inline constexpr double BtuPerPsiaFt3 = 0.1852;

/// The end of a step of a holdup that fills a closed vessel of volume `vessel` [ft3]: its
/// internal energy is U = H - P V of the vessel's whole volume, which its phases fill, so the
/// enthalpy balance of the step, Hbalance [Btu] (the start's enthalpy plus what came in, less
/// what left, plus the heat), holds at the end H = Hbalance + V (P - Pstart). `flashAt(H, P)`
/// flashes the holdup at the vessel's volume to the enthalpy H, giving its status (0 found) and
/// the pressure P it reached; the end's pressure is found by a secant search through it, the
/// last flash the end's state, its energy balance closed to `tolerance` [Btu]. The tolerance is
/// the caller's, from the energy the step moves: a liquid-full vessel's pressure moves a
/// hundred psi per degree, and a tolerance on the holdup's whole enthalpy would let a step lose
/// a good part of its heat.
/// The flash's pressure for one enthalpy scatters with what it resolves of the enthalpy: a
/// secant that no longer moves the pressure beyond 1e-6 of it, or the search's last pass, ends
/// on a gap within three times the tolerance, which the caller's check of the end's own energy
/// allows too.
/// Returns the status of the last flash, or 1 where the search ends without closing it.
template <class FlashAt>
short closedVesselFlash(
    double Hbalance, double Pstart, double vessel, double tolerance, FlashAt&& flashAt)
{
    double P = 0.0;
    short status = flashAt(Hbalance, P);
    double p0 = Pstart, r0 = P - p0, p1 = P;
    // The closest pass: where the search ends without closing, it is the end (flashed again).
    double bestGap = -1.0, bestP = 0.0;
    for (int it = 0; status == 0; ++it) {
        status = flashAt(Hbalance + BtuPerPsiaFt3 * vessel * (p1 - Pstart), P);
        const double r1 = P - p1;
        const double gap = BtuPerPsiaFt3 * vessel * (r1 < 0.0 ? -r1 : r1);
        if (status != 0 || gap <= tolerance)
            break;
        if (bestGap < 0.0 || gap < bestGap) {
            bestGap = gap;
            bestP = p1;
        }
        const double next = r1 != r0 ? p1 - r1 * (p1 - p0) / (r1 - r0) : P;
        const double move = next > p1 ? next - p1 : p1 - next;
        if (it == 39 || move <= 1.0e-6 * p1) {
            if (!(bestGap <= 3.0 * tolerance))
                return 1;
            if (bestP != p1)
                status = flashAt(Hbalance + BtuPerPsiaFt3 * vessel * (bestP - Pstart), P);
            return status;
        }
        p0 = p1;
        r0 = r1;
        p1 = next > 0.0 ? next : 0.5 * p1;
    }
    return status;
}
