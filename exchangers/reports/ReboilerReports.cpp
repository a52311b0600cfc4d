// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/ReboilerReports.h"

#include "engine/EngUnits.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <cstdint>

namespace vqt {

namespace {

enum class Kind
{
    Length,
    Diameter,
    DeltaP,
    MassRate,
    Velocity
};

/// A value line: the key's format with the converted value and its label after it.
void valueLine(const char* key, double v, Kind kind)
{
    const double x = lim(v);
    switch (kind) {
    case Kind::Length:
        rptLine(key, double(Get_Length(x)), Get_Length_Str());
        break;
    case Kind::Diameter:
        rptLine(key, double(Get_Diameter(x)), Get_Diameter_Str());
        break;
    case Kind::DeltaP:
        rptLine(key, double(Get_Delta_P(x)), Get_Delta_P_Str());
        break;
    case Kind::MassRate:
        rptLine(key, double(Get_Mass_Rate(x)), Get_Mass_Rate_Str());
        break;
    case Kind::Velocity:
        rptLine(key, double(Get_Velocity(x)), Get_Velocity_Str());
        break;
    }
}

void countLine(const char* key, const Block& block, std::size_t at)
{
    int n = block.get<std::int32_t>(at);
    rptLine(key, UpLowLimitInt(n));
}

} // namespace

void WriteReboilerReport()
{
    const Blocks& b = blocks();
    if (b.general.i16(HX_GENERAL::heatExchangeClass) != 2) {
        rptBlank();
        rptLiteral("There is no reboiler type exchanger existing");
        rptBlank();
        return;
    }
    if (b.info.i16(info::reboilerType) == 1)
        WriteKettleReport();
    else
        WriteThermosyphonReport();
}

void WriteKettleReport()
{
    const Blocks& b = blocks();
    const Block& k = b.kettle;
    const Block& c = b.circuit;
    const Block& r = b.results;
    ReportCatalogue catalogue("ypketfmt.msg");
    for (const char* key : {"YB00", "YB01", "YB02", "YB31"})
        rptLine(key);
    valueLine("YB03", b.tube.f64(HX_TUBES::bundleDiameter), Kind::Diameter);
    valueLine("YB04", k.f64(HX_REBOILER::kettleBundleLength), Kind::Length);
    valueLine("YB05", k.f64(HX_REBOILER::kettleWeirHeight), Kind::Diameter);
    valueLine("YB06", b.clearance.f64(HX_CLEARANCE::channelID), Kind::Diameter);
    countLine("YB07", k, HX_REBOILER::inletNozzleCount);
    countLine("YB08", k, HX_REBOILER::outletNozzleCount);
    countLine("YB09", k, HX_REBOILER::inletElbowCount);
    countLine("YB10", k, HX_REBOILER::outletElbowCount);
    valueLine("YB11", k.f64(HX_REBOILER::kettleInletPipeLength), Kind::Length);
    valueLine("YB12", k.f64(HX_REBOILER::kettleInletPipeDiameter), Kind::Diameter);
    valueLine("YB13", k.f64(HX_REBOILER::kettleInletPipeThickness), Kind::Diameter);
    valueLine("YB14", k.f64(KettleOutletHeight), Kind::Length);
    valueLine("YB15", k.f64(HX_REBOILER::kettleOutletPipeLength), Kind::Length);
    valueLine("YB16", k.f64(HX_REBOILER::kettleOutletPipeDiameter), Kind::Diameter);
    valueLine("YB17", k.f64(HX_REBOILER::kettleOutletPipeThickness), Kind::Diameter);
    valueLine("YB18", k.f64(HX_REBOILER::kettleInletPipeDP), Kind::DeltaP);
    valueLine("YB19", k.f64(HX_REBOILER::kettleInletElbowsDP), Kind::DeltaP);
    valueLine("YB20", c.f64(HX_CIRCUIT_LOSSES::entranceDP), Kind::DeltaP);
    valueLine("YB21", k.f64(HX_REBOILER::kettleOutletPipeDP), Kind::DeltaP);
    valueLine("YB22", k.f64(HX_REBOILER::kettleOutletElbowsDP), Kind::DeltaP);
    valueLine("YB23", c.f64(HX_CIRCUIT_LOSSES::exitDP), Kind::DeltaP);
    valueLine("YB24", r.f64(HX_RESULTS::shellDP), Kind::DeltaP);
    valueLine("YB25", k.f64(HX_REBOILER::kettleLoopDP), Kind::DeltaP);
    valueLine("YB26", r.f64(HX_RESULTS::outletVaporRate), Kind::MassRate);
    valueLine("YB27", r.f64(HX_RESULTS::outletLiquidRate), Kind::MassRate);
    valueLine("YB28", c.f64(HX_CIRCUIT_LOSSES::circulationVelocity), Kind::Velocity);
    valueLine("YB30", k.f64(HX_REBOILER::kettleMinimumHead), Kind::Length);
}

void WriteThermosyphonReport()
{
    const Blocks& b = blocks();
    const Block& s = b.thermosyphon;
    const Block& c = b.circuit;
    const Block& r = b.results;
    const int type = b.info.i16(info::reboilerType);
    ReportCatalogue catalogue("yptsyfmt.msg");
    rptLine("YC00");
    const std::string orientation = type == 2   ? resourceText(25325)
                                    : type == 3 ? resourceText(25326)
                                                : std::string();
    rptLine("YC01", orientation.c_str());
    rptLine("YC02");
    rptLine("YC03");
    char tema[4] = "AEL";
    TemaTypeString(tema);
    rptLine("YC04", tema);
    rptLine("YC05", int(s.get<std::int32_t>(HX_THERMOSYPHON::solveCirculation)));
    countLine("YC06", s, HX_THERMOSYPHON::inletNozzleCount);
    countLine("YC07", s, HX_THERMOSYPHON::outletNozzleCount);
    countLine("YC08", s, HX_THERMOSYPHON::inletElbowCount);
    countLine("YC09", s, HX_THERMOSYPHON::outletElbowCount);
    valueLine("YC10", s.f64(HX_THERMOSYPHON::inletStaticHead), Kind::Length);
    valueLine("YC11", s.f64(HX_THERMOSYPHON::inletPipeLength), Kind::Length);
    valueLine("YC12", s.f64(HX_THERMOSYPHON::inletPipeDiameter), Kind::Diameter);
    valueLine("YC13", s.f64(HX_THERMOSYPHON::inletPipeThickness), Kind::Diameter);
    valueLine("YC14", s.f64(HX_THERMOSYPHON::outletElevation), Kind::Length);
    valueLine("YC15", s.f64(HX_THERMOSYPHON::outletPipeLength), Kind::Length);
    valueLine("YC16", s.f64(HX_THERMOSYPHON::outletPipeDiameter), Kind::Diameter);
    valueLine("YC17", s.f64(HX_THERMOSYPHON::outletPipeThickness), Kind::Diameter);
    valueLine("YC18", s.f64(HX_THERMOSYPHON::inletLine), Kind::DeltaP);
    valueLine("YC19", s.f64(HX_THERMOSYPHON::inletElbowsDP), Kind::DeltaP);
    valueLine("YC20", c.f64(HX_CIRCUIT_LOSSES::entranceDP), Kind::DeltaP);
    valueLine("YC21", s.f64(HX_THERMOSYPHON::returnLine), Kind::DeltaP);
    valueLine("YC22", s.f64(HX_THERMOSYPHON::outletElbowsDP), Kind::DeltaP);
    valueLine("YC23", c.f64(HX_CIRCUIT_LOSSES::exitDP), Kind::DeltaP);
    const double boiling = type == 2   ? r.f64(HX_RESULTS::shellDP)
                           : type == 3 ? r.f64(HX_RESULTS::tubeDP)
                                       : 0.0;
    valueLine("YC24", boiling, Kind::DeltaP);
    valueLine("YC25", s.f64(HX_THERMOSYPHON::loopDP), Kind::DeltaP);
    rptLine("YC26", lim(s.f64(HX_THERMOSYPHON::outletMassVaporFraction)));
    valueLine("YC27", r.f64(HX_RESULTS::outletVaporRate), Kind::MassRate);
    valueLine("YC28", r.f64(HX_RESULTS::outletLiquidRate), Kind::MassRate);
    valueLine("YC29", c.f64(HX_CIRCUIT_LOSSES::circulationVelocity), Kind::Velocity);
    valueLine("YC31", s.f64(HX_THERMOSYPHON::minimumStaticHead), Kind::Length);
}

} // namespace vqt
