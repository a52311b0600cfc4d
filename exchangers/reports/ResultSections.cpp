// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/ResultSections.h"

#include "engine/EngUnits.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/reports/ReportData.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <cmath>
#include <memory>

namespace vqt {

namespace {

// A value through the range limiter, converted by its kind.
double dia(double v)
{
    return Get_Diameter(lim(v));
}
double vel(double v)
{
    return Get_Velocity(lim(v));
}
double area(double v)
{
    return Get_Area(lim(v));
}
double htc(double v)
{
    return Get_HTC(lim(v));
}
double dT(double v)
{
    return Get_Delta_T(lim(v));
}
double dP(double v)
{
    return Get_Delta_P(lim(v));
}
double temp(double v)
{
    return Get_Temperature(lim(v));
}
double len(double v)
{
    return Get_Length(lim(v));
}
double foul(double v)
{
    return Get_FoulF(lim(v));
}
double heat(double v)
{
    return Get_Heat_Rate(lim(v));
}

/// A zeroed record filled by its builder.
template <class R>
std::unique_ptr<R> built(void (*fill)(R*))
{
    auto r = std::make_unique<R>();
    fill(r.get());
    return r;
}

int tubeCount()
{
    return blocks().tube.get<std::int32_t>(HX_TUBES::numberOfTubes);
}

} // namespace

void PrintVibrationSection()
{
    // Rod baffles support every tube: no vibration check, not even a blank line.
    if (blocks().baffles.i16(HX_BAFFLES::baffleType) == 5)
        return;
    const auto r = built(FillXlsSectionRA10);
    const HX_RPT_VIBRATION_COLUMN* c = r->column;
    ReportCatalogue catalogue;
    const char* d = Get_Diameter_Str();
    const char* v = Get_Velocity_Str();
    auto three = [c](const char* key, const char* label, double (*conv)(double),
                     double HX_RPT_VIBRATION_COLUMN::*field) {
        if (label)
            rptLine(key, label, conv(c[0].*field), conv(c[1].*field), conv(c[2].*field));
        else
            rptLine(key, c[0].*field, c[1].*field, c[2].*field);
    };
    auto raw = [](double x) { return x; };
    auto diameter = [](double x) { return double(Get_Diameter(x)); };
    auto velocity = [](double x) { return double(Get_Velocity(x)); };
    using C = HX_RPT_VIBRATION_COLUMN;
    auto marked = [c](const char* key, double C::*field, char(C::*mark)[2]) {
        rptLine(key, c[0].*field, (c[0].*mark), c[1].*field, (c[1].*mark), c[2].*field,
                (c[2].*mark));
    };
    auto markedDiameter = [c, d](const char* key, double C::*field, char(C::*mark)[2]) {
        rptLine(key, d, double(Get_Diameter(c[0].*field)), (c[0].*mark),
                double(Get_Diameter(c[1].*field)), (c[1].*mark), double(Get_Diameter(c[2].*field)),
                (c[2].*mark));
    };
    rptBlank();
    for (const char* key : {"RA10", "RA11", "RA12", "RA13"})
        rptLine(key);
    three("RA15", d, diameter, &C::unsupportedSpan);
    three("RA16", v, velocity, &C::crossflowVelocity);
    three("RA17", v, velocity, &C::criticalVelocity);
    three("RA22", nullptr, raw, &C::naturalFrequency);
    three("RA23", nullptr, raw, &C::acousticFrequency);
    three("RA24", nullptr, raw, &C::vortexFrequency);
    three("RA25", nullptr, raw, &C::buffetingFrequency);
    three("RA37", v, velocity, &C::acousticVelocity1);
    three("RA38", v, velocity, &C::acousticVelocity2);
    three("RA39", nullptr, raw, &C::chenNumber);
    rptLine("RA13");
    rptLine("RA18", c[0].crossflowVelocity / c[0].criticalVelocity, c[0].instabilityMark,
            c[1].crossflowVelocity / c[1].criticalVelocity, c[1].instabilityMark,
            c[2].crossflowVelocity / c[2].criticalVelocity, c[2].instabilityMark);
    marked("RA26", &C::vortexNaturalRatio, &C::vortexNaturalMark);
    marked("RA28", &C::buffetingNaturalRatio, &C::buffetingNaturalMark);
    markedDiameter("RA45", &C::vortexAmplitude, &C::vortexAmplitudeMark);
    markedDiameter("RA46", &C::buffetingAmplitude, &C::buffetingAmplitudeMark);
    marked("RA27", &C::vortexAcousticRatio, &C::vortexAcousticMark);
    marked("RA29", &C::buffetingAcousticRatio, &C::buffetingAcousticMark);
    marked("RA40", &C::acousticCheck1, &C::acousticMark1);
    marked("RA41", &C::acousticCheck2, &C::acousticMark2);
    marked("RA42", &C::acousticCheck3, &C::acousticMark3);
    rptLine("RA14", c[0].vibrationVerdict, c[1].vibrationVerdict, c[2].vibrationVerdict);
    rptLine("RA13");
    rptLine("RH99");
    rptBlank();
    for (const char* key : {"RA30", "RA31", "RA32", "RA33", "RA35"})
        rptLine(key);
    const double limit = Get_Diameter(c[0].amplitudeLimit);
    rptLine("RA47", limit, d);
    rptLine("RA48", limit, d);
    for (const char* key : {"RA34", "RA36", "RA43", "RA44"})
        rptLine(key);
    rptBlank();
}

void PrintGeneralSection()
{
    const auto r = built(FillXlsSectionRG58);
    const Blocks& b = blocks();
    const bool pipe = isDoublePipe();
    ReportCatalogue catalogue;
    rptBlank();
    rptLine("RG58");
    rptLine("RG59");
    rptLine("RG60");
    if (pipe)
        rptLine("TT02", r->temaTypeText, area(r->area));
    else
        rptLine("RG61", r->designCodeText, r->temaTypeText, area(r->area));
    rptLine("RG62", dia(r->shellDiameter), area(r->areaRequired));
    rptLine("RG63", int(r->shellsInSeries), int(r->shellsInParallel), dT(r->correctedMtd));
    rptLine("RG64", int(r->numberOfTubes), htc(r->calculatedCoefficient),
            htc(r->serviceCoefficient));
    rptLine("RG65", len(r->tubeLength), heat(r->calculatedDuty));
    rptLine("RG66", dia(r->tubeOutDiameter), dia(r->tubeInDiameter), heat(r->duty));
    rptLine("RJ67", r->excessAreaPercent);
    if (tubeCount() > 2) {
        rptLine("RG68", r->tubeLayoutText, foul(r->shellFouling), foul(r->tubeFouling));
        rptLine("RG69", dia(r->tubePitch), dP(r->shellPressureDrop), dP(r->tubePressureDrop));
    } else {
        rptLine("RJ68", foul(r->shellFouling), foul(r->tubeFouling));
        rptLine("RJ69", dP(r->shellPressureDrop), dP(r->tubePressureDrop));
    }
    if (pipe) {
        rptLine("RJ70", htc(r->shellFilmCoefficient));
        rptLine("RJ71", vel(r->shellVelocity));
        rptLine("RJ72", foul(r->wallResistance));
        rptLine("RJ73", htc(r->tubeFilmCoefficient));
        rptLine("RJ74", vel(r->tubeVelocity));
    } else {
        rptLine("RG70", int(r->tubePasses), htc(r->shellFilmCoefficient));
        rptLine("RG71", int(r->baffleCount), vel(r->shellVelocity));
        rptLine("RG72", dia(r->centerBaffleSpacing), foul(r->wallResistance));
        rptLine("RG73", int(r->baffleCut), htc(r->tubeFilmCoefficient));
        rptLine("RG74", r->baffleTypeText, vel(r->tubeVelocity));
    }
    if (b.tube.i16(HX_TUBES::tubeCode) != 0 && b.fin.i16(HX_FINTUBE::sMethod) != 0)
        rptLine("RH05", foul(r->finResistance));
    rptBlank();
    rptLiteral(r->turbulatorNote1);
    rptLine("RG90");
    rptLine("RG91", r->kValueModelText);
    rptLine("RG92", r->enthalpyModelText);
    rptLine("RG93", r->densityModelText);
    rptBlank();
    rptLine("RG94", int(r->componentCount));
    rptBlank();
    rptLine("RG95", r->calcModeText);
    rptBlank();
    rptLine("RG96");
    rptLine("RG97", Get_Temperature_Str());
    rptLine("RG98", Get_Flow_Rate_Str(), Get_Time_Str());
    rptLine("RG99", Get_Pressure_Str());
    rptLine("RH00", Get_Heat_Str());
    rptLine("RH01", Get_Diameter_Str(), Get_Area_Str());
    rptLine("RH02", Get_Length_Str(), Get_Velocity_Str());
    rptLine("RH03", Get_HTC_Str());
    rptLine("RH04", Get_FoulF_Str());
    rptBlank();
}

void PrintAreaSection()
{
    const auto r = built(FillXlsSectionRD30);
    const Blocks& b = blocks();
    ReportCatalogue catalogue;
    const char* a = Get_Area_Str();
    const char* t = Get_Temperature_Str();
    rptLine("RD30");
    rptLine("RD31", a, area(r->areaReported), r->excessAreaPercent);
    rptLine("RD32", a, area(r->areaRequired), Get_HTC_Str(), htc(r->calculatedCoefficient));
    rptLine("RD33", a, area(r->area), Get_HTC_Str(), htc(r->serviceCoefficient));
    rptLine("RD35", a, area(r->areaPerShell), Get_Heat_Rate_Str(), heat(r->duty));
    if (!isDoublePipe())
        rptLine("RD36", t, dT(r->logMeanTd), r->mtdCorrectionFactor, t, dT(r->correctedMtd));
    else
        rptLine("RD71", t, dT(r->logMeanTd));
    if (b.general.i16(HX_GENERAL::tubeProcessType) == 3)
        rptLine("RD72", Get_Velocity_Str(), vel(r->floodingLimit), vel(r->floodingVelocity),
                r->floodingVerdict);
    rptBlank();
}

void PrintShellSideSection()
{
    const auto r = built(FillXlsSectionRD43);
    const Blocks& b = blocks();
    const bool pipe = isDoublePipe();
    const bool analysis = streamAnalysisCase();
    const int sp = module().shellPType;
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    ReportCatalogue catalogue;
    const char* v = Get_Velocity_Str();
    const char* p = Get_Delta_P_Str();
    const char* d = Get_Diameter_Str();
    rptLine("RD43");
    if (sp == 4 || sp == 5 || pipe)
        rptLine("RJ64", v, vel(r->velocity1));
    else if (analysis)
        rptLine("RD44", v, vel(r->velocity1), vel(r->velocity2), vel(r->velocity3));
    else
        rptLiteral("");
    rptLine("RD47", Get_HTC_Str(), htc(r->filmCoefficient), int(r->reynolds));
    rptLine("RD48", p, dP(r->allowedPressureDrop), p, dP(r->pressureDrop));
    rptLine(style == 3 ? "RD69" : "RD49", d, dia(r->inletNozzleId), p,
            dP(r->inletNozzlePressureDrop));
    rptLine(style == 3 || style == 4 ? "RD70" : "RD50", d, dia(r->outletNozzleId), p,
            dP(r->outletNozzlePressureDrop));
    if (!pipe) {
        rptLine("RJ51", Get_Temperature_Str(), temp(r->wallTemperature));
        rptLine("RD52", RhoV2UnitText(), double(Get_RhoV2(lim(r->rhoV2))), p,
                double(Get_Delta_P(r->rhoV2PressureLimit)));
    }
    if (analysis) {
        rptBlank();
        rptLine("RD53");
        rptLine("RD54", r->streamFraction1Percent, r->streamFraction2Percent,
                r->streamFraction3Percent, r->streamFraction4Percent, r->streamFraction5Percent);
        rptLine("RD55", v, vel(r->velocity4), v, vel(r->velocity5));
    }
    rptBlank();
}

void PrintTubeSideSection()
{
    const auto r = built(FillXlsSectionRD57);
    const Blocks& b = blocks();
    ReportCatalogue catalogue;
    const char* p = Get_Delta_P_Str();
    const char* d = Get_Diameter_Str();
    const char* t = Get_Temperature_Str();
    rptLine("RD57");
    rptLine("RD58", Get_HTC_Str(), htc(r->filmCoefficient), int(r->reynolds));
    rptLine("RD59", p, dP(r->allowedPressureDrop), p, dP(r->pressureDrop));
    rptLine("RD60", d, dia(r->inletNozzleId), p, dP(r->inletNozzlePressureDrop));
    rptLine("RD61", d, dia(r->outletNozzleId), p, dP(r->outletNozzlePressureDrop));
    if (!isDoublePipe())
        rptLine("RD62", d, dia(r->alwaysZero), t, temp(r->wallTemperature));
    rptLine("RD63", Get_Velocity_Str(), vel(r->velocity), t, temp(r->wallTemperature2));
    const int turbulator = b.tube.i16(HX_TUBES::tubeType);
    const bool plain = b.tube.i16(HX_TUBES::tubeCode) == 0;
    if (turbulator == 1)
        rptLine("RD66", Get_Area_Str(), area(r->turbulatorValue1), lim(r->turbulatorValue2));
    if (plain && turbulator == 3)
        rptLine("RD67");
    if (plain && turbulator == 2)
        rptLine("RD68");
    rptBlank();
}

void PrintResistanceSection()
{
    const auto r = built(FillXlsSectionRD08);
    const Blocks& b = blocks();
    ReportCatalogue catalogue;
    const char* f = Get_FoulF_Str();
    rptLine("RD08");
    rptLine("RD37", f, foul(r->shellFilmResistance));
    rptLine("RD38", f, foul(r->shellFouling));
    rptLine("RD39", f, foul(r->wallResistance));
    rptLine("RD40", f, foul(r->tubeFouling));
    rptLine("RD41", f, foul(r->tubeFilmResistance));
    rptLine("RD42", r->diameterRatio);
    if (b.misc.i16(HX_BUNDLE::doublePipe) == 1 && b.tube.i16(HX_TUBES::tubeCode) != 0)
        rptLine("TT01", r->finWeightedEfficiency);
    rptBlank();
}

void PrintPressureDropSection()
{
    const auto r = built(FillXlsSectionRD73);
    ReportCatalogue catalogue;
    const char* p = Get_Delta_P_Str();
    auto two = [p](const char* key, double a, double b) { rptLine(key, p, dP(a), p, dP(b)); };
    rptLine("RD73");
    rptLine("RD74");
    two("RD75", r->tubeInletNozzlePressureDrop, r->shellInletNozzlePressureDrop);
    two("RD76", r->pressureDropPart520, r->pressureDropPart536);
    two("RD77", r->pressureDropPart80, r->pressureDropPart56);
    two("RD78", r->pressureDropPart512, r->shellOutletNozzlePressureDrop);
    two("RD79", r->pressureDropPart544, r->shellPressureDrop);
    two("RD80", r->tubeOutletNozzlePressureDrop, r->pressureDropPart464);
    two("RD81", r->tubePressureDrop, r->pressureDropPart472);
    two("RD82", r->pressureDropPart480, r->shellPressureDropTotal);
    rptLine("RD83", p, dP(r->pressureDropPart488));
    rptLine("RD84", p, dP(r->tubePressureDropTotal));
    rptBlank();
}

void PrintShellSection()
{
    const auto r = built(FillXlsSectionRD06);
    ReportCatalogue catalogue;
    const char* d = Get_Diameter_Str();
    rptLine("RD06");
    rptLine("RD12", d, dia(r->shellOutDiameter), r->orientationText);
    rptLine("RD13", d, dia(r->shellInDiameter), int(r->shellsInSeries));
    rptLine("RD14", d, dia(r->shellInDiameter), int(r->shellsInParallel));
    rptLine("RD15", r->temaTypeText, GetHeatFluxStr(), lim(r->maxHeatFlux));
    rptLine("RD16", r->impingementText, int(r->sealingStripPairs));
    rptBlank();
}

void PrintTubeSection()
{
    const auto r = built(FillXlsSectionRD07);
    ReportCatalogue catalogue;
    const char* d = Get_Diameter_Str();
    rptLine("RD07");
    rptLine("RD17", int(r->numberOfTubes), r->tubeTypeText);
    rptLine("RD18", Get_Length_Str(), len(r->tubeLength), Get_Area_Str(), area(r->flowArea));
    rptLine("RD19", d, dia(r->tubeOutDiameter), r->finValue);
    rptLine("RD20", d, dia(r->tubeInDiameter), r->tubeLayoutText);
    rptLine("RD21", d, dia(r->tubeWallThickness), d, dia(r->tubePitch));
    if (!isDoublePipe())
        rptLine("RD22", int(r->tubePasses));
    rptLine("RD23", d, dia(r->pipeRoughness * r->tubeInDiameter));
    rptBlank();
}

void PrintClearanceSection()
{
    const auto r = built(FillXlsSectionRD65);
    ReportCatalogue catalogue;
    const char* d = Get_Diameter_Str();
    auto two = [d](const char* key, double a, double b) { rptLine(key, d, dia(a), d, dia(b)); };
    rptLine("RD65");
    two("RD26", r->baffleToShellID, r->outerTubeLimit);
    two("RD27", r->tubeToBaffleHole, r->shellIDToOTLClearance);
    two("RD28", r->topNozzleSpaceToBundle, r->verticalPassPartitionWidth);
    rptLine("RD29", d, dia(r->bottomNozzleSpaceToBundle));
    rptBlank();
}

void PrintBaffleSection()
{
    const auto r = built(FillXlsSectionRC00);
    ReportCatalogue catalogue;
    const char* d = Get_Diameter_Str();
    rptLine("RC00");
    rptLine("RC27", int(r->baffleCount));
    rptLine("RC01", r->baffleTypeText);
    rptLine("RC08", d, dia(r->inletBaffleSpacing));
    rptLine("RC09", d, dia(r->centerBaffleSpacing));
    rptLine("RC10", d, dia(r->outletBaffleSpacing));
    rptLine("RC11", lim(r->baffleCut));
    rptLine("RC12", d, dia(r->baffleOverlap));
    rptLine("RC13", r->cutPositionText);
    rptLine("RC14", r->cutBaseText);
    rptLine("RC16", int(r->intermediateBaffles));
    rptLine("RC17", d, dia(r->baffleThickness));
    rptBlank();
}

} // namespace vqt
