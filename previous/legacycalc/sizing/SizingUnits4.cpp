// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Sizing results into a unit's stored input.
#include "previous/legacycalc/sizing/SizingUnits4.h"

#include "basekit/ProductDirs.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vq4 {

void set_unit_parameters(short id, std::initializer_list<std::pair<int, double>> values)
{
    const NkUnitOp* unit = FindUnitOpByUserID(unsigned(id));
    if (unit == nullptr)
        return;
    UnitOpInput store(2);
    std::unique_ptr<UnitOpDataArray> data(store.LoadData(unit));
    if (!data)
        data = std::make_unique<UnitOpDataArray>(unit);
    // Record parameter k is the stored input's parameter k + 1 (parameter 1 is the id).
    for (const auto& [k, value] : values)
        data->SetParameter(unsigned(k + 1), value);
    store.StoreData(data.get());
    Clear_Unit_Rec_Cache();
}

EngineJobFolder::EngineJobFolder()
{
    if (job_path[0] != '\0')
        return;
    const std::string& prefix = GetJobPathPrefix();
    const std::size_t cut = prefix.find_last_of('/');
    if (cut == std::string::npos || GetJobCode().empty())
        return;
    const std::string folder = prefix.substr(0, cut + 1);
    if (folder.size() >= sizeof job_path || GetJobCode().size() >= sizeof infile)
        return;
    static_assert(sizeof m_code == sizeof infile);
    std::memcpy(m_code, infile, sizeof infile);
    std::snprintf(job_path, sizeof job_path, "%s", folder.c_str());
    std::snprintf(infile, sizeof infile, "%s", GetJobCode().c_str());
    m_set = true;
}

EngineJobFolder::~EngineJobFolder()
{
    if (!m_set)
        return;
    job_path[0] = '\0';
    std::memcpy(infile, m_code, sizeof infile);
}

std::string picker_title(short n)
{
    const std::string text = engineMessage(n);
    return text.substr(0, std::min<std::size_t>(text.find('$'), 75));
}

bool edit_sizing_record(const std::string& name,
                        void* record,
                        std::size_t length,
                        const std::function<void()>& defaults,
                        const std::function<void()>& forms)
{
    short existed = 0;
    const short fd = open_binary(tav::nativePath(GetJobPathPrefix() + name).c_str(), &existed);
    if (fd < 0)
        return false;
    if (existed == 0 || tav::fileReadAt(fd, record, length, 0) != std::int64_t(length))
        defaults();
    forms();
    const bool written = tav::fileWriteAt(fd, record, length, 0) == std::int64_t(length);
    tav::fileClose(fd);
    return written;
}

} // namespace vq4
