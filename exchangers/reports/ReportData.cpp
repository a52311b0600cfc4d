// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/ReportData.h"

#include "engine/CompData.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/recstore.h"
#include "exchangers/common/MessageCatalogue.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/Vibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vqt {

namespace {

constexpr double Zero = 1e-12;
constexpr double Pi = 3.14159265358979;

double res(std::size_t at)
{
    return blocks().results.f64(at);
}

int nTubes()
{
    return blocks().tube.get<std::int32_t>(HX_TUBES::numberOfTubes);
}

int parallel()
{
    return std::max<int>(1, blocks().shell.i16(HX_SHELL::shellsInParallel));
}

int series()
{
    return std::max<int>(1, blocks().shell.i16(HX_SHELL::shellsInSeries));
}

double percentOver(double area, double required)
{
    return required != 0.0 ? (area - required) * 100.0 / required : 0.0;
}

/// The shell's inside diameter; a kettle's enlarged shell is the clearance block's.
double shellInside()
{
    const Blocks& b = blocks();
    return b.info.i16(info::reboilerType) == 1 ? b.clearance.f64(HX_CLEARANCE::channelID)
                                               : b.shell.f64(HX_SHELL::shellInsideDiameter);
}

bool finned()
{
    return blocks().tube.i16(HX_TUBES::tubeCode) != 0;
}

/// The baffle cut of the report: an area-based cut as its window fraction.
double reportedBaffleCut()
{
    const Block& bf = blocks().baffles;
    const double cut = bf.f64(HX_BAFFLES::baffleCut);
    return bf.i16(HX_BAFFLES::cutBasis) == 1
               ? BaffleWindowFraction(cut, bf.i16(HX_BAFFLES::baffleType))
               : cut;
}

/// The nozzle diameter as entered, or the computed one when none was entered (in).
double nozzleDiameter(std::size_t entered, std::size_t computed)
{
    const double d = blocks().nozzle.f64(entered);
    return d > Zero ? d : res(computed);
}

/// Catalogue text "RI%02d" of a model code.
std::string modelText(int key)
{
    char k[16];
    std::snprintf(k, sizeof k, "RI%02d", key);
    return Get_Msg(k);
}

} // namespace

bool isDoublePipe()
{
    return blocks().misc.i16(HX_BUNDLE::doublePipe) != 0;
}

bool streamAnalysisCase()
{
    const Blocks& b = blocks();
    return b.general.i16(HX_GENERAL::shellProcessType) == 0 &&
           b.general.i16(HX_GENERAL::tubeProcessType) == 0 &&
           b.general.i16(HX_GENERAL::shellSinglePhaseMethod) == 0 &&
           b.baffles.i16(HX_BAFFLES::baffleType) == 0 && !isDoublePipe();
}

void FillXlsSectionRA10(HX_RPT_VIBRATION* r)
{
    // The module's vibration check of the inlet, central and outlet places, in the report's
    // record (the span as the unsupported length of an end span of that spacing).
    VibrationRecord places[3];
    FillXlsSectionRA10(places);
    for (int k = 0; k < 3; ++k) {
        const VibrationRecord& v = places[k];
        HX_RPT_VIBRATION_COLUMN& c = r->column[k];
        c.unsupportedSpan = EndSpan(v.span);
        c.crossflowVelocity = v.velocity;
        c.criticalVelocity = v.velCrit;
        c.acousticVelocity1 = v.acousticVelA;
        c.acousticVelocity2 = v.acousticVelB;
        c.chenNumber = v.acousticParamC;
        c.naturalFrequency = v.fN;
        c.acousticFrequency = v.fA;
        c.vortexFrequency = v.fVS;
        c.buffetingFrequency = v.fTB;
        c.vortexAmplitude = v.ampVS;
        c.buffetingAmplitude = v.ampTB;
        copyText(c.vortexAmplitudeMark, v.ampFlags[0]);
        copyText(c.buffetingAmplitudeMark, v.ampFlags[1]);
        if (k == 0)
            c.amplitudeLimit = v.ampLimit;
        c.velocityRatio = v.velRatio;
        c.vortexNaturalRatio = v.vsRatioN;
        c.vortexAcousticRatio = v.vsRatioA;
        c.buffetingNaturalRatio = v.tbRatioN;
        c.buffetingAcousticRatio = v.tbRatioA;
        c.acousticCheck1 = v.acousticRatioA;
        c.acousticCheck2 = v.acousticRatioB;
        c.acousticCheck3 = v.acousticRatioC;
        char(*marks[8])[2] = {&c.instabilityMark,       &c.vortexNaturalMark,
                              &c.vortexAcousticMark,    &c.buffetingNaturalMark,
                              &c.buffetingAcousticMark, &c.acousticMark1,
                              &c.acousticMark2,         &c.acousticMark3};
        for (int f = 0; f < 8; ++f)
            copyText(*marks[f], v.flags[f]);
        copyText(c.vibrationVerdict, v.verdict);
    }
}

