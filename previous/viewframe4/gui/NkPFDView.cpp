// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The process-flow-diagram view: its commands, the stream, unit-operation and job data boxes
/// and the drawing switches.
#include "previous/viewframe4/gui/NkPFDView.h"

#include "basekit/DateVals.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/NkUIntArray.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "platform/WindowMessages.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkHilite.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/dialogkit4/gui/StreamDataBoxDlgs4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/PfdDataBoxes.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/NkGrid.h"
#include "previous/viewframe4/SDBSymbol.h"
#include "previous/viewframe4/UDBSymbol.h"
#include "resources/sharedres/ResourceChain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <algorithm>
#include <memory>

namespace vq4 {

namespace {

// Draws the process-flow diagram over a flowsheet it reads but does not own, and turns menu
// commands into new data-box shapes. Commands enter through OnCommand, which looks up a handler
// and asks IsCommandEnabled first. Handlers gather their input with modal dialogs or with picks in
// the view. A pick runs a nested message loop that spins on a member pointer: selSDBObjects for
// streams and units of a stream box, pickCursor for a unit-operation box. The handler ending the
// pick must null that pointer, or the command never resumes. The sdbStreams and sdbObjects lists
// carry the choices between steps, so each command refills them before building a box.
constexpr unsigned PfdEndSelStreams = 1529;
constexpr unsigned PfdEndSelUnitOps = 1530;
// Row count the property list is padded to before its dialog opens; unused rows at the end are cut
// off again afterwards.
constexpr int PfdRowSlots = 50;

/// Every shape of the list that is of the kind.
template <class Kind>
std::vector<Kind*> pfdShapesOf(NkShapeList* shapes)
{
    std::vector<Kind*> found;
    // GetNextShape advances pos itself, so the loop has no step expression. A null list gives a
    // null start position and an empty result.
    for (POSITION pos = shapes ? shapes->GetHeadPosition() : nullptr; pos;)
        if (auto* s = dynamic_cast<Kind*>(shapes->GetNextShape(pos)))
            found.push_back(s);
    return found;
}

} // namespace

// The flowsheet is fetched once, here, and may be null when none is loaded, so the accessors and
// handlers below test it before use. The view borrows it and does not delete it in its destructor.
NkPFDView::NkPFDView(QWidget* parent)
    : NkSymbolView(parent)
    , fsheetAssembly(GetLoadedFSheetAssembly())
{}

NkPFDView::~NkPFDView()
{
    delete pickCursor;
    delete selSDBObjects;
    sdbObjects.Empty();
    sdbStreams.Empty();
}

const std::vector<NkPFDView::MessageEntry>& NkPFDView::GetMessageMap()
{
    // A command listed here also needs a case in IsCommandEnabled; otherwise the base class
    // decides whether it may run, and OnCommand may refuse it.
    static const std::vector<MessageEntry> map = {
        {57648, &NkPFDView::OnWindowNew},          {43392, &NkPFDView::OnStreamDataBox},
        {43393, &NkPFDView::OnUnitOpDataBox},      {43394, &NkPFDView::OnJobDataBox},
        {43409, &NkPFDView::OnPFDSwitches},        {43425, &NkPFDView::OnPopupSDBStreams},
        {43426, &NkPFDView::OnPopupSDBProperties}, {43427, &NkPFDView::OnPopupCopyDataBox},
    };
    return map;
}

bool NkPFDView::IsCommandEnabled(unsigned id) const
{
    // The three pop-up commands act on the hilited stream data box, so they are enabled only while
    // the hilited shape really is an SDBSymbol. The other commands of the map are always enabled,
    // even without a flowsheet; their handlers cope with that themselves.
    switch (id) {
    case 43425:
    case 43426:
    case 43427:
        return hilitedDataBox() != nullptr;
    case 57648:
    case 43392:
    case 43393:
    case 43394:
    case 43409:
        return true;
    default:
        return NkSymbolView::IsCommandEnabled(id);
    }
}

bool NkPFDView::OnCommand(unsigned id)
{
    for (const MessageEntry& entry : GetMessageMap())
        if (entry.id == id) {
            // A command of this view that is disabled returns false here and is not passed on to
            // the base class.
            if (!IsCommandEnabled(id))
                return false;
            (this->*entry.handler)();
            return true;
        }
    return NkSymbolView::OnCommand(id);
}

bool NkPFDView::event(QEvent* e)
{
    // The selection dialogs report their end as a posted message whose id was given to their
    // constructor. It arrives as a Qt event during the loop in waitWhile, and m_wParam holds the
    // result. Other posted messages go on to the base class.
    if (e->type() == PostedMessage::eventType()) {
        auto* m = static_cast<PostedMessage*>(e);
        if (m->m_message == PfdEndSelStreams) {
            OnEndSelSDBStreams(m->m_wParam);
            return true;
        }
        if (m->m_message == PfdEndSelUnitOps) {
            OnEndSelSDBUnitOps(m->m_wParam);
            return true;
        }
    }
    return NkSymbolView::event(e);
}

void NkPFDView::OnInitialUpdate()
{
    NkSymbolView::OnInitialUpdate();
    if (m_document && m_document->GetAssembly())
        SetCurAssembly(m_document->GetAssembly());
}

void NkPFDView::Draw(CDC* dc, const CRect* clip)
{
    if (NkShapeList* sheet = GetFSheetShapeList()) {
        // The extent is set at each draw, so a placement left on the flowsheet's list by an
        // earlier use does not shift the picture.
        sheet->SetExtent(IdentityTransformRect);
        sheet->Draw(dc, clip);
    }
    NkSymbolView::Draw(dc, clip);
}

void NkPFDView::CalcZoomExtent(CRect& r)
{
    NkSymbolView::CalcZoomExtent(r);
    if (NkShapeList* sheet = GetFSheetShapeList(); sheet && !sheet->IsEmpty()) {
        CRect s;
        sheet->GetExtent(s);
        s.NormalizeRect();
        // An empty diagram rectangle is replaced rather than joined, so a new diagram zooms to the
        // flowsheet alone. Otherwise both are covered: (0, 0, 100, 100) with (50, -200, 400, 50)
        // gives (0, -200, 400, 100). The flowsheet's extent is normalized first because the union
        // expects ordered edges.
        if (r.IsRectEmpty())
            r = s;
        else
            r.UnionRect(r, s);
    }
}

// ---- The flowsheet underneath ----

NkShapeList* NkPFDView::GetFSheetShapeList() const
{
    return fsheetAssembly ? fsheetAssembly->GetShapeList() : nullptr;
}

NkUnitOpList* NkPFDView::GetUnitOpList() const
{
    return fsheetAssembly ? fsheetAssembly->GetUnitOpList() : nullptr;
}

NkStreamList* NkPFDView::GetStreamList() const
{
    return fsheetAssembly ? fsheetAssembly->GetStreamList() : nullptr;
}

int NkPFDView::GetStreamIDs(NkUIntArray& recIDs, NkUIntArray& userIDs) const
{
    NkStreamList* streams = GetStreamList();
    return streams ? streams->GetStreamIDs(recIDs, userIDs) : 0;
}

int NkPFDView::GetUnitOpIDs(NkUIntArray& recIDs, NkUIntArray& userIDs) const
{
    NkUnitOpList* units = GetUnitOpList();
    return units ? units->GetUnitOpIDs(recIDs, userIDs) : 0;
}

// The condition is tested before the first wait, so a caller with nothing pending returns at once.
// After that WaitForMoreEvents sleeps until something arrives, which keeps the loop from using the
// processor while the user decides. Other handlers of the view run inside this loop, so members
// may have changed when it returns.
template <class Condition>
void NkPFDView::waitWhile(Condition condition)
{
    while (condition()) {
        ProcessMessages();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

SDBSymbol* NkPFDView::hilitedDataBox() const
{
    return dynamic_cast<SDBSymbol*>(GetHilitedShape());
}

// ---- Stream data boxes ----

void NkPFDView::OnWindowNew()
{
    // One view per diagram: the command asks the main window for the diagram editor instead.
    tav::postWindowMessage(0x0111, 42923, 0);
}

// Each stage can end the command without a trace in the drawing: Cancel in the first dialog, an
// empty stream list after a cancelled or empty pick, or an empty row list. The box is created only
// when both lists have entries. The row list is emptied beforehand so that BuildSDBObjectArray
// takes it as new and fills in the default properties.
void NkPFDView::OnStreamDataBox()
{
    if (!fsheetAssembly)
        return;
    SelSDBStreamsDlg dialog(fsheetAssembly->GetStreamCount(), fsheetAssembly->GetFeedStreamCount(),
                            fsheetAssembly->GetProductStreamCount());
    if (dialog.DoModal() != 1)
        return;
    BuildStreamIDArray(dialog.streamSelection);
    if (sdbStreams.IsEmpty())
        return;
    sdbObjects.Empty();
    BuildSDBObjectArray();
    if (sdbObjects.IsEmpty())
        return;
    auto* box = new SDBSymbol(sdbStreams, sdbObjects, dialog.m_propTitle, dialog.m_propLabel,
                              dialog.m_flowTitle, dialog.m_flowLabel);
    AddNewShape(box);
    box->Invalidate(this);
}

// Choices 0 to 3 fill the list at once. Choices 4 and 5 only open a selection dialog and return,
// and the list is filled later by OnEndSelSDBUnitOps or OnEndSelSDBStreams. An unknown choice
// leaves the list empty.
void NkPFDView::BuildStreamIDArray(int choice)
{
    sdbStreams.Empty();
    if (!fsheetAssembly)
        return;
    switch (choice) {
    case 0:
        fsheetAssembly->GetAllStreamIDs(sdbStreams);
        break;
    case 1:
        fsheetAssembly->GetFeedStreamIDs(sdbStreams);
        break;
    case 2:
        fsheetAssembly->GetProductStreamIDs(sdbStreams);
        break;
    case 3:
        fsheetAssembly->GetFeedAndProductStreamIDs(sdbStreams);
        break;
    case 4:
        SelSDBUnitOps();
        break;
    case 5:
        SelSDBStreams();
        break;
    default:
        break;
    }
    // For choices 0 to 3 no dialog is open and this passes straight through. For 4 and 5 it holds
    // until endSelection nulls the pointer, by which time sdbStreams is complete.
    waitWhile([this] { return selSDBObjects != nullptr; });
    // Units picked under choice 4 can share a stream, which would then be listed once for each
    // unit. Choices 3 and 5 are left out, so their lists keep the order in which they were filled,
    // for picked streams the order of the selected list.
    if ((choice == 0 || choice == 1 || choice == 2 || choice == 4) && !sdbStreams.IsEmpty())
        EliminateDuplicateStreams();
}

void NkPFDView::EliminateDuplicateStreams()
{
    if (sdbStreams.GetSize() < 2)
        return;
    sdbStreams.Sort();
    // Only neighbours are compared, so the sort must come first. Going backwards, a removal shifts
    // only entries already checked. Record ids 3, 5, 5, 7 become 3, 5, 7: the entry at index 2
    // equals the one at index 1 and goes. The object is deleted before its slot is removed, since
    // afterwards no pointer to it would be left here.
    for (int i = sdbStreams.GetSize() - 1; i > 0; --i) {
        const auto* here = dynamic_cast<const StreamID*>(sdbStreams.GetAt(i));
        const auto* before = dynamic_cast<const StreamID*>(sdbStreams.GetAt(i - 1));
        if (here && before && here->m_recID == before->m_recID) {
            delete sdbStreams.GetAt(i);
            sdbStreams.RemoveAt(i);
        }
    }
}

void NkPFDView::BuildSDBObjectArray()
{
    // This must be noted before the padding below, which leaves the list with 50 rows whether or
    // not the caller supplied any. An existing list keeps its rows and gets no defaults.
    const bool fresh = sdbObjects.IsEmpty();
    while (sdbObjects.GetSize() < PfdRowSlots)
        sdbObjects.Add(new SDBObject);
    if (fresh)
        for (int i = 0; i < 5; ++i) {
            auto* row = static_cast<SDBObject*>(sdbObjects.GetAt(i));
            row->entryType = SDBObject::StreamProperty;
            row->propIndex = i;
            row->text = GetSDBPropValFormat();
            // The property table may have no entry for an index; the row then gets unit kind 0.
            const SDB_PROPERTY_TABLE* entry = GetSDBPropTableEntry(unsigned(i));
            row->euKind = entry ? entry->euKind : 0;
        }
    NkSDBPropDlg dialog(&sdbObjects, 43407);
    if (dialog.DoModal() != 1) {
        sdbObjects.Empty();
        return;
    }
    int keep = sdbObjects.GetSize();
    // Counts back over trailing rows that are section titles without text, or no SDBObject at all.
    // Blank rows between used ones stay as spacing: with properties in rows 0 to 4, row 5 blank, a
    // title in row 6 and the rest blank, keep ends at 7 and rows 7 to 49 are deleted.
    while (keep > 0) {
        const auto* row = dynamic_cast<const SDBObject*>(sdbObjects.GetAt(keep - 1));
        if (row && (row->entryType != SDBObject::SectionTitle || !row->text.empty()))
            break;
        --keep;
    }
    if (keep == 0) {
        sdbObjects.Empty();
        return;
    }
    for (int i = sdbObjects.GetSize() - 1; i >= keep; --i) {
        delete sdbObjects.GetAt(i);
        sdbObjects.RemoveAt(i);
    }
}

// Opens the dialog listing the flowsheet's streams and returns without waiting. When a selection
// dialog is already open it is kept, and only the mouse functions are set again, so at most one
// exists at a time.
void NkPFDView::SelSDBStreams()
{
    SetHilite(nullptr);
    if (!selSDBObjects) {
        NkUIntArray recIDs, userIDs;
        GetStreamIDs(recIDs, userIDs);
        selSDBObjects =
            new SelObjects(43254, 43256, PfdEndSelStreams, this, 0, recIDs, userIDs, nullptr);
        delete mouseCursor;
        mouseCursor = new MouseCursor(this, 230u, 0);
    }
    SelSDBStreamsFns();
}

// A click adds a stream to the dialog's list and a double click confirms the selection; other
// mouse actions are ignored until endSelection calls DeactivateMouse.
void NkPFDView::SelSDBStreamsFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkPFDView::LBDownSelSDBStreams), Fn(&NkPFDView::LBDblClkSelectOK), none,
                none, none, none);
    UpdateMainHelpPane(43395);
}

