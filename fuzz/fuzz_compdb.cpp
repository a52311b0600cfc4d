// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The files of a user component database: the input is cut into a record index and a record
/// file (the first two bytes give the index's length, low byte first), read through the database's
/// loaders (access array, property records, formulas, synonyms, sorted indexes and the rebuild of
/// one of these indexes). The databases are opened once: the system, pool and job databases have
/// no files here, and each input reads the user database's access array anew, as the opening
/// does.
#include "basekit/FileNames.h"
#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "compdb/PPFile.h"
#include "fuzz/FuzzJob.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string work = [] {
        tav::fuzz::useDatabaseFolders(tav::fuzz::folder("system"), tav::fuzz::folder("pool"),
                                      tav::fuzz::folder("work"), tav::fuzz::folder("job"), "A");
        return tav::fuzz::folder("work") + "/";
    }();
    static PPDataBase* const db = [] {
        LoadCOMPDB();
        return GetCOMPDB();
    }();
    const tav::fuzz::InputScope scope;
    if (size < 2)
        return 0;
    const std::size_t cut = std::min(size, 2 + (std::size_t(data[0]) | std::size_t(data[1]) << 8));
    const std::string ext = GetUserExt();
    // The access array, the record, formula and synonym files and the rebuild of an index are
    // read by code of their own: the input's length chooses the one it becomes, so that its
    // bytes are parsed once per input and not by every reader over again. Every file a reader
    // takes is written by the input itself (the access array empty where it is not the input),
    // so that no input depends on the one before.
    const unsigned kind = unsigned(size % 5);
    const std::pair<const char*, const char*> pairs[] = {{GetPPDataIndex(), GetPPData()},
                                                         {GetPPFormulaIndex(), GetPPFormula()},
                                                         {GetPPSynonymIndex(), GetPPSynonym()}};
    const bool synonyms = kind == 3 || (kind == 4 && (size / 5) % 2 == 1);
    const auto& files = pairs[kind == 1 ? 0 : synonyms ? 2 : 1];
    tav::fuzz::writeInput(work + GetPPAccess() + ext, data + 2, kind == 0 ? size - 2 : 0);
    PPFile* user = db->GetPPFilePtr(8001);
    user->LoadPPAccessArray();
    if (kind == 0)
        return 0;
    tav::fuzz::writeInput(work + files.first + ext, data + 2, cut - 2);
    tav::fuzz::writeInput(work + files.second + ext, data + cut, size - cut);
    switch (kind) {
    case 1:
        std::unique_ptr<NkCOMPDBArray>(db->LoadPPData(8001));
        break;
    case 2:
        tav::fuzz::writeInput(work + GetPPSortedFormulaIndex() + ext, data + cut, size - cut);
        std::unique_ptr<NkCOMPDBArray>(db->LoadPPFormulae(8002));
        std::unique_ptr<NkDataArray>(user->LoadSortedFormulaIndex());
        break;
    case 3:
        tav::fuzz::writeInput(work + GetPPSortedSynonymIndex() + ext, data + 2, size - 2);
        std::unique_ptr<NkCOMPDBArray>(db->LoadPPSynonyms(8003));
        std::unique_ptr<NkDataArray>(user->LoadSortedSynonymIndex());
        break;
    default:
        // A rebuild reads every record of its file and writes the index anew.
        if (synonyms)
            db->BuildSynonymIndex(8001);
        else
            db->BuildFormulaIndex(8001);
        break;
    }
    return 0;
}
