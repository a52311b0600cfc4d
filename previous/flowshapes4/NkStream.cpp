// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Streams of the flowsheet drawing and their index list.
#include "previous/flowshapes4/NkStream.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkUIntArray.h"
#include "platform/Archive.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/flowshapes4/FlowLists.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/StreamChildren.h"
#include "previous/streamkit4/StreamDataArray.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vq4 {

// Ties a polyline to the connection points of two unit operations and keeps the tags drawn beside
// it in step with its shape. The link has two sides, the stream's pointer to a point and the
// point's pointer back, and release() undoes both. Geometry runs from the points to the extent and
// to childLoc, from which the tags stack in childList order. Assignment calls release() and then
// Init(), which expects nothing left to free. Copies and loaded streams have null connection
// pointers, so unit ids and port indexes are what they can be reconnected by.
TAV_IMPLEMENT_SERIAL(NkStream, NkHollow, 1)

NkStream::NkStream()
    : childList(new NkShapeList)
{}

// Copies the caller's points, so the passed array may go away afterwards. Just the stream's side
// of the connection is made here: the stream members of fromPoint and toPoint are not set, and
// whoever creates the stream has to do that.
NkStream::NkStream(const NkPaintBox& box,
                   unsigned count,
                   const CPoint* pts,
                   unsigned fromUnit,
                   int outlet,
                   NkIOPoint* fromPoint,
                   unsigned toUnit,
                   int inlet,
                   NkIOPoint* toPoint)
    : NkHollow(box)
    , pointCount(count)
    , points(count ? new CPoint[count] : nullptr)
    , childList(new NkShapeList)
    , fromUnitID(fromUnit)
    , fromOutlet(outlet)
    , fromIOPoint(fromPoint)
    , toUnitID(toUnit)
    , toInlet(inlet)
    , toIOPoint(toPoint)
{
    std::copy(pts, pts + count, points);
    if (count)
        SetPolyExtent(static_cast<int>(count), points);
    SetChildLoc();
}

// Init() can overwrite the pointers at once because the member initialisers left them null.
NkStream::NkStream(const NkStream& other)
    : NkHollow(other)
{
    Init(other);
}

NkStream& NkStream::operator=(const NkStream& other)
{
    // Without this test release() would free the points that Init() is about to copy.
    if (this == &other)
        return *this;
    release();
    NkHollow::operator=(other);
    Init(other);
    return *this;
}

NkStream::~NkStream()
{
    release();
}

// Leaves childList and points null, so the object is fit for destruction or for Init(), but
// AddChild() or GetChildLoc() would fail in between.
void NkStream::release()
{
    if (childList) {
        // Orphanize() has to take the tag out of childList, as the loop ends when the list is
        // empty. Working from the tail needs no position that a removal could spoil.
        while (!childList->IsEmpty())
            static_cast<NkStreamChild*>(childList->GetTail())->Orphanize();
        delete childList;
        childList = nullptr;
    }
    delete[] points;
    points = nullptr;
    pointCount = 0;
    // The back pointer is cleared when it still names this stream; a point meanwhile given to
    // another stream keeps that connection.
    if (fromIOPoint && fromIOPoint->stream == this)
        fromIOPoint->stream = nullptr;
    if (toIOPoint && toIOPoint->stream == this)
        toIOPoint->stream = nullptr;
    fromIOPoint = toIOPoint = nullptr;
}

// Overwrites points and childList without freeing them, so it may follow a constructor's
// initialisers or release() and nothing else. The tags are not copied: the new stream has an empty
// list, though it takes the anchor over.
void NkStream::Init(const NkStream& other)
{
    pointCount = other.pointCount;
    points = pointCount ? new CPoint[pointCount] : nullptr;
    std::copy(other.points, other.points + pointCount, points);
    recID = other.recID;
    userID = other.userID;
    label = other.label;
    childList = new NkShapeList;
    childLoc = other.childLoc;
    fromUnitID = other.fromUnitID;
    fromOutlet = other.fromOutlet;
    toUnitID = other.toUnitID;
    toInlet = other.toInlet;
    // A copy starts without connection points: the group it joins connects it again, and a copy
    // that cannot be connected must not disconnect the streams of the group it came from.
    fromIOPoint = toIOPoint = nullptr;
    remark = other.remark;
    falseFlags = other.falseFlags;
    trueFlags = other.trueFlags;
}

NkObject* NkStream::Clone() const
{
    return new NkStream(*this);
}

