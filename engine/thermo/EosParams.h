// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Per-component parameter records of the ESD, SAFT and SPEAD equations of state, as the component
/// data access fills them and the engine's models read them (kelvin, bar, cm3/mol, kcal/mol).
/// Packed: the doubles sit at offsets that are not multiples of eight.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
/// ESD parameters of one component, 152 bytes.
struct ESD_PPD
{
    std::int32_t id; ///< database id
    unsigned char unused4[56];
    double tc;    ///< critical temperature, K
    double pc;    ///< critical pressure, bar x 10
    double omega; ///< acentric factor
    unsigned char unused84[8];
    double tb;          ///< normal boiling point, K
    double mw;          ///< molecular weight
    double cshape;      ///< shape factor (item 182)
    double eok;         ///< energy parameter epsilon/k, K (item 183)
    double bvol;        ///< characteristic volume, cm3/mol (item 181)
    std::int32_t ndlin; ///< bonding sites (item 184)
    double dhlin;       ///< bonding energy, kcal/mol (item 186)
    double kalin;       ///< bonding volume (item 185)
};

/// SAFT parameters of one component, 172 bytes.
struct SAFT_PPD
{
    std::int32_t id;
    unsigned char unused4[56];
    double tc; ///< critical temperature, K
    double pc; ///< critical pressure, bar
    double omega;
    unsigned char unused84[8];
    double tb; ///< K
    double mw;
    double bvol;        ///< segment volume, cm3/mol (item 191)
    double cshape;      ///< segment number (item 192); below 1e-20: no SAFT parameters
    double eok;         ///< segment energy, K (item 193)
    std::int32_t ndlin; ///< bonding sites (item 194)
    double kalin;       ///< bonding volume (item 195)
    double dhlin;       ///< bonding energy, kcal/mol (item 196)
    std::int32_t ndbin; ///< second bonding sites (item 197)
    double kabin;       ///< second bonding volume (item 198)
    double dhbin;       ///< second bonding energy, kcal/mol (item 199)
};

/// SPEAD parameters of one component, 1212 bytes, zero-filled when allocated; bytes not listed
/// stay 0. A c1 of 0 means that the component has no SPEAD parameters.
struct SPEAD_PPD
{
    unsigned char unused0[108];
    double c1, c2, c3;            ///< reference coefficients
    double alpha[4];              ///< first-order coefficients [K]
    double beta[4];               ///< second-order coefficients [K^2]
    double bvol;                  ///< segment volume [nm3 per molecule]
    double further;               ///< a further coefficient of the parameter file
    std::int32_t nEntries;        ///< group entries (0 to 100)
    std::int32_t groupCount[100]; ///< number of such groups in the molecule
    std::int32_t groupKey[100];   ///< group key 100 a + b
    std::int32_t hbGroupA;        ///< a of the hydrogen-bonding group found
    std::int32_t hbGroupB;        ///< b of that group
    std::int32_t hbGroups;        ///< number of hydrogen-bonding groups nG
    std::int32_t donors;          ///< donor sites per group nD
    std::int32_t acceptors;       ///< acceptor sites per group nA
    double bondVolume;            ///< kappa [nm3]
    double bondEnergy;            ///< epsilon [kcal/mol]
    unsigned char unused1052[160];
};
#pragma pack(pop)

// Owner: component management loads the tables for a job whose K-value model is ESD, SAFT or SPEAD
// (compdb/dbase/EosParamLoad.h) and frees them before it loads again and when the job's component
// data go; the ESD kernel completes missing ESD parameters in place. Indexed by component position.
extern ESD_PPD* EsdData[200];
extern SAFT_PPD* SaftData[200];
extern SPEAD_PPD* SpeadData[200];

static_assert(sizeof(ESD_PPD) == 152 && offsetof(ESD_PPD, tc) == 60);
static_assert(offsetof(ESD_PPD, tb) == 92 && offsetof(ESD_PPD, ndlin) == 132);
static_assert(offsetof(ESD_PPD, dhlin) == 136 && offsetof(ESD_PPD, kalin) == 144);
static_assert(sizeof(SAFT_PPD) == 172 && offsetof(SAFT_PPD, bvol) == 108);
static_assert(offsetof(SAFT_PPD, ndlin) == 132 && offsetof(SAFT_PPD, ndbin) == 152);
static_assert(offsetof(SAFT_PPD, dhbin) == 164);
static_assert(sizeof(SPEAD_PPD) == 1212 && offsetof(SPEAD_PPD, c1) == 108);
static_assert(offsetof(SPEAD_PPD, alpha) == 132 && offsetof(SPEAD_PPD, beta) == 164);
static_assert(offsetof(SPEAD_PPD, bvol) == 196 && offsetof(SPEAD_PPD, nEntries) == 212);
static_assert(offsetof(SPEAD_PPD, groupCount) == 216 && offsetof(SPEAD_PPD, groupKey) == 616);
static_assert(offsetof(SPEAD_PPD, hbGroupA) == 1016 && offsetof(SPEAD_PPD, hbGroups) == 1024);
static_assert(offsetof(SPEAD_PPD, acceptors) == 1032 && offsetof(SPEAD_PPD, bondVolume) == 1036);
static_assert(offsetof(SPEAD_PPD, bondEnergy) == 1044);
