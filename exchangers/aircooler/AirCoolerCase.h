// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The air cooler's case record: general data, tubes, fins, bundles, nozzles, materials, fans,
/// air data, both exchanger sides, the heating curve, the four stream copies and the overall and
/// zone results of one exchanger, packed byte for byte as the module's record; its job file
/// (the record less the pending messages), the defaults of a new case, and the working copies of
/// the exchanger common library's records that the calculations use.
/// Internal units: R, psia, psi, lb/h, lbmol/h, Btu/h, ft; tube and fin dimensions in inches.
#pragma once

#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/HeatCurve.h"
#include "exchangers/common/MaterialData.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
/// General data (screen "yagene"), case bytes 176 to 359.
struct ACHX_GENERAL
{
    std::int32_t calcMode; ///< 0 design, 1 rating, 2 fouling rating
    std::int32_t reserved4;
    std::int32_t option8;
    std::int32_t option12; ///< printed by the data sheets when 1
    std::int32_t option16;
    std::int32_t condSelector; ///< 1: condensing zones use the method selector
    std::int32_t processType;  ///< 0/1 sensible, 2 forced evap ... 7 knock-back condenser
    double allowedDp;          ///< psi
    double tubeFouling;        ///< h ft2 F/Btu
    double airFouling;
    double value52;
    double tubeCoefGiven; ///< 0: computed
    double airCoefGiven;
    double value76;
    std::int16_t sbgFlag;       ///< set by every zone evaluation of the rating
    std::int16_t sensChoice[3]; ///< single-phase tube correlation choices (86, 88, 90)
    std::int16_t nozzleFriction;
    std::int16_t reserved94;
    std::int16_t verticalTubes; ///< 1: vertical-tube film condensation
    std::int16_t reserved98[3];
    unsigned char screen104[64];
    double humidity; ///< relative humidity of the inlet air, percent
    unsigned char reserved176[4];
    std::int32_t foulingOption; ///< 0 tube side takes it, 1 air side, 2 both halves
};

/// Tube data (screen "yatube"), case bytes 366 to 521.
struct ACHX_TUBE
{
    std::int16_t finType; ///< 0/1 plain, 2 and higher finned-tube catalogue entry + 2
    std::int16_t totalTubes;
    std::int16_t passes;
    double od;     ///< in
    double wall;   ///< in
    double length; ///< ft
    double value30;
    double value38;
    std::int16_t layout; ///< 0 30-deg triangular, 1 60-deg rotated, 2 in-line square, 3 45-deg
    double pitch;        ///< in
    double value56;
    std::int32_t seamless;
    double relRoughness; ///< roughness / inside diameter
    unsigned char screen76[80];
};

/// The finned-tube block: `FIN_TUBE_GEO` of the common library laid out field by field.
struct ACHX_FIN
{
    char name[32];
    std::int16_t tMethod, sMethod, finID, finKind, finMaterial;
    double finsPerInch;
    double finOD, rootDiam, insideDiam, equivDiam;
    double sensibleDiam, condenseDiam;
    double thickness, Lwt, gap, Lftb, height;
    double Rfin, Rwall;
    double catalogueCond, condUsed;
    double areaPerFoot; ///< ft2 of outside surface per ft of tube
    double insideFlowArea, ratioToInside, ratioFinnedToPlain;
    double nConst, mConst, rConst, beta, gamma;
    unsigned char reserved242[90];
};

/// Bundle and bay arrangement (screen "yabund"), case bytes 854 to 953.
struct ACHX_BUNDLE
{
    double width; ///< ft
    unsigned char reserved8[8];
    std::int32_t rows;
    unsigned char reserved20[8];
    std::int32_t np1; ///< bundles in parallel per bay
    std::int32_t ns1; ///< bundles in series per bay
    std::int32_t np2; ///< bays in parallel
    std::int32_t ns2; ///< bays in series
    double value44;
    std::int32_t rowsPerPass;
    std::int32_t passes;
    std::int32_t along;  ///< bundles along the bay length
    std::int32_t across; ///< bundles across the bay width
    std::int32_t tubesPerRow;
    unsigned char reserved72[28];
};

/// Tube-side nozzles (screen "yanozz").
struct ACHX_NOZZLES
{
    std::int32_t inletCount, outletCount;
    double inletDiam, outletDiam; ///< in
    unsigned char screen24[40];
};

/// Miscellaneous data (screen "yamisc").
struct ACHX_MISC
{
    std::int32_t headerType;
    double designT, designP;
    std::int32_t finKind;
    std::int32_t reserved24;
    std::int32_t flangeRating;
    unsigned char screen32[40];
};

