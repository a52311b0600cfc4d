// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet group and the flowsheet of a case.
#include "previous/flowshapes4/NkFSheetAssembly.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkUIntArray.h"
#include "basekit/VectorArchive.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/CalcTopology.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/StreamChildren.h"
#include "previous/flowshapes4/UnitOpChildren.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vq4 {

namespace {

NkPaintBox tagBox(COLORREF colour)
{
    return NkPaintBox(colour, 1, 0, 0xFFFFFFFF, 0xFFFF);
}

// Collects the matches in a vector first. Callers remove and delete shapes while they go through
// the result, which would upset a walk over the list itself. The list must not be null.
template <class T>
std::vector<T*> shapesOf(const NkShapeList* list)
{
    std::vector<T*> found;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        if (auto* shape = dynamic_cast<T*>(list->GetNextShape(pos)))
            found.push_back(shape);
    return found;
}

} // namespace

// ---- Construction ----

TAV_IMPLEMENT_SERIAL(NkFGroupAssembly, NkAssembly, 1)

NkFGroupAssembly::NkFGroupAssembly() = default;

// Lists passed in are taken over and later deleted by HelpDestruct; a null list is replaced by an
// empty one.
NkFGroupAssembly::NkFGroupAssembly(const std::string& name,
                                   unsigned number,
                                   NkShapeList* list,
                                   NkUnitOpList* unitOps,
                                   NkStreamList* streams)
    : NkAssembly(name, number, list, 0)
    , streamList(streams ? streams : new NkStreamList)
    , unitOpList(unitOps ? unitOps : new NkUnitOpList)
{}

NkFGroupAssembly::NkFGroupAssembly(const NkFGroupAssembly& other)
    : NkAssembly(other)
{
    // The other group's lists are not copied, as they point at its own shapes. Init indexes the
    // shapes this object received from the base class instead.
    Init(other);
}

NkFGroupAssembly& NkFGroupAssembly::operator=(const NkFGroupAssembly& other)
{
    // Without this test, assigning a group to itself would first destroy its own lists.
    if (this == &other)
        return *this;
    // The lists go and the tags are detached while the old shapes still exist; the base assignment
    // then replaces the shapes.
    HelpDestruct();
    NkAssembly::operator=(other);
    Init(other);
    return *this;
}

NkFGroupAssembly::~NkFGroupAssembly()
{
    HelpDestruct();
}

// Drops both indexes and detaches the tags, but leaves the shapes to the base class. The lists are
// emptied before they are deleted, since they only refer to shapes owned by the drawing. Both
// pointers are null afterwards, so a caller that keeps the object must build new lists, as
// ClearAll, Load and Init do.
void NkFGroupAssembly::HelpDestruct()
{
    if (streamList) {
        streamList->RemoveAll();
        delete streamList;
        streamList = nullptr;
    }
    if (unitOpList) {
        unitOpList->RemoveAll();
        delete unitOpList;
        unitOpList = nullptr;
    }
    if (!shapes)
        return;
    // Each tag lets go of its parent while all shapes are still alive, so the order in which they
    // are destroyed later does not matter.
    for (POSITION pos = shapes->GetHeadPosition(); pos;) {
        NkShape* shape = shapes->GetNextShape(pos);
        if (auto* s = dynamic_cast<NkStreamChild*>(shape))
            s->Orphanize();
        else if (auto* u = dynamic_cast<NkUnitOpChild*>(shape))
            u->Orphanize();
    }
}

NkObject* NkFGroupAssembly::Clone() const
{
    return new NkFGroupAssembly(*this);
}

void NkFGroupAssembly::Serialize(CArchive& ar)
{
    NkAssembly::Serialize(ar);
}

// Returns 1 only when the file was read and the drawing linked up again. Only archive exceptions
// are handled here; others reach the caller.
int NkFGroupAssembly::Load(const std::string& fileName)
{
    int loaded = 0;
    try {
        loaded = NkObject::Load(fileName);
    } catch (const CArchiveException& e) {
        // A damaged file is named and left as it is; the drawing starts empty.
        tav::detail::reportArchiveFailure(*this, e);
        // The read may have stopped halfway, so whatever arrived is dropped and both lists are
        // made anew; the object stays usable after the failure.
        HelpDestruct();
        NkAssembly::ClearAll();
        streamList = new NkStreamList;
        unitOpList = new NkUnitOpList;
        return 0;
    }
    if (!loaded)
        return 0;
    // The record holds shapes but neither list, and the links between streams, ports and tags have
    // to be made again. Init does this from the shapes alone, which is why passing the object
    // itself works.
    Init(*this);
    // Must follow Init, because the value tags reach their stream through the parent that Init
    // sets.
    InitStreamChildren();
    return 1;
}

void NkFGroupAssembly::ClearAll()
{
    // HelpDestruct walks the shapes to detach the tags, so it has to run before the base class
    // clears them.
    HelpDestruct();
    streamList = new NkStreamList;
    unitOpList = new NkUnitOpList;
    NkAssembly::ClearAll();
}

