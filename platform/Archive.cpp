// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The binary archive: buffered little-endian I/O over a file or memory and object identification
/// by runtime-class name and schema.
#include "platform/Archive.h"

#include "platform/CFile.h"
#include "platform/Object.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Stores and loads typed values, strings and object graphs, with all data passing through Write
// and Read, which count each byte in m_consumed. The number operators go through put and get;
// WriteObject and readObject go further and call back into each object's Serialize, so they
// recurse with the graph. Both sides hand out indices from m_mapCount, a class before its first
// object and an object before its contents, and must do so in the same order or references would
// resolve to the wrong entry. Storing to a file collects bytes in m_buffer until Flush, while
// storing to memory appends at once. Failures leave through fail, which adds the archive's name
// and the byte offset.
constexpr std::uint16_t NullTag = 0;
constexpr std::uint16_t NewClassTag = 0xFFFF;
// This bit marks a two-byte tag as a class reference: class index 5 is written as 0x8005, while
// object index 5 is written as 0x0005.
constexpr std::uint16_t ClassTag = 0x8000;
constexpr std::uint32_t BigClassTag = 0x80000000u;
// Announces a four-byte index. Index 0x7FFF itself must take the long form too: as a short object
// tag it would equal this marker, and with ClassTag added it would become 0xFFFF, the new-class
// tag.
constexpr std::uint16_t BigObjectTag = 0x7FFF;
// Keeps every index far below the 0x80000000 bit, so BigClassTag can be added to an index without
// changing it.
constexpr std::uint32_t MaxMapCount = 0x3FFFFFFEu;
// Bounds the recursion through Serialize, so a deeply nested graph ends in an exception instead of
// exhausting the stack.
constexpr int MaxDepth = 1000;

// put and get either copy bytes as they are or reverse them, which is right only for these two
// byte orders.
static_assert(std::endian::native == std::endian::little ||
              std::endian::native == std::endian::big);

const char* causeText(int cause)
{
    switch (cause) {
    case CArchiveException::readOnly:
        return "write to an archive opened for loading";
    case CArchiveException::endOfFile:
        return "unexpected end of data";
    case CArchiveException::writeOnly:
        return "read from an archive opened for storing";
    case CArchiveException::badIndex:
        return "invalid object or class reference";
    case CArchiveException::badClass:
        return "unexpected class";
    case CArchiveException::badSchema:
        return "class stored with another schema";
    default:
        return "malformed archive";
    }
}

// Appends one code point as one to four bytes, with six payload bits in each byte after the first.
// For example 0xE9 gives 0xC3 0xA9, and 0x1F600 gives 0xF0 0x9F 0x98 0x80. Surrogates are not
// checked here; the string reader replaces unpaired ones before calling.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

CArchiveException::CArchiveException(int cause,
                                     const std::string& fileName,
                                     const std::string& detail)
    : tav::Error(fileName, std::string(causeText(cause)) + (detail.empty() ? "" : ": " + detail))
    , m_cause(cause)
    , m_strFileName(fileName)
{}

// The file is borrowed: neither Close nor the destructor closes it. The buffer size is raised to
// at least 128, because Write could make no progress with a size of zero, and a negative one would
// turn into a huge size_t.
CArchive::CArchive(CFile* file, unsigned mode, int bufSize)
    : m_file(file)
    , m_loading(mode & load)
    , m_noFlushOnDelete(mode & bNoFlushOnDelete)
    , m_name(file ? file->GetFilePath() : std::string("file"))
    , m_bufSize(static_cast<std::size_t>(std::max(bufSize, 128)))
{
    if (!file)
        throw CArchiveException(CArchiveException::genericException, m_name, "no file");
    // The archive may begin in the middle of a file, so bytesLeft needs this position to turn its
    // own count into a file offset.
    m_start = file->GetPosition();
    // The length is taken once, so bytes added to the file after this point are not counted as
    // readable.
    if (m_loading)
        m_fileEnd = file->GetLength();
    else
        m_buffer.reserve(m_bufSize);
}

CArchive::CArchive(std::vector<std::uint8_t>& buffer, unsigned mode, std::string name)
    : m_memory(&buffer)
    , m_loading(mode & load)
    , m_noFlushOnDelete(mode & bNoFlushOnDelete)
    , m_name(std::move(name))
{
    if (!m_loading)
        m_start = buffer.size();
}

