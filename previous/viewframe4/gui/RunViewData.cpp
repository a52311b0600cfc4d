// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run view's stream and unit-operation commands: input editing, copying one object's data
/// to another, the engine's result views of chosen streams and unit operations, the flow,
/// temperature and pressure labels on the drawing, and the switch to the flowsheet editor.
#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/NkUIntArray.h"
#include "basekit/SysKeys.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/complist4/gui/CompListDlgs4.h"
#include "previous/dialogkit4/gui/RunDialogs4.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/StreamChildren.h"
#include "previous/flowshapes4/gui/TagOptionDialogs.h"
#include "previous/legacycalc/EquationParser.h"
#include "previous/legacycalc/Hengstebeck.h"
#include "previous/legacycalc/OptionCommands.h"
#include "previous/legacycalc/OutputSettings.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/StreamReports.h"
#include "previous/legacycalc/inputs/UnitInputCommand.h"
#include "previous/streamkit4/FlashCalcIDs.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/gui/FlashCalc.h"
#include "previous/streamkit4/gui/StreamDlg.h"
#include "previous/unitdialogs4/gui/UnitDialogs4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/RunDoc.h"
#include "previous/viewframe4/gui/RunView.h"

#include <memory>
#include <vector>

namespace vq4 {

namespace {

// Picks the flow, temperature or pressure label in the shared helpers. They test for the first two
// values and treat anything else as pressure, so a further kind needs its own branch in each of
// them.
enum LabelKind : int
{
    FlowRates = 0,
    Temperatures = 1,
    Pressures = 2,
};

// The result can be null for a stream without such a label, which is why relabel tests it before
// use.
NkStreamChild* labelOf(const NkStream* s, int kind)
{
    switch (kind) {
    case FlowRates:
        return s->GetFlowRatePtr();
    case Temperatures:
        return s->GetTemperaturePtr();
    default:
        return s->GetPressurePtr();
    }
}

// Refers to the stored display settings themselves. labelOptions therefore takes a copy to edit,
// while relabel only reads the visible flag through the reference.
const NkFSheetVals& labelVals(int kind)
{
    switch (kind) {
    case FlowRates:
        return vq4::GetFlowRateVals();
    case Temperatures:
        return vq4::GetTemperatureVals();
    default:
        return vq4::GetPressureVals();
    }
}

/// The streams of a list of record IDs, as the stream dialog takes them.
void streamIDsOf(NkStreamList* streams, const NkUIntArray& recIDs, NkObArray& ids)
{
    // Record IDs that no longer match a stream are skipped, so the result can be shorter than the
    // input, and a null stream list leaves it empty. For record IDs 4, 9 and 12 with stream 9
    // gone, two entries are added.
    for (int i = 0; streams && i < recIDs.GetSize(); ++i)
        if (NkStream* s = streams->FindStreamByRecID(recIDs.GetAt(i)))
            ids.Add(new StreamID(s));
}

// The engine's stream reports take arrays of short, so each ID is narrowed here. User IDs must
// stay within the range of short, at most 32767, to arrive unchanged.
std::vector<short> shortIDs(const NkUIntArray& userIDs)
{
    std::vector<short> out;
    for (int i = 0; i < userIDs.GetSize(); ++i)
        out.push_back(short(userIDs.GetAt(i)));
    return out;
}

// Collects user IDs, the numbers the engine's reports work with, not the record IDs used for
// lookups on the flowsheet. Entries that are not a StreamID are passed over, and a unit without
// connections gives an empty vector.
std::vector<short> connectedUserIDs(NkUnitOp* unit)
{
    NkObArray ids;
    std::vector<short> out;
    unit->GetStreamIDs(ids);
    for (int i = 0; i < ids.GetSize(); ++i)
        if (const auto* id = dynamic_cast<const StreamID*>(ids.GetAt(i)))
            out.push_back(short(id->m_userID));
    return out;
}

} // namespace

// ---- Input ----

void NkRunView::showStreamDialog(NkObArray& ids)
{
    // An empty list opens nothing, which covers the case where none of the chosen streams could be
    // found again.
    if (ids.GetSize() == 0)
        return;
    StreamDlg dialog(ids, this, 0, 0);
    dialog.DoModal();
}

// Wraps the one stream in a list, so that single and multiple edits go through the same dialog.
void NkRunView::EditStream(NkStream* stream)
{
    if (!stream)
        return;
    NkObArray ids;
    ids.Add(new StreamID(stream));
    showStreamDialog(ids);
}

// Null is accepted because callers hand over the result of a lookup unchecked, as OnEndEditUnitOps
// does with FindUnitOp.
void NkRunView::EditUnitOp(NkUnitOp* unit)
{
    if (!unit)
        return;
    // The plug-in object lives only for this call, so each unit edited in a row gets its own.
    UnitOpDLL plugin(unit);
    if (plugin.Failed()) {
        // A unit no plug-in serves is edited by the engine's own input editor.
        RellUnitOpInput(short(unit->GetUserID()));
        return;
    }
    plugin.GetUserInput(unit);
}

// Only starts the pick and returns. The choice is dealt with later in OnEndEditStreams, once the
// dialog has ended; 1484 is the end message it is given.
void NkRunView::OnEditStreams()
{
    openSelection(true, 43254, 43256, std::string(), 1484, 4, GetSelectStreamsKey());
    SelectStreamsFns(43124);
}

void NkRunView::OnEndEditStreams(long result)
{
    if (result == 1 && selectionDialog && selectionDialog->selectedIDs.GetSize() > 0) {
        // The StreamID list is built while the selection dialog still exists, because selectedIDs
        // belongs to it.
        NkObArray ids;
        streamIDsOf(GetStreamList(), selectionDialog->selectedIDs, ids);
        SelObjects* dialog = selectionDialog;
        // The member is cleared before the delete and before the modal stream dialog opens, so
        // nothing that runs meanwhile can reach a deleted selection dialog. The endSelection call
        // below then finds it null and only has the mouse left to reset.
        selectionDialog = nullptr;
        delete dialog;
        showStreamDialog(ids);
    }
    endSelection();
}

// Feed streams can be edited from here only while no flowsheet editor view is found;
// OnUpdateEditFSheet applies the same test.
bool NkRunView::OnUpdateEditFeedStreams() const
{
    return FindFSheetView(nullptr) == nullptr;
}

void NkRunView::OnEditFeedStreams()
{
    NkFSheetAssembly* sheet = GetCurFSheetAssembly();
    NkObArray ids;
    if (sheet && sheet->GetFeedStreamIDs(ids) > 0)
        showStreamDialog(ids);
}

void NkRunView::OnEditCutStreams()
{
    NkObArray ids;
    if (GetCutStreamIDs(ids) > 0)
        showStreamDialog(ids);
}

// Needs no selection dialog: each click on a unit opens the streams connected to it. The click
// handler does not end the mode itself, so another unit can be clicked after the stream dialog
// closes.
void NkRunView::OnEditUnitOpStreams()
{
    unitClickFns(Fn(&NkRunView::LBDownUnitOpStreams), 43253);
}

void NkRunView::LBDownUnitOpStreams(const CPoint& d, const CPoint&)
{
    // A click that hits no unit gives null and is ignored, as is a unit without streams.
    NkUnitOp* unit = hitUnitOp(d);
    NkObArray ids;
    if (unit && unit->GetStreamIDs(ids) > 0)
        showStreamDialog(ids);
}

void NkRunView::OnEditUnitOps()
{
    if (!CheckForComponents())
        return;
    // The flag is a field shared by the unit selections and keeps its value between them, so it is
    // set before the dialog opens rather than left as an earlier selection had it.
    excludeFeedsAndProducts = 0;
    openSelection(false, 43255, 43257, std::string(), 1485, 4, GetSelectUnitOpsKey());
    SelectUnitOpsFns(43153);
}

void NkRunView::OnEndEditUnitOps(long result)
{
    if (result == 1 && selectionDialog && selectionDialog->selectedIDs.GetSize() > 0) {
        // A copy is needed, since the list belongs to the dialog deleted just below and the loop
        // runs after that.
        const NkUIntArray chosen = selectionDialog->selectedIDs;
        SelObjects* dialog = selectionDialog;
        selectionDialog = nullptr;
        delete dialog;
        NkFSheetAssembly* sheet = GetCurFSheetAssembly();
        // The units are edited one after another in the order of the chosen IDs. A record ID that
        // finds no unit gives null, which EditUnitOp ignores, so the rest are still edited.
        for (int i = 0; sheet && i < chosen.GetSize(); ++i)
            EditUnitOp(sheet->FindUnitOp(chosen.GetAt(i)));
    }
    endSelection();
}

void NkRunView::OnEditAllUnitOps()
{
    if (!CheckForComponents())
        return;
    NkUnitOpList* units = GetUnitOpList();
    // GetNextUnitOp moves the position on before the unit is edited. Without a unit list the
    // position starts null and the loop does not run.
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;)
        EditUnitOp(units->GetNextUnitOp(pos));
}

