// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot of stream histories: the streams and the property chosen in dialogs, one XY plot
/// document per choice.
#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/NkObArray.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/streamkit4/gui/PlotPropertyDlg.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

/// A text of the shared strings, or the fallback when the library lacks it.
std::string historyText(unsigned id, const char* fallback)
{
    std::string text = tav::res::loadString(id);
    return text.empty() ? fallback : text;
}

// Serves twice: as the text callback of the stream list dialog and as the maker of curve names. An
// item that is not a StreamID gives the text for stream 0 instead of failing. The format comes
// from the shared strings, so a changed text must still take exactly one unsigned number.
void streamEntryText(std::string& out, CObject* item)
{
    const auto* id = dynamic_cast<const StreamID*>(item);
    out = tav::format(historyText(43140, "Stream %u").c_str(), id ? unsigned(id->m_userID) : 0u);
}

/// The loop goes on while the application has its main window (the dialog is then shown
/// again after each plot).
bool historyApplicationGoesOn()
{
    return QApplication::instance() != nullptr;
}

/// A record's time in the user's dynamic time-interval unit; false without a time item.
bool historyUserTime(const StreamDataArray& rec, double& x)
{
    double t = 0.0;
    // On false x is left as the caller set it, so callers start it at 0.
    if (!rec.GetTimeValue(t))
        return false;
    x = GetDynTimeInterval(t, -1);
    return true;
}

// Null means the record belongs to a stream that is not plotted. With two entries of the same
// record id the first one takes all the records. The entry returned still belongs to the list.
StreamID* historyEntryOf(NkObArray& streams, unsigned recID)
{
    for (int i = 0; i < streams.GetSize(); ++i)
        if (auto* e = dynamic_cast<StreamID*>(streams.GetAt(i)); e && e->m_recID == recID)
            return e;
    return nullptr;
}

void setPlottedPointCount(StreamID& entry, int count)
{
    // The qualified call runs NkData's own Init, even if StreamID has an override of it.
    entry.NkData::Init(NkData(static_cast<unsigned>(count)));
}

} // namespace

