// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The files of a user component database: the input is cut into a record index and a record
/// file (the first two bytes give the index's length, low byte first), read through the database's
/// loaders (access array, property records, formulas, synonyms, sorted indexes and the rebuild of
/// one of these indexes).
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

    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    // The three record files hold the same bytes and are read by the same code: each is read
    // once, for an id of its own.
    std::unique_ptr<NkCOMPDBArray>(db->LoadPPData(8001));
    std::unique_ptr<NkCOMPDBArray>(db->LoadPPFormulae(8002));
    std::unique_ptr<NkCOMPDBArray>(db->LoadPPSynonyms(8003));
    if (const PPFile* f = db->GetPPFilePtr(8001)) {
        std::unique_ptr<NkDataArray>(f->LoadSortedFormulaIndex());
        std::unique_ptr<NkDataArray>(f->LoadSortedSynonymIndex());
    }
    // A rebuild reads every record of its file, most of an input's work: the formula and the
    // synonym rebuild, each over the same bytes, take the inputs of even and of odd length.
    if (size % 2 == 0)
        db->BuildFormulaIndex(8001);
    else
        db->BuildSynonymIndex(8001);
    DeleteCOMPDB();
    return 0;
}
