// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fixed-layout component records of the engine (property, chemistry, miscellaneous, ionic, class
/// bytes) and the engine tables that hold them by component position.
#pragma once

#include <cstddef>
#include <cstdint>

/// Maximum number of components (and species) of a job; every component table has this length.
inline constexpr int MaxComps = 200;

/// Index of the ESD and SAFT parameters inside `esdpar` and `saftpar` of `CP_RECORD`.
enum EosParIndex : int
{
    EOS_bvol = 0, ///< characteristic (segment) volume, ft3/lbmol
    EOS_cshape,   ///< shape factor (SAFT: segment number)
    EOS_eok,      ///< energy parameter epsilon/k, R
    EOS_ndlin,    ///< number of bonding sites (whole number)
    EOS_kalin,    ///< bonding volume
    EOS_dhlin,    ///< bonding energy, Btu/lbmol
    EOS_ndbin,    ///< second bonding sites (whole number)
    EOS_kabin,    ///< second bonding volume
    EOS_dhbin,    ///< second bonding energy, Btu/lbmol
};

/// Property record of a component, 756 bytes. Units of the database: R, psia, ft3/lbmol,
/// Btu/lbmol. Every field sits at its natural alignment, so the struct needs no packing; the
/// static_asserts below pin the byte layout, which is also a file format.
struct CP_RECORD
{
    float mw;             ///< molecular weight (item 1)
    float tc;             ///< critical temperature, R (2)
    float pc;             ///< critical pressure, psia (3)
    float vc;             ///< critical volume, ft3/lbmol (4)
    float tb;             ///< normal boiling point, R (9)
    float visc100;        ///< kinematic viscosity at 100 F of a pseudo-component (derived)
    float solpar;         ///< solubility parameter (18)
    float lvc;            ///< liquid volume constant (49)
    float hvnbp;          ///< heat of vaporization at the normal boiling point, Btu/lbmol (33)
    float visc210;        ///< kinematic viscosity at 210 F of a pseudo-component (derived)
    float hf;             ///< ideal-gas heat of formation, Btu/lbmol (11 or 24)
    float gf;             ///< Gibbs energy of formation, Btu/lbmol (12 or 25)
    float ighc[6];        ///< ideal-gas heat-capacity polynomial c0..c5 in TK (98)
    float omega;          ///< acentric factor (16)
    float stc[2];         ///< surface-tension coefficients (100)
    float avp[3];         ///< vapour-pressure coefficients (97)
    float dld[5];         ///< DIPPR liquid density A..E (66)
    float lvisc[2];       ///< liquid-viscosity coefficients (99)
    float dipole;         ///< dipole moment (19)
    float stielx;         ///< Stiel polar factor (34)
    float polar;          ///< polar parameter of the vapour-viscosity model (35)
    float epsk;           ///< epsilon/k of the vapour-viscosity model, K (36)
    float sigma;          ///< collision diameter (37)
    float watsonk;        ///< Watson characterisation factor (38)
    float mabp;           ///< mean average boiling point, R; not 0 marks a pseudo-component (39)
    float hoffset;        ///< hf minus the ideal-gas enthalpy at 536.67 R (derived)
    std::int16_t hfsrc;   ///< 0: hf from item 11, 1: from item 24
    std::int16_t gfsrc;   ///< 0: gf from item 12, 1: from item 25
    float api;            ///< API gravity (40)
    float sg;             ///< specific gravity (41)
    float p42;            ///< value of item 42
    std::int32_t ngroups; ///< number of UNIFAC group entries, 0 to 8 (103)
    std::int32_t groups[8][2]; ///< per entry: occurrences, then group number (103)
    float dlhc[5];             ///< DIPPR liquid heat capacity A..E (70)
    float dhv[5];              ///< DIPPR heat of vaporization A..E (68)
    float henry[4];            ///< Henry's-law coefficients A..D; D = 0: no Henry data (101)
    float msrk[2];             ///< modified-SRK parameters (102)
    float dvp[5];              ///< DIPPR vapour pressure A..E (67)
    float p43;                 ///< acentric factor of the Grayson-Streed model (43)
    char name[16];             ///< name, not terminated when 16 long
    float rsvol;               ///< Grayson-Streed regular-solution liquid volume, cm3/mol (50)
    unsigned char unused348[96];
    float esdpar[9];  ///< ESD parameters (181..189), see EosParIndex
    float saftpar[9]; ///< SAFT parameters (191..199), see EosParIndex
    float p201, p202, p203, p204, p205, p206;
    unsigned char unused540[4];
    float p208, p209;
    unsigned char unused552[4];
    std::int16_t onelement; ///< 1 when made of one element
    unsigned char unused558[50];
    float p608; ///< set by component management for the cubic equation-of-state kernel
    unsigned char unused612[144];
};

