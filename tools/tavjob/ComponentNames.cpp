// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Components of the system database by id, name, formula or synonym.
#include "tools/tavjob/ComponentNames.h"

#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Strings.h"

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
        why = "no component of the system database is called \"" + wanted +
              "\" (tavjob --components " + text + " lists the near ones)";
        return 0;
    }
    why = "\"" + wanted + "\" names several components:";
    for (const ComponentEntry* e : found)
        why += " " + std::to_string(e->id) + " " + e->name + ",";
    why.back() = ';';
    why += " give the id or the full name";
    return 0;
}

std::vector<std::string> componentLines(const std::string& filter)
{
    std::vector<std::string> lines;
    const std::string f = lower(spaced(filter));
    for (const ComponentEntry& e : componentCatalogue()) {
        bool match =
            f.empty() || std::to_string(e.id) == f || lower(e.name).find(f) != std::string::npos;
        for (const auto& x : e.formulas)
            match = match || lower(x) == f;
        for (const auto& s : e.synonyms)
            match = match || lower(s).find(f) != std::string::npos;
        if (!match)
            continue;
        char head[16];
        std::snprintf(head, sizeof head, "%5d  ", int(e.id));
        std::string line = head + e.name;
        if (line.size() < 40)
            line.resize(40, ' ');
        line += "  " + (e.formulas.empty() ? std::string("-") : e.formulas.front());
        lines.push_back(line);
    }
    return lines;
}

} // namespace tav::jobtool
