// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The impact-value file of the environmental impact report ("xqWARVAL.SF") read for a job of
/// three components (one id marked negative, as the job list may hold it).
#include "ecoreport/ImpactValues.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path =
        tav::fuzz::writeInput(tav::fuzz::folder("warval") + "xqWARVAL.SF", data, size);
    const short ids[3] = {62, -117, 125};
    std::vector<ImpactValueRecord> values(ImpactComponents), scores(ImpactComponents);
    (void)tav::readImpactValueFile(path, ids, 3, values.data(), scores.data());
    const tav::fuzz::InputScope scope;
    return 0;
}
