// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The initial charge of a dynamic vessel: an amount of material with its state, kept in the
/// vessel's side file "DVSLC" as one stream record image, placed into the vessel's outlet
/// streams (which the vessel takes as its contents at time zero) and, on request, turned into
/// the initial liquid level. Then the initial levels and static liquid heads.
#pragma once

#include "engine/records.h"

#include <vector>

/// Writes the charge scaled by ratio (not above 0: 1) into the outlet record; 1 when a record
/// is missing, else 0.
short Place_Charge(SBUFFER* charge, SBUFFER* outlet, double ratio);

/// Places the charge into the vessel's outlets by its charge mode (parameter 75: 0 nothing, 2
/// also the initial level from the charge's liquid volume): an all-vapour charge (message 3545)
/// into the vapour outlet with no liquid level; otherwise its liquid into the liquid outlet and
/// its vapour into the vapour outlet. A liquid volume above the vessel's is cut to it (message
/// 3544). The outlets are stored; the vessel record's parameters change in place. Nothing after
/// time zero. Returns the message shown (3544, 3545) or 0.
short placeDvslCharge(EBUFFER& vessel, SBUFFER charge);

/// The initial level [ft] that the charge's liquid (of a partly vapour charge, its liquid at its
/// vapour fraction) takes in the vessel of the parameters p (p[n] parameter n), with the liquid
/// volume of the densities in force; the level of the full vessel when it does not fit. -1 for
/// a charge without liquid or whose flash did not converge.
float dvslChargeLevel(const float* p, SBUFFER charge);

/// The vessel fills its liquid holdup from its initial level (parameter 21): the amount [lbmol]
/// of the charge's liquid (of a partly vapour charge, its liquid at its vapour fraction) in
/// `charged`, and in `holds` the amount of that liquid, at the charge's state, that the level
/// holds in the vessel of the parameters p. False for a charge without liquid, without a level
/// or whose flash did not converge.
bool dvslLevelHolds(const float* p, SBUFFER charge, double& charged, double& holds);

/// How the liquid of a charge placed by its level (charge mode 2) fits the vessel at time zero.
struct DvslChargeFit
{
    enum Kind
    {
        /// It fits as charged, or the charge has no liquid (charged 0).
        Fits,
        /// It takes more than the vessel by the densities of the run: the vessel starts full,
        /// holding `held` of the `charged` lbmol.
        Cut,
        /// All liquid, it fills the closed vessel at the pressure at which it takes its volume.
        Compressed
    };
    Kind kind = Fits;
    /// The liquid charged and the share of it the vessel holds [lbmol].
    double charged = 0.0, held = 0.0;
    /// The liquid's volume at the charge's state and the vessel's [ft3].
    double volume = 0.0, vessel = 0.0;
    /// The charge's state [R, psia].
    double temperature = 0.0, pressure = 0.0;
};

/// The fit of the charge's liquid (of a partly vapour charge, its liquid at its vapour fraction)
/// in the vessel of the parameters p, by the densities the vessel's run fills its holdup with.
DvslChargeFit dvslChargeFit(const float* p, SBUFFER charge);

/// The volume [ft3] of the vessel of the parameters p (p[n] parameter n).
double dvslVesselVolume(const float* p);

/// The job's solids (listed by `solids`) a charge holds: their amounts [lbmol] in `solids`, the
/// rest (the fluid) left in `fluid`, and the volume [ft3] the solids take at T [R] and P
/// [psia]. A charge's solid is a phase of its own beside the fluid, as a fed solid is: it lies
/// in the vessel's liquid holdup by its own volume and takes no room of the gas. 0 where the
/// charge holds none.
double dvslChargeSolids(const float* amounts, double T, double P, float* solids, float* fluid);

/// Reads the vessel's charge from its "DVSLC" file (empty when there is none) and stores it.
bool readDvslCharge(short id, SBUFFER& charge);
bool writeDvslCharge(short id, const SBUFFER& charge);

/// At time zero: parameters 43 and 44 from the initial levels 21 and 22, and with parameter 77
/// the static heads 78 and 79 from the liquid outlet's density.
void SetDVSLInitialConditions(EBUFFER* vessel);
