// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's other settings files, read as a job opens them beside a sound main settings file:
/// the first byte of the input chooses the file that the rest becomes (engineering units ".EGU",
/// report settings ".OUT", dynamic schedule ".SCH", CAPE-OPEN options ".COP", the XML side file);
/// the unit labels and conversions of the engineering units read are then used.
#include "engine/EngUnits.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "fuzz/FuzzSupport.h"
#include "services/JobDefaults.h"
#include "services/JobEngUnits.h"
#include "services/jobfiles/JobInput.h"
#include "services/jobfiles/JobSettings.h"
#include "simulation/runcontrol/JobStartup.h"

#include <cstdio>

namespace {

/// The main settings file of a job of four components and three flash drums, as the job writer
/// writes it.
const char* const SoundSettings =
    "                                                                                \r\n"
    "   4   7   3   0   0   0\r\n"
    "   0   0   0   0   0   0   0 564   0   0   0   0   0   0   0\r\n"
    "   2Methane\r\n"
    "   3Ethane\r\n"
    "   4Propane\r\n"
    "   6N-butane\r\n"
    "   3   3   3   0   0   0   0   0   0   0   0   0   0\r\n"
    "40    0   4   0   0\r\n"
    "\r\n"
    "\r\n"
    "   0   0   0   0   0   0   0   0   0   0\r\n"
    "  1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03\r\n"
    "    -5.00000      0.00000      0.70000      1.00000\r\n"
    "     0.00000      0.00000      0.00000\r\n"
    "   0    0    0    0    0    0\r\n"
    "   0   0\r\n"
    "1 1\r\n"
    "0 0 0 0 0 1 2 1\r\n"
    "  1.0000e-05\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0   0.00000e+00   0.00000e+00   0.00000e+00\r\n"
    "0 0\r\n"
    "0\r\n"
    "1\r\n"
    "0\r\n"
    "1\r\n"
    "0\r\n"
    "1\r\n"
    "1 0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "  0.00000e+00\r\n"
    "1\r\n"
    "1\r\n"
    "1\r\n"
    "0\r\n"
    "1\r\n"
    "0\r\n"
    "1\r\n"
    "1\r\n"
    "  0.00000e+00\r\n"
    "1\r\n"
    "\r\n"
    "\r\n"
    "\r\n";

const char* const Extensions[] = {".EGU", ".OUT", ".SCH", ".COP", ".xml"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The main settings file never changes: it is written once, and each input then leaves the
    // one file it becomes beside it (the others are removed).
    static const std::string job = [] {
        const std::string name = tav::fuzz::folder("settings") + "F";
        const std::string settings = SoundSettings;
        tav::fuzz::writeInput(name + ".TLK", reinterpret_cast<const std::uint8_t*>(settings.data()),
                              settings.size());
        return name;
    }();
    if (size < 1)
        return 0;
    const tav::fuzz::InputScope scope;
    const char* const ext = Extensions[data[0] % std::size(Extensions)];
    for (const char* other : Extensions)
        if (other != ext)
            std::remove((job + other).c_str());
    tav::fuzz::writeInput(job + ext, data + 1, size - 1);
    talk_infile(job.c_str());
    tav::allocateCurrentRecords();
    deflt();
    jobin();
    (void)tav::jobEngUnitsFault("F");
    char label[64];
    std::snprintf(label, sizeof label, "%s %s %s %s", Get_Flow_Rate_Str(), Get_Temperature_Str(),
                  Get_Pressure_Str(), Get_Heat_Rate_Str());
    (void)Get_Temperature(500.0);
    (void)Get_Pressure(100.0);
    (void)Get_Flow_Rate(10.0, 18.0);
    tav::setJobRefused(true);
    talk_shutdown();
    return 0;
}
