// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The screen builder's folder bundle ("AllMy.txt") loaded into a folder of two forms: the folder
/// is emptied and the forms written anew before each input (a bundle adds the forms it names).
#include "fuzz/FuzzSupport.h"
#include "tools/formdesigner/FormBundle.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::folder("formbundle");
    const tav::fuzz::InputScope scope;
    tav::fuzz::emptyFolder(folder);
    const char* const form = "<form caption=\"A\"><label text=\"x\"/><combo name=\"C\" "
                             "valueId=\"7001\"><item value=\"0\">one</item></combo></form>";
    for (const char* name : {"A.my", "B.my"}) {
        const std::string path = folder + name;
        tav::fuzz::writeInput(path, reinterpret_cast<const std::uint8_t*>(form),
                              std::char_traits<char>::length(form));
    }
    tav::fuzz::writeInput(folder + "AllMy.txt", data, size);
    (void)tav::formbundle::loadAll(folder);
    return 0;
}
