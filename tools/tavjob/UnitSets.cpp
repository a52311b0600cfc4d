// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engineering-unit sets of the "units" statement, put into the engine's unit settings.
#include "engine/EngUnits.h"
#include "tools/tavjob/JobDescription.h"

#include <cctype>
#include <cstring>

namespace tav::jobtool {

namespace {

/// One quantity of the settings: its field and the label the settings give it.
struct SettingQuantity
{
    const char* name;
    std::int16_t ENGU::*field;
    const char* (*label)();
    int codes; ///< number of codes of the quantity's table
};

const SettingQuantity Quantities[] = {
    {"time", &ENGU::time, Get_Time_Str, 7},
    {"flow", &ENGU::flow, Get_Flow_Rate_Str, 6},
    {"temperature", &ENGU::temperature, Get_Temperature_Str, 4},
    {"pressure", &ENGU::pressure, Get_Pressure_Str, 16},
    {"duty", &ENGU::heat, Get_Heat_Rate_Str, 13},
    {"power", &ENGU::work, Get_Power_Str, 13},
    {"length", &ENGU::length, Get_Length_Str, 5},
    {"diameter", &ENGU::diameter, Get_Diameter_Str, 5},
    {"area", &ENGU::area, Get_Area_Str, 5},
    {"liquid-density", &ENGU::liq_den, Get_Liq_Den_Str, 8},
    {"vapour-density", &ENGU::vap_den, Get_Vap_Den_Str, 2},
    {"velocity", &ENGU::velocity, Get_Velocity_Str, 5},
    {"enthalpy", &ENGU::mass_heat, nullptr, 12},
    {"liquid-volume", &ENGU::liq_vol, Get_Liq_Vol_Str, 7},
    {"liquid-volume-rate", &ENGU::liq_vol_rate, Get_Act_Liq_Vol_Rate_Str, 19},
    {"crude-rate", &ENGU::crude_rate, Get_Crude_Rate_Str, 3},
    {"vapour-volume", &ENGU::vap_vol, Get_Vap_Vol_Str, 3},
    {"vapour-volume-rate", &ENGU::vap_vol_rate, Get_Act_Vap_Vol_Rate_Str, 10},
    {"heat-capacity", &ENGU::mass_cp, Get_Mass_Cp_Str, 10},
    {"heat-transfer-coefficient", &ENGU::htc, Get_HTC_Str, 5},
    {"thermal-conductivity", &ENGU::tc, Get_TC_Str, 7},
    {"viscosity", &ENGU::visc, Get_Visc_Str, 9},
    {"surface-tension", &ENGU::surften, Get_SurfTen_Str, 4},
    {"thickness", &ENGU::thickness, Get_Thickness_Str, 5},
    {"solubility-parameter", &ENGU::solub, Get_Solub_Str, 3},
    {"cake-resistance", &ENGU::cake_r, Get_Cake_R_Str, 2},
    {"packing-pressure-drop", &ENGU::packing_dp, Get_Packing_DP_Str, 2},
};

// The quantities that both metric sets give in the same units: every volume, heat capacity,
// transport property and the rest of the report follows the set, not only the main quantities.
const std::vector<std::pair<std::string, std::string>> MetricCommon = {
    {"time", "h"},
    {"temperature", "C"},
    {"power", "kW"},
    {"length", "m"},
    {"diameter", "mm"},
    {"area", "m2"},
    {"liquid-density", "kg/m3"},
    {"vapour-density", "kg/m3"},
    {"velocity", "m/sec"},
    {"enthalpy", "kJ/kmol"},
    {"liquid-volume", "m3"},
    {"liquid-volume-rate", "m3/h"},
    {"crude-rate", "m3/h"},
    {"vapour-volume", "m3"},
    {"vapour-volume-rate", "m3/h"},
    {"heat-capacity", "kJ/kmol-K"},
    {"heat-transfer-coefficient", "W/m2-K"},
    {"thermal-conductivity", "W/m-K"},
    {"viscosity", "mPa-sec"},
    {"surface-tension", "N/m"},
    {"thickness", "mm"},
    {"solubility-parameter", "(J/m3)**0.5"},
    {"cake-resistance", "m/kg"},
    {"packing-pressure-drop", "mm-water/m"},
};

std::vector<std::pair<std::string, std::string>>
metricSet(std::vector<std::pair<std::string, std::string>> own)
{
    own.insert(own.begin(), MetricCommon.begin(), MetricCommon.end());
    return own;
}

struct NamedSet
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> quantities;
};

const std::vector<NamedSet>& namedSets()
{
    static const std::vector<NamedSet> sets = {
        {"ENGLISH", {}},
        {"SI", metricSet({{"flow", "kmol/h"}, {"pressure", "kPa"}, {"duty", "kW"}})},
        {"METRIC", metricSet({{"flow", "kg/h"}, {"pressure", "bar"}, {"duty", "MJ/h"}})},
    };
    return sets;
}

/// Lower case without blanks, '-' and '_', "sec"/"s" and "hr"/"h" alike.
std::string reduced(const std::string& text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_')
            s.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& [from, to] : {std::pair<std::string, std::string> {"sec", "s"}, {"hr", "h"}})
        for (auto p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
            s.replace(p, from.size(), to);
    return s;
}

bool applyOne(const std::string& quantity, const std::string& unit, std::string& why)
{
    for (const SettingQuantity& q : Quantities) {
        if (quantity != q.name)
            continue;
        const std::int16_t before = Ux.*(q.field);
        std::string offered;
        for (int c = 0; c < q.codes; ++c) {
            Ux.*(q.field) = std::int16_t(c);
            Set_Rate_Str();
            const std::string label = q.label ? q.label() : Get_Eng_Str(10);
            if (reduced(label) == reduced(unit))
                return true;
            offered += (offered.empty() ? "" : ", ") + label;
        }
        Ux.*(q.field) = before;
        Set_Rate_Str();
        why = "\"" + unit + "\" is not a " + quantity + " unit of the settings (" + offered + ")";
        return false;
    }
    why = "\"" + quantity + "\" is not a quantity of the unit settings";
    return false;
}

} // namespace

std::vector<std::string> unitSetNames()
{
    std::vector<std::string> names;
    for (const NamedSet& s : namedSets())
        names.emplace_back(s.name);
    return names;
}

std::vector<std::string> unitQuantityNames()
{
    std::vector<std::string> names;
    for (const SettingQuantity& q : Quantities)
        names.emplace_back(q.name);
    return names;
}

bool applyUnitSet(const UnitSetChoice& choice, std::string& why)
{
    tav::freshEngUnits(Ux);
    Set_Rate_Str();
    for (const NamedSet& s : namedSets()) {
        if (choice.set != s.name)
            continue;
        std::memset(Ux.name, 0, sizeof Ux.name);
        std::memcpy(Ux.name, s.name, std::strlen(s.name));
        for (const auto& [quantity, unit] : s.quantities)
            if (!applyOne(quantity, unit, why))
                return false;
    }
    for (const auto& [quantity, unit] : choice.quantities)
        if (!applyOne(quantity, unit, why))
            return false;
    return true;
}

} // namespace tav::jobtool
