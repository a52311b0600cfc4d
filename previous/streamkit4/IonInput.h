// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// SpeciesInput: the case's file of stream species records (".ISI"/".ISR"), one record of
/// electrolyte species values per stream that carries them, kept under the stream's record id.
#pragma once

#include "platform/Object.h"

#include <memory>
#include <string>

class NkDataArray;
class NkDataFile;
struct CFileStatus;

namespace vq4 {

class SpeciesInput : public CObject
{
public:
    /// Opens the current job and case's species files for reading and writing. A damaged index
    /// is reported (naming the file); the store then holds nothing and writes nothing.
    SpeciesInput();
    ~SpeciesInput() override;

    /// The record of the stream, owned by the caller; null when there is none (or it cannot be
    /// read, which is reported).
    NkDataArray* LoadData(unsigned recID);
    /// Stores the array under the record id its item 0 (a 16-bit word) holds; an array holding
    /// only that item deletes the stream's record. 0 for a null or empty array or one without
    /// the id item.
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
    std::unique_ptr<NkDataFile> m_file;
};

} // namespace vq4