/// Chemistry record: the DIPPR temperature correlations of a component, 276 bytes. Limits in R.
struct CHEMC_RECORD
{
    float dlv[5]; ///< liquid viscosity (73)
    float dlv_tmin, dlv_tmax;
    float dvv[5]; ///< vapour viscosity (74)
    float dvv_tmin, dvv_tmax;
    float dltc[5]; ///< liquid thermal conductivity (75)
    float dltc_tmin, dltc_tmax;
    float dvtc[5]; ///< vapour thermal conductivity (76)
    float dvtc_tmin, dvtc_tmax;
    float dst[5]; ///< surface tension (77)
    float dst_tmin, dst_tmax;
    float dvp_tmin, dvp_tmax; ///< vapour pressure (67), coefficients in CP_RECORD::dvp
    float dighc_tmin, dighc_tmax;
    float dshc_tmin, dshc_tmax; ///< solid heat capacity (69), coefficients in COMP_MISC::dshc
    float dld_tmin, dld_tmax;   ///< liquid density (66), coefficients in CP_RECORD::dld
    float dlhc_tmin, dlhc_tmax; ///< liquid heat capacity (70), CP_RECORD::dlhc
    float dhv_tmin, dhv_tmax;   ///< heat of vaporization (68), CP_RECORD::dhv
    float dsd_tmin, dsd_tmax;   ///< solid density (65), COMP_MISC::dsd
    float vcest;                ///< critical-volume estimate (set by component management)
    float dighc[5];             ///< ideal-gas heat capacity (71)
    std::uint16_t dvp_eq, dld_eq, dlhc_eq, dst_eq, dlv_eq, dltc_eq, dvv_eq, dighc_eq, dvtc_eq,
        dhv_eq, dsd_eq, dshc_eq;
    unsigned char unused244[32];
};

#pragma pack(push, 1)
/// Miscellaneous record, 70 bytes; packed (floats at offsets that are not multiples of four).
struct COMP_MISC
{
    std::int16_t classno; ///< number of the lowest set class bit plus 1; 0 when none
    float p45;            ///< item 45
    float p44;            ///< item 44
    float p46;            ///< item 46
    float hvalue1;        ///< heating value per unit mass (47)
    float hvalue2;        ///< heating value per unit mass (48)
    float tm;             ///< melting point, R (6)
    unsigned char unused26[4];
    float dshc[5]; ///< DIPPR solid heat capacity (69)
    float dsd[5];  ///< DIPPR solid density (65)
};

/// Ionic (species) record, 50 bytes; packed.
struct ION_DATA
{
    std::int16_t id;     ///< component id
    char name[20];       ///< name, terminated when shorter than 20
    std::int16_t sptype; ///< kind of species; 1 marks a solid species (52)
    float mw;            ///< molecular weight (1)
    float charge;        ///< ionic charge (54)
    float hf;            ///< species heat of formation, cal/mol (55)
    float gf;            ///< species Gibbs energy of formation (56)
    float p57;           ///< item 57
    std::int16_t p53;    ///< item 53
    float p58;           ///< species heat capacity, cal/(mol K) (58)
};
#pragma pack(pop)