void FillXlsSectionRG58(HX_RPT_GENERAL* r)
{
    Blocks& b = blocks();
    const bool pipe = isDoublePipe();
    ReportCatalogue catalogue;
    copyText(r->exchangerKindText, pipe ? "Double Pipe" : "");
    if (!pipe) {
        char code[5] = {};
        DesignCodeString(code);
        copyText(r->designCodeText, code);
        char tema[4] = "AEL";
        TemaTypeString(tema);
        copyText(r->temaTypeText, tema);
    } else {
        copyText(r->temaTypeText, FinTubeTypeString());
    }
    r->area = res(HX_RESULTS::effectiveArea);
    r->shellDiameter = shellInside();
    r->areaRequired = parallel() * res(HX_RESULTS::requiredArea);
    r->shellsInSeries = b.shell.i16(HX_SHELL::shellsInSeries);
    r->shellsInParallel = b.shell.i16(HX_SHELL::shellsInParallel);
    r->correctedMtd = res(HX_RESULTS::exchangerMTD);
    r->numberOfTubes = nTubes();
    r->calculatedCoefficient = res(HX_RESULTS::serviceU);
    r->serviceCoefficient = res(HX_RESULTS::Uservice);
    r->calculatedDuty = r->calculatedCoefficient * r->area * r->correctedMtd;
    r->tubeLength = b.tube.f64(HX_TUBES::tubeLength);
    r->duty = parallel() * res(HX_RESULTS::duty);
    r->tubeOutDiameter = b.tube.f64(HX_TUBES::tubeOutDiameter);
    r->tubeInDiameter = b.tube.f64(HX_TUBES::tubeInDiameter);
    r->excessAreaPercent = percentOver(r->area, r->areaRequired);
    r->shellFouling = b.general.f64(HX_GENERAL::shellFouling);
    r->tubeFouling = b.general.f64(HX_GENERAL::tubeFouling);
    const bool bundle = r->numberOfTubes > 2;
    r->shellPressureDrop = bundle ? res(HX_RESULTS::shellOverallDP) : res(HX_RESULTS::shellDP);
    r->tubePressureDrop = bundle ? res(HX_RESULTS::tubeOverallDP) : res(HX_RESULTS::tubeDP);
    if (bundle) {
        copyText(r->tubeLayoutText, tubeLayoutText(b.tube.i16(HX_TUBES::tubeLayout), ""));
        r->tubePitch = b.tube.f64(HX_TUBES::tubePitch);
    }
    r->tubePasses = pipe ? 1 : b.tube.i16(HX_TUBES::tubePasses);
    r->shellFilmCoefficient = res(HX_RESULTS::shellFilmCoef);
    r->shellVelocity = res(HX_RESULTS::shellVelocity);
    r->wallResistance = res(HX_RESULTS::wallResistance);
    r->tubeFilmCoefficient = res(HX_RESULTS::tubeFilmCoef);
    r->tubeVelocity = res(HX_RESULTS::tubeVelocity);
    if (!pipe) {
        r->baffleCount = CountBaffles();
        b.results.set<std::int32_t>(HX_RESULTS::baffleCount, r->baffleCount);
        r->centerBaffleSpacing = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
        r->baffleCut = reportedBaffleCut();
        static const char* const types[] = {"SSEG", "DSEG", "TSEG", "NTIW", "FULL", "ROD"};
        const int type = b.baffles.i16(HX_BAFFLES::baffleType);
        copyText(r->baffleTypeText, type >= 0 && type < 6 ? types[type] : "");
    }
    if (finned() && b.fin.i16(HX_FINTUBE::sMethod) != 0)
        r->finResistance = b.fin.f64(HX_FINTUBE::Rfin);
    // The unit's own models stand before the job's.
    EBUFFER unit {};
    Get_Unit_Rec(&unit, b.info.i16(info::unitID));
    const int k = unit.local_k_model >= 1 ? unit.local_k_model : modek;
    const int h = unit.local_h_model >= 1 ? unit.local_h_model : modeh;
    copyText(r->kValueModelText, modelText(k - 1));
    copyText(r->enthalpyModelText, modelText(h + 74));
    copyText(r->densityModelText, modelText(moded + 49));
    r->componentCount = nc;
    const int mode = std::clamp<int>(b.general.i16(HX_GENERAL::calcMode), 0, 2);
    copyText(r->calcModeText, resourceText(25696u + unsigned(mode)));
}

