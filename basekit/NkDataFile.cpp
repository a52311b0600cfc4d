// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkDataFile: slots, best-fit reuse of free slots, the index file and compaction of the data
/// file, with every slot checked against the index before it is used.
#include "basekit/NkDataFile.h"

#include "basekit/ByteOrder.h"
#include "basekit/NkObArray.h"
#include "basekit/NkObList.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

TAV_IMPLEMENT_SERIAL(NkActiveRec, NkObject, 1)
TAV_IMPLEMENT_SERIAL(NkEmptyRec, NkObject, 1)

namespace {

constexpr std::uint16_t FreeMark = 0x8000;
constexpr int HeaderBytes = 6;
constexpr int MaxRecID = 32767;
constexpr unsigned MaxLength = 65535;
constexpr std::uint64_t MaxPosition = 0x7FFFFFFF;

NkActiveRec* activeAt(const NkObArray* array, int i)
{
    return static_cast<NkActiveRec*>(array->GetAt(i));
}

} // namespace

// --- index entries -----------------------------------------------------------------------------

NkActiveRec::NkActiveRec() = default;

NkActiveRec::NkActiveRec(std::uint32_t position, int recID, std::uint32_t length)
    : m_position(position)
    , m_recID(recID)
    , m_length(length)
{}

NkActiveRec::NkActiveRec(const NkActiveRec& other) = default;
NkActiveRec& NkActiveRec::operator=(const NkActiveRec& other) = default;
NkActiveRec::~NkActiveRec() = default;

int NkActiveRec::Compare(const NkObject* other) const
{
    return m_recID - static_cast<const NkActiveRec*>(other)->m_recID;
}

void NkActiveRec::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_position << static_cast<std::int16_t>(m_recID)
           << static_cast<std::uint16_t>(m_length);
    } else {
        std::int16_t id = 0;
        std::uint16_t length = 0;
        ar >> m_position >> id >> length;
        m_recID = id;
        m_length = length;
    }
}

NkEmptyRec::NkEmptyRec() = default;

NkEmptyRec::NkEmptyRec(std::uint32_t position, std::uint32_t capacity)
    : m_position(position)
    , m_capacity(capacity)
{}

NkEmptyRec::NkEmptyRec(const NkEmptyRec& other) = default;
NkEmptyRec& NkEmptyRec::operator=(const NkEmptyRec& other) = default;
NkEmptyRec::~NkEmptyRec() = default;

int NkEmptyRec::Compare(const NkObject* other) const
{
    return int(m_capacity) - int(static_cast<const NkEmptyRec*>(other)->m_capacity);
}

void NkEmptyRec::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_position << static_cast<std::uint16_t>(m_capacity);
    } else {
        std::uint16_t capacity = 0;
        ar >> m_position >> capacity;
        m_capacity = capacity;
    }
}

// --- construction and the index file -----------------------------------------------------------

NkDataFile::NkDataFile(const std::string& indexName,
                       const std::string& dataName,
                       unsigned accessMode,
                       HeaderCreator headerCreator)
    : m_indexName(indexName)
    , m_dataName(dataName)
    , m_dataFile(dataName)
    , m_headerCreator(headerCreator)
{
    Open(accessMode);
}

NkDataFile::~NkDataFile()
{
    try {
        Close();
    } catch (const tav::Error& e) {
        tav::host().printMessage("Index file " + m_indexName + " was not written: " + e.what());
    }
    releaseIndex();
}

void NkDataFile::releaseIndex()
{
    delete m_empty;
    delete m_active;
    delete m_header;
    m_empty = nullptr;
    m_active = nullptr;
    m_header = nullptr;
}

int NkDataFile::Open(unsigned accessMode)
{
    if (m_dataFile.IsOpen())
        return 0;
    // An index still held (after DegasRecFile, which closes the data file) is written before it
    // is read again, so that nothing it learnt is lost.
    if (m_active) {
        StoreIndexFile();
        releaseIndex();
    }
    m_accessMode = accessMode;
    if (!LoadIndexFile()) {
        m_header = m_headerCreator ? m_headerCreator() : new NkObject;
        m_active = new NkObArray;
        m_empty = new NkObList;
    }
    return 1;
}

int NkDataFile::Close()
{
    StoreIndexFile();
    if (m_dataFile.IsOpen())
        m_dataFile.Close();
    releaseIndex();
    return 1;
}

