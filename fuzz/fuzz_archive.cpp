// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Archived objects of the component database records: the input is an archive read as an object
/// of any archived class, and as a matrix.
#include "basekit/NkMatrix.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Archive.h"
#include "platform/Collections.h"
#include "platform/Error.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tav::fuzz::home();
    const tav::fuzz::InputScope scope;
    {
        std::vector<std::uint8_t> bytes(data, data + size);
        try {
            CArchive ar(bytes, CArchive::load);
            // What it read belongs to the target, collections' elements included.
            tav::deleteWithContents(ar.ReadObject(nullptr));
        } catch (const CArchiveException&) {
        } catch (const tav::Error&) {
        }
    }
    {
        std::vector<std::uint8_t> bytes(data, data + size);
        try {
            CArchive ar(bytes, CArchive::load);
            NkMatrix m;
            ar >> m;
        } catch (const CArchiveException&) {
        } catch (const tav::Error&) {
        }
    }
    return 0;
}
