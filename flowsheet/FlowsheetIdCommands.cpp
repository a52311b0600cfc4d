// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Editing names and ids of streams and unit operations on the flowsheet.
#include "flowsheet/FlowsheetIdCommands.h"

#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/idnames.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/unitlabels.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/LoggerDoc.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/StreamPrintout.h"
#include "services/reports/UnitVerdict.h"
#include "simulation/runcontrol/TopoEdit.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

bool has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

int idOf(const DI_Component* c)
{
    const auto* data = c ? dynamic_cast<const ZK_UserData*>(c->GetUserData()) : nullptr;
    return data ? std::atoi(data->m_texts[0].c_str()) : 0;
}

/// A unit symbol that carries an id of its own: not a label, feed, product or ID box.
bool isUnit(const DI_SymbolComp* s)
{
    if (!s)
        return false;
    const std::string& n = s->GetName();
    return !has(n, "Label") && !has(n, "feed") && !has(n, "product") && !has(n, "_id");
}

/// A copy of the view's selection (the commands change the drawing while they walk it).
std::vector<DI_Component*> selected(tav::DiagramViewLink& view)
{
    std::vector<DI_Component*> out;
    if (DI_Selection* s = view.GetSelection())
        for (POSITION pos = s->GetHeadPosition(); pos;)
            out.push_back(s->At(pos));
    return out;
}

/// Deletes a component undoably through the document.
void deleteComponent(CLoggerDoc& doc, tav::DiagramViewLink& view, DI_Component* c)
{
    if (!c)
        return;
    auto* act = new DI_DeleteAct(&view, new DI_CompList(c));
    if (!doc.ExecuteAct(act))
        delete act;
}

bool editing(const CLoggerDoc&)
{
    return !(UseSingleMode != 0 && Get_Dynamic_Time() > 0.0f);
}

/// Runs a name form: true when confirmed with a text, which is cut to 12 characters.
bool askName(const char* form, std::string& name)
{
    char buffer[40] = {};
    std::strncpy(buffer, name.c_str(), sizeof buffer - 1);
    const bool ok = Do_SS_Form(form, buffer, 0, 0, sizeof buffer) > 0;
    name = std::string(buffer).substr(0, 12);
    return ok && !name.empty();
}

bool askId(const char* form, std::int32_t& id)
{
    return Do_SS_Form(form, &id, 0, 0, sizeof id) > 0;
}

/// The first top-level component of that kind with that id, other than self.
template <class T>
T* partnerOf(CLoggerDoc& doc, int id, const DI_Component* self)
{
    const std::unique_ptr<DI_Selection> children(
        doc.GetComponent() ? doc.GetComponent()->GetChildren() : nullptr);
    if (!children)
        return nullptr;
    for (POSITION pos = children->GetHeadPosition(); pos;) {
        auto* c = dynamic_cast<T*>(children->At(pos));
        if (!c || c == self || idOf(c) != id)
            continue;
        if constexpr (std::is_same_v<T, DI_SymbolComp>) {
            if (!isUnit(c))
                continue;
        }
        return c;
    }
    return nullptr;
}

void newUnitBox(CLoggerDoc& doc, tav::DiagramViewLink& view, DI_SymbolComp* unit, int id)
{
    deleteComponent(doc, view, doc.FindIDComp(unit));
    int oldId = 0;
    int newId = 0;
    doc.PasteUopBox(unit, id, 1, oldId, newId);
}

void newStreamBox(CLoggerDoc& doc, tav::DiagramViewLink& view, DI_LinkComp* link, int id)
{
    deleteComponent(doc, view, doc.FindIDComp(link));
    int newId = 0;
    doc.PasteStreamBox(link, id, 1, newId);
}

} // namespace

namespace tav {

void FlowsheetEditName(CLoggerDoc& doc, DiagramViewLink& view)
{
    if (!editing(doc))
        return;
    for (DI_Component* c : selected(view)) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(c);
        auto* link = dynamic_cast<DI_LinkComp*>(c);
        if (symbol && (has(symbol->GetName(), "_id") || has(symbol->GetName(), "Label")))
            continue;
        if (symbol && idOf(symbol) <= 0)
            continue;
        if (!symbol && !link)
            continue;
        DI_SymbolComp* label = doc.FindLabelComp(c);
        std::string name = doc.LabelText(c);
        if (!askName(symbol ? "NEWULBL" : "NEWSLBL", name))
            continue;
        deleteComponent(doc, view, label);
        const int id = idOf(c);
        if (symbol) {
            doc.PasteUnitOpLabel(symbol, name);
            UpdateUopName(id, name.c_str());
        } else {
            doc.PasteStreamLabel(link, name);
            if (id > 0)
                UpdateStreamName(id, name.c_str());
        }
    }
}

