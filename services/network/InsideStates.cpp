// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The states a unit's last calculation reached inside it, from the files its report reads.
#include "services/network/InsideStates.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "services/network/OutletCheck.h"
#include "services/reports/ColumnStages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tav {

namespace {

/// The reactor type (parameter 2) of a plug flow sized by its volume and by its residence time.
constexpr int PlugByVolume = 2, PlugByTime = 3;

/// The points of a plug-flow reactor's profile as its file holds them: a line with the number
/// of points, then for each its position (the volume in the job's unit, or the residence time
/// [h]), temperature [R], pressure [psia], total flow [lbmol/h] and the mole fractions, six a
/// line.
void plugFlowPoints(const EBUFFER& e, std::vector<InsideState>& states)
{
    const int type = int(e.params[1]);
    if (type != PlugByVolume && type != PlugByTime)
        return;
    std::FILE* f = KVDIRfopen(e.id, "X", "r");
    if (!f)
        return;
    char line[MaxInputLine + 1];
    const int points = fgetline(f, line) > 0 ? std::max(0, std::atoi(line)) : 0;
    const int n = std::clamp<int>(nc, 0, 200), values = n + 4;
    // A reacting vapour (parameter 3 at 1) holds no liquid.
    const bool vapour = int(e.params[2]) == 1;
    std::vector<float> point(std::size_t(values), 0.0f);
    char at[64];
    for (int p = 0; p < points; ++p) {
        if (ffread(f, point.data(), values, 6) < values)
            break;
        InsideState s;
        s.T = point[1];
        s.P = point[2];
        s.flows.assign(200, 0.0f);
        for (int i = 0; i < n; ++i)
            s.flows[std::size_t(i)] = point[std::size_t(4 + i)] * point[3];
        s.holdsLiquid = !vapour;
        if (type == PlugByTime)
            std::snprintf(at, sizeof at, "%.4g h", double(point[0]));
        else
            std::snprintf(at, sizeof at, "%.4g %s", double(point[0]), Get_Liq_Vol_Str());
        s.where = "the profile of unit " + unitName(e) + " at " + at;
        if (s.T > 0.0 && s.P > 0.0 && point[3] > 0.0f)
            states.push_back(std::move(s));
    }
    std::fclose(f);
}

/// The stages of a column's stored profile: each stage's vapour and liquid (an extractor's two
/// liquids) at the stage's temperature and pressure.
void columnStages(const EBUFFER& e, std::vector<InsideState>& states)
{
    if (!isStagedColumn(e.type))
        return;
    const int stages = int(e.params[ColumnNumberOfStages]);
    double divisor = 0.0;
    const int fd = columns::openStageFile(e.id, e, 0, divisor);
    if (fd < 0)
        return;
    if (stages < 1 || check_prof_size(short(fd), nc, short(stages)) != 0) {
        fileClose(fd);
        return;
    }
    const bool extractor = e.type == int(UnitType::Extra);
    std::vector<float> first(200, 0.0f), second(200, 0.0f);
    for (int s = 1; s <= stages; ++s) {
        float T = 0, P = 0, third = 0;
        if (scale_tray(short(fd), nc, short(s), &T, &P, &third, first.data(), second.data(), 1.0) !=
            0)
            break;
        if (!(T > 0.0f) || !(P > 0.0f))
            continue;
        const std::string where = "stage " + std::to_string(s) + " of unit " + unitName(e);
        for (int k = 0; k < 2; ++k) {
            const std::vector<float>& flows = k == 0 ? first : second;
            if (std::none_of(flows.begin(), flows.begin() + std::clamp<int>(nc, 0, 200),
                             [](float v) { return v > 0.0f; }))
                continue;
            InsideState st;
            st.T = T;
            st.P = P;
            st.flows = flows;
            st.holdsLiquid = extractor || k == 1;
            st.where = (extractor ? "a liquid of "
                        : k == 0  ? "the vapour of "
                                  : "the liquid of ") +
                       where;
            states.push_back(std::move(st));
        }
    }
    fileClose(fd);
}

} // namespace

std::vector<InsideState> insideStates(const EBUFFER& e)
{
    std::vector<InsideState> states;
    if (e.type == int(UnitType::KineticReactor))
        plugFlowPoints(e, states);
    else
        columnStages(e, states);
    return states;
}

} // namespace tav
