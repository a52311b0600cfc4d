// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shell-and-tube exchanger module's data of a unit.
#include "tools/tavjob/ExchangerData.h"

#include "engine/records.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/UnitDataFile.h"
#include "services/checks/InputDomains.h"
#include "tools/tavjob/Quantities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

namespace tav::jobtool {

namespace {

using namespace vqt;

enum class Kind
{
    I16,
    I32,
    F64,
    Table16 ///< all 16 conductivities of a material table
};

struct Field
{
    std::size_t at;
    Kind kind;
};

// Byte offsets of the blocks in the unit data file: the format version, then the blocks and
// scalars in the module's order.
constexpr std::size_t Version = 0, Info = 6, General = Info + HtxrInfoSize,
                      Tube = General + GeneralSize + 6, Fin = Tube + TubeGeoSize,
                      Shell = Fin + FinnedTubeSize, Clearance = Shell + ShellGeoSize,
                      Baffles = Clearance + ClearanceSize, Nozzle = Baffles + BafflesSize,
                      Conductivity = Nozzle + NozzleSize,
                      Material = Conductivity + ConductivitySize, Misc = Material + MaterialSize,
                      Kettle = Misc + MiscSize, Thermosyphon = Kettle + KettleSize,
                      TubeInfo = Thermosyphon + ThermosyphonSize,
                      ShellInfo = TubeInfo + StreamInfoSize,
                      CurveSettings = ShellInfo + StreamInfoSize,
                      Curves = CurveSettings + HeatCurveSettingsSize,
                      Results = Curves + HeatCurvesSize,
                      Zones = Results + ResultsSize + 4 * sizeof(SBUFFER),
                      Names = Zones + ZoneSize * ZoneCount, Area12 = Names + StreamNamesSize;
static_assert(Area12 + 12 + 80 + 380 == UnitFileSize);

// Offsets inside the packed stream information of a side.
constexpr std::size_t SiTIn = 2, SiTOut = 10, SiPIn = 18, SiPOut = 26, SiVfIn = 50, SiVfOut = 58,
                      SiMvfIn = 66, SiMvfOut = 74, SiMassFlow = 82, SiVapIn = 890, SiVapOut = 898,
                      SiLiqIn = 906, SiLiqOut = 914, SiProperties = 970;
constexpr const char* PropertyNames[] = {"latentHeat", "surfTension", "tCrit",   "pCrit",  "cpVap",
                                         "viscVap",    "condVap",     "rhoVap",  "mwVap",  "mwVap2",
                                         "cpLiq",      "viscLiq",     "condLiq", "rhoLiq", "mwLiq"};

/// The engineering-unit code of a field that may carry its unit, 0 for the others: the module's
/// lengths in ft, its diameters, thicknesses, pitches, spacings and clearances (the fins' too) in
/// in, the
/// terminal temperatures in R and pressures in psia, drops in psi, mass flows in lb/h, the duty
/// in Btu/h and velocities in ft/s.
short fieldQuantity(const std::string& name)
{
    static const std::map<std::string, short> codes = {
        {"tube.length", Length},
        {"kettle.inletLength", Length},
        {"kettle.outletLength", Length},
        {"syphon.inletLength", Length},
        {"syphon.outletLength", Length},
        {"syphon.staticHead", Length},
        {"tube.outsideDiameter", Diameter},
        {"tube.insideDiameter", Diameter},
        {"tube.wall", Diameter},
        {"tube.pitch", Diameter},
        {"tube.bundleDiameter", Diameter},
        {"shell.diameter", Diameter},
        {"shell.kettleDiameter", Diameter},
        {"clearance.shellBaffle", Diameter},
        {"clearance.bypass", Diameter},
        {"clearance.tubeBaffle", Diameter},
        {"clearance.passPartition", Diameter},
        {"clearance.topSpace", Diameter},
        {"clearance.bottomSpace", Diameter},
        {"clearance.channelDiameter", Diameter},
        {"baffle.inletSpacing", Diameter},
        {"baffle.centerSpacing", Diameter},
        {"baffle.outletSpacing", Diameter},
        {"baffle.thickness", Diameter},
        {"nozzle.tubeIn", Diameter},
        {"nozzle.tubeOut", Diameter},
        {"nozzle.shellIn", Diameter},
        {"nozzle.shellOut", Diameter},
        {"kettle.inletDiameter", Diameter},
        {"kettle.inletWall", Diameter},
        {"kettle.outletDiameter", Diameter},
        {"kettle.outletWall", Diameter},
        {"syphon.inletWall", Diameter},
        {"syphon.outletWall", Diameter},
        // The finned tube's diameters, fin thickness, spacing and height (in).
        {"fin.outsideDiameter", Diameter},
        {"fin.rootDiameter", Diameter},
        {"fin.insideDiameter", Diameter},
        {"fin.equivalentDiameter", Diameter},
        {"fin.thickness", Diameter},
        {"fin.spacing", Diameter},
        {"fin.height", Diameter},
        {"general.tubeAllowedDP", DeltaP},
        {"general.shellAllowedDP", DeltaP},
        {"general.tubeMaxVelocity", Velocity},
        {"general.shellMaxVelocity", Velocity},
        {"duty", HeatRate},
    };
    const auto at = codes.find(name);
    if (at != codes.end())
        return at->second;
    // The terminal values of either side.
    for (const char* side : {"tubeside.", "shellside."})
        if (name.rfind(side, 0) == 0) {
            const std::string rest = name.substr(std::strlen(side));
            if (rest == "tIn" || rest == "tOut")
                return Temperature;
            if (rest == "pIn" || rest == "pOut")
                return Pressure;
            if (rest == "massFlow")
                return MassRate;
        }
    return 0;
}

const std::map<std::string, Field>& fields()
{
    static const std::map<std::string, Field> table = [] {
        std::map<std::string, Field> t {
            {"general.calcMode", {General + HX_GENERAL::calcMode, Kind::I16}},
            {"general.temaClass", {General + HX_GENERAL::TEMAClass, Kind::I16}},
            {"general.temaStyle", {General + HX_GENERAL::TEMAStyle, Kind::I16}},
            {"general.temaRHead", {General + HX_GENERAL::TEMARHead, Kind::I16}},
            {"general.tubeProcess", {General + HX_GENERAL::tubeProcessType, Kind::I16}},
            {"general.shellProcess", {General + HX_GENERAL::shellProcessType, Kind::I16}},
            {"general.tubeFouling", {General + HX_GENERAL::tubeFouling, Kind::F64}},
            {"general.shellFouling", {General + HX_GENERAL::shellFouling, Kind::F64}},
            {"general.laminarMethod", {General + HX_GENERAL::tubeLaminarMethod, Kind::I16}},
            {"general.turbulentMethod", {General + HX_GENERAL::tubeTurbulentMethod, Kind::I16}},
            {"general.frictionMethod", {General + HX_GENERAL::tubeFrictionMethod, Kind::I16}},
            {"general.shellMethod", {General + HX_GENERAL::shellSinglePhaseMethod, Kind::I16}},
            {"general.orientation", {General + HX_GENERAL::orientation, Kind::I16}},
            {"general.msbgFlag", {General + HX_GENERAL::MSBGFlag, Kind::I16}},
            {"general.grad2Phase", {General + HX_GENERAL::grad2PseID, Kind::I16}},
            {"general.voidFraction", {General + HX_GENERAL::voidFractID, Kind::I16}},
            {"general.exchangeClass", {General + HX_GENERAL::heatExchangeClass, Kind::I16}},
            {"general.condRowCorrection", {General + HX_GENERAL::condRowCorrection, Kind::I16}},
            {"general.condensationMethod",
             {General + HX_GENERAL::shellCondensingOption, Kind::I16}},
            {"general.tubeCondMethod", {General + HX_GENERAL::tubeCondMethod, Kind::I16}},
            {"general.userShellCoef", {General + HX_GENERAL::userShellCoef, Kind::F64}},
            {"general.userTubeCoef", {General + HX_GENERAL::userTubeCoef, Kind::F64}},
            {"general.tubeAllowedDP", {General + HX_GENERAL::tubeAllowedDP, Kind::F64}},
            {"general.shellAllowedDP", {General + HX_GENERAL::shellAllowedDP, Kind::F64}},
            {"general.tubeMaxVelocity", {General + HX_GENERAL::tubeMaxVelocity, Kind::F64}},
            {"general.shellMaxVelocity", {General + HX_GENERAL::shellMaxVelocity, Kind::F64}},
            {"general.lengthToDiameter", {General + HX_GENERAL::lengthToDiameterRatio, Kind::F64}},
            {"tube.autoPasses", {Tube + HX_TUBES::autoTubePasses, Kind::I16}},
            {"baffle.minCut", {Baffles + HX_BAFFLES::minBaffleCut, Kind::F64}},
            {"baffle.maxCut", {Baffles + HX_BAFFLES::maxBaffleCut, Kind::F64}},
            {"misc.fallingFilmModel", {Misc + HX_BUNDLE::fallingFilmModel, Kind::I16}},
            {"tube.bundleDiameter", {Tube + HX_TUBES::bundleDiameter, Kind::F64}},
            {"curve.tWallType", {CurveSettings + curveset::tWallType, Kind::I16}},
            {"curve.sWallType", {CurveSettings + curveset::sWallType, Kind::I16}},
            {"tube.passes", {Tube + HX_TUBES::tubePasses, Kind::I16}},
            {"tube.pattern", {Tube + HX_TUBES::tubeLayout, Kind::I16}},
            {"tube.outsideDiameter", {Tube + HX_TUBES::tubeOutDiameter, Kind::F64}},
            {"tube.wall", {Tube + HX_TUBES::tubeWallThickness, Kind::F64}},
            {"tube.insideDiameter", {Tube + HX_TUBES::tubeInDiameter, Kind::F64}},
            {"tube.length", {Tube + HX_TUBES::tubeLength, Kind::F64}},
            {"tube.pitch", {Tube + HX_TUBES::tubePitch, Kind::F64}},
            {"tube.roughness", {Tube + HX_TUBES::pipeRoughness, Kind::F64}},
            {"tube.finCode", {Tube + HX_TUBES::tubeCode, Kind::I16}},
            {"tube.count", {Tube + HX_TUBES::numberOfTubes, Kind::I32}},
            {"shell.passes", {Shell + HX_SHELL::shellPasses, Kind::I16}},
            {"shell.parallel", {Shell + HX_SHELL::shellsInParallel, Kind::I16}},
            {"shell.series", {Shell + HX_SHELL::shellsInSeries, Kind::I16}},
            {"shell.diameter", {Shell + HX_SHELL::shellInsideDiameter, Kind::F64}},
            {"clearance.shellBaffle", {Clearance + HX_CLEARANCE::baffleToShellID, Kind::F64}},
            {"clearance.bypass", {Clearance + HX_CLEARANCE::shellIDToOTLClearance, Kind::F64}},
            {"clearance.tubeBaffle", {Clearance + HX_CLEARANCE::tubeToBaffleHole, Kind::F64}},
            {"clearance.passPartition",
             {Clearance + HX_CLEARANCE::verticalPassPartitionWidth, Kind::F64}},
            {"clearance.topSpace", {Clearance + HX_CLEARANCE::topNozzleSpaceToBundle, Kind::F64}},
            {"clearance.bottomSpace",
             {Clearance + HX_CLEARANCE::bottomNozzleSpaceToBundle, Kind::F64}},
            {"baffle.type", {Baffles + HX_BAFFLES::baffleType, Kind::I16}},
            {"baffle.inletSpacing", {Baffles + HX_BAFFLES::inletBaffleSpacing, Kind::F64}},
            {"baffle.centerSpacing", {Baffles + HX_BAFFLES::centerBaffleSpacing, Kind::F64}},
            {"baffle.outletSpacing", {Baffles + HX_BAFFLES::outletBaffleSpacing, Kind::F64}},
            {"baffle.cut", {Baffles + HX_BAFFLES::baffleCut, Kind::F64}},
            {"baffle.overlap", {Baffles + HX_BAFFLES::baffleOverlap, Kind::F64}},
            {"baffle.thickness", {Baffles + HX_BAFFLES::baffleThickness, Kind::F64}},
            {"nozzle.tubeIn", {Nozzle + HX_NOZZLE::tubeID, Kind::F64}},
            {"nozzle.tubeOut", {Nozzle + HX_NOZZLE::tubeOD, Kind::F64}},
            {"nozzle.shellIn", {Nozzle + HX_NOZZLE::shellID, Kind::F64}},
            {"nozzle.shellOut", {Nozzle + HX_NOZZLE::shellOD, Kind::F64}},
            {"material.tubeConductivity", {Conductivity + 29 + 128, Kind::Table16}},
            {"misc.rowsPerSealingStrip", {Misc + HX_BUNDLE::tubeRowsPerSealingStrip, Kind::F64}},
            {"fin.tMethod", {Fin + HX_FINTUBE::tMethod, Kind::I16}},
            {"fin.sMethod", {Fin + HX_FINTUBE::sMethod, Kind::I16}},
            {"fin.type", {Fin + HX_FINTUBE::finType, Kind::I16}},
            {"fin.material", {Fin + HX_FINTUBE::material, Kind::I16}},
            {"fin.perInch", {Fin + HX_FINTUBE::nFins, Kind::F64}},
            {"fin.outsideDiameter", {Fin + HX_FINTUBE::Dfo, Kind::F64}},
            {"fin.rootDiameter", {Fin + HX_FINTUBE::Dfr, Kind::F64}},
            {"fin.insideDiameter", {Fin + HX_FINTUBE::Dti, Kind::F64}},
            {"fin.equivalentDiameter", {Fin + HX_FINTUBE::Dreq, Kind::F64}},
            {"fin.thickness", {Fin + HX_FINTUBE::Lft, Kind::F64}},
            {"fin.spacing", {Fin + HX_FINTUBE::Lfs, Kind::F64}},
            {"fin.height", {Fin + HX_FINTUBE::finHeight, Kind::F64}},
            {"fin.conductivity", {Fin + HX_FINTUBE::finCond, Kind::F64}},
            {"fin.areaPerFoot", {Fin + HX_FINTUBE::areaOut, Kind::F64}},
            {"fin.insideFlowArea", {Fin + HX_FINTUBE::AIntFlow, Kind::F64}},
            {"fin.areaRatioOI", {Fin + HX_FINTUBE::ARatioOI, Kind::F64}},
            {"fin.areaRatioFB", {Fin + HX_FINTUBE::ARatioFB, Kind::F64}},
            {"fin.nConst", {Fin + HX_FINTUBE::nConst, Kind::F64}},
            {"fin.mConst", {Fin + HX_FINTUBE::mConst, Kind::F64}},
            {"fin.rConst", {Fin + HX_FINTUBE::rConst, Kind::F64}},
            {"fin.beta", {Fin + HX_FINTUBE::beta, Kind::F64}},
            {"fin.gamma", {Fin + HX_FINTUBE::gamma, Kind::F64}},
            {"curve.points", {CurveSettings + curveset::nCutPts, Kind::I16}},
            {"curve.counterCurrent", {CurveSettings + curveset::ctCurrentID, Kind::I16}},
            {"duty", {Info + info::heatLoad, Kind::F64}},
            {"info.reboilerType", {Info + info::reboilerType, Kind::I16}},
            {"clearance.channelDiameter", {Clearance + HX_CLEARANCE::channelID, Kind::F64}},
            {"shell.kettleDiameter", {Shell + HX_SHELL::kettleDiameter, Kind::F64}},
            {"kettle.inletElbows", {Kettle + HX_REBOILER::inletElbowCount, Kind::I32}},
            {"kettle.outletElbows", {Kettle + HX_REBOILER::outletElbowCount, Kind::I32}},
            {"kettle.inletLength", {Kettle + HX_REBOILER::kettleInletPipeLength, Kind::F64}},
            {"kettle.inletDiameter", {Kettle + HX_REBOILER::kettleInletPipeDiameter, Kind::F64}},
            {"kettle.inletWall", {Kettle + HX_REBOILER::kettleInletPipeThickness, Kind::F64}},
            {"kettle.outletLength", {Kettle + HX_REBOILER::kettleOutletPipeLength, Kind::F64}},
            {"kettle.outletDiameter", {Kettle + HX_REBOILER::kettleOutletPipeDiameter, Kind::F64}},
            {"kettle.outletWall", {Kettle + HX_REBOILER::kettleOutletPipeThickness, Kind::F64}},
            {"info.processVFout", {Info + info::processVFout, Kind::F64}},
            {"syphon.solveCirculation",
             {Thermosyphon + HX_THERMOSYPHON::solveCirculation, Kind::I32}},
            {"syphon.inletElbows", {Thermosyphon + HX_THERMOSYPHON::inletElbowCount, Kind::I32}},
            {"syphon.outletElbows", {Thermosyphon + HX_THERMOSYPHON::outletElbowCount, Kind::I32}},
            {"syphon.staticHead", {Thermosyphon + HX_THERMOSYPHON::inletStaticHead, Kind::F64}},
            {"syphon.inletLength", {Thermosyphon + HX_THERMOSYPHON::inletPipeLength, Kind::F64}},
            {"syphon.inletDiameter",
             {Thermosyphon + HX_THERMOSYPHON::inletPipeDiameter, Kind::F64}},
            {"syphon.inletWall", {Thermosyphon + HX_THERMOSYPHON::inletPipeThickness, Kind::F64}},
            {"syphon.outletLength", {Thermosyphon + HX_THERMOSYPHON::outletPipeLength, Kind::F64}},
            {"syphon.outletDiameter",
             {Thermosyphon + HX_THERMOSYPHON::outletPipeDiameter, Kind::F64}},
            {"syphon.outletElevation",
             {Thermosyphon + HX_THERMOSYPHON::outletElevation, Kind::F64}},
            {"syphon.outletWall", {Thermosyphon + HX_THERMOSYPHON::outletPipeThickness, Kind::F64}},
            {"userdata", {Area12 + UserPropertyDataAt, Kind::I32}},
        };
        for (const auto& [side, base] :
             {std::pair<const char*, std::size_t> {"tubeside.", TubeInfo},
              {"shellside.", ShellInfo}}) {
            const std::pair<const char*, std::size_t> terminals[] = {
                {"tIn", SiTIn},
                {"tOut", SiTOut},
                {"pIn", SiPIn},
                {"pOut", SiPOut},
                {"massVapourIn", SiMvfIn},
                {"massVapourOut", SiMvfOut},
                {"massFlow", SiMassFlow},
                {"vapourIn", SiVapIn},
                {"vapourOut", SiVapOut},
                {"liquidIn", SiLiqIn},
                {"liquidOut", SiLiqOut},
                {"vapourFractionIn", SiVfIn},
                {"vapourFractionOut", SiVfOut}};
            for (const auto& [name, at] : terminals)
                t[std::string(side) + name] = {base + at, Kind::F64};
            std::size_t at = base + SiProperties;
            for (const char* p : PropertyNames) {
                t[std::string(side) + p + "In"] = {at, Kind::F64};
                t[std::string(side) + p + "Out"] = {at + 8, Kind::F64};
                at += 16;
            }
        }
        return t;
    }();
    return table;
}

template <class T>
void put(std::string& r, std::size_t at, T v)
{
    std::memcpy(r.data() + at, &v, sizeof v);
}

/// A new module data file: the format version, a two-sided exchanger, 11 counter-current
/// points, the rating mode.
std::string newFile(int unit, bool doublePipe)
{
    std::string r(UnitFileSize, '\0');
    put<std::int32_t>(r, Version, 1);
    put<std::int16_t>(r, Info + info::unitID, std::int16_t(unit));
    put<std::int16_t>(r, Info + info::exType, 1);
    put<std::int16_t>(r, General + HX_GENERAL::calcMode, 1);
    put<std::int16_t>(r, CurveSettings + curveset::nCutPts, 11);
    put<std::int16_t>(r, CurveSettings + curveset::ctCurrentID, 1);
    if (doublePipe)
        put<std::int16_t>(r, Misc + HX_BUNDLE::doublePipe, 1);
    return r;
}

} // namespace

bool readExchangerStatement(const std::vector<std::string>& w,
                            std::vector<UnitFile>& files,
                            const std::function<void(const std::string&)>& fail)
{
    if (w.empty() || (w[0] != "exchanger" && w[0] != "doublepipe"))
        return false;
    // A double pipe's data are kept under a key of their own.
    const bool doublePipe = w[0] == "doublepipe";
    const std::string key = doublePipe ? "DPHX" : "HX";
    if (w.size() < 2)
        fail("\"" + w[0] + "\" takes a unit id and FIELD=VALUE pairs");
    char* end = nullptr;
    const long unit = std::strtol(w[1].c_str(), &end, 10);
    if (end == w[1].c_str() || *end != '\0' || unit < 1 || unit > 32000)
        fail("\"" + w[1] + "\" is not a unit id from 1 to 32000");
    auto f = std::find_if(files.begin(), files.end(),
                          [&](const UnitFile& x) { return x.unit == unit && x.kind == key; });
    if (f == files.end()) {
        files.push_back(UnitFile {short(unit), key, newFile(int(unit), doublePipe)});
        f = files.end() - 1;
    }
    std::string& r = f->text;
    for (std::size_t k = 2; k < w.size(); ++k) {
        const std::string& item = w[k];
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == item.size())
            fail("\"" + item + "\" is not FIELD=VALUE");
        const std::string name = item.substr(0, eq), text = item.substr(eq + 1);
        const auto field = fields().find(name);
        if (field == fields().end())
            fail("\"" + name + "\" is not a field of the exchanger module's data");
        char* stop = nullptr;
        double v = std::strtod(text.c_str(), &stop);
        // A value with its unit: turned into the field's internal unit.
        Quantity q;
        if (stop != text.c_str() && *stop != '\0' && splitQuantity(text, q) && !q.unit.empty()) {
            const short code = fieldQuantity(name);
            // The tube's roughness is the friction factor's relative one, the roughness over the
            // tube's inside diameter: a ratio of two lengths.
            if (code == 0 && name == "tube.roughness")
                fail("\"" + text + "\": " + name +
                     " takes no unit (a relative roughness: the roughness over the tube's inside "
                     "diameter)");
            if (code == 0)
                fail("\"" + text + "\": " + name +
                     " takes no unit (a number in its internal unit)");
            std::string why;
            if (!toInternal(q, code, 0.0, v, why))
                fail(name + "=" + text + ": " + why);
            stop = nullptr;
        }
        if ((stop && (stop == text.c_str() || *stop != '\0')) || !std::isfinite(v))
            fail("\"" + text + "\" is not a number (for " + name + ")");
        if (stop)
            noteUnitless(w[0] + " " + w[1] + " " + name, v, fieldQuantity(name));
        const Field& at = field->second;
        const bool whole = at.kind == Kind::I16 || at.kind == Kind::I32;
        if (whole && (v != std::floor(v) || std::fabs(v) > (at.kind == Kind::I16 ? 32767.0 : 2e9)))
            fail("\"" + text + "\" is not a whole number in range (for " + name + ")");
        // The field's domain, from the program's domain table.
        const auto& domains = tav::checks::domainTable().moduleFields;
        if (const auto d = domains.find(name); d != domains.end() && !d->second.domain.contains(v))
            fail(w[0] + " " + w[1] + ": " + name + "=" + text + " is outside its domain " +
                 d->second.domain.text +
                 (d->second.note.empty() ? std::string() : " (" + d->second.note + ")"));
        switch (at.kind) {
        case Kind::I16:
            put<std::int16_t>(r, at.at, std::int16_t(v));
            break;
        case Kind::I32:
            put<std::int32_t>(r, at.at, std::int32_t(v));
            break;
        case Kind::F64:
            put<double>(r, at.at, v);
            break;
        case Kind::Table16:
            for (std::size_t i = 0; i < 16; ++i)
                put<double>(r, at.at + 8 * i, v);
            break;
        }
    }
    return true;
}

} // namespace tav::jobtool
