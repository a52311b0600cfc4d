// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet's main palettes that data/palettes holds ("pfd0.dis", "pfd1.dis", "pfd2.dis"
/// for small, medium and large tiles): the select tool, the unit symbols of data/symbols and
/// the line, multi-line, text and stream tools; and the sub-palettes that the palette table
/// "$spntbl.sf" names for main-palette tiles. Rewritten by running flowsheet_tests with
/// TAV_WRITE_PALETTES=1 (the tile pictures need the window library's drawing).
#pragma once

#include <string>
#include <vector>

class DI_Palette;

namespace tav::test {

/// Button and picture sizes of a main palette kind (0 small, 1 medium, 2 large).
struct PaletteTileSize
{
    int button;
    int image;
};
PaletteTileSize mainPaletteTileSize(int kind);

/// The unit symbols on the main palette, in tile order, with their tooltips.
const std::vector<std::pair<std::string, std::string>>& mainPaletteSymbols();

/// Fills an empty palette with the main palette's tiles, reading the symbols from symbolFolder.
void fillMainPalette(DI_Palette& palette, int kind, const std::string& symbolFolder);

/// A sub-palette of the palette table: the main-palette tile that opens it, the base of its
/// files ("<base>0.dis" to "<base>2.dis") and its symbols with their tooltips.
struct SubPaletteFile
{
    std::string tile;
    std::string base;
    std::vector<std::pair<std::string, std::string>> symbols;
};
const std::vector<SubPaletteFile>& subPaletteFiles();
void fillSubPalette(DI_Palette& palette,
                    const SubPaletteFile& file,
                    int kind,
                    const std::string& symbolFolder);

/// A sub-palette of the separators (drum, divider, column) for the screenshots.
void fillSeparatorPalette(DI_Palette& palette, const std::string& symbolFolder);

/// Writes pfd0.dis, pfd1.dis and pfd2.dis and the sub-palettes' files into folder; the names
/// not written.
std::vector<std::string> writeMainPaletteFiles(const std::string& folder,
                                               const std::string& symbolFolder);

} // namespace tav::test
