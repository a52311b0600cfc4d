// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's talk file of a case (".TLK"): the input is read over the default
/// settings as the case reads it, and written back when it was read.
#include "fuzz/FuzzSupport.h"
#include "previous/legacycalc/TalkFile.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::folder("JOB1");
    const tav::fuzz::InputScope scope;
    tav::fuzz::emptyFolder(folder);
    const std::string file = tav::fuzz::writeInput(folder + "JOB1.TLK", data, size);
    vq4::TalkSettings settings;
    if (!vq4::readTalkFile(file, settings, folder))
        return 0;
    (void)settings.tearCount();
    const std::vector<std::string> names(settings.species.size() + 8, "NAME");
    vq4::writeTalkFile(folder + "AGAIN.TLK", settings, names);
    return 0;
}
