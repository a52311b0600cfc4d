// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The accounting file cleanup: records older than the cut-off and records of jobs no longer in
/// the work folder moved into the side file, the others packed to the front in their order.
#include "basekit/DateVals.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "compdb/Progress.h"
#include "platform/Host.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/JobHelpers4.h"
#include "previous/timesheets4/AcctRecord.h"
#include "previous/timesheets4/JobAcct.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <vector>

namespace vq4 {

void CleanupTimeSheetData()
{
    NkFile file(GetJobAcctFilePath());
    if (!file.Exists() || !file.Open(CFile::modeReadWrite))
        return;
    const int n = static_cast<int>(file.GetLength() / AcctRecordLength);
    if (n == 0)
        return;
    DateVals today;
    GetSystemDate(today);
    const DateVals cutoff(today.month == 1 ? today.year - 1 : today.year, 1, 1);
    char cutoffText[16];
    std::snprintf(cutoffText, sizeof cutoffText, "%04u%02u%02u", unsigned(cutoff.year) % 10000u, 1u,
                  1u);
    std::string shown;
    GetUserDate(shown, cutoff);
    if (PrintfMsgBoxStyle(tav::MbYesNo | tav::MbDefButton2, tav::MbIconQuestion, 43603,
                          shown.c_str()) != tav::IdYes)
        return;

    // Every record is read and decided before anything is moved, so that a side file that cannot
    // be written leaves the accounting file as it was.
    std::vector<AcctRecord> records(static_cast<std::size_t>(n));
    std::vector<bool> removed(static_cast<std::size_t>(n), false);
    {
        tav::Progress progress(tav::res::loadString(43604), n);
        std::string checkedJob;
        bool checked = false, missing = false;
        for (int i = 0; i < n; ++i) {
            progress.update(i + 1);
            AcctRecord& r = records[static_cast<std::size_t>(i)];
            file.Seek(static_cast<std::int64_t>(i) * AcctRecordLength, CFile::begin);
            if (file.Read(r.bytes, AcctRecordLength) != AcctRecordLength)
                return;
            if (r.field(AcctRecord::StartDateAt, 8) < cutoffText) {
                removed[static_cast<std::size_t>(i)] = true;
                continue;
            }
            const std::string job = r.trimmed(AcctRecord::JobAt, AcctRecord::CodeWidth);
            if (job.empty())
                continue; // a record without job code names no job that could be gone
            if (!checked || job != checkedJob) {
                checkedJob = job;
                checked = true;
                missing = !JobExists(job);
            }
            removed[static_cast<std::size_t>(i)] = missing;
        }
    }
    std::string moved, kept;
    for (int i = 0; i < n; ++i)
        (removed[static_cast<std::size_t>(i)] ? moved : kept)
            .append(records[static_cast<std::size_t>(i)].bytes, AcctRecordLength);
    if (moved.empty())
        return; // nothing to move: the file and the side file stay as they are
    {
        NkFile side(GetWorkPathPrefix() + GetJobAcctCleanupFileName());
        if (!side.Open(CFile::modeCreate | CFile::modeWrite))
            return;
        side.Write(moved.data(), static_cast<unsigned>(moved.size()));
        const bool written = side.IsWriteOK() != 0;
        side.Close();
        if (!written)
            return;
    }
    file.Seek(0, CFile::begin);
    file.Write(kept.data(), static_cast<unsigned>(kept.size()));
    file.SetLength(kept.size());
    file.Close();
}

} // namespace vq4