// Only a storing file archive can have bytes pending, since memory archives append directly. After
// Close or Abort, or with bNoFlushOnDelete, nothing is written here.
CArchive::~CArchive()
{
    if (!m_closed && !m_loading && m_file && !m_noFlushOnDelete) {
        try {
            Flush();
        } catch (...) {
            // A destructor must not throw; Close reports write errors to callers who ask.
        }
    }
}

// Joins detail and offset, giving for example "invalid object or class reference: object reference
// 7, at byte 42". The offset is the one after the last completed read or write, so it lies behind
// a tag that was read and then refused.
void CArchive::fail(int cause, const std::string& detail) const
{
    throw CArchiveException(cause, m_name,
                            detail + (detail.empty() ? "" : ", ") + "at byte " +
                                std::to_string(m_consumed));
}

void CArchive::ensureStoring() const
{
    if (m_loading)
        fail(CArchiveException::readOnly, "");
    if (m_closed)
        fail(CArchiveException::genericException, "archive already closed");
}

void CArchive::ensureLoading() const
{
    if (!m_loading)
        fail(CArchiveException::writeOnly, "");
    if (m_closed)
        fail(CArchiveException::genericException, "archive already closed");
}

// Does nothing for loading or memory archives, so Close can call it in every mode. The buffer is
// cleared only once the file's Write has returned.
void CArchive::Flush()
{
    if (m_loading || !m_file || m_buffer.empty())
        return;
    m_file->Write(m_buffer.data(), static_cast<unsigned>(m_buffer.size()));
    m_buffer.clear();
}

// A second call is harmless. The closed mark comes after Flush, and from then on ensureStoring and
// ensureLoading refuse further transfers.
void CArchive::Close()
{
    if (m_closed)
        return;
    Flush();
    m_closed = true;
}

// Drops the bytes still buffered; those flushed earlier stay in the file. The closed mark also
// keeps the destructor from writing.
void CArchive::Abort()
{
    m_buffer.clear();
    m_closed = true;
}

std::uint64_t CArchive::position() const
{
    return m_consumed;
}

std::uint64_t CArchive::bytesLeft() const
{
    if (!m_loading)
        return 0;
    if (m_memory)
        return m_memory->size() - m_consumed;
    // The file's own position runs ahead of the archive because of buffering, so the offset is
    // computed from the start and the bytes consumed. The comparison yields 0 instead of wrapping
    // round when the archive began beyond the end of the file.
    const std::uint64_t at = m_start + m_consumed;
    return at < m_fileEnd ? m_fileEnd - at : 0;
}

void CArchive::Write(const void* data, std::size_t count)
{
    ensureStoring();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (m_memory) {
        m_memory->insert(m_memory->end(), bytes, bytes + count);
    } else {
        // Large blocks go through the buffer in pieces. With a 4096-byte buffer holding 4000
        // bytes, a write of 200 takes 96, flushes, and then buffers the other 104.
        while (count > 0) {
            const std::size_t room = m_bufSize - m_buffer.size();
            const std::size_t n = std::min(room, count);
            m_buffer.insert(m_buffer.end(), bytes, bytes + n);
            bytes += n;
            count -= n;
            // Counted piece by piece, so that an exception from Flush reports the offset actually
            // reached; the early return below avoids counting the bytes twice.
            m_consumed += n;
            if (m_buffer.size() >= m_bufSize)
                Flush();
        }
        return;
    }
    m_consumed += count;
}

void CArchive::fillBuffer(std::size_t need)
{
    // Keeps the unread tail and reads more from the file until need bytes are buffered or the
    // file ends.
    if (m_bufPos > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_bufPos));
        m_bufPos = 0;
    }
    while (m_buffer.size() < need) {
        // Reads at least a full buffer, or more when a single value needs it: with 100 bytes kept
        // and 10000 needed, a 4096-byte buffer asks for 9900.
        const std::size_t want = std::max(m_bufSize, need - m_buffer.size());
        const std::size_t old = m_buffer.size();
        m_buffer.resize(old + want);
        const unsigned got = m_file->Read(m_buffer.data() + old, static_cast<unsigned>(want));
        // Cuts off the part that was not filled, so the buffer's size always tells how many real
        // bytes it holds. Zero bytes read means the end of the file, and Read then reports the
        // shortage.
        m_buffer.resize(old + got);
        if (got == 0)
            break;
    }
}

