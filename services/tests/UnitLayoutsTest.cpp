// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit types' parameter layouts (engine/layouts/) agree with the label files and the domain
/// table: every index a layout names is the parameter that its type's label file (or the table of
/// the inputs the label files do not name) labels with the layout's meaning, each input among
/// them has a domain, and each slot the program keeps for itself is named by neither table, so
/// that no user's parameter shares it.
#include "engine/layouts/BreaParams.h"
#include "engine/layouts/CakeFilterParams.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/layouts/ControllerParams.h"
#include "engine/layouts/CrystallizerParams.h"
#include "engine/layouts/CvalParams.h"
#include "engine/layouts/DvslParams.h"
#include "engine/layouts/FlashParams.h"
#include "engine/layouts/HeatexParams.h"
#include "engine/layouts/KreaParams.h"
#include "engine/layouts/NodeParams.h"
#include "engine/layouts/PidcParams.h"
#include "engine/layouts/PipeParams.h"
#include "engine/layouts/TankParams.h"
#include "engine/records.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "services/checks/InputDomains.h"
#include "testing/job/JobRun.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace unit_layouts_test {

/// What a layout's index is: an input the user gives (with a domain), a result the unit writes
/// (labelled, no domain asked), or a slot the program keeps for itself (labelled by neither table).
enum class Slot
{
    Input,
    Result,
    Kept
};

/// One name of a layout: its type, its index (the parameter number - 1), the words its label
/// holds (lower case, each one found) and its kind.
struct LayoutEntry
{
    const char* type;
    const char* name;
    int index;
    std::vector<const char*> words;
    Slot slot;
};

