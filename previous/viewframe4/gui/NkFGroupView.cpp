// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet-group view: its commands, the routing of streams, the adding, copying and
/// swapping of unit operations, moving with streams attached, IDs, labels and the cut flag.
#include "previous/viewframe4/gui/NkFGroupView.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkUIntArray.h"
#include "basekit/SysKeys.h"
#include "platform/WindowMessages.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkHilite.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/StreamChildren.h"
#include "previous/flowshapes4/UnitOpChildren.h"
#include "previous/flowshapes4/gui/TagOptionDialogs.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/NkGrid.h"
#include "previous/viewframe4/NkZoom.h"
#include "previous/viewframe4/gui/PaintBoxOptsDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace vq4 {

namespace {

/// The tag shapes of the drawing whose owner is the object.
template <class Child, class Owner>
std::vector<Child*> tagsOf(NkShapeList* shapes, const Owner* owner)
{
    std::vector<Child*> tags;
    if (!shapes)
        return tags;
    for (POSITION pos = shapes->GetHeadPosition(); pos;)
        if (auto* tag = dynamic_cast<Child*>(shapes->GetNextShape(pos)))
            if (tag->GetParent() == owner)
                tags.push_back(tag);
    return tags;
}

/// The flowsheet views alive, for FindFSheetView.
std::vector<NkFSheetView*>& sheetViews();

bool isVerticalPort(const NkIOPoint* p)
{
    return p && p->vertical == 1;
}

} // namespace

NkFGroupView::NkFGroupView(QWidget* parent)
    : NkSymbolView(parent)
    , savedInletSwitch(SwitchInletsOff())
    , savedOutletSwitch(SwitchOutletsOff())
{}

NkFGroupView::~NkFGroupView()
{
    SetInletSwitch(savedInletSwitch);
    SetOutletSwitch(savedOutletSwitch);
    delete rerouteStream;
    delete selectionDialog;
}

bool NkFGroupView::event(QEvent* e)
{
    if (e->type() == PostedMessage::eventType()) {
        auto* m = static_cast<PostedMessage*>(e);
        if (m->m_message == 1825) {
            OnEndSelectCutStreams(m->m_wParam);
            return true;
        }
        if (m->m_message == 2084) {
            OnAddStreamLabel(reinterpret_cast<NkStream*>(m->m_lParam));
            return true;
        }
    }
    return NkSymbolView::event(e);
}

void NkFGroupView::OnInitialUpdate()
{
    NkSymbolView::OnInitialUpdate();
    if (m_document && m_document->GetAssembly())
        SetCurAssembly(m_document->GetAssembly());
}

bool NkFGroupView::OnUpdateAddUnitOp() const
{
    return GetUnitOpTable() && GetUnitOpTable()->GetMasterTable()->GetSize() > 0;
}

bool NkFGroupView::OnUpdateAddStreams() const
{
    NkFGroupAssembly* group = GetCurFGroupAssembly();
    return group && group->GetUnitOpCount() > 0;
}

bool NkFGroupView::OnUpdateSwapUnitOp() const
{
    return OnUpdateAddStreams();
}

bool NkFGroupView::OnUpdateFindUnitOp() const
{
    return OnUpdateAddStreams();
}

bool NkFGroupView::OnUpdateFindStream() const
{
    NkFGroupAssembly* group = GetCurFGroupAssembly();
    return group && group->GetStreamCount() > 0;
}

bool NkFGroupView::OnUpdateRerouteStream() const
{
    return OnUpdateFindStream();
}

bool NkFGroupView::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    case 42850:
        return OnUpdateAddUnitOp();
    case 42851:
        return OnUpdateAddStreams();
    case 42886:
        return OnUpdateSwapUnitOp();
    case 43487:
        return OnUpdateFindUnitOp();
    case 42885:
        return OnUpdateRerouteStream();
    case 43483:
        return OnUpdateFindStream();
    case 42878:
    case 42876:
    case 42901:
    case 42911:
    case 42912:
    case 42877:
    case 42902:
    case 43554:
    case 43629:
    case 42888:
    case 43058:
        return hilite != nullptr;
    case 43641:
        return OnUpdateSelectCutStreams();
    default:
        return NkSymbolView::IsCommandEnabled(id);
    }
}

bool NkFGroupView::OnCommand(unsigned id)
{
    if (!IsCommandEnabled(id))
        return false;
    switch (id) {
    case 42783:
        OnMoveObjects();
        return true;
    case 42811:
        OnPopupMoveObject();
        return true;
    case 42850:
        OnAddUnitOp();
        return true;
    case 42886:
        OnSwapUnitOp();
        return true;
    case 42878:
        OnPopupCopyUnitOp();
        return true;
    case 42851:
        OnAddStreams();
        return true;
    case 42891:
        OnStreamIDOptions();
        return true;
    case 42892:
        OnUnitOpIDOptions();
        return true;
    case 42904:
        OnStreamLabelOptions();
        return true;
    case 42903:
        OnUnitOpLabelOptions();
        return true;
    case 42876:
        OnPopupChangeStreamID();
        return true;
    case 42901:
        OnPopupChangeUnitOpID();
        return true;
    case 42911:
        OnPopupAddStreamLabel();
        return true;
    case 42912:
        OnPopupAddUnitOpLabel();
        return true;
    case 42877:
        OnPopupChangeStreamLabel();
        return true;
    case 42902:
        OnPopupChangeUnitOpLabel();
        return true;
    case 42887:
        OnStreamOptions();
        return true;
    case 43554:
        OnPopupUpdateStreamPaintBox();
        return true;
    case 43629:
        OnPopupUserCutStream();
        return true;
    case 43483:
        OnFindStream();
        return true;
    case 43487:
        OnFindUnitOp();
        return true;
    case 42885:
        OnRerouteStream();
        return true;
    case 42888:
        OnPopupRerouteStream();
        return true;
    case 43641:
        OnSelectCutStreams();
        return true;
    case 43058:
        OnPopupSelUnitOpModel();
        return true;
    case 57648:
        tav::postWindowMessage(0x0111, 42846, 0);
        return true;
    default:
        return NkSymbolView::OnCommand(id);
    }
}

void NkFGroupView::ResetMouse()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkFGroupView::LBDownQuickMoveObject),
                Fn(&NkFGroupView::LBDownQuickMoveObject), none, &NkBaseView::RBDownSetHilite, none,
                &NkBaseView::RBUpPopupMenu);
}

// ---- Adding and deleting ----

