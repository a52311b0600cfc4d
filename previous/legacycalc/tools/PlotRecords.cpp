// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression data set lines of the previous engine's plot commands.
#include "previous/legacycalc/tools/PlotRecords.h"

#include "platform/Files.h"

#include <algorithm>
#include <cstdio>

namespace vq4 {

std::vector<BipDataLine> read_bip_data_lines(short set, int columns)
{
    std::vector<BipDataLine> lines;
    columns = std::clamp(columns, 1, 6);
    char name[32];
    std::snprintf(name, sizeof name, "$BRGS%d", int(set));
    std::FILE* f = std::fopen(tav::resolveCase(name).c_str(), "r");
    if (!f)
        return lines;
    char line[512];
    short h[3] = {};
    float e[2] = {};
    short skip = 0;
    if (std::fgets(line, sizeof line, f) &&
        std::sscanf(line, "%hd %hd %hd %e %e %hd", h, &skip, h + 1, e, e + 1, h + 2) >= 2) {
        bool readable = true;
        for (short k = 0; k < skip && readable; ++k)
            readable = std::fgets(line, sizeof line, f) != nullptr;
        while (readable && int(lines.size()) < MaxBipDataLines &&
               std::fgets(line, sizeof line, f)) {
            BipDataLine r {};
            if (std::sscanf(line, "%e %e %e %e %e %e", &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]) <
                columns)
                break;
            lines.push_back(r);
        }
    }
    std::fclose(f);
    return lines;
}

} // namespace vq4
