// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Icons, unit operations with their connection points, inlet and outlet markers, and the list of
/// unit operations.
#include "previous/flowshapes4/NkUnitOp.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkUIntArray.h"
#include "platform/Archive.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/NkResource.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/FlowLists.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/UnitOpChildren.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/unitopbase4/UnitOpDLL.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vq4 {

namespace {

// Places icons and unit operations on the drawing and derives a unit operation's connection points
// from the inlet and outlet markers inside its assembly. A symbol stores a name and number, and
// GetAssembly() looks the picture up in a table when needed. GetInletArray() and GetOutletArray()
// build the points on first use and place them again after the transform changed. Connected
// streams point into these arrays, so the arrays keep their size until release() has detached the
// streams. The markers draw themselves under shared switches, and the list searches and counts
// unit operations.
NkTransform invalidTransform()
{
    NkTransform t;
    t.scale = 0;
    return t;
}

void copyTip(const std::string& tip, char* text)
{
    // 79 characters and the terminator need a buffer of at least 80; longer text is cut off.
    const std::size_t n = std::min<std::size_t>(tip.size(), 79);
    std::memcpy(text, tip.data(), n);
    text[n] = '\0';
}

std::string resourceText(unsigned id, const char* fallback)
{
    // An empty string counts as a missing resource, so tips have a readable word even then.
    std::string text = tav::baseString(id);
    return text.empty() ? std::string(fallback) : text;
}

} // namespace

// ---- NkIOPoint ----

NkIOPoint::NkIOPoint() = default;
// The copy refers to the same stream and marker, but the stream still points to the original.
// Moving connected points to new storage would therefore leave their streams with stale pointers.
NkIOPoint::NkIOPoint(const NkIOPoint& other)
    : CObject()
    , stream(other.stream)
    , port(other.port)
    , transform(other.transform)
    , location(other.location)
    , vertical(other.vertical)
{}

NkIOPoint& NkIOPoint::operator=(const NkIOPoint& other)
{
    stream = other.stream;
    port = other.port;
    transform = other.transform;
    location = other.location;
    vertical = other.vertical;
    return *this;
}

NkIOPoint::~NkIOPoint() = default;

// ---- NkIcon ----

TAV_IMPLEMENT_SERIAL(NkIcon, NkAssemblySymbol, 1)

NkIcon::NkIcon() = default;

NkIcon::NkIcon(const NkPaintBox& box, const NkAssembly* assembly)
    : NkAssemblySymbol(box, assembly)
{}

NkIcon::NkIcon(const NkPaintBox& box, const NkAssembly* assembly, const NkTransform& t)
    : NkAssemblySymbol(box, assembly, t)
{}

NkIcon::NkIcon(const NkPaintBox& box, const std::string& name, unsigned seqNo, const NkTransform& t)
    : NkAssemblySymbol(box, name, seqNo, t)
{}

NkIcon::NkIcon(const NkIcon& other) = default;
NkIcon& NkIcon::operator=(const NkIcon& other) = default;
NkIcon::~NkIcon() = default;

NkObject* NkIcon::Clone() const
{
    return new NkIcon(*this);
}

void NkIcon::Serialize(CArchive& ar)
{
    NkAssemblySymbol::Serialize(ar);
}

// Starts from NkShape's items, passing over whatever the classes in between would put in the menu.
void NkIcon::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    NkShape::BuildGraphicsEditPopupMenu(menu);
    menu.AddPopupItem(42866, 43653, TRUE);
    menu.AddPopupItem(42816, 43650, TRUE);
    menu.AddPopupItem(42817, 43651, TRUE);
}

// Looked up at each call and not cached, so the result follows the table. Null means no table or
// no assembly of this name and number. NkUnitOp overrides this with its own table, which also
// redirects the two counts below.
NkAssembly* NkIcon::GetAssembly() const
{
    NkAssemblyTable* table = GetIconTable();
    return table ? table->FindAssembly(assemblyName, seqNo) : nullptr;
}

