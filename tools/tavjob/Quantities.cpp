// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Values with units of a job description, converted through the engineering-unit tables.
#include "tools/tavjob/Quantities.h"

#include "units/EUTable.h"
#include "units/VQ_EUTableEntry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace tav::jobtool {

namespace {

/// A unit text reduced for comparison: lower case, without blanks, '-', '_' and '.', "sec" and
/// "hr" as "s" and "h", "litre" and "liter" alike, so that "bar G", "barg" and "BAR-G" agree.
std::string reduced(const std::string& text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_' && c != '.')
            s.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    auto replace = [&](const std::string& from, const std::string& to) {
        for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
            s.replace(p, from.size(), to);
    };
    replace("litre", "l");
    replace("liter", "l");
    replace("sec", "s");
    replace("hr", "h");
    return s;
}

const VQ_EUTableEntry* entry(const char* key)
{
    for (int p = 0; p < GetEUTableCount(); ++p)
        if (const VQ_EUTableEntry* e = GetEUTableEntryAt(p); e && e->key == key)
            return e;
    return nullptr;
}

/// The option of the quantity `key` whose stored name is `unit`, or -1.
int optionOf(const char* key, const std::string& unit)
{
    const VQ_EUTableEntry* e = entry(key);
    if (!e)
        return -1;
    const std::string wanted = reduced(unit);
    for (int k = 0; k < e->GetOptionCount(); ++k)
        if (!e->options[std::size_t(k)]->name.empty() &&
            reduced(e->options[std::size_t(k)]->name) == wanted)
            return k;
    if (wanted == "gmol" && std::string(key) == "FLOW")
        return optionOf(key, "mol");
    return -1;
}

/// The stored names of the options of the quantity `key`, each once, joined by ", ".
std::string namesOf(const char* key)
{
    const VQ_EUTableEntry* e = entry(key);
    std::vector<std::string> seen;
    std::string text;
    for (int k = 0; e && k < e->GetOptionCount(); ++k) {
        const std::string& n = e->options[std::size_t(k)]->name;
        if (n.empty() || std::find(seen.begin(), seen.end(), n) != seen.end())
            continue;
        seen.push_back(n);
        text += (text.empty() ? "" : ", ") + n;
    }
    return text;
}

/// A value in one option of a quantity converted to the quantity's base unit.
bool simple(const char* key, const Quantity& q, double& result)
{
    const int k = optionOf(key, q.unit);
    if (k < 0)
        return false;
    result = entry(key)->OptionToBase(q.value, k);
    return true;
}

/// Amount per time ("kmol/h", "kJ/s"): the amount converted in the quantity `amountKey`, the
/// time in the time quantity; the result is per hour.
bool perTime(const char* amountKey, const Quantity& q, double& result)
{
    const auto slash = q.unit.rfind('/');
    if (slash == std::string::npos)
        return false;
    const int a = optionOf(amountKey, q.unit.substr(0, slash));
    const int t = optionOf("TIME", q.unit.substr(slash + 1));
    if (a < 0 || t < 0)
        return false;
    const double hoursPerTimeUnit = entry("TIME")->OptionToBase(1.0, t);
    result = entry(amountKey)->OptionToBase(q.value, a) / hoursPerTimeUnit;
    return true;
}

} // namespace

bool splitQuantity(const std::string& token, Quantity& q)
{
    const char* begin = token.data();
    const char* end = token.data() + token.size();
    if (begin != end && *begin == '+')
        ++begin;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr == begin)
        return false;
    q.value = v;
    q.unit.assign(ptr, end);
    return true;
}

std::string internalUnit(short code)
{
    switch (code) {
    case MoleRate:
        return "lbmol/h";
    case Temperature:
    case DeltaT:
        return "R";
    case Pressure:
        return "psia";
    case DeltaP:
        return "psi";
    case HeatRate:
    case Power:
        return "Btu/h";
    case Area:
        return "ft2";
    case 9:
        return "Btu/h-ft2-F";
    case Length:
        return "ft";
    case Diameter:
        return "in";
    case LiquidDensity:
        return "lb/ft3";
    case MassRate:
        return "lb/h";
    case Velocity:
        return "ft/s";
    case 10:
        return "Btu/lbmol";
    case CrudeRate:
        return "bbl/day";
    case 18:
        return "ft/lb";
    case LiquidVolume:
        return "ft3";
    case 25:
        return "1/ft";
    case 31:
        return "lb";
    case FoulingFactor:
        return "h-ft2-F/Btu";
    case Time:
        return "h";
    case 33:
        return "Btu";
    case 43:
        return "psi/100 ft";
    default:
        return "";
    }
}

