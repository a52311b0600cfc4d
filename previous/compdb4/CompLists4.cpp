// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component lists by id, formula and synonym over the four databases.
#include "previous/compdb4/CompLists4.h"

#include "basekit/NkDataArray.h"
#include "basekit/NkDataFile.h"
#include "compdb/ClassBits.h"
#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compdb/Progress.h"
#include "resources/sharedres/ResourceChain.h"

#include <memory>

namespace vq4 {

namespace {

// Builds the component lists by filtering records or sorted indexes of up to four databases into
// new arrays of CompDataObj. A database takes part if the access flags, and in mode 2 the user's
// authority, allow it and its file is there. The list by id walks the databases one after another,
// while the formula and synonym lists share one merge that repeatedly takes the smallest candidate
// of three sorted indexes. All of them apply the same excluded id and class selection, and size
// the progress display before adding the first item.
struct Database
{
    // The id by which GetPPFilePtr is asked for this database's file.
    unsigned baseID;
    // The bit that must be set in the access flags, whatever the mode.
    unsigned flag;
    int authority; ///< the least authority in mode 2
};

// System, pseudo-components, pool, user.
constexpr Database kDatabases[4] = {
    {1, 0x40, 6}, {5001, 0x02, 1}, {6001, 0x20, 5}, {8001, 0x08, 3}};

bool takesPart(const Database& d, unsigned mode)
{
    if (!(GetAccessCOMPDBFlags() & d.flag))
        return false;
    // Authority counts in mode 2 only: a user with authority 4 then gets the pseudo-component and
    // user databases (1 and 3) but not the system or pool ones (6 and 5).
    return mode != 2 || tav::compdb::userAuthority() >= d.authority;
}

struct ClassFilter
{
    unsigned char bits[4] = {0, 0, 0, 0};
    // False when no class is selected, which means no filtering rather than nothing passing.
    bool any = false;

