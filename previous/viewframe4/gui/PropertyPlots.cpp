// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pure-component property plots.
#include "previous/viewframe4/gui/PropertyPlots.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "basekit/SysKeys.h"
#include "compdb/NkCompArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/compdb4/PlotArray4.h"
#include "previous/complist4/gui/CompListDlgs4.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/gui/SettingsDlgs4.h"
#include "previous/plotviews4/PlotPPData.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace vq4 {

namespace {

/// Kelvin to the user's temperature unit and back.
double kelvinToUser(double TK)
{
    // Unit code 1 is Kelvin and -1 the user's unit. The value passes through the form that
    // PutTemperature returns, so neither direction needs a formula here.
    return GetTemperature(PutTemperature(TK, 1), -1);
}

double userToKelvin(double T)
{
    return GetTemperature(PutTemperature(T, -1), 1);
}

std::string plotNumber(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

/// The remembered list of components, or a copy of the job's components.
std::unique_ptr<NkCompArray> rememberedCompList()
{
    auto list = std::make_unique<NkCompArray>();
    std::string text;
    // A stored string takes precedence even when none of its ids can be found; the list is then
    // empty and the job's components are not used instead.
    if (GetJobString(text, GetPCListKey())) {
        PPDataBase* db = GetCOMPDB();
        std::istringstream in(text);
        std::string field;
        int taken = 0;
        while (taken < 10 && std::getline(in, field, ',')) {
            ++taken;
            // strtoul skips the blank after each comma. The zeros that storeCompList pads with
            // come out as id 0 and are passed over, though they count towards the ten fields.
            const unsigned id = static_cast<unsigned>(std::strtoul(field.c_str(), nullptr, 10));
            if (id == 0 || !db)
                continue;
            // Ids the database does not know are dropped. The list gets a clone, so editing it
            // leaves the database record alone.
            if (const NkPAccessRec* rec = db->GetPPAccessRec(id))
                list->Add(rec->Clone());
        }
    } else if (NkCompArray* job = GetCompArray()) {
        *list = *job;
    }
    return list;
}

void storeCompList(const NkCompArray& list)
{
    // An empty list is not written, so the list remembered before stays.
    if (list.IsEmpty())
        return;
    // Ten slots match the ten fields that rememberedCompList reads; further components are not
    // remembered. Ids 5 and 7 are stored as "5, 7" followed by eight zeros.
    unsigned ids[10] = {};
    for (int i = 0; i < list.GetSize() && i < 10; ++i)
        ids[i] = list.GetAt(i)->GetDataID();
    char text[160];
    std::snprintf(text, sizeof text, "%u, %u, %u, %u, %u, %u, %u, %u, %u, %u", ids[0], ids[1],
                  ids[2], ids[3], ids[4], ids[5], ids[6], ids[7], ids[8], ids[9]);
    SetJobString(GetPCListKey(), text);
}

// Collects the entries of all components in one array, so that BuildPropertyPlot can offer each
// property once and draw one curve per component that has it. With no entries at all it shows a
// message and returns null.
PlotVals* plotForList(const NkCompArray& list)
{
    NkDataArray entries;
    for (int i = 0; i < list.GetSize(); ++i) {
        ProcessMessages();
        BuildPlotArray(&entries, list.GetAt(i)->GetDataID());
    }
    if (entries.IsEmpty()) {
        PrintfMsgBoxStyle(0, 0x30u, 43579); // the exclamation icon
        return nullptr;
    }
    return BuildPropertyPlot(entries);
}

} // namespace

// Asks for a property and a temperature range and returns a new plot record, or null when either
// dialog is cancelled. It works on the caller's array and deletes the entries of the other
// properties from it. The entries must be PlotPPData objects. Temperatures are kept in Kelvin
// throughout and converted only for the dialog and the x values.
PlotVals* BuildPropertyPlot(NkDataArray& entries)
{
    // 1. One choice per property (the array keeps the entries ordered by property).
    NkObArray choices;
    // Comparing with the entry before is enough because equal ids are neighbours: ids 3, 3, 5, 5
    // offer entries 0 and 2.
    for (int i = 0; i < entries.GetSize(); ++i)
        if (i == 0 || entries.GetAt(i)->GetDataID() != entries.GetAt(i - 1)->GetDataID())
            choices.Add(entries.GetAt(i));
    SelItemDlg select(&choices, 43051, 43050, 0);
    const int chosen = select.DoModal();
    const int index = select.m_selection;
    // Read while the choices still hold their pointers; 0 stands for "nothing chosen".
    const unsigned property = chosen == 1 && index >= 0 && index < choices.GetSize()
                                  ? static_cast<NkData*>(choices.GetAt(index))->GetDataID()
                                  : 0;
    // The choices only borrow pointers from the entries, so they are emptied before entries are
    // deleted below.
    choices.RemoveAll();
    if (chosen != 1 || property == 0)
        return nullptr;

    // 2. Only the chosen property's entries stay.
    for (int i = entries.GetSize() - 1; i >= 0; --i)
        if (entries.GetAt(i)->GetDataID() != property)
            entries.DeleteAt(i);
    // The widest range over the remaining entries is proposed to the user. A limit of 0 means that
    // none is given, so a single entry without a lower limit makes tLo 0 and the lower field is
    // not filled in.
    double tLo = DBL_MAX, tHi = 0.0;
    for (int i = 0; i < entries.GetSize(); ++i) {
        const auto* e = static_cast<const PlotPPData*>(entries.GetAt(i));
        tLo = std::min(tLo, e->minTK);
        tHi = std::max(tHi, e->maxTK);
    }
    // There is at least one entry left, since the property was picked from this array. Its title,
    // unit label and point count serve for the whole plot.
    const auto* first = static_cast<const PlotPPData*>(entries.GetAt(0));
    std::string title;
    first->GetString(title, std::string());

    // 3. The range dialog, again while the step is not positive.
    PlotRangeDlg range(title);
    if (tLo != 0.0 && tLo != DBL_MAX)
        range.m_lower = plotNumber("%g", kelvinToUser(tLo));
    if (tHi != 0.0)
        range.m_upper = plotNumber("%g", kelvinToUser(tHi));
    range.m_points = plotNumber("%.0f", first->pointCount);
    double low = 0.0, high = 0.0, step = 0.0;
    unsigned count = 0;
    // The dialog object lives outside the loop, so after the message the user finds the earlier
    // input again.
    for (;;) {
        if (range.DoModal() != 1)
            return nullptr;
        low = userToKelvin(std::atof(range.m_lower.c_str()));
        high = userToKelvin(std::atof(range.m_upper.c_str()));
        count = static_cast<unsigned>(std::max(0, std::atoi(range.m_points.c_str())));
        // Limits entered in reverse order are accepted and exchanged.
        if (high < low)
            std::swap(low, high);
        // The step only decides whether the input is usable; each curve works out its own spacing
        // from its own limits.
        step = PlotRangeStep(low, high, count);
        if (step > 0.0)
            break;
        PrintfMsgBox(43069, title.c_str());
    }
    const bool belowCritical = range.m_flag != 0;

    // 4.-5. The curves and the correlation limits as markers.
    auto* sets = new NkObArray;
    double xMin = DBL_MAX, xMax = -DBL_MAX, yMin = DBL_MAX, yMax = -DBL_MAX;
    for (int i = 0; i < entries.GetSize(); ++i) {
        const auto* e = static_cast<const PlotPPData*>(entries.GetAt(i));
        double start, end;
        if (belowCritical) {
            // In this mode the curve ignores the correlation limits and stops at the critical
            // temperature: a range of 300 to 700 K with a critical temperature of 647 K is drawn
            // from 300 to 647. If the whole range lies above it, both ends coincide and the curve
            // is left out.
            start = std::min(low, e->tCritical);
            end = std::min(high, e->tCritical);
        } else {
            // Here the curve stays within the correlation limits, with 0 as an open end: limits of
            // 0 and 500 K turn a range of 300 to 700 K into 300 to 500.
            start = e->minTK == 0.0 ? low : std::max(e->minTK, low);
            end = e->maxTK == 0.0 ? high : std::min(e->maxTK, high);
        }
        // Written as a negation so that a NaN limit skips the entry too.
        if (!(end - start > 0.0))
            continue;
        auto* curve = new PlotSet(count);
        curve->name = e->compName;
        // The points enclose count - 1 intervals, which puts the first and last on the two ends: 5
        // points from 300 to 500 K are 50 K apart.
        const double dx = (end - start) / (count - 1);
        for (unsigned k = 0; k < count; ++k) {
            const double T = start + dx * k;
            const double X = kelvinToUser(T);
            // The correlation is evaluated in Kelvin, while the x value beside it is in the user's
            // unit.
            const double Y = e->Evaluate(T);
            curve->x[static_cast<int>(k)] = X;
            curve->y[static_cast<int>(k)] = Y;
            xMin = std::min(xMin, X);
            xMax = std::max(xMax, X);
            yMin = std::min(yMin, Y);
            yMax = std::max(yMax, Y);
        }
        sets->Add(curve);
        if (belowCritical) {
            // A limit is marked only where the curve runs past it: limits of 350 and 600 K on a
            // curve from 300 to 700 K give two marks.
            const bool lowMark = e->minTK > start;
            const bool highMark = e->maxTK < end;
            const unsigned m = (lowMark ? 1u : 0u) + (highMark ? 1u : 0u);
            if (m) {
                auto* marks = new PlotSet(m);
                // Style 1 draws separate points, so the two limits are not joined by a line.
                marks->drawStyle = 1;
                int k = 0;
                if (lowMark) {
                    marks->x[k] = kelvinToUser(e->minTK);
                    // The index advances only after the low mark is stored, so a high mark takes
                    // slot 1 after it or slot 0 when alone.
                    marks->y[k++] = e->Evaluate(e->minTK);
                }
                if (highMark) {
                    marks->x[k] = kelvinToUser(e->maxTK);
                    marks->y[k] = e->Evaluate(e->maxTK);
                }
                sets->Add(marks);
            }
        }
    }

    // 6. The record.
    auto* values = new PlotVals(sets);
    values->title = title;
    values->xLabel = GetTemperatureStr(-1);
    values->yLabel = first->unitLabel;
    // The axes use the extremes gathered from the curve points above.
    values->useFixedRanges = 1;
    values->xMin = xMin;
    values->xMax = xMax;
    values->yMin = yMin;
    values->yMax = yMax;
    return values;
}

// Plots a single component. When it has no property data, the message names it by id and name,
// with an empty name if there is no database.
PlotVals* Plot1CompPPs(unsigned compID)
{
    NkDataArray entries;
    BuildPlotArray(&entries, compID);
    if (entries.IsEmpty()) {
        PPDataBase* db = GetCOMPDB();
        const std::string name = db ? db->GetCompName(compID) : std::string();
        PrintfMsgBox(43050, compID, name.c_str());
        return nullptr;
    }
    return BuildPropertyPlot(entries);
}

// Uses the remembered list without asking, or the job's components when none was stored. An empty
// list returns null without a message.
PlotVals* PlotExistingCompListPPs()
{
    std::unique_ptr<NkCompArray> list = rememberedCompList();
    if (!list || list->IsEmpty())
        return nullptr;
    return plotForList(*list);
}

PlotVals* PlotNewCompListPPs()
{
    std::unique_ptr<NkCompArray> list = rememberedCompList();
    EditCompListDlg dialog(*list, 42980, 0, 0);
    if (dialog.DoModal() != 1 || list->IsEmpty())
        return nullptr;
    // Stored only after the dialog is confirmed with a non-empty list, and before plotting, so the
    // new list is remembered even if the user then cancels the choice of a property.
    storeCompList(*list);
    return plotForList(*list);
}

void PlotProperties()
{
    auto* document = new NkXYDoc(nullptr);
    // The title is set before the launch, so the document already carries it when it is opened.
    document->SetTitle(tav::res::loadString(43071));
    LaunchNewDocument(document);
}

} // namespace vq4
