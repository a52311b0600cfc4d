// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Access levels and the writability check of the component database files.
#include "basekit/Authority.h"

#include "basekit/FileNames.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/CFile.h"

namespace {

struct Level
{
    const char* name;
    char mark;
};

constexpr Level Levels[] = {{"None", '*'}, {"Case", 'c'},    {"Job", 'J'},    {"User", 'W'},
                            {"Mgr", 'M'},  {"PoolMgr", 'P'}, {"SysMax", 'S'}, {"ProgDog", '#'}};

int s_userAuthority = 0;
int s_loadAuthority = 0;

} // namespace

int GetSysAuthority(const std::string& name)
{
    for (int i = 0; i < 8; ++i)
        if (name == Levels[i].name)
            return i;
    return 3;
}

int GetUserAuthority()
{
    if (s_userAuthority == 0) {
        std::string name;
        GetSysString(name, "Authorization", GetAuthorityKey());
        s_userAuthority = name.empty() ? 3 : GetSysAuthority(name);
    }
    return s_userAuthority;
}

char GetAuthorityAppendChar(int level)
{
    return level >= 0 && level < 8 ? Levels[level].mark : '*';
}

int GetLoadAuthority()
{
    return s_loadAuthority;
}

int SetLoadAuthority(int level)
{
    const int previous = s_loadAuthority;
    s_loadAuthority = level;
    return previous;
}

int InspectNkDataFileStatus(std::string& message)
{
    std::string name;
    GetSysString(name, "Authorization", GetAuthorityKey());
    if (name.empty())
        name = "User";
    std::string prefix;
    const char* ext = nullptr;
    if (name == "PoolMgr") {
        prefix = GetPoolPathPrefix();
        ext = GetPoolExt();
    } else if (name == "SysMax") {
        prefix = GetSystemPathPrefix();
        ext = GetSystemExt();
    } else {
        prefix = GetJobPathPrefix();
        ext = GetUserExt();
    }
    const char* bases[] = {GetPPAccess(),  GetPPData(),         GetPPDataIndex(),
                           GetPPFormula(), GetPPFormulaIndex(), GetPPSortedFormulaIndex(),
                           GetPPSynonym(), GetPPSynonymIndex(), GetPPSortedSynonymIndex()};
    int found = 0;
    int writable = 0;
    for (const char* base : bases) {
        CFileStatus status;
        if (CFile::GetStatus(prefix + base + ext, status)) {
            ++found;
            if (!(status.m_attribute & CFile::readOnly))
                ++writable;
        }
    }
    const bool allWritable = found == 9 && writable == 9;
    bool ok = allWritable;
    // A user's own level may have no database files yet; the pool and system levels must have
    // all of theirs (the pool level is checked like the system level).
    if (name != "SysMax" && name != "PoolMgr" && found == 0)
        ok = true;
    if (!ok)
        message = "Data files are read-only under directory " + prefix + ".";
    return ok ? 1 : 0;
}

int AnyBitIsSet(const void* bytes, unsigned count)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (unsigned i = 0; i < count; ++i)
        if (p[i])
            return 1;
    return 0;
}

namespace tav {

void resetAuthority()
{
    s_userAuthority = 0;
}

} // namespace tav