int NkIcon::GetInletCount() const
{
    // A null assembly and one that is not an NkIconAssembly both end as a null icon here, and
    // count as having no inlets.
    auto* icon = dynamic_cast<NkIconAssembly*>(GetAssembly());
    return icon ? icon->GetInletCount() : 0;
}

int NkIcon::GetOutletCount() const
{
    auto* icon = dynamic_cast<NkIconAssembly*>(GetAssembly());
    return icon ? icon->GetOutletCount() : 0;
}

// ---- NkUnitOp ----

TAV_IMPLEMENT_SERIAL(NkUnitOp, NkIcon, 1)

NkUnitOp::NkUnitOp()
    : childList(new NkShapeList)
    , ioTransform(invalidTransform())
{}

NkUnitOp::NkUnitOp(const NkPaintBox& box, const NkAssembly* assembly)
    : NkIcon(box, assembly)
    , childList(new NkShapeList)
    , ioTransform(invalidTransform())
{
    // The flags are set in this constructor because virtual calls now reach
    // NkUnitOp::GetAssembly(); during NkIcon's constructor they would still have searched the icon
    // table.
    setPortFlags();
}

NkUnitOp::NkUnitOp(const NkPaintBox& box, const NkAssembly* assembly, const NkTransform& t)
    : NkIcon(box, assembly, t)
    , childList(new NkShapeList)
    , ioTransform(invalidTransform())
{
    setPortFlags();
}

NkUnitOp::NkUnitOp(const NkPaintBox& box,
                   const std::string& name,
                   unsigned seqNo,
                   const NkTransform& t)
    : NkIcon(box, name, seqNo, t)
    , childList(new NkShapeList)
    , ioTransform(invalidTransform())
{
    setPortFlags();
}

// Makes the same unit operation at another place. The zeroed ids keep it from sharing those of the
// source, so it needs its own before it goes into a list sorted by record id.
NkUnitOp::NkUnitOp(const NkUnitOp& source, const CPoint& point)
    : NkUnitOp(source)
{
    recID = 0;
    userID = 0;
    SetLocation(point);
}

NkUnitOp::NkUnitOp(const NkUnitOp& other)
    : NkIcon(other)
{
    Init(other);
}

NkUnitOp& NkUnitOp::operator=(const NkUnitOp& other)
{
    // Assigning to itself would otherwise detach the streams and drop the tags before anything was
    // copied.
    if (this == &other)
        return *this;
    release();
    NkIcon::operator=(other);
    Init(other);
    return *this;
}

NkUnitOp::~NkUnitOp()
{
    release();
}

void NkUnitOp::setPortFlags()
{
    // The inlets are tested first: 0 inlets give 1 whatever the outlets, 2 inlets and 0 outlets
    // give 2, and 1 inlet with 3 outlets gives 0. An assembly that is not found counts 0 for both
    // and so gives 1. The assignment replaces the former flags.
    falseFlags = GetInletCount() == 0 ? 1 : GetOutletCount() == 0 ? 2 : 0;
}

void NkUnitOp::release()
{
    if (childList) {
        // The tags leave one by one through Orphanize(), so the list is empty when it is deleted.
        while (!childList->IsEmpty())
            static_cast<NkUnitOpChild*>(childList->GetTail())->Orphanize();
        delete childList;
        childList = nullptr;
    }
    // Must come before the arrays are cleared, because the streams hold pointers to these
    // elements. The streams keep their unit id and get port index -1.
    for (NkIOPoint& p : inletArray)
        if (p.stream)
            p.stream->SetInlet(-1, nullptr);
    for (NkIOPoint& p : outletArray)
        if (p.stream)
            p.stream->SetOutlet(-1, nullptr);
    inletArray.clear();
    outletArray.clear();
    haveArrays = false;
}

