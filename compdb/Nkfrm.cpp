// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Formula and synonym items, their sort orders and the sorted search index builders.
#include "compdb/Nkfrm.h"

#include "basekit/NkDataArray.h"
#include "basekit/NkDataFile.h"
#include "compdb/Progress.h"
#include "platform/Archive.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <strings.h>

// Gives formulas and synonyms a search order and builds index files sorted by it. A formula is
// ordered by a binary key in which an element symbol and its count take four bytes, so H2 comes
// before H12; a synonym is ordered by its text without regard to case. Both fall back on the
// component id when the texts tie. CompDataObj adds a name and picks its order from a class-wide
// mode, which has to be set through SortBy before sorting. The index builder loads the records one
// by one, gathers their items in one array, sorts it once and stores it.
TAV_IMPLEMENT_SERIAL(Nkfrm, NkData, 1)
TAV_IMPLEMENT_SERIAL(Nksyn, NkData, 1)
TAV_IMPLEMENT_DYNAMIC(CompDataObj, Nkfrm)

int CompDataObj::m_sortBy = 0;

namespace {

// Puts the text before the id and prints only the low 16 bits of the id: 65538 (0x10002) appears
// as 2. The output ends at 511 characters.
void formatText(std::string& out, unsigned id, const std::string& text, const std::string& format)
{
    char buf[512];
    if (format.empty())
        std::snprintf(buf, sizeof buf, "%s\t%u", text.c_str(), id & 0xFFFFu);
    else
        std::snprintf(buf, sizeof buf, format.c_str(), text.c_str());
    out = buf;
}

// The qualified name turns off virtual dispatch. The Compare overrides come here for ties, so a
// virtual call would lead back into them without end.
int idOrder(const NkData* a, const NkObject* b)
{
    return a->NkData::Compare(b);
}

} // namespace

// ---- Nkfrm ----

Nkfrm::Nkfrm(unsigned id)
    : NkData(id)
{}

Nkfrm::Nkfrm(unsigned id, const std::string& text)
    : NkData(id)
    , m_text(text)
{}

Nkfrm::Nkfrm(const Nkfrm& other)
    : NkData(other)
    , m_text(other.m_text)
{}

Nkfrm& Nkfrm::operator=(const Nkfrm& other)
{
    if (this != &other) {
        NkData::operator=(other);
        Init(other);
    }
    return *this;
}

Nkfrm::~Nkfrm() = default;

void Nkfrm::Init(const Nkfrm& other)
{
    m_text = other.m_text;
}

NkObject* Nkfrm::Clone() const
{
    return new Nkfrm(*this);
}

void Nkfrm::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

void Nkfrm::GetString(std::string& out, const std::string& format) const
{
    formatText(out, GetDataID(), m_text, format);
}

// Builds the key in one pass over the text. "C2H6O" gives C, blank, 0, 2, H, blank, 0, 6, O,
// blank, 0, 1 and the closing zero, 13 bytes in all. A text without an upper-case letter leaves
// the key empty, without the closing zero.
void Nkfrm::BuildSortString(std::string& key) const
{
    key.clear();
    const std::string& t = m_text;
    size_t n = 0;
    for (unsigned char ch : t)
        if (std::isupper(ch))
            ++n;
    if (n == 0)
        return;
    // Starting at the first capital ensures that the key already holds a symbol when the
    // lower-case branch overwrites its last byte.
    size_t i = 0;
    while (i < t.size() && !std::isupper(static_cast<unsigned char>(t[i])))
        ++i;
    bool open = false;
    unsigned count = 0;
    // Writes the count of the symbol just finished. No digits mean one atom, so "CH4" and "C1H4"
    // get the same key. Only the low 16 bits of the count are kept.
    auto closeGroup = [&key, &count]() {
        const unsigned c = count == 0 ? 1u : count;
        // With the high byte first, comparing bytes agrees with comparing numbers: 2 is stored as
        // 0, 2 and 300 as 1, 44.
        key.push_back(static_cast<char>((c >> 8) & 0xFF));
        key.push_back(static_cast<char>(c & 0xFF));
    };
    for (; i < t.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(t[i]);
        if (std::isupper(ch)) {
            // The count is written only when the next symbol begins, as more digits may follow
            // until then.
            if (open)
                closeGroup();
            key.push_back(static_cast<char>(ch));
            key.push_back(' ');
            count = 0;
            open = true;
        } else if (std::islower(ch)) {
            // Replaces the blank pushed after the capital; the count bytes are not in the key yet,
            // so the last byte is still the symbol's second place.
            key[key.size() - 1] = static_cast<char>(ch);
        } else if (std::isdigit(ch)) {
            count = count * 10 + (ch - '0');
        }
    }
    if (open)
        closeGroup();
    // Being lower than any letter, the zero puts a formula before a longer one that begins with
    // it: "CH4" before "CH4O".
    key.push_back('\0');
}

int Nkfrm::Compare(const NkObject* other) const
{
    const auto* o = dynamic_cast<const Nkfrm*>(other);
    if (o == nullptr)
        return idOrder(this, other);
    std::string a, b;
    BuildSortString(a);
    o->BuildSortString(b);
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so that a count byte above 127 does not turn negative where
        // char is signed.
        const int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
        if (d != 0)
            return d;
    }
    // Isomers share a key, so the id has to decide between them.
    return idOrder(this, other);
}