NkStream* NkFGroupView::AddNewStream(NkStream* stream)
{
    NkFGroupAssembly* group = GetCurFGroupAssembly();
    if (!stream || !group)
        return stream;
    group->AddStream(stream);
    stream->Invalidate(this);
    DocumentChanged(stream);
    for (NkStreamChild* tag : tagsOf<NkStreamChild>(GetShapeList(), stream))
        tag->Invalidate(this);
    return stream;
}

NkUnitOp* NkFGroupView::AddNewUnitOp(NkUnitOp* unitOp)
{
    NkFGroupAssembly* group = GetCurFGroupAssembly();
    if (!unitOp || !group)
        return unitOp;
    group->AddUnitOp(unitOp);
    unitOp->Invalidate(this);
    DocumentChanged(unitOp);
    for (NkUnitOpChild* tag : tagsOf<NkUnitOpChild>(GetShapeList(), unitOp))
        tag->Invalidate(this);
    viewport()->repaint();
    return unitOp;
}

void NkFGroupView::DeleteShape(NkShape* shape)
{
    NkFGroupAssembly* group = GetCurFGroupAssembly();
    if (auto* stream = dynamic_cast<NkStream*>(shape); stream && group) {
        for (NkStreamChild* tag : tagsOf<NkStreamChild>(GetShapeList(), stream))
            DeleteFromShapeList(tag);
        // The ports let the stream go, so that they count as free again.
        if (NkIOPoint* from = stream->GetFromIOPoint(); from && from->stream == stream)
            from->stream = nullptr;
        if (NkIOPoint* to = stream->GetToIOPoint(); to && to->stream == stream)
            to->stream = nullptr;
        group->RemoveStream(stream);
    } else if (auto* unit = dynamic_cast<NkUnitOp*>(shape); unit && group) {
        for (NkUnitOpChild* tag : tagsOf<NkUnitOpChild>(GetShapeList(), unit))
            DeleteFromShapeList(tag);
        for (NkIOPoint& p : unit->GetInletArray())
            if (NkStream* s = p.stream)
                DeleteFromShapeList(s);
        for (NkIOPoint& p : unit->GetOutletArray())
            if (NkStream* s = p.stream)
                DeleteFromShapeList(s);
        group->RemoveUnitOp(unit);
    } else if (auto* label = dynamic_cast<NkStreamLabel*>(shape)) {
        if (NkStream* s = label->GetParent()) {
            s->SetLabelEmpty();
            s->RemoveChild(label);
        }
    } else if (auto* ulabel = dynamic_cast<NkUnitOpLabel*>(shape)) {
        if (NkUnitOp* u = ulabel->GetParent()) {
            u->SetLabelEmpty();
            u->RemoveChild(ulabel);
        }
    } else if (auto* stag = dynamic_cast<NkStreamChild*>(shape)) {
        if (NkStream* s = stag->GetParent())
            s->RemoveChild(stag);
    } else if (auto* utag = dynamic_cast<NkUnitOpChild*>(shape)) {
        if (NkUnitOp* u = utag->GetParent())
            u->RemoveChild(utag);
    }
    NkSymbolView::DeleteShape(shape);
}

// ---- Connection points ----

NkIOPoint* NkFGroupView::GetClosestInlet(const CPoint& point, unsigned radius)
{
    unsigned limit = radius ? radius * radius : UINT_MAX;
    toPoint = nullptr;
    CRect view;
    GetLogClientRect(view);
    NkUnitOpList* units = GetUnitOpList();
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;) {
        NkUnitOp* unit = units->GetNextUnitOp(pos);
        std::vector<NkIOPoint>& inlets = unit->GetInletArray();
        for (std::size_t i = 0; i < inlets.size(); ++i) {
            NkIOPoint& p = inlets[i];
            if (p.stream || !view.PtInRect(p.location))
                continue;
            const unsigned d = CalcDistSq(p.location, point);
            if (d < limit) {
                limit = d;
                toUnitRecID = unit->GetRecID();
                toInletIndex = int(i);
                toUnit = unit;
                toPoint = &p;
            }
        }
    }
    return toPoint;
}

NkIOPoint* NkFGroupView::GetClosestOutlet(const CPoint& point, unsigned radius)
{
    unsigned limit = radius ? radius * radius : UINT_MAX;
    fromPoint = nullptr;
    CRect view;
    GetLogClientRect(view);
    NkUnitOpList* units = GetUnitOpList();
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;) {
        NkUnitOp* unit = units->GetNextUnitOp(pos);
        std::vector<NkIOPoint>& outlets = unit->GetOutletArray();
        for (std::size_t i = 0; i < outlets.size(); ++i) {
            NkIOPoint& p = outlets[i];
            if (p.stream || !view.PtInRect(p.location))
                continue;
            const unsigned d = CalcDistSq(p.location, point);
            if (d < limit) {
                limit = d;
                fromUnitRecID = unit->GetRecID();
                fromOutletIndex = int(i);
                fromUnit = unit;
                fromPoint = &p;
            }
        }
    }
    return fromPoint;
}

int NkFGroupView::AvailableIOPoints()
{
    if (!GetClosestInlet(CPoint(0, 0), 0)) {
        BeepMsgBox(42880, 0, 48, 0);
        return 0;
    }
    if (!GetClosestOutlet(CPoint(0, 0), 0)) {
        BeepMsgBox(42881, 0, 48, 0);
        return 0;
    }
    return 1;
}

void NkFGroupView::DrawIOPoint(NkIOPoint* point)
{
    if (!point)
        return;
    markedPoint = point;
    viewport()->update();
}

void NkFGroupView::UndrawIOPoint()
{
    if (!markedPoint)
        return;
    markedPoint = nullptr;
    viewport()->update();
}

// ---- Adding streams ----

void NkFGroupView::OnAddStreams()
{
    if (!AvailableIOPoints())
        return;
    SetHilite(nullptr);
    NewMouseCursor(268);
    SelectOutletFns();
}

void NkFGroupView::SelectOutletFns()
{
    UpdateMainHelpPane(42879);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(Fn(&NkFGroupView::MouseMoveSelectOutlet), Fn(&NkFGroupView::LBDownSelectOutlet),
                Fn(&NkFGroupView::LBDownSelectOutlet), none, Fn(&NkFGroupView::RBDownSelectOutlet),
                Fn(&NkFGroupView::RBDownSelectOutlet), none);
}

void NkFGroupView::RouteStreamFns()
{
    UpdateMainHelpPane(42882);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(Fn(&NkFGroupView::MouseMoveRouteStream), Fn(&NkFGroupView::LBDownRouteStream),
                Fn(&NkFGroupView::LBDownRouteStream), none, Fn(&NkFGroupView::RBDownRouteStream),
                Fn(&NkFGroupView::RBDownRouteStream), none);
}