void FillXlsSectionRD30(HX_RPT_AREA* r)
{
    const Blocks& b = blocks();
    r->areaReported = res(HX_RESULTS::grossArea);
    r->areaRequired = parallel() * res(HX_RESULTS::requiredArea);
    r->area = res(HX_RESULTS::effectiveArea);
    r->excessAreaPercent = percentOver(r->area, r->areaRequired);
    r->calculatedCoefficient = res(HX_RESULTS::serviceU);
    r->serviceCoefficient = res(HX_RESULTS::Uservice);
    r->duty = parallel() * res(HX_RESULTS::duty);
    r->areaPerShell = r->area / (parallel() * series());
    if (isDoublePipe()) {
        r->logMeanTd = res(HX_RESULTS::exchangerMTD);
    } else {
        r->correctedMtd = res(HX_RESULTS::exchangerMTD);
        r->mtdCorrectionFactor = res(HX_RESULTS::factorF);
        r->logMeanTd = r->mtdCorrectionFactor != 0.0 ? r->correctedMtd / r->mtdCorrectionFactor
                                                     : r->correctedMtd;
    }
    if (b.general.i16(HX_GENERAL::tubeProcessType) == 3) {
        // The vapour leaving the last tube point, through the tubes narrowed by the film.
        r->floodingLimit = res(HX_RESULTS::tubeFloodingVelocity);
        const int n = std::clamp(cutPoints(), 1, int(ZoneCount));
        const std::size_t p = curve::tubePoints + curve::pointSize * std::size_t(n - 1);
        const double rhoV = b.htCurve.f64(p + HX_CURVE_POINT::vapDens);
        const double massV =
            b.htCurve.f64(p + HX_CURVE_POINT::vapFlow) * b.htCurve.f64(p + HX_CURVE_POINT::vapMW);
        const int zoneIndex = std::max(0, n - 2);
        const double film =
            b.zones.f64(ZoneSize * std::size_t(zoneIndex) + HX_ZONE_PHASE::tubeFilmThickness);
        const double d = b.tube.f64(HX_TUBES::tubeInDiameter) - 2.0 * film;
        const double flowArea = nTubes() * Pi * d * d / 4.0 / 144.0;
        r->floodingVelocity =
            rhoV > Zero && flowArea > Zero ? massV / rhoV / 3600.0 / flowArea : 0.0;
        copyText(r->floodingVerdict, r->floodingVelocity > r->floodingLimit ? "Yes" : "No");
    }
}

