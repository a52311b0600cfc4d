// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The machine the previous generation runs on: a processor description, the floating-point set-up
/// of its start-up, the check for the flawed division of early processors, and a benchmark timer
/// whose timing is switched off.
#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>

namespace vq4 {

/// The system-information record: processor architecture, page size, application address range,
/// processor mask and count, processor type (386, 486, 586), allocation granularity, processor
/// level and revision (model in the high byte, stepping in the low byte).
struct SystemInfoRecord
{
    std::uint16_t processorArchitecture = 0;
    std::uint16_t reserved = 0;
    std::uint32_t pageSize = 0;
    std::uint32_t minimumApplicationAddress = 0;
    std::uint32_t maximumApplicationAddress = 0;
    std::uint32_t activeProcessorMask = 0;
    std::uint32_t numberOfProcessors = 0;
    std::uint32_t processorType = 0;
    std::uint32_t allocationGranularity = 0;
    std::uint16_t processorLevel = 0;
    std::uint16_t processorRevision = 0;
};
static_assert(sizeof(SystemInfoRecord) == 36);

class CSystemInfo
{
public:
    /// Fills the record from the running machine (/proc/cpuinfo and the system's configuration).
    CSystemInfo();
    /// A record as given (for a known machine).
    explicit CSystemInfo(const SystemInfoRecord& record);
    CSystemInfo& operator=(const CSystemInfo& other) = default;

    unsigned GetNumberOfProcessors() const { return m_info.numberOfProcessors; }
    /// "Intel 386", "Intel 486", "Intel Pentium" or "Unknown"; the type.
    unsigned long GetProcessorType(std::string& name) const;
    /// "%c - %u" (stepping letter and minor stepping) for 386 and 486, "Model %u  Stepping %u" for
    /// 586, else "Unknown"; the revision.
    unsigned short GetProcessorRevision(std::string& text) const;
    const SystemInfoRecord& GetRecord() const { return m_info; }

private:
    SystemInfoRecord m_info;
};

/// Saves the floating-point environment and masks every floating-point exception.
void InitFPU();
/// Restores the environment that InitFPU saved (nothing when it has not run).
void ResetFPU();

/// Divides 4195835 by 3145727 and, where the remainder shows the flawed division, shows message
/// 43275 while the counter "P5WC" (3 by default) is nonzero, counting it down.
void CheckPentium();

/// A benchmark timer; timing is switched off, so it measures and reports nothing.
class NkTimer : public CObject
{
public:
    explicit NkTimer(const std::string& label);
    explicit NkTimer(unsigned id);
    ~NkTimer() override;

    void ResetStartCount() {}
    void GetElapsedTime(const char*) {}
    void BenchMark(const char*) {}
    /// With timing switched off: 0, and microseconds 0.
    unsigned long GetElapsedTime(unsigned long& microseconds);

    const std::string& GetLabel() const { return m_label; }
    unsigned GetId() const { return m_id; }

private:
    std::string m_label;
    unsigned m_id;
    std::int64_t m_startCount = 0;
    std::int64_t m_frequency = 0;
    std::int64_t m_savedStartCount = 0;
};

namespace detail {

/// The check of CheckPentium on a given quotient remainder x - (x / y) * y.
void reportDivisionCheck(double remainder);

} // namespace detail

} // namespace vq4