// Expects a new object or one after release(), since it overwrites childList. Tags and connections
// stay with the source; the copy works out its own points when they are first asked for.
void NkUnitOp::Init(const NkUnitOp& other)
{
    recID = other.recID;
    userID = other.userID;
    label = other.label;
    childList = new NkShapeList;
    childLoc = other.childLoc;
    falseFlags = other.falseFlags;
    trueFlags = other.trueFlags;
    inletArray.clear();
    outletArray.clear();
    haveArrays = false;
    // Scale 0 marks the points as not computed for a real placement.
    ioTransform = invalidTransform();
}

NkObject* NkUnitOp::Clone() const
{
    return new NkUnitOp(*this);
}

// The unchecked cast requires another NkUnitOp. Records 12 and 9 give 3, so 12 sorts after 9.
int NkUnitOp::Compare(const NkObject* other) const
{
    return int(recID) - int(static_cast<const NkUnitOp*>(other)->recID);
}

// Writes ids as 16 unsigned bits, the anchor as 16 signed bits and the flags as single bytes;
// reading must use the same order and widths. Connection points are not archived, since the
// assembly and the transform yield them again.
void NkUnitOp::Serialize(CArchive& ar)
{
    NkIcon::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(recID) << static_cast<std::uint16_t>(userID) << label
           << static_cast<std::int16_t>(childLoc.x) << static_cast<std::int16_t>(childLoc.y)
           << static_cast<std::uint8_t>(falseFlags) << static_cast<std::uint8_t>(trueFlags);
        return;
    }
    std::uint16_t rec = 0, user = 0;
    std::int16_t x = 0, y = 0;
    std::uint8_t f = 0, t = 0;
    ar >> rec >> user >> label >> x >> y >> f >> t;
    recID = rec;
    userID = user;
    childLoc = CPoint(x, y);
    falseFlags = f;
    trueFlags = t;
    // The arrays are dropped without telling streams, so loading is meant for an object that is
    // not connected yet.
    inletArray.clear();
    outletArray.clear();
    haveArrays = false;
    ioTransform = invalidTransform();
}

// Replaces the icon table by the unit operation table, so inlet and outlet counts, the model name
// and the connection points come from there.
NkAssembly* NkUnitOp::GetAssembly() const
{
    NkAssemblyTable* table = GetUnitOpTable();
    return table ? table->FindAssembly(assemblyName, seqNo) : nullptr;
}

std::string NkUnitOp::GetModelName() const
{
    auto* icon = dynamic_cast<NkUnitOpAssembly*>(GetAssembly());
    return icon ? icon->GetModelName() : std::string();
}

void NkUnitOp::GetUserIDString(std::string& text) const
{
    text = tav::format("%u", userID);
}

// Walks the shapes in list order and enters nested symbols where they stand. The counters are
// passed by reference through the recursion, so numbering runs on across levels: an inlet, a
// nested symbol with two inlets and another inlet get the indexes 0, 1 and 2, 3. Streams store
// these indexes, so reordering markers in an icon changes which port an index means. An assembly
// must not contain itself, directly or through others, or the recursion would not end.
void NkUnitOp::InitIOArrays(const NkShapeList* shapes,
                            const NkTransform& t,
                            std::size_t& in,
                            std::size_t& out)
{
    if (!shapes)
        return;
    for (POSITION pos = shapes->GetHeadPosition(); pos;) {
        NkShape* shape = shapes->GetNextShape(pos);
        auto* inlet = dynamic_cast<NkInlet*>(shape);
        auto* outlet = dynamic_cast<NkOutlet*>(shape);
        // Markers are NkAssemblySymbols too, so they must be recognised before the general branch,
        // which would otherwise enter them as nested pictures.
        if (inlet || outlet) {
            std::vector<NkIOPoint>& array = inlet ? inletArray : outletArray;
            std::size_t& next = inlet ? in : out;
            // Ports beyond the arrays' first size (an icon edited since) are not connected.
            if (next >= array.size()) {
                ++next;
                continue;
            }
            // The element's stream member is left alone below, so a connection outlives the new
            // placement.
            NkIOPoint& p = array[next++];
            auto* marker = static_cast<NkAssemblySymbol*>(shape);
            p.port = marker;
            // This is the transform of the picture around the marker, not the marker's own.
            p.transform = t;
            NkTransform placed(marker->GetTransform());
            // Changes placed itself, taking the marker's position from its picture to the drawing;
            // the next line reads the result.
            t.Transform(placed);
            p.location = placed.location;
            p.vertical = inlet ? inlet->IsVertical() : outlet->IsVertical();
        } else if (auto* symbol = dynamic_cast<NkAssemblySymbol*>(shape)) {
            if (NkAssembly* nested = symbol->GetAssembly()) {
                NkTransform inner(symbol->GetTransform());
                // Combines the nested symbol's placement with the outer one, so markers at any
                // depth end in drawing coordinates.
                t.Transform(inner);
                InitIOArrays(nested->GetShapeList(), inner, in, out);
            }
        }
    }
}