void FillXlsSectionRD43(HX_RPT_SHELLSIDE* r)
{
    const Blocks& b = blocks();
    const bool pipe = isDoublePipe();
    const int sp = module().shellPType;
    const bool analysis = streamAnalysisCase();
    if (sp == 4 || sp == 5 || pipe || analysis)
        r->velocity1 = res(HX_RESULTS::shellVelocity);
    r->filmCoefficient = res(HX_RESULTS::shellFilmCoef);
    r->reynolds = res(HX_RESULTS::shellRe);
    r->allowedPressureDrop = b.general.f64(HX_GENERAL::shellAllowedDP);
    r->pressureDrop = res(HX_RESULTS::shellOverallDP);
    r->inletNozzleId = nozzleDiameter(HX_NOZZLE::shellID, HX_RESULTS::shellInNozzleDiameter);
    r->inletNozzlePressureDrop = res(HX_RESULTS::nozzleShelldP);
    r->outletNozzleId = nozzleDiameter(HX_NOZZLE::shellOD, HX_RESULTS::shellOutNozzleDiameter);
    r->outletNozzlePressureDrop = res(HX_RESULTS::nozzleShelldPout);
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    copyText(r->inletNozzleCountText, style == 3 ? "2X" : "");
    copyText(r->outletNozzleCountText, style == 3 || style == 4 ? "2X" : "");
    if (!pipe) {
        r->wallTemperature = res(HX_RESULTS::meanWallT);
        r->rhoV2 = res(HX_RESULTS::shellInletRhoV2);
        r->rhoV2PressureLimit = 1.7 * res(HX_RESULTS::shellOverallDP);
    }
    if (analysis) {
        auto fraction = [](int k) { return 100.0 * res(HX_RESULTS::streamFractions + 8 * k); };
        r->velocity2 = res(HX_RESULTS::windowVelocity);
        r->velocity3 = res(HX_RESULTS::idealWindowVelocity);
        r->velocity4 = res(HX_RESULTS::idealCrossflowVelocity);
        r->velocity5 = res(HX_RESULTS::inletCrossflowVelocity);
        r->streamFraction1Percent = fraction(0);
        r->streamFraction2Percent = fraction(1);
        r->streamFraction3Percent = fraction(2);
        r->streamFraction4Percent = fraction(3);
        r->streamFraction5Percent = fraction(4);
    }
}

void FillXlsSectionRD57(HX_RPT_TUBESIDE* r)
{
    const Blocks& b = blocks();
    r->filmCoefficient = res(HX_RESULTS::tubeFilmCoef);
    r->reynolds = res(HX_RESULTS::tubeRe);
    r->allowedPressureDrop = b.general.f64(HX_GENERAL::tubeAllowedDP);
    r->pressureDrop = res(HX_RESULTS::tubeOverallDP);
    r->inletNozzleId = nozzleDiameter(HX_NOZZLE::tubeID, HX_RESULTS::tubeInNozzleDiameter);
    r->inletNozzlePressureDrop = res(HX_RESULTS::nozzleTubedP);
    r->outletNozzleId = nozzleDiameter(HX_NOZZLE::tubeOD, HX_RESULTS::tubeOutNozzleDiameter);
    r->outletNozzlePressureDrop = res(HX_RESULTS::nozzleTubedPout);
    r->wallTemperature = res(HX_RESULTS::meanWallT);
    r->wallTemperature2 = res(HX_RESULTS::meanWallT);
    r->velocity = res(HX_RESULTS::tubeVelocity);
    if (b.tube.i16(HX_TUBES::tubeType) == 1) {
        r->turbulatorValue1 = b.tube.f64(HX_TUBES::turbulatorArea);
        r->turbulatorValue2 = b.tube.f64(HX_TUBES::turbulatorReIncrement);
    }
}

void FillXlsSectionRD08(HX_RPT_RESISTANCE* r)
{
    const Blocks& b = blocks();
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 id = b.tube.f64(HX_TUBES::tubeInDiameter);
    r->diameterRatio = finned() ? b.fin.f64(HX_FINTUBE::ARatioOI) : (id != 0.0 ? od / id : 0.0);
    const double hs = res(HX_RESULTS::shellFilmCoef), ht = res(HX_RESULTS::tubeFilmCoef);
    r->shellFilmResistance = hs > Zero ? 1.0 / hs : 0.0;
    r->tubeFilmResistance = ht > Zero ? 1.0 / ht : 0.0;
    r->shellFouling = b.general.f64(HX_GENERAL::shellFouling);
    r->tubeFouling = b.general.f64(HX_GENERAL::tubeFouling);
    r->wallResistance = res(HX_RESULTS::wallResistance);
    if (isDoublePipe() && finned()) {
        const double e = b.fin.f64(HX_FINTUBE::finEff), a = b.fin.f64(HX_FINTUBE::ARatioFB);
        r->finWeightedEfficiency = e * a + 1.0 - a;
    }
}

