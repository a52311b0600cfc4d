// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Unit options: one unit in which a quantity can be shown, with its display text and its
/// conversion between the quantity's base unit (the engine's internal unit) and itself.
#include "units/VQ_EUUnit.h"

#include "platform/Error.h"
#include "units/EUMessage.h"
#include "units/EUTable.h"
#include "units/VQ_EUTableEntry.h"

#include <cmath>

namespace {

/// The molecular weight of every molecular-weight option; process-wide, user-interface thread only.
double s_molWeight = 1.0;

/// The buffer in which the options that build their display text return it.
std::string& displayBuffer()
{
    static std::string buffer;
    return buffer;
}

const char* returnDisplay(std::string text)
{
    displayBuffer() = std::move(text);
    return displayBuffer().c_str();
}

/// Results of offset units closer to zero than this show as 0, so 491.67 R is exactly 0 C.
constexpr double OffsetSnap = 0.00005;

} // namespace

double GetEUMolWeight()
{
    return s_molWeight;
}

int SetEUMolWeight(double mw)
{
    // A NaN does not compare greater than zero and is refused like zero and negative values.
    if (!(mw > 0.0))
        return 0;
    s_molWeight = mw;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// VQ_EUUnit

VQ_EUUnit::VQ_EUUnit() = default;

VQ_EUUnit::~VQ_EUUnit() = default;

const char* VQ_EUUnit::GetDisplayString() const
{
    return name.c_str();
}

double VQ_EUUnit::ToBase(double value) const
{
    return value;
}

double VQ_EUUnit::ToUser(double value) const
{
    return value;
}

int VQ_EUUnit::NeedsMolWeight() const
{
    return 0;
}

// ---------------------------------------------------------------------------------------------
// VQ_EUFactor

VQ_EUFactor::VQ_EUFactor(const char* name_, double factor_, int inverse_)
    : factor(factor_)
    , inverse(inverse_)
{
    name = name_;
}

const char* VQ_EUFactor::GetDisplayString() const
{
    if (!inverse)
        return returnDisplay(name);
    const auto slash = name.find('/');
    if (slash == std::string::npos)
        return returnDisplay("1/" + name);
    if (slash == 0 || slash + 1 >= name.size()) {
        tav::euMessage("Unit display string error.");
        return returnDisplay(name);
    }
    return returnDisplay(name.substr(slash + 1) + "/" + name.substr(0, slash));
}

double VQ_EUFactor::ToBase(double value) const
{
    return inverse ? value * factor : value / factor;
}

double VQ_EUFactor::ToUser(double value) const
{
    return inverse ? value / factor : value * factor;
}

// ---------------------------------------------------------------------------------------------
// VQ_EUOffset

VQ_EUOffset::VQ_EUOffset(const char* name_, double factor_, double offset_)
    : factor(factor_)
    , offset(offset_)
{
    name = name_;
}

double VQ_EUOffset::ToBase(double value) const
{
    return (value + offset) / factor;
}

double VQ_EUOffset::ToUser(double value) const
{
    const double y = value * factor - offset;
    return std::fabs(y) < OffsetSnap ? 0.0 : y;
}

// ---------------------------------------------------------------------------------------------
// VQ_EUMolWeight

VQ_EUMolWeight::VQ_EUMolWeight(const char* name_, double factor_, int perMass_)
    : perMass(perMass_)
    , factor(factor_)
{
    name = name_;
}

double VQ_EUMolWeight::ToBase(double value) const
{
    const double scaled = value / factor;
    return perMass ? scaled * s_molWeight : scaled / s_molWeight;
}

double VQ_EUMolWeight::ToUser(double value) const
{
    const double scaled = value * factor;
    return perMass ? scaled / s_molWeight : scaled * s_molWeight;
}

int VQ_EUMolWeight::NeedsMolWeight() const
{
    return 1;
}

// ---------------------------------------------------------------------------------------------
// VQ_EU_2

VQ_EU_2::VQ_EU_2(int first, int second, int firstOption_)
    : firstOption(firstOption_ < 0 ? -1 : firstOption_)
    , firstID(0)
    , firstInverse(0)
    , secondID(0)
    , secondInverse(0)
{
    if (first == 0 && second == 0) {
        tav::euMessage("VQ_EU_2 Error: Both euIDs are zero.");
        return;
    }
    if (first == 0 || second == 0) {
        tav::euMessage("VQ_EU_2 Error: One euID is zero.");
        return;
    }
    firstID = first < 0 ? -first : first;
    firstInverse = first < 0 ? 1 : 0;
    secondID = second < 0 ? -second : second;
    secondInverse = second < 0 ? 1 : 0;
}

void VQ_EU_2::factors(double& f1, double& f2) const
{
    const VQ_EUTableEntry* firstEntry = FindEUTableEntry(firstID);
    const VQ_EUTableEntry* secondEntry = FindEUTableEntry(secondID);
    if (!firstEntry || !secondEntry)
        throw tav::Error("VQ_EU_2", "the unit table has no quantity " +
                                        std::to_string(firstEntry ? secondID : firstID) +
                                        " for a compound unit");
    f1 = firstEntry->OptionToUser(1.0, firstOption);
    f2 = secondEntry->CurrentToUser(1.0);
}

double VQ_EU_2::ToUser(double value) const
{
    double f1 = 1.0;
    double f2 = 1.0;
    factors(f1, f2);
    const double r = firstInverse ? value / f1 : value * f1;
    return secondInverse ? r / f2 : r * f2;
}

double VQ_EU_2::ToBase(double value) const
{
    double f1 = 1.0;
    double f2 = 1.0;
    factors(f1, f2);
    const double r = firstInverse ? value * f1 : value / f1;
    return secondInverse ? r * f2 : r / f2;
}

const char* VQ_EU_2::GetDisplayString() const
{
    const VQ_EUTableEntry* firstEntry = FindEUTableEntry(firstID);
    const VQ_EUTableEntry* secondEntry = FindEUTableEntry(secondID);
    // The entry operations return their texts in one shared buffer: copy each at once.
    const std::string s1 = firstEntry ? firstEntry->GetOptionName(firstOption) : "";
    const std::string s2 = secondEntry ? secondEntry->GetCurrentOptionName() : "";
    if (!firstInverse && secondInverse)
        return returnDisplay(s1 + "/" + s2);
    if (firstInverse && !secondInverse)
        return returnDisplay(s2 + "/" + s1);
    // Both quantities on the same side of the fraction: the table builds no such option.
    if (firstInverse)
        return returnDisplay("1/" + s1 + "-" + s2);
    return returnDisplay(s1 + "-" + s2);
}

int VQ_EU_2::NeedsMolWeight() const
{
    const VQ_EUTableEntry* firstEntry = FindEUTableEntry(firstID);
    const VQ_EUTableEntry* secondEntry = FindEUTableEntry(secondID);
    if (firstEntry && firstEntry->NeedsMolWeight())
        return 1;
    if (secondEntry && secondEntry->NeedsMolWeight())
        return 1;
    return 0;
}
