// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's drawing (".vqx"): the input is the drawing's archive, read from memory into a job
/// document as opening the job reads it (the diagram, then the document's own settings). A
/// damaged archive must end in the
/// archive's error, never in a read outside the bytes.
#include "flowsheet/LoggerDoc.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Archive.h"
#include "platform/Error.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        (void)tav::fuzz::home();
        return true;
    }();
    (void)ready;
    const tav::fuzz::InputScope scope;
    std::vector<std::uint8_t> bytes(data, data + size);
    CLoggerDoc document;
    if (!document.OnNewDocument())
        return 0;
    try {
        CArchive in(bytes, CArchive::load);
        document.Serialize(in);
    } catch (const CArchiveException&) {
        return 0;
    } catch (const tav::Error&) {
        return 0;
    }
    return 0;
}