void NkPFDView::LBDownSelSDBStreams(const CPoint& d, const CPoint&)
{
    NkStreamList* streams = GetStreamList();
    if (!streams || !selSDBObjects)
        return;
    std::unique_ptr<CDC> dc = viewHooks().clientDC(AsCView());
    // The hit radius comes from the grid, or is 4 when there is none. A click that misses changes
    // nothing and the selection goes on.
    if (NkStream* s = streams->HitTest(dc.get(), d, grid ? grid->GetHitRadius() : 4)) {
        selSDBObjects->AddToSelectedList(s->GetUserID());
        // Hiliting and clearing at once acknowledges the pick without leaving a flowsheet shape as
        // the view's hilited shape, which the pop-up commands look at.
        SetHilite(s);
        SetHilite(nullptr);
    }
}

void NkPFDView::SelSDBUnitOps()
{
    SetHilite(nullptr);
    if (!selSDBObjects) {
        NkUIntArray recIDs, userIDs;
        GetUnitOpIDs(recIDs, userIDs);
        selSDBObjects =
            new SelObjects(43255, 43257, PfdEndSelUnitOps, this, 0, recIDs, userIDs, nullptr);
        delete mouseCursor;
        mouseCursor = new MouseCursor(this, 256u, 0);
    }
    SelSDBUnitOpFns();
}

