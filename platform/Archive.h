// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The binary archive through which objects write and read themselves: little-endian fixed-width
/// numbers, counted strings, and object pointers identified by runtime-class name and schema, over
/// a file or a byte buffer. Damaged or truncated input raises CArchiveException, never reads past
/// the data.
#pragma once

#include "platform/Error.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CFile;
class CObject;
struct CRuntimeClass;

/// A malformed archive or a misuse of one: the cause code, the file (or "memory") and the byte
/// offset at which the problem was found.
class CArchiveException : public tav::Error
{
public:
    enum Cause : int
    {
        none = 0,
        genericException = 1,
        readOnly = 2,  ///< a write to a loading archive
        endOfFile = 3, ///< the data ended inside a value
        writeOnly = 4, ///< a read from a storing archive
        badIndex = 5,  ///< an object or class reference to nothing read so far
        badClass = 6,  ///< an unknown class name, or an object of the wrong class
        badSchema = 7, ///< a class stored with another schema than the program's
    };

    CArchiveException(int cause, const std::string& fileName, const std::string& detail);

    int m_cause;
    std::string m_strFileName;
};

/// Writes objects to, or reads them from, a file or a byte buffer.
///
/// Formats: integers and floats little-endian at their own width; bool and char one byte; a
/// string as its length (one byte below 255, else 0xFF and two bytes below 0xFFFE, else 0xFF,
/// 0xFFFF and four bytes) and its bytes (a wide string, marked by 0xFF 0xFFFE before its length,
/// is read as UTF-16 and turned into UTF-8); a count as two bytes, or 0xFFFF and four bytes from
/// 0xFFFF on. An object pointer is a two-byte tag: 0 for null; 0xFFFF for a class met the first
/// time, followed by its schema (two bytes) and its name as a two-byte length and characters; or
/// 0x8000 | the index of a class met before (0x7FFF and four bytes 0x80000000 | index for large
/// indices); then the object's own Serialize data. A tag below
/// 0x7FFF without the 0x8000 bit refers back to an object stored earlier in the same archive
/// (0x7FFF followed by four bytes for large indices). Indices count from 1 over the classes and
/// objects in the order first met.
///
/// `long` is 64 bits on this platform: fields that files keep as 32-bit numbers are archived as
/// std::int32_t or std::uint32_t.
class CArchive
{
public:
    enum Mode : unsigned
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
    };

    /// An archive over an open file, storing or loading from its current position, with a buffer
    /// of bufSize bytes between the archive and the file.
    CArchive(CFile* file, unsigned mode, int bufSize = 4096);

    /// An archive over memory: storing appends to buffer; loading reads buffer from its start.
    /// The buffer must outlive the archive. Its errors name `name` (the file the bytes came from).
    CArchive(std::vector<std::uint8_t>& buffer, unsigned mode, std::string name = "memory");

    /// Flushes a storing archive that was not closed (errors are dropped; call Close to see them).
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }

    /// The file, or null for a memory archive.
    CFile* GetFile() const { return m_file; }

    /// Name used in error messages: the file's path, or "memory".
    const std::string& name() const { return m_name; }

    /// Writes the buffered bytes to the file.
    void Flush();

    /// Flushes and detaches from the file (which stays open).
    void Close();

    /// Detaches without writing anything further.
    void Abort();

    /// Raw bytes.
    void Write(const void* data, std::size_t count);
    /// Reads exactly count bytes; throws endOfFile when fewer remain.
    void Read(void* data, std::size_t count);

    /// Bytes that remain to be read (loading); used to refuse counts that the data cannot hold.
    std::uint64_t bytesLeft() const;

    /// Offset of the next byte to be read or written, counted from the archive's start.
    std::uint64_t position() const;

    CArchive& operator<<(std::int8_t v);
    CArchive& operator<<(std::uint8_t v);
    CArchive& operator<<(char v);
    CArchive& operator<<(bool v);
    CArchive& operator<<(std::int16_t v);
    CArchive& operator<<(std::uint16_t v);
    CArchive& operator<<(std::int32_t v);
    CArchive& operator<<(std::uint32_t v);
    CArchive& operator<<(std::int64_t v);
    CArchive& operator<<(std::uint64_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const std::string& s);
    CArchive& operator<<(const char* s) { return *this << std::string(s ? s : ""); }
    CArchive& operator<<(const CObject* object)
    {
        WriteObject(object);
        return *this;
    }

    CArchive& operator>>(std::int8_t& v);
    CArchive& operator>>(std::uint8_t& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(bool& v);
    CArchive& operator>>(std::int16_t& v);
    CArchive& operator>>(std::uint16_t& v);
    CArchive& operator>>(std::int32_t& v);
    CArchive& operator>>(std::uint32_t& v);
    CArchive& operator>>(std::int64_t& v);
    CArchive& operator>>(std::uint64_t& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(std::string& s);
    CArchive& operator>>(CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }

    /// Writes an element count (the collections' form).
    void WriteCount(std::uint32_t count);
    /// Reads an element count; throws endOfFile when the remaining data cannot hold count
    /// elements of at least minBytesEach bytes.
    std::uint32_t ReadCount(std::uint32_t minBytesEach = 1);

    /// Writes an object pointer (null allowed), its class on first use and the object's own data;
    /// an object stored before is written as a reference to it.
    void WriteObject(const CObject* object);

    /// Reads an object pointer: creates the object by its class name and lets it read its data.
    /// The new object belongs to the caller. When requiredClass is given, an object of another
    /// class raises badClass (and is deleted). A class stored with another schema raises
    /// badSchema. A reference back to an object read earlier raises badIndex: owned objects are
    /// stored once, and handing out a second pointer to one would make two owners delete it.
    CObject* ReadObject(const CRuntimeClass* requiredClass);

    /// As ReadObject, but a reference back to an object read earlier returns that object again
    /// (not a new one); for graphs whose objects are shared and owned elsewhere.
    CObject* ReadSharedObject(const CRuntimeClass* requiredClass);

    /// Reads an object that the reader does not keep, and deletes it: a later reference to it, or
    /// to an object first read as part of it, raises badIndex instead of handing out what is gone.
    void SkipObject();

    /// Raises CArchiveException with this archive's name and current offset.
    [[noreturn]] void fail(int cause, const std::string& detail) const;

private:
    void fillBuffer(std::size_t need);
    void ensureStoring() const;
    void ensureLoading() const;
    template <typename T>
    void put(T v);
    template <typename T>
    T get();
    const CRuntimeClass* readClass(std::uint32_t& objectTag);
    CObject* readObject(const CRuntimeClass* requiredClass, bool shared);

    CFile* m_file = nullptr;
    std::vector<std::uint8_t>* m_memory = nullptr;
    bool m_loading = false;
    bool m_noFlushOnDelete = false;
    bool m_closed = false;
    std::string m_name;

    // File buffer: storing collects up to m_bufSize bytes; loading holds m_buffer[m_bufPos..].
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_bufPos = 0;
    std::size_t m_bufSize = 4096;
    std::uint64_t m_start = 0;    // file position at which the archive started
    std::uint64_t m_consumed = 0; // bytes read or written through the archive
    std::uint64_t m_fileEnd = 0;  // loading from a file: its length

    // Maps of classes and objects met so far, indexed from 1.
    std::uint32_t m_mapCount = 1;
    std::unordered_map<const void*, std::uint32_t> m_storeMap;
    std::vector<const CRuntimeClass*> m_loadClasses; // by index (null: an object's slot)
    std::vector<CObject*> m_loadObjects;             // by index (null: a class's slot)
    int m_depth = 0;
};