// Does nothing while the points exist and the transform is unchanged, so the getters can be called
// freely. Otherwise it refreshes the points in place.
void NkUnitOp::computeIOArrays()
{
    const NkTransform current(GetTransform());
    if (haveArrays && !(current != ioTransform))
        return;
    const int nIn = GetInletCount();
    const int nOut = GetOutletCount();
    // Sized once, because assigning again would wipe the stream pointers and could move the
    // elements that streams point to. The lower limit of 0 keeps a negative count from turning
    // into a huge size.
    if (!haveArrays) {
        inletArray.assign(static_cast<std::size_t>(std::max(nIn, 0)), NkIOPoint());
        outletArray.assign(static_cast<std::size_t>(std::max(nOut, 0)), NkIOPoint());
        haveArrays = true;
    }
    // A point whose marker is no longer found ends with a null port and not with a pointer to an
    // old shape, so users of port must allow for null.
    for (NkIOPoint& p : inletArray)
        p.port = nullptr;
    for (NkIOPoint& p : outletArray)
        p.port = nullptr;
    if (NkAssembly* icon = GetAssembly()) {
        std::size_t in = 0, out = 0;
        InitIOArrays(icon->GetShapeList(), current, in, out);
    }
    ioTransform = current;
}

// Cannot be const, as it may compute the points. The reference and its elements stay valid until
// the unit operation is assigned, loaded or destroyed; callers must not resize the array.
std::vector<NkIOPoint>& NkUnitOp::GetInletArray()
{
    computeIOArrays();
    return inletArray;
}

std::vector<NkIOPoint>& NkUnitOp::GetOutletArray()
{
    computeIOArrays();
    return outletArray;
}

// True when no inlet has a stream, which includes a unit operation without inlets. With two
// inlets, one connected stream is enough for FALSE.
BOOL NkUnitOp::IsActingAsFeed()
{
    for (const NkIOPoint& p : GetInletArray())
        if (p.stream)
            return FALSE;
    return TRUE;
}

BOOL NkUnitOp::IsActingAsProduct()
{
    for (const NkIOPoint& p : GetOutletArray())
        if (p.stream)
            return FALSE;
    return TRUE;
}

// Appends a new StreamID per connected point, inlets before outlets, without emptying ids first.
// The result counts the additions: with 2 entries present and 3 connections it returns 3 and the
// array holds 5. A stream leading from the unit operation back to itself is added twice.
int NkUnitOp::GetStreamIDs(NkObArray& ids)
{
    int n = 0;
    for (auto* array : {&GetInletArray(), &GetOutletArray()})
        for (const NkIOPoint& p : *array)
            if (p.stream) {
                ids.Add(new StreamID(p.stream));
                ++n;
            }
    return n;
}