int NkDataFile::LoadIndexFile()
{
    // A record store is opened for nearly every record read or written, and its index changes far
    // less often: the index's bytes are kept while its file stays as it was read.
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<CObject> header, active, empty;
    auto readObjects = [&](CArchive& ar) {
        header.reset(ar.ReadObject(nullptr));
        active.reset(ar.ReadObject(TAV_RUNTIME_CLASS(NkObArray)));
        empty.reset(ar.ReadObject(TAV_RUNTIME_CLASS(NkObList)));
        ar.Close();
    };
    if (tav::readFileKept(m_indexName, bytes) && !bytes.empty()) {
        CArchive ar(bytes, CArchive::load, m_indexName);
        readObjects(ar);
    } else {
        // A missing or empty index is none; another is read as a file, which says why it cannot
        // be opened.
        if (NkFile::IsEmpty(m_indexName))
            return 0;
        NkFile file(m_indexName);
        if (!file.Open(CFile::modeRead))
            return 0;
        CArchive ar(&file, CArchive::load, 4096);
        readObjects(ar);
        file.Close();
    }

    // Entries of another class would be misread as record positions: refuse the index.
    auto* activeArray = static_cast<NkObArray*>(active.get());
    auto* emptyList = static_cast<NkObList*>(empty.get());
    if (!activeArray || !emptyList)
        throw CArchiveException(CArchiveException::badClass, m_indexName,
                                "the record index or the free-slot list is missing");
    for (int i = 0; i < activeArray->GetSize(); ++i) {
        CObject* e = activeArray->GetAt(i);
        if (!e || !e->IsKindOf(TAV_RUNTIME_CLASS(NkActiveRec)))
            throw CArchiveException(CArchiveException::badClass, m_indexName,
                                    "entry " + std::to_string(i) + " is not a record entry");
    }
    for (POSITION pos = emptyList->GetHeadPosition(); pos;) {
        CObject* e = emptyList->GetNext(pos);
        if (!e || !e->IsKindOf(TAV_RUNTIME_CLASS(NkEmptyRec)))
            throw CArchiveException(CArchiveException::badClass, m_indexName,
                                    "a free-slot entry is not a free-slot entry");
    }
    // The look-ups are binary searches: an index out of order is put back in order.
    for (int i = 1; i < activeArray->GetSize(); ++i)
        if (activeAt(activeArray, i - 1)->m_recID > activeAt(activeArray, i)->m_recID) {
            activeArray->Sort();
            break;
        }
    m_header = header.release();
    m_active = static_cast<NkObArray*>(active.release());
    m_empty = static_cast<NkObList*>(empty.release());
    return 1;
}

int NkDataFile::StoreIndexFile()
{
    if (m_dirty && m_active) {
        // The whole index is archived in memory first and then replaces the file in one step, so
        // that a failure part way never leaves a cut index behind.
        std::vector<std::uint8_t> bytes;
        CArchive ar(bytes, CArchive::store);
        ar.WriteObject(m_header);
        ar.WriteObject(m_active);
        ar.WriteObject(m_empty);
        ar.Close();
        CFileStatus status;
        const std::string path = tav::resolveCase(m_indexName);
        if (CFile::GetStatus(path, status) && (status.m_attribute & CFile::readOnly)) {
            tav::host().printMessage("Index file " + m_indexName +
                                     " is READ ONLY: the changed index was not written");
        } else if (!tav::writeFileAtomic(
                       path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                              bytes.size()))) {
            tav::host().printMessage("Index file " + m_indexName + " could not be written");
        } else {
            m_dirty = 0;
        }
    }
    return NkFile::Exists(m_indexName);
}

// --- queries -----------------------------------------------------------------------------------

int NkDataFile::IsEmpty() const
{
    return GetRecCount() == 0 ? 1 : 0;
}

int NkDataFile::GetRecCount() const
{
    return m_active ? m_active->GetSize() : 0;
}

unsigned NkDataFile::GetFirstRecID() const
{
    return GetRecCount() ? unsigned(activeAt(m_active, 0)->m_recID) : 0;
}

unsigned NkDataFile::GetLastRecID() const
{
    return GetRecCount() ? unsigned(activeAt(m_active, m_active->GetSize() - 1)->m_recID) : 0;
}

