// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The picks the previous engine and its plug-ins ask of the run view in the middle of a
/// calculation or a utility: one stream or unit operation by mouse, or a list typed or clicked in
/// the selection window; each waits in a message loop until the user has picked or cancelled.
/// And the reservation of record IDs for objects that plug-ins make.
#include "basekit/MsgBoxes.h"
#include "basekit/NkUIntArray.h"
#include "basekit/SysKeys.h"
#include "engine/UpCalls.h"
#include "platform/Host.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/gui/RunView.h"

#include <QCoreApplication>

#include <algorithm>

namespace vq4 {

namespace {

/// Copies at most `most` user IDs of the list into the caller's array and deletes the list.
int takePicked(NkUIntArray*& list, short* ids, int most)
{
    if (!list)
        return 0;
    const int n = std::min(list->GetSize(), std::max(most, 0));
    for (int i = 0; i < n; ++i)
        ids[i] = short(list->GetAt(i));
    delete list;
    list = nullptr;
    return n;
}

// The engine's selectors: the run view of the open job, or nothing.
int selectStreamsOnRunView(short* ids, int most, char* what)
{
    NkRunView* view = FindNkRunView(nullptr);
    return view ? view->RellSelectStreamIDs(ids, most, what ? what : "") : 0;
}

int selectUnitOpsOnRunView(short* ids, int most, int typeCount, short* types, char* what)
{
    NkRunView* view = FindNkRunView(nullptr);
    return view ? view->RellSelectUnitOpIDs(ids, most, typeCount, types, what ? what : "") : 0;
}

struct SavedSelectors
{
    int (*streams)(short*, int, char*) = nullptr;
    int (*units)(short*, int, int, short*, char*) = nullptr;
    int lent = 0;
};

SavedSelectors& savedSelectors()
{
    static SavedSelectors s;
    return s;
}

/// One turn of the message loop while the user picks: it waits for the next event (a click, a
/// key, a timer) rather than spinning, then lets the host see the pause as well.
void waitForPick()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ProcessMessages();
}

} // namespace

void LendPicksToRunView(bool on)
{
    SavedSelectors& s = savedSelectors();
    if (on) {
        if (s.lent++ == 0) {
            s.streams = pFcnSelStrOnPFD;
            s.units = pFcnSelUopOnPFD;
            pFcnSelStrOnPFD = &selectStreamsOnRunView;
            pFcnSelUopOnPFD = &selectUnitOpsOnRunView;
        }
    } else if (s.lent > 0 && --s.lent == 0) {
        pFcnSelStrOnPFD = s.streams;
        pFcnSelUopOnPFD = s.units;
    }
}

int NkRunView::UnitOpIsAcceptableToRell(const NkUnitOp* unit) const
{
    return !acceptableUnitOps || acceptableUnitOps->Contains(unit->GetRecID()) ? 1 : 0;
}

// ---- One object by mouse ----

void NkRunView::RellSelectSingleStreamFns()
{
    UpdateMainHelpPane(43814);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkRunView::LBDownRellSelectSingleStream),
                Fn(&NkRunView::LBDownRellSelectSingleStream), none, &NkBaseView::RBDownCancel,
                &NkBaseView::RBDownCancel, none);
}

void NkRunView::RellSelectSingleUnitOpFns()
{
    UpdateMainHelpPane(43815);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkRunView::LBDownRellSelectSingleUnitOp),
                Fn(&NkRunView::LBDownRellSelectSingleUnitOp), none, &NkBaseView::RBDownCancel,
                &NkBaseView::RBDownCancel, none);
}

void NkRunView::LBDownRellSelectSingleStream(const CPoint& d, const CPoint&)
{
    if (NkStream* s = hitStream(d)) {
        pickedStream = s;
        DeactivateMouse();
    }
}

void NkRunView::LBDownRellSelectSingleUnitOp(const CPoint& d, const CPoint&)
{
    NkUnitOp* u = hitUnitOp(d);
    if (!u)
        return;
    if (!UnitOpIsAcceptableToRell(u)) {
        NkBeep(tav::MbIconWarning);
        return;
    }
    pickedUnitOp = u;
    DeactivateMouse();
}

int NkRunView::RellSelectSingleStreamID(short* id)
{
    SetHilite(nullptr);
    pickedStream = nullptr;
    delete mouseCursor;
    mouseCursor = new MouseCursor(this, 230u, 0);
    RellSelectSingleStreamFns();
    while (lButtonDownFn == Fn(&NkRunView::LBDownRellSelectSingleStream))
        waitForPick();
    if (!pickedStream)
        return 0;
    *id = short(pickedStream->GetUserID());
    return 1;
}

int NkRunView::RellSelectSingleUnitOpID(short* id)
{
    SetHilite(nullptr);
    pickedUnitOp = nullptr;
    delete mouseCursor;
    mouseCursor = new MouseCursor(this, 256u, 0);
    RellSelectSingleUnitOpFns();
    while (lButtonDownFn == Fn(&NkRunView::LBDownRellSelectSingleUnitOp))
        waitForPick();
    if (!pickedUnitOp)
        return 0;
    *id = short(pickedUnitOp->GetUserID());
    return 1;
}

