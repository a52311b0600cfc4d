// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's engineering-unit profile of a case (".UA"): the input is loaded as
/// the job loads its profile (a damaged one raises the archive's error, which the job names),
/// and every quantity's option is read.
#include "fuzz/FuzzSupport.h"
#include "platform/Archive.h"
#include "previous/unitkit4/EUProfile4.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::folder("JOB1");
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(folder + "JOB1.UA", data, size);
    try {
        const auto profile = std::make_unique<vq4::NkEUProfile>(folder, "JOB1");
        for (int quantity = 0; quantity < 64; ++quantity)
            (void)profile->GetCurOpt(quantity);
        const vq4::NkEUProfile copy(*profile);
        (void)copy.GetProfileName();
    } catch (const CArchiveException&) {
    }
    return 0;
}
