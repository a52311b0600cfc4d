// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet document's handling of drawing edits and double-clicks: the stream and unit
/// records follow the drawing.
#include "basekit/SysSettings.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/XLSBoxSettings.h"
#include "forms/CopyUnits.h"
#include "grids/StreamGrid.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "services/checks/CrossRefs.h"
#include "services/network/RunErrors.h"
#include "simulation/runcontrol/EditUop.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr int CutActionId = 31007;
constexpr int DeleteActionId = 31008;
constexpr int RedoActionId = 31021;
constexpr int UndoActionId = 31028;
constexpr int AlignActionId = 31036;
constexpr int MoveActionId = 31041;
constexpr int PasteActionId = 31043;
constexpr int ScaleActionId = 31047;

bool nameHas(const DI_SymbolComp* symbol, const char* part)
{
    return symbol && symbol->GetName().find(part) != std::string::npos;
}

bool isIdBox(const DI_Component* c)
{
    return nameHas(dynamic_cast<const DI_SymbolComp*>(c), "_id");
}

/// The stream or unit id a link or unit symbol carries in its user data (0 when none).
int userId(const DI_Component* c)
{
    const auto* data = c ? dynamic_cast<const ZK_UserData*>(c->GetUserData()) : nullptr;
    return data ? data->GetId() : 0;
}

/// The number an ID box shows.
int shownId(DI_SymbolComp* box)
{
    return box ? std::atoi(box->GetIDString().c_str()) : 0;
}

void addOnce(DI_CompList& list, DI_Component* c)
{
    if (c && !list.Includes(c))
        list.AddTail(c);
}

/// Whether a symbol has a stream attached to one of its pins.
bool hasConnectedStream(DI_SymbolComp* symbol)
{
    DI_CompList* links = symbol->GetConnectedLinks();
    const bool any = links && !links->IsEmpty();
    delete links;
    return any;
}

} // namespace

