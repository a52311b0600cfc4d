// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversion of older component databases, UNIFAC files and job component lists.
#include "compdb/Conversion.h"

#include "basekit/NkIntVector.h"
#include "platform/Files.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<unsigned char> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

int ConvertCompList(NkIntVector& ids, const std::string& path, const std::string& olderPath)
{
    if (!tav::fileExists(olderPath))
        return 0;
    const std::vector<unsigned char> bytes = readAll(olderPath);
    const int n = static_cast<int>(bytes.size() / 26);
    ids.ChangeSize(n);
    for (int i = 0; i < n; ++i) {
        const unsigned char* rec = bytes.data() + 26 * i;
        int k = 0;
        while (k < 26 && rec[k] == ' ')
            ++k;
        int value = 0;
        while (k < 26 && std::isdigit(rec[k]))
            value = value * 10 + (rec[k++] - '0');
        ids[i] = value;
    }
    ids.Store(path);
    return 1;
}