// Same order and counting as GetStreamIDs(), but appends plain record ids, so no objects are
// allocated.
int NkUnitOp::GetStreamRecIDs(NkUIntArray& ids)
{
    int n = 0;
    for (auto* array : {&GetInletArray(), &GetOutletArray()})
        for (const NkIOPoint& p : *array)
            if (p.stream) {
                ids.Add(p.stream->GetRecID());
                ++n;
            }
    return n;
}

void NkUnitOp::AddChild(NkUnitOpChild* child)
{
    childList->AddTail(child);
}

void NkUnitOp::RemoveChild(NkUnitOpChild* child)
{
    if (POSITION pos = childList->Find(child))
        childList->RemoveAt(pos);
}

// Finds the first tag of this class or a derived one; null when there is none.
NkUnitOpChild* NkUnitOp::GetUnitOpChildPtr(const CRuntimeClass* cls) const
{
    for (POSITION pos = childList->GetHeadPosition(); pos;) {
        CObject* child = childList->GetNext(pos);
        if (child->IsKindOf(cls))
            return static_cast<NkUnitOpChild*>(child);
    }
    return nullptr;
}

NkUnitOpChild* NkUnitOp::GetIDPtr() const
{
    return GetUnitOpChildPtr(TAV_RUNTIME_CLASS(NkUnitOpID));
}

NkUnitOpChild* NkUnitOp::GetLabelPtr() const
{
    return GetUnitOpChildPtr(TAV_RUNTIME_CLASS(NkUnitOpLabel));
}

// Renews the anchor but leaves existing tags where they are. Move() and Stretch() are the calls
// that take the tags along.
void NkUnitOp::SetLocation(CPoint p)
{
    NkSymbol::SetLocation(p);
    SetChildLoc();
}

void NkUnitOp::Move(NkScrollView* view, CRect& r)
{
    NkShape::Move(view, r);
    // Must follow the base call, because the new anchor is computed from the extent the icon has
    // by then.
    MoveChildren(view);
}

void NkUnitOp::Stretch(NkScrollView* view, CRect& r)
{
    NkShape::Stretch(view, r);
    MoveChildren(view);
}

void NkUnitOp::MoveChildren(NkScrollView* view)
{
    const CPoint old = childLoc;
    SetChildLoc();
    if (childLoc == old)
        return;
    // An extent with right 500 and top 300 has its anchor at (564,236). Moved 40 to the right, the
    // anchor becomes (604,236), and the tags shift by dx 40 and dy 0, keeping any offset of their
    // own.
    const int dx = childLoc.x - old.x, dy = childLoc.y - old.y;
    for (POSITION pos = childList->GetHeadPosition(); pos;) {
        auto* tag = static_cast<NkShape*>(childList->GetNext(pos));
        CRect r;
        tag->GetExtent(r);
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
        tag->Move(view, r);
    }
}

void NkUnitOp::SetChildLoc()
{
    CRect r;
    GetExtent(r);
    childLoc = CPoint(r.right + 64, r.top - 64);
}

// Same stacking rule as for the tags of a stream: the anchor for the first tag or one not in the
// list, else a place next to the tag before it.
void NkUnitOp::GetChildLoc(CPoint& point, NkShape* child)
{
    point = childLoc;
    POSITION pos = childList->GetTailPosition();
    while (pos) {
        POSITION here = pos;
        auto* shape = static_cast<NkShape*>(childList->GetPrev(pos));
        if (shape != child)
            continue;
        if (here == childList->GetHeadPosition())
            return;
        auto* before = static_cast<NkShape*>(childList->GetAt(pos));
        CRect a, b;
        before->GetExtent(a);
        child->GetExtent(b);
        // A tag before with left 200, right 260, top 50 and bottom 90 and a child 30 high give
        // (230, 70 - (30 + 40) / 2), which is (230,35).
        point = CPoint((a.left + a.right) / 2,
                       (a.top + a.bottom) / 2 - ((b.bottom - b.top) + (a.bottom - a.top)) / 2);
        return;
    }
}

void NkUnitOp::ChangeExtent(const CRect& r)
{
    NkSymbol::ChangeExtent(r);
}