std::string quantityName(short code)
{
    switch (code) {
    case MoleRate:
        return "mole flow";
    case Temperature:
        return "temperature";
    case DeltaT:
        return "temperature difference";
    case Pressure:
        return "pressure";
    case DeltaP:
        return "pressure difference";
    case HeatRate:
        return "heat duty";
    case Power:
        return "power";
    case Area:
        return "area";
    case Length:
        return "length";
    case Diameter:
        return "diameter";
    case LiquidDensity:
        return "liquid density";
    case MassRate:
        return "mass flow";
    case Velocity:
        return "velocity";
    case 9:
        return "heat-transfer coefficient";
    case 10:
        return "molar enthalpy";
    case CrudeRate:
        return "crude rate";
    case 18:
        return "cake resistance";
    case LiquidVolume:
        return "liquid volume";
    case LiquidVolumeRate:
        return "liquid volume flow";
    case VapourVolumeRate:
        return "vapour volume flow";
    case 25:
        return "reciprocal length";
    case 31:
        return "amount";
    case 33:
        return "heat";
    case 43:
        return "pressure drop per length";
    case FoulingFactor:
        return "fouling factor";
    case Time:
        return "time";
    default:
        return "";
    }
}

std::string unitsOf(short code)
{
    switch (code) {
    case MoleRate:
        return "an amount (" + namesOf("WTMOLE") + ", or with a component " + namesOf("WTMASS") +
               ") per time (" + namesOf("TIME") + ")";
    case MassRate:
        return "a mass (" + namesOf("WTMASS") + ") per time (" + namesOf("TIME") + ")";
    case Temperature:
        return namesOf("TEMP");
    case DeltaT:
        return namesOf("DELTAT");
    case Pressure:
        return namesOf("PRES");
    case DeltaP:
        return namesOf("DELTAP");
    case HeatRate:
    case Power:
        return "an energy (" + namesOf("HEAT") + ") per time, or " + "hp, kW, MW, W";
    case Area:
        return namesOf("AREA");
    case Length:
    case Diameter:
        return namesOf("LEN");
    case LiquidDensity:
        return namesOf("LDEN");
    case LiquidVolumeRate:
        return "a volume (" + namesOf("VOL") + ") per time (" + namesOf("TIME") + "), or " +
               namesOf("LVRATE");
    case VapourVolumeRate:
        return "a volume (" + namesOf("VOL") + ") per time (" + namesOf("TIME") + "), or " +
               namesOf("VVRATE");
    case Velocity:
        return namesOf("VEL");
    case HeatTransferCoefficient:
        return namesOf("HTC");
    case FoulingFactor:
        return namesOf("FOULF");
    case CakeResistance:
        return namesOf("CAKE");
    case Amount:
        return namesOf("WTMASS");
    case Heat:
        return namesOf("HEAT");
    case Time:
        return namesOf("TIME");
    case MolarEnthalpy:
        return namesOf("HREAC");
    case CrudeRate:
        return namesOf("CRUDE");
    case LiquidVolume:
        return namesOf("VOL");
    case ReciprocalLength:
        return "1/ a length (" + namesOf("LEN") + ")";
    case PressureDropPerLength:
        return "a pressure difference (" + namesOf("DELTAP") + ") per 100 of a length (" +
               namesOf("LEN") + ")";
    default:
        return "";
    }
}