// Rebuilds the lists and links from this object's shapes; the argument is not used. The order
// matters: units without a drawing go first, then streams that lack an end, then tags that lack a
// parent. Dropping one such unit thus also drops its streams and, in the last pass, the tags of
// both. The list pointers must be null or valid on entry.
void NkFGroupAssembly::Init(const NkFGroupAssembly&)
{
    if (streamList) {
        streamList->RemoveAll();
        delete streamList;
    }
    if (unitOpList) {
        unitOpList->RemoveAll();
        delete unitOpList;
    }
    streamList = new NkStreamList;
    unitOpList = new NkUnitOpList;
    // This works on a snapshot, because units are removed from the drawing inside the loop.
    for (NkShape* shape : shapesOf<NkShape>(shapes)) {
        if (auto* stream = dynamic_cast<NkStream*>(shape)) {
            streamList->AddStream(stream);
        } else if (auto* unit = dynamic_cast<NkUnitOp*>(shape)) {
            if (unit->GetAssembly()) {
                unitOpList->AddUnitOp(unit);
            } else {
                shapes->RemoveShape(unit);
                delete unit;
            }
        }
    }
    std::vector<NkStream*> loose;
    for (POSITION pos = streamList->GetHeadPosition(); pos;) {
        NkStream* stream = streamList->GetNextStream(pos);
        bool from = false, to = false;
        // Stops as soon as both ends are joined. The two tests below are independent, so a stream
        // that leaves and enters the same unit gets both ends in one step.
        for (POSITION u = unitOpList->GetHeadPosition(); u && !(from && to);) {
            NkUnitOp* unit = unitOpList->GetNextUnitOp(u);
            if (!from && unit->GetRecID() == stream->GetFromUnitID()) {
                std::vector<NkIOPoint>& outlets = unit->GetOutletArray();
                const int i = stream->GetFromOutlet();
                // A matching unit is not enough: the port number must exist as well. Outlet 2 on a
                // unit with two outlets (0 and 1) leaves the stream loose.
                if (i >= 0 && i < static_cast<int>(outlets.size())) {
                    outlets[static_cast<std::size_t>(i)].stream = stream;
                    // The link runs both ways, from port to stream and from stream to port. The
                    // stream is given the address of an element inside the unit's vector, so a
                    // vector that reallocates afterwards would invalidate it.
                    stream->SetOutlet(i, &outlets[static_cast<std::size_t>(i)]);
                    from = true;
                }
            }
            if (!to && unit->GetRecID() == stream->GetToUnitID()) {
                std::vector<NkIOPoint>& inlets = unit->GetInletArray();
                const int i = stream->GetToInlet();
                if (i >= 0 && i < static_cast<int>(inlets.size())) {
                    inlets[static_cast<std::size_t>(i)].stream = stream;
                    stream->SetInlet(i, &inlets[static_cast<std::size_t>(i)]);
                    to = true;
                }
            }
        }
        if (!(from && to))
            loose.push_back(stream);
    }
    // Loose streams are deleted only after the walk over the stream list has ended; each leaves
    // the list and the drawing before it is freed.
    for (NkStream* stream : loose) {
        streamList->RemoveStream(stream);
        shapes->RemoveShape(stream);
        delete stream;
    }
    // A fresh snapshot is needed, since units and streams may have been deleted since the first.
    // The parents are looked up by record id in the finished lists.
    for (NkShape* shape : shapesOf<NkShape>(shapes)) {
        if (auto* s = dynamic_cast<NkStreamChild*>(shape)) {
            if (NkStream* parent = FindStream(s->GetParentRecID())) {
                s->SetParent(parent);
            } else {
                shapes->RemoveShape(s);
                delete s;
            }
        } else if (auto* u = dynamic_cast<NkUnitOpChild*>(shape)) {
            if (NkUnitOp* parent = FindUnitOp(u->GetParentRecID())) {
                u->SetParent(parent);
            } else {
                shapes->RemoveShape(u);
                delete u;
            }
        }
    }
}

// ---- Lists ----

NkStream* NkFGroupAssembly::FindStream(unsigned recID) const
{
    // The list is null between HelpDestruct and the rebuilding of the lists; a search then finds
    // nothing.
    return streamList ? streamList->FindStreamByRecID(recID) : nullptr;
}

NkUnitOp* NkFGroupAssembly::FindUnitOp(unsigned recID) const
{
    return unitOpList ? unitOpList->FindUnitOpByRecID(recID) : nullptr;
}

NkStream* NkFGroupAssembly::RemoveStream(NkStream* stream)
{
    // Takes the stream out of the index only. It stays in the drawing and is not freed;
    // DeleteStream does both.
    return streamList->RemoveStream(stream);
}

NkUnitOp* NkFGroupAssembly::RemoveUnitOp(NkUnitOp* unitOp)
{
    return unitOpList->RemoveUnitOp(unitOp);
}

int NkFGroupAssembly::GetStreamCount() const
{
    return streamList ? streamList->GetCount() : 0;
}

int NkFGroupAssembly::GetUnitOpCount() const
{
    return unitOpList ? unitOpList->GetCount() : 0;
}

int NkFGroupAssembly::GetUnitOpCount(NkUnitOp*& match, const std::string& modelName) const
{
    return unitOpList->GetUnitOpCount(match, modelName);
}

// ---- Adding and deleting ----

NkStream* NkFGroupAssembly::AddStream(NkStream* stream)
{
    // Both ids are settled before the stream joins the list, since the search for a free number
    // walks that list and must not meet this stream's own 0. Ids that are already set are kept,
    // without a check for duplicates.
    InitRecID(stream);
    if (stream->GetUserID() == 0)
        stream->SetUserID(static_cast<unsigned>(GetNextStreamUserID()));
    // The stream may already know its ports; here the ports learn of the stream. An end without a
    // port is skipped.
    if (NkIOPoint* from = stream->GetFromIOPoint())
        from->stream = stream;
    if (NkIOPoint* to = stream->GetToIOPoint())
        to->stream = stream;
    shapes->AddShape(stream);
    streamList->AddStream(stream);
    // The tags come last, when the stream has its final ids and is part of the drawing.
    AddStreamID(stream);
    AddStreamLabel(stream);
    return stream;
}

NkUnitOp* NkFGroupAssembly::AddUnitOp(NkUnitOp* unitOp)
{
    // Follows the same order as AddStream: ids first, then the drawing and the list, then the
    // tags.
    InitRecID(unitOp);
    if (unitOp->GetUserID() == 0)
        unitOp->SetUserID(static_cast<unsigned>(GetNextUnitOpUserID()));
    shapes->AddShape(unitOp);
    unitOpList->AddUnitOp(unitOp);
    AddUnitOpID(unitOp);
    AddUnitOpLabel(unitOp);
    return unitOp;
}

// The child list serves only as a quick test for tags. The tags themselves are found in the
// drawing by the parent's record id, and go before the stream they refer to. The stream must not
// be used after this call.
void NkFGroupAssembly::DeleteStream(NkStream* stream)
{
    if (!stream->GetChildList()->IsEmpty())
        for (NkStreamChild* tag : shapesOf<NkStreamChild>(shapes))
            if (tag->GetParentRecID() == stream->GetRecID()) {
                shapes->RemoveShape(tag);
                delete tag;
            }
    streamList->RemoveStream(stream);
    shapes->RemoveShape(stream);
    delete stream;
}