/// Materials (screen "yamate").
struct ACHX_MATERIALS
{
    std::int16_t tubeCode;
    std::int16_t reserved2;
    std::int32_t tubeIndex, headerIndex;
    unsigned char reserved12[8];
    std::int32_t bladeMaterial, hubMaterial;
    std::int32_t finCode;
    double wallCond; ///< Btu/h ft F, replaced at every rating
    unsigned char screen40[40];
};

/// Fan data (screen "yafan").
struct ACHX_FAN
{
    std::int32_t value0, value4, value8;
    std::int32_t fansPerBay; ///< 0: computed
    double diameter;         ///< in; 0: computed
    std::int32_t value24;
    double value28;
    unsigned char reserved36[28];
    double value64;
    unsigned char reserved72[8];
    double value80;
    std::int32_t value88;
    unsigned char reserved92[44];
    double value136;
    unsigned char reserved144[48];
};

/// Overall results, case bytes 25131 to 25626.
struct ACHX_RESULTS
{
    unsigned char reserved0[40];
    double airCoef; ///< duty-weighted
    double airDp;   ///< psi
    unsigned char reserved56[16];
    double tubeDpZones; ///< friction and gravity
    double tubeDpFric;  ///< "dPT", without nozzles
    double tubeDpTotal; ///< with nozzles, all series elements
    double tubeCoef;
    double Uservice;
    double Uclean;
    double Usheet; ///< written by the data sheets
    double wallResistance;
    double cmtd;
    double F;
    double tubeTemp, airTemp, tubeVel;
    unsigned char reserved176[8];
    double areaEffective, areaTotal, areaRequired;
    unsigned char reserved208[8];
    double requiredLength; ///< of one series element
    double duty;
    unsigned char reserved232[8];
    double faceArea;
    double faceVelocity;
    double airRe;
    unsigned char reserved264[16];
    double tubeRe;
    double nozzleInDiam, nozzleOutDiam, nozzleInDp, nozzleOutDp;
    unsigned char reserved320[56];
    double finEfficiency;
    double fanPower;    ///< per fan, Btu/h
    double fanDiameter; ///< in
    std::int32_t fansPerBay, totalFans;
    unsigned char reserved408[88];
};

/// Results of one zone, between heating-curve points i and i + 1.
struct ACHX_ZONE
{
    double duty, zoneLmtd, zoneU, zoneUSbg, zoneArea, zoneTubeTemp, zoneWallTemp;
    unsigned char reserved56[16];
    double zoneVapFrac;
    unsigned char reserved80[16];
    double zoneBoilPress, zoneBoilDp, zoneSatTemp, zoneWallSuperheat, zoneBoilCoefA, zoneBoilCoefB;
    double zoneCondCoefA, zoneCondCoefB, zoneSbgCoef, zoneTubeCoef, zoneSbgRatio;
    unsigned char reserved184[8];
    double zoneDensity, zoneFactor;
    double
        zoneDpGrad[3]; ///< acceleration, gravity, friction (psi/ft, friction and gravity x passes)
    double zoneDp;     ///< pressure gradient; after the rating the zone's pressure drop
    double zoneVapVel, zoneLiqVel, zoneVel, zoneReVap, zoneReLiq, zoneRe;
    double zoneFilmTemp, zoneFilmNumber, zoneDiam;
    unsigned char reserved312[16];
    double zoneHeatFlux;
    unsigned char reserved336[24];
    double zoneAirCoef, zoneAirVel, zoneAirTemp, zoneAirWallTemp, airPressure, zoneAirRe, zoneAirPr,
        zoneAirPrWall, zoneAirDp;
    double tubePressure;
    double tubeT0, tubeP0, airT0, airP0; ///< at the zone's first point
    double airVapFrac;
    double zoneAirOutTemp;
    unsigned char reserved488[72];
    double field560;
};

/// Air data (screen "yaairdat"), case bytes 48032 to 48095.
struct ACHX_AIR
{
    char processName[14];
    char airName[14];
    std::int32_t processSideType; ///< 0 vapour cooled ... 5 evaporating
    std::int32_t airSideType;
    std::int32_t count1, count2;
    double faceVelocity; ///< ft/s
    double elevation;    ///< ft
    std::int32_t draft;  ///< 1 induced, else forced
};

/// The case record, 48096 bytes.
struct ACHX_CASE
{
    std::int32_t reserved0;
    std::int32_t pendingMsgs[20]; ///< memory only
    std::int32_t reserved84;
    unsigned char info[88];
    ACHX_GENERAL general;
    std::int16_t reserved360[3];
    ACHX_TUBE tube;
    ACHX_FIN fin;
    ACHX_BUNDLE bundle;
    ACHX_NOZZLES nozzles;
    ACHX_MISC misc;
    ACHX_MATERIALS materials;
    ACHX_FAN fan;
    unsigned char reserved1362[272];
    MatThermoCond conductivity;
    unsigned char processInfo[1218];
    unsigned char airInfo[1218];
    unsigned char curveSpec[76];
    unsigned char curve[20610];
    ACHX_RESULTS results;
    unsigned char streams[4][958]; ///< process in, process out, air in, air out
    ACHX_ZONE zones[31];
    unsigned char reserved47067[965];
    ACHX_AIR air;
};
#pragma pack(pop)