namespace {

std::string unitName(NkUnitOp* unit)
{
    if (!unit)
        return std::string();
    if (!unit->GetLabel().empty())
        return unit->GetLabel();
    NkAssembly* a = unit->GetAssembly();
    return a ? a->GetAssemblyName() : std::string();
}

std::string selectedText(const std::string& port, NkUnitOp* unit)
{
    char text[256];
    std::snprintf(text, sizeof text, tav::res::loadString(42883).c_str(), port.c_str(),
                  unitName(unit).c_str());
    return text;
}

} // namespace

void NkFGroupView::MouseMoveSelectOutlet(const CPoint&, const CPoint& l)
{
    const unsigned radius = unsigned(32 * (grid ? grid->GetHitRadius() : 4));
    NkIOPoint* found = GetClosestOutlet(l, radius);
    if (found == markedPoint)
        return;
    UndrawIOPoint();
    DrawIOPoint(found);
    if (found) {
        auto* outlet = dynamic_cast<NkOutlet*>(found->port);
        SetPane0Text(selectedText(outlet ? outlet->GetOutletName() : std::string(), fromUnit));
    } else {
        SetPane0Text(42879);
    }
}

void NkFGroupView::LBDownSelectOutlet(const CPoint&, const CPoint&)
{
    if (markedPoint)
        SelectVisibleOutlet();
}

void NkFGroupView::RBDownSelectOutlet(const CPoint& d, const CPoint& l)
{
    UndrawIOPoint();
    RBDownCancel(d, l);
}

void NkFGroupView::SelectVisibleOutlet()
{
    fromPoint = markedPoint;
    SetCursorPos(fromPoint->location);
    delete segmentList;
    segmentList = new NkShapeList;
    delete newShape;
    auto* flex = new NkFlexLine(GetStreamVals(), isVerticalPort(fromPoint));
    newShapeAnchor = fromPoint->location;
    flex->AnchorExtent(newShapeAnchor, newShapeAnchor);
    newShape = flex;
    UndrawIOPoint();
    RouteStreamFns();
}

void NkFGroupView::MouseMoveRouteStream(const CPoint&, const CPoint& l)
{
    auto* flex = static_cast<NkFlexLine*>(newShape);
    if (!flex || flex->GetEnd() == l)
        return;
    flex->DrawXOR(AsCView());
    const unsigned radius = unsigned(32 * (grid ? grid->GetHitRadius() : 4));
    NkIOPoint* found = GetClosestInlet(l, radius);
    if (found != markedPoint) {
        UndrawIOPoint();
        DrawIOPoint(found);
        if (found) {
            auto* inlet = dynamic_cast<NkInlet*>(found->port);
            SetPane0Text(selectedText(inlet ? inlet->GetInletName() : std::string(), toUnit));
        } else {
            SetPane0Text(42882);
        }
    }
    flex->AnchorExtent(newShapeAnchor, l);
    flex->DrawXOR(AsCView());
}

void NkFGroupView::LBDownRouteStream(const CPoint&, const CPoint& l)
{
    auto* flex = static_cast<NkFlexLine*>(newShape);
    if (!flex || !segmentList)
        return;
    flex->DrawXOR(AsCView());
    auto segment = [this](const CPoint& a, const CPoint& b) {
        auto* line = new NkLine(GetStreamVals());
        line->SetExtent(a, b);
        segmentList->AddShape(line);
    };
    if (!markedPoint) {
        // A bend: the first leg of the rubber line is kept, a new line turns from its corner.
        const CPoint corner = flex->GetFlexPoint();
        segment(flex->GetStart(), corner);
        auto* next = new NkFlexLine(GetStreamVals(), !flex->GetVertical());
        newShapeAnchor = corner;
        next->AnchorExtent(newShapeAnchor, l);
        delete flex;
        newShape = next;
        next->DrawXOR(AsCView());
        viewport()->update();
        return;
    }
    NkIOPoint* inlet = markedPoint;
    toPoint = inlet;
    const CPoint I = inlet->location;
    CPoint S = flex->GetStart();
    CPoint C = S;
    if (isVerticalPort(inlet)) {
        if (flex->GetVertical()) {
            C.y = C.y + ((I.y - S.y) >> 1);
            segment(S, C);
            S = C;
        }
        C.x = I.x;
    } else {
        if (!flex->GetVertical()) {
            C.x = C.x + ((I.x - S.x) >> 1);
            segment(S, C);
            S = C;
        }
        C.y = I.y;
    }
    segment(S, C);
    segment(C, I);
    delete flex;
    newShape = nullptr;
    UndrawIOPoint();

    std::vector<CPoint> points;
    for (POSITION pos = segmentList->GetHeadPosition(); pos;) {
        NkShape* s = segmentList->GetNextShape(pos);
        if (points.empty())
            points.push_back(s->GetStart());
        points.push_back(s->GetEnd());
    }
    delete segmentList;
    segmentList = nullptr;
    auto* stream =
        new NkStream(GetStreamVals(), unsigned(points.size()), points.data(), fromUnitRecID,
                     fromOutletIndex, fromPoint, toUnitRecID, toInletIndex, toPoint);
    const bool reroute = rerouteStream != nullptr;
    if (reroute) {
        stream->SetRecID(rerouteStream->GetRecID());
        stream->SetUserID(rerouteStream->GetUserID());
        stream->SetLabel(rerouteStream->GetLabel());
        if (rerouteStream->IsUserCutStream())
            stream->SetUserCutFlag();
        delete rerouteStream;
        rerouteStream = nullptr;
    }
    AddNewStream(stream);
    if (reroute) {
        SetHilite(nullptr);
        RunStep(endFn);
    } else if (GetClosestInlet(CPoint(0, 0), 0) && GetClosestOutlet(CPoint(0, 0), 0)) {
        SelectOutletFns();
    } else {
        DeactivateMouse();
    }
}

