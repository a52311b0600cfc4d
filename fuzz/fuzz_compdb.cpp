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
    const std::pair<const char*, const char*> pairs[] = {{GetPPDataIndex(), GetPPData()},
                                                         {GetPPFormulaIndex(), GetPPFormula()},
                                                         {GetPPSynonymIndex(), GetPPSynonym()}};
    for (const auto& [index, records] : pairs) {
        tav::fuzz::writeInput(work + index + ext, data + 2, cut - 2);
        tav::fuzz::writeInput(work + records + ext, data + cut, size - cut);
    }
    tav::fuzz::writeInput(work + GetPPAccess() + ext, data + 2, size - 2);
    tav::fuzz::writeInput(work + GetPPSortedFormulaIndex() + ext, data + cut, size - cut);
    tav::fuzz::writeInput(work + GetPPSortedSynonymIndex() + ext, data + 2, size - 2);

    PPFile* user = db->GetPPFilePtr(8001);
    user->LoadPPAccessArray();
    // The three record files hold the same bytes and are read by the same code: each is read
    // once, for an id of its own.
    std::unique_ptr<NkCOMPDBArray>(db->LoadPPData(8001));
    std::unique_ptr<NkCOMPDBArray>(db->LoadPPFormulae(8002));
    std::unique_ptr<NkCOMPDBArray>(db->LoadPPSynonyms(8003));
    std::unique_ptr<NkDataArray>(user->LoadSortedFormulaIndex());
    std::unique_ptr<NkDataArray>(user->LoadSortedSynonymIndex());
    // A rebuild reads every record of its file, most of an input's work: the formula and the
    // synonym rebuild, each over the same bytes, take the inputs of even and of odd length.
    if (size % 2 == 0)
        db->BuildFormulaIndex(8001);
    else
        db->BuildSynonymIndex(8001);
    return 0;
}
