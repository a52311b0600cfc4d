// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The table of help-context names by resource number.
#include "basekit/ResStrings.h"

#include "basekit/BaseStrings.h"
#include "basekit/NkFile.h"
#include "basekit/ParseFile.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MaxEntries = 6000;

struct Entry
{
    unsigned id;
    std::string name;
};

struct Table
{
    std::vector<Entry> entries;
    int state = 0; // 0 not loaded, 1 loading, 2 loaded, 3 a header file is missing
};

Table& table()
{
    static Table t;
    return t;
}

void scan(const std::string& file, unsigned low, unsigned high)
{
    Table& t = table();
    if (t.entries.size() >= MaxEntries)
        return;
    ParseFile parser(file);
    parser.GotoLineNumber(1);
    while (parser.ReadLine() != -1) {
        if (parser.line.GetNextTokenType() == 0)
            continue;
        std::string token;
        if (parser.line.GetNextString(token) <= 0 || token != "#define")
            continue;
        std::string name;
        if (parser.line.GetNextString(name) <= 0)
            continue;
        const long number = parser.line.GetNextLong();
        if (number < static_cast<long>(low) || number > static_cast<long>(high))
            continue;
        if (name.rfind("IDC", 0) != 0 && name.rfind("IDM", 0) != 0 && name.rfind("ID_", 0) != 0)
            continue;
        t.entries.push_back({static_cast<unsigned>(number), "H" + name});
        if (t.entries.size() >= MaxEntries)
            return;
    }
}

} // namespace

void LoadResStrings()
{
    if (!GetSysYes("Misc", GetHelpContextsKey()))
        return;
    Table& t = table();
    t.state = 1;
    const std::string dir = tav::programDirectory() + "/";
    const std::string resource = dir + "Resource.H";
    const std::string aux = dir + "AuxRes.H";
    for (const std::string* header : {&resource, &aux}) {
        if (!NkFile::Exists(*header)) {
            tav::baseMessageBox(tav::format("Missing %s file", header->c_str()),
                                tav::MbOk | tav::MbIconWarning);
            t.state = 3;
            return;
        }
    }
    t.entries.clear();
    t.entries.reserve(MaxEntries);
    scan(resource, 998, 4999);
    scan(aux, 5000, 31999);
    scan(resource, 32780, 57342);
    t.state = 2;
}

void UnloadResStrings()
{
    table().entries.clear();
    table().entries.shrink_to_fit();
    table().state = 0;
}

int ResStringsAreLoaded()
{
    return table().entries.empty() ? 0 : 1;
}

const char* GetStringFromResourceID(unsigned id)
{
    const Table& t = table();
    if (t.state == 2) {
        const auto it = std::lower_bound(t.entries.begin(), t.entries.end(), id,
                                         [](const Entry& e, unsigned v) { return e.id < v; });
        if (it != t.entries.end() && it->id == id)
            return it->name.c_str();
    }
    return t.entries.empty() ? "" : "NOT FOUND";
}
