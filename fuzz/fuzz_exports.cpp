// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Export tables of library files: the input is a library file, read as a 32-bit Windows library
/// (its export table) and as an ELF shared library (its dynamic symbol table). Both readers must
/// stop with their error flag rather than read outside the file.
#include "engine/useradd/ExportNames.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] { return tav::fuzz::folder("exports") + "LIB.DLL"; }();
    tav::fuzz::writeInput(path, data, size);
    const CDllExportList pe(path);
    const CElfExportList elf(path);
    (void)pe;
    (void)elf;
    return 0;
}
