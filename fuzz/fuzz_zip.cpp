// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job archives (".vqz", the zipped job that Import Job and the job window's open unpack): the
/// input is the archive, unpacked into a folder of its own as a job is opened from it. No entry
/// may reach outside that folder; the folder is emptied after each input.
#include "flowsheet/JobZipper.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static const std::string archive = tav::fuzz::folder("zip") + "JOB.vqz";
    static const std::string unpacked = tav::fuzz::folder("zip/unpacked");
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(archive, data, size);
    CVQZipper zipper;
    (void)zipper.OpenVQZ(archive, nullptr, unpacked);
    // Nothing may appear beside the archive but the folder it is unpacked into.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(tav::fuzz::folder("zip"), error))
        if (entry.path().filename() != "JOB.vqz" && entry.path().filename() != "unpacked")
            std::abort();
    fs::remove_all(unpacked, error);
    fs::create_directories(unpacked, error);
    return 0;
}