// Deletes the unit and its tags only; streams joined to it are not touched here.
void NkFGroupAssembly::DeleteUnitOp(NkUnitOp* unitOp)
{
    if (!unitOp->GetChildList()->IsEmpty())
        for (NkUnitOpChild* tag : shapesOf<NkUnitOpChild>(shapes))
            if (tag->GetParentRecID() == unitOp->GetRecID()) {
                shapes->RemoveShape(tag);
                delete tag;
            }
    unitOpList->RemoveUnitOp(unitOp);
    shapes->RemoveShape(unitOp);
    delete unitOp;
}

// ---- Tags ----

void NkFGroupAssembly::AddStreamID(NkStream* stream)
{
    if (GetStreamIDSwitch())
        shapes->AddShape(new NkStreamID(tagBox(GetStreamIDVals().m_color), stream));
}

void NkFGroupAssembly::AddUnitOpID(NkUnitOp* unitOp)
{
    if (GetUnitOpIDSwitch())
        shapes->AddShape(new NkUnitOpID(tagBox(GetUnitOpIDVals().m_color), unitOp));
}

void NkFGroupAssembly::AddStreamLabel(NkStream* stream)
{
    // An empty label gets no tag, so the drawing holds no blank boxes.
    if (!stream->GetLabel().empty())
        shapes->AddShape(new NkStreamLabel(tagBox(GetStreamLabelVals().m_color), stream));
}

void NkFGroupAssembly::AddUnitOpLabel(NkUnitOp* unitOp)
{
    if (!unitOp->GetLabel().empty())
        shapes->AddShape(new NkUnitOpLabel(tagBox(GetUnitOpLabelVals().m_color), unitOp));
}

void NkFGroupAssembly::AddStreamFlowRate(NkStream* stream, const double& flow, const double& mw)
{
    // The value tags are governed by the settings of their kind, not by the switches used for the
    // ids.
    const NkFSheetVals& vals = GetFlowRateVals();
    if (vals.visible)
        shapes->AddShape(new NkStreamFlowRate(tagBox(vals.colour), stream, flow, mw));
}

void NkFGroupAssembly::AddStreamTemperature(NkStream* stream, const double& value)
{
    const NkFSheetVals& vals = GetTemperatureVals();
    if (vals.visible)
        shapes->AddShape(new NkStreamTemperature(tagBox(vals.colour), stream, value));
}

void NkFGroupAssembly::AddStreamPressure(NkStream* stream, const double& value)
{
    const NkFSheetVals& vals = GetPressureVals();
    if (vals.visible)
        shapes->AddShape(new NkStreamPressure(tagBox(vals.colour), stream, value));
}

namespace {

/// Refreshes or removes the tags of class T; the number kept.
template <class T>
int refreshTags(NkShapeList* shapes, int on)
{
    // The result is 0 both when there were no tags and when the tags were removed, so callers look
    // at the switch as well before they create new ones.
    int kept = 0;
    for (T* tag : shapesOf<T>(shapes)) {
        if (on) {
            tag->RecalcExtent();
            ++kept;
        } else {
            shapes->RemoveShape(tag);
            delete tag;
        }
    }
    return kept;
}

} // namespace

// With the switch off, all id tags go. With it on, tags are created for all streams only if none
// existed: with 3 tags for 5 streams the 3 are refreshed and the other 2 streams stay without.
void NkFGroupAssembly::UpdateStreamIDs()
{
    const int on = GetStreamIDSwitch();
    if (refreshTags<NkStreamID>(shapes, on) == 0 && on)
        for (POSITION pos = streamList->GetHeadPosition(); pos;)
            AddStreamID(streamList->GetNextStream(pos));
}

void NkFGroupAssembly::UpdateUnitOpIDs()
{
    const int on = GetUnitOpIDSwitch();
    if (refreshTags<NkUnitOpID>(shapes, on) == 0 && on)
        for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
            AddUnitOpID(unitOpList->GetNextUnitOp(pos));
}

// Works like UpdateStreamIDs; streams with an empty label are passed over by AddStreamLabel, so
// nothing is added for them.
void NkFGroupAssembly::UpdateStreamLabels()
{
    const int on = GetStreamLabelSwitch();
    if (refreshTags<NkStreamLabel>(shapes, on) == 0 && on)
        for (POSITION pos = streamList->GetHeadPosition(); pos;)
            AddStreamLabel(streamList->GetNextStream(pos));
}

void NkFGroupAssembly::UpdateUnitOpLabels()
{
    const int on = GetUnitOpLabelSwitch();
    if (refreshTags<NkUnitOpLabel>(shapes, on) == 0 && on)
        for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
            AddUnitOpLabel(unitOpList->GetNextUnitOp(pos));
}

namespace {

/// Adds one value tag per stream from its stored data.
template <class Add>
void addValueTags(NkStreamList* streams, Add add)
{
    // The store is opened once for the whole walk rather than once per stream.
    StreamInput store(CFile::modeRead);
    for (POSITION pos = streams->GetHeadPosition(); pos;) {
        NkStream* stream = streams->GetNextStream(pos);
        // The loaded data belongs to this loop and is freed after each stream. A stream without
        // stored data gets no tag.
        std::unique_ptr<StreamDataArray> data(store.LoadData(stream));
        if (data)
            add(stream, *data);
    }
}

} // namespace

void NkFGroupAssembly::UpdateStreamFlowRates()
{
    const int on = GetFlowRateVals().visible;
    // The store is read only if tags have to be created; refreshing existing ones or removing them
    // does not go through addValueTags.
    if (refreshTags<NkStreamFlowRate>(shapes, on) == 0 && on)
        addValueTags(streamList, [this](NkStream* s, StreamDataArray& d) {
            AddStreamFlowRate(s, d.GetTotalFlow(), d.GetMW());
        });
}

void NkFGroupAssembly::UpdateStreamTemperatures()
{
    const int on = GetTemperatureVals().visible;
    if (refreshTags<NkStreamTemperature>(shapes, on) == 0 && on)
        addValueTags(streamList, [this](NkStream* s, StreamDataArray& d) {
            AddStreamTemperature(s, d.GetTemperature());
        });
}