// ---- Copies ----

void NkRunView::OnCopyStreamData()
{
    SetHilite(nullptr);
    if (!CheckForComponents())
        return;
    // Choosing the command again while a copy dialog is open keeps that dialog and the IDs picked
    // so far; only the mouse functions and the help text are set again.
    if (!copyDialog) {
        copyDialog = new CopyObject(43260, 43262, 1486, this);
        // The view owns its cursor object, so the old one is deleted before the pointer is
        // replaced.
        delete mouseCursor;
        mouseCursor = new MouseCursor(this, 230u, 0);
    }
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkRunView::LBDownCopyStream), Fn(&NkRunView::LBDownCopyStream), none,
                none, none, none);
    UpdateMainHelpPane(43193);
}

// Works like OnCopyStreamData with unit operations as targets, but does not ask for components
// first.
void NkRunView::OnCopyUnitOpData()
{
    SetHilite(nullptr);
    if (!copyDialog) {
        copyDialog = new CopyObject(43261, 43263, 1487, this);
        delete mouseCursor;
        mouseCursor = new MouseCursor(this, 256u, 0);
    }
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkRunView::LBDownCopyUnitOp), Fn(&NkRunView::LBDownCopyUnitOp), none,
                none, none, none);
    UpdateMainHelpPane(43265);
}