// The argument must be an NkStream, since the cast is unchecked. Record 5 against record 8 gives
// -3, which places 5 first.
int NkStream::Compare(const NkObject* other) const
{
    return int(recID) - int(static_cast<const NkStream*>(other)->recID);
}

// The fields are read in the order and widths in which they are written, so both branches must
// change together. Ids and the point count have 16 unsigned bits (0 to 65535), coordinates and
// port indexes 16 signed bits. The connection pointers are not archived, just the unit ids and
// indexes.
void NkStream::Serialize(CArchive& ar)
{
    NkHollow::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(pointCount);
        for (unsigned i = 0; i < pointCount; ++i)
            ar << static_cast<std::int16_t>(points[i].x) << static_cast<std::int16_t>(points[i].y);
        ar << static_cast<std::uint16_t>(recID) << static_cast<std::uint16_t>(userID) << label
           << static_cast<std::int16_t>(childLoc.x) << static_cast<std::int16_t>(childLoc.y)
           << static_cast<std::uint16_t>(fromUnitID) << static_cast<std::int16_t>(fromOutlet)
           << static_cast<std::uint16_t>(toUnitID) << static_cast<std::int16_t>(toInlet) << remark
           << static_cast<std::uint8_t>(falseFlags) << static_cast<std::uint8_t>(trueFlags);
        return;
    }
    std::uint16_t count = 0;
    ar >> count;
    delete[] points;
    // Pointer and count are reset before the allocation, so an exception from new leaves an empty
    // stream that can still be destroyed.
    points = nullptr;
    pointCount = 0;
    points = count ? new CPoint[count] : nullptr;
    pointCount = count;
    for (unsigned i = 0; i < pointCount; ++i) {
        std::int16_t x = 0, y = 0;
        ar >> x >> y;
        points[i] = CPoint(x, y);
    }
    std::uint16_t rec = 0, user = 0, fromUnit = 0, toUnit = 0;
    std::int16_t cx = 0, cy = 0, outlet = 0, inlet = 0;
    std::uint8_t f = 0, t = 0;
    ar >> rec >> user >> label >> cx >> cy >> fromUnit >> outlet >> toUnit >> inlet >> remark >>
        f >> t;
    recID = rec;
    userID = user;
    childLoc = CPoint(cx, cy);
    fromUnitID = fromUnit;
    fromOutlet = outlet;
    toUnitID = toUnit;
    toInlet = inlet;
    falseFlags = f;
    trueFlags = t;
    fromIOPoint = toIOPoint = nullptr;
}

// Changes the stream's side alone; the unit id stays and neither the old nor the new point is
// told. NkUnitOp::release() passes -1 and null to detach the stream.
void NkStream::SetOutlet(int index, NkIOPoint* point)
{
    fromOutlet = index;
    fromIOPoint = point;
}

void NkStream::SetInlet(int index, NkIOPoint* point)
{
    toInlet = index;
    toIOPoint = point;
}

void NkStream::SetUserCutFlag()
{
    // A user cut replaces an automatic one: flags 2 become 1. Clearing the user cut later does not
    // bring bit 2 back.
    falseFlags = static_cast<unsigned char>((falseFlags | 1) & ~2);
}

void NkStream::ClearUserCutFlag()
{
    falseFlags = static_cast<unsigned char>(falseFlags & ~1);
}

void NkStream::FlipUserCutFlag()
{
    if (IsUserCutStream())
        ClearUserCutFlag();
    else
        SetUserCutFlag();
}

// Leaves the user bit as it is, so flags 1 become 3, and such a stream still shows "C" because the
// user cut is tested first.
void NkStream::SetAutoCutFlag()
{
    const bool was = IsAutoCutStream();
    falseFlags = static_cast<unsigned char>(falseFlags | 2);
    // The suffix changes the length of the id text, so the id tag is measured again, but not when
    // the flag was set already.
    if (!was)
        if (NkStreamChild* id = GetIDPtr())
            id->RecalcExtent();
}

void NkStream::ClearAutoCutFlag()
{
    const bool was = IsAutoCutStream();
    falseFlags = static_cast<unsigned char>(falseFlags & ~2);
    if (was)
        if (NkStreamChild* id = GetIDPtr())
            id->RecalcExtent();
}

void NkStream::GetUserIDString(std::string& text) const
{
    if (IsUserCutStream())
        text = tav::format("%u C", userID);
    else if (IsAutoCutStream())
        text = tav::format("%u R", userID);
    else
        text = tav::format("%u", userID);
}

