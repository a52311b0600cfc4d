// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pure-component records, cached per component before a run from the
/// component property database: the property record, the chemical-correlation record and the
/// miscellaneous record. Smaller than, and laid out unlike, the current engine's records of the
/// same names. Values are the database's as stored, without unit conversion.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vq4 {

/// Property record of one component, 336 bytes.
struct CP_RECORD
{
    float mw;       ///< molecular weight (data id 1)
    float tc;       ///< critical temperature (2)
    float pc;       ///< critical pressure (3)
    float vc;       ///< critical volume (4)
    float tb;       ///< normal boiling point (9)
    float unused20; ///< neither filled nor read here
    float solpar;   ///< solubility parameter (18)
    float lvc;      ///< liquid volume constant (49)
    float shv;      ///< SHV (33)
    float unused36; ///< neither filled nor read here
    float hf;       ///< heat of formation (11, or 24)
    float gf;       ///< Gibbs energy of formation (12, or 25)
    float ighc[6];  ///< ideal-gas heat capacity polynomial (98)
    float omega;    ///< acentric factor (16)
    float stc[2];   ///< surface tension coefficients (100)
    float avp[3];   ///< Antoine vapour pressure (97)
    float dld[4];   ///< library liquid density A to D (66)
    float lvisc[2]; ///< liquid viscosity coefficients (99)
    float p19;      ///< value 19
    float p34, p35, p36, p37, p38;
    float mabp;                ///< mean average boiling point (39)
    float unused148;           ///< neither filled nor read here
    std::int16_t hfsrc;        ///< 0: hf from data id 11, 1: from 24
    std::int16_t gfsrc;        ///< 0: gf from data id 12, 1: from 25
    float p40;                 ///< value 40
    float sg;                  ///< specific gravity (41)
    float p42;                 ///< value 42
    std::int32_t ngroups;      ///< UNIFAC groups kept, 0 to 8 (103)
    std::int32_t groups[8][2]; ///< per group: its count, then its subgroup number
    float dlhc[5];             ///< library liquid heat capacity A to E (70)
    float dhv[4];              ///< library heat of vaporization A to D (68)
    float henry[4];            ///< Henry's law constants (101)
    float msrk[2];             ///< modified SRK parameters (102)
    float dvp[5];              ///< library vapour pressure A to E (67)
    float p43;                 ///< value 43
    char name[16];             ///< padded with blanks, not terminated
};

/// Chemical-correlation record of one component, 268 bytes: the library correlations' own
/// coefficients and the temperature limits and equation numbers of all of them.
struct CHEMC_RECORD
{
    float dlv[5], dlv_tmin, dlv_tmax;    ///< liquid viscosity (73)
    float dvv[4], dvv_tmin, dvv_tmax;    ///< vapour viscosity (74)
    float dltc[5], dltc_tmin, dltc_tmax; ///< liquid thermal conductivity (75)
    float dvtc[4], dvtc_tmin, dvtc_tmax; ///< vapour thermal conductivity (76)
    float dst[5], dst_tmin, dst_tmax;    ///< surface tension (77)
    float dvp_tmin, dvp_tmax;            ///< vapour pressure (67)
    float dighc_tmin, dighc_tmax;        ///< ideal-gas heat capacity (71)
    float dshc_tmin, dshc_tmax;          ///< solid heat capacity (69)
    float dld_tmin, dld_tmax;            ///< liquid density (66)
    float dlhc_tmin, dlhc_tmax;          ///< liquid heat capacity (70)
    float dhv_tmin, dhv_tmax;            ///< heat of vaporization (68)
    float dsd_tmin, dsd_tmax;            ///< solid density (65)
    float vcest;                         ///< estimated critical volume: the engine's, after loading
    float dighc[5];                      ///< ideal-gas heat capacity A to E (71)
    std::uint16_t dvp_eq, dld_eq, dlhc_eq, dst_eq, dlv_eq, dltc_eq, dvv_eq, dighc_eq, dvtc_eq,
        dhv_eq, dsd_eq, dshc_eq;
    unsigned char unused236[32];
};

#pragma pack(push, 1)
/// Miscellaneous record of one component, 58 bytes (packed: its floats follow a 16-bit field).
struct COMP_MISC
{
    std::int16_t classno; ///< 1-based number of the lowest class bit set; 0 when none
    float p45, p44, p46, p47, p48;
    float tm;       ///< melting point (6)
    float unused26; ///< neither filled nor read here
    float dshc[5];  ///< library solid heat capacity A to E (69)
    float dsd[2];   ///< library solid density A and B (65)
};

/// Species record of one electrolyte species, 50 bytes (packed).
struct ION_DATA
{
    std::int16_t id;  ///< the species' component id
    char name[20];    ///< padded with blanks, not terminated
    std::int16_t p52; ///< value of data id 52
    float mw;         ///< molecular weight (1)
    float p54, p55, p56, p57;
    std::int16_t p53; ///< value of data id 53
    float p58;        ///< value of data id 58
};
#pragma pack(pop)

static_assert(sizeof(CP_RECORD) == 336);
static_assert(offsetof(CP_RECORD, solpar) == 24 && offsetof(CP_RECORD, hf) == 40);
static_assert(offsetof(CP_RECORD, omega) == 72 && offsetof(CP_RECORD, dld) == 96);
static_assert(offsetof(CP_RECORD, p19) == 120 && offsetof(CP_RECORD, hfsrc) == 152);
static_assert(offsetof(CP_RECORD, ngroups) == 168 && offsetof(CP_RECORD, dlhc) == 236);
static_assert(offsetof(CP_RECORD, dhv) == 256 && offsetof(CP_RECORD, dvp) == 296);
static_assert(offsetof(CP_RECORD, name) == 320);
static_assert(sizeof(CHEMC_RECORD) == 268);
static_assert(offsetof(CHEMC_RECORD, dvv) == 28 && offsetof(CHEMC_RECORD, dst) == 104);
static_assert(offsetof(CHEMC_RECORD, dvp_tmin) == 132 && offsetof(CHEMC_RECORD, vcest) == 188);
static_assert(offsetof(CHEMC_RECORD, dighc) == 192 && offsetof(CHEMC_RECORD, dvp_eq) == 212);
static_assert(sizeof(COMP_MISC) == 58 && offsetof(COMP_MISC, tm) == 22);
static_assert(offsetof(COMP_MISC, dshc) == 30 && offsetof(COMP_MISC, dsd) == 50);
static_assert(sizeof(ION_DATA) == 50 && offsetof(ION_DATA, mw) == 24);
static_assert(offsetof(ION_DATA, p53) == 44 && offsetof(ION_DATA, p58) == 46);

/// Fills, for each of the count component ids, a new zero-filled triple of records from the
/// engine's allocator (the caller frees them with dfree). A component without an access record
/// keeps zero records and is named to the user (message 42991); a progress window is shown for
/// more than 10 components. Each database's data file is opened once.
void Read_PP_Data(
    short count, short* ids, CP_RECORD** properties, CHEMC_RECORD** chemistry, COMP_MISC** misc);

} // namespace vq4
