// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The keyed message files (".MSG") of the exchanger modules and the environmental report
/// ("AirCool1.MSG", "fancoolerl1.MSG", "xqWarfmt.MSG" and the others): the input is a catalogue of
/// the program folder, opened over a second one, every key of its first lines looked up and the
/// texts formatted with a message's values as the reports write them. (The previous generation's
/// quick menus of such catalogues have their own target, previous/fuzz/fuzz_quickmenus.cpp.)
#include "exchangers/common/MessageCatalogue.h"
#include "fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string program = [] {
        const std::string folder = tav::fuzz::folder("program");
        tav::setProgramDirectory(folder);
        // The catalogue below the input's: a key the input lacks is looked up there.
        std::ofstream(folder + "BASE.MSG") << "AA00Base %d of %s\r\nZZ99Last %8.2f\r\n";
        return folder;
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(program + "FUZZ.MSG", data, size);
    if (!VQT_Open_Msg("BASE.MSG"))
        return 0;
    if (VQT_Open_Msg("FUZZ.MSG")) {
        // The keys of the first lines, as the reports name them, and keys it may lack.
        const std::string text(reinterpret_cast<const char*>(data), size);
        std::size_t start = 0;
        for (int line = 0; line < 16 && start < text.size(); ++line) {
            const std::string key = text.substr(start, 4);
            Get_Msg(key.c_str());
            (void)tav::formatMessageText(Get_Msg(key.c_str()), 12, 2.5, "text", -7L);
            const std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        for (const char* key : {"AA00", "ZZ99", "", "A", "\xff\xff\xff\xff"})
            (void)tav::formatMessageText(Get_Msg(key), 3, "x");
        VQT_Close_Msg();
    }
    VQT_Close_Msg();
    return 0;
}