void NkFGroupAssembly::UpdateStreamPressures()
{
    const int on = GetPressureVals().visible;
    if (refreshTags<NkStreamPressure>(shapes, on) == 0 && on)
        addValueTags(streamList, [this](NkStream* s, StreamDataArray& d) {
            AddStreamPressure(s, d.GetPressure());
        });
}

// Gives the value tags of a loaded drawing the numbers from the stream store. Each tag loads the
// data of its own stream, so a stream with three value tags is read three times.
void NkFGroupAssembly::InitStreamChildren()
{
    const std::vector<NkStreamValue*> tags = shapesOf<NkStreamValue>(shapes);
    // Without value tags the store is not opened at all.
    if (tags.empty())
        return;
    StreamInput store(CFile::modeRead);
    for (NkStreamValue* tag : tags) {
        NkStream* stream = tag->GetParent();
        // A tag without a parent, or whose stream has no stored data, is passed over.
        if (!stream)
            continue;
        std::unique_ptr<StreamDataArray> data(store.LoadData(stream));
        if (!data)
            continue;
        if (auto* f = dynamic_cast<NkStreamFlowRate*>(tag))
            f->SetFlowRate(data->GetTotalFlow(), data->GetMW());
        else if (auto* t = dynamic_cast<NkStreamTemperature*>(tag))
            t->SetTemperature(data->GetTemperature());
        else if (auto* p = dynamic_cast<NkStreamPressure*>(tag))
            p->SetPressure(data->GetPressure());
    }
}

// ---- Identifiers ----

void NkFGroupAssembly::InitRecID(NkStream* stream)
{
    // Only a stream with id 0 gets a new one. It receives the lowest number from 1 up that neither
    // a listed stream nor a record in the store uses.
    if (stream->GetRecID() != 0)
        return;
    std::vector<unsigned> used;
    for (POSITION pos = streamList->GetHeadPosition(); pos;)
        used.push_back(streamList->GetNextStream(pos)->GetRecID());
    std::sort(used.begin(), used.end());
    StreamInput store(CFile::modeRead);
    // A stored record blocks its id even if no stream in this drawing has it, so that a new stream
    // does not pick up old data. A damaged record cannot be loaded but counts as taken too.
    const auto stored = [&store](unsigned id) {
        std::unique_ptr<StreamDataArray> data(store.LoadData(id, 0, std::string()));
        return data != nullptr || store.IsDamaged(id);
    };
    unsigned candidate = 1;
    bool found = false;
    // Tries the gaps between used ids in ascending order. With 1, 2 and 5 used, candidate reaches
    // 3, then 3 and 4 are looked up in the store. If both are stored, it moves on to 6.
    for (const unsigned u : used) {
        for (; candidate < u; ++candidate)
            if (!stored(candidate)) {
                found = true;
                break;
            }
        if (found)
            break;
        candidate = std::max(candidate, u + 1);
    }
    // No gap was free, so candidate now lies above every used id and only the store can still
    // object. With an empty list the search starts here, at 1.
    if (!found)
        while (stored(candidate))
            ++candidate;
    stream->SetRecID(candidate);
}

void NkFGroupAssembly::InitRecID(NkUnitOp* unitOp)
{
    if (unitOp->GetRecID() != 0)
        return;
    // One pass that relies on the list being in ascending order of record id: ids 1, 2 and 4 move
    // candidate to 2 and 3, 4 does not match, and 3 is the result. Unlike for streams, no store is
    // consulted.
    unsigned candidate = 1;
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
        if (unitOpList->GetNextUnitOp(pos)->GetRecID() == candidate)
            ++candidate;
    unitOp->SetRecID(candidate);
}

unsigned NkFGroupAssembly::GetNextStreamRecID()
{
    // A temporary stream with id 0 goes through the same search. The number is not reserved: a
    // second call gives the same one until something takes it.
    NkStream probe;
    InitRecID(&probe);
    return probe.GetRecID();
}

unsigned NkFGroupAssembly::GetNextUnitOpRecID()
{
    NkUnitOp probe;
    InitRecID(&probe);
    return probe.GetRecID();
}

// Finds the next free user id for a positive step and sorts the caller's array in place. A gap is
// used only if a full step fits. From 10 in steps of 10, ids 10, 20 and 40 give 30, as 40 is at
// least 30 + 10. Ids 10 and 25 give 35, because 25 lies less than a step beyond 20.
int NkFGroupAssembly::GetNextUserID(int count, int* ids, const NkIDVals& vals)
{
    std::sort(ids, ids + count);
    int r = vals.m_startID;
    const int d = vals.m_increment;
    for (int i = 0; i < count; ++i) {
        const int x = ids[i];
        if (x >= r + d)
            break;
        r = x + d;
    }
    return r;
}

int NkFGroupAssembly::GetNextStreamUserID() const
{
    const NkIDVals vals = GetStreamIDVals();
    // An empty drawing starts at the configured first number.
    if (!streamList || streamList->IsEmpty())
        return vals.m_startID;
    std::vector<int> ids;
    for (POSITION pos = streamList->GetHeadPosition(); pos;)
        ids.push_back(static_cast<int>(streamList->GetNextStream(pos)->GetUserID()));
    return GetNextUserID(static_cast<int>(ids.size()), ids.data(), vals);
}

int NkFGroupAssembly::GetNextUnitOpUserID() const
{
    const NkIDVals vals = GetUnitOpIDVals();
    if (!unitOpList || unitOpList->IsEmpty())
        return vals.m_startID;
    std::vector<int> ids;
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
        ids.push_back(static_cast<int>(unitOpList->GetNextUnitOp(pos)->GetUserID()));
    return GetNextUserID(static_cast<int>(ids.size()), ids.data(), vals);
}

namespace {

// One stream or unit while it is being renumbered. The array is sorted with qsort, which moves raw
// bytes, so the members must stay trivially copyable.
struct Renumbered
{
    CObject* object;
    unsigned short userID;
    CPoint position;
};

// Keeps the present numbering and settles equal ids by position: of two entries with id 3 at x 100
// and x 40, the one at 40 comes first. Entries equal in both have no defined order.
int existingOrder(const void* a, const void* b)
{
    const auto* x = static_cast<const Renumbered*>(a);
    const auto* y = static_cast<const Renumbered*>(b);
    if (x->userID != y->userID)
        return int(x->userID) - int(y->userID);
    return x->position.x - y->position.x;
}

// Orders by x; at the same x the entry with the larger y comes first.
int leftToRight(const void* a, const void* b)
{
    const auto* x = static_cast<const Renumbered*>(a);
    const auto* y = static_cast<const Renumbered*>(b);
    if (x->position.x != y->position.x)
        return x->position.x - y->position.x;
    return y->position.y - x->position.y;
}

} // namespace