// Either delivers all count bytes or throws; a request larger than bytesLeft is refused before
// anything is copied or consumed.
void CArchive::Read(void* data, std::size_t count)
{
    ensureLoading();
    if (count == 0)
        return;
    if (count > bytesLeft())
        fail(CArchiveException::endOfFile,
             "needs " + std::to_string(count) + " bytes, " + std::to_string(bytesLeft()) + " left");
    if (m_memory) {
        std::memcpy(data, m_memory->data() + m_consumed, count);
    } else {
        if (m_buffer.size() - m_bufPos < count)
            fillBuffer(count);
        // bytesLeft relies on the length taken at construction, so this second check catches a
        // file that has become shorter since.
        if (m_buffer.size() - m_bufPos < count)
            fail(CArchiveException::endOfFile, "the file ended early");
        std::memcpy(data, m_buffer.data() + m_bufPos, count);
        m_bufPos += count;
    }
    m_consumed += count;
}

template <typename T>
void CArchive::put(T v)
{
    std::uint8_t bytes[sizeof(T)];
    // Copying through a byte array avoids alignment and aliasing trouble and keeps the exact bit
    // pattern of floats.
    std::memcpy(bytes, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    Write(bytes, sizeof(T));
}

template <typename T>
T CArchive::get()
{
    std::uint8_t bytes[sizeof(T)];
    Read(bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    T v;
    std::memcpy(&v, bytes, sizeof(T));
    return v;
}

CArchive& CArchive::operator<<(std::int8_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::uint8_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(char v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(bool v)
{
    put(static_cast<std::uint8_t>(v ? 1 : 0));
    return *this;
}
CArchive& CArchive::operator<<(std::int16_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::uint16_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::int32_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::uint32_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::int64_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(std::uint64_t v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(float v)
{
    put(v);
    return *this;
}
CArchive& CArchive::operator<<(double v)
{
    put(v);
    return *this;
}

CArchive& CArchive::operator>>(std::int8_t& v)
{
    v = get<std::int8_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::uint8_t& v)
{
    v = get<std::uint8_t>();
    return *this;
}
CArchive& CArchive::operator>>(char& v)
{
    v = get<char>();
    return *this;
}
CArchive& CArchive::operator>>(bool& v)
{
    // Any non-zero byte loads as true, although storing writes only 0 or 1.
    v = get<std::uint8_t>() != 0;
    return *this;
}
CArchive& CArchive::operator>>(std::int16_t& v)
{
    v = get<std::int16_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::uint16_t& v)
{
    v = get<std::uint16_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::int32_t& v)
{
    v = get<std::int32_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::uint32_t& v)
{
    v = get<std::uint32_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::int64_t& v)
{
    v = get<std::int64_t>();
    return *this;
}
CArchive& CArchive::operator>>(std::uint64_t& v)
{
    v = get<std::uint64_t>();
    return *this;
}
CArchive& CArchive::operator>>(float& v)
{
    v = get<float>();
    return *this;
}
CArchive& CArchive::operator>>(double& v)
{
    v = get<double>();
    return *this;
}

// Picks the shortest length form. A length of 300 is written as 0xFF and then 0x012C in two bytes,
// low byte first. Lengths 0xFFFE and 0xFFFF need the four-byte form, because as two-byte values
// they are the wide-string marker and the marker for a longer length.
CArchive& CArchive::operator<<(const std::string& s)
{
    const auto n = s.size();
    if (n > 0xFFFFFFFEu)
        fail(CArchiveException::genericException, "string too long to archive");
    if (n < 0xFF) {
        put(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        put(std::uint8_t {0xFF});
        put(static_cast<std::uint16_t>(n));
    } else {
        put(std::uint8_t {0xFF});
        put(std::uint16_t {0xFFFF});
        put(static_cast<std::uint32_t>(n));
    }
    Write(s.data(), n);
    return *this;
}

CArchive& CArchive::operator>>(std::string& s)
{
    bool wide = false;
    std::uint32_t n = get<std::uint8_t>();
    if (n == 0xFF) {
        n = get<std::uint16_t>();
        // After the wide marker the length starts again from its one-byte form, now counting
        // UTF-16 units instead of bytes.
        if (n == 0xFFFE) {
            wide = true;
            n = get<std::uint8_t>();
            if (n == 0xFF) {
                n = get<std::uint16_t>();
                if (n == 0xFFFF)
                    n = get<std::uint32_t>();
            }
        } else if (n == 0xFFFF) {
            n = get<std::uint32_t>();
        }
    }
    // Widened to 64 bits so that doubling a large unit count cannot overflow. The check comes
    // before any allocation, so a damaged length cannot request memory for data that is not there.
    const std::uint64_t bytes = wide ? 2ull * n : n;
    if (bytes > bytesLeft())
        fail(CArchiveException::endOfFile, "string of " + std::to_string(n) + " characters, only " +
                                               std::to_string(bytesLeft()) + " bytes left");
    if (!wide) {
        s.assign(n, '\0');
        Read(s.data(), n);
        return *this;
    }
    std::vector<std::uint16_t> units(n);
    for (auto& u : units)
        u = get<std::uint16_t>();
    s.clear();
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t cp = units[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // Joins a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra increment skips the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            // A surrogate without its partner has no valid UTF-8 form, so the replacement
            // character takes its place.
            cp = 0xFFFD;
        }
        appendUtf8(s, cp);
    }
    return *this;
}

// 0xFFFF is the marker for the long form, so a count of exactly 65535 already takes six bytes.
void CArchive::WriteCount(std::uint32_t count)
{
    if (count < 0xFFFF) {
        put(static_cast<std::uint16_t>(count));
    } else {
        put(std::uint16_t {0xFFFF});
        put(count);
    }
}

std::uint32_t CArchive::ReadCount(std::uint32_t minBytesEach)
{
    std::uint32_t count = get<std::uint16_t>();
    if (count == 0xFFFF)
        count = get<std::uint32_t>();
    // The product is formed in 64 bits, so a huge count cannot wrap round and pass. A minBytesEach
    // of 0 turns the check off, leaving the caller to bound the count.
    if (minBytesEach > 0 && static_cast<std::uint64_t>(count) * minBytesEach > bytesLeft())
        fail(CArchiveException::endOfFile,
             "count of " + std::to_string(count) + " elements exceeds the remaining data");
    return count;
}

void CArchive::WriteObject(const CObject* object)
{
    ensureStoring();
    if (!object) {
        put(NullTag);
        return;
    }
    // Identity is the address, not the content: two equal objects are stored separately, and the
    // same one twice becomes a reference.
    if (const auto it = m_storeMap.find(object); it != m_storeMap.end()) {
        if (it->second < BigObjectTag) {
            put(static_cast<std::uint16_t>(it->second));
        } else {
            put(BigObjectTag);
            put(it->second);
        }
        return;
    }
    const CRuntimeClass* cls = object->GetRuntimeClass();
    if (cls->m_wSchema == TavNoSchema)
        fail(CArchiveException::badClass,
             std::string("class ") + cls->m_lpszClassName + " cannot be archived");
    // Leaves room for two new indices, since the class and the object may both need one below.
    if (m_mapCount >= MaxMapCount - 1)
        fail(CArchiveException::genericException, "too many objects in one archive");
    if (const auto it = m_storeMap.find(cls); it != m_storeMap.end()) {
        if (it->second < BigObjectTag) {
            put(static_cast<std::uint16_t>(ClassTag | it->second));
        } else {
            put(BigObjectTag);
            put(BigClassTag | it->second);
        }
    } else {
        const std::string name = cls->m_lpszClassName;
        put(NewClassTag);
        put(static_cast<std::uint16_t>(cls->m_wSchema));
        put(static_cast<std::uint16_t>(name.size()));
        Write(name.data(), name.size());
        // For two objects of one class, the class gets index 1 and the first object 2; the second
        // object is then written with tag 0x8001 and gets 3. Storing the first again writes just
        // the tag 2.
        m_storeMap.emplace(cls, m_mapCount++);
    }
    // Entered before Serialize runs, so an object that leads back to itself is written as a
    // reference instead of recursing without end.
    m_storeMap.emplace(object, m_mapCount++);
    if (++m_depth > MaxDepth) {
        // The depth is lowered on each way out, including both exceptions, so it still matches the
        // real nesting if a caller catches the error.
        --m_depth;
        fail(CArchiveException::genericException, "objects nested too deeply");
    }
    try {
        const_cast<CObject*>(object)->Serialize(*this);
    } catch (...) {
        --m_depth;
        throw;
    }
    --m_depth;
}

// Returns the class of an object whose data follows, or null when the tag is a null pointer or a
// reference to an earlier object; objectTag then holds that index, or 0 for null.
const CRuntimeClass* CArchive::readClass(std::uint32_t& objectTag)
{
    const std::uint16_t tag = get<std::uint16_t>();
    if (tag == BigObjectTag)
        objectTag = get<std::uint32_t>();
    else
        objectTag = (static_cast<std::uint32_t>(tag & ClassTag) << 16) | (tag & ~ClassTag);
    if (!(objectTag & BigClassTag))
        return nullptr;
    if (tag == NewClassTag) {
        const std::uint16_t schema = get<std::uint16_t>();
        const std::uint16_t length = get<std::uint16_t>();
        // Bounds the name before it is allocated and looked up.
        if (length == 0 || length > 64)
            fail(CArchiveException::badClass, "class name of " + std::to_string(length) + " bytes");
        std::string name(length, '\0');
        Read(name.data(), length);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->m_pfnCreateObject)
            fail(CArchiveException::badClass, "unknown class \"" + name + "\"");
        if (cls->m_wSchema != schema)
            fail(CArchiveException::badSchema,
                 "class " + name + " stored with schema " + std::to_string(schema) +
                     ", this program reads schema " + std::to_string(cls->m_wSchema));
        if (m_mapCount >= MaxMapCount - 1)
            fail(CArchiveException::genericException, "too many objects in one archive");
        // Both vectors grow together, so a class's index has a null slot among the objects, and a
        // reference of the wrong kind is refused.
        m_loadClasses.resize(m_mapCount + 1, nullptr);
        m_loadObjects.resize(m_mapCount + 1, nullptr);
        m_loadClasses[m_mapCount++] = cls;
        return cls;
    }
    const std::uint32_t index = objectTag & ~BigClassTag;
    if (index == 0 || index >= m_loadClasses.size() || !m_loadClasses[index])
        fail(CArchiveException::badIndex, "class reference " + std::to_string(index));
    return m_loadClasses[index];
}

CObject* CArchive::ReadObject(const CRuntimeClass* requiredClass)
{
    return readObject(requiredClass, false);
}

CObject* CArchive::ReadSharedObject(const CRuntimeClass* requiredClass)
{
    return readObject(requiredClass, true);
}

// Takes every slot filled during the read out of the object table before the object is deleted at
// the end of the scope. Class entries stay, because later objects may still refer to a class first
// met inside the skipped one.
void CArchive::SkipObject()
{
    const std::uint32_t first = m_mapCount;
    std::unique_ptr<CObject> skipped(ReadObject(nullptr));
    for (std::uint32_t k = first; k < m_loadObjects.size(); ++k)
        m_loadObjects[k] = nullptr;
}

CObject* CArchive::readObject(const CRuntimeClass* requiredClass, bool shared)
{
    ensureLoading();
    std::uint32_t objectTag = 0;
    const CRuntimeClass* cls = readClass(objectTag);
    if (!cls) {
        if (objectTag == NullTag)
            return nullptr;
        if (objectTag >= m_loadObjects.size() || !m_loadObjects[objectTag])
            fail(CArchiveException::badIndex, "object reference " + std::to_string(objectTag));
        if (!shared)
            fail(CArchiveException::badIndex,
                 "a second reference to object " + std::to_string(objectTag));
        // The object may still be in the middle of its own Serialize when the graph has a cycle,
        // so a shared reference can lead to one that is not fully loaded.
        CObject* object = m_loadObjects[objectTag];
        if (requiredClass && !object->IsKindOf(requiredClass))
            fail(CArchiveException::badClass, std::string("expected ") +
                                                  requiredClass->m_lpszClassName + ", found " +
                                                  object->GetRuntimeClass()->m_lpszClassName);
        return object;
    }
    // Checked on the class alone, before an object is created or any of its data is read.
    if (requiredClass && !cls->IsDerivedFrom(requiredClass))
        fail(CArchiveException::badClass, std::string("expected ") +
                                              requiredClass->m_lpszClassName + ", found " +
                                              cls->m_lpszClassName);
    if (++m_depth > MaxDepth) {
        --m_depth;
        fail(CArchiveException::genericException, "objects nested too deeply");
    }
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object) {
        --m_depth;
        fail(CArchiveException::badClass,
             std::string("class ") + cls->m_lpszClassName + " cannot be created");
    }
    // The index is taken before Serialize, as in WriteObject, so nested objects get the same
    // numbers as when they were stored. The table only borrows the pointer; the unique_ptr owns
    // the object until release.
    const std::uint32_t index = m_mapCount++;
    m_loadClasses.resize(m_mapCount, nullptr);
    m_loadObjects.resize(m_mapCount, nullptr);
    m_loadObjects[index] = object.get();
    try {
        object->Serialize(*this);
    } catch (...) {
        // Unwinding deletes the object, so its slot must not keep the dangling pointer.
        m_loadObjects[index] = nullptr;
        --m_depth;
        throw;
    }
    --m_depth;
    return object.release();
}
