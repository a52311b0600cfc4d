// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Access records of the component database and the UNIFAC subgroup record.
#include "compdb/NkPAccessRec.h"

#include "platform/Archive.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

// Implements the records by which a component database lists components, UNIFAC main groups and
// subgroups, plus the subgroup data record. Each derives from NkData, which holds the data id;
// Init copies only the fields added here, so assignment calls the base operator first and Init
// second. Clone returns a heap copy made by the copy constructor, which the caller owns. Serialize
// handles the base part and then the fields in one fixed order, so the storing and loading
// branches must change together. The three records with a name share one text formatter.
TAV_IMPLEMENT_SERIAL(NkPAccessRec, NkData, 1)
TAV_IMPLEMENT_SERIAL(NkBIPAccessRec, NkData, 1)
TAV_IMPLEMENT_SERIAL(NkSubAccessRec, NkData, 1)
TAV_IMPLEMENT_SERIAL(NkufSub, NkData, 1)

namespace {

/// "%u\t%s" of id and name with an empty format, else the format applied to the name alone.
void formatNamed(std::string& out, unsigned id, const std::string& name, const std::string& format)
{
    // snprintf cuts the text to 511 characters plus the terminator, so a very long name comes out
    // shortened.
    char buf[512];
    if (format.empty())
        std::snprintf(buf, sizeof buf, "%u\t%s", id, name.c_str());
    else
        std::snprintf(buf, sizeof buf, format.c_str(), name.c_str());
    out = buf;
}

} // namespace

// ---- NkPAccessRec ----

NkPAccessRec::NkPAccessRec(unsigned id)
    : NkData(id)
{}

NkPAccessRec::NkPAccessRec(const NkPAccessRec& other)
    : NkData(other)
{
    // The member defaults are set before this runs and Init then overwrites them; a field added to
    // the class has to be added to Init too, or copies keep its default.
    Init(other);
}

NkPAccessRec& NkPAccessRec::operator=(const NkPAccessRec& other)
{
    if (this != &other) {
        NkData::operator=(other);
        Init(other);
    }
    return *this;
}

NkPAccessRec::~NkPAccessRec() = default;

void NkPAccessRec::Init(const NkPAccessRec& other)
{
    m_name = other.m_name;
    std::memcpy(m_classBits, other.m_classBits, sizeof m_classBits);
    m_mw = other.m_mw;
    m_sg = other.m_sg;
}

NkObject* NkPAccessRec::Clone() const
{
    return new NkPAccessRec(*this);
}

void NkPAccessRec::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name;
        // The bits go out one byte at a time, bits 0 to 7 first, so the layout does not depend on
        // the machine's byte order.
        for (unsigned char b : m_classBits)
            ar << static_cast<std::uint8_t>(b);
        ar << m_mw << m_sg;
    } else {
        ar >> m_name;
        for (unsigned char& b : m_classBits) {
            std::uint8_t v = 0;
            ar >> v;
            b = v;
        }
        ar >> m_mw >> m_sg;
    }
}

void NkPAccessRec::GetString(std::string& out, const std::string& format) const
{
    formatNamed(out, GetDataID(), m_name, format);
}

int NkPAccessRec::IsHydrocarbon() const
{
    // Bit 8 is the lowest bit of m_classBits[1], as 8 / 8 = 1 and 8 % 8 = 0.
    return GetClassBit(8);
}

int NkPAccessRec::IsMisc() const
{
    return GetClassBit(0);
}

// Bit i lives in byte i / 8 at place i % 8; bit 10, for example, is in byte 1 with mask 0x04. An
// index outside 0 to 31 is ignored, since it would address past the four bytes.
void NkPAccessRec::SetClassBit(int i, bool on)
{
    if (i < 0 || i >= 32)
        return;
    const unsigned char mask = static_cast<unsigned char>(1u << (i % 8));
    if (on)
        m_classBits[i / 8] |= mask;
    else
        m_classBits[i / 8] &= static_cast<unsigned char>(~mask);
}

