// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data-box commands of the flowsheet view: stream, unit-operation and TP boxes on a
/// process-flow diagram, their refresh, and showing and hiding the TP boxes.
#include "basekit/ProductDirs.h"
#include "engine/CompData.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/PFDBoxes.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/TPBoxSettings.h"
#include "flowsheet/XLSBoxSettings.h"
#include "flowsheet/ZK_Palette.h"
#include "flowsheet/gui/DI_Dialogs.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "flowsheet/gui/DI_View.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "spreadsheet/ExcelClient.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Routes the box, diagram-file and diagram-edit commands from a command id to the document and
// redraws the view. IsDataBoxCommand says whether an id belongs here and may run now;
// OnDataBoxCommand asks it first and then calls the matching handler. Adding boxes needs a
// CLoggerDoc in PFD mode, which openPfdWindow and OnMainPfd switch on. A diagram opened from a
// file gets its own document, view and frame, while the floating PFD palette belongs to one view
// and is tracked by m_pfdPalette and m_pfdPaletteShown.
constexpr int MaxPickedStreams = 1000;

/// The first stream link of the drawing with the id.
DI_LinkComp* streamLink(DI_Component* rootComponent, int id)
{
    // A root that is null or not a composite has no list to walk, so the search ends with null.
    auto* root = dynamic_cast<DI_Composite*>(rootComponent);
    if (!root)
        return nullptr;
    // GetNext hands back the current child and moves pos on, so it must be called exactly once per
    // turn. Only the root's own list is walked; children that are not links are passed over.
    for (POSITION pos = root->GetHeadPosition(); pos;)
        if (auto* link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos))) {
            // A link whose user data is missing or of another type gives null here and is skipped
            // rather than matched.
            const auto* data = dynamic_cast<const ZK_UserData*>(link->GetUserData());
            if (data && data->GetId() == id)
                return link;
        }
    return nullptr;
}

constexpr const char* PfdFilter = "Job Files (*.cpf);;All Files (*)";

/// Opens a process-flow-diagram file in a window of its own beside the view's, in the mode of
/// a PFD file; null when the file cannot be read.
DI_View* openPfdWindow(DI_View* beside, const std::string& path)
{
    // Until the view exists nothing else holds this document, so the failure path below has to
    // delete it itself.
    auto* pfd = new CLoggerDoc();
    if (!pfd->OnOpenDocument(path)) {
        delete pfd;
        return nullptr;
    }
    // The three flags are set before the view is built on the document. OnMainPfd sets the same
    // flags except that it passes 0 to SetPFDFile, which tells a job's own drawing from a separate
    // diagram file.
    pfd->SetPFDMode(1);
    pfd->SetPFDFile(1);
    pfd->SetSimulationMode(0);
    auto* view = new DI_View(pfd);
    auto* frame = new DI_Frame(view);
    frame->setWindowTitle(QFileInfo(QString::fromStdString(path)).fileName());
    // Closing the window destroys the frame; when the view is destroyed in turn, the handler below
    // releases the document.
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    // The view leaves its document when it goes; the document goes after it.
    QObject::connect(view, &QObject::destroyed, [pfd] { delete pfd; });
    // Climbs from the calling view through its parents to the first MDI subwindow that has an
    // area. If there is none, area stays null and the frame is simply shown as a window of its
    // own.
    QMdiArea* area = nullptr;
    for (QWidget* w = beside; w && !area; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            area = sub->mdiArea();
    if (area)
        area->addSubWindow(frame);
    view->OnInitialUpdate();
    frame->show();
    if (area) {
        area->setActiveSubWindow(frame);
        // The file dialog that asked for the file gives the focus back to the window it came
        // from once it is gone: the new window is made active again after that.
        QTimer::singleShot(0, area, [area, window = QPointer<DI_Frame>(frame)] {
            if (window)
                area->setActiveSubWindow(window);
        });
    }
    view->setFocus();
    pfd->UpdateModeBar();
    return view;
}

} // namespace

