// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Components of the system database by id, name, formula or synonym.
#include "tools/tavjob/ComponentNames.h"

#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <memory>

namespace tav::jobtool {

namespace {

/// Highest component id looked at (the database's user ids lie below it).
constexpr unsigned HighestId = 9999;

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string spaced(std::string s)
{
    for (char& c : s)
        if (c == '_')
            c = ' ';
    return s;
}

std::vector<std::string> texts(NkCOMPDBArray* record, bool synonyms, unsigned id)
{
    std::vector<std::string> out;
    std::unique_ptr<NkCOMPDBArray> owned(record);
    if (!owned)
        return out;
    std::string t[8];
    if (synonyms)
        owned->UnloadSynonyms(id, t);
    else
        owned->UnloadFormulae(id, t);
    for (int k = 0; k < (synonyms ? 8 : 4); ++k)
        if (!t[k].empty())
            out.push_back(t[k]);
    return out;
}

/// The optimal-string-alignment distance of two texts: insertions, deletions, substitutions and
/// swaps of two neighbouring letters, one each ("propnae" is 1 from "propane").
std::size_t typingDistance(const std::string& a, const std::string& b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

/// The typing slips allowed between a wanted text and a name: one in a short word, two from
/// six letters, three from twelve.
std::size_t slipsAllowed(const std::string& wanted)
{
    return wanted.size() < 6 ? 1 : wanted.size() < 12 ? 2 : 3;
}

/// The components whose name or a synonym lies within a few typing slips of `wanted` (lower
/// case), nearest first, at most `most` of them.
std::vector<const ComponentEntry*> nearComponents(const std::string& wanted, std::size_t most)
{
    std::vector<std::pair<std::size_t, const ComponentEntry*>> near;
    const std::size_t allowed = slipsAllowed(wanted);
    for (const ComponentEntry& e : componentCatalogue()) {
        std::size_t best = typingDistance(wanted, lower(e.name));
        for (const auto& s : e.synonyms)
            best = std::min(best, typingDistance(wanted, lower(s)));
        if (best <= allowed)
            near.emplace_back(best, &e);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<const ComponentEntry*> out;
    for (const auto& [distance, e] : near)
        if (out.size() < most)
            out.push_back(e);
    return out;
}

std::string catalogueLine(const ComponentEntry& e)
{
    char head[16];
    std::snprintf(head, sizeof head, "%5d  ", int(e.id));
    std::string line = head + e.name;
    if (line.size() < 40)
        line.resize(40, ' ');
    line += "  " + (e.formulas.empty() ? std::string("-") : e.formulas.front());
    return line;
}

} // namespace

namespace {

/// The ids and names of the database, read once.
std::vector<ComponentEntry>& names()
{
    static std::vector<ComponentEntry> catalogue;
    static bool read = false;
    if (read)
        return catalogue;
    read = true;
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return catalogue;
    for (unsigned id = 1; id <= HighestId; ++id) {
        if (!db->ComponentExists(id))
            continue;
        ComponentEntry e;
        e.id = short(id);
        e.name = db->GetCompName(id);
        catalogue.push_back(std::move(e));
    }
    return catalogue;
}

} // namespace

const std::vector<ComponentEntry>& componentCatalogue()
{
    // Formulas and synonyms are read only when they are asked for: a job that names its
    // components by id or name does not read them.
    static bool complete = false;
    std::vector<ComponentEntry>& all = names();
    if (complete)
        return all;
    complete = true;
    if (PPDataBase* db = GetCOMPDB())
        for (ComponentEntry& e : all) {
            e.formulas = texts(db->LoadPPFormulae(unsigned(e.id)), false, unsigned(e.id));
            e.synonyms = texts(db->LoadPPSynonyms(unsigned(e.id)), true, unsigned(e.id));
        }
    return all;
}

short findComponent(const std::string& text, std::string& why)
{
    // A whole name first, from the names alone.
    {
        const std::string wanted = spaced(text);
        short found = 0;
        int count = 0;
        for (const ComponentEntry& e : names())
            if (iequals(e.name, wanted)) {
                found = e.id;
                ++count;
            }
        if (count == 1)
            return found;
    }
    // An id, from the names alone too: the formulas and synonyms of every component are read
    // only for a text that is neither a whole name nor an id.
    int number = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && ptr == text.data() + text.size()) {
        for (const ComponentEntry& e : names())
            if (e.id == number)
                return e.id;
        why = "component " + text + " is not in the system component database";
        return 0;
    }
    const auto& all = componentCatalogue();
    const std::string wanted = spaced(text);
    std::vector<const ComponentEntry*> byName, byOther;
    for (const ComponentEntry& e : all) {
        if (iequals(e.name, wanted)) {
            byName.push_back(&e);
            continue;
        }
        bool other = false;
        for (const auto& f : e.formulas)
            other = other || f == text; // formulas keep their case: CO is not Co
        for (const auto& s : e.synonyms)
            other = other || iequals(s, wanted);
        if (other)
            byOther.push_back(&e);
    }
    const auto& found = byName.empty() ? byOther : byName;
    if (found.size() == 1)
        return found.front()->id;
    if (found.empty()) {
        why = "no component of the system database is called \"" + wanted + "\"";
        const auto near = nearComponents(lower(wanted), 5);
        if (near.empty()) {
            why += "; tavjob --components WORD lists the components whose name holds WORD";
            return 0;
        }
        why += "; the nearest:";
        for (const ComponentEntry* e : near)
            why += " " + std::to_string(e->id) + " " + e->name + ",";
        why.back() = ' ';
        why += "(tavjob --components " + text + " lists them)";
        return 0;
    }
    why = "\"" + wanted + "\" names several components:";
    for (const ComponentEntry* e : found)
        why += " " + std::to_string(e->id) + " " + e->name + ",";
    why.back() = ';';
    why += " give the id or the full name";
    return 0;
}

std::vector<std::string> componentLines(const std::string& filter, bool* near)
{
    std::vector<std::string> lines;
    if (near)
        *near = false;
    const std::string f = lower(spaced(filter));
    for (const ComponentEntry& e : componentCatalogue()) {
        bool match =
            f.empty() || std::to_string(e.id) == f || lower(e.name).find(f) != std::string::npos;
        for (const auto& x : e.formulas)
            match = match || lower(x) == f;
        for (const auto& s : e.synonyms)
            match = match || lower(s).find(f) != std::string::npos;
        if (match)
            lines.push_back(catalogueLine(e));
    }
    // Nothing holds the word: the names a slip of typing away from it.
    if (lines.empty() && !f.empty()) {
        for (const ComponentEntry* e : nearComponents(f, 20))
            lines.push_back(catalogueLine(*e));
        if (near)
            *near = !lines.empty();
    }
    return lines;
}

} // namespace tav::jobtool
