// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Rating and sizing of a column's packed sections from its last calculated profile, stage by
/// stage: with the packing-factor method (the generalized pressure-drop chart of "PACK.DAT" and
/// a flooding line) or with the packing-constant method (Mackowiak's flooding point, hold-up
/// and pressure drop from six constants of the packing). Each prints its packing report,
/// records the stage drops and floods for the packed column hydraulics and writes the sized
/// diameter and shell thicknesses into the unit record (parameters 60, 64, 67, 68, 83, 84).
/// Internal units: R, psia, psi, in of water per ft, lb/h, lb/ft3, cP, ft, in.
#pragma once

#include <string>
#include <vector>

/// Not 0 silences the packing reports (the bad stage range message excepted).
extern short PackNoPrint;
/// Per stage (index 0 = stage 1) the pressure drop [psi], the percent of flood and the molar
/// hold-up of the packing, while the packed column hydraulics run; null otherwise.
extern float* CalcDp;
extern float* CalcFlood;
extern float* CalcMoleHoldup;

/// Rates or sizes the `$PK` sections of column `id` (a batch column at operation `step`).
void packed_column_calc(short id, short sections, short step);

/// Rates or sizes the `$MPK` sections of column `id`.
void mpk_packed_column_calc(short id, short sections, short step);

/// Rates or sizes the `$BPK` sections of column `id` with the random packing model of Billet and
/// Schultes, the height of a transfer unit from the record's key component.
void compBPack(short id, short sections, short step);

/// The random packing branch of the packed column command: edits the `$BPK` record of each of
/// the column's sections (at most 20) with the form "BPACK", a missing record starting from the
/// defaults, and, when the last section's form was confirmed, runs compBPack. The column's unit
/// record must be loaded (`ebuff`).
void sizeBPack(short id, short sections, short step);

/// The stages that feed column `id`: a crude tower's ten feed stages, else unit parameters 3 to
/// 7 (0 where none); empty without a unit record.
std::vector<int> packedColumnFeedStages(short id);

/// Mackowiak's packing model in SI: volume flows [m3/s], densities [kg/m3], viscosities [Pa s],
/// surface tension [N/m], a [m2/m3], diameter [m]; out the pressure drop per packed height
/// [Pa/m], the vapour velocity and the flooding velocity [m/s].
void mpk_hydraulics_si(double QL,
                       double QV,
                       double rhoL,
                       double rhoV,
                       double muL,
                       double muV,
                       double sigma,
                       double a,
                       double eps,
                       double C1,
                       double n1,
                       double C2,
                       double n2,
                       double D,
                       short kind,
                       float* dpdz,
                       float* uV,
                       float* uFl);

/// The same in internal units: flows [ft3/h], lb/ft3, cP, dyn/cm, D [ft]; out psi/ft and ft/s.
void mpk_hydraulics(double QL,
                    double QV,
                    double rhoL,
                    double rhoV,
                    double muL,
                    double muV,
                    double sigma,
                    double a,
                    double eps,
                    double C1,
                    double n1,
                    double C2,
                    double n2,
                    double D,
                    short kind,
                    float* dpdz,
                    float* uV,
                    float* uFl);

namespace tav {

/// The generalized pressure-drop chart in logarithms: 6 curves of constant pressure drop per
/// height (in of water per ft) over 20 flow parameters, the capacity parameter of each.
struct PackingChart
{
    std::vector<float> lnX = std::vector<float>(20, 0.0f);
    std::vector<float> lnZ = std::vector<float>(6, 0.0f);
    std::vector<float> table = std::vector<float>(120, 0.0f); ///< curve by curve

    /// Reads the chart file; false when it cannot be opened or a line is missing or short.
    bool load(const std::string& path);
    /// The capacity parameter Y at ln X and ln Z.
    double capacity(double lnX, double lnZ) const;
};

/// Water density [lb/ft3] at T [R].
double packingWaterDensity(double T);

/// The loads and properties of one packed stage.
struct PackingLoads
{
    double V = 0.0, L = 0.0;       ///< vapour and liquid mass flows [lb/h]
    double rhoV = 0.0, rhoL = 0.0; ///< [lb/ft3]
    double muL = 0.0;              ///< [cP]
    double T = 0.0;                ///< liquid temperature [R]
};

/// What the packing-factor method finds for one stage.
struct PackingFactorStage
{
    double X = 0.0;     ///< flow parameter
    double Z = 0.0;     ///< pressure drop per height [in H2O/ft]
    double D = 0.0;     ///< diameter [ft]
    double G = 0.0;     ///< vapour mass flux [lb/(ft2 s)]
    double GL = 0.0;    ///< liquid mass flux
    double flood = 0.0; ///< percent of flood
    bool flat = false;  ///< the chart was flat during the rating search
};

/// One stage by the packing-factor method: rating (`rating`) at diameter `value` [ft], else
/// sizing for pressure drop per height `value`.
PackingFactorStage packingFactorStage(
    const PackingChart& chart, double Fp, const PackingLoads& l, bool rating, double value);

} // namespace tav