void NkFGroupView::RBDownRouteStream(const CPoint&, const CPoint&)
{
    auto* flex = static_cast<NkFlexLine*>(newShape);
    if (!flex)
        return;
    flex->DrawXOR(AsCView());
    if (!segmentList || segmentList->IsEmpty()) {
        delete segmentList;
        segmentList = nullptr;
        SetCursorPos(flex->GetStart());
        delete flex;
        newShape = nullptr;
        UndrawIOPoint();
        if (rerouteStream) {
            // The stream goes back as it was before the reroute.
            NkStream* back = rerouteStream;
            rerouteStream = nullptr;
            if (NkUnitOp* from = GetCurFGroupAssembly()->FindUnitOp(back->GetFromUnitID())) {
                auto& outlets = from->GetOutletArray();
                const int i = back->GetFromOutlet();
                if (i >= 0 && i < int(outlets.size()))
                    back->SetOutlet(i, &outlets[std::size_t(i)]);
            }
            if (NkUnitOp* to = GetCurFGroupAssembly()->FindUnitOp(back->GetToUnitID())) {
                auto& inlets = to->GetInletArray();
                const int i = back->GetToInlet();
                if (i >= 0 && i < int(inlets.size()))
                    back->SetInlet(i, &inlets[std::size_t(i)]);
            }
            AddNewStream(back);
            DeactivateMouse();
        } else {
            SelectOutletFns();
        }
        return;
    }
    NkShape* last = segmentList->RemoveLastShape();
    last->DrawXOR(AsCView());
    auto* next = new NkFlexLine(GetStreamVals(), !flex->GetVertical());
    newShapeAnchor = last->GetStart();
    const CPoint corner = flex->GetFlexPoint();
    SetCursorPos(corner);
    next->AnchorExtent(newShapeAnchor, corner);
    delete last;
    delete flex;
    newShape = next;
    next->DrawXOR(AsCView());
}

// ---- Unit operations ----

NkUnitOpAssembly* NkFGroupView::chooseUnitType(unsigned captionId)
{
    NkAssemblyTable* table = GetUnitOpTable();
    NkAssemblyArray* master = table ? table->GetMasterTable() : nullptr;
    if (!master)
        return nullptr;
    const int inlets = SwitchInletsOn();
    const int outlets = SwitchOutletsOn();
    int index = -1;
    const int answer = SelectAssembly(master, captionId, index);
    SetInletSwitch(inlets);
    SetOutletSwitch(outlets);
    if (answer != 1 || index < 0 || index >= master->GetSize())
        return nullptr;
    return dynamic_cast<NkUnitOpAssembly*>(master->GetAt(index));
}

void NkFGroupView::showLocationPrompt(const std::string& title)
{
    SetPane0Text(tav::res::loadString(42802) + title);
}

void NkFGroupView::setPlacementFns(MouseFn lDown, unsigned cursorId)
{
    NewMouseCursor(cursorId);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, lDown, lDown, none, &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel,
                none);
}

void NkFGroupView::OnAddUnitOp()
{
    NkUnitOpAssembly* type = chooseUnitType(42858);
    if (!type)
        return;
    unitOpToAdd = type;
    AddUnitOpFns();
}

void NkFGroupView::AddUnitOpFns()
{
    SetHilite(nullptr);
    setPlacementFns(Fn(&NkFGroupView::LBDownAddUnitOp), 269);
    std::string title;
    unitOpToAdd->GetTitle(title);
    showLocationPrompt(title);
}

void NkFGroupView::LBDownAddUnitOp(const CPoint&, const CPoint& l)
{
    if (!unitOpToAdd)
        return;
    auto* unit = new NkUnitOp(GetShapeVals(), unitOpToAdd);
    unit->SetLocation(l);
    AddNewUnitOp(unit);
    DeactivateMouse();
    // The type dialog opens again for the next unit; Cancel there ends adding.
    QTimer::singleShot(0, this, [this] { OnCommand(42850); });
}

void NkFGroupView::OnPopupCopyUnitOp()
{
    auto* unit = dynamic_cast<NkUnitOp*>(GetHilitedShape());
    if (!unit)
        return;
    std::string title;
    if (NkAssembly* a = unit->GetAssembly())
        a->GetTitle(title);
    showLocationPrompt(title);
    setPlacementFns(Fn(&NkFGroupView::LBDownCopyUnitOp), 269);
}

void NkFGroupView::LBDownCopyUnitOp(const CPoint&, const CPoint& l)
{
    auto* unit = dynamic_cast<NkUnitOp*>(GetHilitedShape());
    if (unit) {
        const int g = grid ? grid->GetGridSize() : 32;
        const CPoint at = unit->GetLocation();
        auto* copy = new NkUnitOp(*unit, CPoint(l.x + at.x % g, l.y + at.y % g));
        AddNewUnitOp(copy);
        CopyUnitOpData(copy, unit);
    }
    DeactivateMouse();
}

void NkFGroupView::OnSwapUnitOp()
{
    SetHilite(nullptr);
    NewMouseCursor(256);
    SwapUnitOpFns();
}

void NkFGroupView::SwapUnitOpFns()
{
    UpdateMainHelpPane(42886);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkFGroupView::LBDownSwapUnitOp), Fn(&NkFGroupView::LBDownSwapUnitOp),
                none, &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
}

void NkFGroupView::LBDownSwapUnitOp(const CPoint& d, const CPoint&)
{
    NkUnitOpList* units = GetUnitOpList();
    if (!units)
        return;
    std::unique_ptr<CDC> dc = viewHooks().clientDC(AsCView());
    NkUnitOp* unit = units->HitTest(dc.get(), d, grid ? grid->GetHitRadius() : 4);
    if (!unit)
        return;
    SetHilite(unit);
    delete mouseCursor;
    mouseCursor = nullptr;
    SetPane0Text(43158);
    NkUnitOpAssembly* type = chooseUnitType(43156);
    if (type) {
        replacementUnitOp = type;
        lButtonDownFn = Fn(&NkFGroupView::LBDownReplaceUnitOp);
        lButtonDblClkFn = Fn(&NkFGroupView::LBDownReplaceUnitOp);
        std::string title;
        type->GetTitle(title);
        showLocationPrompt(title);
    }
    NewMouseCursor(269);
}

void NkFGroupView::LBDownReplaceUnitOp(const CPoint&, const CPoint& l)
{
    auto* old = dynamic_cast<NkUnitOp*>(GetHilitedShape());
    if (!old || !replacementUnitOp)
        return;
    auto* unit = new NkUnitOp(GetShapeVals(), replacementUnitOp);
    unit->SetLocation(l);
    unit->SetRecID(old->GetRecID());
    old->SetRecID(0xFFFF);
    unit->SetUserID(old->GetUserID());
    unit->SetLabel(old->GetLabel());
    AddNewUnitOp(unit);
    RelinkStreams(unit, old);
    RelocateStreamIDs(unit);
    DeleteHilitedShape();
    DeactivateMouse();
}

