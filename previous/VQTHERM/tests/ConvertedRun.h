// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A previous job with its exchanger case converted by the importer's conversion command into a
/// current job folder and run there by "VQ5 <job> /R", and the unit file the current module
/// keeps after the run read back: its fields at their places in the packed layout.
#pragma once

#include "engine/jobpaths.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/UnitDataFile.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/Migrator5/ConversionCommands.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/basekit4/SysSettings4.h"
#include "testing/job/RunWaited.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vq4::hx::test {

/// Where the blocks lie in the current unit file: each block packed after the one before, the
/// process types and the warning level after the general block.
namespace unitfile {
inline constexpr std::size_t Info = 6, General = Info + vqt::HtxrInfoSize,
                             Tube = General + vqt::GeneralSize + 6, Fin = Tube + vqt::TubeGeoSize,
                             Shell = Fin + vqt::FinnedTubeSize,
                             Clearance = Shell + vqt::ShellGeoSize,
                             Baffles = Clearance + vqt::ClearanceSize,
                             Nozzle = Baffles + vqt::BafflesSize,
                             Conductivity = Nozzle + vqt::NozzleSize,
                             Material = Conductivity + vqt::ConductivitySize,
                             Misc = Material + vqt::MaterialSize, Kettle = Misc + vqt::MiscSize,
                             Thermosyphon = Kettle + vqt::KettleSize,
                             TubeStream = Thermosyphon + vqt::ThermosyphonSize,
                             ShellStream = TubeStream + vqt::StreamInfoSize,
                             CurveSettings = ShellStream + vqt::StreamInfoSize,
                             Curves = CurveSettings + vqt::HeatCurveSettingsSize,
                             Results = Curves + vqt::HeatCurvesSize;
static_assert(Results == 25803, "the results block follows the heating curves");
} // namespace unitfile

/// The current unit file of a job folder: the one file of its length.
inline std::vector<unsigned char> currentUnitFile(const std::string& folder)
{
    std::vector<unsigned char> bytes;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.file_size() == vqt::UnitFileSize) {
            std::string text;
            tav::readFile(e.path().string(), text);
            bytes.assign(text.begin(), text.end());
        }
    return bytes;
}

template <class T>
T fileNumber(const std::vector<unsigned char>& f, std::size_t at)
{
    T v {};
    if (at + sizeof v <= f.size())
        std::memcpy(&v, f.data() + at, sizeof v);
    return v;
}

inline double fileValue(const std::vector<unsigned char>& f, std::size_t at)
{
    return fileNumber<double>(f, at);
}

/// Converts the current previous job (work folder `work`) by the importer's conversion command
/// into the folder "target" of the home and runs the converted job by "VQ5 /R"; the current unit
/// file after the run, empty (with the failure recorded) when a step failed. The run's output
/// goes into `log`.
template <class Home>
std::vector<unsigned char>
convertAndRunCurrent(Home& home, const std::string& work, const std::string& job, std::string& log)
{
    const std::string target = home.makeDir("target");
    Set_Prog_Path(TAV_PROGRAM_DIR "/");
    vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
    vq4::SetSysString("VQ4WORK", work);
    vq4::SetSysString("vq5WorkDirectory", target);
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdOk);
    OnConvertCurrentJob();
    EXPECT_FALSE(tav::headlessHost().boxes().empty());
    if (tav::headlessHost().boxes().empty() ||
        tav::headlessHost().boxes().back().text !=
            "The current VQ4 job is converted to VQ5 format.") {
        ADD_FAILURE() << "the job was not converted";
        return {};
    }
    const std::string out = home.path() + "/vq5.log";
    const int status =
        tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", target + "/" + job}, out, home.path());
    tav::readFile(out, log);
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        ADD_FAILURE() << "VQ5 /R failed\n" << log;
        return {};
    }
    std::vector<unsigned char> f = currentUnitFile(target + "/" + job);
    if (f.empty())
        ADD_FAILURE() << "no current unit file after the run\n" << log;
    return f;
}

} // namespace vq4::hx::test