const std::vector<LayoutEntry>& layouts()
{
    using S = Slot;
    static const std::vector<LayoutEntry> entries = {
        {"PIPE", "Method", tav::pipe::Method, {"method"}, S::Input},
        {"PIPE", "NumberOfSegments", tav::pipe::NumberOfSegments, {"segments"}, S::Input},
        {"PIPE", "FlowMode", tav::pipe::FlowMode, {"flow mode"}, S::Input},
        {"HTXR", "ShellFactor", tav::htxr::ShellFactor, {"shell factor"}, S::Input},
        {"HTXR", "TubePassesPerShell", tav::htxr::TubePassesPerShell, {"tube passes"}, S::Input},
        {"HTXR", "NumberOfZones", tav::htxr::NumberOfZones, {"zones"}, S::Input},
        {"HTXR", "CalculatedDuty", tav::htxr::CalculatedDuty, {"duty"}, S::Result},
        {"HTXR", "FlowArrangement", tav::htxr::FlowArrangement, {"flow arrangement"}, S::Input},
        {"HTXR", "RigorousMode", tav::htxr::RigorousMode, {"rigorous"}, S::Input},
        {"FLTR", "CakeResistance", tav::cakefilter::CakeResistance, {"cake resistance"}, S::Input},
        {"CFUG", "CakeResistance", tav::cakefilter::CakeResistance, {"cake resistance"}, S::Input},
        {"FLTR", "CakeResistanceUsed", tav::cakefilter::CakeResistanceUsed, {}, S::Kept},
        {"FLAS", "FirstSetValue", tav::flash::FirstSetValue, {"first set value"}, S::Input},
        {"FLAS", "SecondSetValue", tav::flash::SecondSetValue, {"second set value"}, S::Input},
        {"FLAS", "FirstSetValueUsed", tav::flash::FirstSetValueUsed, {}, S::Kept},
        {"FLAS", "SecondSetValueUsed", tav::flash::SecondSetValueUsed, {}, S::Kept},
        {"VESL", "FirstSetValue", tav::flash::FirstSetValue, {"first set value"}, S::Input},
        {"VESL", "SecondSetValue", tav::flash::SecondSetValue, {"second set value"}, S::Input},
        {"VESL", "FirstSetValueUsed", tav::vessel::FirstSetValueUsed, {}, S::Kept},
        {"VESL", "SecondSetValueUsed", tav::vessel::SecondSetValueUsed, {}, S::Kept},
        {"CFUG", "CakeResistanceUsed", tav::cakefilter::CakeResistanceUsed, {}, S::Kept},
        {"CRYS", "TemperatureUsed", tav::crystallizer::TemperatureUsed, {}, S::Kept},
        {"CRYS", "PressureUsed", tav::crystallizer::PressureUsed, {}, S::Kept},
        {"CRYS", "Pressure", tav::crystallizer::Pressure, {"pressure"}, S::Input},
        {"TANK", "Temperature", tav::tank::Temperature, {"temperature"}, S::Input},
        {"TANK", "Pressure", tav::tank::Pressure, {"pressure"}, S::Input},
        {"TANK",
         "ComponentAmount1",
         tav::tank::ComponentAmount1,
         {"amount", "component 1"},
         S::Input},
        {"NODE", "PressureOption", tav::node::PressureOption, {"pressure option"}, S::Input},
        {"NODE", "NodePressure", tav::node::NodePressure, {"pressure"}, S::Input},
        {"TPLS", "NumberOfStages", tav::tpls::NumberOfStages, {"stages"}, S::Input},
        {"TPLS", "CondenserDuty", tav::tpls::CondenserDuty, {"condenser duty"}, S::Input},
        {"TPLS", "ReboilerDuty", tav::tpls::ReboilerDuty, {"reboiler duty"}, S::Input},
        {"TOWR", "NumberOfStages", tav::towr::NumberOfStages, {"stages"}, S::Input},
        {"TOWR", "StageOfInlet1", tav::towr::StageOfInlet1, {"stage", "inlet 1"}, S::Input},
        {"TOWR",
         "StageOfSideDraw1",
         tav::towr::StageOfSideDraw1,
         {"stage", "side draw 1"},
         S::Input},
        {"TOWR", "TopPressure", tav::towr::TopPressure, {"top pressure"}, S::Input},
        {"TOWR",
         "CondenserPressureDrop",
         tav::towr::CondenserPressureDrop,
         {"condenser", "pressure drop"},
         S::Input},
        {"TOWR",
         "ColumnPressureDrop",
         tav::towr::ColumnPressureDrop,
         {"column pressure drop"},
         S::Input},
        {"TOWR", "CondenserType", tav::towr::CondenserType, {"condenser type"}, S::Input},
        {"TOWR",
         "CondenserTargetMode",
         tav::towr::CondenserTargetMode,
         {"condenser target mode"},
         S::Input},
        {"TOWR", "CondenserTarget", tav::towr::CondenserTarget, {"condenser target"}, S::Input},
        {"TOWR",
         "ReboilerTargetMode",
         tav::towr::ReboilerTargetMode,
         {"reboiler target mode"},
         S::Input},
        {"TOWR", "CondenserDuty", tav::towr::CondenserDuty, {"condenser duty"}, S::Result},
        {"TOWR", "ReboilerDuty", tav::towr::ReboilerDuty, {"reboiler duty"}, S::Result},
        {"TOWR", "StageTargetStage", tav::towr::StageTargetStage, {"stage target"}, S::Input},
        {"TOWR", "StageTargetMode", tav::towr::StageTargetMode, {"stage target"}, S::Input},
        {"TOWR", "StageTargetValue", tav::towr::StageTargetValue, {"stage target"}, S::Input},
        {"TOWR",
         "PressureProfileOption",
         tav::towr::PressureProfileOption,
         {"pressure-profile"},
         S::Input},
        {"SCDS", "NumberOfStages", tav::scds::NumberOfStages, {"stages"}, S::Input},
        {"SCDS", "CondenserKind", tav::scds::CondenserKind, {"condenser kind"}, S::Input},
        {"SCDS", "TopTargetMode", tav::scds::TopTargetMode, {"top target mode"}, S::Input},
        {"SCDS",
         "CondenserPressureDrop",
         tav::scds::CondenserPressureDrop,
         {"condenser", "pressure drop"},
         S::Input},
        {"SCDS",
         "ColumnPressureDrop",
         tav::scds::ColumnPressureDrop,
         {"column pressure drop"},
         S::Input},
        {"SCDS", "TopPressure", tav::scds::TopPressure, {"top pressure"}, S::Input},
        {"SCDS", "TrayReactions", tav::scds::TrayReactions, {"tray reactions"}, S::Input},
        {"SCDS", "RateBasedOption", tav::scds::RateBasedOption, {"rate-based"}, S::Input},
        {"SCDS", "RigorousMode", tav::scds::RigorousMode, {}, S::Kept},
        {"SCDS",
         "PressureProfileOption",
         tav::scds::PressureProfileOption,
         {"pressure-profile"},
         S::Input},
        {"SCDS", "ColumnPressureVaries", tav::ColumnPressureVaries, {}, S::Kept},
        {"TOWR", "ColumnPressureVaries", tav::ColumnPressureVaries, {}, S::Kept},
        {"BATC", "NumberOfStages", tav::batc::NumberOfStages, {"stages"}, S::Input},
        {"BATC",
         "NumberOfOperatingSteps",
         tav::batc::NumberOfOperatingSteps,
         {"operating steps"},
         S::Input},
        {"BATC", "StageHoldup", tav::batc::StageHoldup, {"stage holdup"}, S::Input},
        {"BATC", "CondenserHoldup", tav::batc::CondenserHoldup, {"condenser holdup"}, S::Input},
        {"BATC", "HoldupBasis", tav::batc::HoldupBasis, {"holdup basis"}, S::Input},
        {"BATC",
         "HoldupProfileFile",
         tav::batc::HoldupProfileFile,
         {"holdup profile file"},
         S::Input},
        {"BATC", "CondenserType", tav::batc::CondenserType, {"distillate"}, S::Input},
        {"BATC",
         "PressureProfileFile",
         tav::batc::PressureProfileFile,
         {"pressure profile file"},
         S::Input},
        {"BATC", "SolutionMethod", tav::batc::SolutionMethod, {"integration routine"}, S::Input},
        {"BATC", "StageOfSideDraw1", tav::batc::StageOfSideDraw1, {"side-draw stages"}, S::Input},
        {"BATC",
         "StageOfSideHeater1",
         tav::batc::StageOfSideHeater1,
         {"side-heater stages"},
         S::Input},
        {"CONT", "ControllerMode", tav::cont::ControllerMode, {"mode"}, S::Input},
        {"CONT", "AdjustedUnit", tav::cont::AdjustedUnit, {"unit"}, S::Input},
        {"CONT", "AdjustedStream", tav::cont::AdjustedStream, {"stream"}, S::Input},
        {"CONT", "FirstRecalculatedUnit", tav::cont::FirstRecalculatedUnit, {"unit"}, S::Input},
        {"RAMP", "Signal", tav::ramp::Signal, {"signal"}, S::Input},
        {"PIDC", "Bias", tav::pidc::Bias, {"bias"}, S::Input},
        {"PIDC", "DynamicActive", tav::pidc::DynamicActive, {"active in dynamic runs"}, S::Input},
        {"PIDC", "OutputSignal", tav::pidc::OutputSignal, {"output signal"}, S::Result},
        {"CVAL", "ValveFlowCoefficient", tav::cval::ValveFlowCoefficient, {"cv"}, S::Input},
        {"CVAL",
         "DownstreamPressure",
         tav::cval::DownstreamPressure,
         {"downstream pressure"},
         S::Input},
        {"CVAL", "MassFlow", tav::cval::MassFlow, {"mass flow"}, S::Result},
        {"CVAL",
         "DownstreamPressureUnit",
         tav::cval::DownstreamPressureUnit,
         {"unit id", "downstream pressure"},
         S::Input},
        {"CVAL",
         "DownstreamPressureParameter",
         tav::cval::DownstreamPressureParameter,
         {"parameter number", "downstream pressure"},
         S::Input},
        {"CVAL", "StaticHead", tav::cval::StaticHead, {"static head"}, S::Input},
        {"CVAL", "PositionGain", tav::cval::PositionGain, {"av", "position fraction"}, S::Input},
        {"CVAL",
         "PositionOffset",
         tav::cval::PositionOffset,
         {"bv", "position fraction"},
         S::Input},
        {"DVSL", "ThermalMode", tav::dvsl::ThermalMode, {"thermal mode"}, S::Input},
        {"DVSL",
         "InitialLiquidLevel",
         tav::dvsl::InitialLiquidLevel,
         {"initial liquid level"},
         S::Input},
        {"DVSL",
         "PressureHeldVapourVented",
         tav::dvsl::PressureHeldVapourVented,
         {"pressure held", "vented"},
         S::Input},
        {"DVSL", "ChargeMode", tav::dvsl::ChargeMode, {"charge mode"}, S::Input},
        {"KREA", "ReactorType", tav::krea::ReactorType, {"reactor type"}, S::Input},
        {"KREA", "ReactorVolume", tav::krea::ReactorVolume, {"reactor volume"}, S::Input},
        {"KREA",
         "NumberOfReactions",
         tav::krea::NumberOfReactions,
         {"number of reactions"},
         S::Input},
        {"KREA",
         "VolumeUnit",
         tav::krea::VolumeUnit,
         {"units of the kinetic input", "volume"},
         S::Input},
        {"KREA", "RateSource", tav::krea::RateSource, {"rate source"}, S::Input},
        {"BREA", "BatchTime", tav::brea::BatchTime, {"batch time"}, S::Input},
        {"BREA", "ThermalMode", tav::brea::ThermalMode, {"thermal mode"}, S::Input},
        {"BREA",
         "FixedReactorPressure",
         tav::brea::FixedReactorPressure,
         {"reactor pressure"},
         S::Input},
        {"BREA", "IntegrationSteps", tav::brea::IntegrationSteps, {"integration steps"}, S::Input},
        {"BREA", "FeedStream1", tav::brea::FeedStream1, {"feed stream 1"}, S::Input},
        {"BREA", "FeedStream2", tav::brea::FeedStream2, {"feed stream 2"}, S::Input},
        {"BREA",
         "LiquidProductStream",
         tav::brea::LiquidProductStream,
         {"liquid product stream"},
         S::Input},
        {"BREA", "RunTimePlotOff", tav::brea::RunTimePlotOff, {"run-time plot"}, S::Input},
        {"BREA", "JacketZones", tav::brea::JacketZones, {"jacket zones"}, S::Input},
        {"BREA", "CoilZones", tav::brea::CoilZones, {"coil zones"}, S::Input},
        {"BREA",
         "NumberOfReactions",
         tav::brea::NumberOfReactions,
         {"number of reactions"},
         S::Input},
        {"BREA", "VapourVentStream", tav::brea::VapourVentStream, {"vapour vent stream"}, S::Input},
        {"BREA", "LiquidVolume", tav::brea::LiquidVolume, {"liquid volume"}, S::Input},
        {"BREA", "Integrator", tav::brea::Integrator, {"integrator"}, S::Input},
        {"BREA", "RateSource", tav::brea::RateSource, {"rate source"}, S::Input},
        {"BREA",
         "ChargeTemperature",
         tav::brea::ChargeTemperature,
         {"charge temperature"},
         S::Input},
        {"BREA", "ChargePressure", tav::brea::ChargePressure, {"charge pressure"}, S::Input},
        {"BREA",
         "InitialWallTemperature",
         tav::brea::InitialWallTemperature,
         {"wall temperature"},
         S::Input},
        {"BREA", "AgitatorSpeed", tav::brea::AgitatorSpeed, {"agitator speed"}, S::Input},
    };
    return entries;
}