void NkFGroupView::RelinkStreams(NkUnitOp* newUnit, NkUnitOp* oldUnit)
{
    for (int pass = 0; pass < 2; ++pass) {
        const bool outlets = pass == 0;
        std::vector<NkIOPoint>& olds =
            outlets ? oldUnit->GetOutletArray() : oldUnit->GetInletArray();
        std::vector<NkIOPoint>& news =
            outlets ? newUnit->GetOutletArray() : newUnit->GetInletArray();
        const std::size_t nOld = olds.size(), nNew = news.size();
        std::size_t i = 0;
        std::vector<NkStream*> surplus;
        for (NkIOPoint& o : olds) {
            NkStream* s = o.stream;
            if (!s) {
                if (nNew >= nOld)
                    ++i;
                continue;
            }
            if (nNew < nOld && i == nNew) {
                o.stream = nullptr;
                surplus.push_back(s);
                continue;
            }
            if (i >= nNew)
                break;
            NkIOPoint& n = news[i];
            n.stream = s;
            o.stream = nullptr;
            if (outlets) {
                s->SetOutlet(int(i), &n);
                RelinkStreamToOutlet(&n);
            } else {
                s->SetInlet(int(i), &n);
                RelinkStreamToInlet(&n);
            }
            ++i;
        }
        for (NkStream* s : surplus) {
            PrintfMsgBox(42890, s->GetUserID());
            // The stream no longer holds the old port: only its other end lets it go.
            if (outlets)
                s->SetOutlet(s->GetFromOutlet(), nullptr);
            else
                s->SetInlet(s->GetToInlet(), nullptr);
            DeleteFromShapeList(s);
        }
    }
}

namespace {

/// Moves the end point E (index e) of the stream to the port, its neighbour C (index c) along,
/// B (index b) telling the direction of a zero-length last segment.
void relinkEnd(NkFGroupView* view, NkStream* s, const CPoint& to, bool atStart)
{
    const unsigned n = s->GetPCount();
    CPoint* P = s->GetEndPoints();
    if (n < 2 || !P)
        return;
    const unsigned e = atStart ? 0 : n - 1;
    const unsigned c = atStart ? 1 : n - 2;
    s->Invalidate(view);
    CPoint& E = P[e];
    CPoint& C = P[c];
    bool vertical = false;
    if (!(E == C))
        vertical = C.x == E.x;
    else if (n >= 3)
        vertical = P[atStart ? 2 : n - 3].y == C.y;
    E = to;
    if (n >= 3) {
        if (vertical)
            C = CPoint(E.x, C.y);
        else
            C = CPoint(C.x, E.y);
    }
    s->AdjustExtent(view);
    s->Invalidate(view);
}

} // namespace

void NkFGroupView::RelinkStreamToInlet(NkIOPoint* point)
{
    if (point && point->stream)
        relinkEnd(this, point->stream, point->location, false);
}

void NkFGroupView::RelinkStreamToOutlet(NkIOPoint* point)
{
    if (point && point->stream)
        relinkEnd(this, point->stream, point->location, true);
}

int NkFGroupView::RelocateStreamIDs(NkUnitOp* unitOp)
{
    int redrawn = 0;
    NkFGroupAssembly* group = GetCurFGroupAssembly();
    auto relocate = [&](std::vector<NkIOPoint>& ports) {
        for (NkIOPoint& p : ports) {
            NkStream* s = p.stream;
            if (!s)
                continue;
            if (NkStreamChild* id = s->GetIDPtr()) {
                DeleteFromShapeList(id);
                group->AddStreamID(s);
            }
            if (GetStreamIDSwitch())
                if (NkStreamChild* id = s->GetIDPtr()) {
                    id->Invalidate(this);
                    redrawn = 1;
                }
        }
    };
    relocate(unitOp->GetOutletArray());
    relocate(unitOp->GetInletArray());
    return redrawn;
}

// ---- Moving ----

void NkFGroupView::LBDownQuickMoveObject(const CPoint& d, const CPoint& l)
{
    NkShape* hit = HitTest(d);
    if (!hit)
        return;
    SetHilite(hit == hilite ? hilite->GetShape() : hit);
    if (dynamic_cast<NkStream*>(GetHilitedShape())) {
        // A stream picked in the idle mode is rerouted; the view is idle again afterwards.
        NewMouseCursor(268);
        endFn = &NkBaseView::DeactivateMouse;
        RerouteHilitedStream();
        return;
    }
    NewMouseCursor(201);
    UpdateMainHelpPane(42783);
    finalizeFn = Step(&NkFGroupView::FinalizeMoveObjectFns);
    endFn = &NkBaseView::DeactivateMouse;
    MoveHilitedShape(hit, l);
}

void NkFGroupView::OnMoveObjects()
{
    NewMouseCursor(201);
    UpdateMainHelpPane(42783);
    MoveObjectFns();
}

void NkFGroupView::MoveObjectFns()
{
    SetHilite(nullptr);
    SetMoveObjectFns();
    SetUpdateMoveObjectFns();
}

void NkFGroupView::SetMoveObjectFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkFGroupView::LBDownMoveObject), Fn(&NkFGroupView::LBDownMoveObject),
                none, &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
}

void NkFGroupView::SetUpdateMoveObjectFns()
{
    finalizeFn = Step(&NkFGroupView::FinalizeMoveObjectFns);
    endFn = Step(&NkFGroupView::MoveObjectFns);
}

void NkFGroupView::FinalizeMoveObjectFns()
{
    mouseMoveFn = Fn(&NkFGroupView::MouseMoveMoveObject);
    lButtonUpFn = Fn(&NkFGroupView::LBUpMoveObject);
}

void NkFGroupView::OnPopupMoveObject()
{
    if (!hilite)
        return;
    NewMouseCursor(201);
    UpdateMainHelpPane(42783);
    SetPopupMoveObjectFns();
    SetUpdatePopupMoveObjectFns();
}

void NkFGroupView::SetPopupMoveObjectFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, &NkBaseView::LBDownPopupMoveShape, &NkBaseView::LBDownPopupMoveShape, none,
                &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
}

void NkFGroupView::SetUpdatePopupMoveObjectFns()
{
    finalizeFn = Step(&NkFGroupView::FinalizeMoveObjectFns);
    endFn = &NkBaseView::DeactivateMouse;
}

void NkFGroupView::LBDownMoveObject(const CPoint& d, const CPoint& l)
{
    NkShape* hit = HitTest(d);
    if (!hit)
        return;
    SetHilite(hit == hilite ? hilite->GetShape() : hit);
    if (dynamic_cast<NkStream*>(GetHilitedShape())) {
        RerouteHilitedStream();
        return;
    }
    MoveHilitedShape(hit, l);
}

