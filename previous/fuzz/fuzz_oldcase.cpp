// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The older product generation's case files that a previous-generation job converts once: the
/// stream records (".STR"), the species records (".SPE"), the equipment records (".EQS") and the
/// flowsheet drawing (".FS"). The input's first byte chooses the file (its value modulo 4, in
/// that order), the rest is the file; the case's converter reads it into the case's stores as the
/// job-system start-up does. Each input starts from an empty case of two components.
#include "basekit/Authority.h"
#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "fuzz/FuzzJob.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/oldfiles/EquipFileConverter.h"
#include "previous/flowshapes4/oldfiles/FlowSheetConverter.h"
#include "previous/flowshapes4/oldfiles/StreamFileConverter.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] {
        tav::fuzz::home();
        tav::useIniSettings("vqImport.ini");
        vq4::SetCurINISectionName("Import");
        const std::string work = tav::fuzz::folder("work");
        const std::string folder = tav::fuzz::folder("work/JOB1");
        SetSysString("VQ5Directory", "DataFileDirectory", work.substr(0, work.size() - 1));
        SetSysString("VQ5Directory", "DefJob", "JOB1");
        ResetSysINIValues();
        const std::string system = tav::fuzz::folder("system");
        vq4::SetSysString("VQ4System", system.substr(0, system.size() - 1));
        vq4::SetSysString("VQ4Pool", system.substr(0, system.size() - 1));
        tav::headlessHost().setFallbackAnswer(tav::IdNo);
        SetWorkAndJobPathPrefix(work, folder);
        vq4::SetCaseCode("JOB1");
        tav::fuzz::useDatabaseFolders(system, system, work, folder, "JOB1");
        return folder;
    }();
    const tav::fuzz::InputScope scope;
    if (size < 1)
        return 0;
    tav::fuzz::emptyFolder(job);
    // The case's component list: two components of the user's database.
    NkIntVector list(2, 0);
    list[0] = 62;
    list[1] = 134;
    list.Store(job + "JOB1" + GetCompArrayExt());
    LoadCOMPDB();
    LoadJobCompArray();
    static const char* const extensions[] = {".STR", ".SPE", ".EQS", ".FS"};
    const unsigned kind = data[0] % 4u;
    tav::fuzz::writeInput(job + "JOB1" + extensions[kind], data + 1, size - 1);
    switch (kind) {
    case 0:
        vq4::ConvertStreamFile();
        break;
    case 1:
        vq4::ConvertSpeciesFile();
        break;
    case 2:
        vq4::ConvertUnitOpInputRecords(
            [](int userID) { return unsigned(userID > 0 ? userID : 0); });
        break;
    default:
        vq4::ConvertFlowSheet();
        break;
    }
    DeleteJobCompArray();
    DeleteCOMPDB();
    return 0;
}