void FillXlsSectionRD73(HX_RPT_PRESSUREDROP* r)
{
    r->tubeInletNozzlePressureDrop = res(HX_RESULTS::nozzleTubedP);
    r->shellInletNozzlePressureDrop = res(HX_RESULTS::nozzleShelldP);
    r->shellOutletNozzlePressureDrop = res(HX_RESULTS::nozzleShelldPout);
    r->tubeOutletNozzlePressureDrop = res(HX_RESULTS::nozzleTubedPout);
    r->shellPressureDropTotal = res(HX_RESULTS::shellOverallDP);
    r->tubePressureDropTotal = res(HX_RESULTS::tubeOverallDP);
    // The tube side: entrance, friction, return and exit losses, the tubes alone, the static
    // head and the acceleration; the shell side: the bundle's friction, the entrance device,
    // the bundle alone, the static head and the acceleration.
    r->pressureDropPart520 = res(HX_RESULTS::tubeEndLossA);
    r->pressureDropPart80 = res(HX_RESULTS::tubeFricDP);
    r->pressureDropPart512 = res(HX_RESULTS::tubeReturnDP);
    r->pressureDropPart544 = res(HX_RESULTS::tubeEndLossB);
    r->tubePressureDrop = res(HX_RESULTS::dPTubeNoNozzle);
    r->pressureDropPart480 = res(HX_RESULTS::tubeStaticDP);
    r->pressureDropPart488 = res(HX_RESULTS::tubeAccelDP);
    r->pressureDropPart536 = res(HX_RESULTS::shellFricDP);
    r->pressureDropPart56 = res(HX_RESULTS::impingementDP);
    r->shellPressureDrop = res(HX_RESULTS::dPShellNoNozzle);
    r->pressureDropPart464 = res(HX_RESULTS::shellStaticDP);
    r->pressureDropPart472 = res(HX_RESULTS::shellAccelDP);
}

void FillXlsSectionRD06(HX_RPT_SHELL* r)
{
    const Blocks& b = blocks();
    ReportCatalogue catalogue;
    r->shellInDiameter = shellInside();
    r->shellOutDiameter = r->shellInDiameter + 2.0 * b.shell.f64(HX_SHELL::wall);
    copyText(r->orientationText,
             resourceText(b.general.i16(HX_GENERAL::orientation) == 1 ? 25326u : 25325u));
    r->shellsInSeries = b.shell.i16(HX_SHELL::shellsInSeries);
    r->shellsInParallel = b.shell.i16(HX_SHELL::shellsInParallel);
    char tema[4] = "AEL";
    TemaTypeString(tema);
    copyText(r->temaTypeText, tema);
    const int zones = std::clamp(cutPoints() - 1, 0, int(ZoneCount));
    double flux = 0.0;
    for (int z = 0; z < zones; ++z) {
        const std::size_t at = ZoneSize * std::size_t(z);
        if (module().shellPType == EVAPORATIN)
            flux = std::max(flux, b.zones.f64(at + HX_ZONES::shellCriticalHeatFlux));
        if (module().tubePType == EVAPORATIN)
            flux = std::max(flux, b.zones.f64(at + HX_ZONES::tubeHeatFlux));
    }
    r->maxHeatFlux = flux;
    r->sealingStripPairs = int(std::trunc(lim(b.misc.f64(HX_BUNDLE::tubeRowsPerSealingStrip))));
    const int plate = b.baffles.i16(HX_BAFFLES::impingement);
    static const char* const keys[] = {"RC23", "RC24", "RC25", "RC26"};
    copyText(r->impingementText, Get_Msg(keys[plate >= 1 && plate <= 3 ? plate : 0]));
}

