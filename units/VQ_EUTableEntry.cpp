// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One quantity of the unit table: its identifier, display-name string id, key and ordered unit
/// options, with the conversions between them.
#include "units/VQ_EUTableEntry.h"

#include "platform/Error.h"
#include "units/EUMessage.h"
#include "units/EUTable.h"

namespace {

/// The buffer in which the name operations of every entry return their text.
std::string& nameBuffer()
{
    static std::string buffer;
    return buffer;
}

} // namespace

VQ_EUTableEntry::VQ_EUTableEntry() = default;

VQ_EUTableEntry::~VQ_EUTableEntry() = default;

const VQ_EUUnit& VQ_EUTableEntry::option(int index) const
{
    if (index < 0 || index >= GetOptionCount())
        throw tav::Error("VQ_EUTableEntry", "unit option " + std::to_string(index) +
                                                " is out of range for quantity " +
                                                std::to_string(euID) + " with " +
                                                std::to_string(GetOptionCount()) + " options");
    return *options[static_cast<std::size_t>(index)];
}

const char* VQ_EUTableEntry::GetOptionName(int index) const
{
    if (index < 0 || index >= GetOptionCount()) {
        tav::euMessage("Unit option is out of range.");
        nameBuffer().clear();
        return nameBuffer().c_str();
    }
    // Copy before storing: the option may itself have used this buffer to build its text.
    std::string text = options[static_cast<std::size_t>(index)]->GetDisplayString();
    nameBuffer() = std::move(text);
    return nameBuffer().c_str();
}

const char* VQ_EUTableEntry::GetCurrentOptionName() const
{
    return GetOptionName(CurrentOption());
}

int VQ_EUTableEntry::CurrentOption() const
{
    return GetCurrentEUOption(euID);
}

int VQ_EUTableEntry::NeedsMolWeight() const
{
    for (const auto& unit : options) {
        if (const int needs = unit->NeedsMolWeight())
            return needs;
    }
    return 0;
}

double VQ_EUTableEntry::OptionToBase(double value, int index) const
{
    return option(index).ToBase(value);
}

double VQ_EUTableEntry::OptionToUser(double value, int index) const
{
    return option(index).ToUser(value);
}

double VQ_EUTableEntry::CurrentToBase(double value) const
{
    return OptionToBase(value, CurrentOption());
}

double VQ_EUTableEntry::CurrentToUser(double value) const
{
    return OptionToUser(value, CurrentOption());
}
