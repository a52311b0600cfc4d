// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The symbol builder's palettes: the user palette it keeps, the unit-operation palettes it
/// publishes a symbol into ("U<type>_01.dis" to "_03.dis" in the data folder, one a tile size),
/// the bitmap export of a symbol, and the data folder the builder works in.
#pragma once

#include "basekit/DI_Gdi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DI_Document;
class DI_Palette;
class DI_SymbolComp;

namespace tav::symbols {

/// The unit-operation types offered for publishing: the named types, then "ADD1" to "ADD9" and
/// "AD10" to "AD99".
const std::vector<std::string>& unitOperationTypes();

/// The files of a type: its key (blanks as '_', "Addx" for the user-added types), the symbol
/// file the tiles are named after, and the small, medium and large palettes.
struct UnitPaletteFiles
{
    std::string key;
    std::string symbolFile;
    std::string small;
    std::string medium;
    std::string large;
};
/// `dataFolder` ends in '/' (or is empty).
UnitPaletteFiles unitPaletteFiles(const std::string& dataFolder, const std::string& type);

/// Image and button sizes of the tile sizes 1 (small) to 3 (large).
struct TileSize
{
    int imageWidth, imageHeight, buttonWidth, buttonHeight;
};
TileSize tileSize(int sizeCode);

/// The user palette of the builder and its bookkeeping.
struct PaletteState
{
    DI_Palette* palette = nullptr; ///< the current palette, or none
    std::string path;              ///< empty: untitled
    bool modified = false;
    int selectedTile = -1;
    /// Shows a new palette in place of the current one and keeps it (the builder's window puts
    /// it into its palette window); without it the state keeps the palette itself.
    std::function<DI_Palette*(std::unique_ptr<DI_Palette>)> adopt;

    void replace(std::unique_ptr<DI_Palette> next);
    /// Forgets the palette (and releases it when the state keeps it).
    void clear();

private:
    std::unique_ptr<DI_Palette> m_kept;
};

/// Saves the palette to its path (a chooser asks when it is empty); true when written.
bool savePalette(PaletteState& state);

/// A symbol file read into a symbol of its own, named after the file (name and extension), no
/// longer part of any document; null when the file cannot be read.
std::unique_ptr<DI_SymbolComp> readSymbolForTile(const std::string& symbolFile);

/// Adds the symbol file as a tile (prompt and tooltip `type`) to the palette file, made anew
/// with tiles of the size code when it is missing or unreadable, and saves it; the state then
/// shows that palette. False when the symbol file cannot be read (the palette stays unsaved).
bool publishToPalette(PaletteState& state,
                      const std::string& symbolFile,
                      const std::string& paletteFile,
                      const std::string& type,
                      int sizeCode);

/// Publishes the saved symbol document into the three palettes of the type: its file is copied
/// to the type's symbol file, added to the small, large and medium palettes, and the copy
/// removed. False (nothing published) when the document has no file.
bool insertAsUnitPalette(PaletteState& state,
                         DI_Document& symbol,
                         const std::string& dataFolder,
                         const std::string& type);

/// A tile picture of w x h pixels on light grey from a bitmap: a bitmap of exactly that size as
/// it is; a larger one scaled down to fit with a margin (factor 1.1), each direction on its own;
/// a smaller one unscaled at the top left.
tav::Bitmap tilePictureFromBitmap(const tav::Bitmap& bitmap, int w = 32, int h = 30);

/// Writes the document's symbol drawn on magenta into a 48 x 45 Windows bitmap file; false when
/// the file cannot be written.
bool exportSymbolBitmap(DI_Document& symbol, const std::string& path);

/// The data folder: "DataFileDirectory" of "VQ5Directory" in the registry settings, or in
/// "VQ5.INI" when the Windows folder's "vq5.ini" says UseReg is not "Yes"; with its final '/',
/// or empty when none is set.
std::string findDataFolder();

} // namespace tav::symbols
