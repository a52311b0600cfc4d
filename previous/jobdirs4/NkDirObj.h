// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job and case lists of the previous generation: one entry per job folder or case study
/// with its position in the directory listing, its name and its last-write time, and the
/// listings of a work folder's jobs and of a job's case studies.
#pragma once

#include "basekit/NkData.h"

#include <ctime>
#include <string>
#include <vector>

class NkDataArray;

namespace vq4 {

/// One entry of a job or case list. The data id is the entry's position in the listing.
class NkDirObj : public NkData
{
    TAV_DECLARE_DYNAMIC(NkDirObj)

public:
    NkDirObj(unsigned index, const std::string& name, std::time_t lastWrite);
    NkDirObj(const NkDirObj& other);
    NkDirObj& operator=(const NkDirObj& other);
    ~NkDirObj() override;

    NkObject* Clone() const override;
    /// By the class-wide sort key: 0 names without regard to case, 1 newer first, 2 listing
    /// order; any other key compares as equal.
    int Compare(const NkObject* other) const override;
    /// "name\tdate\ttime" in the locale's date and time forms; the format is not used.
    void GetString(std::string& out, const std::string& format) const override;

    const std::string& GetName() const { return m_name; }
    std::time_t GetTime() const { return m_time; }
    unsigned GetIndex() const { return GetDataID(); }

    /// Sets the sort key shared by every list (2, the listing order, at start).
    static void SetSortKey(int key);
    static int GetSortKey();

private:
    std::string m_name;
    std::time_t m_time;
};

/// The jobs of a work folder: folder is a work path prefix ending in a separator, or empty for
/// the current work folder. Job folders (not beginning with "."; the current job only with
/// includeCurrent) and, with includeFiles, files whose names have no extension. Owned by the
/// caller.
NkDataArray* GetJobArray(int includeCurrent, int includeFiles, const std::string& folder);
/// The case studies (".TLK" files) of job jobCode in the work folder folder (empty: current);
/// the base case only with includeBase. Owned by the caller.
NkDataArray* GetCaseArray(const std::string& jobCode, const std::string& folder, int includeBase);
/// The case studies of the current job.
NkDataArray* GetCaseArray(int includeBase);
/// The number of regular files that match a path with a wildcard name.
int GetFileCount(const std::string& pattern);
/// Splits path at the last dot after the last separator: name before it, extension from it
/// (dot included, empty when there is none); nonzero when the extension is not empty.
int GetFileNameAndExt(std::string& name, std::string& ext, const std::string& path);

namespace detail {
/// The regular files or directories of a folder whose names match a wildcard, in listing order.
std::vector<std::string>
listFolder(const std::string& folder, const std::string& pattern, bool directories);
/// The folder with one trailing separator ("/" added unless it ends in "/" or "\").
std::string withSeparator(const std::string& folder);
/// The last-write time of a file or folder (0 when it cannot be read).
std::time_t lastWriteTime(const std::string& path);
} // namespace detail

} // namespace vq4
