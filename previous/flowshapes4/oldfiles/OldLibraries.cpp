// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The older symbol and icon libraries.
#include "previous/flowshapes4/oldfiles/OldLibraries.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/NkVQDirArray.h"
#include "basekit/ProductDirs.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/oldfiles/OldRecords.h"
#include "previous/flowshapes4/oldfiles/PortRecords.h"
#include "previous/flowshapes4/oldfiles/ShapeRecords.h"
#include "previous/legacycalc/RellUnitOpData.h"

#include <cstring>
#include <memory>

namespace vq4 {

namespace {

using namespace oldfiles;

// Converts older library files level by level: each conversion loads the whole file, lets
// ReadOldLibrary walk its entries from front to back, gathers the drawings in arrays through
// callbacks, and stores the arrays only when every entry was read. One bad entry therefore rejects
// the whole file. The icon conversion looks nested drawings up in the symbol and icon tables, so
// those must be in place before it runs. The level loops pass over a level that already has a
// current file.
constexpr std::size_t HeaderSize = 8;
// Name in bytes 0 to 7, number in 8, kind in 9, placement in 10 to 17, shape count in 18 and 19,
// skip length in 20 and 21.
constexpr std::size_t EntryHeadSize = 22;

/// The storage levels of a table with the previous generation's folders.
std::unique_ptr<NkVQDirArray> levelsOf(const char* name)
{
    return std::make_unique<NkVQDirArray>(name, nullptr, GetJobPathPrefix(), GetWorkPathPrefix(),
                                          GetPoolPathPrefix(), GetSystemPathPrefix());
}

/// Stores a non-empty array to a level's file with the older file's times.
bool storeLevel(NkAssemblyArray& array, const std::string& path, const CFileStatus& older)
{
    // An empty array counts as stored and leaves no file behind.
    if (array.GetSize() == 0)
        return true;
    if (!array.Store(path) || !tav::fileExists(path))
        return false;
    NkFile::SetStatus(path, older);
    return true;
}

void reportFailure(const char* what, const std::string& path)
{
    PrintfMsgBox(43422, what, path.c_str());
}

} // namespace

const char* GetOldSymbolsName()
{
    return "SYMBOLS";
}

const char* GetOldIconsName()
{
    return "ICONS";
}

std::string OldLibraryPath(const char* oldName, int level)
{
    switch (level) {
    case 2:
        return GetJobPathPrefix() + oldName + GetUserExt();
    case 3:
        return GetWorkPathPrefix() + oldName + GetUserExt();
    case 4:
        return GetSystemPathPrefix() + oldName + GetUserExt();
    case 5:
        return GetVQ3SystemPathPrefix() + oldName + GetPoolExt();
    default:
        return std::string();
    }
}

bool ReadOldLibrary(const std::string& bytes,
                    const char* magic,
                    const std::string& skipKinds,
                    const std::string& imageKinds,
                    bool iconFile,
                    const std::function<bool(const std::string& name)>& check,
                    const std::function<bool(OldLibraryImage& image)>& image)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // The size test comes first so that the 6 magic bytes and the count can be read.
    if (size < HeaderSize || std::memcmp(data, magic, 6) != 0)
        return false;
    const unsigned count = u16(data + 6);
    std::size_t pos = HeaderSize;
    for (unsigned n = 0; n < count; ++n) {
        // pos never passes size here, so the unsigned difference cannot wrap.
        if (size - pos < EntryHeadSize)
            return false;
        const unsigned char* head = data + pos;
        pos += EntryHeadSize;
        const std::string name = PlacementName(head);
        if (check && !check(name))
            return false;
        const char kind = static_cast<char>(head[9]);
        if (skipKinds.find(kind) != std::string::npos) {
            // A skip longer than the rest of the file would read past its end.
            const std::size_t length = u16(head + 20);
            if (size - pos < length)
                return false;
            pos += length;
            continue;
        }
        if (imageKinds.find(kind) == std::string::npos)
            return false;
        const unsigned shapes = u16(head + 18);
        if (shapes == 0)
            return false;
        // Owned here until all shapes are read, so a bad record frees the partial drawing.
        auto list = std::make_unique<NkShapeList>();
        OldEntryContext context;
        // The untranslated name goes into the context, since the outlet labels compare it with
        // older names such as "REFLUX".
        context.name = name;
        context.number = head[8];
        context.transform = PlacementTransform(head);
        context.shapes = list.get();
        context.iconFile = iconFile;
        // Shape records have no common length, so each one moves pos to the start of the next.
        for (unsigned s = 0; s < shapes; ++s)
            if (!ReadOldShapeRecord(context, data, size, pos))
                return false;
        OldLibraryImage entry;
        entry.name = name;
        entry.number = head[8];
        entry.kind = kind;
        entry.shapes = list.release();
        entry.hasPorts = context.hasPorts;
        // The callback owns the drawing from here, also when it fails.
        if (!image(entry))
            return false;
    }
    return true;
}