static_assert(sizeof(ACHX_GENERAL) == 184);
static_assert(offsetof(ACHX_GENERAL, sbgFlag) == 84 && offsetof(ACHX_GENERAL, humidity) == 168);
static_assert(offsetof(ACHX_GENERAL, verticalTubes) == 96);
static_assert(sizeof(ACHX_TUBE) == 156 && offsetof(ACHX_TUBE, relRoughness) == 68);
static_assert(offsetof(ACHX_TUBE, layout) == 46 && offsetof(ACHX_TUBE, seamless) == 64);
static_assert(sizeof(ACHX_FIN) == 332 && offsetof(ACHX_FIN, finKind) == 38);
static_assert(offsetof(ACHX_FIN, thickness) == 98 && offsetof(ACHX_FIN, gap) == 114);
static_assert(offsetof(ACHX_FIN, height) == 130 && offsetof(ACHX_FIN, Rwall) == 146);
static_assert(offsetof(ACHX_FIN, catalogueCond) == 154 && offsetof(ACHX_FIN, areaPerFoot) == 170);
static_assert(offsetof(ACHX_FIN, ratioFinnedToPlain) == 194);
static_assert(sizeof(ACHX_BUNDLE) == 100 && offsetof(ACHX_BUNDLE, np1) == 28);
static_assert(offsetof(ACHX_BUNDLE, rowsPerPass) == 52 && offsetof(ACHX_BUNDLE, tubesPerRow) == 68);
static_assert(sizeof(ACHX_NOZZLES) == 64 && sizeof(ACHX_MISC) == 72);
static_assert(offsetof(ACHX_MISC, flangeRating) == 28);
static_assert(sizeof(ACHX_MATERIALS) == 80 && offsetof(ACHX_MATERIALS, finCode) == 28);
static_assert(offsetof(ACHX_MATERIALS, wallCond) == 32);
static_assert(sizeof(ACHX_FAN) == 192 && offsetof(ACHX_FAN, value136) == 136);
static_assert(offsetof(ACHX_FAN, value88) == 88 && offsetof(ACHX_FAN, diameter) == 16);
static_assert(sizeof(ACHX_RESULTS) == 496 && offsetof(ACHX_RESULTS, tubeDpZones) == 72);
static_assert(offsetof(ACHX_RESULTS, areaEffective) == 184);
static_assert(offsetof(ACHX_RESULTS, requiredLength) == 216);
static_assert(offsetof(ACHX_RESULTS, faceArea) == 240 && offsetof(ACHX_RESULTS, tubeRe) == 280);
static_assert(offsetof(ACHX_RESULTS, finEfficiency) == 376);
static_assert(offsetof(ACHX_RESULTS, fansPerBay) == 400);
static_assert(sizeof(ACHX_ZONE) == 568 && offsetof(ACHX_ZONE, zoneVapFrac) == 72);
static_assert(offsetof(ACHX_ZONE, zoneBoilPress) == 96 &&
              offsetof(ACHX_ZONE, zoneCondCoefA) == 144);
static_assert(offsetof(ACHX_ZONE, zoneDensity) == 192 && offsetof(ACHX_ZONE, zoneDpGrad) == 208);
static_assert(offsetof(ACHX_ZONE, zoneDp) == 232 && offsetof(ACHX_ZONE, zoneRe) == 280);
static_assert(offsetof(ACHX_ZONE, zoneDiam) == 304 && offsetof(ACHX_ZONE, zoneHeatFlux) == 328);
static_assert(offsetof(ACHX_ZONE, zoneAirCoef) == 360 && offsetof(ACHX_ZONE, zoneAirDp) == 424);
static_assert(offsetof(ACHX_ZONE, tubePressure) == 432 && offsetof(ACHX_ZONE, airVapFrac) == 472);
static_assert(offsetof(ACHX_ZONE, zoneAirOutTemp) == 480 && offsetof(ACHX_ZONE, field560) == 560);
static_assert(sizeof(ACHX_AIR) == 64 && offsetof(ACHX_AIR, faceVelocity) == 44);
static_assert(offsetof(ACHX_CASE, info) == 88 && offsetof(ACHX_CASE, general) == 176);
static_assert(offsetof(ACHX_CASE, tube) == 366 && offsetof(ACHX_CASE, fin) == 522);
static_assert(offsetof(ACHX_CASE, bundle) == 854 && offsetof(ACHX_CASE, nozzles) == 954);
static_assert(offsetof(ACHX_CASE, misc) == 1018 && offsetof(ACHX_CASE, materials) == 1090);
static_assert(offsetof(ACHX_CASE, fan) == 1170 && offsetof(ACHX_CASE, conductivity) == 1634);
static_assert(offsetof(ACHX_CASE, processInfo) == 2009 && offsetof(ACHX_CASE, airInfo) == 3227);
static_assert(offsetof(ACHX_CASE, curveSpec) == 4445 && offsetof(ACHX_CASE, curve) == 4521);
static_assert(offsetof(ACHX_CASE, results) == 25131 && offsetof(ACHX_CASE, streams) == 25627);
static_assert(offsetof(ACHX_CASE, zones) == 29459 && offsetof(ACHX_CASE, air) == 48032);
static_assert(sizeof(ACHX_CASE) == 48096);

