// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case's species store.
#include "previous/streamkit4/IonInput.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDataFile.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Host.h"
#include "previous/basekit4/JobConfig4.h"

namespace vq4 {

SpeciesInput::SpeciesInput()
    : m_indexFileName(GetJobPathPrefix() + GetCaseCode() + GetSpeIndexExt())
    , m_recordFileName(GetJobPathPrefix() + GetCaseCode() + GetSpeRecExt())
{
    try {
        m_file =
            std::make_unique<NkDataFile>(m_indexFileName, m_recordFileName, CFile::modeReadWrite);
    } catch (const CArchiveException& e) {
        tav::host().printMessage("Species index " + m_indexFileName + " cannot be read (" +
                                 e.what() + "); the species records are left as they are");
    }
}

SpeciesInput::~SpeciesInput() = default;

NkDataArray* SpeciesInput::LoadData(unsigned recID)
{
    if (!m_file)
        return nullptr;
    std::unique_ptr<CObject> object;
    try {
        object.reset(m_file->LoadObj(static_cast<int>(recID)));
    } catch (const CArchiveException& e) {
        tav::host().printMessage("Species record " + std::to_string(recID) + " of " +
                                 m_recordFileName + " cannot be read (" + e.what() + ")");
        return nullptr;
    }
    if (auto* array = dynamic_cast<NkDataArray*>(object.get())) {
        object.release();
        return array;
    }
    return nullptr;
}

int SpeciesInput::StoreData(NkDataArray* data)
{
    if (!m_file || !data || data->GetSize() == 0)
        return 0;
    const auto* id = dynamic_cast<const Nkw*>(data->GetData(0u, 1));
    if (!id)
        return 0;
    const int recID = static_cast<unsigned short>(id->GetValue());
    if (data->GetSize() > 1)
        return m_file->StoreObj(data, recID);
    return m_file->DeleteRec(recID);
}

int SpeciesInput::IsEmpty() const
{
    return m_file ? m_file->IsEmpty() : 1;
}

void SpeciesInput::Close()
{
    if (m_file)
        m_file->Close();
}

void SpeciesInput::SetStatus(const CFileStatus& status)
{
    if (m_file)
        m_file->SetStatus(status);
}

} // namespace vq4