    ClassFilter()
    {
        GetClassBits(bits, 4);
        any = bits[0] || bits[1] || bits[2] || bits[3];
    }
    bool passes(const NkPAccessRec* access) const
    {
        if (!any)
            return true;
        // With a selection active, a component without an access record has no classes to match
        // and is left out.
        if (!access)
            return false;
        // One shared bit is enough: a selection of 0x05 in a byte passes a record holding 0x04
        // there.
        for (int i = 0; i < 4; ++i)
            if (access->m_classBits[i] & bits[i])
                return true;
        return false;
    }
};

/// The formula text of a component from its database's formula file: the first record's text.
std::string formulaOf(const PPFile& file, unsigned id)
{
    // The loaded array is released on return, so the text is handed back as a copy, not as a
    // reference into it.
    std::unique_ptr<NkCOMPDBArray> records(file.LoadFormulae(id));
    if (!records || records->GetSize() == 0)
        return {};
    const auto* f = dynamic_cast<const Nkfrm*>(records->GetAt(0));
    return f ? f->m_text : std::string();
}

/// One database's sorted index and its read position during a merge.
struct Cursor
{
    const PPFile* file = nullptr;
    std::unique_ptr<NkDataArray> index;
    // Index of the next entry to read, so it is already one past the candidate.
    int position = 0;
    const NkData* candidate = nullptr;
};

/// The next entry of the index that is not excluded and passes the class selection.
const NkData*
NextIndexEntry(Cursor& c, const PPDataBase& db, unsigned excludedID, const ClassFilter& classes)
{
    while (c.position < c.index->GetSize()) {
        // The position advances before the tests, so skipped entries are not read again and still
        // count as progress.
        const NkData* entry = c.index->GetAt(c.position++);
        if (entry->GetDataID() == excludedID)
            continue;
        // Testing the flag first saves looking up the access record when there is no class
        // selection.
        if (!classes.any || classes.passes(db.GetPPAccessRec(entry->GetDataID())))
            return entry;
    }
    return nullptr;
}

const std::string& textOf(const NkData* entry)
{
    if (const auto* f = dynamic_cast<const Nkfrm*>(entry))
        return f->m_text;
    // Whatever is not an Nkfrm is taken to be an Nksyn without a check, so only entries of the two
    // sorted indexes may be passed in.
    return static_cast<const Nksyn*>(entry)->m_text;
}

NkDataArray* merge(const PPDataBase& db, unsigned mode, unsigned excludedID, bool synonyms)
{
    auto* result = new NkDataArray;
    Cursor cursors[3];
    // The pseudo-component database is left out. The order of this array also decides ties in the
    // merge.
    const Database* order[3] = {&kDatabases[0], &kDatabases[2], &kDatabases[3]};
    for (int k = 0; k < 3; ++k) {
        if (!takesPart(*order[k], mode))
            continue;
        const PPFile* file = db.GetPPFilePtr(order[k]->baseID);
        if (!file)
            continue;
        cursors[k].file = file;
        cursors[k].index.reset(synonyms ? file->LoadSortedSynonymIndex()
                                        : file->LoadSortedFormulaIndex());
    }
    const ClassFilter classes;
    int total = 0;
    for (Cursor& c : cursors) {
        if (!c.index)
            continue;
        c.candidate = NextIndexEntry(c, db, excludedID, classes);
        // The whole index size is counted, because positions also move over filtered entries. An
        // index with no usable entry is dropped and then counts neither here nor in the progress
        // sum.
        if (c.candidate)
            total += c.index->GetSize();
        else
            c.index.reset();
    }
    if (total == 0)
        return result;
    tav::Progress progress(tav::res::loadString(42983), total);
    // Every candidate fetched is appended: the merge ends when no database has one left (a
    // count of positions would end it before the last candidate of each index).
    for (;;) {
        Cursor* chosen = nullptr;
        for (Cursor& c : cursors)
            if (c.candidate && (!chosen || chosen->candidate->Compare(c.candidate) > 0))
                chosen = &c;
        if (!chosen)
            break;
        const NkData* entry = chosen->candidate;
        // The entry is held in a local before the cursor moves on; its index stays loaded until
        // the merge ends, so it can still be read below.
        chosen->candidate = NextIndexEntry(*chosen, db, excludedID, classes);
        const unsigned id = entry->GetDataID();
        if (synonyms) {
            // The formula is loaded from the file the synonym came from, once for each synonym
            // listed.
            result->Add(new CompDataObj(id, formulaOf(*chosen->file, id), textOf(entry)));
        } else {
            const NkPAccessRec* access = db.GetPPAccessRec(id);
            result->Add(
                new CompDataObj(id, textOf(entry), access ? access->m_name : std::string()));
        }
        // Exhausted indexes keep their position at their size, so the sum ends at the total:
        // indexes of 3 and 2 entries finish at 3 + 2 = 5.
        int done = 0;
        for (const Cursor& c : cursors)
            done += c.index ? c.position : 0;
        progress.update(done);
    }
    return result;
}

} // namespace

NkDataArray*
LoadComponentIDs(const PPDataBase& db, int withFormulae, unsigned mode, unsigned excludedID)
{
    auto* result = new NkDataArray;
    // An entry is set only for a database that takes part and has an access array, so the second
    // pass can use that array without checking again.
    const PPFile* files[4] = {};
    int total = 0;
    for (int k = 0; k < 4; ++k) {
        if (!takesPart(kDatabases[k], mode))
            continue;
        const PPFile* file = db.GetPPFilePtr(kDatabases[k].baseID);
        const NkDataArray* access = file ? file->GetPPAccessArray() : nullptr;
        if (!access || (k > 0 && access->GetSize() == 0))
            continue;
        files[k] = file;
        total += access->GetSize();
    }
    if (total == 0)
        return result;
    const ClassFilter classes;
    tav::Progress progress(tav::res::loadString(42983), total);
    int examined = 0;
    for (int k = 0; k < 4; ++k) {
        if (!files[k])
            continue;
        // The pseudo-component database has no formulas.
        const bool formulas = withFormulae && k != 1;
        const NkDataArray* access = files[k]->GetPPAccessArray();
        for (int i = 0; i < access->GetSize(); ++i) {
            // Counts examined records, including those filtered out below, so the display matches
            // the total from the first pass.
            progress.update(examined++);
            const auto* rec = static_cast<const NkPAccessRec*>(access->GetAt(i));
            const unsigned id = rec->GetDataID();
            if (id == excludedID || !classes.passes(rec))
                continue;
            result->Add(new CompDataObj(id, formulas ? formulaOf(*files[k], id) : std::string(),
                                        rec->m_name));
        }
    }
    return result;
}

NkDataArray* LoadFormulae(const PPDataBase& db, unsigned mode, unsigned excludedID)
{
    return merge(db, mode, excludedID, false);
}

NkDataArray* LoadSynonyms(const PPDataBase& db, unsigned mode, unsigned excludedID)
{
    return merge(db, mode, excludedID, true);
}

} // namespace vq4