// Mode 0 keeps the numbers and just refreshes the tags, 1 renumbers in the existing order, 2 from
// left to right. Other modes do nothing.
void NkFGroupAssembly::ReseqStreamIDs(int mode)
{
    if (mode == 0)
        UpdateStreamIDs();
    else if (mode == 1)
        ReseqStreamIDs(&existingOrder);
    else if (mode == 2)
        ReseqStreamIDs(&leftToRight);
}

void NkFGroupAssembly::ReseqUnitOpIDs(int mode)
{
    if (mode == 0)
        UpdateUnitOpIDs();
    else if (mode == 1)
        ReseqUnitOpIDs(&existingOrder);
    else if (mode == 2)
        ReseqUnitOpIDs(&leftToRight);
}

void NkFGroupAssembly::ReseqStreamIDs(int (*compare)(const void*, const void*))
{
    std::vector<Renumbered> entries;
    for (POSITION pos = streamList->GetHeadPosition(); pos;) {
        NkStream* s = streamList->GetNextStream(pos);
        // The position of a stream is the place given for its tags, as a stream has no single
        // centre to sort by.
        entries.push_back({s, static_cast<unsigned short>(s->GetUserID()), s->GetChildLoc()});
    }
    std::qsort(entries.data(), entries.size(), sizeof(Renumbered), compare);
    const NkIDVals vals = GetStreamIDVals();
    // Every stream gets a new number, spaced by the increment: a start of 10 and a step of 10 turn
    // three streams into 10, 20 and 30, whatever gaps or duplicates there were.
    int id = vals.m_startID;
    for (const Renumbered& e : entries) {
        static_cast<NkStream*>(e.object)->SetUserID(static_cast<unsigned>(id));
        id += vals.m_increment;
    }
    // Comes after all ids are set, because the extents of the tags are recalculated from the new
    // numbers.
    UpdateStreamIDs();
}

void NkFGroupAssembly::ReseqUnitOpIDs(int (*compare)(const void*, const void*))
{
    std::vector<Renumbered> entries;
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;) {
        NkUnitOp* u = unitOpList->GetNextUnitOp(pos);
        CRect r;
        u->GetExtent(r);
        // Units are sorted by the centre of their extent, so a wide and a narrow icon at the same
        // place compare equal.
        entries.push_back({u, static_cast<unsigned short>(u->GetUserID()),
                           CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)});
    }
    std::qsort(entries.data(), entries.size(), sizeof(Renumbered), compare);
    const NkIDVals vals = GetUnitOpIDVals();
    int id = vals.m_startID;
    for (const Renumbered& e : entries) {
        static_cast<NkUnitOp*>(e.object)->SetUserID(static_cast<unsigned>(id));
        id += vals.m_increment;
    }
    UpdateUnitOpIDs();
}

namespace {

// Takes its own copy of the ids, since it sorts them. Equal ids then stand side by side and each
// is named once: 3, 1, 3, 3 becomes 1, 3, 3, 3 and lists 3 a single time. Returns TRUE only after
// a message was shown.
BOOL reportDuplicates(std::vector<unsigned> ids, unsigned stringID, const char* fallback)
{
    if (ids.size() < 2)
        return FALSE;
    std::sort(ids.begin(), ids.end());
    std::vector<unsigned> listed;
    unsigned previous = 0;
    for (const unsigned id : ids) {
        if (id == previous && std::find(listed.begin(), listed.end(), id) == listed.end())
            listed.push_back(id);
        previous = id;
    }
    if (listed.empty())
        return FALSE;
    std::string text = tav::baseString(stringID);
    // The built-in English text stands in when the string table has no entry.
    if (text.empty())
        text = fallback;
    for (const unsigned id : listed)
        text += tav::format("%d  ", int(id));
    BeepMsgBox(text, 0, 0x40, stringID);
    return TRUE;
}

} // namespace

BOOL NkFGroupAssembly::CheckStreamIDs() const
{
    std::vector<unsigned> ids;
    for (POSITION pos = streamList->GetHeadPosition(); pos;)
        ids.push_back(streamList->GetNextStream(pos)->GetUserID());
    return reportDuplicates(ids, 42899, "WARNING: Duplicate  Stream  ID's detected:\r\n\r\n");
}

BOOL NkFGroupAssembly::CheckUnitOpIDs() const
{
    std::vector<unsigned> ids;
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
        ids.push_back(unitOpList->GetNextUnitOp(pos)->GetUserID());
    return reportDuplicates(ids, 42900, "WARNING: Duplicate  UnitOp  ID's detected:\r\n\r\n");
}

// ---- Queries ----

int NkFGroupAssembly::GetAllStreamIDs(NkObArray& ids) const
{
    ids.Empty();
    // The array receives newly allocated records, to which this method keeps no pointer.
    for (POSITION pos = streamList->GetHeadPosition(); pos;)
        ids.Add(new StreamID(streamList->GetNextStream(pos)));
    return ids.GetSize();
}

int NkFGroupAssembly::GetAllStreamRecIDs(NkUIntArray& ids) const
{
    // Uses the shared filter with a test that accepts every stream.
    return streamRecIDs(ids, [](const NkStream*) { return true; });
}

int NkFGroupAssembly::GetAllStreamUserIDs(NkUIntArray& ids) const
{
    ids.RemoveAll();
    for (POSITION pos = streamList->GetHeadPosition(); pos;)
        ids.Add(streamList->GetNextStream(pos)->GetUserID());
    return ids.GetSize();
}

int NkFGroupAssembly::GetAllUnitOpIDs(NkObArray& ids) const
{
    ids.Empty();
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
        ids.Add(new UnitOpID(unitOpList->GetNextUnitOp(pos)));
    return ids.GetSize();
}