// Returns whether the id is one of this group; enabled is written only in that case. An id added
// here also needs a case in OnDataBoxCommand, because the default there runs the TP box visibility
// switch.
bool DI_View::IsDataBoxCommand(unsigned id, bool& enabled) const
{
    const auto* doc = dynamic_cast<const CLoggerDoc*>(m_document);
    switch (id) {
    case StreamBoxCommand:
    case UnitOpBoxCommand:
    case TPBoxCommand:
        enabled = doc && doc->GetPFDMode() != 0 && nc > 0;
        return true;
    case RefreshDataBoxCommand:
        enabled = doc && nc > 0;
        return true;
    case TPBoxVisibleCommand:
        // The flag value 2 disables the switch; OnTPBoxVisible swaps just 0 and 1. The cast is
        // needed because doc is const here while the flag is read through a non-const pointer.
        enabled = doc && nc > 0 && const_cast<CLoggerDoc*>(doc)->GetTPBoxVisibilityFlag() != 2;
        return true;
    case XLSBoxCommand:
        enabled = doc && doc->GetPFDMode() != 0 && nc > 0;
        return true;
    case NewPfdCommand:
    case OpenPfdCommand:
    case SavePfdCommand:
    case MainPfdCommand:
        enabled = true;
        return true;
    case PfdPaletteCommand:
        enabled = doc != nullptr;
        return true;
    case PfdEditCutCommand:
    case PfdEditCopyCommand:
    case PfdEditPasteCommand:
    case PfdEditClearCommand:
        enabled = m_document != nullptr;
        return true;
    default:
        return false;
    }
}

// Returns true for the two commands that carry a check mark and sets on for them; for other ids on
// is left as it was.
bool DI_View::IsDataBoxCommandChecked(unsigned id, bool& on) const
{
    if (id == TPBoxVisibleCommand) {
        auto* doc = dynamic_cast<CLoggerDoc*>(m_document);
        on = doc && doc->GetTPBoxVisibilityFlag() == 1;
        return true;
    }
    if (id == PfdPaletteCommand) {
        on = m_pfdPaletteShown;
        return true;
    }
    return false;
}

// A true result means the id was recognised, not that something was done: a disabled command is
// swallowed so that the caller does not look for another handler.
bool DI_View::OnDataBoxCommand(unsigned id)
{
    bool enabled = false;
    if (!IsDataBoxCommand(id, enabled))
        return false;
    if (!enabled)
        return true;
    switch (id) {
    case StreamBoxCommand:
        OnStreamBox();
        break;
    case UnitOpBoxCommand:
        OnUnitOpBox();
        break;
    case TPBoxCommand:
        OnTPBox();
        break;
    case RefreshDataBoxCommand:
        OnRefreshDataBox();
        break;
    case NewPfdCommand:
        OnFileNewPfd();
        break;
    case OpenPfdCommand:
        OnFileOpenPfd();
        break;
    case SavePfdCommand:
        OnFileSavePfd();
        break;
    case XLSBoxCommand:
        OnXLSBox();
        break;
    case MainPfdCommand:
        OnMainPfd();
        break;
    case PfdPaletteCommand:
        OnPfdPalette();
        break;
    case PfdEditCutCommand:
        OnPfdEditCut();
        break;
    case PfdEditCopyCommand:
        OnPfdEditCopy();
        break;
    case PfdEditPasteCommand:
        OnPfdEditPaste();
        break;
    case PfdEditClearCommand:
        OnPfdEditClear();
        break;
    // TPBoxVisibleCommand is the one id that IsDataBoxCommand accepts and that has no case above,
    // so it lands here.
    default:
        OnTPBoxVisible();
        break;
    }
    return true;
}

void DI_View::OnXLSBox()
{
    auto* doc = dynamic_cast<CLoggerDoc*>(m_document);
    if (!doc)
        return;
    // The dialog is made once, outside the loop, so the same object is run again after a rejected
    // entry. The loop ends on cancel or on the first valid set of settings.
    CXLSBoxDlg dialog(this);
    for (;;) {
        if (dialog.DoModal() != 1)
            return;
        auto settings = std::make_unique<CXLSBoxSettings>();
        settings->m_workbook = dialog.m_workbook;
        settings->m_worksheet = dialog.m_worksheet;
        settings->m_firstColumn = dialog.m_firstColumn;
        settings->m_lastColumn = dialog.m_lastColumn;
        // The dialog's numbers are clamped before they are narrowed to 16 bits, since a bare cast
        // would wrap: row 70000 becomes 65535 instead of 4464.
        settings->m_firstRow = std::uint16_t(std::clamp(dialog.m_firstRow, 0, 65535));
        settings->m_lastRow = std::uint16_t(std::clamp(dialog.m_lastRow, 0, 65535));
        settings->m_fontStyle = std::int16_t(std::clamp(dialog.m_fontStyle, 0, 3));
        // The lower bound is -1 here, not 0, so a size of -1 reaches the settings unchanged.
        settings->m_fontSize = std::int16_t(std::clamp(dialog.m_fontSize, -1, 32767));
        settings->m_horizontalLines = dialog.m_horizontalLines;
        settings->m_verticalLines = dialog.m_verticalLines;
        settings->m_minColumnWidth = std::int16_t(std::clamp(dialog.m_minColumnWidth, 0, 32767));
        if (!settings->IsValid()) {
            tav::host().messageBox("Entered invalid settings. Please try again.", "", tav::MbOk);
            continue;
        }
        // release() gives up ownership to the document; on the rejected path above, the unique_ptr
        // frees the settings before the next turn.
        doc->CreateXLSBox(30.0f, 30.0f, settings.release());
        update();
        return;
    }
}

