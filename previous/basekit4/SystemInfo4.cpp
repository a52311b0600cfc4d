// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Processor description, floating-point set-up and the division check.
#include "previous/basekit4/SystemInfo4.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "platform/Host.h"
#include "platform/SystemInfo.h"
#include "previous/basekit4/SysSettings4.h"

#include <cfenv>
#include <cmath>
#include <fstream>

namespace vq4 {

namespace {

/// The value of a "key : value" line of /proc/cpuinfo for the first processor; empty when none.
std::string cpuInfoValue(const std::string& key)
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            break; // the first processor's block ends here
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Blanks and tabs that pad the key before the colon are cut, and the whole name must then
        // match. "cpu family\t: 6" gives the name "cpu family" and the value "6", while a search
        // for "model" passes over "model name".
        std::string name = line.substr(0, colon);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        if (name == key) {
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ')
                value.erase(value.begin());
            return value;
        }
    }
    return {};
}

unsigned cpuInfoNumber(const std::string& key)
{
    // A missing key and a value that does not start with a number both give 0, which the
    // constructor treats as an unknown processor.
    const std::string value = cpuInfoValue(key);
    return value.empty() ? 0u : static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
}

struct FpuState
{
    std::fenv_t saved {};
    // Stays false until InitFPU has filled saved, so that ResetFPU cannot install an environment
    // that was never read.
    bool valid = false;
};

FpuState& fpu()
{
    // One state for the whole process, created on the first call; InitFPU writes it and ResetFPU
    // reads it.
    static FpuState s;
    return s;
}

} // namespace

CSystemInfo::CSystemInfo()
{
    // A count that cannot be determined (0 or negative) becomes 1, so the mask below has at least
    // one bit.
    m_info.numberOfProcessors =
        static_cast<std::uint32_t>(std::max(1L, tav::onlineProcessorCount()));
    // One bit per processor from bit 0 up: 4 processors give (1 << 4) - 1 = 0xF. From 32 on the
    // shift would be undefined for a 32-bit value, so all bits are set directly.
    m_info.activeProcessorMask =
        m_info.numberOfProcessors >= 32 ? 0xFFFFFFFFu : (1u << m_info.numberOfProcessors) - 1u;
    m_info.pageSize = static_cast<std::uint32_t>(tav::memoryPageSize());
    m_info.allocationGranularity = 65536;
    const unsigned family = cpuInfoNumber("cpu family");
    // Family 3 and 4 are the 386 and 486; every later family reports the Pentium's type, as the
    // platform's record does.
    m_info.processorType = family == 3 ? 386 : family == 4 ? 486 : family >= 5 ? 586 : 0;
    m_info.processorLevel = static_cast<std::uint16_t>(family);
    // Model 158 (0x9E) and stepping 10 (0x0A) give 0x9E0A. Each part is cut to eight bits so that
    // neither spills into the other; GetProcessorRevision takes them apart again.
    m_info.processorRevision = static_cast<std::uint16_t>(((cpuInfoNumber("model") & 0xFF) << 8) |
                                                          (cpuInfoNumber("stepping") & 0xFF));
}

CSystemInfo::CSystemInfo(const SystemInfoRecord& record)
    : m_info(record)
{}

unsigned long CSystemInfo::GetProcessorType(std::string& name) const
{
    switch (m_info.processorType) {
    case 386:
        name = "Intel 386";
        break;
    case 486:
        name = "Intel 486";
        break;
    case 586:
        name = "Intel Pentium";
        break;
    default:
        name = "Unknown";
    }
    return m_info.processorType;
}

unsigned short CSystemInfo::GetProcessorRevision(std::string& text) const
{
    // For a 486, revision 0x0103 has high 1 and low 3 and reads "B - 3", as 65 is the letter A.
    // For type 586, 0x9E0A reads "Model 158  Stepping 10".
    const unsigned high = m_info.processorRevision >> 8;
    const unsigned low = m_info.processorRevision & 0xFF;
    switch (m_info.processorType) {
    case 386:
    case 486:
        text = tav::format("%c - %u", static_cast<char>(high + 65), low);
        break;
    case 586:
        text = tav::format("Model %u  Stepping %u", high, low);
        break;
    default:
        text = "Unknown";
    }
    return m_info.processorRevision;
}

void InitFPU()
{
    // The environment must be saved before the masking below, or ResetFPU would bring back the
    // masked state instead of the caller's. A second call replaces the saved environment with the
    // one then in force.
    std::fegetenv(&fpu().saved);
    fpu().valid = true;
    // Masking is the default of the C library; exceptions that code unmasked are masked again.
    ::fedisableexcept(FE_ALL_EXCEPT);
}

void ResetFPU()
{
    if (fpu().valid)
        std::fesetenv(&fpu().saved);
}

void CheckPentium()
{
    // volatile keeps the compiler from folding the division at compile time.
    volatile double x = 4195835.0;
    // A sound division leaves a remainder of about 0, the flawed one 256, so the limit of 0.1 in
    // reportDivisionCheck separates them clearly.
    volatile double y = 3145727.0;
    detail::reportDivisionCheck(x - (x / y) * y);
}

void detail::reportDivisionCheck(double remainder)
{
    if (std::fabs(remainder) <= 0.1)
        return;
    const int warnings = GetSysInt("P5WC", 3);
    if (warnings == 0)
        return;
    // The lower count is stored before the message appears. Starting from 3, the entry goes to 2,
    // 1 and 0, which makes three warnings; at 0 the check above returns silently.
    SetSysInt("P5WC", warnings - 1);
    BeepMsgBox(tav::baseString(43275), tav::MbOk, tav::MbIconWarning, 0);
}

NkTimer::NkTimer(const std::string& label)
    : m_label(label)
    , m_id(0)
{}

NkTimer::NkTimer(unsigned id)
    : m_id(id)
{}

NkTimer::~NkTimer() = default;

unsigned long NkTimer::GetElapsedTime(unsigned long& microseconds)
{
    microseconds = 0;
    return 0;
}

} // namespace vq4