int NkFGroupAssembly::GetAllUnitOpRecIDs(NkUIntArray& ids) const
{
    ids.RemoveAll();
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
        ids.Add(unitOpList->GetNextUnitOp(pos)->GetRecID());
    return ids.GetSize();
}

int NkFGroupAssembly::GetAllUnitOpUserIDs(NkUIntArray& ids) const
{
    ids.RemoveAll();
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
        ids.Add(unitOpList->GetNextUnitOp(pos)->GetUserID());
    return ids.GetSize();
}

// Lists the real equipment: units that only feed the flowsheet or take its products are left out.
int NkFGroupAssembly::GetEquipUserIDs(NkUIntArray& ids) const
{
    ids.RemoveAll();
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;) {
        NkUnitOp* u = unitOpList->GetNextUnitOp(pos);
        if (!u->IsFeedUnitOp() && !u->IsProductUnitOp())
            ids.Add(u->GetUserID());
    }
    return ids.GetSize();
}

BOOL NkFGroupAssembly::IsFeedUnitOp(const NkUnitOp* unitOp) const
{
    return unitOp->IsFeedUnitOp();
}

BOOL NkFGroupAssembly::IsProductUnitOp(const NkUnitOp* unitOp) const
{
    return unitOp->IsProductUnitOp();
}

BOOL NkFGroupAssembly::IsActingAsFeed(NkUnitOp* unitOp) const
{
    return unitOp->IsActingAsFeed();
}

BOOL NkFGroupAssembly::IsActingAsProduct(NkUnitOp* unitOp) const
{
    return unitOp->IsActingAsProduct();
}

int NkFGroupAssembly::GetFeedCount() const
{
    // The list also hands back a matching unit, which is of no interest here.
    NkUnitOp* match = nullptr;
    return unitOpList->GetFeedCount(match);
}

int NkFGroupAssembly::GetProductCount() const
{
    NkUnitOp* match = nullptr;
    return unitOpList->GetProductCount(match);
}

// A stream is a feed if the unit it comes from is a feed unit. An unknown unit id gives FALSE.
BOOL NkFGroupAssembly::IsFeedStream(const NkStream* stream) const
{
    const NkUnitOp* from = FindUnitOp(stream->GetFromUnitID());
    return from && from->IsFeedUnitOp();
}

BOOL NkFGroupAssembly::IsActingAsFeedStream(const NkStream* stream) const
{
    NkUnitOp* from = FindUnitOp(stream->GetFromUnitID());
    return from && from->IsActingAsFeed();
}

// The mirror of IsFeedStream, looking at the unit the stream runs to.
BOOL NkFGroupAssembly::IsProductStream(const NkStream* stream) const
{
    const NkUnitOp* to = FindUnitOp(stream->GetToUnitID());
    return to && to->IsProductUnitOp();
}

BOOL NkFGroupAssembly::IsActingAsProductStream(const NkStream* stream) const
{
    NkUnitOp* to = FindUnitOp(stream->GetToUnitID());
    return to && to->IsActingAsProduct();
}

// The filter behind all queries for record ids. The array is cleared first, and the ids follow in
// list order. The template is defined in this source file, so it can be used only here.
template <class Test>
int NkFGroupAssembly::streamRecIDs(NkUIntArray& ids, Test test) const
{
    ids.RemoveAll();
    for (POSITION pos = streamList->GetHeadPosition(); pos;) {
        NkStream* s = streamList->GetNextStream(pos);
        if (test(s))
            ids.Add(s->GetRecID());
    }
    return ids.GetSize();
}

namespace {

// The same walk as streamRecIDs, but it allocates a StreamID record for each stream accepted.
template <class Test>
int streamIDRecords(const NkStreamList* list, NkObArray& ids, Test test)
{
    ids.Empty();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        NkStream* s = list->GetNextStream(pos);
        if (test(s))
            ids.Add(new StreamID(s));
    }
    return ids.GetSize();
}

template <class Test>
int streamUserIDs(const NkStreamList* list, NkUIntArray& ids, Test test)
{
    ids.RemoveAll();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        NkStream* s = list->GetNextStream(pos);
        if (test(s))
            ids.Add(s->GetUserID());
    }
    return ids.GetSize();
}

} // namespace

int NkFGroupAssembly::GetFeedStreamIDs(NkObArray& ids) const
{
    return streamIDRecords(streamList, ids, [this](const NkStream* s) { return IsFeedStream(s); });
}

int NkFGroupAssembly::GetFeedStreamRecIDs(NkUIntArray& ids) const
{
    return streamRecIDs(ids, [this](const NkStream* s) { return IsFeedStream(s); });
}

int NkFGroupAssembly::GetFeedStreamUserIDs(NkUIntArray& ids) const
{
    return streamUserIDs(streamList, ids, [this](const NkStream* s) { return IsFeedStream(s); });
}

int NkFGroupAssembly::GetProductStreamIDs(NkObArray& ids) const
{
    return streamIDRecords(streamList, ids,
                           [this](const NkStream* s) { return IsProductStream(s); });
}

int NkFGroupAssembly::GetProductStreamRecIDs(NkUIntArray& ids) const
{
    return streamRecIDs(ids, [this](const NkStream* s) { return IsProductStream(s); });
}

int NkFGroupAssembly::GetProductStreamUserIDs(NkUIntArray& ids) const
{
    return streamUserIDs(streamList, ids, [this](const NkStream* s) { return IsProductStream(s); });
}

int NkFGroupAssembly::GetFeedAndProductStreamIDs(NkObArray& ids) const
{
    return streamIDRecords(streamList, ids, [this](const NkStream* s) {
        // One combined test rather than two lists joined, so a stream that runs straight from a
        // feed to a product appears once.
        return IsFeedStream(s) || IsProductStream(s);
    });
}

int NkFGroupAssembly::GetFeedAndProductStreamRecIDs(NkUIntArray& ids) const
{
    return streamRecIDs(
        ids, [this](const NkStream* s) { return IsFeedStream(s) || IsProductStream(s); });
}

int NkFGroupAssembly::GetFeedAndProductStreamUserIDs(NkUIntArray& ids) const
{
    return streamUserIDs(streamList, ids, [this](const NkStream* s) {
        return IsFeedStream(s) || IsProductStream(s);
    });
}