// Returns 1 when at least one plot was launched, even if the user then cancels the next dialog,
// and 0 when there were no streams or nothing was plotted. Entries of the list must be StreamID
// objects, since they are cast without a check.
int StreamHistory::PlotHistory(NkObArray* streams,
                               const std::string& title,
                               const std::string& xText)
{
    // Lives to the end of the function, so the dialogs and the text lookups below all run within
    // this resource scope.
    const tav::res::ResourceScope previous(GetVQ4ResourceHandle());
    if (!streams || streams->GetSize() == 0)
        return 0;
    if (streams->GetSize() > 1) {
        // The dialog is given the list itself, so the size is tested again after it. A single
        // stream needs no choice and skips the dialog.
        SelListDlg choose(streams, &streamEntryText, 43704, 43705, 0);
        if (choose.DoModal() != 1 || streams->GetSize() == 0)
            return 0;
    }
    // Selection and choice live outside the loop, so each new round of the property dialog opens
    // with what was chosen last.
    NkCompArray selection;
    int choice = 0;
    int result = 0;
    const std::vector<unsigned> records = GetRecIDs();
    while (historyApplicationGoesOn()) {
        {
            PlotPropertyDlg dialog(&selection, nullptr);
            dialog.m_property = choice;
            // Cancelling is the normal way out of the loop; the result of earlier rounds is kept.
            if (dialog.DoModal() != 1)
                break;
            choice = dialog.m_property;
        }
        const int chosen = selection.GetSize();
        // Choices 0 to 4 index the property table and 5 means component flows, which need at least
        // one component. Anything else ends the loop rather than asking again.
        if (choice < 0 || choice > 5 || (choice == 5 && chosen == 0))
            break;
        struct Property
        {
            unsigned id;
            int kind;
            const char* label;
            unsigned labelId;
        };
        // The row order must match the choice numbers of the property dialog: choice 1, for
        // example, takes the temperature row.
        static const Property properties[5] = {
            {StreamTotalFlowID, EUI_FLOW_RATE, "Total flowRate", 43706},
            {StreamTemperatureID, EUI_TEMPERATURE, "Temperature", 43707},
            {StreamPressureID, EUI_PRESSURE, "Pressure", 43708},
            {StreamVaporFracID, EUI_NO_UNITS, "Vapor mole fraction", 43709},
            {StreamHeatRateID, EUI_HEAT_RATE, "Enthalpy", 43710},
        };
        unsigned dataID = 0;
        // Component flows (choice 5) do not touch the kind, so they are converted and labelled as
        // flow rates.
        int kind = EUI_FLOW_RATE;
        std::string label;
        auto* first = static_cast<StreamID*>(streams->GetAt(0));
        if (choice < 5) {
            dataID = properties[choice].id;
            kind = properties[choice].kind;
            label = historyText(properties[choice].labelId, properties[choice].label);
        } else if (chosen == 1) {
            // A single component is handled like a property: its id becomes the data id, and the
            // second branch below draws one curve for each stream.
            dataID = selection.GetCompID(0);
            label = tav::format(historyText(43712, "%s FlowRates").c_str(),
                                selection.GetCompName(0).c_str());
        } else {
            label = tav::format(historyText(43711, "FlowRates for Stream %u").c_str(),
                                unsigned(first->m_userID));
        }
        // The loops below change the current molecular weight before they convert flows. It is
        // kept here and set back after them, so the change does not outlast the plot.
        const double keptMW = GetCurMW();
        auto* curves = new NkObArray;
        if (choice == 5 && chosen > 1) {
            // Component flows of the first stream only, one curve per component.
            const int points = HistoryPointCount(first);
            for (int c = 0; c < chosen; ++c) {
                auto* set = new PlotSet(unsigned(points));
                set->name = selection.GetCompName(c);
                curves->Add(set);
            }
            int count = 0;
            for (unsigned id : records) {
                std::unique_ptr<StreamDataArray> rec(LoadSnapshot(id));
                const StreamID* sid = rec ? rec->GetStreamID() : nullptr;
                // The curves are sized before the records are read, so records beyond that size
                // are dropped instead of written past the end.
                if (!sid || sid->m_recID != first->m_recID || count >= points)
                    continue;
                // One index serves all component curves, so point n has the same time in each of
                // them. A record without a time still takes a slot and is plotted at 0, 0.
                const int at = count++;
                double x = 0.0;
                const bool timed = historyUserTime(*rec, x);
                for (int c = 0; c < chosen; ++c) {
                    auto* set = static_cast<PlotSet*>(curves->GetAt(c));
                    double y = 0.0, flow = 0.0;
                    if (timed) {
                        // GetUserValue takes only the value and the unit kind, so the component's
                        // molecular weight has to be set before each conversion.
                        SetCurMW(selection.GetCompMW(c));
                        if (rec->GetCompFlowRate(flow, selection.GetCompID(c)))
                            y = GetUserValue(flow, kind, -1);
                    }
                    set->x[at] = timed ? x : 0.0;
                    set->y[at] = y;
                }
            }
        } else {
            // Streams, curves and counts share the index s; the curves must be added in list
            // order.
            for (int s = 0; s < streams->GetSize(); ++s) {
                auto* entry = static_cast<StreamID*>(streams->GetAt(s));
                auto* set = new PlotSet(unsigned(HistoryPointCount(entry)));
                streamEntryText(set->name, entry);
                curves->Add(set);
            }
            std::vector<int> counts(std::size_t(streams->GetSize()), 0);
            for (unsigned id : records) {
                std::unique_ptr<StreamDataArray> rec(LoadSnapshot(id));
                const StreamID* sid = rec ? rec->GetStreamID() : nullptr;
                StreamID* entry = sid ? historyEntryOf(*streams, sid->m_recID) : nullptr;
                if (!entry)
                    continue;
                int s = 0;
                // Ends without a bounds check because the entry was found in this same list.
                while (streams->GetAt(s) != entry)
                    ++s;
                auto* set = static_cast<PlotSet*>(curves->GetAt(s));
                if (counts[std::size_t(s)] >= set->x.GetSize())
                    continue;
                const int at = counts[std::size_t(s)]++;
                double x = 0.0, y = 0.0, value = 0.0;
                if (historyUserTime(*rec, x) && rec->GetStreamData(value, dataID)) {
                    // A total flow is converted with the molecular weight of its own record, a
                    // component flow with that of the component from the database. Other
                    // properties leave the weight alone.
                    if (dataID == StreamTotalFlowID) {
                        double mw = 0.0;
                        if (rec->GetMW(mw))
                            SetCurMW(mw);
                    } else if (dataID >= 1 && dataID <= MaxCompDataID && GetCOMPDB()) {
                        SetCurMW(GetCOMPDB()->GetMW(dataID));
                    }
                    y = GetUserValue(value, kind, -1);
                } else if (!historyUserTime(*rec, x)) {
                    x = 0.0;
                }
                set->x[at] = x;
                set->y[at] = y;
            }
            // The counts are set again from what was walked.
            for (int s = 0; s < streams->GetSize(); ++s)
                setPlottedPointCount(*static_cast<StreamID*>(streams->GetAt(s)),
                                     counts[std::size_t(s)]);
        }
        SetCurMW(keptMW);
        // The curves go to the plot values, these to the document, and the document to
        // LaunchNewDocument; nothing is deleted here.
        auto* values = new PlotVals(curves);
        values->title = title;
        values->subtitle = label;
        values->xLabel = xText;
        // Must use the same kind as the conversions above, or the axis would name a unit the
        // points are not in.
        values->yLabel = GetEUString(kind, -1);
        auto* document = new NkXYDoc(values);
        document->SetTitle(title);
        LaunchNewDocument(document);
        result = 1;
    }
    return result;
}

} // namespace vq4
