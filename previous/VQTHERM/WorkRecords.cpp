// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous exchanger module's work records and module values.
#include "previous/VQTHERM/WorkRecords.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vq4::hx {

namespace {

std::unique_ptr<WorkRecords>& heapRecords()
{
    static std::unique_ptr<WorkRecords> held;
    return held;
}

} // namespace

WorkRecords& records()
{
    // A call outside the module's lifetime gets fresh zero records rather than a null access.
    if (!heapRecords())
        heapRecords() = std::make_unique<WorkRecords>();
    return *heapRecords();
}

bool recordsAllocated()
{
    return heapRecords() != nullptr;
}

ModuleState& state()
{
    static ModuleState s;
    return s;
}

std::array<unsigned char, ReportSelectionBytes>& ReportSelection()
{
    static std::array<unsigned char, ReportSelectionBytes> flags {};
    return flags;
}

std::array<std::int32_t, ModifiedFlagCount>& ModifiedFlags()
{
    static std::array<std::int32_t, ModifiedFlagCount> flags {};
    return flags;
}

Record& DesignLimits()
{
    static Record limits(DesignLimitsBytes);
    return limits;
}

int GetHxModuleVersion()
{
    return 1;
}

void AllocateWorkRecords()
{
    heapRecords() = std::make_unique<WorkRecords>();
    DesignLimits().clear();
    state() = ModuleState {};
}

void FreeWorkRecords()
{
    heapRecords().reset();
}

void setText(Record& r, std::size_t offset, std::size_t width, const std::string& value)
{
    std::memset(r.data() + offset, 0, width);
    std::memcpy(r.data() + offset, value.data(), std::min(value.size(), width - 1));
}

std::string text(const Record& r, std::size_t offset, std::size_t width)
{
    const char* at = reinterpret_cast<const char*>(r.data() + offset);
    return std::string(at, strnlen(at, width));
}

} // namespace vq4::hx