namespace tav::aircool {

/// Exchanger modes (`HTXR_INFO::exType`).
inline constexpr int ModeOneStream = 0, ModeTwoStream = 1, ModeCondenser = 2, ModeReboiler = 3,
                     ModePumparound = 4, ModeRecirculation = 5;
/// The Yes button of a Yes/No box.
inline constexpr int IdYesButton = 6;
/// Calculation types (`ACHX_GENERAL::calcMode`).
inline constexpr int CalcDesign = 0, CalcRating = 1, CalcFouling = 2;
/// Size of the job file: the record less the 80 bytes of pending messages.
inline constexpr std::size_t CaseFileSize = 48016;

/// One sizing run's case: the record and aligned working copies of the embedded records of the
/// exchanger common library. The working copies are the ones the module reads and changes; they
/// are packed into the record when the case is written and unpacked when it is read.
struct AirCase
{
    ACHX_CASE rec;
    HTXR_INFO info;
    STREAM_INFO process, air;
    HTCURVE_SPECIFICATION spec;
    HEAT_CURVE curve;

    int points() const { return spec.nCutPts; }
    /// airOutSpecified: 1 the outlet air temperature is given, 0 the face velocity.
    int airOutSpecified() const { return info.utilityMode; }
    /// Heating-curve point i (0 to n - 1) of the process side and of the air side.
    const HTCURVE_POINT& pp(int i) const { return curve.tubePt[i]; }
    const HTCURVE_POINT& ap(int i) const { return curve.shellPt[i]; }
    /// Cumulative process duty at point i.
    double X(int i) const { return curve.deltaH[i]; }
    /// Inside diameter, in.
    double insideDiameter() const { return rec.tube.od - 2.0 * rec.tube.wall; }
};

/// A zeroed case of the unit.
void ClearCase(AirCase& c, short unit);
/// Packs the working copies into the record, and unpacks them from it.
void PackCase(AirCase& c);
void UnpackCase(AirCase& c);

/// The job-file name of an exchanger mode ("ACHX" for modes 0, 1 and any mode outside 2 to 5).
const char* CaseFileName(int mode);
/// The 48016 bytes of the job file of the case, and the case from them (the pending messages
/// are left as they are).
void CaseToFile(const ACHX_CASE& c, unsigned char* file);
void CaseFromFile(const unsigned char* file, ACHX_CASE& c);

/// Reads the job file of the key into the case; *loaded 1 when a stored case of the same mode
/// was read. A loaded case puts its stored stream copies back as the temporary stream records.
void ReadCaseFile(const char* key, int* loaded, AirCase& c);
/// Writes the case as the job file of the key, and under the key of its mode. 0 written, -1 the
/// file could not be opened or written.
int WriteCaseFile(const char* key, AirCase& c);
int SaveCase(AirCase& c);

/// Defaults of a new case, block by block.
void SetCurveSpecDefaults(AirCase& c);
void SetAirDefaults(AirCase& c);
void SetGeneralDefaults(AirCase& c);
void SetGeometryDefaults(AirCase& c);
void SetTubeDefaults(ACHX_TUBE& t);
void SetBundleDefaults(ACHX_BUNDLE& b);
void SetNozzleDefaults(ACHX_NOZZLES& n);
void SetMiscDefaults(ACHX_MISC& m);
void SetMaterialDefaults(ACHX_MATERIALS& m);
void SetFanDefaults(ACHX_FAN& f);
void SetFinDefaults(ACHX_FIN& f);

/// The common library's finned-tube record into the block and back.
void FinFromGeo(const FIN_TUBE_GEO& geo, ACHX_FIN& fin);

/// Face area: bundle width x tube length x Np1 x Ns1 x Np2 x Ns2, ft2.
double FaceArea(const AirCase& c);
/// Mass flow of a heating-curve point, lb/h.
double PointMassFlow(const HTCURVE_POINT& p);

/// A message box with the text (style 0 OK, 4 Yes/No, 16 stop); the button pressed.
int AirMessage(const char* text, unsigned style = 0);

} // namespace tav::aircool