std::vector<unsigned> NkDataFile::GetRecIDs() const
{
    std::vector<unsigned> ids;
    for (int k = 0; k < GetRecCount(); ++k)
        if (const NkActiveRec* entry = activeAt(m_active, k))
            ids.push_back(unsigned(entry->m_recID));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

unsigned NkDataFile::GetRecLength(int id) const
{
    NkActiveRec* entry = nullptr;
    int pos = 0;
    return FindActiveRec(&entry, pos, id) ? entry->m_length : 0;
}

int NkDataFile::FindActiveRec(NkActiveRec** found, int& pos, int id) const
{
    *found = nullptr;
    pos = -1;
    if (!m_active)
        return 0;
    // The entries are all record entries kept in the order of their ids (the index is checked
    // and put in order when it is read): the search compares ids directly, as the array's own
    // search would, without casting each element it passes.
    int lo = 0;
    int hi = m_active->GetSize() - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        pos = mid;
        NkActiveRec* entry = activeAt(m_active, mid);
        if (entry->m_recID == id) {
            *found = entry;
            return 1;
        }
        if (id < entry->m_recID)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return 0;
}

void NkDataFile::AddActiveRec(NkActiveRec* entry)
{
    int pos = 0;
    if (m_active->GetSize() > 0) {
        m_active->BSearch(pos, entry);
        pos = std::max(pos, 0);
        while (pos > 0 && activeAt(m_active, pos - 1)->m_recID > entry->m_recID)
            --pos;
        while (pos < m_active->GetSize() && activeAt(m_active, pos)->m_recID <= entry->m_recID)
            ++pos;
    }
    m_active->InsertAt(pos, entry);
}

// --- low-level slot access ---------------------------------------------------------------------

bool NkDataFile::seekTo(std::uint64_t position)
{
    try {
        return m_dataFile.Seek(static_cast<std::int64_t>(position), CFile::begin) ==
               static_cast<std::int64_t>(position);
    } catch (const CFileException&) {
        return false;
    }
}

std::uint64_t NkDataFile::dataLength()
{
    try {
        return m_dataFile.IsOpen() ? m_dataFile.GetLength() : 0;
    } catch (const CFileException&) {
        return 0;
    }
}

bool NkDataFile::readHeader(std::uint64_t position, SlotHeader& header)
{
    std::uint8_t raw[HeaderBytes];
    if (!seekTo(position))
        return false;
    try {
        if (m_dataFile.Read(raw, HeaderBytes) != HeaderBytes)
            return false;
    } catch (const CFileException&) {
        return false;
    }
    header.id = tav::detail::getU16(raw);
    header.length = tav::detail::getU16(raw + 2);
    header.capacity = tav::detail::getU16(raw + 4);
    return true;
}

bool NkDataFile::writeWords(std::uint16_t a, std::uint16_t b)
{
    std::uint8_t raw[4];
    tav::detail::putU16(raw, a);
    tav::detail::putU16(raw + 2, b);
    m_dataFile.Write(raw, 4);
    return m_dataFile.IsWriteOK();
}

bool NkDataFile::openForWriting()
{
    if (m_dataFile.IsOpen()) {
        if (m_dataFile.GetOpenFlags() & (CFile::modeWrite | CFile::modeReadWrite))
            return true;
        // Opened for reading by an earlier load: writing through it would fail unseen and leave
        // the index pointing at bytes that were never written.
        m_dataFile.Close();
    }
    if (!m_dataFile.Exists())
        return m_dataFile.Open(CFile::modeCreate) != 0;
    return m_dataFile.Open(CFile::modeReadWrite) != 0;
}

void NkDataFile::reportDamage(const std::string& what)
{
    // Shown in the message window whatever the warnings setting: a damaged database must be seen.
    tav::host().printMessage("Record file " + m_dataName + " is damaged: " + what);
}

int NkDataFile::BuildActiveHeader(NkActiveRec* entry)
{
    if (!seekTo(entry->m_position))
        return 0;
    const auto length = static_cast<std::uint16_t>(entry->m_length);
    std::uint8_t raw[HeaderBytes];
    tav::detail::putU16(raw, static_cast<std::uint16_t>(entry->m_recID));
    tav::detail::putU16(raw + 2, length);
    tav::detail::putU16(raw + 4, length);
    m_dataFile.Write(raw, HeaderBytes);
    return m_dataFile.IsWriteOK();
}

int NkDataFile::UpdateActiveHeader(NkActiveRec* entry)
{
    if (!seekTo(entry->m_position))
        return 0;
    if (!writeWords(static_cast<std::uint16_t>(entry->m_recID),
                    static_cast<std::uint16_t>(entry->m_length)))
        return 0;
    return seekTo(entry->m_position + HeaderBytes) ? 1 : 0;
}

int NkDataFile::CheckActiveHeader(NkActiveRec* entry)
{
    SlotHeader header;
    const std::uint64_t end = dataLength();
    if (entry->m_position + std::uint64_t(HeaderBytes) > end ||
        !readHeader(entry->m_position, header)) {
        reportDamage("record " + std::to_string(entry->m_recID) + " at byte " +
                     std::to_string(entry->m_position) + " lies beyond the end of the file");
        return 0;
    }
    // The slot must hold this very record: a stale index would otherwise hand out, overwrite or
    // free another record's bytes.
    if (header.id != static_cast<std::uint16_t>(entry->m_recID) ||
        header.length != entry->m_length || header.capacity < header.length) {
        reportDamage("the slot at byte " + std::to_string(entry->m_position) +
                     " does not hold record " + std::to_string(entry->m_recID) + " of " +
                     std::to_string(entry->m_length) + " bytes");
        return 0;
    }
    if (entry->m_position + std::uint64_t(HeaderBytes) + header.capacity > end) {
        reportDamage("record " + std::to_string(entry->m_recID) + " at byte " +
                     std::to_string(entry->m_position) + " is cut off by the end of the file");
        return 0;
    }
    return 1;
}

unsigned NkDataFile::BuildEmptyHeader(NkActiveRec* entry)
{
    SlotHeader header;
    if (!readHeader(entry->m_position, header))
        return 0;
    if (!seekTo(entry->m_position))
        return 0;
    std::uint8_t raw[2];
    tav::detail::putU16(raw, static_cast<std::uint16_t>(entry->m_recID) | FreeMark);
    m_dataFile.Write(raw, 2);
    return m_dataFile.IsWriteOK() ? header.capacity : 0;
}

// --- records -----------------------------------------------------------------------------------

unsigned NkDataFile::LoadRec(void* buffer, unsigned bufferSize, int id)
{
    if (!m_active) // closed: only Open or destruction may follow
        return 0;
    // Judged by the open file when there is one: records stored since the status was taken count.
    const bool empty = m_dataFile.IsOpen() ? dataLength() == 0 : m_dataFile.IsEmpty() != 0;
    if (empty)
        return 0;
    NkActiveRec* entry = nullptr;
    int pos = 0;
    if (!FindActiveRec(&entry, pos, id) || entry->m_length == 0)
        return 0;
    if (!m_dataFile.IsOpen() && !m_dataFile.Open(m_accessMode))
        return 0;
    return static_cast<unsigned>(LoadRec(buffer, bufferSize, entry));
}

int NkDataFile::LoadRec(void* buffer, unsigned bufferSize, NkActiveRec* entry)
{
    if (!CheckActiveHeader(entry))
        return 0;
    const unsigned want = std::min(entry->m_length, bufferSize);
    try {
        if (m_dataFile.Read(buffer, want) != want) {
            reportDamage("record " + std::to_string(entry->m_recID) + " is cut short");
            return 0;
        }
    } catch (const CFileException&) {
        return 0;
    }
    return static_cast<int>(want);
}

int NkDataFile::StoreRec(const void* bytes, unsigned length, int id)
{
    if (!m_active) // closed: only Open or destruction may follow
        return 0;
    // A record of no bytes cannot be stored; a longer one or an ID outside 1..32767 would not fit
    // the slot header (bit 15 of the ID marks a free slot).
    if (length == 0 || length > MaxLength || id < 1 || id > MaxRecID)
        return 0;
    if (!openForWriting())
        return 0;
    NkActiveRec* entry = nullptr;
    int pos = 0;
    if (!FindActiveRec(&entry, pos, id)) {
        auto fresh = std::make_unique<NkActiveRec>(0, id, length);
        if (!StoreNewRec(bytes, fresh.get()))
            return 0;
        AddActiveRec(fresh.release());
        return 1;
    }
    if (entry->m_length == length)
        return CheckActiveHeader(entry) ? StoreRec(bytes, entry) : 0;

    const NkActiveRec old(*entry);
    if (!SetRecEmpty(entry))
        return 0;
    entry->m_length = length;
    if (StoreNewRec(bytes, entry))
        return 1;
    // The new copy could not be written: the old record, still in its slot, is made live again.
    *entry = old;
    for (POSITION p = m_empty->GetHeadPosition(); p;) {
        const POSITION here = p;
        auto* e = static_cast<NkEmptyRec*>(m_empty->GetNext(p));
        if (e->m_position == old.m_position) {
            m_empty->RemoveAt(here);
            delete e;
            break;
        }
    }
    UpdateActiveHeader(entry);
    return 0;
}

int NkDataFile::StoreRec(const void* bytes, NkActiveRec* entry)
{
    const int header =
        dataLength() == entry->m_position ? BuildActiveHeader(entry) : UpdateActiveHeader(entry);
    if (!header)
        return 0;
    m_dataFile.Write(bytes, entry->m_length);
    return m_dataFile.IsWriteOK();
}

int NkDataFile::StoreNewRec(const void* bytes, NkActiveRec* entry)
{
    m_dirty = 1;
    const std::uint64_t end = dataLength();
    NkEmptyRec* slot = nullptr;
    POSITION slotPos = nullptr;
    for (POSITION p = m_empty->GetHeadPosition(); p;) {
        const POSITION here = p;
        auto* e = static_cast<NkEmptyRec*>(m_empty->GetNext(p));
        if (e->m_capacity < entry->m_length)
            continue;
        // The free slot must still be free and of the listed size, or the list is stale: then it
        // is dropped and the next one tried.
        SlotHeader header;
        if (e->m_position + std::uint64_t(HeaderBytes) + e->m_capacity <= end &&
            readHeader(e->m_position, header) && (header.id & FreeMark) &&
            header.capacity == e->m_capacity) {
            slot = e;
            slotPos = here;
            break;
        }
        reportDamage("the free slot listed at byte " + std::to_string(e->m_position) +
                     " is not free; it is no longer used");
        m_empty->RemoveAt(here);
        delete e;
    }
    if (slot) {
        entry->m_position = slot->m_position;
    } else {
        if (end > MaxPosition)
            return 0;
        entry->m_position = static_cast<std::uint32_t>(end);
    }
    if (!StoreRec(bytes, entry))
        return 0;
    if (slot) {
        m_empty->RemoveAt(slotPos);
        delete slot;
    }
    return 1;
}

int NkDataFile::SetRecEmpty(NkActiveRec* entry)
{
    if (!openForWriting())
        return 0;
    if (!CheckActiveHeader(entry))
        return 0;
    const unsigned capacity = BuildEmptyHeader(entry);
    if (capacity == 0)
        return 0;
    m_dirty = 1;
    auto* free = new NkEmptyRec(entry->m_position, capacity);
    for (POSITION p = m_empty->GetHeadPosition(); p;) {
        const POSITION here = p;
        auto* e = static_cast<NkEmptyRec*>(m_empty->GetNext(p));
        if (e->m_capacity > capacity) {
            m_empty->InsertBefore(here, free);
            return 1;
        }
    }
    m_empty->AddTail(free);
    return 1;
}

int NkDataFile::DeleteRec(int id)
{
    if (!m_active) // closed: only Open or destruction may follow
        return 0;
    if (!m_dataFile.Exists())
        return 0;
    NkActiveRec* entry = nullptr;
    int pos = 0;
    if (!FindActiveRec(&entry, pos, id))
        return 0;
    if (!SetRecEmpty(entry))
        return 0;
    m_active->RemoveAt(pos);
    delete entry;
    return 1;
}

CObject* NkDataFile::LoadObj(int id)
{
    const unsigned length = GetRecLength(id);
    if (length == 0)
        return nullptr;
    std::vector<std::uint8_t> bytes(length);
    const unsigned read = LoadRec(bytes.data(), length, id);
    if (read == 0)
        return nullptr;
    bytes.resize(read);
    CArchive ar(bytes, CArchive::load);
    return ar.ReadObject(nullptr);
}

int NkDataFile::StoreObj(const CObject* obj, int id)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    ar.WriteObject(obj);
    ar.Close();
    if (bytes.size() > MaxLength)
        return 0;
    return StoreRec(bytes.data(), static_cast<unsigned>(bytes.size()), id);
}

