// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tube material tables of the previous exchanger module: the code map ("gmatCode4.sf") and
/// the conductivity data sets ("gmatdata4.sf"). The input's first two bytes give the code map's
/// length (low byte first), then come the code map and the data sets, both written into the job
/// folder where the module looks first; the table of a direct code, of the last direct code and
/// of mapped codes is read as the materials dialog reads it, and the conductivity taken from it
/// over the temperatures.
#include "fuzz/FuzzJob.h"
#include "previous/VQTHERM/MaterialTables.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::jobFolder();
    const tav::fuzz::InputScope scope;
    if (size < 2)
        return 0;
    const std::size_t cut = std::min(size, 2 + (std::size_t(data[0]) | std::size_t(data[1]) << 8));
    tav::fuzz::writeInput(folder + "gmatCode4.sf", data + 2, cut - 2);
    tav::fuzz::writeInput(folder + "gmatdata4.sf", data + cut, size - cut);
    vq4::hx::Record& table = vq4::hx::records().MaterialTable;
    for (int code : {0, 7, 33, 34, 40, -1}) {
        if (vq4::hx::read_material_data(code, table) != 0)
            continue;
        (void)vq4::hx::MaterialTableCode();
        for (double t : {-100.0, 0.0, 460.0, 700.0, 2000.0, 1e30})
            (void)vq4::hx::interp_material_data(t);
    }
    return 0;
}
