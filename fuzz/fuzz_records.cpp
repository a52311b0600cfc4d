// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's record files: the input is split into a stream file (".STR") and a unit file
/// (".EQS"), the first two bytes giving the length of the stream part; both are loaded as a job
/// opens them (from memory: the loads take the file images in place of the files), and the
/// calculation order is found over the units they describe (it must end whatever the connections
/// say).
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "fuzz/FuzzSupport.h"
#include "services/network/CalcOrder.h"

#include <map>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool opened = [] {
        talk_infile((tav::fuzz::folder("records") + "F").c_str());
        GoToJobDir();
        return true;
    }();
    (void)opened;
    const tav::fuzz::InputScope scope;
    std::size_t streamBytes = 0;
    if (size >= 2) {
        streamBytes = std::size_t(data[0]) | std::size_t(data[1]) << 8;
        data += 2;
        size -= 2;
    }
    if (streamBytes > size)
        streamBytes = size;
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string code = infile;
    const std::map<std::string, std::string> images {
        {code + ".STR", std::string(bytes, streamBytes)},
        {code + ".EQS", std::string(bytes + streamBytes, size - streamBytes)},
        {code + ".SPE", std::string()}};
    tav::setRecordFileImages(&images);
    Load_All_Recs();
    tav::setRecordFileImages(nullptr);
    (void)tav::allStreamIds();
    (void)tav::allUnitIds();
    static std::vector<short> seq(32000, 0), order(32000, 0);
    short n = 0;
    Get_Loops(seq.data(), &n);
    Order(nullptr, order.data());
    Free_Stream_Mem();
    Free_Unit_Mem();
    Free_Species_Mem();
    return 0;
}
