// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The system's memory status with the largest load and the largest free page file seen, written
/// into the job's configuration values when the record is destroyed.
#pragma once

#include <cstdint>

/// Memory status: amounts in bytes. The amounts are 64-bit, so that machines with 2 GiB or more
/// report their real load.
class CMemoryStatus
{
public:
    /// Sets the length to 32, the largest values to 0, and refreshes.
    CMemoryStatus();
    /// Writes "Total: %ldK  Avail: %ldK  MaxUsed: %u%%" as the job value "Memory" of the current
    /// case.
    ~CMemoryStatus();
    CMemoryStatus(const CMemoryStatus&) = delete;
    CMemoryStatus& operator=(const CMemoryStatus&) = delete;

    /// Refreshes and returns the current load [percent].
    unsigned GetCurMemLoad();

    /// Reads the system's memory status and updates the loads.
    void Refresh();
    /// Updates the loads from given page-file amounts [bytes].
    void Refresh(std::uint64_t totalPageFile, std::uint64_t availPageFile);

    unsigned GetMaxLoad() const { return m_maxLoad; }
    std::uint64_t GetMaxAvailPageFile() const { return m_maxAvailPageFile; }
    std::uint64_t GetTotalPageFile() const { return dwTotalPageFile; }

    std::uint32_t dwLength = 32;
    std::uint32_t dwMemoryLoad = 0;
    std::uint64_t dwTotalPhys = 0;
    std::uint64_t dwAvailPhys = 0;
    std::uint64_t dwTotalPageFile = 0;
    std::uint64_t dwAvailPageFile = 0;
    std::uint64_t dwTotalVirtual = 0;
    std::uint64_t dwAvailVirtual = 0;

private:
    std::uint64_t m_maxAvailPageFile = 0;
    unsigned m_maxLoad = 0;
    unsigned m_curLoad = 0;
};