void NkPFDView::SelSDBUnitOpFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkPFDView::LBDownSelSDBUnitOps), Fn(&NkPFDView::LBDblClkSelectOK), none,
                none, none, none);
    UpdateMainHelpPane(43396);
}

void NkPFDView::LBDownSelSDBUnitOps(const CPoint& d, const CPoint&)
{
    NkUnitOpList* units = GetUnitOpList();
    if (!units || !selSDBObjects)
        return;
    std::unique_ptr<CDC> dc = viewHooks().clientDC(AsCView());
    if (NkUnitOp* u = units->HitTest(dc.get(), d, grid ? grid->GetHitRadius() : 4)) {
        selSDBObjects->AddToSelectedList(u->GetUserID());
        SetHilite(u);
        SetHilite(nullptr);
    }
}

// The dialog is also the context object of the queued call, so Qt drops the call if the dialog is
// destroyed before it runs.
void NkPFDView::LBDblClkSelectOK(const CPoint&, const CPoint&)
{
    // The OK command reaches the dialog after this handler returns, as a posted command does.
    if (SelObjects* dialog = selSDBObjects)
        QMetaObject::invokeMethod(
            dialog, [dialog] { dialog->OnCommand(998); }, Qt::QueuedConnection);
}

// Nulling selSDBObjects is what releases the loop in BuildStreamIDArray, so the caller must have
// stored its streams first. The dialog is hidden at once but deleted through deleteLater, because
// its own code may still be running further up the stack.
void NkPFDView::endSelection()
{
    SelObjects* dialog = selSDBObjects;
    selSDBObjects = nullptr;
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
    }
    DeactivateMouse();
}

