// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The inside-out tower (unit type 20, distillation tower; unit type 12, crude tower with side
/// strippers and pumparounds): its calculation entry, and the check
/// of a solved profile against the rigorous K-value and enthalpy models that the tower makes
/// before it reports convergence.
#pragma once

#include "columns/TrayBips.h"

#include <optional>
#include <vector>

namespace tav {
struct ColumnAccounts;
}

/// The calculation function of the inside-out tower: 0 for the distillation tower (unit type 20),
/// 1 for the crude tower (unit type 12, input in the unit's record "C"). Works on the unit's
/// working set; status in `uspec[0]`.
void crudetwr(short crude);

namespace tav::tower {

/// A tower profile as stored: per stage temperature [R], pressure [psia], the vapour and liquid
/// component flows each stage passes on (liquid of stage 1 is the reflux), side draws withdrawn,
/// feeds and fixed heats by stage, the condenser and reboiler duties and efficiencies.
struct ProfileCheckInput
{
    int nstage = 0, nc = 0;
    bool totalCondenser = false, condenser = false, reboiler = false;
    double distillateRatio = 0;      ///< total condenser: distillate / reflux
    double topLiquidTemperature = 0; ///< subcooled total condenser: its liquid's temperature
    /// A subcooled total condenser whose liquid is decanted: the whole condensate [lbmol/h],
    /// which is at its bubble point at T[0] with the three-phase K-values of its two liquids
    /// (l[0] is the reflux the decanter returns at the liquid's own temperature, whose bubble
    /// point is another). Empty: the equilibrium of stage 1 is taken from l[0].
    std::vector<double> topBubbleLiquid;
    std::vector<double> T, P;
    std::vector<std::vector<double>> v, l;      ///< [stage][component]
    std::vector<std::vector<double>> feed;      ///< [stage][component] feed flows
    std::vector<double> feedEnthalpy;           ///< [stage] total enthalpy fed [Btu/h]
    std::vector<double> heat;                   ///< [stage] fixed heat added [Btu/h]
    std::vector<double> vapourDraw, liquidDraw; ///< [stage] draw factors (draw / passed on)
    std::vector<double> efficiency;             ///< [stage] Murphree vapour efficiency
    std::vector<std::vector<double>> componentEfficiency; ///< [stage][component], when given
    /// The vapour composition against which the efficiency of the last stage of a column
    /// without reboiler is measured (the vapour that enters it from its feed); empty: that
    /// stage is an equilibrium stage.
    std::vector<double> bottomVapour;
    /// [stage] The vapour composition a rate model gives the stage from the flows solved
    /// around it, for the stages solved by rate equations (empty for every other stage). On
    /// such a stage the vapour leaving must have that composition and the liquid must be at
    /// its bubble point; its efficiency is not used.
    std::vector<std::vector<double>> rateVapour;
    /// [stage] 1 where the stage's vapour has vanished to a trace (its liquid must be at or
    /// below its bubble point), 2 where its liquid has (its vapour at or above its dew point);
    /// 0 or empty: a stage of two phases in equilibrium.
    std::vector<char> onePhase;
    double qcond = 0, qreb = 0;
    /// [stage] non-zero where the stage's liquid takes the three-phase K-values of the whole
    /// liquid (empty: the job's own K-values on every stage).
    std::vector<char> threePhase;
    /// The interaction-parameter sets of stage ranges the stages' K-values take (none: the set
    /// in force on every stage).
    std::optional<column::TrayBipSets> trayBips;
    /// Free water decanted: the water component (-1 without), the water leaving each stage by
    /// its decant [lbmol/h] and the enthalpy it takes [Btu/h].
    int water = -1;
    std::vector<double> decant, decantEnthalpy;
    /// Sections (first and last stage, 1-based: the main column, then each side stripper);
    /// empty for one section of all stages. The reboiler is on the main column's last stage.
    std::vector<int> secTop, secBot;
    /// A stream from one stage to another besides the flows between neighbours: a share of the
    /// source's vapour or liquid; `passedOn` when it is the vapour a section's top passes on
    /// (a side stripper's vapour) rather than an extra draw. It returns at its own temperature
    /// (`returnT` above 0, the source phase's composition at the source's pressure) or with the
    /// source's enthalpy and the heat `duty` added on the way.
    struct Transfer
    {
        int from = 0, to = 0; ///< 0-based stages
        bool vapour = false, passedOn = false;
        double share = 0, returnT = 0, duty = 0;
    };
    std::vector<Transfer> transfers;
};

/// Largest residuals of the profile, each scaled: material by the total feed, equilibrium as
/// mole fractions (y - K x, efficiency-corrected where the efficiency is below 1, and the sum of
/// K x - 1 on equilibrium and rate stages; y less the rate model's vapour on rate stages),
/// enthalpy by the feed's latent load.
struct ProfileResiduals
{
    double material = 0, equilibrium = 0, summation = 0, enthalpy = 0, overallEnergy = 0;
    /// The largest |y - the rate model's vapour| on rate stages (mole fractions).
    double rate = 0;
    int worstStage = 0; ///< 1-based stage of the largest scaled residual
};

/// Evaluates every stage's material, equilibrium and enthalpy equations with the job's rigorous
/// K-value and enthalpy models.
ProfileResiduals checkProfile(const ProfileCheckInput& in);

/// Tolerances that a profile has to meet before the tower reports convergence.
inline constexpr double MaterialTolerance = 1e-5;
inline constexpr double EquilibriumTolerance = 5e-5;
inline constexpr double EnthalpyTolerance = 1e-4;
/// The rate model's vapour holds to a few 1e-5 in mole fractions: it is evaluated in single
/// precision through transfer correlations with cut-offs of their own, and its Newton solve
/// settles there.
inline constexpr double RateTolerance = 2e-4;

/// True when the residuals are within the tolerances.
bool profileHolds(const ProfileResiduals& r);

/// Gives the column's accounts its profile as `in` passes it on, for the judgement of its stages'
/// energy balances, and lists for it the equilibrium stages the accounts hold that lie between
/// two others of its section and exchange nothing but those neighbours' flows, feeds, heat and
/// side draws (no pumparound or stripper, decant, second liquid, rate model or vanished phase on
/// or beside them).
void recordStageHeat(const ProfileCheckInput& in, ColumnAccounts& accounts);

} // namespace tav::tower