int NkPAccessRec::GetClassBit(int i) const
{
    // An index out of range reads as a clear bit, in line with SetClassBit, which never sets one.
    if (i < 0 || i >= 32)
        return 0;
    return (m_classBits[i / 8] >> (i % 8)) & 1;
}

// ---- NkBIPAccessRec ----

NkBIPAccessRec::NkBIPAccessRec(unsigned id)
    : NkData(id)
{}

NkBIPAccessRec::NkBIPAccessRec(unsigned id, const std::string& name)
    : NkData(id)
    , m_name(name)
{}

NkBIPAccessRec::NkBIPAccessRec(const NkBIPAccessRec& other)
    : NkData(other)
    , m_name(other.m_name)
{}

NkBIPAccessRec& NkBIPAccessRec::operator=(const NkBIPAccessRec& other)
{
    if (this != &other) {
        NkData::operator=(other);
        // Init leaves the id alone, so it is the base assignment above that makes this record take
        // over the other's id.
        Init(other);
    }
    return *this;
}

NkBIPAccessRec::~NkBIPAccessRec() = default;

void NkBIPAccessRec::Init(const NkBIPAccessRec& other)
{
    m_name = other.m_name;
}

NkObject* NkBIPAccessRec::Clone() const
{
    return new NkBIPAccessRec(*this);
}

void NkBIPAccessRec::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring())
        ar << m_name;
    else
        ar >> m_name;
}

void NkBIPAccessRec::GetString(std::string& out, const std::string& format) const
{
    formatNamed(out, GetDataID(), m_name, format);
}

// ---- NkSubAccessRec ----

NkSubAccessRec::NkSubAccessRec(unsigned id)
    : NkData(id)
{}

NkSubAccessRec::NkSubAccessRec(unsigned id, const std::string& name)
    : NkData(id)
    , m_name(name)
{}

NkSubAccessRec::NkSubAccessRec(const NkSubAccessRec& other)
    : NkData(other)
    , m_name(other.m_name)
{}

NkSubAccessRec& NkSubAccessRec::operator=(const NkSubAccessRec& other)
{
    if (this != &other) {
        NkData::operator=(other);
        Init(other);
    }
    return *this;
}

NkSubAccessRec::~NkSubAccessRec() = default;

void NkSubAccessRec::Init(const NkSubAccessRec& other)
{
    m_name = other.m_name;
}

NkObject* NkSubAccessRec::Clone() const
{
    return new NkSubAccessRec(*this);
}

void NkSubAccessRec::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring())
        ar << m_name;
    else
        ar >> m_name;
}

void NkSubAccessRec::GetString(std::string& out, const std::string& format) const
{
    formatNamed(out, GetDataID(), m_name, format);
}

// ---- NkufSub ----

NkufSub::NkufSub(unsigned id)
    : NkData(id)
{}

NkufSub::NkufSub(const NkufSub& other)
    : NkData(other)
{
    Init(other);
}

NkufSub& NkufSub::operator=(const NkufSub& other)
{
    if (this != &other) {
        NkData::operator=(other);
        Init(other);
    }
    return *this;
}

NkufSub::~NkufSub() = default;

void NkufSub::Init(const NkufSub& other)
{
    m_mainGroup = other.m_mainGroup;
    std::memcpy(m_params, other.m_params, sizeof m_params);
}

NkObject* NkufSub::Clone() const
{
    return new NkufSub(*this);
}

void NkufSub::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        // The main group is stored as exactly 16 bits, followed by the three floats.
        ar << static_cast<std::uint16_t>(m_mainGroup);
        for (float p : m_params)
            ar << p;
    } else {
        // Loading goes through a local of the same 16-bit type that was stored, so the floats that
        // follow are read from the right place.
        std::uint16_t mg = 0;
        ar >> mg;
        m_mainGroup = mg;
        for (float& p : m_params)
            ar >> p;
    }
}