int NkFGroupAssembly::GetFeedStreamCount() const
{
    // Counts streams, not feed units as GetFeedCount does; a feed unit with two outlet streams
    // adds 2. The ids are collected only to be counted.
    NkUIntArray ids;
    return GetFeedStreamRecIDs(ids);
}

int NkFGroupAssembly::GetProductStreamCount() const
{
    NkUIntArray ids;
    return GetProductStreamRecIDs(ids);
}

int NkFGroupAssembly::GetFeedAndProductStreamCount() const
{
    // May be less than the two separate counts added up: with 2 feed and 2 product streams, one of
    // them both, the result is 3.
    NkUIntArray ids;
    return GetFeedAndProductStreamRecIDs(ids);
}

BOOL NkFGroupAssembly::IncludesAUnitOpOfModelName(const std::string& modelName) const
{
    // The names must match exactly, including case; the first match ends the search.
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;)
        if (unitOpList->GetNextUnitOp(pos)->GetModelName() == modelName)
            return TRUE;
    return FALSE;
}

BOOL NkFGroupAssembly::IncludesABatchColumn() const
{
    return IncludesAUnitOpOfModelName(GetBatchColumnModelName());
}

BOOL NkFGroupAssembly::IncludesAColumn() const
{
    // Batch columns are not included; they have their own query.
    return IncludesAUnitOpOfModelName(GetCrudeColumnModelName()) ||
           IncludesAUnitOpOfModelName(GetSCDSColumnModelName()) ||
           IncludesAUnitOpOfModelName("INSIDEOUT COLUMN");
}

BOOL NkFGroupAssembly::IncludesAController() const
{
    return IncludesAUnitOpOfModelName(GetControllerModelName());
}

BOOL NkFGroupAssembly::IncludesAnExtractor() const
{
    return IncludesAUnitOpOfModelName(GetExtractorModelName());
}

BOOL NkFGroupAssembly::IncludesAStreamRecorder() const
{
    return IncludesAUnitOpOfModelName(GetStrRecorderModelName());
}

// ---- The flow-group icon ----

namespace {

/// A coordinate of a unit's location on the icon's grid: a quarter, rounded toward minus
/// infinity, then to a multiple of 32 toward 0.
int iconGrid(int v)
{
    // For 300 the quarter is 75 and the result 64. For -130 the shift gives -33 and the result is
    // -32, while -100 gives -25 and ends at 0.
    const int quarter = v >> 2;
    return quarter - quarter % 32;
}

} // namespace

// Builds the icon that stands for the whole group as one unit operation: a marker for every unit
// that feeds the group or takes its products, on a hatched frame. The icon goes into the job's
// unit-operation table under the group's own name and number, where CheckFGroupUnitOp looks for
// it.
void NkFGroupAssembly::CreateFGroupUnitOp()
{
    if (!unitOpList)
        return;
    auto* list = new NkShapeList;
    CRect frame(-128, -128, 128, 128);
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;) {
        NkUnitOp* unit = unitOpList->GetNextUnitOp(pos);
        // Decided by port counts, not by model. A unit with neither inlets nor outlets counts as a
        // feed; units with both are inner equipment and get no marker.
        const bool feed = unit->GetInletCount() == 0;
        const bool product = !feed && unit->GetOutletCount() == 0;
        if (!feed && !product)
            continue;
        // The unit's sequence number picks one of four pictures, and with it the side of the
        // frame: 1 to 4 give 0 to 3, and 5 starts again at 0.
        const unsigned k = (unit->GetSeqNo() - 1) & 3;
        NkAssemblyArray* pictures = feed ? GetInletArray() : GetOutletArray();
        NkAssembly* picture = pictures && static_cast<int>(k) < pictures->GetSize()
                                  ? pictures->GetAssembly(static_cast<int>(k))
                                  : nullptr;
        int x = iconGrid(unit->GetTransform().location.x);
        int y = iconGrid(unit->GetTransform().location.y);
        // Pushes the marker out to its side, at least 128 from the centre, and leaves the other
        // coordinate on the grid. A feed of kind 0 at x 1000 comes to 224 on the grid and is moved
        // to -128; a product of kind 0 at x 2000 comes to 480 and stays there. Feeds and products
        // of the same kind lie on opposite sides.
        switch (k) {
        case 0:
            x = feed ? std::min(x, -128) : std::max(x, 128);
            break;
        case 1:
            x = feed ? std::max(x, 128) : std::min(x, -128);
            break;
        case 2:
            y = feed ? std::min(y, -128) : std::max(y, 128);
            break;
        default:
            y = feed ? std::max(y, 128) : std::min(y, -128);
            break;
        }
        std::string name = unit->GetLabel();
        if (name.empty())
            name = tav::format("%s ID-%u", unit->GetAssemblyName().c_str(), unit->GetUserID());
        // A picture missing from the symbol table is named all the same (its drawing reports it).
        const std::string pictureName =
            picture ? picture->GetAssemblyName() : std::string(feed ? "Inlet" : "Outlet");
        const unsigned pictureNo = picture ? picture->GetSeqNo() : k + 1;
        NkAssemblySymbol* marker = nullptr;
        if (feed) {
            auto* inlet = new NkInlet(GetShapeVals(), pictureName, pictureNo, NkTransform(), name);
            // The record id ties the marker to its unit. CheckFGroupUnitOp compares it later, so a
            // marker without it would count as missing.
            inlet->SetFGroupID(unit->GetRecID());
            marker = inlet;
        } else {
            auto* outlet =
                new NkOutlet(GetShapeVals(), pictureName, pictureNo, NkTransform(), name);
            outlet->SetFGroupID(unit->GetRecID());
            marker = outlet;
        }
        marker->SetLocation(CPoint(x, y));
        list->AddShape(marker);
        // The frame starts as the smallest square and grows to take in markers that lie farther
        // out.
        frame.left = std::min(frame.left, x);
        frame.top = std::min(frame.top, y);
        frame.right = std::max(frame.right, x);
        frame.bottom = std::max(frame.bottom, y);
    }
    // The rectangle can be sized only when all markers are placed, yet it has to come before them
    // in the list; hence AddFirstShape at the end.
    auto* hatch = new NkRect(NkPaintBox(0x808080, 2, 0, 0xC0C0C0, 3));
    hatch->SetExtent(frame);
    list->AddFirstShape(hatch);
    auto* icon = new NkUnitOpAssembly(assemblyName, seqNo, list, 0);
    icon->SetModelName(GetFGroupModelName());
    icon->SetFlowGroupFlag();
    // The icon's authority may not exceed that of the group it is made from.
    icon->SetAuthority(std::min(icon->GetAuthority(), authority));
    // The table takes the icon over; without a table it is freed here. The pointer is not used
    // after this, and the title is read from the entry found in the table.
    if (NkAssemblyTable* table = GetUnitOpTable())
        table->AddAssembly(icon);
    else
        delete icon;
    std::string title;
    if (NkAssemblyTable* table = GetUnitOpTable())
        if (NkAssembly* made = table->FindAssembly(assemblyName, seqNo))
            made->GetTitle(title);
    PrintfMsgBox(42913, title.c_str());
}