void NkFGroupView::MouseMoveMoveObject(const CPoint& d, const CPoint& l)
{
    if (l == lastMovePoint)
        return;
    MouseMoveMoveShape(d, l);
    if (auto* unit = dynamic_cast<NkUnitOp*>(GetHilitedShape())) {
        for (NkIOPoint& p : unit->GetOutletArray())
            RelinkStreamToOutlet(&p);
        for (NkIOPoint& p : unit->GetInletArray())
            RelinkStreamToInlet(&p);
    }
}

void NkFGroupView::LBUpMoveObject(const CPoint& d, const CPoint& l)
{
    LBUpMoveShape(d, l);
}

// ---- Rerouting ----

void NkFGroupView::RerouteHilitedStream()
{
    auto* stream = dynamic_cast<NkStream*>(GetHilitedShape());
    if (!stream)
        return;
    CRect view;
    GetLogClientRect(view);
    NkIOPoint* from = stream->GetFromIOPoint();
    NkIOPoint* to = stream->GetToIOPoint();
    if (!from || !view.PtInRect(from->location)) {
        BeepMsgBox(42889, 0, 48, 0);
        DeactivateMouse();
        return;
    }
    const bool inletInView = to && view.PtInRect(to->location);
    if (!inletInView) {
        // A free inlet in view will do as the new end.
        NkIOPoint* keep = to;
        if (to)
            to->stream = nullptr;
        NkIOPoint* free = GetClosestInlet(CPoint(0, 0), 0);
        if (keep)
            keep->stream = stream;
        if (!free) {
            BeepMsgBox(42880, 0, 48, 0);
            DeactivateMouse();
            return;
        }
    }
    delete rerouteStream;
    rerouteStream = static_cast<NkStream*>(stream->Clone());
    fromUnitRecID = stream->GetFromUnitID();
    fromOutletIndex = stream->GetFromOutlet();
    fromUnit = GetCurFGroupAssembly()->FindUnitOp(fromUnitRecID);
    SetStreamVals(NkPaintBox(stream->GetPenColor(), stream->GetPenWidth(), stream->GetPenStyle(),
                             stream->GetFillColor(), 0xFFFF));
    SetHilite(nullptr);
    DeleteFromShapeList(stream);
    if (fromUnit) {
        auto& outlets = fromUnit->GetOutletArray();
        if (fromOutletIndex >= 0 && fromOutletIndex < int(outlets.size()))
            markedPoint = &outlets[std::size_t(fromOutletIndex)];
    }
    if (markedPoint)
        SelectVisibleOutlet();
}

void NkFGroupView::OnRerouteStream()
{
    NewMouseCursor(230);
    RerouteStreamFns();
}

void NkFGroupView::RerouteStreamFns()
{
    UpdateMainHelpPane(42885);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkFGroupView::LBDownRerouteStream),
                Fn(&NkFGroupView::LBDownRerouteStream), none, &NkBaseView::RBDownCancel,
                &NkBaseView::RBDownCancel, none);
    endFn = Step(&NkFGroupView::RerouteStreamFns);
}

void NkFGroupView::LBDownRerouteStream(const CPoint& d, const CPoint&)
{
    NkStreamList* streams = GetStreamList();
    if (!streams)
        return;
    std::unique_ptr<CDC> dc = viewHooks().clientDC(AsCView());
    NkStream* stream = streams->HitTest(dc.get(), d, grid ? grid->GetHitRadius() : 4);
    if (!stream)
        return;
    SetHilite(stream);
    NewMouseCursor(268);
    RerouteHilitedStream();
}

void NkFGroupView::OnPopupRerouteStream()
{
    if (!dynamic_cast<NkStream*>(GetHilitedShape()))
        return;
    endFn = &NkBaseView::DeactivateMouse;
    NewMouseCursor(268);
    RerouteHilitedStream();
}

// ---- Find ----

void NkFGroupView::zoomTo(const CPoint& centre, int size)
{
    zoomArray->Empty();
    SetCurZoom(zoomArray->AddZoom(centre, size));
}

void NkFGroupView::OnFindStream()
{
    if (!OnUpdateFindStream())
        return;
    NkIDDlg dialog(43484, 43485);
    if (dialog.DoModal() == 1) {
        const unsigned id = unsigned(dialog.GetID());
        NkStream* s = GetStreamList() ? GetStreamList()->FindStreamByUserID(id) : nullptr;
        if (!s) {
            PrintfMsgBox(43486, id);
        } else {
            CRect r;
            s->GetExtent(r);
            r.NormalizeRect();
            zoomTo(s->GetChildLoc(), std::max(512, (r.Width() + r.Height()) / 4));
        }
    }
    RestoreMainHelpPane();
}

void NkFGroupView::OnFindUnitOp()
{
    if (!OnUpdateFindUnitOp())
        return;
    NkIDDlg dialog(43488, 43489);
    if (dialog.DoModal() == 1) {
        const unsigned id = unsigned(dialog.GetID());
        NkUnitOp* u = GetUnitOpList() ? GetUnitOpList()->FindUnitOpByUserID(id) : nullptr;
        if (!u) {
            PrintfMsgBox(43490, id);
        } else {
            CRect r;
            u->GetExtent(r);
            r.NormalizeRect();
            zoomTo(u->GetLocation(), std::max(r.Width(), r.Height()));
        }
    }
    RestoreMainHelpPane();
}

// ---- Cut streams ----

bool NkFGroupView::OnUpdateSelectCutStreams() const
{
    return OnUpdateFindStream();
}

void NkFGroupView::OnSelectCutStreams()
{
    SetHilite(nullptr);
    NkStreamList* streams = GetStreamList();
    if (!streams)
        return;
    if (!selectionDialog) {
        NkUIntArray recIDs, userIDs;
        streams->GetStreamIDs(recIDs, userIDs);
        selectionDialog =
            new SelObjects(43254, 43642, 1825, this, NkUIntArray::KeepSorted | NkUIntArray::Toggle,
                           recIDs, userIDs, GetSelectCutStreamsKey());
        delete mouseCursor;
        mouseCursor = new MouseCursor(this, 230u, 0);
        // The list starts from the streams cut now (a pick toggles, so the text the dialog
        // kept from last time would take a cut stream out again).
        selectionDialog->setItemText(SelObjects::IdList, "");
        for (POSITION pos = streams->GetHeadPosition(); pos;) {
            NkStream* s = streams->GetNextStream(pos);
            if (s->IsUserCutStream())
                selectionDialog->AddToSelectedList(s->GetUserID());
        }
        selectionDialog->RefreshSelectedList();
    }
    SelectCutStreamsFns();
}