bool toInternal(const Quantity& q, short code, double mw, double& result, std::string& why)
{
    if (q.unit.empty()) {
        result = q.value;
        return true;
    }
    bool ok = false;
    switch (code) {
    case MoleRate:
        ok = perTime("WTMOLE", q, result);
        if (!ok && mw > 0.0 && perTime("WTMASS", q, result)) {
            result /= mw;
            ok = true;
        }
        break;
    case MassRate:
        ok = perTime("WTMASS", q, result);
        break;
    case Temperature:
        ok = simple("TEMP", q, result);
        break;
    case DeltaT:
        ok = simple("DELTAT", q, result);
        break;
    case Pressure:
        ok = simple("PRES", q, result);
        break;
    case DeltaP:
        ok = simple("DELTAP", q, result);
        break;
    case HeatRate:
    case Power:
        ok = perTime("HEAT", q, result) || simple("QRATE", q, result);
        break;
    case Area:
        ok = simple("AREA", q, result);
        break;
    case Length:
        ok = simple("LEN", q, result);
        break;
    case Diameter:
        ok = simple("LEN", q, result);
        if (ok)
            result *= 12.0; // diameters are kept in inches
        break;
    case LiquidDensity:
        ok = simple("LDEN", q, result);
        break;
    case Velocity:
        ok = simple("VEL", q, result);
        break;
    case HeatTransferCoefficient:
        ok = simple("HTC", q, result);
        break;
    case FoulingFactor:
        ok = simple("FOULF", q, result);
        break;
    case CakeResistance:
        ok = simple("CAKE", q, result);
        break;
    case Amount:
        ok = simple("WTMASS", q, result);
        break;
    case Heat:
        ok = simple("HEAT", q, result);
        break;
    case Time:
        ok = simple("TIME", q, result);
        break;
    case MolarEnthalpy:
        ok = simple("HREAC", q, result);
        break;
    case CrudeRate:
        ok = simple("CRUDE", q, result);
        break;
    case LiquidVolume:
        ok = simple("VOL", q, result);
        break;
    case LiquidVolumeRate:
        // A volume per time ("20m3/h", "5ft3/min") or a rate unit of its own ("gpm").
        ok = perTime("VOL", q, result) || simple("LVRATE", q, result);
        break;
    case VapourVolumeRate:
        ok = perTime("VOL", q, result) || simple("VVRATE", q, result);
        break;
    case ReciprocalLength:
        // "2/m": per metre, 2 / 3.2808 per foot.
        if (q.unit.size() > 1 && q.unit[0] == '/') {
            double perLength = 0.0;
            ok = simple("LEN", {1.0, q.unit.substr(1)}, perLength) && perLength > 0.0;
            if (ok)
                result = q.value / perLength;
        } else if (q.unit.size() > 2 && q.unit.compare(0, 2, "1/") == 0) {
            double perLength = 0.0;
            ok = simple("LEN", {1.0, q.unit.substr(2)}, perLength) && perLength > 0.0;
            if (ok)
                result = q.value / perLength;
        }
        break;
    case PressureDropPerLength: {
        // "2kPa/100m", "0.5psi/ft": a pressure difference over a length, per 100 ft.
        const auto slash = q.unit.rfind('/');
        if (slash == std::string::npos)
            break;
        double dp = 0.0;
        Quantity length;
        const std::string over = q.unit.substr(slash + 1);
        if (!splitQuantity(over, length)) {
            length.value = 1.0;
            length.unit = over;
        }
        double feet = 0.0;
        ok = simple("DELTAP", {q.value, q.unit.substr(0, slash)}, dp) &&
             simple("LEN", length, feet) && feet > 0.0;
        if (ok)
            result = dp / feet * 100.0;
        break;
    }
    default:
        why = "\"" + q.unit + "\": this value takes no unit";
        return false;
    }
    if (!ok)
        why = "\"" + q.unit + "\" is not a unit of " + quantityName(code) + " (" + unitsOf(code) +
              ")";
    return ok;
}

namespace {
std::vector<UnitlessValue> unitlessNotes;
std::string unitlessLine;
} // namespace

void noteUnitless(const std::string& what, double value, short code)
{
    if (value != 0.0 && code > 0)
        unitlessNotes.push_back({unitlessLine, what, value, code});
}

void setUnitlessLine(const std::string& line)
{
    unitlessLine = line;
}

std::vector<UnitlessValue> takeUnitless()
{
    std::vector<UnitlessValue> notes;
    notes.swap(unitlessNotes);
    return notes;
}

} // namespace tav::jobtool
