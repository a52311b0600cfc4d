// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Packing section records of a column, as the section editor keeps them: one fixed-length
/// record per section in the unit's file of the packing kind (random "$PK", "$MPK", "$BPK",
/// "$SPK"), record k (from 1) at byte (k - 1) x length, read and written through the tray section
/// file access. Every record starts with the first and the last stage of its section.
#pragma once

#include "engine/records.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tav {

#pragma pack(push, 1)
/// A section of the packing-factor method (`$PK`, 86 bytes; internal units: ft, psi, psia,
/// in of water per ft, in).
struct PACK_REC
{
    short firstStage;
    short lastStage;
    float packingFactor;  ///< Fp [1/ft]
    short mode;           ///< 0 sizes from the design pressure drop, else rates `diameter`
    float designDrop;     ///< design pressure drop per packed height [in H2O/ft]
    float sectionDrop;    ///< allowed drop of the whole section [psi] when designDrop <= 0
    float diameter;       ///< [ft]
    float packedHeight;   ///< [ft]
    float stageHeight;    ///< height of packing per stage [ft]
    float designPressure; ///< [psia]; 0 or less takes each stage's pressure
    float jointEfficiency;
    float allowableStress; ///< [psi]
    float corrosion;       ///< [in]
    unsigned char spare1[16];
    short volumeFlows; ///< report actual volumetric flows instead of mass fluxes
    unsigned char spare2[22];
};

/// A section of the packing-constant method (`$MPK`, 114 bytes).
struct MPACK_REC
{
    short firstStage;
    short lastStage;
    short mode;        ///< 0 sizes for the design flooding percentage, else rates `diameter`
    short packingKind; ///< 0 applies the wall factor
    short row;         ///< row of "MPFAC"; above 0 the six constants come from there
    float spare0[2];
    float diameter;     ///< [ft]; the start value when sizing
    float packedHeight; ///< [ft]
    float stageHeight;  ///< [ft]
    float area;         ///< specific surface area a [m2/m3]
    float voidFraction;
    float c1, n1, c2, n2; ///< resistance constants below and from vapour Reynolds number 2100
    float designFlood;    ///< [%]
    float designPressure; ///< [psia]
    float jointEfficiency;
    float allowableStress; ///< [psi]
    float corrosion;       ///< [in]
    unsigned char spare1[16];
    short volumeFlows;
    unsigned char spare2[22];
};

/// A section of the random packing after Billet and Schultes (`$BPK`, 210 bytes; the packing's
/// values in SI, the rest in internal units).
struct BPACK_REC
{
    short firstStage;
    short lastStage;
    short mode; ///< 0 sizes for `designFlood`, else rates `diameter`
    short row;  ///< row of "BPFAC"; above 0 the packing values come from there
    double spare0;
    double volumeFlows;    ///< 0 reports mass fluxes, else actual volumetric flows
    double designFlood;    ///< [%]
    double diameter;       ///< [ft]
    double vapourDiff;     ///< key's vapour diffusivity [m2/s]; below 1e-20 worked out a stage
    double liquidDiff;     ///< key's liquid diffusivity [m2/s]; likewise
    double nominalSize;    ///< [mm]
    double area;           ///< specific surface area a [m2/m3]
    double voidFraction;   ///< epsilon
    double cs, cfl, ch;    ///< loading, flooding and hold-up constants (C_h is not used)
    double cp;             ///< pressure-drop constant
    double further;        ///< a further packing value, not used by the rating
    double cl, cv;         ///< liquid- and vapour-side mass-transfer constants
    double designPressure; ///< [psia]; 0 or less takes each stage's pressure
    double jointEfficiency;
    double allowableStress; ///< [psi]
    double corrosion;       ///< [in]
    short key;              ///< key component, from 1
    double slope;           ///< equilibrium slope in mole ratios; below 1e-20 worked out
    double packedHeight;    ///< [ft]
    double stageHeight;     ///< [ft]
    unsigned char spare1[16];
};
#pragma pack(pop)

