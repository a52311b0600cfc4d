// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UNIFAC group and parameter editor.
#include "compmgmt/UnifacEditor.h"

#include "compmgmt/DbBipEditor.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ItemPickers.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

#pragma pack(push, 1)
struct SubgroupRecord
{
    char name[16];
    std::int16_t id;
    std::int16_t mainGroup;
    float mw, q, r;
};
struct MainGroupRecord
{
    char name[16];
    std::int16_t id;
    unsigned char unused[14];
};
struct GroupPairRecord
{
    std::int16_t mg1, mg2;
    char name1[16], name2[16];
    float v[12]; ///< a, b, c (1,2); a, b, c (2,1); the same of the second set
};
#pragma pack(pop)
static_assert(sizeof(SubgroupRecord) == 32 && sizeof(MainGroupRecord) == 32 &&
              sizeof(GroupPairRecord) == 84);

struct FileSet
{
    bool modified;
    const char* subgroups;
    const char* mainGroups;
    const char* pairs;
    const char* secondPairs; ///< null for the modified set
    const char* data;
    const char* subgroupForm;
    const char* pairForm;
};
constexpr FileSet Standard {false,       "LUFSG.LST", "LUFMG.LST", "$UNFV.DAT",
                            "$UNFL.DAT", "$UFQR.DAT", "UFSG",      "UFBIP"};
constexpr FileSet Modified {true,    "LMUFSG.LST", "LMUFMG.LST", "$MUNFV.DAT",
                            nullptr, "$MUFQR.DAT", "MUFSG",      "MUFBIP"};

constexpr const char* NotAuthorized = "Edit system file $UFQR.DAT not authorized.";

std::string trimmed(const char* text)
{
    std::string s = text != nullptr ? text : "";
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

std::string nameText(const char (&name)[16])
{
    return std::string(name, strnlen(name, 16));
}

std::string listLine(short id, const std::string& name)
{
    char line[64];
    std::snprintf(line, sizeof line, "%4d  %-s", int(id), name.substr(0, 16).c_str());
    return line;
}

/// The subgroup data line, in the column order of the group files: subgroup, main group, R, Q
/// and the group's molecular weight.
bool appendSubgroupData(const FileSet& set, const SubgroupRecord& r)
{
    const std::string path = GetWritablePublicFile(set.data);
    char line[120];
    std::snprintf(line, sizeof line, "%4d %4d %13.5e %13.5e %13.5e\n", int(r.id), int(r.mainGroup),
                  double(r.r), double(r.q), double(r.mw));
    // Added to the bank's file replaced whole: a program killed meanwhile leaves it as it was.
    return tav::writeFilePart(path, -1, line);
}

/// The main group, R, Q and weight of a subgroup from the three copies of the data file.
void readSubgroupData(const FileSet& set, SubgroupRecord& r)
{
    for (short level = 0; level <= 2; ++level) {
        const std::string path = Get_Std_PF_UF_File(set.data, level);
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (f == nullptr)
            continue;
        char line[512];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            short id = 0, mg = 0;
            float R = 0, Q = 0, mw = 0;
            if (std::sscanf(line, "%hd %hd %g %g %g", &id, &mg, &R, &Q, &mw) >= 2 && id == r.id) {
                r.mainGroup = mg;
                r.r = R;
                r.q = Q;
                r.mw = mw;
            }
        }
        std::fclose(f);
    }
}

/// A picked line of a list: its id and the first word of its name; false when nothing was picked.
bool pickListLine(const char* list, std::string& line, short& id, std::string& name)
{
    line = trimmed(Select_System_Item(list));
    if (line.empty())
        return false;
    char word[256] = {};
    id = 0;
    std::sscanf(line.c_str(), "%hd %255s", &id, word);
    name = word;
    return true;
}

void editSubgroup(const FileSet& set)
{
    std::string line, name;
    short id = 0;
    if (!pickListLine(set.subgroups, line, id, name))
        return;
    SubgroupRecord r {};
    r.id = id;
    std::memcpy(r.name, name.data(), std::min<std::size_t>(name.size(), 15));
    const int viewOnly = tav::subgroupViewOnly(id);
    readSubgroupData(set, r);
    const int result = Do_SS_Form(set.subgroupForm, &r, 0, viewOnly, sizeof r);
    if (r.id <= 0 || std::int16_t(result) == 0)
        return;
    if (!appendSubgroupData(set, r)) {
        Disp_Error_String(NotAuthorized);
        return;
    }
    Edit_List(GetWritablePublicFile(set.subgroups), line.c_str(),
              listLine(id, nameText(r.name)).c_str(), 3);
}