// Cancel leaves the stream list empty, which BuildStreamIDArray's callers take as no choice made.
// The selected ids are user ids, as added by the mouse handler, and one that no longer finds a
// stream is skipped. A message arriving after the selection has ended finds no dialog and returns.
long NkPFDView::OnEndSelSDBStreams(long result)
{
    sdbStreams.Empty();
    if (!selSDBObjects)
        return 0;
    if (result != 2 && fsheetAssembly)
        for (int i = 0; i < selSDBObjects->selectedIDs.GetSize(); ++i)
            if (NkStream* s = fsheetAssembly->FindStream(selSDBObjects->selectedIDs.GetAt(i)))
                sdbStreams.Add(new StreamID(s));
    endSelection();
    return 0;
}

long NkPFDView::OnEndSelSDBUnitOps(long result)
{
    sdbStreams.Empty();
    if (!selSDBObjects)
        return 0;
    if (result != 2 && fsheetAssembly)
        for (int i = 0; i < selSDBObjects->selectedIDs.GetSize(); ++i)
            if (NkUnitOp* u = fsheetAssembly->FindUnitOp(selSDBObjects->selectedIDs.GetAt(i)))
                u->GetStreamIDs(sdbStreams);
    endSelection();
    return 0;
}

void NkPFDView::OnPopupSDBStreams()
{
    SDBSymbol* box = hilitedDataBox();
    if (!box || !fsheetAssembly)
        return;
    box->CheckStreamIDArray();
    sdbStreams = box->sdbStreams;
    sdbObjects = box->sdbObjectArray;
    SelSDBStreamsDlg dialog(fsheetAssembly->GetStreamCount(), fsheetAssembly->GetFeedStreamCount(),
                            fsheetAssembly->GetProductStreamCount());
    // The titles and label formats are carried over into the dialog, and the new box is built from
    // the dialog's copies, because the old box is deleted before the streams are gathered.
    dialog.m_propTitle = box->propTitle;
    dialog.m_propLabel = box->propLabelFmt;
    dialog.m_flowTitle = box->cfrTitleFmt;
    dialog.m_flowLabel = box->cfrLabelFmt;
    if (dialog.DoModal() == 1) {
        // The hilite is cleared before the box is deleted, so the view does not keep a pointer to
        // a deleted shape.
        SetHilite(nullptr);
        DeleteFromShapeList(box);
        BuildStreamIDArray(dialog.streamSelection);
        if (!sdbStreams.IsEmpty()) {
            auto* fresh = new SDBSymbol(sdbStreams, sdbObjects, dialog.m_propTitle,
                                        dialog.m_propLabel, dialog.m_flowTitle, dialog.m_flowLabel);
            AddNewShape(fresh);
            fresh->Invalidate(this);
        }
    }
    SetHilite(nullptr);
}

