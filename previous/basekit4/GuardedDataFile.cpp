// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The guarded record file: index rebuild and damaged records kept.
#include "previous/basekit4/GuardedDataFile.h"

#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <memory>

namespace vq4 {

namespace {

/// An index that cannot be read is kept beside as ".BAD" and rebuilt from the record file's slot
/// headers, so that the store opens with every record the file holds; the index name.
const std::string&
checkedIndex(const std::string& indexName, const std::string& dataName, const char* what)
{
    try {
        NkDataFile probe(indexName, dataName, CFile::modeRead);
        return indexName;
    } catch (const CArchiveException& e) {
        const std::string kept = indexName + ".BAD";
        tav::deleteFile(kept);
        if (!tav::moveFile(indexName, kept)) {
            tav::host().printMessage(std::string(what) + " index " + indexName + " is damaged (" +
                                     e.what() + ") and could not be set aside");
            throw;
        }
        tav::host().printMessage(std::string(what) + " index " + indexName + " is damaged (" +
                                 e.what() + "); it is kept as " + kept + " and rebuilt from " +
                                 dataName);
    }
    NkDataFile rebuild(indexName, dataName, CFile::modeReadWrite);
    rebuild.DegasRecFile();
    rebuild.Close();
    return indexName;
}

} // namespace

GuardedDataFile::GuardedDataFile(const std::string& indexName,
                                 const std::string& dataName,
                                 unsigned openMode,
                                 const char* what)
    : NkDataFile(checkedIndex(indexName, dataName, what), dataName, openMode)
    , m_what(what)
{}

GuardedDataFile::~GuardedDataFile() = default;

CObject* GuardedDataFile::LoadGuardedObj(unsigned recID, const CRuntimeClass* required)
{
    std::unique_ptr<CObject> object;
    try {
        object.reset(LoadObj(static_cast<int>(recID)));
    } catch (const CArchiveException& e) {
        m_damaged.insert(recID);
        tav::host().printMessage(m_what + " record " + std::to_string(recID) + " of " +
                                 GetDataName() + " cannot be read (" + e.what() +
                                 "); it is left as it is");
        return nullptr;
    }
    if (object && required && !object->IsKindOf(required)) {
        m_damaged.insert(recID);
        tav::host().printMessage(
            m_what + " record " + std::to_string(recID) + " of " + GetDataName() + " holds a " +
            object->GetRuntimeClass()->m_lpszClassName + "; it is left as it is");
        return nullptr;
    }
    return object.release();
}

} // namespace vq4