// The order of adding is the stacking order: the first tag stands at the anchor and later ones
// follow it.
void NkStream::AddChild(NkStreamChild* child)
{
    childList->AddTail(child);
}

void NkStream::RemoveChild(NkStreamChild* child)
{
    if (POSITION pos = childList->Find(child))
        childList->RemoveAt(pos);
}

// Returns the first tag of the class or of a class derived from it, and null when the stream has
// none, which callers must check.
NkStreamChild* NkStream::GetStreamChildPtr(const CRuntimeClass* cls) const
{
    for (POSITION pos = childList->GetHeadPosition(); pos;) {
        CObject* child = childList->GetNext(pos);
        if (child->IsKindOf(cls))
            return static_cast<NkStreamChild*>(child);
    }
    return nullptr;
}

NkStreamChild* NkStream::GetIDPtr() const
{
    return GetStreamChildPtr(TAV_RUNTIME_CLASS(NkStreamID));
}

NkStreamChild* NkStream::GetLabelPtr() const
{
    return GetStreamChildPtr(TAV_RUNTIME_CLASS(NkStreamLabel));
}

NkStreamChild* NkStream::GetFlowRatePtr() const
{
    return GetStreamChildPtr(TAV_RUNTIME_CLASS(NkStreamFlowRate));
}

NkStreamChild* NkStream::GetTemperaturePtr() const
{
    return GetStreamChildPtr(TAV_RUNTIME_CLASS(NkStreamTemperature));
}

NkStreamChild* NkStream::GetPressurePtr() const
{
    return GetStreamChildPtr(TAV_RUNTIME_CLASS(NkStreamPressure));
}

