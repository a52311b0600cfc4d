// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawn streams and unit operations as the stream and unit-operation libraries reach them:
/// installed by the library's start-up install.
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/unitopbase4/UnitOpData.h"

namespace vq4 {

namespace {

// Keeps one entry per port, with 0 for a port without a stream, so an index in the result is still
// the port number: streams 5 and 7 on the first and third of three ports give 5, 0, 7.
std::vector<unsigned> portStreams(std::vector<NkIOPoint>& ports)
{
    std::vector<unsigned> ids;
    for (const NkIOPoint& p : ports)
        ids.push_back(p.stream ? p.stream->GetRecID() : 0u);
    return ids;
}

} // namespace

void InstallFlowObjectHooks()
{
    StreamObjectHooks s;
    s.recID = [](const NkStream* x) { return x->GetRecID(); };
    s.userID = [](const NkStream* x) { return static_cast<int>(x->GetUserID()); };
    s.label = [](const NkStream* x) { return x->GetLabel(); };
    s.setProperties = [](NkStream* x, StreamDataArray* data) { x->SetProperties(data); };
    // The flowsheet is looked up when the hook runs, not when it is installed. Installing
    // therefore loads nothing, and the hook follows a later change of the loaded flowsheet; its
    // first use may read the case's file.
    s.streamList = [] { return GetLoadedFSheetAssembly()->GetStreamList(); };
    s.findByUserID = [](NkStreamList* list, unsigned id) { return list->FindStreamByUserID(id); };
    s.findByRecID = [](NkStreamList* list, unsigned id) { return list->FindStreamByRecID(id); };
    setStreamObjectHooks(s);

    UnitOpObjectHooks u;
    u.recID = [](const NkUnitOp* x) { return x->GetRecID(); };
    u.userID = [](const NkUnitOp* x) { return static_cast<int>(x->GetUserID()); };
    u.label = [](const NkUnitOp* x) { return x->GetLabel(); };
    u.modelName = [](const NkUnitOp* x) { return x->GetModelName(); };
    u.inletStreams = [](const NkUnitOp* x) {
        // The port arrays are handed out by a non-const method only, hence the cast; portStreams
        // just reads them.
        return portStreams(const_cast<NkUnitOp*>(x)->GetInletArray());
    };
    u.outletStreams = [](const NkUnitOp* x) {
        return portStreams(const_cast<NkUnitOp*>(x)->GetOutletArray());
    };
    u.isFeed = [](const NkUnitOp* x) { return x->IsFeedUnitOp() ? 1 : 0; };
    u.isProduct = [](const NkUnitOp* x) { return x->IsProductUnitOp() ? 1 : 0; };
    // Unlike the stream lookups, which search the list they are given, both unit lookups search
    // the loaded flowsheet.
    u.findByRecID = [](unsigned id) { return GetLoadedFSheetAssembly()->FindUnitOp(id); };
    u.findByUserID = [](unsigned id) {
        return GetLoadedFSheetAssembly()->GetUnitOpList()->FindUnitOpByUserID(id);
    };
    setUnitOpObjectHooks(u);
}

} // namespace vq4