// Brings the group's icon up to date with its units. It is rebuilt when missing or when a feed or
// product unit has no marker; otherwise just the authority is adjusted.
void NkFGroupAssembly::CheckFGroupUnitOp()
{
    NkAssemblyTable* table = GetUnitOpTable();
    NkAssembly* icon = table ? table->FindAssembly(assemblyName, seqNo) : nullptr;
    if (!icon) {
        // The icon belongs with the group: a group without one gets it again.
        CreateFGroupUnitOp();
        return;
    }
    bool complete = true;
    for (POSITION pos = unitOpList->GetHeadPosition(); pos && complete;) {
        NkUnitOp* unit = unitOpList->GetNextUnitOp(pos);
        // The same classification as in CreateFGroupUnitOp. The two must agree, or a freshly built
        // icon would be found incomplete here.
        const bool feed = unit->GetInletCount() == 0;
        const bool product = !feed && unit->GetOutletCount() == 0;
        if (!feed && !product)
            continue;
        bool marked = false;
        for (POSITION at = icon->GetShapeList()->GetHeadPosition(); at && !marked;) {
            NkShape* shape = icon->GetShapeList()->GetNextShape(at);
            // The kind must match as well as the id: a unit that has turned from feed into product
            // is not satisfied by its old inlet marker.
            if (feed)
                if (auto* inlet = dynamic_cast<NkInlet*>(shape))
                    marked = inlet->GetFGroupID() == unit->GetRecID();
            if (product)
                if (auto* outlet = dynamic_cast<NkOutlet*>(shape))
                    marked = outlet->GetFGroupID() == unit->GetRecID();
        }
        complete = marked;
    }
    if (!complete) {
        // The old icon is removed first, because the new one is entered under the same name and
        // number. The pointer is not used after this.
        table->DeleteAssembly(icon);
        CreateFGroupUnitOp();
        return;
    }
    const int level = std::min(icon->GetShapeList()->CalcAuthority(), authority);
    // The table is written only if the level really changed.
    if (icon->GetAuthority() != level) {
        icon->SetAuthority(level);
        table->ChangeAssembly(icon);
    }
}

// ---- NkFSheetAssembly ----

TAV_IMPLEMENT_SERIAL(NkFSheetAssembly, NkFGroupAssembly, 1)

NkFSheetAssembly::NkFSheetAssembly()
{
    SetFSheetAuthority();
}

NkFSheetAssembly::NkFSheetAssembly(const std::string& name,
                                   unsigned number,
                                   NkShapeList* list,
                                   NkUnitOpList* unitOps,
                                   NkStreamList* streams)
    : NkFGroupAssembly(name, number, list, unitOps, streams)
{
    SetFSheetAuthority();
}

NkFSheetAssembly::NkFSheetAssembly(const NkFSheetAssembly& other)
    : NkFGroupAssembly(other)
{
    // The base class copies the drawing and builds its lists; Init adds a calculation sequence of
    // this object's own.
    Init(other);
}

NkFSheetAssembly& NkFSheetAssembly::operator=(const NkFSheetAssembly& other)
{
    if (this == &other)
        return *this;
    // Init overwrites the pointer without freeing it, so the old sequence must go first. It is
    // nulled so that an exception in the base assignment cannot lead to a second delete in the
    // destructor.
    delete calcSequence;
    calcSequence = nullptr;
    NkFGroupAssembly::operator=(other);
    Init(other);
    return *this;
}

NkFSheetAssembly::~NkFSheetAssembly()
{
    delete calcSequence;
}

// Makes a deep copy of the sequence, null if the other has none. The caller sees to it that this
// object owns no sequence at that point.
void NkFSheetAssembly::Init(const NkFSheetAssembly& other)
{
    calcSequence = other.calcSequence ? new CalcSequence(*other.calcSequence) : nullptr;
    SetFSheetAuthority();
}

NkObject* NkFSheetAssembly::Clone() const
{
    return new NkFSheetAssembly(*this);
}

// The same rule as for the diagrams: 3 for both the drawing and the user becomes 1, anything else
// stays.
void NkFSheetAssembly::SetFSheetAuthority()
{
    if (authority == 3 && GetUserAuthority() == 3)
        authority = 1;
}

void NkFSheetAssembly::Serialize(CArchive& ar)
{
    // The sequence is worked out anew at every store, so the file matches the drawing as it is
    // now. This must come before the base class writes the streams, because BuildSequence also
    // sets or clears their automatic cut flags.
    if (ar.IsStoring() && unitOpList) {
        delete calcSequence;
        calcSequence = nullptr;
        CalcTopology topology(this);
        calcSequence = topology.BuildSequence();
    }
    NkFGroupAssembly::Serialize(ar);
    if (ar.IsStoring()) {
        // Written after the drawing; the loading branch reads in the same order.
        ar.WriteObject(calcSequence);
    } else {
        // The name follows the current case, not the file, so a flowsheet file copied to another
        // case takes on that case's name.
        assemblyName = GetCaseCode();
        delete calcSequence;
        // Nulled before the read: ReadObject may throw on a damaged file, and Load keeps the
        // object in use after that.
        calcSequence = nullptr;
        calcSequence = static_cast<CalcSequence*>(ar.ReadObject(TAV_RUNTIME_CLASS(CalcSequence)));
    }
}

} // namespace vq4
