// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's output report settings of a case ("OUTPUT.SET", one record): the input
/// is read as the session start reads it (a short or invalid record gives the defaults), its
/// number formats are built and used, the units and streams it selects are taken, and the
/// record is written back.
#include "basekit/ProductDirs.h"
#include "fuzz/FuzzSupport.h"
#include "previous/legacycalc/OutputSettings.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        tav::fuzz::home();
        const std::string f = tav::fuzz::folder("JOB1");
        SetWorkAndJobPathPrefix(f, f);
        return f;
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(folder + "OUTPUT.SET", data, size);
    vq4::read_output_settings(true);
    char text[128];
    std::snprintf(text, sizeof text, vq4::flowRateFormat().c_str(), 1234.5678);
    std::snprintf(text, sizeof text, vq4::fractionFormat().c_str(), 0.125);
    (void)vq4::selectedStreams();
    (void)vq4::write_output_settings();
    return 0;
}