void NkStream::SetChildLoc()
{
    unsigned longest = 0;
    // Written as i + 1 < pointCount because pointCount - 1 would wrap for an empty stream. With
    // fewer than two points the anchor keeps its old value.
    for (unsigned i = 0; i + 1 < pointCount; ++i) {
        const unsigned d = CalcDistSq(points[i], points[i + 1]);
        if (d == 0) {
            childLoc = points[i];
            return;
        }
        // For (0,0), (100,0), (100,300) the squared lengths are 10000 and 90000, so the anchor
        // ends at (100,150). The strict comparison keeps the first of equal segments.
        if (d > longest) {
            longest = d;
            childLoc =
                CPoint((points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2);
        }
    }
}

/// Where a tag of a parent's child list stands: the anchor for the first or a stranger, else the
/// centre of the tag before it moved down by half the two heights.
static void stackedLoc(NkShapeList* list, const CPoint& anchor, CPoint& point, NkShape* child)
{
    point = anchor;
    POSITION pos = list->GetTailPosition();
    while (pos) {
        POSITION here = pos;
        NkShape* shape = static_cast<NkShape*>(list->GetPrev(pos));
        // GetPrev() has already moved pos to the element before, so on a match pos is the
        // neighbour to stack under, or null at the head.
        if (shape != child)
            continue;
        if (here == list->GetHeadPosition())
            return;
        NkShape* before = static_cast<NkShape*>(list->GetAt(pos));
        CRect a, b;
        before->GetExtent(a);
        child->GetExtent(b);
        // With the tag before spanning 100 to 140 vertically and a child 20 high, y is 120 - (20 +
        // 40) / 2 = 90; the child then covers 80 to 100 and touches its neighbour.
        point = CPoint((a.left + a.right) / 2,
                       (a.top + a.bottom) / 2 - ((b.bottom - b.top) + (a.bottom - a.top)) / 2);
        return;
    }
}

void NkStream::GetChildLoc(CPoint& point, NkShape* child)
{
    stackedLoc(childList, childLoc, point, child);
}

void NkStream::AdjustExtent(NkScrollView* view)
{
    // The old anchor must be saved before SetChildLoc() overwrites it, as the tags are shifted by
    // the difference and so keep any offset they have from it.
    const CPoint old = childLoc;
    if (pointCount)
        SetPolyExtent(static_cast<int>(pointCount), points);
    SetChildLoc();
    if (childLoc == old)
        return;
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

// Fits the points into the normalised rectangle and renews the anchor. Unlike AdjustExtent() it
// does not move the tags.
void NkStream::ChangeExtent(const CRect& r)
{
    CRect n = r;
    n.NormalizeRect();
    if (pointCount)
        RelocatePolyPoints(points, static_cast<int>(pointCount), n);
    SetExtent(n);
    SetChildLoc();
}

void NkStream::SetProperties(StreamDataArray* data)
{
    if (!data)
        return;
    // An empty label in the data does not erase the present one, and an equal label causes no new
    // measurement.
    if (const StreamID* id = data->GetStreamID();
        id && !id->m_label.empty() && id->m_label != label) {
        label = id->m_label;
        // The views redraw the label tag (or add it) when they take the change.
        if (NkStreamChild* tag = GetLabelPtr())
            tag->RecalcExtent();
    }
    // Values go to tags that exist; a stream without a flow tag is not given one here.
    if (auto* flow = static_cast<NkStreamFlowRate*>(GetFlowRatePtr()))
        flow->SetFlowRate(data->GetTotalFlow(), data->GetMW());
    if (auto* t = static_cast<NkStreamTemperature*>(GetTemperaturePtr()))
        t->SetTemperature(data->GetTemperature());
    if (auto* p = static_cast<NkStreamPressure*>(GetPressurePtr()))
        p->SetPressure(data->GetPressure());
}

void NkStream::GetToolTipText(char* text) const
{
    std::string word = tav::baseString(43529);
    if (word.empty())
        word = "Stream";
    const char flag = IsUserCutStream() ? 'C' : IsAutoCutStream() ? 'R' : ' ';
    std::string tip = tav::format("%s %d %c", word.c_str(), int(userID), flag);
    if (!label.empty())
        tip += GetStringSeparator() + label;
    // The tool-tip buffer holds 80 characters.
    tip.resize(std::min<std::size_t>(tip.size(), 79));
    std::memcpy(text, tip.c_str(), tip.size() + 1);
}

void NkStream::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    menu.AddPopupItem(42888, 43657, TRUE);
    menu.AddPopupItem(43629, 43667, TRUE);
    menu.AddPopupItem(42812, 43646, TRUE);
    menu.AddPopupItem(43554, 43666, TRUE);
    menu.AddPopupItem(42813, 43647, TRUE);
    if (label.empty())
        menu.AddPopupItem(42911, 43660, TRUE);
}

void NkStream::BuildSimulationPopupMenu(NkPopupMenu& menu) const
{
    menu.AddPopupItem(43898, 43899, TRUE);
    menu.AddPopupItem(43900, 43901, TRUE);
    menu.AddPopupItem(43902, 43903, TRUE);
}

void NkStream::DrawShape(CDC* dc, const CRect&, const CRect&)
{
    if (pointCount)
        dc->Polyline(points, static_cast<int>(pointCount));
}

// ---- NkStreamList ----

NkStreamList::NkStreamList() = default;

NkStreamList::NkStreamList(const NkStreamList& other)
    : NkObList(other)
{}

NkStreamList& NkStreamList::operator=(const NkStreamList& other)
{
    NkObList::operator=(other);
    return *this;
}

NkStreamList::~NkStreamList() = default;

NkStream* NkStreamList::GetFirstStream() const
{
    return IsEmpty() ? nullptr : static_cast<NkStream*>(GetHead());
}

NkStream* NkStreamList::GetNextStream(POSITION& pos) const
{
    return static_cast<NkStream*>(GetNext(pos));
}

NkStream* NkStreamList::GetPrevStream(POSITION& pos) const
{
    return static_cast<NkStream*>(GetPrev(pos));
}

NkStream* NkStreamList::AddStream(NkStream* stream)
{
    InsertObject(stream);
    return stream;
}

NkStream* NkStreamList::RemoveStream(NkStream* stream)
{
    return tav::removeListElement(*this, stream);
}

NkStream* NkStreamList::FindStreamByRecID(unsigned recID) const
{
    return tav::findListElement<NkStream>(*this, recID, &NkStream::GetRecID);
}

NkStream* NkStreamList::FindStreamByUserID(unsigned userID) const
{
    return tav::findListElement<NkStream>(*this, userID, &NkStream::GetUserID);
}

int NkStreamList::GetStreamIDs(NkUIntArray& recIDs, NkUIntArray& userIDs) const
{
    return tav::listElementIDs<NkStream>(*this, recIDs, userIDs);
}

NkStream* NkStreamList::HitTest(CDC* dc, const CPoint& point, int halfSize) const
{
    // Searches from the tail, so where streams overlap the one with the higher record id is found.
    for (POSITION pos = GetTailPosition(); pos;) {
        NkStream* s = GetPrevStream(pos);
        if (s->HitTest(dc, point, halfSize))
            return s;
    }
    NkBeep(64);
    return nullptr;
}

} // namespace vq4
