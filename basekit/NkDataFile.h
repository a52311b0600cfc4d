// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkDataFile: the indexed record file, variable-length records known by a record ID kept in slots
/// of a data file, with an index file of where each record lies and which slots are free.
#pragma once

#include "basekit/NkFile.h"
#include "basekit/NkObject.h"

#include <cstdint>
#include <string>
#include <vector>

class NkObArray;
class NkObList;

/// Index entry of a live record: the byte offset of its slot, its ID and its length.
class NkActiveRec : public NkObject
{
    TAV_DECLARE_SERIAL(NkActiveRec)

public:
    NkActiveRec();
    NkActiveRec(std::uint32_t position, int recID, std::uint32_t length);
    NkActiveRec(const NkActiveRec& other);
    NkActiveRec& operator=(const NkActiveRec& other);
    ~NkActiveRec() override;

    /// This record ID minus the other's.
    int Compare(const NkObject* other) const override;
    /// Position (32 bits), record ID (signed 16 bits), length (unsigned 16 bits).
    void Serialize(CArchive& ar) override;

    std::uint32_t m_position = 0;
    int m_recID = 0;
    std::uint32_t m_length = 0;
};

/// Index entry of a free slot: its byte offset and the size of its data area.
class NkEmptyRec : public NkObject
{
    TAV_DECLARE_SERIAL(NkEmptyRec)

public:
    NkEmptyRec();
    NkEmptyRec(std::uint32_t position, std::uint32_t capacity);
    NkEmptyRec(const NkEmptyRec& other);
    NkEmptyRec& operator=(const NkEmptyRec& other);
    ~NkEmptyRec() override;

    /// This capacity minus the other's.
    int Compare(const NkObject* other) const override;
    /// Position (32 bits), capacity (unsigned 16 bits).
    void Serialize(CArchive& ar) override;

    std::uint32_t m_position = 0;
    std::uint32_t m_capacity = 0;
};

/// A pair of files holding records of 1 to 65535 bytes under record IDs 1 to 32767.
///
/// Data file (no header, little-endian): consecutive slots from offset 0, each a 6-byte header
/// (record ID with bit 15 set for a free slot, length in use, capacity) and a data area of
/// capacity bytes. Index file: one archive of the header object, the NkObArray of NkActiveRec
/// (ascending by ID) and the NkObList of NkEmptyRec (ascending by capacity). New records reuse the
/// smallest free slot that fits; DegasRecFile compacts the data file and rebuilds the index from
/// the slot headers.
///
/// The index is written by Close (and the destructor). Every slot access checks the slot header
/// against the index first: a record whose slot does not hold it (a stale or damaged index, a cut
/// data file) is reported as a warning naming the file, and nothing is read or written there.
class NkDataFile : public CObject
{
public:
    using HeaderCreator = CObject* (*)();

    /// Keeps the names and loads the index (an empty one when there is no index file); the data
    /// file is opened when first needed. A damaged index file raises CArchiveException.
    NkDataFile(const std::string& indexName,
               const std::string& dataName,
               unsigned accessMode = CFile::modeRead,
               HeaderCreator headerCreator = nullptr);
    /// Closes (writing a changed index).
    ~NkDataFile() override;
    NkDataFile(const NkDataFile&) = delete;
    NkDataFile& operator=(const NkDataFile&) = delete;

    /// Loads the index again with a new access mode; 0 (nothing changes) while the data file is
    /// open.
    int Open(unsigned accessMode);
    /// Writes a changed index, closes the data file and drops the index; 1.
    int Close();

    unsigned GetAccessMode() const { return m_accessMode; }
    int IsEmpty() const;
    int GetRecCount() const;
    /// Smallest record ID, or 0 when there are none.
    unsigned GetFirstRecID() const;
    /// Largest record ID, or 0 when there are none.
    unsigned GetLastRecID() const;
    unsigned GetNextRecID() const { return GetLastRecID() + 1; }
    /// The record IDs the index holds, ascending, each once.
    std::vector<unsigned> GetRecIDs() const;
    /// Length of record id, or 0 when there is none.
    unsigned GetRecLength(int id) const;

    /// Reads record id into buffer (at most bufferSize bytes); the number of bytes read, or 0.
    unsigned LoadRec(void* buffer, unsigned bufferSize, int id);
    /// Stores length bytes as record id, adding or replacing it; 1 on success.
    int StoreRec(const void* bytes, unsigned length, int id);
    /// The object archived in record id, owned by the caller; null when there is no such record.
    /// Damaged record contents raise CArchiveException.
    CObject* LoadObj(int id);
    /// Archives obj and stores it as record id; 1 on success.
    int StoreObj(const CObject* obj, int id);
    /// Frees record id's slot; 1 when the record was deleted.
    int DeleteRec(int id);
    /// Compacts the data file and rebuilds the index from its slot headers; 1 on success. A data
    /// file whose slot chain is broken is not moved: the index is rebuilt from the slots before the
    /// break (keeping index entries beyond it that still check out), the damage is reported and 0
    /// returned.
    int DegasRecFile();
    /// Closes, then applies the status to the data file and the index file.
    void SetStatus(const CFileStatus& status);

    /// The header object kept in the index (null after Close).
    CObject* GetHeader() const { return m_header; }
    const std::string& GetIndexName() const { return m_indexName; }
    const std::string& GetDataName() const { return m_dataName; }
    /// 1 when the in-memory index differs from the index file.
    int IsDirty() const { return m_dirty; }

private:
    struct SlotHeader
    {
        std::uint16_t id = 0;
        std::uint16_t length = 0;
        std::uint16_t capacity = 0;
    };

    int LoadIndexFile();
    int StoreIndexFile();
    int FindActiveRec(NkActiveRec** found, int& pos, int id) const;
    void AddActiveRec(NkActiveRec* entry);
    int LoadRec(void* buffer, unsigned bufferSize, NkActiveRec* entry);
    int StoreRec(const void* bytes, NkActiveRec* entry);
    int StoreNewRec(const void* bytes, NkActiveRec* entry);
    int SetRecEmpty(NkActiveRec* entry);
    int BuildActiveHeader(NkActiveRec* entry);
    int UpdateActiveHeader(NkActiveRec* entry);
    int CheckActiveHeader(NkActiveRec* entry);
    unsigned BuildEmptyHeader(NkActiveRec* entry);

    bool seekTo(std::uint64_t position);
    bool readHeader(std::uint64_t position, SlotHeader& header);
    bool writeWords(std::uint16_t a, std::uint16_t b);
    bool openForWriting();
    std::uint64_t dataLength();
    void releaseIndex();
    void reportDamage(const std::string& what);
    int degasDamaged(std::uint64_t goodEnd);

    std::string m_indexName;
    int m_dirty = 0;
    std::string m_dataName;
    NkFile m_dataFile;
    unsigned m_accessMode = 0;
    HeaderCreator m_headerCreator = nullptr;
    CObject* m_header = nullptr;
    NkObArray* m_active = nullptr;
    NkObList* m_empty = nullptr;
};