void NkUnitOp::GetToolTipText(char* text) const
{
    // The model name is empty when the assembly is not found, and the tip then starts with a blank
    // before the user id.
    std::string tip = tav::format("%s %u", GetModelName().c_str(), userID);
    if (!label.empty())
        tip += GetStringSeparator() + label;
    copyTip(tip, text);
}

void NkUnitOp::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    NkShape::BuildGraphicsEditPopupMenu(menu);
    menu.AddPopupItem(42878, 43656, TRUE);
    menu.AddPopupItem(42816, 43650, TRUE);
    menu.AddPopupItem(42817, 43651, TRUE);
    auto* icon = dynamic_cast<NkUnitOpAssembly*>(GetAssembly());
    if (icon && icon->IsUserAdded()) {
        NkModelTable* models = GetUopModelTable();
        const bool any =
            models && models->GetEditableTable() && !models->GetEditableTable()->IsEmpty();
        // The item is added for user-added models in either case; its last argument is FALSE when
        // there is no editable table or it is empty.
        menu.AddPopupItem(43058, 43062, any ? TRUE : FALSE);
    }
    if (label.empty())
        menu.AddPopupItem(42912, 43661, TRUE);
}

void NkUnitOp::BuildSimulationPopupMenu(NkPopupMenu& menu) const
{
    menu.AddPopupItem(43888, 43889, TRUE);
    menu.AddPopupItem(43905, 43906, TRUE);
    menu.AddPopupItem(43890, 43891, TRUE);
    menu.AddPopupItem(43892, 43893, TRUE);
    menu.AddPopupItem(43894, 43895, TRUE);
    menu.AddPopupItem(43896, 43897, TRUE);
    menu.AddPopupItem(42811, 43645, TRUE);
    auto* icon = dynamic_cast<NkUnitOpAssembly*>(GetAssembly());
    if (icon && icon->IsUserAdded()) {
        NkModelTable* models = GetUopModelTable();
        const bool any =
            models && models->GetEditableTable() && !models->GetEditableTable()->IsEmpty();
        menu.AddPopupItem(43058, 43062, any ? TRUE : FALSE);
    }
}

// ---- NkInlet and NkOutlet ----

namespace {

/// |top + bottom| > |left + right| of the marker's own picture extent.
BOOL verticalMarker(NkAssemblySymbol& marker)
{
    CRect r;
    marker.GetSymbolExtent(r);
    // Each sum is twice the coordinate of the centre, so the test asks in which direction the
    // picture lies further from its origin. Left -10, right 10, top 0 and bottom 40 compare 40
    // with 0 and give TRUE; equal distances give FALSE.
    return std::abs(r.top + r.bottom) > std::abs(r.left + r.right) ? TRUE : FALSE;
}

/// The marker's name, then its group id (16 bits).
void serializeMarker(CArchive& ar, std::string& name, unsigned& groupID)
{
    if (ar.IsStoring()) {
        ar << name << static_cast<std::uint16_t>(groupID);
    } else {
        // Read through a 16-bit variable because that is the stored width; reading straight into
        // the unsigned member would take a different number of bytes.
        std::uint16_t id = 0;
        ar >> name >> id;
        groupID = id;
    }
}

/// Draws the marker in the transform's rectangle.
void drawMarker(NkShape& marker, CDC* dc, const NkTransform& t)
{
    CRect r;
    t.GetTransformRect(r);
    marker.Draw(dc, r, nullptr);
}

/// "<kind> name", the kind from the resource string.
void markerTip(unsigned kind, const char* fallback, const std::string& name, char* text)
{
    copyTip(tav::format("<%s> %s", resourceText(kind, fallback).c_str(), name.c_str()), text);
}

/// The markers' common items (the group item only when the marker has no group), then the
/// marker's own item.
void addMarkerItems(NkPopupMenu& menu, unsigned groupID, unsigned command, unsigned string)
{
    menu.AddPopupItem(42811, 43645, TRUE);
    menu.AddPopupItem(42812, 43646, TRUE);
    if (groupID == 0)
        menu.AddPopupItem(42813, 43647, TRUE);
    menu.AddPopupItem(command, string, TRUE);
}

} // namespace