short typeOfCode(const std::string& code)
{
    for (short type = 1; type <= tav::MaxUnitType; ++type)
        if (code == std::string(neqname[type], strnlen(neqname[type], 4)))
            return type;
    return 0;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

/// What names parameter n of the type: its label file's label, else the inputs table's meaning
/// of the range that holds it; empty when neither does.
std::string meaningOf(const std::string& code, int n)
{
    auto labels = std::make_unique<SS_LAB>();
    std::memset(labels.get(), 0, sizeof(SS_LAB));
    read_uspec_labels(code.c_str(), labels.get(), 0);
    for (int i = 0; i < NumLabels && labels->label[i][0] != '\0'; ++i)
        if (labels->index[i] + 1 == n)
            return labels->label[i];
    const auto& extra = tav::checks::extraParameters();
    if (const auto it = extra.find(code); it != extra.end())
        for (const auto& e : it->second)
            if (n >= e.first && n <= e.last)
                return e.meaning;
    return {};
}

class UnitLayouts : public tav::test::JobRun
{
};

TEST_F(UnitLayouts, EveryLayoutIndexIsTheParameterItsLabelFileAndDomainTableName)
{
    int checked = 0;
    for (const LayoutEntry& e : layouts()) {
        SCOPED_TRACE(std::string(e.type) + " " + e.name + " (parameter " +
                     std::to_string(e.index + 1) + ")");
        const short type = typeOfCode(e.type);
        ASSERT_GT(type, 0);
        const std::string meaning = lower(meaningOf(e.type, e.index + 1));
        if (e.slot == Slot::Kept) {
            EXPECT_EQ(meaning, "") << "a user's parameter shares the slot the program keeps";
            continue;
        }
        ASSERT_NE(meaning, "") << "neither the label file nor the inputs table names it";
        for (const char* word : e.words)
            EXPECT_NE(meaning.find(word), std::string::npos) << "\"" << meaning << "\"";
        if (e.slot == Slot::Input && e.index + 1 >= 2) {
            // The parameter is one the type reads, with the domain its table gives it.
            EBUFFER record {};
            record.type = type;
            record.params[0] = 1.0f;
            auto labels = std::make_unique<SS_LAB>();
            std::memset(labels.get(), 0, sizeof(SS_LAB));
            read_uspec_labels(e.type, labels.get(), 0);
            const auto read = tav::checks::resolvedParameters(record, *labels);
            const auto it = std::find_if(read.begin(), read.end(),
                                         [&](const auto& r) { return r.number == e.index + 1; });
            ASSERT_NE(it, read.end()) << "the domain table gives it no domain";
            EXPECT_FALSE(it->domain->parts.empty());
        }
        ++checked;
    }
    EXPECT_GE(checked, 80);
}

/// A layout that moves one of its indices to a neighbour is caught: the label there is another
/// parameter's.
TEST_F(UnitLayouts, AShiftedIndexIsCaught)
{
    EXPECT_EQ(lower(meaningOf("KREA", tav::krea::ReactorVolume + 1)), "reactor volume");
    EXPECT_EQ(lower(meaningOf("KREA", tav::krea::ReactorVolume + 2)).find("reactor volume"),
              std::string::npos);
    EXPECT_NE(lower(meaningOf("TOWR", tav::towr::TopPressure + 2)), "top pressure");
}

/// The engineering-unit code the domain table's lines give parameter n of the record for its
/// modes: that of the last line with a mode ("if") that holds for it, 0 for a plain number; -1
/// when no line with a mode names the parameter.
int tableModeCode(const EBUFFER& record, const std::string& code, int n, int inlets)
{
    const auto& table = tav::checks::domainTable();
    int found = -1;
    const auto own = table.parameters.find(code);
    if (own == table.parameters.end())
        return found;
    for (const auto& d : own->second) {
        if (d.ifParameter <= 0 || d.quantity.empty() || n < d.first || n > d.last)
            continue;
        const double mode = record.params[d.ifParameter - 1];
        const bool holds =
            std::find(d.ifValues.begin(), d.ifValues.end(), mode) != d.ifValues.end() &&
            (d.ifInlets.empty() ||
             std::find(d.ifInlets.begin(), d.ifInlets.end(), double(inlets)) != d.ifInlets.end());
        if (holds)
            found = table.quantity(d.quantity)->code;
        else if (found < 0)
            found = 0;
    }
    return found;
}

/// The quantity a mode gives a parameter is the one the domain table's line for that mode names
/// (what tavjob converts a value with a unit by and the job docs list) and the one the engine
/// converts the record's value by between the job's and the internal units: every mode of the
/// codes table and of the lines, of each mode parameter the table's lines name.
TEST_F(UnitLayouts, AModeGivesAParameterTheQuantityTheDomainTableGivesIt)
{
    const auto& table = tav::checks::domainTable();
    const auto& codes = tav::checks::parameterCodes();
    int compared = 0;
    for (const char* code : {"FLAS", "VESL", "LLVF", "PGEN", "LNGH", "TOWR"}) {
        // The modes of each mode parameter: those its lines name and those the codes table
        // lists (a mode outside the list is refused by the data check before any conversion).
        std::map<int, std::set<double>> modes;
        for (const auto& d : table.parameters.at(code))
            if (d.ifParameter > 0 && !d.quantity.empty()) {
                modes[d.ifParameter].insert(0.0);
                modes[d.ifParameter].insert(d.ifValues.begin(), d.ifValues.end());
            }
        ASSERT_FALSE(modes.empty()) << code;
        if (const auto own = codes.find(code); own != codes.end())
            for (auto& [p, values] : modes)
                if (const auto listed = own->second.find(p); listed != own->second.end())
                    for (const auto& c : listed->second)
                        if (c.value.find_first_not_of("-0123456789") == std::string::npos)
                            values.insert(std::stod(c.value));
        for (const auto& [modeParameter, values] : modes)
            for (double mode : values) {
                EBUFFER record {};
                record.type = typeOfCode(code);
                record.params[0] = 1.0f;
                // Seven inlets (the LNG exchanger's streams) and two outlets; a tower's stage
                // target on stage 1, so that its parameter 52 is read.
                for (short k = 0; k < 7; ++k)
                    record.streams[k] = short(k + 1);
                record.streams[7] = -8;
                record.streams[8] = -9;
                if (std::string(code) == "TOWR")
                    record.params[49] = 1.0f;
                record.params[modeParameter - 1] = float(mode);
                for (int n = 2; n <= 250; ++n) {
                    const int engine = tav::modeEngCode(record, short(n));
                    const int listed = tableModeCode(record, code, n, 7);
                    if (engine == 0 && listed <= 0)
                        continue;
                    SCOPED_TRACE(std::string(code) + " parameter " + std::to_string(n) +
                                 " with parameter " + std::to_string(modeParameter) + " = " +
                                 std::to_string(int(mode)));
                    EXPECT_EQ(listed, engine);
                    ++compared;
                }
            }
    }
    EXPECT_GE(compared, 100);
}

/// Every mode of every unit type that makes a parameter a temperature or pressure difference
/// (degrees above a dew point, a pressure drop) prints it under a label that says so, and no mode
/// that makes one an absolute temperature or pressure prints it under a difference's label: the
/// report and the results table convert and print what the label names. Each code of every mode
/// parameter of the codes table, on a unit of seven inlets and two outlets.
TEST_F(UnitLayouts, AParameterAModeMakesADifferencePrintsUnderADifferencesLabel)
{
    const auto names = [](const std::string& label) {
        const std::string l = lower(label);
        for (const char* word : {"drop", "difference", "rise", "approach", "above", "below",
                                 "change", "increase", "superheat", "subcool", "delta"})
            if (l.find(word) != std::string::npos)
                return true;
        return false;
    };
    int judged = 0;
    for (const auto& [code, parameters] : tav::checks::parameterCodes()) {
        const short type = typeOfCode(code);
        if (type <= 0)
            continue;
        for (const auto& [modeParameter, listed] : parameters)
            for (const auto& c : listed) {
                if (c.value.empty() ||
                    c.value.find_first_not_of("-0123456789") != std::string::npos)
                    continue;
                EBUFFER record {};
                record.type = type;
                record.params[0] = 1.0f;
                for (short k = 0; k < 7; ++k)
                    record.streams[k] = short(k + 1);
                record.streams[7] = -8;
                record.streams[8] = -9;
                record.params[modeParameter - 1] = std::stof(c.value);
                for (int n = 2; n <= 250; ++n) {
                    const int quantity = tav::modeEngCode(record, short(n));
                    if (quantity < 2 || quantity > 5)
                        continue;
                    bool sizeOnly = false;
                    std::string label = tav::modeParameterLabel(type, record.params, n, sizeOnly);
                    if (label.empty())
                        label = meaningOf(code, n);
                    SCOPED_TRACE(code + " parameter " + std::to_string(n) + " with parameter " +
                                 std::to_string(modeParameter) + " = " + c.value + ": \"" + label +
                                 "\"");
                    const bool difference = quantity == 3 || quantity == 5;
                    if (difference)
                        EXPECT_TRUE(names(label));
                    if (!difference)
                        EXPECT_FALSE(names(label));
                    ++judged;
                }
            }
    }
    EXPECT_GE(judged, 50);
}

} // namespace unit_layouts_test