// --- compaction --------------------------------------------------------------------------------

int NkDataFile::DegasRecFile()
{
    if (!m_active) // closed: only Open or destruction may follow
        return 0;
    if (!m_dataFile.Exists() || !openForWriting())
        return 0;
    const std::uint64_t end = dataLength();

    // First walk the slot chain without changing anything: where it breaks, nothing may move.
    std::uint64_t goodEnd = 0;
    while (goodEnd < end) {
        SlotHeader h;
        if (goodEnd + HeaderBytes > end || !readHeader(goodEnd, h))
            break;
        const bool live = !(h.id & FreeMark);
        if (goodEnd + HeaderBytes + h.capacity > end || h.capacity == 0 ||
            (live && (h.id == 0 || h.length > h.capacity)))
            break;
        goodEnd += HeaderBytes + h.capacity;
    }
    if (goodEnd < end)
        return degasDamaged(goodEnd);

    auto fresh = std::make_unique<NkObArray>();
    bool moving = false;
    std::uint64_t readPos = 0;
    std::uint64_t writePos = 0;
    std::vector<std::uint8_t> data;
    while (readPos < end) {
        SlotHeader h;
        if (!readHeader(readPos, h))
            return 0;
        if (h.id & FreeMark) {
            moving = true;
        } else {
            auto* entry =
                new NkActiveRec(static_cast<std::uint32_t>(writePos), int(h.id), h.length);
            fresh->Add(entry);
            if (h.length < h.capacity)
                moving = true;
            if (moving) {
                data.resize(h.length);
                try {
                    if (m_dataFile.Read(data.data(), h.length) != h.length)
                        return 0;
                } catch (const CFileException&) {
                    return 0;
                }
                if (!BuildActiveHeader(entry))
                    return 0;
                m_dataFile.Write(data.data(), h.length);
                if (!m_dataFile.IsWriteOK())
                    return 0;
            }
            writePos += h.length + HeaderBytes;
        }
        readPos += h.capacity + HeaderBytes;
    }
    if (moving) {
        try {
            m_dataFile.SetLength(writePos);
        } catch (const CFileException&) {
            return 0;
        }
    }
    m_dataFile.Close();
    fresh->Sort();
    m_dirty = 1;
    delete m_active;
    delete m_empty;
    m_active = fresh.release();
    m_empty = new NkObList;
    return 1;
}

