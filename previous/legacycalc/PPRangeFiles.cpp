// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component database files of the previous engine's component readers, opened per range.
#include "previous/legacycalc/PPRangeFiles.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDataFile.h"
#include "basekit/ProductDirs.h"
#include "compdb/ItemValues.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/PPFile.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"

namespace vq4 {

struct PPRangeFiles::Range
{
    bool met = false;
    const NkDataArray* access = nullptr;
    std::unique_ptr<NkDataFile> file;
    std::string dataPath;
};

namespace {

constexpr int RangeCount = 4;

} // namespace

std::optional<float> ppScalar(const NkData& item)
{
    double v = 0.0;
    if (tav::compdb::scalarValue(&item, v))
        return static_cast<float>(v);
    return std::nullopt;
}

PPRangeFiles::PPRangeFiles(Table table, const short* ids, int count)
    : m_table(table)
    , m_ranges(new Range[RangeCount])
{
    for (int i = 0; ids && i < count; ++i) {
        const unsigned id = static_cast<unsigned short>(ids[i]);
        const int r = rangeOf(id);
        if (r >= 0 && !m_ranges[r].met)
            open(r, id);
    }
}

PPRangeFiles::~PPRangeFiles() = default;

int PPRangeFiles::rangeOf(unsigned id) const
{
    if (id == 0)
        return -1;
    if (m_table == Table::Components) {
        if (id <= 5000)
            return 0;
        if (id <= 6000)
            return 1;
        return id <= 8000 ? 2 : 3;
    }
    if (id <= 6000)
        return 0;
    return id <= 8000 ? 1 : 2;
}

void PPRangeFiles::open(int range, unsigned id)
{
    Range& r = m_ranges[range];
    r.met = true;
    PPDataBase* db = GetCOMPDB();
    PPFile* f = db ? db->VerifyPPFilePtr(id) : nullptr;
    if (!f)
        return;
    std::string indexPath;
    switch (m_table) {
    case Table::Components:
        r.access = f->GetPPAccessArray();
        if (range == 1) {
            // The job's pseudo-components: the job folder's files of the current case.
            const std::string prefix = GetJobPathPrefix() + GetCaseCode();
            indexPath = prefix + GetPseudoDataIndexExt();
            r.dataPath = prefix + GetPseudoDataExt();
        } else {
            f->BuildPPDataPaths(indexPath, r.dataPath);
        }
        break;
    case Table::Subgroups:
        f->BuildBIPSubDataPaths(indexPath, r.dataPath);
        break;
    case Table::MainGroups:
        f->BuildBIPDataPaths(indexPath, r.dataPath);
        break;
    }
    if (!tav::fileExists(r.dataPath))
        return;
    tav::compdb::readGuarded(r.dataPath, [&] {
        r.file = std::make_unique<NkDataFile>(indexPath, r.dataPath, 0u, nullptr);
        return 1;
    });
}

const NkPAccessRec* PPRangeFiles::access(unsigned id) const
{
    const int r = rangeOf(id);
    if (r < 0 || !m_ranges[r].access)
        return nullptr;
    return dynamic_cast<const NkPAccessRec*>(m_ranges[r].access->GetData(id, 1));
}

std::unique_ptr<CObject> PPRangeFiles::load(unsigned id)
{
    const int r = rangeOf(id);
    if (r < 0 || !m_ranges[r].file)
        return nullptr;
    CObject* obj = nullptr;
    tav::compdb::readGuarded(m_ranges[r].dataPath, [&] {
        obj = m_ranges[r].file->LoadObj(static_cast<int>(id));
        return 1;
    });
    return std::unique_ptr<CObject>(obj);
}

std::unique_ptr<NkDataArray> PPRangeFiles::loadArray(unsigned id)
{
    std::unique_ptr<CObject> obj = load(id);
    if (auto* array = dynamic_cast<NkDataArray*>(obj.get())) {
        obj.release();
        return std::unique_ptr<NkDataArray>(array);
    }
    return nullptr;
}

int PPRangeFiles::openFiles() const
{
    int n = 0;
    for (int r = 0; r < RangeCount; ++r)
        n += m_ranges[r].file ? 1 : 0;
    return n;
}

} // namespace vq4
