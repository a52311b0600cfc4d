// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// SpeciesInput: the case's file of stream species records (".ISI"/".ISR"), one record of
/// electrolyte species values per stream that carries them, kept under the stream's record id.
#pragma once

#include "platform/Object.h"

#include <memory>
#include <string>

class NkDataArray;
struct CFileStatus;

namespace vq4 {

class GuardedDataFile;

class SpeciesInput : public CObject
{
public:
    /// Opens the current job and case's species files for reading and writing (a damaged index
    /// is set aside and rebuilt from the record file).
    SpeciesInput();
    ~SpeciesInput() override;

    /// The record of the stream, owned by the caller; null when there is none (or it cannot be
    /// read, which is reported; such a record is kept as it is).
    NkDataArray* LoadData(unsigned recID);
    /// Stores the array under the record id its item 0 (a 16-bit word) holds; an array holding
    /// only that item deletes the stream's record. 0 for a null or empty array, one without the
    /// id item, or a record this store could not read.
    int StoreData(NkDataArray* data);
    int IsEmpty() const;
    /// Closes the file (writing its index).
    void Close();
    void SetStatus(const CFileStatus& status);

    const std::string& GetIndexFileName() const { return m_indexFileName; }
    const std::string& GetRecordFileName() const { return m_recordFileName; }

private:
    std::string m_indexFileName;
    std::string m_recordFileName;
    std::unique_ptr<GuardedDataFile> m_file;
};

} // namespace vq4