void NkPFDView::OnPopupSDBProperties()
{
    SDBSymbol* box = hilitedDataBox();
    if (!box)
        return;
    box->CheckStreamIDArray();
    sdbStreams = box->sdbStreams;
    sdbObjects = box->sdbObjectArray;
    BuildSDBObjectArray();
    if (!sdbObjects.IsEmpty()) {
        // The new box takes its titles from the old one, so the old one may be deleted only after
        // this. If the row dialog is cancelled or leaves no rows, the old box stays in the
        // drawing.
        auto* fresh = new SDBSymbol(sdbStreams, sdbObjects, box->propTitle, box->propLabelFmt,
                                    box->cfrTitleFmt, box->cfrLabelFmt);
        AddNewShape(fresh);
        fresh->Invalidate(this);
        SetHilite(nullptr);
        DeleteFromShapeList(box);
    }
    SetHilite(nullptr);
}

void NkPFDView::OnPopupCopyDataBox()
{
    SDBSymbol* box = hilitedDataBox();
    if (!box)
        return;
    box->CheckStreamIDArray();
    auto* copy = new SDBSymbol(box->sdbStreams, box->sdbObjectArray, box->propTitle,
                               box->propLabelFmt, box->cfrTitleFmt, box->cfrLabelFmt);
    AddNewShape(copy);
    copy->Invalidate(this);
}

