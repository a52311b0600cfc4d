// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's stream and unit stores of a case: the index and record files
/// ".SI"/".SR" (streams) and ".EI"/".ER" (units). The input's first byte chooses the store (even
/// streams, odd units), the next two give the index's length (low byte first), then come the
/// index and the record file; every record of the index is loaded as the case loads it (at most
/// 64), read only.
#include "fuzz/FuzzJob.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

template <typename Store, typename Load>
void loadAll(Store& store, Load load)
{
    const std::vector<unsigned> ids = store.GetRecIDs();
    for (std::size_t k = 0; k < ids.size() && k < 64; ++k)
        load(ids[k]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        const std::string& job = tav::fuzz::jobFolder();
        vq4::SetCaseCode("JOB1");
        return job;
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::emptyFolder(folder);
    if (size < 3)
        return 0;
    const bool units = (data[0] & 1) != 0;
    const std::size_t cut = std::min(size, 3 + (std::size_t(data[1]) | std::size_t(data[2]) << 8));
    const std::string index = folder + (units ? "JOB1.EI" : "JOB1.SI");
    const std::string records = folder + (units ? "JOB1.ER" : "JOB1.SR");
    tav::fuzz::writeInput(index, data + 3, cut - 3);
    tav::fuzz::writeInput(records, data + cut, size - cut);
    if (units) {
        vq4::UnitOpInput store(0);
        loadAll(store, [&](unsigned id) {
            std::unique_ptr<vq4::UnitOpDataArray>(store.LoadData(id, 0, "", ""));
        });
    } else {
        vq4::StreamInput store(index, records, 0);
        loadAll(store, [&](unsigned id) {
            std::unique_ptr<vq4::StreamDataArray>(store.LoadData(id, 0, ""));
        });
    }
    return 0;
}
