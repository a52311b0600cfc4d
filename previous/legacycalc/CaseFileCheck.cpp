// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The check of a previous case's files.
#include "previous/legacycalc/CaseFileCheck.h"

#include "basekit/NkDataFile.h"
#include "basekit/NkFile.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>

namespace vq4 {

namespace {

/// The first fault of a record store (index and record file), read without writing: every
/// record the index lists must be an object of the class `required`.
std::string storeFault(const std::string& indexPath,
                       const std::string& dataPath,
                       const CRuntimeClass* required,
                       const char* what)
{
    const bool index = tav::fileExists(indexPath);
    const bool data = tav::fileExists(dataPath);
    if (!index && !data)
        return {};
    if (!data)
        return dataPath + ": the " + what + " records are missing (their index is there)";
    if (!index)
        return indexPath + ": the " + what + " index is missing (its records are there)";
    if (NkFile::IsEmpty(indexPath) && !NkFile::IsEmpty(dataPath))
        return indexPath + ": the " + what + " index is empty (its records are not)";
    try {
        NkDataFile store(indexPath, dataPath, CFile::modeRead);
        for (const unsigned id : store.GetRecIDs()) {
            const std::string record = dataPath + ": " + what + " record " + std::to_string(id);
            std::unique_ptr<CObject> object;
            try {
                object.reset(store.LoadObj(static_cast<int>(id)));
            } catch (const CArchiveException& e) {
                return record + " cannot be read (" + e.what() + ")";
            }
            if (!object)
                return record + " is cut short";
            if (!object->IsKindOf(required))
                return record + " holds a " +
                       std::string(object->GetRuntimeClass()->m_lpszClassName);
        }
    } catch (const CArchiveException& e) {
        return indexPath + ": the " + what + " index cannot be read (" + e.what() + ")";
    }
    return {};
}

} // namespace

std::string DamagedCaseFile(const std::string& jobFolder, const std::string& caseCode)
{
    const std::string prefix = jobFolder + caseCode;
    const std::string flowsheet = prefix + ".WFS";
    if (!tav::fileExists(flowsheet))
        return flowsheet + ": the flowsheet file is missing";
    if (NkFile::IsEmpty(flowsheet))
        return flowsheet + ": the flowsheet file is empty";
    {
        // The reader names the file and what it could not read.
        NkFSheetAssembly probe;
        if (!probe.Load(flowsheet))
            return flowsheet + ": the flowsheet cannot be read";
    }
    if (std::string fault = storeFault(prefix + ".SI", prefix + ".SR",
                                       TAV_RUNTIME_CLASS(StreamDataArray), "stream");
        !fault.empty())
        return fault;
    if (std::string fault =
            storeFault(prefix + ".EI", prefix + ".ER", TAV_RUNTIME_CLASS(UnitOpDataArray), "unit");
        !fault.empty())
        return fault;
    if (std::string fault = talkFileFault(prefix + ".TLK"); !fault.empty())
        return prefix + ".TLK: " + fault;
    if (std::string fault = caseDirectoryFault(prefix + ".$DR"); !fault.empty())
        return prefix + ".$DR: " + fault;
    return {};
}

} // namespace vq4
