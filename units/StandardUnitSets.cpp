// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The standard engineering-unit sets and the names of the units of each setting.
#include "units/StandardUnitSets.h"

#include <cctype>
#include <cstring>

namespace {

using tav::UnitSettingQuantity;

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

// Builds the full list for a metric set from `own`, the few pairs in which that set differs from
// the other metric set.
std::vector<std::pair<std::string, std::string>>
metricSet(std::vector<std::pair<std::string, std::string>> own)
{
    // The common pairs go first because applyStandardUnitSet applies the list in order. "time" is
    // thus set before the flow and duty rates whose labels depend on it, and a pair in `own` would
    // override a common pair for the same quantity.
    own.insert(own.begin(), MetricCommon.begin(), MetricCommon.end());
    return own;
}

/// Lower case without blanks, '-' and '_', "sec"/"s" and "hr"/"h" alike.
std::string reduced(const std::string& text)
{
    std::string s;
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII text.
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_')
            s.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    // Each search resumes after the replacement, so the loop ends even though "h" and "s" remain
    // in the text. For example, "mPa-sec" becomes "mpas" and "LB/HR" becomes "lb/h".
    for (const auto& [from, to] : {std::pair<std::string, std::string> {"sec", "s"}, {"hr", "h"}})
        for (auto p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
            s.replace(p, from.size(), to);
    return s;
}

/// Makes `u` the engine's settings while it lives, so that the engine's label functions name the
/// units of `u`; the settings and their rate labels are restored after.
class UnitsInForce
{
public:
    // The whole record is saved before `Ux` is overwritten. Until the object is destroyed, any
    // code that reads `Ux` sees the trial settings.
    explicit UnitsInForce(const ENGU& u)
        : m_saved(Ux)
    {
        Ux = u;
        // The rate labels are rebuilt after every change of `Ux`, otherwise they would still name
        // the previous units.
        Set_Rate_Str();
    }
    ~UnitsInForce()
    {
        Ux = m_saved;
        Set_Rate_Str();
    }
    // A copy would restore `Ux` a second time, possibly over settings made in between.
    UnitsInForce(const UnitsInForce&) = delete;
    UnitsInForce& operator=(const UnitsInForce&) = delete;

private:
    ENGU m_saved;
};

/// The label that names the unit the settings select for a quantity, as the settings are now.
std::string labelNow(const UnitSettingQuantity& q)
{
    // The table's own label for flow includes the time unit, so the amount alone needs a different
    // function.
    if (q.field == &ENGU::flow)
        return Get_Flow_Str();
    // Heat-rate and work codes below 9 are energies per time unit, the others powers.
    if (q.field == &ENGU::heat && Ux.heat < 9)
        return Get_Heat_Str();
    if (q.field == &ENGU::work && Ux.work < 9)
        return Get_Work_Str();
    // Heat and work codes from 9 up arrive here too, and their table label already names the
    // power.
    return q.label();
}

} // namespace

namespace tav {

const std::vector<UnitSettingQuantity>& unitSettingQuantities()
{
    // `codes` is an exclusive limit, so time accepts 0 to 6. The table is built on the first call
    // and then shared by all callers.
    static const std::vector<UnitSettingQuantity> quantities = {
        {"time", &ENGU::time, 7, Get_Time_Str},
        {"flow", &ENGU::flow, 6, Get_Flow_Rate_Str},
        {"temperature", &ENGU::temperature, 4, Get_Temperature_Str},
        {"pressure", &ENGU::pressure, 16, Get_Pressure_Str},
        {"liquid-volume", &ENGU::liq_vol, 7, Get_Liq_Vol_Str},
        {"liquid-volume-rate", &ENGU::liq_vol_rate, 19, Get_Act_Liq_Vol_Rate_Str},
        {"crude-rate", &ENGU::crude_rate, 3, Get_Crude_Rate_Str},
        {"vapour-volume", &ENGU::vap_vol, 3, Get_Vap_Vol_Str},
        {"vapour-volume-rate", &ENGU::vap_vol_rate, 10, Get_Act_Vap_Vol_Rate_Str},
        {"liquid-density", &ENGU::liq_den, 8, Get_Liq_Den_Str},
        {"vapour-density", &ENGU::vap_den, 2, Get_Vap_Den_Str},
        {"duty", &ENGU::heat, 13, Get_Heat_Rate_Str},
        {"power", &ENGU::work, 13, Get_Power_Str},
        {"heat-capacity", &ENGU::mass_cp, 10, Get_Mass_Cp_Str},
        {"enthalpy", &ENGU::mass_heat, 12, Get_Mass_Heat_Str},
        {"heat-transfer-coefficient", &ENGU::htc, 5, Get_HTC_Str},
        {"thermal-conductivity", &ENGU::tc, 7, Get_TC_Str},
        {"viscosity", &ENGU::visc, 9, Get_Visc_Str},
        {"surface-tension", &ENGU::surften, 4, Get_SurfTen_Str},
        {"thickness", &ENGU::thickness, 5, Get_Thickness_Str},
        {"diameter", &ENGU::diameter, 5, Get_Diameter_Str},
        {"length", &ENGU::length, 5, Get_Length_Str},
        {"velocity", &ENGU::velocity, 5, Get_Velocity_Str},
        {"area", &ENGU::area, 5, Get_Area_Str},
        {"solubility-parameter", &ENGU::solub, 3, Get_Solub_Str},
        {"", &ENGU::dm, 2, Get_DM_Str},
        {"cake-resistance", &ENGU::cake_r, 2, Get_Cake_R_Str},
        {"packing-pressure-drop", &ENGU::packing_dp, 2, Get_Packing_DP_Str},
    };
    return quantities;
}

std::string unitCodeName(const UnitSettingQuantity& quantity, int code)
{
    // The range is checked on the int, before the narrowing to 16 bits could turn a large code
    // into a valid one.
    if (code < 0 || code >= quantity.codes)
        return {};
    ENGU u = Ux;
    u.*(quantity.field) = std::int16_t(code);
    const UnitsInForce inForce(u);
    // The returned string is built before `inForce` is destroyed, so the text is copied while the
    // trial settings still apply.
    return labelNow(quantity);
}

const std::vector<StandardUnitSet>& standardUnitSets()
{
    // ENGLISH has no pairs, so applying it leaves the units that freshEngUnits gives.
    static const std::vector<StandardUnitSet> sets = {
        {"ENGLISH", {}},
        {"SI", metricSet({{"flow", "kmol/h"}, {"pressure", "kPa"}, {"duty", "kW"}})},
        {"METRIC", metricSet({{"flow", "kg/h"}, {"pressure", "bar"}, {"duty", "MJ/h"}})},
    };
    return sets;
}

// The match is exact, including case. The pointer refers to the static list and stays valid after
// the call.
const StandardUnitSet* findStandardUnitSet(const std::string& name)
{
    for (const StandardUnitSet& s : standardUnitSets())
        if (name == s.name)
            return &s;
    return nullptr;
}

// Tries each code of the quantity on a copy of `u` and keeps the first whose label matches `unit`
// in reduced form. Rate labels contain the time unit of `u`, so "kg/h" matches a flow code only if
// the time is already in hours.
bool setQuantityUnit(ENGU& u,
                     const std::string& quantity,
                     const std::string& unit,
                     std::string& why)
{
    for (const UnitSettingQuantity& q : unitSettingQuantities()) {
        // Without the blank-name test, an empty `quantity` would match the `dm` row.
        if (q.name[0] == '\0' || quantity != q.name)
            continue;
        // The quantity's own label (rates with the set's time unit) names each code.
        std::string offered;
        for (int c = 0; c < q.codes; ++c) {
            ENGU trial = u;
            trial.*(q.field) = std::int16_t(c);
            std::string label;
            {
                // The inner block restores `Ux` before the next trial, and the label is copied
                // into a string before that happens.
                const UnitsInForce inForce(trial);
                label = q.label();
            }
            if (reduced(label) == reduced(unit)) {
                // `trial` differs from `u` in this one field only, so the other settings are kept.
                u = trial;
                return true;
            }
            offered += (offered.empty() ? "" : ", ") + label;
        }
        why = "\"" + unit + "\" is not a " + quantity + " unit of the settings (" + offered + ")";
        return false;
    }
    why = "\"" + quantity + "\" is not a quantity of the unit settings";
    return false;
}

// Works on a separate record and assigns it to `u` only at the end, so a failure at any step
// leaves `u` as it was.
bool applyStandardUnitSet(ENGU& u, const std::string& name, std::string& why)
{
    const StandardUnitSet* set = findStandardUnitSet(name);
    if (set == nullptr) {
        why = "\"" + name + "\" is not a standard unit set (ENGLISH, SI, METRIC)";
        return false;
    }
    ENGU fresh;
    freshEngUnits(fresh);
    // Clearing the whole field removes any longer earlier name and supplies the terminating zero,
    // which the copy below leaves out. A set name must therefore be shorter than the field.
    std::memset(fresh.name, 0, sizeof fresh.name);
    std::memcpy(fresh.name, set->name, std::strlen(set->name));
    // The first unit that matches no label ends the work, with `why` already filled in by
    // setQuantityUnit.
    for (const auto& [quantity, unit] : set->quantities)
        if (!setQuantityUnit(fresh, quantity, unit, why))
            return false;
    u = fresh;
    return true;
}

} // namespace tav