TAV_IMPLEMENT_SERIAL(NkInlet, NkAssemblySymbol, 1)

NkInlet::NkInlet() = default;

NkInlet::NkInlet(const NkPaintBox& box, const NkAssembly* assembly, const std::string& text)
    : NkAssemblySymbol(box, assembly)
    , name(text)
{}

NkInlet::NkInlet(const NkPaintBox& box,
                 const std::string& symbol,
                 unsigned number,
                 const NkTransform& t,
                 const std::string& text)
    : NkAssemblySymbol(box, symbol, number, t)
    , name(text)
{}

NkInlet::NkInlet(const NkInlet& other) = default;
NkInlet& NkInlet::operator=(const NkInlet& other) = default;
NkInlet::~NkInlet() = default;

NkObject* NkInlet::Clone() const
{
    return new NkInlet(*this);
}

void NkInlet::Serialize(CArchive& ar)
{
    NkAssemblySymbol::Serialize(ar);
    serializeMarker(ar, name, fGroupID);
}

// Inlets appear just while the inlet switch is on, so one setting hides or shows them across the
// drawing.
void NkInlet::DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect)
{
    if (GetInletSwitch())
        NkSymbol::DrawObject(dc, drawExtent, transformRect);
}

// Draws the inlet whatever the switch says. The former setting is put back afterwards, or later
// drawing would show inlets that were meant to stay hidden.
void NkInlet::DrawInlet(CDC* dc, const NkTransform& t)
{
    const int previous = SwitchInletsOn();
    drawMarker(*this, dc, t);
    SetInletSwitch(previous);
}

BOOL NkInlet::IsVertical()
{
    return verticalMarker(*this);
}

void NkInlet::GetToolTipText(char* text) const
{
    markerTip(43331, "Inlet", name, text);
}

void NkInlet::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    addMarkerItems(menu, fGroupID, 42814, 43648);
}

TAV_IMPLEMENT_SERIAL(NkOutlet, NkAssemblySymbol, 1)

NkOutlet::NkOutlet() = default;

NkOutlet::NkOutlet(const NkPaintBox& box, const NkAssembly* assembly, const std::string& text)
    : NkAssemblySymbol(box, assembly)
    , name(text)
{}

NkOutlet::NkOutlet(const NkPaintBox& box,
                   const std::string& symbol,
                   unsigned number,
                   const NkTransform& t,
                   const std::string& text)
    : NkAssemblySymbol(box, symbol, number, t)
    , name(text)
{}

NkOutlet::NkOutlet(const NkOutlet& other) = default;
NkOutlet& NkOutlet::operator=(const NkOutlet& other) = default;
NkOutlet::~NkOutlet() = default;

NkObject* NkOutlet::Clone() const
{
    return new NkOutlet(*this);
}

void NkOutlet::Serialize(CArchive& ar)
{
    NkAssemblySymbol::Serialize(ar);
    serializeMarker(ar, name, fGroupID);
}

// Depends on a switch separate from that of the inlets, so either kind of marker can be shown
// alone.
void NkOutlet::DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect)
{
    if (GetOutletSwitch())
        NkSymbol::DrawObject(dc, drawExtent, transformRect);
}

// Turns the outlet switch on for this one drawing and then restores the value it had.
void NkOutlet::DrawOutlet(CDC* dc, const NkTransform& t)
{
    const int previous = SwitchOutletsOn();
    drawMarker(*this, dc, t);
    SetOutletSwitch(previous);
}

BOOL NkOutlet::IsVertical()
{
    return verticalMarker(*this);
}

void NkOutlet::GetToolTipText(char* text) const
{
    markerTip(43332, "Outlet", name, text);
}

