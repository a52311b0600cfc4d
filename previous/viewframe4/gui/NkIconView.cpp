// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The icon and unit-operation editors: ports, icons, copies and renames.
#include "previous/viewframe4/gui/NkIconView.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "platform/WindowMessages.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/NkGrid.h"
#include "resources/sharedres/ResourceChain.h"

namespace vq4 {

// Lets the user place, copy and rename ports and icons in a symbol drawing. A command passes an
// enable check, then a chooser picks an assembly from a table; the choice is kept in a member, and
// mouse handlers are installed that read it on a later click. The click handler builds the shape,
// sets its location and hands it to the drawing. Port placement stays armed for further clicks,
// while icon placement and copying end after one. The inlet and outlet switches are shared outside
// the view, so their values are captured at construction.
NkIconView::NkIconView(QWidget* parent)
    : NkSymbolView(parent)
    , savedInletSwitch(SwitchInletsOn())
    , savedOutletSwitch(SwitchOutletsOn())
{}

// Puts back the switch values captured at construction, so changes made while the view was open do
// not outlive it.
NkIconView::~NkIconView()
{
    SetInletSwitch(savedInletSwitch);
    SetOutletSwitch(savedOutletSwitch);
}

bool NkIconView::OnUpdateInlet() const
{
    return GetInletArray() && GetInletArray()->GetSize() > 0;
}

bool NkIconView::OnUpdateOutlet() const
{
    return GetOutletArray() && GetOutletArray()->GetSize() > 0;
}

// The null test on the icon table must come first, because the size is read through its master
// table.
bool NkIconView::OnUpdateIcon() const
{
    return GetIconTable() && GetIconTable()->GetMasterTable()->GetSize() > 0;
}

bool NkIconView::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    case 42834:
        return OnUpdateInlet();
    case 42835:
        return OnUpdateOutlet();
    case 42864:
        return OnUpdateIcon();
    case 42866:
        // The cast yields null both when nothing is highlighted and when the shape is of another
        // type, so one test covers both cases.
        return dynamic_cast<NkIcon*>(GetHilitedShape()) != nullptr;
    case 42814:
        return dynamic_cast<NkInlet*>(GetHilitedShape()) != nullptr;
    case 42815:
        return dynamic_cast<NkOutlet*>(GetHilitedShape()) != nullptr;
    default:
        return NkSymbolView::IsCommandEnabled(id);
    }
}

bool NkIconView::OnCommand(unsigned id)
{
    // This gate also covers commands handled by the base class: a disabled one returns false here
    // and never reaches the base handler.
    if (!IsCommandEnabled(id))
        return false;
    switch (id) {
    case 42834:
        OnInlet();
        return true;
    case 42835:
        OnOutlet();
        return true;
    case 42864:
        OnIcon();
        return true;
    case 42866:
        OnPopupCopyIcon();
        return true;
    case 42814:
        OnPopupRenameInlet();
        return true;
    case 42815:
        OnPopupRenameOutlet();
        return true;
    case 57648:
        OnWindowNewIcon();
        return true;
    default:
        return NkSymbolView::OnCommand(id);
    }
}

void NkIconView::OnWindowNewIcon()
{
    // 0x0111 is WM_COMMAND; the request is posted as a message rather than run as a direct call
    // from this view.
    tav::postWindowMessage(0x0111, 42829, 0);
}

void NkIconView::placementFns(MouseFn lDown, unsigned cursorId, const std::string& title)
{
    // Placement starts with no highlighted shape. A mode that needs the highlighted shape at click
    // time cannot use this helper, which is why icon copying installs its handlers itself.
    SetHilite(nullptr);
    NewMouseCursor(cursorId);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, lDown, lDown, none, &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel,
                none);
    SetPane0Text(tav::res::loadString(42802) + title);
}

namespace {

// Returns null for a missing array, a cancelled dialog or an index outside the array, so callers
// need only one test. The index starts at -1, which fails the range check if the dialog leaves it
// unset.
NkAssembly* chooseFrom(NkAssemblyArray* array, unsigned captionId)
{
    int index = -1;
    if (!array || SelectAssembly(array, captionId, index) != 1 || index < 0 ||
        index >= array->GetSize())
        return nullptr;
    return static_cast<NkAssembly*>(array->GetAt(index));
}

std::string titleOf(const NkAssembly* a)
{
    std::string title;
    if (a)
        a->GetTitle(title);
    return title;
}

} // namespace

void NkIconView::OnInlet()
{
    NkAssembly* chosen = chooseFrom(GetInletArray(), 42809);
    // Cancelling leaves the previously chosen symbol and the current mouse mode as they were.
    if (!chosen)
        return;
    symbolAssembly = chosen;
    NewInletFns();
}

void NkIconView::NewInletFns()
{
    placementFns(Fn(&NkIconView::LBDownNewInlet), 266, titleOf(symbolAssembly));
}

void NkIconView::OnOutlet()
{
    NkAssembly* chosen = chooseFrom(GetOutletArray(), 42810);
    if (!chosen)
        return;
    symbolAssembly = chosen;
    NewOutletFns();
}

void NkIconView::NewOutletFns()
{
    SetNewOutletFns();
}

void NkIconView::SetNewOutletFns()
{
    placementFns(Fn(&NkIconView::LBDownNewOutlet), 267, titleOf(symbolAssembly));
}