// ---- Unit-operation data boxes ----

void NkPFDView::OnUnitOpDataBox()
{
    // Lets the user pick one unit in the view, then choose lines of its report. A non-null
    // pickCursor means the pick is still running; pickedUnitOp carries the answer and stays null
    // after a miss or a right click.
    SetHilite(nullptr);
    pickedUnitOp = nullptr;
    UpdateMainHelpPane(43417);
    delete pickCursor;
    pickCursor = new MouseCursor(this, 256u, 0);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkPFDView::LBDownSelUDBUnitOp), Fn(&NkPFDView::LBDownSelUDBUnitOp), none,
                Fn(&NkPFDView::RBDownSelUDBUnitOp), Fn(&NkPFDView::RBDownSelUDBUnitOp), none);
    waitWhile([this] { return pickCursor != nullptr; });
    NkUnitOp* unit = pickedUnitOp;
    pickedUnitOp = nullptr;
    if (!unit)
        return;
    std::string path;
    unsigned number = 0;
    // The report is looked up by the unit's user id, while the finished box below stores the
    // record id. A result of 0 ends the command.
    if (PFDUnitOpProps(path, number, unit->GetUserID()) == 0)
        return;
    NkBOOLVector flags;
    SelLinesDlg dialog(flags, 43418, path);
    if (dialog.DoModal() != 1)
        return;
    // Confirming the dialog with no line chosen adds no box.
    if (std::count_if(&flags[0], &flags[0] + flags.GetSize(), [](int f) { return f != 0; }) == 0)
        return;
    auto* box = new UDBSymbol(flags, unit->GetRecID());
    AddNewShape(box);
    box->Invalidate(this);
}

// One click settles the pick, hit or miss, so a miss means starting the command again. Feed and
// product units are refused like a miss. Nulling pickCursor at the end lets OnUnitOpDataBox
// continue, so pickedUnitOp has to be set before that.
void NkPFDView::LBDownSelUDBUnitOp(const CPoint& d, const CPoint&)
{
    pickedUnitOp = nullptr;
    if (NkUnitOpList* units = GetUnitOpList()) {
        std::unique_ptr<CDC> dc = viewHooks().clientDC(AsCView());
        NkUnitOp* u = units->HitTest(dc.get(), d, grid ? grid->GetHitRadius() : 4);
        if (u && !u->IsFeedUnitOp() && !u->IsProductUnitOp()) {
            pickedUnitOp = u;
            SetHilite(u);
            SetHilite(nullptr);
        }
    }
    DeactivateMouse();
    delete pickCursor;
    pickCursor = nullptr;
}

void NkPFDView::RBDownSelUDBUnitOp(const CPoint&, const CPoint&)
{
    pickedUnitOp = nullptr;
    DeactivateMouse();
    delete pickCursor;
    pickCursor = nullptr;
}

// ---- The job data box ----