void NkRunView::LBDownCopyStream(const CPoint& d, const CPoint&)
{
    // Each hit is passed to the dialog with both IDs: the end handler looks the stream up by
    // record ID. A click beside any stream changes nothing.
    if (NkStream* s = hitStream(d); s && copyDialog)
        copyDialog->UpdateIDs(s->GetRecID(), s->GetUserID());
}

void NkRunView::LBDownCopyUnitOp(const CPoint& d, const CPoint&)
{
    if (NkUnitOp* u = hitUnitOp(d); u && copyDialog)
        copyDialog->UpdateIDs(u->GetRecID(), u->GetUserID());
}

void NkRunView::OnEndCopyStreamData(long result)
{
    // A record ID of 0 means that side was not picked, so the copy needs result 1 and both IDs
    // set.
    if (result == 1 && copyDialog && copyDialog->m_fromRecID && copyDialog->m_toRecID) {
        NkStreamList* streams = GetStreamList();
        // Both streams are looked up afresh by record ID instead of being kept as pointers from
        // the clicks, so a stream that has gone meanwhile just means no copy.
        NkStream* from = streams ? streams->FindStreamByRecID(copyDialog->m_fromRecID) : nullptr;
        NkStream* to = streams ? streams->FindStreamByRecID(copyDialog->m_toRecID) : nullptr;
        // The target comes first and the source second. With 12 picked as source and 15 as target,
        // the call is made with stream 15, then stream 12.
        if (from && to)
            CopyStreamData(to, from);
    }
    // Runs on a cancel as well. The pointer must go back to null, because the copy commands create
    // a dialog only when it is null.
    delete copyDialog;
    copyDialog = nullptr;
    DeactivateMouse();
}

// The counterpart of OnEndCopyStreamData, with the same tests and the same target-first order;
// units are found through the flowsheet assembly.
void NkRunView::OnEndCopyUnitOpData(long result)
{
    if (result == 1 && copyDialog && copyDialog->m_fromRecID && copyDialog->m_toRecID) {
        NkFSheetAssembly* sheet = GetCurFSheetAssembly();
        NkUnitOp* from = sheet ? sheet->FindUnitOp(copyDialog->m_fromRecID) : nullptr;
        NkUnitOp* to = sheet ? sheet->FindUnitOp(copyDialog->m_toRecID) : nullptr;
        if (from && to)
            CopyUnitOpData(to, from);
    }
    delete copyDialog;
    copyDialog = nullptr;
    DeactivateMouse();
}

void NkRunView::OnFlashDummyStreams()
{
    FlashCalc(GetCurFSheetAssembly());
}

// ---- Result views ----

void NkRunView::OnViewUnitOps()
{
    excludeFeedsAndProducts = 0;
    openSelection(false, 43255, 43257, std::string(), 1482, 4, GetSelectUnitOpsKey());
    SelectUnitOpsFns(43202);
}