void NkOutlet::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    addMarkerItems(menu, fGroupID, 42815, 43649);
}

// ---- NkUnitOpList ----

NkUnitOpList::NkUnitOpList() = default;

NkUnitOpList::NkUnitOpList(const NkUnitOpList& other)
    : NkObList(other)
{}

NkUnitOpList& NkUnitOpList::operator=(const NkUnitOpList& other)
{
    NkObList::operator=(other);
    return *this;
}

NkUnitOpList::~NkUnitOpList() = default;

NkUnitOp* NkUnitOpList::GetFirstUnitOp() const
{
    return IsEmpty() ? nullptr : static_cast<NkUnitOp*>(GetHead());
}

NkUnitOp* NkUnitOpList::GetNextUnitOp(POSITION& pos) const
{
    return static_cast<NkUnitOp*>(GetNext(pos));
}

NkUnitOp* NkUnitOpList::GetPrevUnitOp(POSITION& pos) const
{
    return static_cast<NkUnitOp*>(GetPrev(pos));
}

// The record id must be set beforehand, since it decides the place in the list; changing it later
// does not move the element.
NkUnitOp* NkUnitOpList::AddUnitOp(NkUnitOp* unitOp)
{
    InsertObject(unitOp);
    return unitOp;
}

NkUnitOp* NkUnitOpList::RemoveUnitOp(NkUnitOp* unitOp)
{
    return tav::removeListElement(*this, unitOp);
}

NkUnitOp* NkUnitOpList::FindUnitOpByRecID(unsigned recID) const
{
    return tav::findListElement<NkUnitOp>(*this, recID, &NkUnitOp::GetRecID);
}

NkUnitOp* NkUnitOpList::FindUnitOpByUserID(unsigned userID) const
{
    return tav::findListElement<NkUnitOp>(*this, userID, &NkUnitOp::GetUserID);
}

int NkUnitOpList::GetUnitOpIDs(NkUIntArray& recIDs, NkUIntArray& userIDs) const
{
    return tav::listElementIDs<NkUnitOp>(*this, recIDs, userIDs);
}

namespace {

template <class Test>
int countMatches(const NkUnitOpList& list, NkUnitOp*& match, Test test)
{
    int n = 0;
    NkUnitOp* found = nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        NkUnitOp* u = list.GetNextUnitOp(pos);
        if (test(u)) {
            ++n;
            found = u;
        }
    }
    // The match is given when it is the single one: 1 hit yields the unit operation, 0 or 3 hits
    // yield null with the count telling which.
    match = n == 1 ? found : nullptr;
    return n;
}

} // namespace

int NkUnitOpList::GetUnitOpCount(NkUnitOp*& match, const std::string& modelName) const
{
    // An empty name counts the whole list and gives no match, even if the list has one element.
    // Otherwise names must agree exactly, including case.
    if (modelName.empty()) {
        match = nullptr;
        return GetCount();
    }
    return countMatches(*this, match, [&](NkUnitOp* u) { return u->GetModelName() == modelName; });
}

int NkUnitOpList::GetFeedCount(NkUnitOp*& match) const
{
    return countMatches(*this, match, [](NkUnitOp* u) { return u->IsFeedUnitOp() != 0; });
}

int NkUnitOpList::GetProductCount(NkUnitOp*& match) const
{
    return countMatches(*this, match, [](NkUnitOp* u) { return u->IsProductUnitOp() != 0; });
}

NkUnitOp* NkUnitOpList::HitTest(CDC* dc, const CPoint& point, int halfSize) const
{
    // Begins at the tail, so of overlapping icons the one later in the list is found; the beep
    // sounds after every icon was missed.
    for (POSITION pos = GetTailPosition(); pos;) {
        NkUnitOp* u = GetPrevUnitOp(pos);
        if (u->HitTest(dc, point, halfSize))
            return u;
    }
    NkBeep(64);
    return nullptr;
}

} // namespace vq4