int ConvertSymbolsFile(const NkVQDir& symbolLevel, const NkVQDir& iconLevel)
{
    const std::string path = OldLibraryPath(GetOldSymbolsName(), symbolLevel.level);
    std::string bytes;
    if (path.empty() || !readOlderFile(path, bytes))
        return 0;
    NkAssemblyArray symbols, icons;
    const int level = symbolLevel.level;
    const bool ok =
        ReadOldLibrary(bytes, "NkSY01", "DP", "I", false, nullptr, [&](OldLibraryImage& e) {
            // One older file feeds two tables: an entry with an inlet or outlet of its own becomes
            // an icon, the rest become symbols.
            if (e.hasPorts) {
                icons.AddAssembly(MakeOldIconAssembly(e.name, e.number, e.shapes, level));
            } else {
                symbols.AddAssembly(new NkAssembly(e.name, unsigned(e.number), e.shapes, level));
            }
            return true;
        });
    // A missing or unreadable file returned 0 quietly above; a file with a bad entry is reported,
    // and nothing is stored.
    if (!ok) {
        reportFailure("SYMBOLS", path);
        return 0;
    }
    CFileStatus older;
    CFile::GetStatus(path, older);
    if (!storeLevel(symbols, symbolLevel.path, older) || !storeLevel(icons, iconLevel.path, older))
        return 0;
    return 1;
}

void ConvertSymbols()
{
    const auto symbols = levelsOf(GetSymbolsFileName());
    const auto icons = levelsOf(GetIconsFileName());
    for (int i = 0; i < symbols->GetSize() && i < icons->GetSize(); ++i) {
        const NkVQDir& s = *symbols->GetDir(i);
        const NkVQDir& c = *icons->GetDir(i);
        // Ends the loop at the first level above the user's authority: with authority 3 an entry
        // of level 4 stops it, and later entries are not looked at.
        if (GetUserAuthority() < s.level)
            break;
        // Either file alone blocks the conversion, because converting writes both and would
        // replace the one that is there.
        if (!tav::fileExists(s.path) && !tav::fileExists(c.path))
            ConvertSymbolsFile(s, c);
    }
}

int ConvertIconsFile(const NkVQDir& level)
{
    const std::string path = OldLibraryPath(GetOldIconsName(), level.level);
    std::string bytes;
    if (path.empty() || !readOlderFile(path, bytes))
        return 0;
    NkAssemblyArray units;
    // Carries the model name from the check callback to the image callback of the same entry; this
    // works because the reader calls check first for each entry.
    std::string model;
    const bool ok = ReadOldLibrary(
        bytes, "NkIC01", "D", "A", true,
        [&](const std::string& code) {
            // A null result rejects the whole file; an empty one selects the user-added model
            // name, which later sets the user-added flag.
            const char* name = GetEquipModelName(code.c_str());
            if (!name)
                return false;
            model = *name ? name : GetUserAddedUnitOpModelName();
            return true;
        },
        [&](OldLibraryImage& e) {
            NkAssembly* unit =
                MakeOldUnitOpAssembly(e.name, e.number, e.shapes, level.level, model);
            if (!unit)
                return false;
            units.AddAssembly(unit);
            return true;
        });
    if (!ok) {
        reportFailure("ICONS", path);
        return 0;
    }
    CFileStatus older;
    CFile::GetStatus(path, older);
    return storeLevel(units, level.path, older) ? 1 : 0;
}

void ConvertIcons()
{
    const auto levels = levelsOf(GetUnitOpsFileName());
    for (int i = 0; i < levels->GetSize(); ++i) {
        const NkVQDir& level = *levels->GetDir(i);
        if (GetUserAuthority() < level.level)
            break;
        if (!tav::fileExists(level.path))
            ConvertIconsFile(level);
    }
}

} // namespace vq4
