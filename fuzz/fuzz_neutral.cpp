// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Neutral component files (".NF"): the input is a neutral file imported into the user part of a
/// component database, as the import command reads it (its errors answered OK by the headless
/// host, so that the reading goes on to the end). Each input starts from an empty user database.
#include "compdb/PPDataBase.h"
#include "compmgmt/NeutralFile.h"
#include "engine/jobpaths.h"
#include "fuzz/FuzzJob.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string file = [] {
        // The keyword list and the component classes of the program folder.
        const std::string program = tav::fuzz::folder("program");
        std::filesystem::copy_file(TAV_SOURCE_DIR "/data/neutral/NEUTRAL.KWF",
                                   program + "NEUTRAL.KWF",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(TAV_SOURCE_DIR "/data/components/CLASSES.SF",
                                   program + "CLASSES.SF",
                                   std::filesystem::copy_options::overwrite_existing);
        Set_Prog_Path(program.c_str());
        tav::fuzz::useDatabaseFolders(tav::fuzz::folder("system"), tav::fuzz::folder("pool"),
                                      tav::fuzz::folder("work"), tav::fuzz::folder("job"), "A");
        return tav::fuzz::folder("input") + "IN.NF";
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::emptyFolder(tav::fuzz::folder("work"));
    DeleteCOMPDB();
    LoadCOMPDB();
    tav::fuzz::writeInput(file, data, size);
    ImportNeutralFile(file);
    DeleteCOMPDB();
    return 0;
}