// ---- Nksyn ----

Nksyn::Nksyn(unsigned id)
    : NkData(id)
{}

Nksyn::Nksyn(unsigned id, const std::string& text)
    : NkData(id)
    , m_text(text)
{}

Nksyn::Nksyn(const Nksyn& other)
    : NkData(other)
    , m_text(other.m_text)
{}

Nksyn& Nksyn::operator=(const Nksyn& other)
{
    if (this != &other) {
        NkData::operator=(other);
        Init(other);
    }
    return *this;
}

Nksyn::~Nksyn() = default;

void Nksyn::Init(const Nksyn& other)
{
    m_text = other.m_text;
}

NkObject* Nksyn::Clone() const
{
    return new Nksyn(*this);
}

void Nksyn::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

void Nksyn::GetString(std::string& out, const std::string& format) const
{
    formatText(out, GetDataID(), m_text, format);
}

int Nksyn::Compare(const NkObject* other) const
{
    const auto* o = dynamic_cast<const Nksyn*>(other);
    if (o == nullptr)
        return idOrder(this, other);
    // Synonyms that differ only in letter case tie here and are then put in order by id.
    const int d = strcasecmp(m_text.c_str(), o->m_text.c_str());
    return d != 0 ? d : idOrder(this, other);
}

// ---- CompDataObj ----

CompDataObj::CompDataObj(unsigned id, const std::string& formula, const std::string& name)
    : Nkfrm(id, formula)
    , m_name(name)
{}

CompDataObj::CompDataObj(const CompDataObj& other)
    : Nkfrm(other)
    , m_name(other.m_name)
{}

CompDataObj& CompDataObj::operator=(const CompDataObj& other)
{
    if (this != &other) {
        Nkfrm::operator=(other);
        m_name = other.m_name;
    }
    return *this;
}

CompDataObj::~CompDataObj() = default;

void CompDataObj::Init(const CompDataObj& other)
{
    Nkfrm::Init(other);
    m_name = other.m_name;
}

NkObject* CompDataObj::Clone() const
{
    return new CompDataObj(*this);
}

// Takes effect for every CompDataObj at once but does not reorder arrays already sorted; sort them
// again after a change.
void CompDataObj::SortBy(int mode)
{
    m_sortBy = mode;
}

int CompDataObj::Compare(const NkObject* other) const
{
    switch (m_sortBy) {
    case 0:
        return idOrder(this, other);
    case 1:
        return Nkfrm::Compare(other);
    case 2: {
        // This mode has no id tie-break: equal names compare as 0, and so does an object of
        // another type.
        const auto* o = dynamic_cast<const CompDataObj*>(other);
        return o ? strcasecmp(m_name.c_str(), o->m_name.c_str()) : 0;
    }
    default:
        return 0;
    }
}

// ---- index builders ----

namespace {

int buildIndex(NkDataFile& records,
               const std::string& indexPath,
               int expectedCount,
               const char* what)
{
    NkDataArray index;
    // A last id of 0 stands for a file without records; the loop is skipped and an empty index is
    // stored.
    const unsigned last = records.GetLastRecID();
    if (last != 0) {
        const unsigned first = records.GetFirstRecID();
        std::unique_ptr<tav::Progress> progress;
        // The progress display needs an id span above 20: ids 1 to 21 span 20 and show nothing,
        // ids 1 to 22 show it.
        if (last - first > 20) {
            char text[128];
            std::snprintf(text, sizeof text, "Rebuilding Tavrino %s Index files", what);
            progress = std::make_unique<tav::Progress>(text, static_cast<int>(last - first));
        }
        if (expectedCount != 0)
            index.SetSize(0, expectedCount);
        // Only the records the file's index holds, from the first to the last, are visited.
        for (const unsigned id : records.GetRecIDs()) {
            // Also keeps id - first from wrapping around, as both are unsigned.
            if (id < first || id > last)
                continue;
            if (progress)
                progress->update(static_cast<int>(id - first));
            // The smart pointer frees the loaded object at the end of each turn, also when the
            // record is skipped.
            std::unique_ptr<CObject> obj(records.LoadObj(static_cast<int>(id)));
            // A record is expected to be a list of items. A null from LoadObj or an object of
            // another type gives null here and is passed over.
            auto* rec = dynamic_cast<NkObArray*>(obj.get());
            if (rec == nullptr)
                continue;
            index.Append(rec, 1);
        }
        // Items arrive record by record rather than in search order, so one sort over the whole
        // array is needed before it is stored.
        index.Sort();
    }
    index.Store(indexPath);
    return 1;
}

} // namespace

int BuildFormulaIndex(NkDataFile& records, const std::string& indexPath, int expectedCount)
{
    return buildIndex(records, indexPath, expectedCount, "Formula");
}

int BuildSynonymIndex(NkDataFile& records, const std::string& indexPath, int expectedCount)
{
    return buildIndex(records, indexPath, expectedCount, "Synonyms");
}
