// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case's species store.
#include "previous/streamkit4/IonInput.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "platform/CFile.h"
#include "previous/basekit4/GuardedDataFile.h"
#include "previous/basekit4/JobConfig4.h"

namespace vq4 {

// The names are fixed from the job and case current at construction; a later change of case does
// not move this object. m_file is built from the two name members, so they must stay declared
// before it.
SpeciesInput::SpeciesInput()
    : m_indexFileName(GetJobPathPrefix() + GetCaseCode() + GetSpeIndexExt())
    , m_recordFileName(GetJobPathPrefix() + GetCaseCode() + GetSpeRecExt())
    , m_file(std::make_unique<GuardedDataFile>(
          m_indexFileName, m_recordFileName, CFile::modeReadWrite, "Species"))
{}

// Defined here because unique_ptr needs the complete GuardedDataFile to delete it, and the header
// merely declares that class.
SpeciesInput::~SpeciesInput() = default;

NkDataArray* SpeciesInput::LoadData(unsigned recID)
{
    return static_cast<NkDataArray*>(m_file->LoadGuardedObj(recID, TAV_RUNTIME_CLASS(NkDataArray)));
}

int SpeciesInput::StoreData(NkDataArray* data)
{
    if (!data || data->GetSize() == 0)
        return 0;
    const auto* id = dynamic_cast<const Nkw*>(data->GetData(0u, 1));
    if (!id)
        return 0;
    // Keeps the low 16 bits, so an id that reads as the signed value -25536 becomes record 40000.
    const unsigned recID = static_cast<unsigned short>(id->GetValue());
    // Tested ahead of both the store and the delete, so that neither can replace or remove a
    // record that could not be read.
    if (m_file->IsDamaged(recID))
        return 0;
    if (data->GetSize() > 1)
        return m_file->StoreObj(data, static_cast<int>(recID));
    return m_file->DeleteRec(static_cast<int>(recID));
}

int SpeciesInput::IsEmpty() const
{
    return m_file->IsEmpty();
}

void SpeciesInput::Close()
{
    m_file->Close();
}

void SpeciesInput::SetStatus(const CFileStatus& status)
{
    m_file->SetStatus(status);
}

} // namespace vq4