void FlowsheetEditId(CLoggerDoc& doc, DiagramViewLink& view)
{
    if (!editing(doc) || doc.IsPFDFile())
        return;
    bool candidate = false;
    for (DI_Component* c : selected(view)) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(c);
        auto* link = dynamic_cast<DI_LinkComp*>(c);
        const int oldId = idOf(c);
        if (symbol && isUnit(symbol) && oldId > 0) {
            candidate = true;
            std::int32_t newId = oldId;
            const bool ok = askId("NEWUID", newId);
            DI_SymbolComp* partner = partnerOf<DI_SymbolComp>(doc, newId, symbol);
            const int result = Rename_Flowsheet_Equip(short(oldId), short(newId));
            if (!ok || oldId <= 0 || newId <= 0)
                continue;
            if (result == 0) {
                SetFlowsheetModifiedFlag(1);
                newUnitBox(doc, view, symbol, newId);
            } else if (result == 2 && partner) {
                SetFlowsheetModifiedFlag(1);
                newUnitBox(doc, view, symbol, newId);
                newUnitBox(doc, view, partner, oldId);
            }
        } else if (link) {
            candidate = true;
            std::int32_t newId = oldId;
            const bool ok = askId("NEWSID", newId);
            DI_LinkComp* partner = partnerOf<DI_LinkComp>(doc, newId, link);
            const int result = Rename_Flowsheet_Stream(short(oldId), short(newId));
            if (!ok || oldId <= 0 || newId <= 0)
                continue;
            if (result == 0) {
                SetFlowsheetModifiedFlag(1);
                newStreamBox(doc, view, link, newId);
                doc.ReplaceInCutStream(oldId, newId);
            } else if (result == 2 && partner) {
                SetFlowsheetModifiedFlag(1);
                newStreamBox(doc, view, link, newId);
                newStreamBox(doc, view, partner, oldId);
                doc.SwapInCutStream(oldId, newId);
            }
        }
    }
    if (!candidate)
        host().messageBox("Please select stream or unit ops. (Not the ID block).", "", MbOk);
}

void FlowsheetShowId(CLoggerDoc& doc, DiagramViewLink& view)
{
    enum class Direction
    {
        Open,
        Show,
        Hide
    };
    Direction direction = Direction::Open;
    std::vector<DI_Component*> shown;
    auto show = [&](DI_Component* box) {
        direction = Direction::Show;
        shown.push_back(box);
    };
    for (DI_Component* c : selected(view)) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(c);
        auto* link = dynamic_cast<DI_LinkComp*>(c);
        DI_Component* box = nullptr;
        bool owner = false;
        if (symbol && isUnit(symbol) && idOf(symbol) > 0) {
            box = doc.FindIDComp(symbol);
            owner = true;
        } else if (link) {
            box = doc.FindIDComp(link);
            owner = true;
        } else if (symbol && !has(symbol->GetName(), "feed") &&
                   !has(symbol->GetName(), "product")) {
            box = symbol; // an ID box or label of its own
        } else {
            continue;
        }
        if (!box && owner) {
            if (direction == Direction::Hide)
                continue;
            int oldId = 0;
            int newId = idOf(c);
            DI_SymbolComp* made = symbol ? doc.PasteUopBox(symbol, newId, 1, oldId, newId)
                                         : doc.PasteStreamBox(link, newId, 1, newId);
            if (made)
                show(made);
        } else if (box && box->GetHiddenFlag() != 0) {
            if (direction == Direction::Hide)
                continue;
            box->SetHiddenFlag(0);
            auto* front = new DI_FrontAct();
            front->SetCompList(new DI_CompList(box));
            doc.ActionHandler(front);
            show(box);
        } else if (box) {
            if (direction == Direction::Show)
                continue;
            direction = Direction::Hide;
            box->SetHiddenFlag(1);
            box->Update();
        }
    }
    if (!shown.empty()) {
        if (!view.GetSelection())
            view.SetSelection(new DI_Selection(&view));
        DI_Selection* selection = view.GetSelection();
        selection->RemoveAll();
        for (DI_Component* c : shown)
            if (!selection->Includes(c))
                selection->AddTail(c);
        selection->Show();
    }
    view.invalidateAll();
}