void DI_View::OnMainPfd()
{
    if (auto* doc = dynamic_cast<CLoggerDoc*>(m_document)) {
        doc->SetPFDMode(1);
        doc->SetPFDFile(0);
        doc->SetSimulationMode(0);
    }
}

// Makes the palette window once, hidden and with the shown flag cleared; later calls return true
// at once. It returns false only when the palette itself cannot be created, and callers must then
// leave m_pfdPalette alone.
bool DI_View::makePfdPalette()
{
    if (m_pfdPalette)
        return true;
    ZK_Palette* palette = ZK_CreateMainPalette(nullptr, m_tileSize, 0);
    if (!palette)
        return false;
    // The top-level window is the parent, so the palette is destroyed with it; it starts one pixel
    // inside the view's upper left corner, in screen coordinates.
    m_pfdPalette = new DI_PaletteWnd(palette, window());
    m_pfdPalette->setView(this);
    m_pfdPalette->move(mapToGlobal(QPoint(1, 1)));
    m_pfdPalette->hide();
    m_pfdPaletteShown = false;
    return true;
}

void DI_View::OpenPfdPalette()
{
    if (!makePfdPalette())
        return;
    m_pfdPalette->show();
    m_pfdPaletteShown = true;
}

// Destroys the window rather than hiding it, so the next opening builds a new one with the tile
// size then in force.
void DI_View::ClosePfdPalette()
{
    delete m_pfdPalette.data();
    m_pfdPalette = nullptr;
    m_pfdPaletteShown = false;
}

void DI_View::OnPfdPalette()
{
    // An existing palette can be toggled whatever the document is; making a new one needs a
    // CLoggerDoc.
    if (!m_pfdPalette && (!dynamic_cast<CLoggerDoc*>(m_document) || !makePfdPalette()))
        return;
    if (m_pfdPaletteShown) {
        m_pfdPalette->hide();
        m_pfdPaletteShown = false;
    } else {
        // Showing without activation leaves the keyboard focus where it was, so the user can go on
        // working in the drawing.
        m_pfdPalette->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_pfdPalette->show();
        m_pfdPaletteShown = true;
    }
}

void DI_View::OnPfdEditCut()
{
    OnPfdEditCommand(PfdEditCutCommand);
}

void DI_View::OnPfdEditCopy()
{
    OnPfdEditCommand(PfdEditCopyCommand);
}

void DI_View::OnPfdEditPaste()
{
    OnPfdEditCommand(PfdEditPasteCommand);
}

void DI_View::OnPfdEditClear()
{
    OnPfdEditCommand(PfdEditClearCommand);
}

void DI_View::OnPfdEditCommand(unsigned id)
{
    if (!m_document)
        return;
    // Override cursors form a stack, so this call must be matched by the restore at the end; the
    // cases below therefore break instead of returning.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DI_Selection* selection = GetSelection();
    DI_Action* action = nullptr;
    switch (id) {
    case PfdEditCopyCommand:
        action = new DI_CopyAct(this);
        break;
    case PfdEditCutCommand:
        // With nothing selected action stays null, and the cut falls through to the cursor restore
        // and redraw.
        if (selection && !selection->IsEmpty())
            action = new DI_CutAct(this);
        break;
    case PfdEditPasteCommand:
        action = new DI_PasteAct(this);
        break;
    default:
        // Texts inside symbols are blanked; whole components go.
        deleteSelection(false);
        break;
    }
    // Prepare has to come before the action is handed to the document, the same order as in
    // runDiagramAction. Clearing has already been done by deleteSelection and brings no action
    // here.
    if (action) {
        action->Prepare();
        m_document->ActionHandler(action);
    }
    QApplication::restoreOverrideCursor();
    update();
}

void DI_View::OnStreamBox()
{
    DoStreamBoxSettings();
    update();
}

