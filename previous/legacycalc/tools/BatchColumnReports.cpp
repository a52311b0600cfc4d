// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reports of the previous batch column.
#include "previous/legacycalc/tools/BatchColumnReports.h"

#include "engine/CompData.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/props/Distillation.h"
#include "engine/thermo/CompRecords.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/EngineServices4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "services/batch/BatchHistory.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace vq4::batch {

void batch_holdup_profile(short unit)
{
    Set_Next_Rpt_Title(1845);
    newpage();
    prnmsg(1843, int(unit));
    newline();
    vq4::UNIT_REC rec {};
    if (vq4::Get_Unit_Rec(&rec, unit) != 0)
        return;
    const float* c = rec.params; // index as in the column's parameters: entry k at k
    const int N = std::clamp<int>(int(c[1]), 0, 200), step = int(c[2]);
    if (N < 2)
        return;
    std::vector<float> hold(std::size_t(N), 0.0f);
    const short basis = short(c[5]);
    hold[0] = c[4];
    for (int s = 1; s <= N - 2; ++s)
        hold[std::size_t(s)] = c[3];
    if (c[6] > 0.0f) {
        char name[120];
        std::snprintf(name, sizeof name, "%s.HPF", infile);
        if (std::FILE* f = std::fopen(Get_Job_File(name), "r")) {
            for (int s = 1; s <= N - 2; ++s)
                hold[std::size_t(s)] = 0.0f;
            for (int line = 0; line < 20; ++line) {
                float stage = 0, value = 0;
                if (std::fscanf(f, "%e %e", &stage, &value) != 2)
                    break;
                // Stages 1 to N - 1 only: the pot holds what is left, not a fixed holdup.
                if (int(stage) >= 1 && int(stage) <= N - 1)
                    hold[std::size_t(int(stage) - 1)] = value;
            }
            std::fclose(f);
            linx(hold.data(), short(N - 1));
        }
    }
    char file[64];
    std::snprintf(file, sizeof file, "$BPRF%d.%d", int(unit), step);
    const int fd = ::open(Get_Job_File(file), O_RDONLY);
    if (fd < 0) {
        prnmsg(812, 0);
        newline();
        return;
    }
    if (check_prof_size(short(fd), nc, short(N)) != 0) {
        ::close(fd);
        return;
    }
    const int n = nc;
    std::vector<float> v(static_cast<std::size_t>(n)), l(static_cast<std::size_t>(n)),
        h(static_cast<std::size_t>(n));
    for (int s = 1; s <= N - 1; ++s) {
        float T = 0, P = 0, e = 0;
        if (gettray(short(fd), short(n), short(s), &T, &P, &e, v.data(), l.data()) != 0)
            break;
        Get_Comp_Holdup(l.data(), T, P, hold[std::size_t(s - 1)], basis, h.data());
        double moles = 0.0, mass = 0.0;
        for (int i = 0; i < n; ++i) {
            moles += h[std::size_t(i)];
            mass += h[std::size_t(i)] * (cmp[i] ? cmp[i]->mw : 0.0f);
        }
        prnmsg(1839, s, Get_Mole_Str(), Get_Mass_Str());
        for (int i = 0; i < n; ++i) {
            char name[40] = {};
            Get_Compi_Name(short(i), name);
            const double m = h[std::size_t(i)] * (cmp[i] ? cmp[i]->mw : 0.0f);
            prnmsg(1840, name, Get_Mole(h[std::size_t(i)]),
                   moles > 0.0 ? h[std::size_t(i)] / moles : 0.0, Get_Mass(m),
                   mass > 0.0 ? m / mass : 0.0);
        }
        prnmsg(1842, Get_Mole(moles), Get_Mass(mass));
        newline();
    }
    ::close(fd);
}

} // namespace vq4::batch
