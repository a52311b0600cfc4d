// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tray records and the Hengstebeck diagram's curves.
#include "previous/RODERE/Hengstebeck.h"

#include "basekit/NkObArray.h"
#include "previous/plotviews4/PlotVals.h"

namespace vq4 {

// Picks a light and a heavy key from the two end trays, then turns the tray compositions into
// three plot curves of the light key's share of both keys. The proposal gives positions or -1, and
// the curve step uses its keys directly as vector indexes, so a caller has to settle on two real
// positions in between.
TrayInfo::~TrayInfo() = default;

void ProposeHengstebeckKeys(int n, int nTrays, const TrayInfo* trays, int& LK, int& HK)
{
    LK = HK = -1;
    if (nTrays < 1)
        return;
    double lowest = 1.0, highest = 0.0;
    const TrayInfo& top = trays[0];
    const TrayInfo& bottom = trays[nTrays - 1];
    for (int i = 0; i < n && i < top.x.GetSize() && i < bottom.y.GetSize(); ++i) {
        const double s = top.x[i] + bottom.y[i];
        if (s <= 0.0)
            continue;
        const double r = top.x[i] / s;
        // Shares of 0.9, 0.6, 0.3 and 0.1 give LK = 1 and HK = 2, the pair nearest one half from
        // either side.
        if (r > 0.5) {
            if (r <= lowest)
                lowest = r, LK = i;
        } else if (r >= highest) {
            highest = r, HK = i;
        }
    }
}

namespace {

/// The light key's share of the two keys; 0 when neither is there.
double share(const NkVector& v, int LK, int HK)
{
    const double s = v[LK] + v[HK];
    return s > 0.0 ? v[LK] / s : 0.0;
}

} // namespace

void BuildHengstebeckCurves(int N, const TrayInfo* trays, int LK, int HK, NkObArray& curves)
{
    auto* operating = new PlotSet(static_cast<unsigned>(2 * N + 1));
    auto* vaporization = new PlotSet(static_cast<unsigned>(N + 1));
    auto* reflux = new PlotSet(2);
    operating->name = "Operating Curve";
    vaporization->name = "Vaporization Curve";
    reflux->name = "Infinite Reflux";
    for (PlotSet* set : {operating, vaporization, reflux}) {
        set->penStyle = 0;
        curves.Add(set);
    }
    reflux->x[1] = reflux->y[1] = 1.0;
    vaporization->x[0] = vaporization->y[0] = 1.0;
    for (int w = 1; w < N; ++w) {
        vaporization->x[w] = share(trays[w].x, LK, HK);
        vaporization->y[w] = share(trays[w].y, LK, HK);
    }
    // The three sets are already in curves here, so a shorter column still yields them.
    if (N < 2)
        return;
    operating->x[0] = operating->y[0] = vaporization->y[1];
    // Builds a staircase: (x1, y1), (x1, y2), (x2, y2) and so on, two points per tray.
    for (int w = 1; w < N; ++w) {
        operating->x[2 * w - 1] = vaporization->x[w];
        operating->y[2 * w - 1] = vaporization->y[w];
        operating->x[2 * w] = vaporization->x[w];
        operating->y[2 * w] = vaporization->y[w + 1]; // y'_N is the last point's 0
    }
    const double xb = vaporization->x[N - 1];
    // Must follow the loop, whose last point it replaces: for N = 3, points 4 to 6 become (x2,
    // x2), ending on the diagonal.
    for (int k = 2 * N - 2; k <= 2 * N; ++k)
        operating->x[k] = operating->y[k] = xb;
}

} // namespace vq4
