// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The start-up model of the dynamic columns (the distillation and crude towers, the
/// simultaneous-correction column): a column started from its initial charge. At time zero the
/// charge is in the reboiler (the condenser filled to its volume, or every stage to its holdup),
/// a trace on the trays; each step the stages are flashed from the bottom up with the reboiler's
/// duty, their holdups move by what enters less what leaves, and from the top down the liquid
/// above each stage's holdup overflows to the stage below. The column runs at total reflux until
/// every stage holds liquid and the stage model takes over. It reads the dynamic column records
/// (`dcinit`, `bhold`) and the column metal of the unit.
#pragma once

#include <functional>
#include <vector>

namespace tav::tower {

/// The smallest flow or holdup a stage of the flash and start-up models keeps [lbmol].
inline constexpr double Trace = 1e-12;

/// The stages of a column in the start-up model: temperatures [R], pressures [psia], the
/// component amounts leaving each stage over the step (stage-major), their totals, the stage
/// liquids' and vapours' molar enthalpies, and what the column's feeds bring to each stage over
/// the step (component amounts, enthalpy [Btu]).
struct StartupColumn
{
    short unit = 0;
    int nstage = 0, nc = 0;
    int bottom = 0;     ///< the last stage of the main column (0-based)
    int mainStages = 0; ///< stages of the main column
    bool cond = false, rb = false, totc = false;
    std::vector<double> t, p, fl, fv, tfl, tfv, hl, hv;
    std::vector<double> feedComp, feedH;
    /// The holdup that stays on stage j at the column's present liquid (with `held` >= 0 at the
    /// outflow that drains what it holds beyond that in one step).
    std::function<double(const StartupColumn&, int j, double held)> holdupTarget;

    double& at(std::vector<double>& a, int j, int i) const { return a[std::size_t(j * nc + i)]; }
    double at(const std::vector<double>& a, int j, int i) const
    {
        return a[std::size_t(j * nc + i)];
    }
    /// Liquid fractions of stage j (200 entries; zeros without liquid).
    std::vector<float> liquid(int j) const;
};

/// Copies the stage profile (temperatures, pressures, flows leaving each stage and their totals)
/// of a column's work or the start-up model into another.
template <class From, class To>
void copyStageProfile(const From& from, To& to)
{
    to.t = from.t;
    to.p = from.p;
    to.fl = from.fl;
    to.fv = from.fv;
    to.tfl = from.tfl;
    to.tfv = from.tfv;
}

/// The column at time zero of a start from the initial charge: the charge in the reboiler, the
/// condenser filled to its volume (or every stage to its holdup), a trace on the trays; every
/// stage at the charge's temperature, its liquid a trace of the charge's composition, no vapour.
/// `held` takes each stage's holdup [lbmol].
void chargeTimeZero(StartupColumn& w, std::vector<double>& held);

/// What a start-up step leaves besides the column's state: the duties [Btu/h] and the heat each
/// wall took from the ambient over the step.
struct StartupOutcome
{
    double Qc = 0, Qr = 0;
    std::vector<double> wallOut;
    bool solved = false;
};

/// One step of the start-up model from the state in w (amounts per step; at the first step the
/// time-zero state of the initial charge) and the stage holdups `held`, both left as the step
/// ends. The reboiler boils with its duty `Qr` [Btu/h]; the top pressure floats (the column's
/// unit type `unitType`) to meet the condenser duty `target` when the start-up's pressure option
/// is set. Not solved (the unit stopped) when a stage's flash fails.
StartupOutcome startupModelStep(StartupColumn& w,
                                std::vector<double>& held,
                                double dt,
                                bool first,
                                int unitType,
                                double Qr,
                                double target);

/// Whether the column is still starting up: some stage of the main column (the reboiler aside)
/// passes no liquid down or, below the top, no vapour up (flows of at least `least`).
bool stillStartingUp(const std::vector<double>& tfl,
                     const std::vector<double>& tfv,
                     int bottom,
                     bool rb,
                     double least);

} // namespace tav::tower
