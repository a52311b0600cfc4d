// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Condensation inside vertical tubes: reflux operation (vapour rising against the falling film,
/// with its flooding limit) and co-current flow with the vapour dragging the film. Inputs in
/// English units (lb/h, lb/ft3, cP, Btu/(lb F), Btu/(h ft F), Btu/lb, dyn/cm, in); the whole
/// calculation runs in SI on construction and the getters convert back.
#pragma once

#include "basekit/NkObject.h"
#include "engine/EngUnits.h"

/// Reflux film condensation in N vertical tubes.
class hxcVDIRefluxFilmCondensation
{
public:
    hxcVDIRefluxFilmCondensation() = default;
    /// Checks the inputs (message 25494 or 25486..25496 for the first missing one, then nothing
    /// is computed) and computes.
    hxcVDIRefluxFilmCondensation(int tubeCount,
                                 double massFlow,
                                 double quality,
                                 double vapDensity,
                                 double liqDensity,
                                 double vapVisc,
                                 double liqVisc,
                                 double liqHeatCapacity,
                                 double liqConductivity,
                                 double latentHeat,
                                 double surfTension,
                                 double diameter);
    double GetFilmCoefficient() const { return m_alpha / 5.6782; } ///< Btu/(h ft2 F)
    double GetPressureGradient() const { return m_dpdx * 0.3048 / tav::PaPerPsia; } ///< psi/ft
    double GetVelocity() const { return m_velocity * 3.28084; }                     ///< ft/s
    double GetFloodingVelocity() const { return m_flooding * 3.28084; }             ///< ft/s
    double GetLiquidReynoldsNumber() const { return m_reLiquid; }
    double GetVaporReynoldsNumber() const { return m_reVapour; }
    double GetNusseltNumber() const { return m_nusselt; }
    double GetPrandtlNumber() const { return m_prandtl; }
    double GetFilmThickness() const { return m_film * 39.3701; } ///< in

private:
    double m_alpha = 0, m_dpdx = 0, m_velocity = 0, m_flooding = 0, m_reLiquid = 0, m_reVapour = 0,
           m_nusselt = 0, m_prandtl = 0, m_film = 0;
    int m_tubes = 0;
    double m_massFlow = 0, m_quality = 0, m_rhoG = 0, m_rhoL = 0, m_muG = 0, m_muL = 0, m_cp = 0,
           m_k = 0, m_latent = 0, m_sigma = 0, m_diameter = 0;
};

/// Co-current film condensation with vapour shear in one vertical tube.
class hxcVDIVertTubeFilmCondensation : public NkObject
{
public:
    hxcVDIVertTubeFilmCondensation(int upflow,
                                   double massFlow,
                                   double quality,
                                   double vapDensity,
                                   double liqDensity,
                                   double vapVisc,
                                   double liqVisc,
                                   double liqHeatCapacity,
                                   double liqConductivity,
                                   double diameter);
    ~hxcVDIVertTubeFilmCondensation() override;
    /// The calculation: 1 done, 0 after a failed input check (message 25486..25493).
    int DohxcVDIVertTubeFilmCondensation(int upflow,
                                         double massFlow,
                                         double quality,
                                         double vapDensity,
                                         double liqDensity,
                                         double vapVisc,
                                         double liqVisc,
                                         double liqHeatCapacity,
                                         double liqConductivity,
                                         double diameter);
    double GetFilmCoefficient() const { return m_alpha / 5.6782; }
    double GetPressureGradient() const { return m_dpdx * 0.3048 / tav::PaPerPsia; }
    double GetFPressureGradient() const { return m_dpdxF * 0.3048 / tav::PaPerPsia; }
    double GetGPressureGradient() const { return m_dpdxG * 0.3048 / tav::PaPerPsia; }
    double GetVelocity() const { return m_velocity * 3.28084; }
    double GetLiquidReynoldsNumber() const { return m_reLiquid; }
    double GetVaporReynoldsNumber() const { return m_reVapour; }
    double GetNusseltNumber() const { return m_nusselt; }
    double GetPrandtlNumber() const { return m_prandtl; }
    double GetFilmThick() const { return m_film; } ///< m

private:
    double m_alpha = 0, m_dpdx = 0, m_dpdxF = 0, m_dpdxG = 0, m_velocity = 0, m_spare = 0,
           m_reLiquid = 0, m_reVapour = 0, m_nusselt = 0, m_prandtl = 0, m_film = 0;
};