void NkRunView::OnEndViewUnitOps(long result)
{
    if (result == 1 && selectionDialog && selectionDialog->parsedIDs.GetSize() > 0) {
        std::vector<unsigned> users;
        // parsedIDs holds user IDs, which the report takes directly, whereas selectedIDs, used by
        // the edit handlers, holds record IDs for lookups. The values are copied out because the
        // dialog is deleted before the report runs.
        for (int i = 0; i < selectionDialog->parsedIDs.GetSize(); ++i)
            users.push_back(selectionDialog->parsedIDs.GetAt(i));
        SelObjects* dialog = selectionDialog;
        selectionDialog = nullptr;
        delete dialog;
        UnitOpReport(users);
    }
    endSelection();
}

void NkRunView::OnSCSelectStreams()
{
    openFlashStreamSelection(1492, 43241);
}

void NkRunView::OnSPSelectStreams()
{
    openFlashStreamSelection(1493, 43247);
}

// Shared by the two stream report commands, which differ in the end message (1492 or 1493) and the
// prompt. It builds the dialog itself because the offered list is extended beyond the flowsheet's
// own streams. If a selection dialog is already open it is kept, and only the selection mouse
// functions are set.
void NkRunView::openFlashStreamSelection(unsigned endMessage, unsigned promptId)
{
    SetHilite(nullptr);
    if (!selectionDialog) {
        // The flash calculation's dummy streams are offered with the drawn ones.
        NkUIntArray recIDs, userIDs;
        // The two arrays run in parallel, one entry in each per stream, so whatever is added must
        // go into both. Without a stream list only the flash calculation's streams are offered.
        if (NkStreamList* list = GetStreamList())
            list->GetStreamIDs(recIDs, userIDs);
        AppendFlashCalcStreamIDs(recIDs, userIDs);
        selectionDialog = new SelObjects(43254, 43256, endMessage, this, 4, recIDs, userIDs,
                                         GetSelectStreamsKey());
        delete mouseCursor;
        mouseCursor = new MouseCursor(this, 230u, 0);
    }
    SelectStreamsFns(promptId);
}

void NkRunView::OnEndSCSelectStreams(long result)
{
    endStreamReportSelection(result, &RellSCSelectStreams);
}

void NkRunView::OnEndSPSelectStreams(long result)
{
    endStreamReportSelection(result, &RellSPSelectStreams);
}

// The IDs go to the report without a lookup in the stream list, so flash calculation streams,
// which are not drawn, can be reported too.
void NkRunView::endStreamReportSelection(long result, void (*report)(short[], unsigned))
{
    std::vector<short> ids;
    if (result == 1 && selectionDialog)
        ids = shortIDs(selectionDialog->parsedIDs);
    // Ends the selection before the report starts, and on a cancel too. The IDs must be taken out
    // first, since this deletes the dialog that holds them.
    endSelection();
    if (!ids.empty())
        report(ids.data(), unsigned(ids.size()));
}

void NkRunView::OnSCUnitOpStreams()
{
    unitClickFns(Fn(&NkRunView::LBDownSCUnitOpStreams), 43245);
}

void NkRunView::OnSPUnitOpStreams()
{
    unitClickFns(Fn(&NkRunView::LBDownSPUnitOpStreams), 43251);
}

void NkRunView::LBDownSCUnitOpStreams(const CPoint& d, const CPoint&)
{
    if (NkUnitOp* unit = hitUnitOp(d)) {
        std::vector<short> ids = connectedUserIDs(unit);
        // The report is called only with at least one ID; a unit without streams does nothing.
        if (!ids.empty())
            RellSCUnitOpStreams(ids.data(), unsigned(ids.size()));
    }
}

void NkRunView::LBDownSPUnitOpStreams(const CPoint& d, const CPoint&)
{
    if (NkUnitOp* unit = hitUnitOp(d)) {
        std::vector<short> ids = connectedUserIDs(unit);
        if (!ids.empty())
            RellSPUnitOpStreams(ids.data(), unsigned(ids.size()));
    }
}

// ---- Labels ----

