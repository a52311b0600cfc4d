// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Converters of the older product generation's symbol libraries ("SYMBOLS") and unit-operation
/// icon libraries ("ICONS") into the previous generation's assembly tables, once per storage
/// level the user may change.
#pragma once

#include <functional>
#include <string>

class NkVQDir;

namespace vq4 {

class NkAssembly;
class NkShapeList;

const char* GetOldSymbolsName(); ///< "SYMBOLS"
const char* GetOldIconsName();   ///< "ICONS"

/// At each level up to the user's authority whose symbol and icon files both do not exist.
void ConvertSymbols();
/// The older symbol library of one level into its symbol and icon files; TRUE when converted.
int ConvertSymbolsFile(const NkVQDir& symbolLevel, const NkVQDir& iconLevel);
/// At each level up to the user's authority whose unit-operation file does not exist.
void ConvertIcons();
/// The older icon library of one level into its unit-operation file; TRUE when converted.
int ConvertIconsFile(const NkVQDir& level);

/// The older library file of a storage level (levels 2 to 5), or empty for a level without one.
std::string OldLibraryPath(const char* oldName, int level);

/// One drawing entry of an older library as the converters see it.
struct OldLibraryImage
{
    std::string name;
    int number = 0;
    char kind = 0;
    NkShapeList* shapes = nullptr; ///< the entry's drawing, handed to the callback
    bool hasPorts = false;
};

/// Reads an older library's entries: the magic, then each entry's 22-byte head; kinds in
/// skipKinds skip their body (its length checked against the file), kinds in imageKinds read
/// their shape records (an entry of no shapes fails). check runs on every entry's name before
/// its kind; image receives each drawing and owns its shape list from then on, also when it
/// fails. False for a file that does not convert.
bool ReadOldLibrary(const std::string& bytes,
                    const char* magic,
                    const std::string& skipKinds,
                    const std::string& imageKinds,
                    bool iconFile,
                    const std::function<bool(const std::string& name)>& check,
                    const std::function<bool(OldLibraryImage& image)>& image);

} // namespace vq4