void DI_View::OnUnitOpBox()
{
    DoUnitOpBoxSettings();
    update();
}

void DI_View::OnTPBox()
{
    auto* doc = dynamic_cast<CLoggerDoc*>(m_document);
    if (!doc)
        return;
    TPBoxFormSettings form;
    if (Do_SS_Form("TPBOX", form.words.data(), 0, 0, sizeof form.words) != 1)
        return;
    std::vector<short> streams;
    // Word 0 picks the source: 0 takes all streams, 1 lets the user choose. Other values leave the
    // list empty, and the method then stops without adding a box.
    if (form.words[0] == 0) {
        streams = tav::EngineIdList(&Get_All_Stream_Ids);
    } else if (form.words[0] == 1) {
        std::vector<short> picked(MaxPickedStreams, 0);
        const short n = Select_Streams(picked.data(), MaxPickedStreams);
        // The count is clamped to the buffer before it is used as an end position, so a negative
        // result gives an empty list.
        streams.assign(picked.begin(), picked.begin() + std::clamp<int>(n, 0, MaxPickedStreams));
    }
    const std::vector<std::string> formats = form.LineFormats();
    if (streams.empty() || formats.empty())
        return;
    // Streams that have no link in the drawing, or whose link has fewer than two vertices, are
    // passed over and the rest still get their boxes.
    for (short id : streams) {
        DI_LinkComp* link = streamLink(GetRootComponent(), id);
        if (!link)
            continue;
        const std::vector<CPoint> v = link->GetVertices();
        if (v.size() < 2)
            continue;
        // The box is placed from the middle of the link's first segment, shifted by 3 and 41. For
        // vertices (100, 200) and (300, 200) that gives x = 200 + 3 = 203 and y = 200 + 41 = 241.
        const float x = float(v[0].x + v[1].x) / 2.0f + 3.0f;
        const float y = float(v[0].y + v[1].y) / 2.0f + 41.0f;
        doc->CreateTPBox(x, y, form.words[14], form.words[13],
                         new CTPBoxSettings(id, formats, form.words[15]));
    }
    update();
}

void DI_View::OnRefreshDataBox()
{
    auto* doc = dynamic_cast<CLoggerDoc*>(m_document);
    if (!doc)
        return;
    doc->UpdateXLSBoxData();
    doc->UpdateTPBoxData();
    doc->UpdateStreamAndUnitOpData();
    // While this condition holds the document is only marked as modified; otherwise the refresh
    // writes it to its own file, provided it has a path.
    if (OTSTimeScale > 0.0f && Dynamics == 1)
        doc->SetModifiedFlag(true);
    else if (!doc->GetPathName().empty())
        doc->OnSaveDocument(doc->GetPathName());
    // Between runs the office program is let go.
    if (while_run_sim() == 0)
        DetachExcel();
    update();
}

void DI_View::OnTPBoxVisible()
{
    auto* doc = dynamic_cast<CLoggerDoc*>(m_document);
    if (!doc)
        return;
    const int visible = doc->GetTPBoxVisibilityFlag();
    if (visible == 0 || visible == 1)
        doc->MakeTPBoxVisible(1 - visible);
    update();
}

void DI_View::OnFileNewPfd()
{
    // The frame link supplies the file dialog; without one, or when the user cancels, nothing is
    // created.
    const auto& link = tav::flowsheetFrameLink();
    std::string path;
    if (!link.fileDialog || !link.fileDialog(true, GetJobPathPrefix(), PfdFilter, "", path))
        return;
    if (path.find(".cpf") == std::string::npos)
        path += ".cpf";
    // A copy of the job's flowsheet file; a file already there is opened as it is.
    if (m_document && !tav::fileExists(path)) {
        (void)tav::copyFile(tav::nativePath(m_document->GetPathName()), tav::nativePath(path),
                            true);
    }
    // The diagram's own palette comes with it.
    if (DI_View* view = openPfdWindow(this, path))
        view->OpenPfdPalette();
}

void DI_View::OnFileOpenPfd()
{
    const auto& link = tav::flowsheetFrameLink();
    std::string path;
    if (!link.fileDialog || !link.fileDialog(false, GetJobPathPrefix(), PfdFilter, "", path))
        return;
    if (DI_View* view = openPfdWindow(this, path))
        view->OnRefreshDataBox();
}

void DI_View::OnFileSavePfd()
{
    // A document without a path is left unsaved; no file name is asked for here.
    if (m_document && !m_document->GetPathName().empty())
        m_document->OnSaveDocument(m_document->GetPathName());
}
