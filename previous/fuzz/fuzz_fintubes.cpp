// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The finned-tube catalogue of the previous exchanger module ("gfindata.sf", 152-byte records):
/// the input is the catalogue, written into the job folder where the module looks first; its
/// first records and one past its end are taken as the finned-tube dialog takes a catalogue tube,
/// with the quantities derived from them and the tube record made to agree.
#include "fuzz/FuzzJob.h"
#include "previous/VQTHERM/FinnedTubes.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::jobFolder();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(folder + "gfindata.sf", data, size);
    const int records = int(size / std::size_t(vq4::hx::FinTubeRecordBytes));
    for (int entry : {0, 1, records - 1, records}) {
        if (entry < 0 || vq4::hx::LoadCatalogueFinTube(entry) != 0)
            continue;
        vq4::hx::FinTubeGeometry();
        vq4::hx::ApplyFinTubeData();
    }
    return 0;
}
