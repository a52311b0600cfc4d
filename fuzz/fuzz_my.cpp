// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Form documents (".my"): the input is a document read from a file.
#include "forms/FormDocument.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = tav::fuzz::folder("forms") + "D.my";
    tav::fuzz::writeInput(path, data, size);
    tav::FormDocument doc;
    std::string error;
    tav::readFormDocument(path, doc, error);
    return 0;
}