void NkFGroupView::SelectCutStreamsFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkFGroupView::LBDownSelectStreams), Fn(&NkFGroupView::LBDblClkSelectOK),
                none, none, none, none);
    UpdateMainHelpPane(43641);
}

void NkFGroupView::LBDownSelectStreams(const CPoint& d, const CPoint&)
{
    NkStreamList* streams = GetStreamList();
    if (!streams || !selectionDialog)
        return;
    std::unique_ptr<CDC> dc = viewHooks().clientDC(AsCView());
    if (NkStream* s = streams->HitTest(dc.get(), d, grid ? grid->GetHitRadius() : 4)) {
        SetHilite(s);
        selectionDialog->AddToSelectedList(s->GetUserID());
        SetHilite(nullptr);
    }
}

void NkFGroupView::LBDblClkSelectOK(const CPoint&, const CPoint&)
{
    if (selectionDialog)
        PostMessage4(selectionDialog, 0x0111, 998, 0);
}

void NkFGroupView::OnEndSelectCutStreams(long result)
{
    if (!selectionDialog)
        return;
    if (result == 1) {
        bool changed = false;
        NkStreamList* streams = GetStreamList();
        for (POSITION pos = streams ? streams->GetHeadPosition() : nullptr; pos;) {
            NkStream* s = streams->GetNextStream(pos);
            bool chosen = false;
            for (int i = 0; i < selectionDialog->selectedIDs.GetSize(); ++i)
                chosen = chosen || selectionDialog->selectedIDs.GetAt(i) == s->GetRecID();
            if (chosen == bool(s->IsUserCutStream()))
                continue;
            if (chosen)
                s->SetUserCutFlag();
            else
                s->ClearUserCutFlag();
            changed = true;
            if (NkStreamChild* id = s->GetIDPtr()) {
                id->Invalidate(this);
                id->RecalcExtent();
                id->Invalidate(this);
            }
        }
        if (changed && m_document)
            m_document->SetModifiedFlag(1);
    }
    SelObjects* dialog = selectionDialog;
    selectionDialog = nullptr;
    dialog->deleteLater();
    DeactivateMouse();
}

// ---- Unit models ----

void NkFGroupView::OnPopupSelUnitOpModel()
{
    auto* unit = dynamic_cast<NkUnitOp*>(GetHilitedShape());
    auto* type = unit ? dynamic_cast<NkUnitOpAssembly*>(unit->GetAssembly()) : nullptr;
    if (!type || !GetUnitOpTable())
        return;
    SelModelDlg dialog(43130, GetUopModelTable()->GetEditableTable(), type->GetModelName());
    if (dialog.DoModal() != 1)
        return;
    // Every unit of this type follows: the type itself is replaced in the job's table.
    auto* copy = static_cast<NkUnitOpAssembly*>(type->Clone());
    copy->SetModelName(dialog.m_name);
    GetUnitOpTable()->ChangeAssembly(copy);
    DocumentChanged(unit);
}

int NkFGroupView::OnAddStreamLabel(NkStream* stream)
{
    NkFGroupAssembly* group = GetCurFGroupAssembly();
    if (!stream || !group)
        return 0;
    if (m_document)
        m_document->SetModifiedFlag(1);
    group->AddStreamLabel(stream);
    if (NkStreamChild* label = stream->GetLabelPtr())
        label->Invalidate(this);
    return 0;
}

// ---- IDs, labels, pens, cut flag ----

void NkFGroupView::OnStreamIDOptions()
{
    IDOptsDlg dialog(42893);
    NkIDVals vals = GetStreamIDVals();
    const int was = GetStreamIDSwitch();
    dialog.SetDlgData(vals, was);
    if (dialog.DoModal() == 1) {
        int visible = 0, reseq = 0;
        dialog.GetDlgData(vals, visible, reseq);
        SetStreamIDVals(vals);
        SetStreamIDSwitch(visible);
        NkFGroupAssembly* group = GetCurFGroupAssembly();
        if (group && group->GetStreamCount() > 0 && (was || visible)) {
            if (m_document)
                m_document->SetModifiedFlag(1);
            group->ReseqStreamIDs(reseq);
            viewport()->update();
        }
    }
    RestoreMainHelpPane();
}

void NkFGroupView::OnUnitOpIDOptions()
{
    IDOptsDlg dialog(42894);
    NkIDVals vals = GetUnitOpIDVals();
    const int was = GetUnitOpIDSwitch();
    dialog.SetDlgData(vals, was);
    if (dialog.DoModal() == 1) {
        int visible = 0, reseq = 0;
        dialog.GetDlgData(vals, visible, reseq);
        SetUnitOpIDVals(vals);
        SetUnitOpIDSwitch(visible);
        NkFGroupAssembly* group = GetCurFGroupAssembly();
        if (group && group->GetUnitOpCount() > 0 && (was || visible)) {
            if (m_document)
                m_document->SetModifiedFlag(1);
            group->ReseqUnitOpIDs(reseq);
            viewport()->update();
        }
    }
    RestoreMainHelpPane();
}

void NkFGroupView::OnStreamLabelOptions()
{
    LabelOptsDlg dialog(42905);
    NkLabelVals vals = GetStreamLabelVals();
    const int was = GetStreamLabelSwitch();
    dialog.SetDlgData(vals, was);
    if (dialog.DoModal() == 1) {
        int visible = 0;
        dialog.GetDlgData(vals, visible);
        SetStreamLabelVals(vals);
        SetStreamLabelSwitch(visible);
        NkFGroupAssembly* group = GetCurFGroupAssembly();
        if (group && group->GetStreamCount() > 0 && (was || visible)) {
            if (m_document)
                m_document->SetModifiedFlag(1);
            group->UpdateStreamLabels();
            viewport()->update();
        }
    }
    RestoreMainHelpPane();
}

void NkFGroupView::OnUnitOpLabelOptions()
{
    LabelOptsDlg dialog(42906);
    NkLabelVals vals = GetUnitOpLabelVals();
    const int was = GetUnitOpLabelSwitch();
    dialog.SetDlgData(vals, was);
    if (dialog.DoModal() == 1) {
        int visible = 0;
        dialog.GetDlgData(vals, visible);
        SetUnitOpLabelVals(vals);
        SetUnitOpLabelSwitch(visible);
        NkFGroupAssembly* group = GetCurFGroupAssembly();
        if (group && group->GetUnitOpCount() > 0 && (was || visible)) {
            if (m_document)
                m_document->SetModifiedFlag(1);
            group->UpdateUnitOpLabels();
            viewport()->update();
        }
    }
    RestoreMainHelpPane();
}