int NkDataFile::degasDamaged(std::uint64_t goodEnd)
{
    auto fresh = std::make_unique<NkObArray>();
    auto freeList = std::make_unique<NkObList>();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> freeSlots;
    for (std::uint64_t pos = 0; pos < goodEnd;) {
        SlotHeader h;
        if (!readHeader(pos, h))
            return 0;
        if (h.id & FreeMark)
            freeSlots.emplace_back(static_cast<std::uint32_t>(pos), h.capacity);
        else
            fresh->Add(new NkActiveRec(static_cast<std::uint32_t>(pos), int(h.id), h.length));
        pos += HeaderBytes + h.capacity;
    }
    const int kept = fresh->GetSize();
    // Records the index knew beyond the break stay indexed when their slots still check out.
    for (int i = 0; i < m_active->GetSize(); ++i) {
        NkActiveRec* old = activeAt(m_active, i);
        if (old->m_position < goodEnd)
            continue;
        bool known = false;
        for (int j = 0; j < kept && !known; ++j)
            known = activeAt(fresh.get(), j)->m_recID == old->m_recID;
        if (!known && CheckActiveHeader(old))
            fresh->Add(new NkActiveRec(*old));
    }
    std::stable_sort(freeSlots.begin(), freeSlots.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [position, capacity] : freeSlots)
        freeList->AddTail(new NkEmptyRec(position, capacity));
    fresh->Sort();
    reportDamage("its slots break off at byte " + std::to_string(goodEnd) + "; the " +
                 std::to_string(kept) +
                 " records before it are indexed again and nothing was moved");
    m_dataFile.Close();
    m_dirty = 1;
    delete m_active;
    delete m_empty;
    m_active = fresh.release();
    m_empty = freeList.release();
    return 0;
}

void NkDataFile::SetStatus(const CFileStatus& status)
{
    Close();
    NkFile::SetStatus(m_dataName, status);
    NkFile::SetStatus(m_indexName, status);
}
