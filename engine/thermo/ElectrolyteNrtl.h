// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte NRTL model: activity coefficients of the solvents, cations and anions of an
/// aqueous electrolyte liquid as a long-range Pitzer-Debye-Hueckel term plus a short-range local
/// composition term with like-ion repulsion and electroneutral cells; its excess Gibbs energy and
/// excess enthalpy. `elec_method` 3 selects the newer formulation (charge-weighted local sums), 1
/// the older one (mole-fraction weights). The parameters are those the job's electrolyte data load
/// set up (solvents first, then cations, then anions; index formulas in ElectrolyteTables.h).
/// Temperatures in R, pressures in psia.
#pragma once

/// Splits the true-species amounts `species` and the component amounts `comp` into solvent
/// (`nsolv`), cation and anion mole fractions; the total stays for the extensive results.
void Setup_mfracs(double* species, double* comp, double* xs, double* xc, double* xa);

/// The temperature- and composition-dependent parameters (tau, alpha of ions with solvents, the
/// cell tau) at T from the mole fractions.
void ebip(double* xs, double* xc, double* xa, double T);

/// Mole-fraction activity coefficients of the solvents (gs), cations (gc) and anions (ga) by the
/// formulation of `elec_method`; mfrac receives xs, xc, xa in a row. Ions and dissolved gases
/// (solvents with a Henry constant) are normalised to infinite dilution in water.
void enrtl(double* xs,
           double* xc,
           double* xa,
           double T,
           double P,
           double* mfrac,
           double* gs,
           double* gc,
           double* ga);

/// enrtl by the newer formulation (`elec_method` 3) and by the older one (every other).
void New_enrtl(double* xs,
               double* xc,
               double* xa,
               double T,
               double P,
               double* mfrac,
               double* gs,
               double* gc,
               double* ga);
void Old_enrtl(double* xs,
               double* xc,
               double* xa,
               double T,
               double P,
               double* mfrac,
               double* gs,
               double* gc,
               double* ga);

/// The model for a speciated liquid: the split, the parameters, the coefficients (or the frozen
/// logarithms `S_Ln_ActM`/`C`/`A` while `elec_simple` is set), and the species results `gam`
/// (molality scale; water its activity), `gam_frac` and `fs_frac`.
void G_NRTL(double* species,
            double* comp,
            double T,
            double P,
            double* mfrac,
            double* gs,
            double* gc,
            double* ga);

/// Long-range part of G^ex/RT of the split composition.
void egex_long_range(double* xs, double* xc, double* xa, double T, double P, double* lr);

/// Molar excess Gibbs energy g [cal/mol] of the split composition at T (parameters of the last
/// `ebip`), by the formulation of `elec_method`; mfrac receives the fractions in a row. 0 when
/// water is below 1e-5.
void egex(double* xs, double* xc, double* xa, double T, double P, double* mfrac, double* g);

/// egex by the newer formulation (`elec_method` 3) and by the older one (every other).
void New_egex(double* xs, double* xc, double* xa, double T, double P, double* mfrac, double* g);
void Old_egex(double* xs, double* xc, double* xa, double T, double P, double* mfrac, double* g);

/// Excess Gibbs energy [Btu for the amounts in lbmol] of the speciated liquid; gid the amount
/// times sum(x ln x).
void Excess_G(
    double* species, double* comp, double T, double P, double* mfrac, double* G, double* gid);

/// Excess enthalpy [Btu for the amounts in lbmol] of the speciated liquid, from the temperature
/// derivative of its excess Gibbs energy.
void Excess_H(double* species, double* comp, double T, double P, double* mfrac, double* H);

/// `G_NRTL` for the species amounts of a liquid of apparent component amounts comp (null: none):
/// the component amounts handed on are those of comp with each component that is a species
/// replaced by its species amount. The logarithms of the solvent, cation and anion coefficients
/// go to lnS, lnC, lnA when these are not null.
void nrtlOfLiquid(const double* species,
                  const float* comp,
                  double T,
                  double P,
                  double* lnS,
                  double* lnC,
                  double* lnA);
