// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream store of a case over its indexed record files.
#include "previous/streamkit4/StreamInput.h"

#include "basekit/BaseStrings.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/streamkit4/StreamDataArray.h"

#include <memory>

namespace vq4 {

namespace {

std::string caseFile(const char* ext)
{
    return GetJobPathPrefix() + GetCaseCode() + ext;
}

void tell(const std::string& text)
{
    tav::host().printMessage(text);
}

/// An index that cannot be read is kept beside as ".BAD" and rebuilt from the record file's slot
/// headers, so that the store opens with every record the file holds; the index name.
const std::string& checkedIndex(const std::string& indexName, const std::string& dataName)
{
    try {
        NkDataFile probe(indexName, dataName, CFile::modeRead);
        return indexName;
    } catch (const CArchiveException& e) {
        const std::string kept = indexName + ".BAD";
        tav::deleteFile(kept);
        if (!tav::moveFile(indexName, kept)) {
            tell("Stream index " + indexName + " is damaged (" + e.what() +
                 ") and could not be set aside");
            throw;
        }
        tell("Stream index " + indexName + " is damaged (" + e.what() + "); it is kept as " + kept +
             " and rebuilt from " + dataName);
    }
    NkDataFile rebuild(indexName, dataName, CFile::modeReadWrite);
    rebuild.DegasRecFile();
    rebuild.Close();
    return indexName;
}

} // namespace

StreamInput::StreamInput(unsigned openMode)
    : StreamInput(caseFile(".SI"), caseFile(".SR"), openMode)
{}

StreamInput::StreamInput(const std::string& indexName,
                         const std::string& dataName,
                         unsigned openMode)
    : NkDataFile(checkedIndex(indexName, dataName), dataName, openMode)
{}

StreamInput::~StreamInput() = default;

StreamDataArray* StreamInput::LoadData(unsigned recID, int userID, const std::string& label)
{
    std::unique_ptr<CObject> object;
    try {
        object.reset(LoadObj(static_cast<int>(recID)));
    } catch (const CArchiveException& e) {
        m_damaged.insert(recID);
        tell("Stream record " + std::to_string(recID) + " of " + GetDataName() +
             " cannot be read (" + e.what() + "); it is left as it is");
        return nullptr;
    }
    auto* data = dynamic_cast<StreamDataArray*>(object.get());
    if (object && !data) {
        m_damaged.insert(recID);
        tell("Stream record " + std::to_string(recID) + " of " + GetDataName() + " holds a " +
             object->GetRuntimeClass()->m_lpszClassName + "; it is left as it is");
        return nullptr;
    }
    object.release();
    if (userID == 0)
        return data;
    if (!data)
        return new StreamDataArray(recID, userID, label);
    StreamID* id = data->GetStreamID();
    if (!id) {
        id = new StreamID(recID, userID, label);
        data->AddData(id);
    }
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
    unsigned recID = stream ? StreamID(stream).m_recID : 0;
    int result = 0;
    if (!data || data->IsEmpty()) {
        if (recID != 0 && !m_damaged.count(recID))
            DeleteRec(static_cast<int>(recID));
    } else {
        StreamID* id = data->GetStreamID();
        if (recID == 0 && id)
            recID = id->m_recID;
        if (id)
            id->m_flags = mode;
        data->ReconcileStream(mode);
        if (recID != 0 && !m_damaged.count(recID))
            result = StoreObj(data, static_cast<int>(recID));
    }
    const StreamObjectHooks& h = streamObjectHooks();
    if (stream && h.setProperties)
        h.setProperties(stream, data);
    return result;
}

int StreamInput::CopyStreamData(NkStream* target, const NkStream* source)
{
    std::unique_ptr<StreamDataArray> data(LoadData(source));
    if (data) {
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
    if (m_damaged.count(recID))
        return 0;
    return DeleteRec(static_cast<int>(recID));
}

int StreamInput::ReserveStreamRecID(unsigned recID)
{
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