/// The four class bytes of a component's access record.
struct CLASSBITS
{
    unsigned char bits[4];
};

/// Range record of the full component reader, 176 bytes: it receives at bytes 16 and 20 the second
/// and fourth range values of the DIPPR liquid heat-capacity item.
struct DIPPR_MINMAX
{
    float v[44];
};

static_assert(sizeof(CP_RECORD) == 756);
static_assert(offsetof(CP_RECORD, ighc) == 48 && offsetof(CP_RECORD, omega) == 72);
static_assert(offsetof(CP_RECORD, hoffset) == 152 && offsetof(CP_RECORD, hfsrc) == 156);
static_assert(offsetof(CP_RECORD, ngroups) == 172 && offsetof(CP_RECORD, groups) == 176);
static_assert(offsetof(CP_RECORD, dlhc) == 240 && offsetof(CP_RECORD, henry) == 280);
static_assert(offsetof(CP_RECORD, dvp) == 304 && offsetof(CP_RECORD, p43) == 324);
static_assert(offsetof(CP_RECORD, rsvol) == 344);
static_assert(offsetof(CP_RECORD, name) == 328 && offsetof(CP_RECORD, esdpar) == 444);
static_assert(offsetof(CP_RECORD, saftpar) == 480 && offsetof(CP_RECORD, p201) == 516);
static_assert(offsetof(CP_RECORD, p208) == 544 && offsetof(CP_RECORD, onelement) == 556);
static_assert(offsetof(CP_RECORD, p608) == 608);
static_assert(sizeof(CHEMC_RECORD) == 276);
static_assert(offsetof(CHEMC_RECORD, dvv) == 28 && offsetof(CHEMC_RECORD, dst_tmax) == 136);
static_assert(offsetof(CHEMC_RECORD, dvp_tmin) == 140 && offsetof(CHEMC_RECORD, dsd_tmax) == 192);
static_assert(offsetof(CHEMC_RECORD, vcest) == 196 && offsetof(CHEMC_RECORD, dighc) == 200);
static_assert(offsetof(CHEMC_RECORD, dvp_eq) == 220 && offsetof(CHEMC_RECORD, dshc_eq) == 242);
static_assert(sizeof(COMP_MISC) == 70);
static_assert(offsetof(COMP_MISC, p45) == 2 && offsetof(COMP_MISC, tm) == 22);
static_assert(offsetof(COMP_MISC, dshc) == 30 && offsetof(COMP_MISC, dsd) == 50);
static_assert(sizeof(ION_DATA) == 50);
static_assert(offsetof(ION_DATA, sptype) == 22 && offsetof(ION_DATA, mw) == 24);
static_assert(offsetof(ION_DATA, p53) == 44 && offsetof(ION_DATA, p58) == 46);
static_assert(sizeof(CLASSBITS) == 4 && sizeof(DIPPR_MINMAX) == 176);

/// Property records of the job's components by position. Owner: component management, which fills
/// them through the component loader at job start and frees them (engine `dfree`) when it reloads
/// the components or the job shuts down.
extern CP_RECORD* cmp[MaxComps];
/// Chemistry records by component position; owner and lifetime as `cmp`.
extern CHEMC_RECORD* chc[MaxComps];
/// Miscellaneous records by component position; owner and lifetime as `cmp`.
extern COMP_MISC* chd[MaxComps];
/// Ionic records by position in the job's species list. Owner: the species-list update of the
/// component data access, which frees and refills them; reset at job shut-down.
extern ION_DATA* ion_prop[MaxComps];

namespace tav {

/// `classno` of a set of class bytes: number of the lowest set class bit plus 1 (bit i is bit
/// i mod 8 of byte i div 8), 0 when no bit is set.
short classNoFromBits(const CLASSBITS& bits);

/// Job shut-down: frees every record held in `cmp`, `chc`, `chd` and `ion_prop` (with the engine
/// allocator) and clears the tables, so that a new job in the same process starts clean.
void freeComponentRecords();

} // namespace tav