void NkFGroupView::OnPopupChangeStreamID()
{
    auto* tag = dynamic_cast<NkStreamID*>(GetHilitedShape());
    SetHilite(nullptr);
    NkStream* s = tag ? tag->GetParent() : nullptr;
    if (!s)
        return;
    NkIDDlg dialog(42895, 42896);
    dialog.SetID(s->GetUserID());
    if (dialog.DoModal() == 1) {
        s->SetUserID(unsigned(dialog.GetID()));
        tag->Invalidate(this);
        tag->RecalcExtent();
        DocumentChanged(tag);
    }
}

void NkFGroupView::OnPopupChangeUnitOpID()
{
    auto* tag = dynamic_cast<NkUnitOpID*>(GetHilitedShape());
    SetHilite(nullptr);
    NkUnitOp* u = tag ? tag->GetParent() : nullptr;
    if (!u)
        return;
    NkIDDlg dialog(42897, 42898);
    dialog.SetID(u->GetUserID());
    if (dialog.DoModal() == 1) {
        u->SetUserID(unsigned(dialog.GetID()));
        tag->Invalidate(this);
        tag->RecalcExtent();
        DocumentChanged(tag);
    }
}

void NkFGroupView::OnPopupAddStreamLabel()
{
    auto* s = dynamic_cast<NkStream*>(GetHilitedShape());
    SetHilite(nullptr);
    if (!s)
        return;
    NkNameDlg dialog(42907, 42908);
    if (dialog.DoModal() == 1 && !dialog.m_name.empty()) {
        s->SetLabel(dialog.m_name);
        GetCurFGroupAssembly()->AddStreamLabel(s);
        if (NkStreamChild* label = s->GetLabelPtr())
            DocumentChanged(label);
    }
}

void NkFGroupView::OnPopupAddUnitOpLabel()
{
    auto* u = dynamic_cast<NkUnitOp*>(GetHilitedShape());
    SetHilite(nullptr);
    if (!u)
        return;
    NkNameDlg dialog(42909, 42910);
    if (dialog.DoModal() == 1 && !dialog.m_name.empty()) {
        u->SetLabel(dialog.m_name);
        GetCurFGroupAssembly()->AddUnitOpLabel(u);
        if (NkUnitOpChild* label = u->GetLabelPtr())
            DocumentChanged(label);
    }
}

void NkFGroupView::OnPopupChangeStreamLabel()
{
    auto* label = dynamic_cast<NkStreamLabel*>(GetHilitedShape());
    SetHilite(nullptr);
    NkStream* s = label ? label->GetParent() : nullptr;
    if (!s)
        return;
    NkNameDlg dialog(42907, 42908);
    dialog.m_name = s->GetLabel();
    if (dialog.DoModal() != 1)
        return;
    s->SetLabel(dialog.m_name);
    if (dialog.m_name.empty()) {
        DeleteFromShapeList(label);
        return;
    }
    label->Invalidate(this);
    label->RecalcExtent();
    DocumentChanged(label);
}

void NkFGroupView::OnPopupChangeUnitOpLabel()
{
    auto* label = dynamic_cast<NkUnitOpLabel*>(GetHilitedShape());
    SetHilite(nullptr);
    NkUnitOp* u = label ? label->GetParent() : nullptr;
    if (!u)
        return;
    NkNameDlg dialog(42909, 42910);
    dialog.m_name = u->GetLabel();
    if (dialog.DoModal() != 1)
        return;
    u->SetLabel(dialog.m_name);
    if (dialog.m_name.empty()) {
        DeleteFromShapeList(label);
        return;
    }
    label->Invalidate(this);
    label->RecalcExtent();
    DocumentChanged(label);
}

int NkFGroupView::UpdateStreamVals()
{
    PaintBoxOptsDlg dialog(43385);
    dialog.LoadPaintBox(GetStreamVals());
    const int result = dialog.DoModal();
    if (result == 1) {
        NkPaintBox box(0, 1, 0, NoColor, 0xFFFF);
        dialog.StorePaintBox(box);
        SetStreamVals(box);
    }
    return result;
}

void NkFGroupView::OnStreamOptions()
{
    UpdateStreamVals();
    RestoreMainHelpPane();
}

void NkFGroupView::OnPopupUpdateStreamPaintBox()
{
    auto* s = dynamic_cast<NkStream*>(GetHilitedShape());
    SetHilite(nullptr);
    if (!s || UpdateStreamVals() != 1)
        return;
    const NkPaintBox& box = GetStreamVals();
    s->SetPenColor(box.m_lineColor);
    s->SetFillColor(box.m_fillColor);
    s->SetPenWidth(box.m_lineWidth);
    s->SetPenStyle(box.m_lineStyle);
    DocumentChanged(s);
}

void NkFGroupView::OnPopupUserCutStream()
{
    auto* s = dynamic_cast<NkStream*>(GetHilitedShape());
    SetHilite(nullptr);
    if (!s)
        return;
    s->FlipUserCutFlag();
    if (m_document)
        m_document->SetModifiedFlag(1);
    if (NkStreamChild* id = s->GetIDPtr()) {
        id->Invalidate(this);
        id->RecalcExtent();
        DocumentChanged(id);
    }
}

// ---- The flowsheet view ----

NkFSheetView::NkFSheetView(QWidget* parent)
    : NkFGroupView(parent)
{
    sheetViews().push_back(this);
}

void NkFSheetView::OnInitialUpdate()
{
    NkFGroupView::OnInitialUpdate();
    LoadCFGZoom();
}

namespace {

std::vector<NkFSheetView*>& sheetViews()
{
    static std::vector<NkFSheetView*> views;
    return views;
}

} // namespace

NkFSheetView::~NkFSheetView()
{
    auto& views = sheetViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

NkFSheetView* FindFSheetView(const NkAssemblyDoc* document)
{
    for (NkFSheetView* v : sheetViews())
        if (!document || v->GetDocument() == document)
            return v;
    return nullptr;
}

void NkFSheetView::OnSimulateFlowSheet()
{
    CloseView();
}

bool NkFSheetView::OnCommand(unsigned id)
{
    switch (id) {
    case 57648:
        tav::postWindowMessage(0x0111, 42917, 0);
        return true;
    case 43258:
        OnSimulateFlowSheet();
        return true;
    default:
        return NkFGroupView::OnCommand(id);
    }
}

int NkFSheetView::CloseView()
{
    if (m_document && !m_document->SaveModified())
        return 0;
    SaveCFGZoom();
    close();
    return 1;
}

} // namespace vq4