void NkPFDView::OnJobDataBox()
{
    const NkPaintBox box(0, 1, PS_SOLID, 0xFFFFFF, 0xFFFF);
    std::string date, time;
    GetSystemDate(date);
    GetSystemTime(time);
    const std::string t1 = tav::res::loadString(43074) + GetJobCode();
    const std::string t2 = tav::res::loadString(43075) + GetCaseCode();
    const std::string t3 = tav::res::loadString(43076) + date;
    const std::string t4 = tav::res::loadString(43077) + time;
    // Widths are reckoned at 64 units a character, not measured. With texts of 16, 12, 20 and 14
    // characters the widths are 1024, 768, 1280 and 896, so c is 1024, the right column starts at
    // x2 = 1088, the divider stands at 1040 and the frame is W = 1280 + 1024 + 64 = 2368 wide.
    const int w1 = 64 * int(t1.size()), w2 = 64 * int(t2.size());
    const int w3 = 64 * int(t3.size()), w4 = 64 * int(t4.size());
    const int c = std::max(w1, w2);
    const int x2 = c + 64;
    const int W = std::max(w3, w4) + c + 64;
    auto* shapes = new NkShapeList;
    auto* frame = new NkRect(box);
    frame->SetExtent(CPoint(0, 0), CPoint(W, 256));
    shapes->AddShape(frame);
    auto* across = new NkLine(box);
    across->SetExtent(CPoint(0, 128), CPoint(W, 128));
    shapes->AddShape(across);
    auto* divider = new NkLine(box);
    divider->SetExtent(CPoint(c + 16, 0), CPoint(c + 16, 256));
    shapes->AddShape(divider);
    shapes->AddShape(new NkText(box, t1, CRect(64, 0, w1, 128), 0));
    shapes->AddShape(new NkText(box, t2, CRect(64, 128, w2, 256), 0));
    shapes->AddShape(new NkText(box, t3, CRect(x2, 0, x2 + w3, 128), 0));
    shapes->AddShape(new NkText(box, t4, CRect(x2, 128, x2 + w4, 256), 0));
    auto* symbol = new NkPrivateSymbol(box, "JobDataBox", shapes);
    // Half the width to the left centres the box on x = 0; a width of 2368 puts it at -1184.
    symbol->SetLocation(CPoint(-(W >> 1), 128));
    symbol->FlipY();
    AddNewShape(symbol);
    symbol->Invalidate(this);
}

// ---- Drawing switches ----

void NkPFDView::OnPFDSwitches()
{
    NkBOOLVector switches = NkPFDAssembly::GetPFDSwitches();
    // Index 8 is used below, so a shorter set is enlarged first.
    if (switches.GetSize() < 9)
        switches.ChangeSize(NkPFDAssembly::GetPFDSwitchesSize());
    PFDSwitchesDlg dialog;
    int* const fields[] = {&dialog.m_border,      &dialog.m_streamValues, &dialog.m_streamBorders,
                           &dialog.m_streamLines, &dialog.m_unitValues,   &dialog.m_unitBorders,
                           &dialog.m_unitLines};
    // Position k here belongs to field k above. Entries 4 and 5 have no field in the dialog and
    // keep their values.
    const int indexes[] = {0, 1, 2, 3, 6, 7, 8};
    for (int k = 0; k < 7; ++k)
        *fields[k] = switches[indexes[k]] ? 1 : 0;
    if (dialog.DoModal() != 1)
        return;
    for (int k = 0; k < 7; ++k)
        switches[indexes[k]] = *fields[k] ? 1 : 0;
    if (switches == NkPFDAssembly::GetPFDSwitches())
        return;
    // Both questions are asked with the new set before SetPFDSwitches replaces the old one, so
    // keep this order. Unchanged switches have already returned above, without marking the
    // document as modified.
    const bool streamBoxes = NkPFDAssembly::RedrawSDB(switches);
    const bool unitBoxes = NkPFDAssembly::RedrawUDB(switches);
    NkPFDAssembly::SetPFDSwitches(switches);
    if (streamBoxes)
        RedrawSDBs();
    if (unitBoxes)
        RedrawUDBs();
    if (m_document)
        m_document->SetModifiedFlag(1);
}

void NkPFDView::RedrawSDBs()
{
    for (SDBSymbol* box : pfdShapesOf<SDBSymbol>(GetShapeList()))
        box->Invalidate(this);
}

void NkPFDView::RedrawUDBs()
{
    for (UDBSymbol* box : pfdShapesOf<UDBSymbol>(GetShapeList()))
        box->Invalidate(this);
}

} // namespace vq4