void NkRunView::labelOptions(int kind, unsigned titleId)
{
    // Works on a copy, so a cancelled dialog leaves the stored settings as they were.
    NkFSheetVals vals = labelVals(kind);
    const int wasShown = vals.visible;
    ValOptsDlg dialog(titleId);
    dialog.SetDlgData(vals);
    if (dialog.DoModal() == 1) {
        dialog.GetDlgData(vals);
        if (kind == FlowRates)
            vq4::SetFlowRateVals(vals);
        else if (kind == Temperatures)
            vq4::SetTemperatureVals(vals);
        else
            vq4::SetPressureVals(vals);
    }
    // Stops only when the labels were hidden and stay hidden, as the drawing then looks the same.
    // Going from shown to hidden (1 to 0) must continue, so that the labels are updated and the
    // view is repainted without them.
    if (!wasShown && !vals.visible)
        return;
    if (NkRunDoc* doc = GetDocument())
        doc->SetModifiedFlag(1);
    if (NkFSheetAssembly* sheet = GetCurFSheetAssembly()) {
        if (kind == FlowRates)
            sheet->UpdateStreamFlowRates();
        else if (kind == Temperatures)
            sheet->UpdateStreamTemperatures();
        else
            sheet->UpdateStreamPressures();
    }
    viewport()->update();
}

void NkRunView::OnViewFlowRates()
{
    labelOptions(FlowRates, 43278);
}

void NkRunView::OnViewTemperatures()
{
    labelOptions(Temperatures, 43279);
}

void NkRunView::OnViewPressures()
{
    labelOptions(Pressures, 43280);
}

// Refreshes the size and drawing of the labels from the values they already hold. New values are
// read from the stream records only in OnUpdateStreamProperties.
void NkRunView::relabel(int kind)
{
    if (!labelVals(kind).visible)
        return;
    NkStreamList* streams = GetStreamList();
    for (POSITION pos = streams ? streams->GetHeadPosition() : nullptr; pos;) {
        NkStream* s = streams->GetNextStream(pos);
        if (NkStreamChild* label = labelOf(s, kind)) {
            // Invalidated twice on purpose: first the area the label covers now, then the area it
            // covers after the new extent is known. With only the second call, a label that
            // shrinks could leave remains of its old text on the drawing.
            label->Invalidate(this);
            label->RecalcExtent();
            label->Invalidate(this);
        }
    }
}

void NkRunView::OnUpdateStreamFlowRates()
{
    relabel(FlowRates);
}

void NkRunView::OnUpdateStreamTemperatures()
{
    relabel(Temperatures);
}

void NkRunView::OnUpdateStreamPressures()
{
    relabel(Pressures);
}

void NkRunView::OnUpdateStreamProperties()
{
    // The three flags are read once, and with every kind hidden no stream record is opened at all.
    const bool flows = vq4::GetFlowRateVals().visible != 0;
    const bool temperatures = vq4::GetTemperatureVals().visible != 0;
    const bool pressures = vq4::GetPressureVals().visible != 0;
    if (!flows && !temperatures && !pressures)
        return;
    StreamInput store(0);
    NkStreamList* streams = GetStreamList();
    for (POSITION pos = streams ? streams->GetHeadPosition() : nullptr; pos;) {
        NkStream* s = streams->GetNextStream(pos);
        // The pointer stays null when this kind is hidden, when the stream has no such label or
        // when the label is of another class, so the blocks below need only one test each.
        auto* flow = flows ? dynamic_cast<NkStreamFlowRate*>(s->GetFlowRatePtr()) : nullptr;
        auto* temperature =
            temperatures ? dynamic_cast<NkStreamTemperature*>(s->GetTemperaturePtr()) : nullptr;
        auto* pressure = pressures ? dynamic_cast<NkStreamPressure*>(s->GetPressurePtr()) : nullptr;
        // Leaves out streams with nothing to show before the record is loaded, which saves a read
        // for each of them.
        if (!flow && !temperature && !pressure)
            continue;
        // The loaded record is owned here and freed at the end of each pass. A stream whose record
        // cannot be loaded keeps its present label values, and the loop goes on with the next.
        std::unique_ptr<StreamDataArray> data(store.LoadData(s));
        if (!data)
            continue;
        if (flow) {
            flow->Invalidate(this);
            // The value is set between the two Invalidate calls and before RecalcExtent, because
            // the label's size depends on the text it shows. Temperature and pressure follow the
            // same order.
            flow->SetFlowRate(data->GetTotalFlow(), data->GetMW());
            flow->RecalcExtent();
            flow->Invalidate(this);
        }
        if (temperature) {
            temperature->Invalidate(this);
            temperature->SetTemperature(data->GetTemperature());
            temperature->RecalcExtent();
            temperature->Invalidate(this);
        }
        if (pressure) {
            pressure->Invalidate(this);
            pressure->SetPressure(data->GetPressure());
            pressure->RecalcExtent();
            pressure->Invalidate(this);
        }
    }
}