void FillXlsSectionRD07(HX_RPT_TUBES* r)
{
    const Blocks& b = blocks();
    const bool pipe = isDoublePipe();
    r->numberOfTubes = nTubes();
    r->tubeLength = b.tube.f64(HX_TUBES::tubeLength);
    unsigned text = 25343;
    if (pipe)
        text = finned() ? 25775 : 25343;
    else if (finned())
        text = 25342;
    else if (b.tube.i16(HX_TUBES::tubeType) >= 1)
        text = 25673;
    copyText(r->tubeTypeText, resourceText(text));
    const double id = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double freeFlow = b.fin.f64(HX_FINTUBE::AIntFlow);
    r->flowArea = !pipe && freeFlow > Zero ? freeFlow : Pi * id * id / 4.0 / 144.0;
    if (finned())
        r->finValue = b.fin.f64(HX_FINTUBE::finEff);
    r->tubeOutDiameter = b.tube.f64(HX_TUBES::tubeOutDiameter);
    copyText(r->tubeLayoutText, tubeLayoutText(b.tube.i16(HX_TUBES::tubeLayout), "NA"));
    r->tubeInDiameter = id;
    r->tubeWallThickness = b.tube.f64(HX_TUBES::tubeWallThickness);
    r->tubePitch = b.tube.f64(HX_TUBES::tubePitch);
    r->tubePasses = pipe ? 1 : b.tube.i16(HX_TUBES::tubePasses);
    r->pipeRoughness = b.tube.f64(HX_TUBES::pipeRoughness);
}

void FillXlsSectionRC00(HX_RPT_BAFFLES* r)
{
    Blocks& b = blocks();
    ReportCatalogue catalogue;
    r->baffleCount = CountBaffles();
    b.results.set<std::int32_t>(HX_RESULTS::baffleCount, r->baffleCount);
    char key[16];
    std::snprintf(key, sizeof key, "RC0%d", b.baffles.i16(HX_BAFFLES::baffleType) + 2);
    copyText(r->baffleTypeText, Get_Msg(key));
    const Block& bf = b.baffles;
    r->inletBaffleSpacing = bf.f64(HX_BAFFLES::inletBaffleSpacing);
    r->centerBaffleSpacing = bf.f64(HX_BAFFLES::centerBaffleSpacing);
    r->baffleThickness = bf.f64(HX_BAFFLES::baffleThickness);
    const double room =
        (b.tube.f64(HX_TUBES::tubeLength) - 2.0 * bf.f64(HX_BAFFLES::tubesheetThickness) / 12.0) *
        12.0;
    r->outletBaffleSpacing =
        room >= r->centerBaffleSpacing + r->baffleThickness + r->inletBaffleSpacing + 0.00001
            ? bf.f64(HX_BAFFLES::outletBaffleSpacing)
            : r->centerBaffleSpacing;
    r->baffleCut = reportedBaffleCut();
    r->baffleOverlap = bf.f64(HX_BAFFLES::baffleOverlap);
    const int position = bf.i16(HX_BAFFLES::cutDirection);
    copyText(r->cutPositionText, Get_Msg(position == 1 ? "RC19" : position == 2 ? "RC20" : "RC18"));
    copyText(r->cutBaseText, Get_Msg(bf.i16(HX_BAFFLES::cutBasis) == 1 ? "RC22" : "RC21"));
    r->intermediateBaffles = bf.i16(HX_BAFFLES::internalCount);
}

void FillXlsSectionRD65(HX_RPT_CLEARANCE* r)
{
    const Blocks& b = blocks();
    const Block& c = b.clearance;
    const double bypass = c.f64(HX_CLEARANCE::shellIDToOTLClearance);
    r->outerTubeLimit =
        (b.general.i16(HX_GENERAL::TEMAStyle) == 5 ? b.tube.f64(HX_TUBES::bundleDiameter)
                                                   : b.shell.f64(HX_SHELL::shellInsideDiameter)) -
        bypass;
    r->baffleToShellID = c.f64(HX_CLEARANCE::baffleToShellID);
    r->tubeToBaffleHole = c.f64(HX_CLEARANCE::tubeToBaffleHole);
    r->shellIDToOTLClearance = bypass;
    r->topNozzleSpaceToBundle = c.f64(HX_CLEARANCE::topNozzleSpaceToBundle);
    r->verticalPassPartitionWidth = c.f64(HX_CLEARANCE::verticalPassPartitionWidth);
    r->bottomNozzleSpaceToBundle = c.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle);
}

} // namespace vqt
