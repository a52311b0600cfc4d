// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The blocks of the shell-and-tube and double-pipe exchanger module: one exchanger's input and
/// working data during a call, held as packed little-endian byte blocks so that the unit data
/// file stores them verbatim, with the offsets of the fields the module reads and writes, and the
/// module-wide scalars. English engineering units throughout (in, ft, psi, lb/h, Btu/h, R).
#pragma once

#include "engine/records.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct HTXR_INFO;
struct STREAM_INFO;
struct HEAT_CURVE;
struct HTCURVE_SPECIFICATION;
struct HTXRSimData;

namespace vqt {

/// One packed block: bytes with typed access at byte offsets, no alignment.
class Block
{
public:
    explicit Block(std::size_t size)
        : bytes_(size, 0)
    {}
    template <class T>
    T get(std::size_t offset) const
    {
        T v {};
        std::memcpy(&v, bytes_.data() + offset, sizeof v);
        return v;
    }
    template <class T>
    void set(std::size_t offset, T v)
    {
        std::memcpy(bytes_.data() + offset, &v, sizeof v);
    }
    short i16(std::size_t offset) const { return get<std::int16_t>(offset); }
    double f64(std::size_t offset) const { return get<double>(offset); }
    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    void clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

private:
    std::vector<unsigned char> bytes_;
};

// Block sizes in bytes.
inline constexpr std::size_t HtxrInfoSize = 88, GeneralSize = 198, TubeGeoSize = 162,
                             FinnedTubeSize = 332, ShellGeoSize = 132, ClearanceSize = 196,
                             BafflesSize = 148, NozzleSize = 182, ConductivitySize = 375,
                             MaterialSize = 140, MiscSize = 140, KettleSize = 304,
                             ThermosyphonSize = 272, ReboilerCircuitSize = 24,
                             StreamInfoSize = 1218, HeatCurveSettingsSize = 76,
                             HeatCurvesSize = 20610, ResultsSize = 592, ZoneSize = 764,
                             ZoneCount = 31, ZoneInputSize = 272, StreamNamesSize = 573;

/// Offsets of the htxrInfo block.
namespace info {
inline constexpr std::size_t unitID = 0, exType = 2, paID = 4, processSide = 6, utilityDP = 8,
                             reboilerMode = 16, processPin = 18, processTout = 26,
                             processVFout = 34, utilityMode = 42, utilityTout = 44,
                             utilityVFout = 52, streamID = 60, reboilerType = 68,
                             liquidDrawRatio = 70, heatLoad = 78, fixQID = 86;
}
/// Offsets of the General block.
namespace HX_GENERAL {
inline constexpr std::size_t calcMode = 0, designCase = 2, TEMAClass = 6, TEMAFHead = 8,
                             TEMAStyle = 10, TEMARHead = 12, tubeStreamName = 14,
                             shellStreamName = 30, tubeProcessType = 46, shellProcessType = 48,
                             tubeAllowedDP = 50, shellAllowedDP = 58, tubeFouling = 66,
                             shellFouling = 74, tubeMaxVelocity = 98, shellMaxVelocity = 106,
                             MSBGFlag = 130, steamTable = 132, tubeLaminarMethod = 134,
                             tubeTurbulentMethod = 136, tubeFrictionMethod = 138, grad2PseID = 140,
                             voidFractID = 142, shellSinglePhaseMethod = 144, orientation = 146,
                             pipeLaminar = 148, pipeTurbulent = 150, pipeFriction = 152,
                             heatExchangeClass = 154, warningLevel = 156,
                             lengthToDiameterRatio = 158, tubeProcessTypeValue = 166,
                             shellProcessTypeValue = 174;
/// The tube-side fluid velocity of a design's tube count, ft/s.
inline constexpr std::size_t tubeVelocity = 82;
/// The user's shell-side and tube-side film coefficients (Btu/hr-ft2-F, used when above 1e-12),
/// and the switches of the phase-change methods (int16): the condensate row correction (0
/// Nr^-1/6, 1 Nr^-1/4, other 0.6 + 0.42 Nr^-1/4), the shell-side condensation method (1
/// McNaught, 2 Taborek simplified, other Nusselt with vapour shear), the vertical in-tube
/// condensation method (1 the film-condensation model) and whether the liquid-cooling points of
/// a condensing side are rated as condensing.
inline constexpr std::size_t userShellCoef = 114, userTubeCoef = 122, condRowCorrection = 182,
                             shellCondensingOption = 184, tubeCondMethod = 186,
                             liqCoolingAsCondensing = 188;
} // namespace HX_GENERAL

/// Offsets of the TubeGeo block.
namespace HX_TUBES {
inline constexpr std::size_t oldCount = 0, tubePasses = 2, tubeLayout = 4, tubeOutDiameter = 6,
                             tubeWallThickness = 14, tubeInDiameter = 22, tubeLength = 30,
                             maxTubeLength = 38, tubePitch = 46, pipeRoughness = 54, tubeCode = 62,
                             bundleDiameter = 64, foulingHeldSide = 72, tubeType = 74,
                             numberOfTubes = 76, autoTubePasses = 80, turbulatorArea = 82,
                             turbulatorReIncrement = 90;
/// The tube material's density (lb/ft3) and elastic modulus (psi) of the vibration analysis.
inline constexpr std::size_t tubeDensity = 146, tubeElasticModulus = 154;
} // namespace HX_TUBES
/// Offsets of the ShellGeo block.
namespace HX_SHELL {
inline constexpr std::size_t pipeFlag = 0, shellPasses = 2, shellsInParallel = 4,
                             shellsInSeries = 6, tubeRows = 8, shellInsideDiameter = 10,
                             maxDiameter = 18, kettleDiameter = 26, wall = 34, countRequest = 42,
                             computedCount = 44, removalFraction = 48;
}
/// Offsets of the Finned Tube block.
namespace HX_FINTUBE {
inline constexpr std::size_t name = 0, tMethod = 32, sMethod = 34, finType = 38, material = 40,
                             nFins = 42, Dfo = 50, Dfr = 58, Dti = 66, Dreq = 74, Lft = 98,
                             Lwt = 106, Lfs = 114, finHeight = 130, Rfin = 138, Rwall = 146,
                             finCond = 154, finEff = 162, areaOut = 170, AIntFlow = 178,
                             ARatioOI = 186, ARatioFB = 194, nConst = 202, mConst = 210,
                             rConst = 218, beta = 226, gamma = 234;
}
/// Offsets of the Clearance block.
namespace HX_CLEARANCE {
inline constexpr std::size_t baffleToShellID = 0, shellIDToOTLClearance = 8, tubeToBaffleHole = 16,
                             verticalPassPartitionWidth = 24, topNozzleSpaceToBundle = 32,
                             bottomNozzleSpaceToBundle = 40, boltSize = 48, gasketSize = 56,
                             passClearance = 64, passArr = 72, passAligned = 74, maxDev = 76,
                             obAllowed = 84, vcDisplaced = 86, channelID = 94, tsJoin = 102,
                             rigorousTC = 104;
}
/// Offsets of the Baffles block.
namespace HX_BAFFLES {
inline constexpr std::size_t baffleType = 0, inletBaffleSpacing = 2, centerBaffleSpacing = 10,
                             outletBaffleSpacing = 18, baffleCut = 26, baffleOverlap = 34,
                             cutDirection = 42, cutBasis = 44, impingement = 46, internalCount = 48,
                             baffleThickness = 50, numberOfBaffle = 58, minBaffleCut = 68,
                             maxBaffleCut = 76, tubesheetThickness = 140;
}
/// Offsets of the Nozzle block.
namespace HX_NOZZLE {
inline constexpr std::size_t tubeID = 0, shellID = 8, tubeOD = 16, shellOD = 24, tLongneck = 32,
                             sLongneck = 34, tCinozzle = 36, sCinozzle = 38, tInsize = 40,
                             sInsize = 48, orientation = 56, reducer = 58;
/// The vapour belt and its port, and the design sizing switches of the tube inlet, shell inlet,
/// tube outlet and shell outlet nozzles (int16 each, in the order of the diameters).
inline constexpr std::size_t reducerDiam = 60, beltDiam = 68, pholeDiam = 76, beltWidth = 84,
                             sizeTubeInNozzle = 92, sizeShellInNozzle = 94, sizeTubeOutNozzle = 96,
                             sizeShellOutNozzle = 98, sizingSwitches = sizeTubeInNozzle;
} // namespace HX_NOZZLE
/// Offsets of the Material block.
namespace HX_OPTIONS {
inline constexpr std::size_t tubeMat = 0, tubeSheet = 2, shellMat = 4, channelMat = 6,
                             baffleMat = 8, tubeLambda = 10;
}
/// Offsets of the Miscellaneous block.
namespace HX_BUNDLE {
inline constexpr std::size_t tubeRowsPerSealingStrip = 2, entrainment = 10, heatDuty = 18,
                             ubendEff = 26, ubendRad = 34, tubeAxstress = 42, doublePipe = 50;
/// The falling-film model of a falling-film evaporator (int16: 0 evaporating film, 1 liquid
/// film).
inline constexpr std::size_t fallingFilmModel = 54;
} // namespace HX_BUNDLE
/// Offsets of the heating-curve settings block.
namespace curveset {
inline constexpr std::size_t cutMethod = 0, tWallType = 2, sWallType = 4, nCutPts = 6,
                             ctCurrentID = 8, reserved = 10;
}
/// Offsets of the htCrvProp block: the header, 31 tube-side and 31 shell-side point records of
/// 324 bytes, then the cumulative duties and the flash status of each point.
namespace curve {
inline constexpr std::size_t tubeHeat = 0, tdewID = 2, tbubbleID = 4, tbubblePos = 6, tdewPos = 8,
                             tubeDewT = 10, tubeBubT = 18, tubeDewH = 26, tubeBubH = 34,
                             htube0 = 42, shellHeat = 50, sdewID = 52, sbubbleID = 54,
                             sbubblePos = 56, sdewPos = 58, shellDewT = 60, shellBubT = 68,
                             shellDewH = 76, shellBubH = 84, hshell0 = 92, tubePoints = 100,
                             shellPoints = 10144, pointSize = 324, deltaH = 20188,
                             tubeFlashStatus = 20436, shellFlashStatus = 20498, tubeNComp = 20560,
                             shellNComp = 20568;
} // namespace curve
/// Offsets inside a point record of the heating curves.
namespace HX_CURVE_POINT {
inline constexpr std::size_t pType = 0, pres = 52, temp = 60, enthalpy = 68, vapFlow = 76,
                             liqFlow = 84, latentHeat = 92, surfTension = 100, critT = 108,
                             critP = 116, vapCp = 124, vapVisc = 132, vapCond = 140, vapDens = 148,
                             vapMW = 156, liqCp = 164, liqVisc = 172, liqCond = 180, liqDens = 188,
                             liqMW = 196;
} // namespace HX_CURVE_POINT
/// Offsets of the results record.
namespace HX_RESULTS {
inline constexpr std::size_t reportFlags = 0, messages = 16, Utotal = 40, LMTDtotal = 48,
                             Fcorr = 56, velTube = 64, velShell = 72, areaTotal = 80,
                             areaActual = 88, areaRequired = 96, tubeLength = 104, Qtotal = 112,
                             dPTubeTotal = 120, dPShellTotal = 128, Uservice = 136,
                             tubeStaticHead = 144, shellStaticHead = 152, dPTubeNoNozzle = 160,
                             dPShellNoNozzle = 168, circulationFlow = 176;
/// The rating's names of these fields: the overall coefficient, the mean temperature
/// difference and its correction factor, the velocities, the gross, effective and required
/// areas, the required tube length, the duty, the total and static pressure drops and the
/// circulation.
inline constexpr std::size_t serviceU = Utotal, exchangerMTD = LMTDtotal, factorF = Fcorr,
                             tubeVelocity = velTube, shellVelocity = velShell,
                             grossArea = areaTotal, effectiveArea = areaActual,
                             requiredArea = areaRequired, requiredLength = tubeLength,
                             duty = Qtotal, tubeOverallDP = dPTubeTotal,
                             shellOverallDP = dPShellTotal, tubeStaticDP = tubeStaticHead,
                             shellStaticDP = shellStaticHead, recirculationRate = circulationFlow;
// The rating's own results, from byte 184: film coefficients, the clean coefficient and the
// wall resistance; the bundle, return, end, static and acceleration pressure changes and the
// side totals before the static and acceleration terms (psi); the shell-side flow figures; mean
// temperatures (R); the baffle count (32-bit). Bytes 248 to 279 are not used (the nozzle losses
// are those of the nozzle results below).
inline constexpr std::size_t shellFilmCoef = 184, tubeFilmCoef = 192, cleanU = 200,
                             wallResistance = 208, shellFricDP = 216, tubeFricDP = 224,
                             shellDP = 232, tubeDP = 240, tubeReturnDP = 280, tubeEndLossA = 288,
                             tubeEndLossB = 296, tubeAccelDP = 304, shellAccelDP = 312,
                             shellTotalDP = 320, tubeTotalDP = 328, shellRe = 336, tubeRe = 344,
                             crossflowVelocity = 352, shellFlowArea = 360, inletSpaceVelocity = 368,
                             outletSpaceVelocity = 376, meanWallT = 384, meanTubeT = 392,
                             meanShellT = 400, baffleCount = 408;
/// The reflux condenser's flooding velocity of the vapour in the tubes (ft/s).
inline constexpr std::size_t tubeFloodingVelocity = 248;
/// A reboiler's vapour and liquid flows out of the boiling side (lb/hr); its circulation is
/// circulationFlow.
inline constexpr std::size_t outletVaporRate = 256, outletLiquidRate = 264;
// The stream analysis: the crossflow, bundle-gap bypass, tube-baffle, shell-baffle and lane
// fractions; the crossflow, window, total over the window, total over the crossflow and inlet
// crossflow velocities (ft/s).
inline constexpr std::size_t streamFractions = 416, streamVelocities = 456;
/// The window, ideal window, ideal crossflow and inlet crossflow velocities among them.
inline constexpr std::size_t windowVelocity = streamVelocities + 8,
                             idealWindowVelocity = streamVelocities + 16,
                             idealCrossflowVelocity = streamVelocities + 24,
                             inletCrossflowVelocity = streamVelocities + 32;
// The nozzles: diameters (in) and pressure drops (psi) of the four nozzles, rho v^2 of the
// shell inlet (lb/ft-s2) and the loss of its entrance device (psi).
inline constexpr std::size_t nozzleShellDin = 496, nozzleShelldP = 504, nozzleShellDout = 512,
                             nozzleShelldPout = 520, nozzleTubeDin = 528, nozzleTubedP = 536,
                             nozzleTubeDout = 544, nozzleTubedPout = 552, shellInletRhoV2 = 560,
                             impingementDP = 568;
// The rating's names of the four nozzle diameters and losses: the same fields.
inline constexpr std::size_t shellInNozzleDiameter = nozzleShellDin,
                             shellOutNozzleDiameter = nozzleShellDout,
                             tubeInNozzleDiameter = nozzleTubeDin,
                             tubeOutNozzleDiameter = nozzleTubeDout;
inline constexpr std::size_t shellInNozzleDP = nozzleShelldP, shellOutNozzleDP = nozzleShelldPout,
                             tubeInNozzleDP = nozzleTubedP, tubeOutNozzleDP = nozzleTubedPout;
} // namespace HX_RESULTS
/// Offsets inside a zone record.
namespace HX_ZONES {
/// The record's layout under the names the module's input listing prints: the overall
/// coefficient; the tube-side and shell-side coefficients and their vapour-alone parts; the heat
/// flux, the heat fluxes and critical heat fluxes of both sides; the mean temperatures of both
/// sides and the zone's mean temperature difference; the saturation temperatures and the wall
/// temperatures of both sides (R); the vapour, liquid and mixture velocities of both sides
/// (ft/s); the mean pressures (psia); the acceleration, gravity, friction and total gradients
/// (psi/ft); the saturation pressures (psia) and the static head; the vapour fractions, the
/// Martinelli parameters and the two-phase densities (lb/ft3); the zone's outside area and the
/// shell-side crossflow area (ft2); the Reynolds and Prandtl numbers of the vapour, the liquid
/// and the mixture of both sides.
inline constexpr std::size_t Uall = 44, uTube = 52, uTubeGas = 76, uShell = 108, uShellGas = 132,
                             htFlux = 164, tubeHF = 172, tubeCHF = 180, ShellHF = 188,
                             ShellCHF = 196, avgTubeT = 204, avgShellT = 212, LMTD = 220,
                             tubeSatT = 228, shellSatT = 236, tWallTemp = 244, sWallTemp = 252,
                             velTubeGas = 260, velTubeLiq = 268, velTube = 276, velShellGas = 284,
                             velShellLiq = 292, velShell = 300, avgTubeP = 308, avgShellP = 316,
                             dPTubeAcc = 324, dPTubeGr = 332, dPTubeFr = 340, dPTube = 348,
                             tubeSatP = 356, shellSatP = 364, dHead = 372, xTube = 380, tXtt = 388,
                             tubeRho = 396, xShell = 412, sRho = 428, dPShellAcc = 444,
                             dPShellGr = 452, dPShellFr = 460, dPShell = 468, shellXtt = 476,
                             area = 492, flowArea0 = 500, ReTubeGas = 508, ReTubeLiq = 516,
                             ReTube = 524, ReShellGas = 532, ReShellLiq = 540, ReShell = 548,
                             PrGasTube = 556, PrLiqTube = 564, PrTube = 572, PrGasShell = 580,
                             PrLiqShell = 588, PrShell = 596, inputs = 612;
/// The rating's names of these fields: the wall temperatures, the outside area and the tube-side
/// and shell-side velocities.
inline constexpr std::size_t tubeWallT = tWallTemp, shellWallT = sWallTemp, zoneArea = area,
                             tubeVapVel = velTubeGas, tubeLiqVel = velTubeLiq,
                             vapVelocity = velShellGas, liqVelocity = velShellLiq,
                             shellVel = velShell;
/// The zone's mean temperatures and pressures of both sides (R, psia), the temperature and
/// pressure of its first point, and the mean vapour mass fractions of the tube and shell side.
inline constexpr std::size_t tubeMeanT = avgTubeT, shellMeanT = avgShellT, tubeMeanP = avgTubeP,
                             shellMeanP = avgShellP, tubeZoneT = 4, shellZoneT = 12, tubeZoneP = 20,
                             shellZoneP = 28, tubeZoneQuality = xTube, vapMassFraction = xShell;
/// The zone rating's results: the overall coefficient, the tube-side shear, gravity and
/// vapour-alone (Silver-Bell-Ghaly) coefficients and its ratio Z, the shell side's shear and
/// gravity terms and its vapour-alone coefficient and Z (Btu/hr-ft2-F); the heat flux and the
/// critical fluxes (Btu/hr-ft2); the zone's mean temperature difference and metal temperature
/// (R); the tube side's mixture velocity (ft/s); the gradients (psi/ft, replaced by the zone's
/// share in psi when the zones are summed); the two-phase multiplier and densities (lb/ft3);
/// the Martinelli parameters; the Reynolds and Prandtl numbers; the crossflow area (ft2); the
/// boiling regime (int32).
inline constexpr std::size_t regime = 0, zoneU = Uall, tubeCoef = uTube, tubeShearCoef = 60,
                             tubeGravityCoef = 68, tubeSbgGasCoef = uTubeGas, tubeSbgZ = 84,
                             shellCoef = uShell, shellShearCoef = 116, shellGravityCoef = 124,
                             shellSbgGasCoef = uShellGas, shellSbgZ = 140, zoneFlux = htFlux,
                             tubeHeatFlux = tubeHF, tubeCriticalHeatFlux = tubeCHF,
                             shellHeatFlux = ShellHF, shellCriticalHeatFlux = ShellCHF,
                             zoneMTD = LMTD, metalT = 36, tubeVel = velTube,
                             tubeAccelDPDX = dPTubeAcc, tubeGravDPDX = dPTubeGr,
                             tubeFricDPDX = dPTubeFr, tubeDPDX = dPTube, tubeXtt = tXtt,
                             tubeTwoPhaseDensity = tubeRho, tubeTwoPhaseMultiplier = 404,
                             shellTwoPhaseDensity = sRho, shellAccelDPDX = dPShellAcc,
                             shellGravDPDX = dPShellGr, shellFricDPDX = dPShellFr,
                             shellDPDX = dPShell, Xtt = shellXtt, shellFlowArea = flowArea0,
                             tubeVapRe = ReTubeGas, tubeLiqRe = ReTubeLiq, tubeRe = ReTube,
                             vapReynolds = ReShellGas, filmReynolds = ReShellLiq, shellRe = ReShell,
                             shellPr = PrShell;
} // namespace HX_ZONES
/// Offsets inside a zone record of the zone's two-phase record, kept with the zone's input
/// values from byte 612: the wall
/// temperature at the onset of nucleate boiling (R) and its marker, the film thickness (in), the
/// overall coefficient before the vapour-alone and user corrections, the fin efficiency, the
/// window two-phase multiplier, the wet-wall flags of the tube and shell side (int32 each), the
/// saturation-pressure difference (psi), then the boiling side's vapour fraction, saturation
/// temperature, wall temperature and superheat (R), pressure (psia) and the convective and
/// nucleate parts of its coefficient.
namespace HX_ZONE_PHASE {
inline constexpr std::size_t tubeNucleateBoilingTemp = 612, onsetMarker = 620,
                             tubeFilmThickness = 628, rawZoneU = 636, finEfficiency = 644,
                             shellWindowMultiplier = 652, tubeWetWall = 660, shellWetWall = 664,
                             deltaPsat = 668, quality = 676, satTemp = 684, wallTemp = 692,
                             wallSuperheat = 700, satPressure = 708, convCoef = 716,
                             nucleateCoef = 724;
} // namespace HX_ZONE_PHASE
/// Offsets of the stream-name block.
namespace names {
inline constexpr std::size_t tube = 201, shell = 215, toSpreadsheet = 483;
}
/// Offsets of the thermosyphon block: the orientation (int32, 1 vertical), whether the
/// circulation is solved from the static head (int32, 1) or the outlet vapour fraction is
/// fixed; the process vapour mass fraction at the outlet, the process inlet nozzle, inlet line,
/// return line and process outlet nozzle losses (psi); the numbers of process inlet and outlet
/// nozzles and of elbows in the inlet and outlet lines (int32); then the liquid head driving the
/// loop and the head the loop needs (ft), the inlet line's length (ft), diameter and wall (in),
/// the outlet line's length (ft), diameter (in), height (ft) and wall (in), the safety factor,
/// the elbows' losses and the loop's total (psi), and the specified outlet vapour fraction.
namespace HX_THERMOSYPHON {
inline constexpr std::size_t orientation = 0, second = 4, solveCirculation = second,
                             outletMassVaporFraction = 8, inletNozzle = 16, inletLine = 24,
                             returnLine = 32, outletNozzle = 40, inletNozzleCount = 48,
                             outletNozzleCount = 52, inletElbowCount = 56, outletElbowCount = 60,
                             inletStaticHead = 72, minimumStaticHead = 80, inletPipeLength = 88,
                             inletPipeDiameter = 96, inletPipeThickness = 104,
                             outletPipeLength = 112, outletPipeDiameter = 120,
                             outletElevation = 128, outletPipeThickness = 136, safetyFactor = 144,
                             inletElbowsDP = 152, outletElbowsDP = 160, loopDP = 184,
                             processOutletVF = 264;
} // namespace HX_THERMOSYPHON
/// Offsets of the kettle block: the nozzle and elbow counts of the feed loop (int32), the
/// weir height (in) and bundle length (ft), the head the loop needs (ft, result), the inlet
/// (liquid) and outlet (vapour) lines' lengths (ft), diameters and walls (in), the safety
/// factor, and the loop's pressure drops (psi, results). The bundle diameter is the TubeGeo
/// block's bundle diameter and the enlarged shell's inside diameter the Clearance block's
/// channel diameter; bytes 64 and 96 are not used.
namespace HX_REBOILER {
inline constexpr std::size_t inletNozzleCount = 0, outletNozzleCount = 4, inletElbowCount = 8,
                             outletElbowCount = 12, reserved1 = 56, kettleWeirHeight = 72,
                             bundleLength = 80, reserved2 = 104, kettleMinimumHead = 112,
                             kettleInletPipeLength = 120, kettleInletPipeDiameter = 128,
                             kettleInletPipeThickness = 136, kettleOutletPipeLength = 144,
                             kettleOutletPipeDiameter = 152, kettleOutletPipeThickness = 168,
                             kettleSafetyFactor = 176, kettleInletElbowsDP = 184,
                             kettleOutletElbowsDP = 192, kettleInletPipeDP = 200,
                             kettleOutletPipeDP = 208, kettleLoopDP = 216;
/// The rating's name of the bundle length.
inline constexpr std::size_t kettleBundleLength = bundleLength;
} // namespace HX_REBOILER
/// Offsets of the reboiler circuit block: the inlet line's entrance and the return line's exit
/// losses (psi) and the circulation velocity in the inlet line or nozzle (ft/s).
namespace HX_CIRCUIT_LOSSES {
inline constexpr std::size_t entranceDP = 0, exitDP = 8, third = 16, circulationVelocity = third;
}

/// The module blocks of one call, each zero-filled when made.
struct Blocks
{
    Block info {HtxrInfoSize}, general {GeneralSize}, tube {TubeGeoSize}, fin {FinnedTubeSize},
        shell {ShellGeoSize}, clearance {ClearanceSize}, baffles {BafflesSize}, nozzle {NozzleSize},
        tubeConductivity {ConductivitySize}, material {MaterialSize}, misc {MiscSize},
        kettle {KettleSize}, thermosyphon {ThermosyphonSize}, circuit {ReboilerCircuitSize},
        tubeStream {StreamInfoSize}, shellStream {StreamInfoSize}, htSpec {HeatCurveSettingsSize},
        htCurve {HeatCurvesSize}, results {ResultsSize}, zones {ZoneSize * ZoneCount},
        zoneInputs {ZoneInputSize * ZoneCount}, streamNames {StreamNamesSize},
        finConductivity {ConductivitySize};
};

/// Unit classes of the type selection.
enum UnitClass
{
    OneSide = 0,
    TwoSide = 1,
    TOWR = 2,
    CRUD = 3,
    SCDS = 4,
    NOTVALID = 5,
};

/// Phase behaviour of a side.
enum SideBehaviour : std::int16_t
{
    VAPCOOLING = 0,
    VAPHEATING = 1,
    LIQCOOLING = 2,
    LIQHEATING = 3,
    CONDENSING = 4,
    EVAPORATIN = 5,
    BOILING = 6,
};

/// The design limits: tube lengths (ft; the standard tube lengths of a design step through
/// them), shell diameters and baffle spacings (in), and the design's excess area over the
/// required area (a fraction; below 0.01 the design takes 0.05).
struct DesignLimits
{
    double minTubeLength = 3.0, maxTubeLength = 80.0, minShellDiameter = 6.0,
           maxShellDiameter = 480.0;
    double minBaffleSpacing = 2.0, maxBaffleSpacing = 125.0;
    double designExcessArea = 0.0;
};

/// Module-wide state. Everything but the dynamic zone results lives for one entry-point call.
struct HX_MODULE
{
    std::unique_ptr<Blocks> blocks; ///< null outside a call
    int unitID = 0;
    int unitType = NOTVALID;
    int newID = 0;
    int sensibleOnTwoSide = 0;
    int userPPDataID = 0;
    /// Whether the heating curves were built from user property data, whose flows are mass
    /// flows (lb/hr); flashed curves hold lb-mol/hr with the phases' molecular weights beside
    /// them. Set when the unit is loaded and whenever its curves are built again (the main menu
    /// drops the user data on changed streams before it builds the curves anew).
    bool curvesInMass = false;
    bool curveMassFlows() const { return curvesInMass; }
    std::int16_t tubePType = 0, shellPType = 0;
    std::int16_t warningLevel = 0;
    std::int16_t scratchBase = 0;
    // Mode settings of the entry points.
    int editFlag = 0, moduleRunFlag = 0, printFlag = 0;
    /// The kept messages are printed as warnings: the run they come from stood.
    bool keptAsWarnings = false;
    /// When set, the kept messages' texts are also added here as they are printed.
    std::vector<std::string>* keptTexts = nullptr;
    double foulingToWrite[2] {};
    HTXRSimData* simData = nullptr;
    /// The 20 change flags (the 80-byte area), the 12-byte and the 380-byte areas.
    std::int32_t changeFlags[20] {};
    unsigned char area12[12] {};
    unsigned char area380[380] {};
    /// Copies of the tube inlet, tube outlet, shell inlet and shell outlet streams.
    SBUFFER streamCopies[4] {};
    /// Dynamic zone results: up to 30 records of 11 doubles, kept between calls.
    int dynamicCount = 0;
    double dynamic[30][11] {};
    /// The workbook counter of the spreadsheet report.
    int workbookCounter = 0;
    DesignLimits limits;
};

HX_MODULE& module();
/// The blocks of the current call (only between AllocateBlocks and FreeBlocks).
Blocks& blocks();

/// Allocates every block zero-filled and clears the 380-byte area.
void AllocateBlocks();
/// Frees the blocks.
void FreeBlocks();

// Conversions between the packed blocks and the common library's records.
/// The pack functions return the number of bytes written.
std::size_t packInfo(const HTXR_INFO& in, Block& out);
HTXR_INFO unpackInfo(const Block& in);
std::size_t packStreamInfo(const STREAM_INFO& in, Block& out);
STREAM_INFO unpackStreamInfo(const Block& in);
/// The inlet mass flow (lb/h) of a packed stream information block, read on its own: the
/// rating's inner loops need no other field of it.
double streamInfoMassFlow(const Block& in);
void packCurveSettings(const HTCURVE_SPECIFICATION& in, Block& out);
HTCURVE_SPECIFICATION unpackCurveSettings(const Block& in);
void packCurves(const HEAT_CURVE& in, Block& out);
void unpackCurves(const Block& in, HEAT_CURVE& out);

/// The number of heating-curve points of the heating-curve settings block, held inside 0..31.
int cutPoints();

/// The unit's user property data flag, kept in the first four bytes of the 12-byte static area
/// of the unit data file: 1 when the stream information holds the user's physical-property data
/// and the heating curves are built from them without a flash.
inline constexpr std::size_t UserPropertyDataAt = 0;
int UserPropertyDataFlag();

} // namespace vqt