void newSubgroup(const FileSet& set)
{
    SubgroupRecord r {};
    r.id = tav::nextUserGroupId(GetWritablePublicFile(set.subgroups));
    const int result = Do_SS_Form("NUFSG", &r, 0, 0, sizeof r);
    if (r.id <= 8000) {
        Disp_Error_String("Specified ID has been reserved for the system.");
        return;
    }
    if (result == 0)
        return;
    Edit_List(GetWritablePublicFile(set.subgroups), listLine(r.id, nameText(r.name)).c_str(), "",
              0);
    if (!appendSubgroupData(set, r))
        Disp_Error_String(NotAuthorized);
}

void deleteListEntry(const char* list)
{
    std::string line, name;
    short id = 0;
    if (!pickListLine(list, line, id, name))
        return;
    if (id <= 8000) {
        Disp_Error_String("Delete system data not authorized.");
        return;
    }
    Edit_List(GetWritablePublicFile(list), line.c_str(), "", 2);
}

void editGroupPair(const FileSet& set)
{
    short groups[2] = {};
    char first[100] = {}, other[100] = {};
    if (Select_UFC_MGroups(groups, first, other, 2, set.modified ? 1 : 0) < 2)
        return;
    GroupPairRecord r {};
    r.mg1 = groups[0];
    r.mg2 = groups[1];
    std::memcpy(r.name1, first, std::min<std::size_t>(strnlen(first, sizeof first), 16));
    std::memcpy(r.name2, other, std::min<std::size_t>(strnlen(other, sizeof other), 16));
    const int viewOnly = groups[0] > 8000 || groups[1] > 8000 ? 0 : 1;
    tav::PairValues main, second;
    tav::readPairValues(set.pairs, groups[0], groups[1], main);
    if (set.secondPairs != nullptr)
        tav::readPairValues(set.secondPairs, groups[0], groups[1], second);
    const float values[12] = {main.a12,   main.b12,   main.c12,   main.a21,
                              main.b21,   main.c21,   second.a12, second.b12,
                              second.c12, second.a21, second.b21, second.c21};
    std::memcpy(r.v, values, sizeof values);
    const int result = Do_SS_Form(set.pairForm, &r, 0, viewOnly, sizeof r);
    if (std::int16_t(result) == 0 || viewOnly != 0)
        return;
    // Files that cannot be opened are skipped; no symmetry is imposed.
    tav::appendPairLine(set.pairs, groups[0], groups[1],
                        {r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5]});
    if (set.secondPairs != nullptr)
        tav::appendPairLine(set.secondPairs, groups[0], groups[1],
                            {r.v[6], r.v[7], r.v[8], r.v[9], r.v[10], r.v[11]});
}

void newMainGroup(const FileSet& set)
{
    MainGroupRecord r {};
    r.id = tav::nextUserGroupId(GetWritablePublicFile(set.mainGroups));
    const int result = Do_SS_Form("NUFMG", &r, 0, 0, sizeof r);
    if (result != 0 && r.id > 8000)
        Edit_List(GetWritablePublicFile(set.mainGroups), listLine(r.id, nameText(r.name)).c_str(),
                  "", 0);
}

} // namespace

namespace tav {

short nextUserGroupId(const std::string& listPath)
{
    int largest = 8000;
    if (std::FILE* f = std::fopen(listPath.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            int id = 0;
            if (std::sscanf(line, "%d", &id) == 1)
                largest = std::max(largest, id);
        }
        std::fclose(f);
    }
    return short(std::min(largest + 1, 32767));
}

int subgroupViewOnly(short id)
{
    return id < 110 || (id >= 6001 && id <= 6006) ? 1 : 0;
}

} // namespace tav

void View_Edit_UNIFAC()
{
    const FileSet& set = modek == 34 ? Modified : Standard;
    for (;;) {
        const int item = doQuickMenu("RELL.MSG", "@UF01", "@UF00", 0, 0, 0, 0);
        if (item <= 0)
            return;
        switch (item) {
        case 1:
            editSubgroup(set);
            break;
        case 2:
            newSubgroup(set);
            break;
        case 3:
            deleteListEntry(set.subgroups);
            break;
        case 4:
            editGroupPair(set);
            break;
        case 5:
            newMainGroup(set);
            break;
        case 6:
            deleteListEntry(set.mainGroups);
            break;
        default:
            break;
        }
    }
}