void CLoggerDoc::ActionHandler(DI_Action* action)
{
    if (!action)
        return;
    const int id = action->GetActionID();
    auto* connect = dynamic_cast<DI_ConnectLinkAct*>(action);

    // 1. In simulation mode the drawing stays where it is unless moving is allowed.
    if ((id == MoveActionId || id == ScaleActionId) && m_bSimulationMode == 1 &&
        SimMoveScale == 0) {
        delete action;
        return;
    }
    // 2. While a dynamic run has advanced the topology may not change.
    if (UseSingleMode != 0 && Get_Dynamic_Time() > 0.0f &&
        (connect || id == PasteActionId || id == CutActionId || id == DeleteActionId ||
         id == UndoActionId || id == RedoActionId)) {
        delete action;
        return;
    }
    // 3. A new stream: its id and ID box.
    if (connect) {
        SetFlowsheetModifiedFlag(1);
        DI_LinkComp* link = connect->GetLink();
        if (!action->GetView())
            action->SetView(FirstView());
        DI_Component* root = action->GetView() ? action->GetViewRoot() : nullptr;
        if (!ExecuteAct(action)) {
            delete action;
            return;
        }
        // The link is the diagram's only when the connection was recorded.
        if (link && root && GetGlobal()->PeekUndo(root->GetRoot()) == action) {
            int streamId = 0;
            PasteStreamBox(link, 0, 1, streamId);
        }
        return;
    }

    // 4. The list of the action, filtered by kind.
    if (!action->GetView())
        action->SetView(FirstView());
    const bool takesSelection = id == CutActionId || id == DeleteActionId || id == MoveActionId ||
                                id == PasteActionId || id == AlignActionId || id == ScaleActionId ||
                                dynamic_cast<DI_FontAct*>(action) != nullptr;
    if (takesSelection && (!action->GetCompList() || action->GetCompList()->IsEmpty()))
        action->Prepare();
    DI_CompList* list = action->GetCompList();
    if (list && (id == PasteActionId || id == AlignActionId || id == MoveActionId)) {
        auto* kept = new DI_CompList();
        bool alignRefused = false;
        if (id == PasteActionId) {
            tav::ClearReservedUnitOpIDs();
            tav::ClearReservedStreamIDs();
        }
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            DI_Component* c = list->At(pos);
            auto* symbol = dynamic_cast<DI_SymbolComp*>(c);
            if (id == PasteActionId) {
                if (nameHas(symbol, "jobbox"))
                    UpdateJobBoxName(symbol);
                if (isIdBox(c))
                    continue; // made anew for the pasted units and streams
            } else if (id == AlignActionId) {
                if (!symbol)
                    continue;
                if (hasConnectedStream(symbol)) {
                    alignRefused = true;
                    continue;
                }
            } else if (dynamic_cast<DI_SymbolTextComp*>(c)) {
                continue;
            }
            kept->AddTail(c);
        }
        // The action owns its list: the unfiltered one goes when the filtered one replaces it.
        action->SetCompList(kept);
        delete list;
        list = kept;
        if (alignRefused)
            tav::host().messageBox("Symbols with connected streams will not be aligned.", "",
                                   tav::MbOk);
    }

    // 5. Each component of the list.
    const std::string lastCopy = tav::getProfileString("Recent File List", "LastCopyFile", "");
    const char* jobFile = infile[0] ? Get_Job_File(infile) : nullptr;
    const bool sameJob = jobFile && tav::iequals(lastCopy, jobFile);
    // A paste records which copied id became which new one.
    if (id == PasteActionId) {
        CleanCrossRefStreamIDs();
        CleanCrossRefUopIDs();
    }
    if (list) {
        // The list grows while it is walked: new decorations are visited too, which adds nothing.
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            DI_Component* c = list->At(pos);
            if (auto* symbol = dynamic_cast<DI_SymbolComp*>(c)) {
                if (id == CutActionId || id == DeleteActionId) {
                    SetFlowsheetModifiedFlag(1);
                    addOnce(*list, FindIDComp(symbol));
                    addOnce(*list, FindLabelComp(symbol));
                    if (userId(symbol) > 0 && m_bPFDFile == 0)
                        SetDelUopID(userId(symbol));
                } else if (id == MoveActionId) {
                    addOnce(*list, FindIDComp(symbol));
                    addOnce(*list, FindLabelComp(symbol));
                    CRect box = symbol->GetBoundingRect();
                    box.left -= 10;
                    box.top -= 10;
                    box.right += 10;
                    box.bottom += 10;
                    if (DI_CompList* links = symbol->GetConnectedLinks()) {
                        for (POSITION lp = links->GetHeadPosition(); lp;) {
                            auto* link = dynamic_cast<DI_LinkComp*>(links->At(lp));
                            if (!link)
                                continue;
                            const std::vector<CPoint> points = link->GetVertices();
                            if (points.empty() || !box.PtInRect(points.front()))
                                continue;
                            addOnce(*list, FindIDComp(link));
                            addOnce(*list, FindLabelComp(link));
                            addOnce(*list, FindStreamTPBoxComp(link));
                        }
                        delete links;
                    }
                } else if (id == PasteActionId) {
                    SetFlowsheetModifiedFlag(1);
                    if (tav::GetUnitTypeFromSymbolName(symbol->GetName()) > 0 && !isIdBox(symbol)) {
                        int oldId = 0;
                        int newId = 0;
                        DI_SymbolComp* box = PasteUopBox(symbol, 0, 0, oldId, newId);
                        if (oldId > 0 && newId > 0 && m_bPFDFile == 0) {
                            AddCrossRefUops(short(oldId), short(newId));
                            if (sameJob)
                                Copy_UnitOp(short(oldId), short(newId));
                            else if (!lastCopy.empty())
                                CopyDrawnUnitOpFromJob(
                                    lastCopy.c_str(), short(oldId), short(newId),
                                    short(tav::GetUnitTypeFromSymbolName(symbol->GetName())));
                        }
                        addOnce(*list, box);
                        if (action->GetView())
                            action->GetView()->SetLastPlacedSymbol(symbol);
                    }
                } else if (id == ScaleActionId && GetScaleXYProportional()) {
                    auto* scale = dynamic_cast<DI_ScaleAct*>(action);
                    float sx = 1.0f;
                    float sy = 1.0f;
                    if (scale) {
                        scale->GetScale(sx, sy);
                        const bool mirror =
                            (sx == -1.0f && sy == 1.0f) || (sx == 1.0f && sy == -1.0f);
                        if (!mirror)
                            scale->SetScale((sx + sy) / 2.0f, (sx + sy) / 2.0f);
                    }
                }
            } else if (auto* link = dynamic_cast<DI_LinkComp*>(c)) {
                if (id == PasteActionId) {
                    const int oldId = userId(link);
                    int newId = 0;
                    DI_SymbolComp* box = PasteStreamBox(link, 0, 0, newId);
                    if (oldId > 0 && newId > 0 && m_bPFDFile == 0) {
                        if (sameJob)
                            Copy_Stream(short(oldId), short(newId));
                        AddCrossRefStreams(short(oldId), short(newId));
                    }
                    addOnce(*list, box);
                    continue;
                }
                if (id == DeleteActionId) {
                    SetFlowsheetModifiedFlag(1);
                    if (userId(link) > 0 && m_bPFDFile == 0)
                        SetDelStrID(userId(link));
                }
                addOnce(*list, FindIDComp(link));
                addOnce(*list, FindLabelComp(link));
                addOnce(*list, FindStreamTPBoxComp(link));
            } else if (dynamic_cast<DI_Composite*>(c)) {
                if (dynamic_cast<DI_ScaleAct*>(action)) {
                    if (!ExecuteAct(action))
                        delete action;
                    return;
                }
                if (dynamic_cast<DI_FontAct*>(action)) {
                    // Data boxes are rebuilt by their tables, never refonted in place.
                    if (dynamic_cast<CXLSBoxSettings*>(c->GetUserData()))
                        tav::host().messageBox("Cannot change fonts for Excel data ranges, "
                                               "scale the boxes instead.",
                                               "", tav::MbOk);
                    else if (c->GetUserData())
                        tav::host().messageBox("Cannot change fonts for stream and unit data "
                                               "boxes, scale the boxes instead.",
                                               "", tav::MbOk);
                    delete action;
                    return;
                }
            }
        }
    }

    // 6, 7.
    if (id == UndoActionId || id == RedoActionId)
        SetFlowsheetModifiedFlag(1);
    const bool pasted = id == PasteActionId && m_bPFDFile == 0;
    if (!ExecuteAct(action))
        delete action;
    // The pasted units name their pasted partners instead of the originals.
    if (pasted)
        for (short unit : tav::allUnitIds())
            (void)UpdateParameterIDs(unit);
    tav::ClearReservedUnitOpIDs();
    tav::ClearReservedStreamIDs();
}

int CLoggerDoc::ProcessDbl(void*, DI_Component* component, CPoint, unsigned)
{
    if (m_bSimulationMode == 0 && UseSingleMode == 0)
        return 1;
    // A stream opens the stream editor grid on itself, when the job has components to edit.
    auto editStream = [this](int id) {
        if (id > 0 && No_Of_Components() > 0) {
            const short stream = short(id);
            // A feed given new values leaves the units after it waiting for a calculation: the
            // last run's verdict goes, as after a unit's edit.
            const tav::FollowEdits follow;
            if (Ed_Str(&stream, 1) == 1)
                ShowStreamNames({stream});
        }
    };
    if (auto* link = dynamic_cast<DI_LinkComp*>(component); link && m_bPFDFile == 0) {
        editStream(userId(link));
        return 1;
    }
    if (auto* symbol = dynamic_cast<DI_SymbolComp*>(component); symbol && m_bPFDFile == 0) {
        if (nameHas(symbol, "strm_id")) {
            editStream(shownId(symbol));
            return 1;
        }
        int unit = 0;
        if (nameHas(symbol, "unit_id"))
            unit = shownId(symbol);
        else
            unit = userId(symbol);
        if (unit > 0)
            Edit_Uop(short(unit));
    }
    return 1;
}
