// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat-curve table editor over the grid dialog of the previous generation, and the
/// installation of the module's dialogs under the names its menus run them by.
#include "previous/VQTHERM/gui/HeatCurveTableDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "platform/Host.h"
#include "previous/VQTHERM/HeatCurveTable.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vq4::hx {

namespace {

// Loads a text with the module's own resources in force; the scope object ends that when the
// function returns.
std::string moduleString(unsigned id)
{
    tav::res::ResourceScope scope(moduleResources());
    return tav::res::loadString(id);
}

} // namespace

// Fetches the side's points as one flat array, lets the grid edit it in place, stores it on OK and
// then offers linear spacing. A side without points returns 0 and opens nothing.
int EditHeatCurveTable(int side)
{
    const std::string title = moduleString(side == 1 ? 33347 : 33346);
    std::array<double, HeatCurveTableColumns> sums {};
    std::vector<double> values = HeatCurveTableValues(side, sums);
    const int n = int(values.size() / HeatCurveTableColumns);
    if (n == 0)
        return 0;

    std::vector<std::string> rowTitles;
    const std::string cutPoint = moduleString(33365);
    for (int i = 0; i < n; ++i) {
        char label[16];
        // Left-aligned in two places: the first row gets " 1  " after the cut-point text.
        std::snprintf(label, sizeof label, " %-2u ", unsigned(i + 1));
        rowTitles.push_back(cutPoint + label);
    }
    NkObArray columns;
    const std::string format = moduleString(33366);
    const auto& layout = HeatCurveTableLayout();
    for (int c = 0; c < HeatCurveTableColumns; ++c)
        columns.Add(new ColSpecs(moduleString(layout[std::size_t(c)].titleId), format,
                                 layout[std::size_t(c)].unitCode,
                                 HeatCurveColumnShowsZeros(c, sums[std::size_t(c)]), 0.0, 0.0));

    int result = 0;
    {
        NkColDlg grid(title, &rowTitles, &columns, values.data(), 1);
        result = grid.DoModal() == 1 ? 1 : 0;
    }
    // The grid was given the address of this array, so the array is emptied only after the block
    // above has destroyed the grid.
    columns.Empty();
    if (result != 1)
        return 0;

    StoreHeatCurveTable(side, values);
    int answer = 0;
    {
        tav::res::ResourceScope scope(moduleResources());
        answer = PrintfMsgBoxStyle(tav::MbYesNo, tav::MbIconQuestion, 33564, title.c_str());
    }
    // Answering no keeps the table as stored; the result is 1 either way.
    if (answer == tav::IdYes) {
        Record& curvesRecord = records().htCrvProp;
        // The curve record counts the sides the other way round: side 1, the tube side, is index 0
        // there.
        InterpolateHeatCurveSide(curvesRecord.data() + curves::point(side == 1 ? 0 : 1, 0));
        auto* duties = reinterpret_cast<double*>(curvesRecord.data() + curves::pointDuties);
        // Gives the n points new duties, with 0 and the last point's duty as the ends.
        LinearFill(n, 0.0, curvesRecord.f64(curves::duty(n - 1)), duties);
    }
    return 1;
}

} // namespace vq4::hx