static_assert(sizeof(PACK_REC) == 86 && offsetof(PACK_REC, jointEfficiency) == 34 &&
              offsetof(PACK_REC, corrosion) == 42 && offsetof(PACK_REC, volumeFlows) == 62);
static_assert(sizeof(MPACK_REC) == 114 && offsetof(MPACK_REC, area) == 30 &&
              offsetof(MPACK_REC, designFlood) == 54 &&
              offsetof(MPACK_REC, jointEfficiency) == 62 && offsetof(MPACK_REC, volumeFlows) == 90);
static_assert(sizeof(BPACK_REC) == 210 && offsetof(BPACK_REC, volumeFlows) == 16 &&
              offsetof(BPACK_REC, nominalSize) == 56 && offsetof(BPACK_REC, cv) == 128 &&
              offsetof(BPACK_REC, corrosion) == 160 && offsetof(BPACK_REC, key) == 168 &&
              offsetof(BPACK_REC, stageHeight) == 186);

/// The packing section file `$PKSEC` of a column: section count and method (0 packing factor,
/// 1 packing constants, 2 Billet and Schultes, 3 structured). A missing file reads as 0, 0.
struct PackedSectionFile
{
    short sections = 0;
    short method = 0;
};

PackedSectionFile readPackedSectionFile(short unit);

/// Writes " sections method" into the unit's `$PKSEC`; false when it cannot be written.
bool writePackedSectionFile(short unit, const PackedSectionFile& f);

/// One packing kind: its file, record length and section form.
struct PackingSectionKind
{
    const char* file;
    std::size_t length;
    const char* form;
    std::size_t jointEfficiencyAt; ///< byte offset of the joint efficiency (0.85 by default)
    std::size_t allowableStressAt; ///< byte offset of the allowable stress (13700 psi)
    bool doubles;                  ///< the record's reals are 64-bit from byte 24
};

/// The packing kind 0 to 3; null for any other.
const PackingSectionKind* packingSectionKind(int kind);
/// The length of the kind's record in its file: under the previous engine's rules the
/// packing-factor and packing-constant records are their first 50 and 74 bytes (the fields after
/// them 0).
std::size_t packingRecordBytes(const PackingSectionKind& kind);

/// Fills a zero-filled record of the kind with the defaults of new section `section` (from 1;
/// the stage range is left to the caller). A later section of the packing-constant method
/// stays zero: only its shell data are settled after its form.
void setPackingSectionDefaults(int kind, unsigned char* record, int section = 1);

/// After the section form: an allowable stress of 0 or less becomes 13700 psi and a joint
/// efficiency of 0 or less 0.85.
void settlePackingShellData(int kind, unsigned char* record);

/// The packing kinds of a packing-constant section (`MPACK_REC::packingKind`): 0 random packing,
/// the wall factor applied; 1 structured packing or packing without the wall factor.
inline constexpr short PackingConstantKinds = 2;

/// What is wrong with the packing kind of a packing-constant section: empty for a kind of the
/// list above.
std::string packingKindFault(short kind);

/// The stage range of a new first-section record of the column e (parameter 2 its stage count
/// N): 2 to N - 1; for a single section of a column other than the batch column, from stage 1
/// when the column has no condenser and to stage N when it has no reboiler.
void packingDefaultStages(const EBUFFER& e, int sections, short& first, short& last);

/// The stages of column e that packing may fill: 2 to N - 1, from stage 1 when it has no
/// condenser and to stage N when it has no reboiler (a batch column: 2 to N - 1).
void packableStages(const EBUFFER& e, short& first, short& last);

/// What keeps a packed section of column e from being rated, by its method `kind` (0 packing
/// factor, 1 packing constants, 2 Billet and Schultes; the record's bytes in `record`): stages
/// outside the packable ones (the condenser or the reboiler taken in), a sizing without what
/// it sizes for (the factor's pressure drop, the flood per cent), a rating without its
/// diameter; the stages only with `stages` (the rating keeps a section to the packable stages
/// itself). Empty when the section can be rated.
std::vector<std::string>
packingSectionFaults(int kind, const unsigned char* record, const EBUFFER& e, bool stages);

} // namespace tav
