// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UNIFAC group count sheet and the (names, counts) lists of a component's groups.
#include "previous/compdbeditor4/UnifacGroups4.h"

#include "basekit/BaseStrings.h"
#include "basekit/NkIntVector.h"
#include "previous/compdbeditor4/EditorFrame.h"

#include <cstdlib>
#include <cstring>

namespace vq4 {

namespace {

constexpr int kGroupSlots = 132;
constexpr int kUserRows = 16;

/// The integer value of a name's leading digits (0 when it has none).
int leadingGroupNumber(const std::string& name)
{
    return std::atoi(name.c_str());
}

std::string groupCountText(int count)
{
    return count > 0 ? tav::format("%u", unsigned(count)) : std::string();
}

} // namespace

const std::vector<UnifacGroupControl>& UnifacGroupControls()
{
    static const std::vector<UnifacGroupControl> controls = [] {
        struct Row
        {
            unsigned control;
            int slot;
        };
        // Slots 128 to 131 stand for "2R", "3R", "4R", "9R".
        const std::vector<std::vector<Row>> pages = {
            {{1858, 1},
             {1859, 2},
             {1861, 3},
             {1863, 4},
             {1865, 5},
             {1866, 6},
             {1867, 7},
             {1868, 8},
             {1869, 9},
             {1870, 131},
             {1913, 66},
             {1914, 67}},
            {{1860, 128},
             {1862, 129},
             {1864, 130},
             {1871, 10},
             {1872, 11},
             {1873, 12},
             {1874, 13},
             {1875, 14}},
            {{1900, 45},
             {1901, 46},
             {1902, 47},
             {1903, 49},
             {1904, 50},
             {1905, 52},
             {1906, 54},
             {1911, 64},
             {1912, 65},
             {1915, 70},
             {1916, 71},
             {1917, 74},
             {1918, 75},
             {1919, 76},
             {1929, 87},
             {1930, 89},
             {1931, 90}},
            {{1876, 15},
             {1877, 18},
             {1878, 19},
             {1879, 20},
             {1880, 21},
             {1881, 22},
             {1882, 23},
             {1883, 24},
             {1884, 25},
             {1885, 26},
             {1886, 27},
             {1887, 28},
             {1899, 43},
             {1920, 77},
             {1932, 100},
             {1933, 101}},
            {{1888, 30},
             {1889, 31},
             {1890, 32},
             {1891, 33},
             {1892, 34},
             {1893, 35},
             {1894, 36},
             {1895, 37},
             {1896, 39},
             {1897, 40},
             {1898, 42},
             {1907, 56},
             {1908, 57},
             {1909, 58},
             {1928, 85}},
            {{1910, 61}, {1934, 102}, {1935, 103}, {1936, 104}, {1937, 107}, {1938, 108}},
            {{1921, 78}, {1922, 79}, {1923, 80}, {1924, 81}, {1925, 82}, {1926, 83}, {1927, 84}},
            {{1439, 94}, {1440, 95}, {1441, 96}, {1442, 97}, {1443, 98}, {1444, 99}},
        };
        std::vector<UnifacGroupControl> all;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const Row& r : pages[p])
                all.push_back({int(p), r.control, r.slot});
        return all;
    }();
    return controls;
}

const std::vector<unsigned>& UnifacGroupTemplates()
{
    static const std::vector<unsigned> templates = {303, 304, 305, 306, 307, 308, 309, 253, 242};
    return templates;
}

EditorForm UnifacGroupSheet(const std::string& title, int withUserGroups, unsigned accessMode)
{
    std::vector<unsigned> templates = UnifacGroupTemplates();
    if (!withUserGroups)
        templates.pop_back();
    EditorForm sheet(templates, title, accessMode);
    for (const UnifacGroupControl& c : UnifacGroupControls())
        sheet.addField(c.control, FieldKind::Integer, false, c.page);
    if (withUserGroups)
        for (int r = 0; r < kUserRows; ++r) {
            sheet.addField(UnifacUserRowControl(r), FieldKind::Integer, false, 8);
            sheet.addField(UnifacUserRowControl(r) + 1, FieldKind::Integer, false, 8);
        }
    return sheet;
}

int ExpandGroupCountsVector(NkIntVector& expanded,
                            const std::vector<std::string>& names,
                            const NkIntVector& counts)
{
    NkIntVector groupSlots(kGroupSlots, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int n = leadingGroupNumber(names[i]);
        int slot = -1;
        if (names[i].find('R') != std::string::npos)
            slot = n == 2 ? 128 : n == 3 ? 129 : n == 4 ? 130 : n == 9 ? 131 : 0;
        else if (n < 128)
            slot = n < 0 ? 0 : n;
        if (slot >= 0)
            groupSlots[slot] += counts[int(i)];
    }
    expanded = groupSlots;
    return expanded.GetSize();
}

int EditComponentUNIFACGroups(std::vector<std::string>& names,
                              NkIntVector& counts,
                              const std::string& title,
                              int withUserGroups,
                              unsigned accessMode)
{
    NkIntVector groupSlots;
    ExpandGroupCountsVector(groupSlots, names, counts);
    EditorForm sheet = UnifacGroupSheet(title, withUserGroups, accessMode);
    for (const UnifacGroupControl& c : UnifacGroupControls())
        sheet.text(c.control) = groupCountText(groupSlots[c.slot]);
    // User subgroups (above 128) fill the rows of page 9; those beyond its rows are kept aside.
    std::vector<std::size_t> beyondRows;
    if (withUserGroups) {
        int row = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (leadingGroupNumber(names[i]) <= 128)
                continue;
            if (row < kUserRows) {
                sheet.text(UnifacUserRowControl(row)) = names[i];
                sheet.text(UnifacUserRowControl(row) + 1) =
                    tav::format("%u", unsigned(counts[int(i)]));
                ++row;
            } else {
                beyondRows.push_back(i);
            }
        }
    }
    const int result = RunEditorForm(sheet);
    if (result != 1)
        return result;
    for (const UnifacGroupControl& c : UnifacGroupControls())
        groupSlots[c.slot] = std::atoi(sheet.text(c.control).c_str());
    std::vector<std::string> newNames;
    std::vector<int> newCounts;
    for (int slot = 0; slot < kGroupSlots; ++slot) {
        if (groupSlots[slot] == 0)
            continue;
        newNames.push_back(slot < 128    ? tav::format("%u", unsigned(slot))
                           : slot == 131 ? std::string("9R")
                                         : tav::format("%uR", unsigned(slot - 126)));
        newCounts.push_back(groupSlots[slot]);
    }
    if (withUserGroups) {
        for (int r = 0; r < kUserRows; ++r) {
            const std::string& group = sheet.text(UnifacUserRowControl(r));
            const int count = std::atoi(sheet.text(UnifacUserRowControl(r) + 1).c_str());
            if (std::atoi(group.c_str()) != 0 && count != 0) {
                newNames.push_back(group);
                newCounts.push_back(count);
            }
        }
        for (std::size_t i : beyondRows) {
            newNames.push_back(names[i]);
            newCounts.push_back(counts[int(i)]);
        }
    }
    names = newNames;
    counts = NkIntVector(int(newCounts.size()), newCounts.data());
    return result;
}

} // namespace vq4
