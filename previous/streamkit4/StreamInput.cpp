// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream store of a case over its indexed record files.
#include "previous/streamkit4/StreamInput.h"

#include "basekit/ProductDirs.h"
#include "platform/CFile.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/streamkit4/StreamDataArray.h"

#include <memory>

namespace vq4 {

namespace {

// Loads, stores, copies and deletes the value arrays of streams, one indexed record per stream, in
// files named after the current job and case. The loading overloads reduce a drawn stream or an
// identity to record id, user id and label and meet in one method. Storing goes through StoreData,
// which normalises the array, writes or deletes the record and then passes the array to the drawn
// stream through a hook. Writing and deleting both check for a damaged record first and leave it
// alone.
std::string caseFile(const char* ext)
{
    return GetJobPathPrefix() + GetCaseCode() + ext;
}

} // namespace

StreamInput::StreamInput(unsigned openMode)
    : StreamInput(caseFile(".SI"), caseFile(".SR"), openMode)
{}

StreamInput::StreamInput(const std::string& indexName,
                         const std::string& dataName,
                         unsigned openMode)
    : GuardedDataFile(indexName, dataName, openMode, "Stream")
{}

StreamInput::~StreamInput() = default;

StreamDataArray* StreamInput::LoadData(unsigned recID, int userID, const std::string& label)
{
    auto* data =
        static_cast<StreamDataArray*>(LoadGuardedObj(recID, TAV_RUNTIME_CLASS(StreamDataArray)));
    // A damaged record has to end here as null. Falling through would give the caller an array
    // with only an identity, which looks like a stream that has no values yet.
    if (userID == 0 || (!data && IsDamaged(recID)))
        return data;
    if (!data)
        return new StreamDataArray(recID, userID, label);
    StreamID* id = data->GetStreamID();
    // A record stored without an identity gets one now, so the lines below can rely on it.
    if (!id) {
        id = new StreamID(recID, userID, label);
        data->AddData(id);
    }
    // The caller's user id replaces the stored one in memory only; the record changes when the
    // array is stored.
    id->m_userID = userID;
    if (!label.empty())
        id->m_label = label;
    return data;
}

StreamDataArray* StreamInput::LoadData(const NkStream* stream)
{
    const StreamID id(stream);
    return LoadData(id.m_recID, id.m_userID, id.m_label);
}

StreamDataArray* StreamInput::LoadData(const StreamID* id)
{
    return id ? LoadData(id->m_recID, id->m_userID, id->m_label) : nullptr;
}

int StreamInput::StoreData(StreamDataArray* data, int mode, NkStream* stream)
{
    // The drawn stream's record id comes first; the identity inside the array is used only when
    // this is 0.
    unsigned recID = stream ? StreamID(stream).m_recID : 0;
    int result = 0;
    if (!data || data->IsEmpty()) {
        if (recID != 0 && !IsDamaged(recID))
            DeleteRec(static_cast<int>(recID));
    } else {
        StreamID* id = data->GetStreamID();
        if (recID == 0 && id)
            recID = id->m_recID;
        // The flags go into the identity before StoreObj runs, so the record carries them.
        if (id)
            id->m_flags = mode;
        data->ReconcileStream(mode);
        if (recID != 0 && !IsDamaged(recID))
            result = StoreObj(data, static_cast<int>(recID));
    }
    // The hook runs whatever happened to the record, and data may be null here.
    const StreamObjectHooks& h = streamObjectHooks();
    if (stream && h.setProperties)
        h.setProperties(stream, data);
    return result;
}

int StreamInput::CopyStreamData(NkStream* target, const NkStream* source)
{
    std::unique_ptr<StreamDataArray> data(LoadData(source));
    if (data) {
        // The source's identity is swapped for the target's; otherwise the target's record would
        // name the source. When nothing was loaded, StoreData gets null and deletes the target's
        // record.
        data->DeleteData(StreamIDDataID);
        data->AddData(new StreamID(target));
    }
    return StoreData(data.get(), 1, target);
}

int StreamInput::DeleteStreamData(unsigned recID, NkStream* stream)
{
    const StreamObjectHooks& h = streamObjectHooks();
    if (stream && h.setProperties) {
        StreamDataArray empty(stream);
        h.setProperties(stream, &empty);
    }
    // The drawn stream has been emptied by now even if the damaged record is kept.
    if (IsDamaged(recID))
        return 0;
    return DeleteRec(static_cast<int>(recID));
}

int StreamInput::ReserveStreamRecID(unsigned recID)
{
    // A length other than 0 means the record is taken. For a free record 12 the placeholder gets
    // user id -12.
    if (GetRecLength(static_cast<int>(recID)) != 0)
        return 0;
    StreamDataArray reserved;
    auto* id = new StreamID(recID, -static_cast<int>(recID), std::string());
    id->m_flags = 3;
    reserved.AddData(id);
    return StoreObj(&reserved, static_cast<int>(recID));
}

StreamTime0Input::StreamTime0Input(unsigned openMode)
    : StreamInput(caseFile(".SI0"), caseFile(".SR0"), openMode)
{}

int CopyStreamData(NkStream* target, const NkStream* source)
{
    StreamInput store(CFile::modeReadWrite);
    const int result = store.CopyStreamData(target, source);
    store.Close();
    return result;
}

} // namespace vq4
