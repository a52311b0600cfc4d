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
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string work = [] {
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = tav::fuzz::folder("system");
        env.pool = tav::fuzz::folder("pool");
        env.work = tav::fuzz::folder("work");
        env.job = tav::fuzz::folder("job");
        env.caseCode = "A";
        env.kModel = "";
        env.authority = 3;
        return *env.work + "/";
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
    // The record, formula and synonym files are read by the same code: the input's length chooses
    // which of the three it becomes, with its index, its sorted index and its rebuild, so that an
    // input's bytes are parsed once per reader and not three times over.
    const unsigned kind = unsigned(size % 3);
    const std::pair<const char*, const char*> pairs[] = {{GetPPDataIndex(), GetPPData()},
                                                         {GetPPFormulaIndex(), GetPPFormula()},
                                                         {GetPPSynonymIndex(), GetPPSynonym()}};
    tav::fuzz::writeInput(work + pairs[kind].first + ext, data + 2, cut - 2);
    tav::fuzz::writeInput(work + pairs[kind].second + ext, data + cut, size - cut);
    tav::fuzz::writeInput(work + GetPPAccess() + ext, data + 2, size - 2);

    PPFile* user = db->GetPPFilePtr(8001);
    user->LoadPPAccessArray();
    switch (kind) {
    case 0:
        std::unique_ptr<NkCOMPDBArray>(db->LoadPPData(8001));
        break;
    case 1:
        tav::fuzz::writeInput(work + GetPPSortedFormulaIndex() + ext, data + cut, size - cut);
        std::unique_ptr<NkCOMPDBArray>(db->LoadPPFormulae(8002));
        std::unique_ptr<NkDataArray>(user->LoadSortedFormulaIndex());
        // A rebuild reads every record of its file, most of an input's work.
        db->BuildFormulaIndex(8001);
        break;
    default:
        tav::fuzz::writeInput(work + GetPPSortedSynonymIndex() + ext, data + 2, size - 2);
        std::unique_ptr<NkCOMPDBArray>(db->LoadPPSynonyms(8003));
        std::unique_ptr<NkDataArray>(user->LoadSortedSynonymIndex());
        db->BuildSynonymIndex(8001);
        break;
    }
    return 0;
}