void BringIDsToFront(CLoggerDoc& doc, DiagramViewLink& view)
{
    auto boxes = std::make_unique<DI_CompList>();
    for (DI_Component* c : selected(view)) {
        if (auto* symbol = dynamic_cast<DI_SymbolComp*>(c)) {
            int oldId = 0, newId = idOf(symbol);
            if (isUnit(symbol) && newId > 0 && !doc.FindIDComp(symbol))
                (void)doc.PasteUopBox(symbol, newId, 1, oldId, newId);
        } else if (auto* link = dynamic_cast<DI_LinkComp*>(c)) {
            if (DI_Component* box = doc.FindIDComp(link)) {
                if (!boxes->Includes(box))
                    boxes->AddTail(box);
            } else {
                int newId = idOf(link);
                (void)doc.PasteStreamBox(link, newId, 1, newId);
            }
        }
    }
    if (boxes->IsEmpty())
        return;
    auto* front = new DI_FrontAct(&view);
    front->SetCompList(boxes.release());
    doc.ActionHandler(front);
}

int FlowsheetShowIdCheck(CLoggerDoc& doc, DiagramViewLink& view)
{
    enum
    {
        Nothing,
        AllShown,
        AllHidden,
        Mixed
    } state = Nothing;
    for (DI_Component* c : selected(view)) {
        if (!dynamic_cast<DI_SymbolComp*>(c) && !dynamic_cast<DI_LinkComp*>(c))
            continue;
        DI_Component* box = doc.FindIDComp(c);
        const bool visible = box && box->GetHiddenFlag() == 0;
        if (visible)
            state = state == AllHidden ? Mixed : AllShown;
        else
            state = state == AllShown ? Mixed : AllHidden;
        if (state == Mixed)
            break;
    }
    return state == AllHidden ? 0 : state == Mixed ? 2 : 1;
}

namespace {

// The View menu's ID boxes of all streams (kind 2) and all units (kind 1), shown or hidden.
void OnViewShowStreamIDs(CLoggerDoc& doc, DiagramViewLink& view)
{
    FlowsheetShowIDs(doc, view, 2, true);
}

void OnViewHideStreamIDs(CLoggerDoc& doc, DiagramViewLink& view)
{
    FlowsheetShowIDs(doc, view, 2, false);
}

void OnViewShowUnitOpIDs(CLoggerDoc& doc, DiagramViewLink& view)
{
    FlowsheetShowIDs(doc, view, 1, true);
}

void OnViewHideUnitOpIDs(CLoggerDoc& doc, DiagramViewLink& view)
{
    FlowsheetShowIDs(doc, view, 1, false);
}

} // namespace

bool FlowsheetIdCommand(CLoggerDoc& doc, DiagramViewLink& view, unsigned id)
{
    switch (id) {
    case EditIdCommand:
        FlowsheetEditId(doc, view);
        return true;
    case EditNameCommand:
        FlowsheetEditName(doc, view);
        return true;
    case ShowIdCommand:
        FlowsheetShowId(doc, view);
        return true;
    case ShowStreamIdsCommand:
        OnViewShowStreamIDs(doc, view);
        return true;
    case HideStreamIdsCommand:
        OnViewHideStreamIDs(doc, view);
        return true;
    case ShowUnitIdsCommand:
        OnViewShowUnitOpIDs(doc, view);
        return true;
    case HideUnitIdsCommand:
        OnViewHideUnitOpIDs(doc, view);
        return true;
    default:
        return false;
    }
}

void FlowsheetShowIDs(CLoggerDoc& doc, DiagramViewLink& view, unsigned kind, bool show)
{
    const std::vector<DI_Component*> kept = selected(view);
    const std::unique_ptr<DI_Selection> children(
        doc.GetComponent() ? doc.GetComponent()->GetChildren() : nullptr);
    std::vector<DI_Component*> all;
    if (children)
        for (POSITION pos = children->GetHeadPosition(); pos;)
            all.push_back(children->At(pos));
    for (DI_Component* c : all) {
        auto* link = dynamic_cast<DI_LinkComp*>(c);
        auto* symbol = dynamic_cast<DI_SymbolComp*>(c);
        const bool streams = kind == 2 || kind == 0;
        const bool units = kind == 1 || kind == 0;
        if (!(link && streams) && !(symbol && units && idOf(symbol) > 0 && isUnit(symbol)))
            continue;
        const int id = idOf(c);
        if (DI_SymbolComp* box = doc.FindIDComp(c)) {
            box->SetHiddenFlag(show ? 0 : 1);
            box->Update();
            continue;
        }
        // A link without an id of its own gets no box: making one would number it anew.
        if (!show || id <= 0)
            continue;
        int oldId = 0;
        int newId = 0;
        if (link)
            doc.PasteStreamBox(link, id, 1, newId);
        else
            doc.PasteUopBox(symbol, id, 1, oldId, newId);
    }
    if (DI_Selection* selection = view.GetSelection()) {
        selection->Clear();
        for (DI_Component* c : kept)
            selection->AddTail(c);
        selection->Show();
    }
    view.invalidateAll();
}

