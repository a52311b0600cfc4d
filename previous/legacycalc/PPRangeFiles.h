// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component database files that the previous engine's component readers open: per range of
/// identifiers one data file, that of the database of the first identifier met in the range, kept
/// open for every identifier of that range while the reader runs.
#pragma once

#include <memory>
#include <optional>
#include <string>

class CObject;
class NkData;
class NkDataArray;
class NkDataFile;
class NkPAccessRec;

namespace vq4 {

/// The value of a scalar data item, held as a float or as a 16-bit word; none for other items.
std::optional<float> ppScalar(const NkData& item);

class PPRangeFiles
{
public:
    /// Which files of each database are opened.
    enum class Table
    {
        /// The component data, in four ranges: 1 to 5000 (system), 5001 to 6000 (the job's
        /// pseudo-components, whose files lie in the job folder under the case code), 6001 to
        /// 8000 (pool), 8001 and above (user). The access records are kept too.
        Components,
        /// The UNIFAC subgroup table, in three ranges: up to 6000, 6001 to 8000, 8001 and above.
        Subgroups,
        /// The UNIFAC main-group interaction table, in the same ranges.
        MainGroups,
    };

    /// Opens the files of the ranges that the count ids fall into.
    PPRangeFiles(Table table, const short* ids, int count);
    ~PPRangeFiles();
    PPRangeFiles(const PPRangeFiles&) = delete;
    PPRangeFiles& operator=(const PPRangeFiles&) = delete;

    /// The access record of a component in its range's access array, or null.
    const NkPAccessRec* access(unsigned id) const;
    /// The object stored under id in its range's data file (owned by the caller), or null when
    /// the range has no file or the file no such record; a damaged file is named to the user.
    std::unique_ptr<CObject> load(unsigned id);
    /// The data array stored under id, or null.
    std::unique_ptr<NkDataArray> loadArray(unsigned id);
    /// The number of data files open.
    int openFiles() const;

private:
    struct Range;
    int rangeOf(unsigned id) const;
    void open(int range, unsigned id);

    Table m_table;
    std::unique_ptr<Range[]> m_ranges;
};

} // namespace vq4