// Repeats the question until the name is non-empty (1) or the dialog is cancelled (0). The name is
// passed by reference, so a rename can start from the current one.
int NkIconView::askPortName(bool inlet, std::string& name)
{
    for (;;) {
        if (AskAssemblyName(inlet ? 42838 : 42840, inlet ? 42839 : 42841, name) != 1)
            return 0;
        if (!name.empty())
            return 1;
        PrintfMsgBox(42859, tav::res::loadString(inlet ? 43331 : 43332).c_str());
    }
}

void NkIconView::LBDownNewInlet(const CPoint&, const CPoint& l)
{
    // The placement cursor is removed before the name dialog opens and nulled so no dangling
    // pointer remains; it is created again once the port is placed.
    delete mouseCursor;
    mouseCursor = nullptr;
    std::string name;
    if (!askPortName(true, name)) {
        DeactivateMouse();
        return;
    }
    auto* inlet = new NkInlet(GetShapeVals(), symbolAssembly, name);
    inlet->SetLocation(l);
    AddNewShape(inlet);
    // The mouse handlers are still installed, so restoring the cursor lets the next click place
    // another inlet of the same symbol. Cancelling the name dialog ends the mode.
    NewMouseCursor(266);
}

void NkIconView::LBDownNewOutlet(const CPoint&, const CPoint& l)
{
    delete mouseCursor;
    mouseCursor = nullptr;
    std::string name;
    if (!askPortName(false, name)) {
        DeactivateMouse();
        return;
    }
    auto* outlet = new NkOutlet(GetShapeVals(), symbolAssembly, name);
    outlet->SetLocation(l);
    AddNewShape(outlet);
    NewMouseCursor(267);
}

void NkIconView::OnIcon()
{
    const int inlets = SwitchInletsOn();
    const int outlets = SwitchOutletsOn();
    NkAssembly* chosen =
        chooseFrom(GetIconTable() ? GetIconTable()->GetMasterTable() : nullptr, 42865);
    // The switches are put back to their values from before the chooser ran, whether or not an
    // icon was picked.
    SetInletSwitch(inlets);
    SetOutletSwitch(outlets);
    // A cancelled choice, or one that is not an icon assembly, clears the member, and placement
    // does not start.
    iconAssembly = dynamic_cast<NkIconAssembly*>(chosen);
    if (iconAssembly)
        NewIconFns();
}

void NkIconView::NewIconFns()
{
    SetNewIconFns();
}

void NkIconView::SetNewIconFns()
{
    placementFns(Fn(&NkIconView::LBDownNewIcon), 264, titleOf(iconAssembly));
}

void NkIconView::LBDownNewIcon(const CPoint&, const CPoint& l)
{
    if (iconAssembly) {
        auto* icon = new NkIcon(GetShapeVals(), iconAssembly);
        icon->SetLocation(l);
        AddNewShape(icon);
    }
    DeactivateMouse();
}

void NkIconView::OnPopupCopyIcon()
{
    auto* icon = dynamic_cast<NkIcon*>(GetHilitedShape());
    if (!icon)
        return;
    SetPopupCopyIconFns();
}

// Keeps the highlight, unlike the other placement modes, because the click handler clones
// whichever icon is highlighted at that moment.
void NkIconView::SetPopupCopyIconFns()
{
    auto* icon = dynamic_cast<NkIcon*>(GetHilitedShape());
    const std::string title = titleOf(icon ? icon->GetAssembly() : nullptr);
    NewMouseCursor(264);
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkIconView::LBDownCopyIcon), Fn(&NkIconView::LBDownCopyIcon), none,
                &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
    SetPane0Text(tav::res::loadString(42802) + title);
}

void NkIconView::LBDownCopyIcon(const CPoint&, const CPoint& l)
{
    if (auto* icon = dynamic_cast<NkIcon*>(GetHilitedShape())) {
        auto* copy = static_cast<NkIcon*>(icon->Clone());
        const CPoint at = icon->GetLocation();
        const int g = grid ? grid->GetGridSize() : 32;
        // Carries the source icon's offset within a grid cell over to the copy. With a grid size
        // of 32, a source x of 70 leaves 6, so a click at x 320 puts the copy at 326. Without a
        // grid, 32 is used.
        copy->SetLocation(CPoint(l.x + at.x % g, l.y + at.y % g));
        AddNewShape(copy);
    }
    DeactivateMouse();
}

void NkIconView::OnPopupRenameInlet()
{
    auto* inlet = dynamic_cast<NkInlet*>(GetHilitedShape());
    if (inlet) {
        std::string name = inlet->GetInletName();
        // The shape is renamed and the document notified only when a name is accepted; the
        // highlight is dropped either way.
        if (askPortName(true, name)) {
            inlet->SetInletName(name);
            DocumentChanged(inlet);
        }
    }
    SetHilite(nullptr);
}

void NkIconView::OnPopupRenameOutlet()
{
    auto* outlet = dynamic_cast<NkOutlet*>(GetHilitedShape());
    if (outlet) {
        std::string name = outlet->GetOutletName();
        if (askPortName(false, name)) {
            outlet->SetOutletName(name);
            DocumentChanged(outlet);
        }
    }
    SetHilite(nullptr);
}

NkUnitOpView::NkUnitOpView(QWidget* parent)
    : NkIconView(parent)
{}

// Posts command 42867 where the icon view posts 42829.
void NkUnitOpView::OnWindowNewIcon()
{
    tav::postWindowMessage(0x0111, 42867, 0);
}

} // namespace vq4