DI_Component* FlowsheetFindComponent(CLoggerDoc& doc, int id, bool stream)
{
    if (id <= 0)
        return nullptr;
    if (stream)
        return partnerOf<DI_LinkComp>(doc, id, nullptr);
    return partnerOf<DI_SymbolComp>(doc, id, nullptr);
}

int GetFlowsheetCompID(const DI_Component* component)
{
    if (const auto* symbol = dynamic_cast<const DI_SymbolComp*>(component)) {
        const std::string& name = symbol->GetName();
        auto* box = const_cast<DI_SymbolComp*>(symbol); // reading the ID text changes nothing
        if (has(name, "strm_id"))
            return -std::atoi(box->GetIDString().c_str());
        if (has(name, "unit_id"))
            return std::atoi(box->GetIDString().c_str());
        return idOf(symbol);
    }
    if (dynamic_cast<const DI_LinkComp*>(component))
        return -idOf(component);
    return 0;
}

int FlowsheetTooltipItem(int flowsheetId)
{
    if (flowsheetId > 0)
        return flowsheetId;
    if (flowsheetId < 0)
        return 100000 - flowsheetId;
    return -1;
}

namespace {

/// The verdict of unit `id` when it holds no results of the last run, as the tip's first lines:
/// "Not calculated: <why>" or "Not converged: <why>", wrapped to the tip's width; "" when the
/// unit holds its results. `of` says whose verdict it is (a stream's is its source unit's).
/// A text wrapped at spaces to 72 columns, as the printout beside it, ending in a new line.
std::string wrappedLines(const std::string& text)
{
    std::string wrapped, line;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > 72) {
            wrapped += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return wrapped + line + "\n";
}

std::string verdictLines(short id, const std::string& of)
{
    EBUFFER e {};
    if (id <= 0 || Get_Unit_Rec(&e, id) != 0)
        return {};
    if (!tav::unitWithoutResults(e) && !tav::dynamicUnitNeverRun(e)) {
        // A unit's tip says the warnings the run met for it (a pressure it is given above its
        // feeds'), above its numbers.
        std::string warned;
        if (of.empty())
            for (const std::string& w : tav::unitRunWarnings(id))
                warned += wrappedLines(w);
        return warned;
    }
    std::string why = tav::unitNotCalculatedReason(e);
    std::string head = "Not calculated: ";
    constexpr const char* Unconverged = "not converged: ";
    if (why.rfind(Unconverged, 0) == 0) {
        head = "Not converged: ";
        why.erase(0, std::strlen(Unconverged));
    }
    return wrappedLines(head + of + why);
}

} // namespace

std::string FlowsheetTooltipText(int item)
{
    if (item <= 0 || Get_Rpt_Handle() != 0)
        return {};
    // What is not a result of the last run says so above its values, with why.
    std::string verdict;
    ToolTipString.clear();
    WritingToolTip = 1;
    if (item > 99999) {
        short id = static_cast<short>(item - 100000);
        SBUFFER s {};
        if (Get_Stream_Rec(&s, id) == 0 && s.from_unit > 0)
            verdict = verdictLines(s.from_unit, "from unit " + std::to_string(s.from_unit) + ": ");
        // A calculated stream's tip gives the warnings its unit met of its state (beyond a
        // model's range), as the report and the unit's own tip do.
        if (verdict.empty() && s.from_unit > 0) {
            const std::string named = "tream " + std::to_string(id) + " (";
            for (const std::string& w : tav::unitRunWarnings(s.from_unit))
                if (w.find(named) != std::string::npos)
                    verdict += wrappedLines(w);
        }
        // A stream whose unit holds no result (it failed, waits for its inlet or was edited
        // since) shows none of the numbers its record still holds; a loop's last pass is shown,
        // marked as not converged.
        if (verdict.rfind("Not calculated", 0) == 0)
            prnmsg(5671, int(id), std::string(s.label, strnlen(s.label, sizeof s.label)).c_str());
        else
            prnstr(1, &id, 1, static_cast<short>(Get_Comp_FlowUnits() + 1), 0, 0);
    } else {
        short id = static_cast<short>(item);
        verdict = verdictLines(id, "");
        prneqp(1, &id, 1);
    }
    WritingToolTip = 0;
    std::string text;
    text.swap(ToolTipString);
    if (!text.empty() && !verdict.empty())
        text = verdict + text;
    return text;
}

} // namespace tav