// ---- The flowsheet editor ----

bool NkRunView::OnUpdateEditFSheet() const
{
    // Enabled only while no flowsheet editor view is found, so the command does not open a second
    // one.
    return FindFSheetView(nullptr) == nullptr;
}

void NkRunView::OnEditFSheet()
{
    NkRunDoc* doc = GetDocument();
    // When SaveModified returns false the switch is given up before anything is created, and the
    // run document stays open.
    if (doc && !doc->SaveModified())
        return;
    auto* sheetDoc = new NkFSheetDoc;
    std::string title;
    if (NkFSheetAssembly* sheet = GetCurFSheetAssembly())
        sheet->GetTitle(title);
    // The title is the sheet's title, the separator and string 42918. Without a flowsheet it
    // begins with the separator.
    sheetDoc->SetTitle(title + GetTitleSeparator() + tav::baseString(42918));
    LaunchNewDocument(sheetDoc);
}

// ---- Commands handed on ----

int NkRunView::OnUpdateForwardedCommand(unsigned id) const
{
    // Gives 1 for enabled, 0 for greyed and -1 for a command without a rule here. Without a
    // flowsheet every command listed is greyed.
    NkFSheetAssembly* sheet = GetCurFSheetAssembly();
    const bool column = sheet && (sheet->IncludesAColumn() || sheet->IncludesAnExtractor() ||
                                  sheet->IncludesABatchColumn());
    // A batch column counts as a column too, but not the other way round. A sheet with only a
    // batch column enables 43213 and 43221 but greys 43886; one with only an extractor enables
    // 43213 and 43886 but greys 43221.
    const bool batch = sheet && sheet->IncludesABatchColumn();
    switch (id) {
    case 43213:
    case 43205:
    case 43206:
    case 43207:
        return column ? 1 : 0;
    case 43221:
    case 43209:
        return batch ? 1 : 0;
    case 43886:
        return sheet && (sheet->IncludesAColumn() || sheet->IncludesAnExtractor()) ? 1 : 0;
    default:
        // This does not mean the command is unknown: 43201, for example, has no rule here but is
        // run by OnForwardedCommand.
        return -1;
    }
}

// Runs the command without testing the rules of OnUpdateForwardedCommand, so a caller has to ask
// there first. A new command needs a case here, and one there as well if it depends on the columns
// in the flowsheet.
bool NkRunView::OnForwardedCommand(unsigned id)
{
    switch (id) {
    case 42925:
        PopupCompList(this);
        return true;
    case 42944:
        EditCurrentEU(this);
        return true;
    case 42945:
        ResetEUP(this);
        return true;
    case 43201:
        EditViewFlowUnits();
        return true;
    case 43742:
        // 0x0111 is WM_COMMAND, so this choice is turned into menu command 42973. It is posted,
        // not called, so true is returned before that command has run; 42989 is passed on as 43199
        // in the same way.
        tav::postWindowMessage(0x0111, 42973, 0);
        return true;
    case 42989:
        tav::postWindowMessage(0x0111, 43199, 0);
        return true;
    case 43179:
        RellKOption();
        return true;
    case 43180:
        RellHOption();
        return true;
    case 43214:
        RellPlotTPXY();
        return true;
    case 43213:
        RellPlotTowerProfiles();
        return true;
    case 43205:
        RellViewTowerProfiles();
        return true;
    case 43206:
        RellViewTrayComps();
        return true;
    case 43207:
        RellViewTrayProps();
        return true;
    case 43221:
        RellPlotBatchHistory();
        return true;
    case 43209:
        RellViewBatchHistory();
        return true;
    case 43886:
        Hengstebeck();
        return true;
    case 43233:
        RellSolidCO2();
        return true;
    case 43234:
        RellHydrates();
        return true;
    case 43235:
        RellTankDepress();
        return true;
    case 43236:
        RellTOCCOD();
        return true;
    case 43237:
        RellPureRegression();
        return true;
    case 43238:
        RellBIPRegression();
        return true;
    case 43239:
        RellElecRegression();
        return true;
    case 43801:
        RellExecuteParser();
        return true;
    case 43781:
        WARReport();
        return true;
    case 43246:
        RellSelectStreamProperties();
        return true;
    default:
        // Tells the caller that nothing ran, so the ID can still be handled elsewhere.
        return false;
    }
}

} // namespace vq4
