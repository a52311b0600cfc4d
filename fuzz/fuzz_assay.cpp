// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's assay files (".CIP", the assay input, and ".CIQ", its stream options): the input is
/// split into the two files, the first two bytes giving the length of the ".CIP" part; a pair that
/// is read whole is written back.
#include "fuzz/FuzzSupport.h"
#include "services/assay/AssayInput.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string prefix = [] { return tav::fuzz::folder("assay") + "JOB1"; }();
    const tav::fuzz::InputScope scope;
    std::size_t first = 0;
    if (size >= 2) {
        first = std::size_t(data[0]) | std::size_t(data[1]) << 8;
        data += 2;
        size -= 2;
    }
    if (first > size)
        first = size;
    tav::fuzz::writeInput(prefix + ".CIP", data, first);
    tav::fuzz::writeInput(prefix + ".CIQ", data + first, size - first);
    auto record = std::make_unique<ASSAY_INPUT>();
    AssayStreamOptions options {};
    if (tav::readAssayFiles(prefix.c_str(), *record, options) == 0)
        (void)tav::writeAssayFiles((prefix + "OUT").c_str(), *record, options);
    return 0;
}