// ---- Lists ----

int NkRunView::RellSelectStreamIDs(short* ids, int most, const std::string& prompt)
{
    if (!CheckForComponents())
        return 0;
    if (most <= 1)
        return RellSelectSingleStreamID(ids);
    openSelection(true, 43254, 0, prompt, 1488, 4, GetSelectStreamsKey());
    SelectStreamsFns(43124);
    while (selectionDialog)
        waitForPick();
    delete mouseCursor;
    mouseCursor = nullptr;
    return takePicked(pickedStreamList, ids, most);
}

void NkRunView::OnEndRellSelectMultipleStreams(long result)
{
    if (result == 1 && selectionDialog) {
        delete pickedStreamList;
        pickedStreamList = new NkUIntArray(selectionDialog->parsedIDs);
    }
    endSelection();
}

int NkRunView::RellSelectUnitOpIDs(
    short* ids, int most, int typeCount, const short* types, const std::string& prompt)
{
    delete acceptableUnitOps;
    acceptableUnitOps = nullptr;
    if (typeCount > 0 && types) {
        NkUnitOpList* units = GetUnitOpList();
        for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;) {
            NkUnitOp* u = units->GetNextUnitOp(pos);
            if (u->IsProductUnitOp())
                continue;
            const int type = GetEquipType(u->GetModelName().c_str());
            if (std::find(types, types + typeCount, short(type)) == types + typeCount)
                continue;
            if (!acceptableUnitOps)
                acceptableUnitOps = new NkUIntArray;
            acceptableUnitOps->Add(u->GetRecID());
        }
        if (!acceptableUnitOps) {
            BeepMsgBox(43266, tav::MbOk, tav::MbIconWarning, 0);
            return 0;
        }
    }
    const auto dropAcceptable = [this] {
        delete acceptableUnitOps;
        acceptableUnitOps = nullptr;
    };
    if (!CheckForComponents()) {
        dropAcceptable();
        return 0;
    }
    if (most <= 1) {
        const int picked = RellSelectSingleUnitOpID(ids);
        dropAcceptable();
        return picked;
    }
    openSelection(false, 43255, 0, prompt, 1489, 4, GetSelectUnitOpsKey());
    RellSelectMultipleUnitOpFns();
    while (selectionDialog)
        waitForPick();
    delete mouseCursor;
    mouseCursor = nullptr;
    dropAcceptable();
    return takePicked(pickedUnitOpList, ids, most);
}

void NkRunView::RellSelectMultipleUnitOpFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkRunView::LBDownRellSelectMultipleUnitOps),
                Fn(&NkFGroupView::LBDblClkSelectOK), none, none, none, none);
    UpdateMainHelpPane(43153);
}

void NkRunView::LBDownRellSelectMultipleUnitOps(const CPoint& d, const CPoint&)
{
    NkUnitOp* u = hitUnitOp(d);
    if (!u || !selectionDialog)
        return;
    SetHilite(u);
    if (GetHilite()) {
        const bool acceptable = !u->IsFeedOrProductUnitOp() &&
                                (!acceptableUnitOps || acceptableUnitOps->Contains(u->GetRecID()));
        if (acceptable)
            selectionDialog->AddToSelectedList(u->GetUserID());
        else
            BeepMsgBox(43267, tav::MbOk, tav::MbIconWarning, 0);
    }
    SetHilite(nullptr);
}

void NkRunView::OnEndRellSelectMultipleUnitOps(long result)
{
    if (result == 1 && selectionDialog) {
        delete pickedUnitOpList;
        pickedUnitOpList = new NkUIntArray(selectionDialog->parsedIDs);
    }
    SelObjects* dialog = selectionDialog;
    selectionDialog = nullptr;
    delete dialog;
    delete acceptableUnitOps;
    acceptableUnitOps = nullptr;
    DeactivateMouse();
}

// ---- Record IDs for the plug-ins ----

unsigned GetNextStreamRecID()
{
    NkRunView* view = FindNkRunView(nullptr);
    NkFSheetAssembly* sheet = view ? view->GetCurFSheetAssembly() : nullptr;
    if (!sheet)
        return 0;
    const unsigned id = sheet->GetNextStreamRecID();
    StreamInput store(2);
    store.ReserveStreamRecID(id);
    return id;
}

unsigned GetNextUnitOpRecID()
{
    NkRunView* view = FindNkRunView(nullptr);
    NkFSheetAssembly* sheet = view ? view->GetCurFSheetAssembly() : nullptr;
    if (!sheet)
        return 0;
    const unsigned id = sheet->GetNextUnitOpRecID();
    UnitOpInput store(2);
    store.ReserveUnitOpRecID(id);
    return id;
}

} // namespace vq4
