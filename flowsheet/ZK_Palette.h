// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet's symbol palettes: the main palette of a flowsheet view and its sub-palettes.
/// A flowsheet palette carries a number that the view knows it by, becomes the view's current
/// palette when clicked, opens and closes a symbol's sub-palette on a right-click of its tile,
/// asks the view for its symbol selection dialog when the select tile is used, and gives the
/// activation back to the frame after every click.
#pragma once

#include "flowsheet/DI_Palette.h"

#include <string>

/// The number of a flowsheet view's main palette.
constexpr int ZK_MainPaletteNumber = 20000;

class ZK_Palette : public DI_Palette
{
    TAV_DECLARE_SERIAL(ZK_Palette)
public:
    ZK_Palette() = default;
    /// A palette of that number for the view that site stands for.
    ZK_Palette(int number, int x, int y, tav::ToolBarSite* view);
    ~ZK_Palette() override;

    int GetPaletteNumber() const { return m_paletteNumber; }
    void SetPaletteNumber(int number) { m_paletteNumber = number; }
    void GetAnchor(CPoint& anchor) const { anchor = m_anchor; }
    void SetAnchor(int x, int y) { m_anchor = CPoint(x, y); }
    /// The view the palette serves (its window side).
    void SetView(tav::ToolBarSite* view);
    tav::ToolBarSite* GetView() const { return m_view; }
    CSize GetTileSize() const { return m_sizeButton; }
    /// A tile's cell without the border pixel it shares with its neighbours; empty for an index
    /// outside the tiles.
    void GetTileRect(CRect* rect, int index) const;
    void SetSubPalettesOff(int off) { m_subPalettesOff = off; }
    int GetSubPalettesOff() const { return m_subPalettesOff; }

    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnRButtonDown(unsigned flags, CPoint point) override;
    void OnRButtonUp(unsigned flags, CPoint point) override;
    /// A flowsheet palette neither keeps nor records the remembered palette position.
    void OnWindowPosChanging(bool& noMove, CPoint& position) override;

private:
    bool TileDisabled(CPoint point) const;
    /// Tile 0 holding the select tool asks the view for the symbol selection dialog.
    void PostSymbolDialogFor(int tile);

    int m_subPalettesOff = 0;
    int m_paletteNumber = 0;
    CPoint m_anchor;
    tav::ToolBarSite* m_view = nullptr;
};

/// A palette file of the program: in the program folder, or in its data/palettes folder where
/// the build puts them.
std::string ZK_ProgramPaletteFile(const std::string& name);
/// The file of a main palette: "pfd0.dis" for kind 0, "pfd2.dis" for 2 and "pfd1.dis" for any
/// other, in the program folder (or its data/palettes folder, where the build puts them).
std::string ZK_MainPaletteFile(int kind);

/// Makes a view's main palette: number 20000, caption red, read from the main palette file;
/// with columns > 0 at most that many columns. On failure tells the user "Error reading main
/// palette file." with the file name (and what is wrong) and returns null.
ZK_Palette* ZK_CreateMainPalette(tav::ToolBarSite* view, int kind, int columns);

class DI_Document;
/// Makes the program (or data) sub-palette of a main-palette tile from the document's palette
/// table: number entry position x 100 (x 200), caption yellow (blue), the entry's file of the
/// tile size kind from the program folder (or the data folder of the settings); with columns > 0
/// at most that many columns. Null, without a message, when the tile has no entry or file or the
/// file cannot be read.
ZK_Palette* ZK_CreateSubPalette(tav::ToolBarSite* view,
                                DI_Document& document,
                                const std::string& tileName,
                                int kind,
                                int columns,
                                bool program);
