// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet's main palettes.
#include "flowsheet/tests/MainPalette.h"

#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_LineComp.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_Palette.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_VertexGraphics.h"

#include <algorithm>
#include <memory>

namespace tav::test {

// Kinds 0 and 2 have their own sizes; kind 1 and any unlisted number fall to the default. The
// palette fillers derive heights from these values by taking 2 off, so a tile is slightly wider
// than it is high.
PaletteTileSize mainPaletteTileSize(int kind)
{
    switch (kind) {
    case 0:
        return {30, 24};
    case 2:
        return {46, 40};
    default:
        return {38, 32};
    }
}

// Each pair holds the name given to a placed symbol and its tooltip. The order here is the order
// of the tiles. The list is built on the first call and lives until the program ends, so callers
// may keep the reference.
const std::vector<std::pair<std::string, std::string>>& mainPaletteSymbols()
{
    static const std::vector<std::pair<std::string, std::string>> symbols = {
        {"FLASH", "Flash drum"},
        {"MIXER", "Mixer"},
        {"DIVIDER", "Divider"},
        {"heat_exchanger", "Heat exchanger"},
        {"PUMP", "Pump"},
        {"VALVE", "Valve"},
        {"compressor", "Compressor"},
        {"EXPANDER", "Expander"},
        {"shortcut_column", "Column"},
        {"FEED", "Feed"},
        {"PRODUCT", "Product"},
    };
    return symbols;
}

namespace {

/// The symbol file of a tile's symbol. A placed symbol's name gives its unit type by the unit
/// keyword it holds, so the symbols whose file names hold none take the keyword as their name.
std::string symbolFileOf(const std::string& name)
{
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"heat_exchanger", "HEATEX"}, {"compressor", "COMPRESS"}, {"shortcut_column", "COLUMN"},
        {"control_valve", "CVALVE"},  {"controller", "CONTROL"},  {"pid_controller", "PID"},
    };
    for (const auto& [placed, file] : files)
        if (placed == name)
            return file;
    // A name outside the table is its own file name: "compressor" gives "COMPRESS", but "PUMP"
    // stays "PUMP".
    return name;
}

/// The component's picture on the button face, its drawing moved to the middle.
tav::Bitmap fittedPicture(DI_Component& component, int width, int height)
{
    std::unique_ptr<CBitmap> made(component.CreateBitmap(width, height, DI_ColorBtnFace));
    tav::Bitmap picture;
    // If no bitmap could be made, the caller gets a default-constructed picture.
    if (!made || !made->GetSafeHandle())
        return picture;
    picture = *made->GetSafeHandle();
    // This is the grey 192,192,192 with full alpha. Pixels equal to it count as background, so it
    // has to agree with the button face colour the component is drawn on; otherwise the whole
    // picture would be taken for the drawing.
    const std::uint32_t face = 0xFFC0C0C0u;
    // The box starts inside out, so the first drawn pixel sets all four edges and x1 stays -1 if
    // nothing is drawn.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((picture.pixels[static_cast<std::size_t>(y * width + x)] | 0xFF000000u) != face) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return picture;
    // The shift puts half the spare room before the drawing. With width 24 and a drawing in
    // columns 0 to 12, dx is (24 - 13) / 2 - 0 = 5, so it lands in columns 5 to 17. The box never
    // exceeds the picture, so the shifted pixels stay inside it.
    const int dx = (width - (x1 - x0 + 1)) / 2 - x0;
    const int dy = (height - (y1 - y0 + 1)) / 2 - y0;
    // The shift goes into a second bitmap because the old and new boxes can overlap, and moving in
    // place could overwrite pixels not yet read.
    tav::Bitmap centred = picture;
    std::fill(centred.pixels.begin(), centred.pixels.end(), face);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            centred.pixels[static_cast<std::size_t>((y + dy) * width + x + dx)] =
                picture.pixels[static_cast<std::size_t>(y * width + x)];
    return centred;
}

// Returns a symbol the caller must own, or null when its file can't be read; in that case the
// unique_ptr frees the half-made object.
DI_SymbolComp* readSymbol(const std::string& folder, const std::string& name)
{
    auto symbol = std::make_unique<DI_SymbolComp>();
    if (!symbol->ReadSymbolFile(folder + "/" + symbolFileOf(name)))
        return nullptr;
    // Set after reading, so that the tile's name is the one that stands, whatever the file held.
    symbol->SetName(name.c_str());
    return symbol.release();
}

// A symbol that can't be read is skipped silently, leaving the palette one tile short. A negative
// result from AddTile means the palette did not take the symbol, so it is deleted here.
void addSymbol(DI_Palette& palette,
               const std::string& folder,
               const std::string& name,
               const std::string& tooltip,
               int image)
{
    DI_SymbolComp* symbol = readSymbol(folder, name);
    if (!symbol)
        return;
    const tav::Bitmap picture = fittedPicture(*symbol, image, image - 2);
    if (palette.AddTile(picture, symbol, tooltip, "Click on the flowsheet to place a " + tooltip) <
        0)
        delete symbol;
}

void addSelectTile(DI_Palette& palette, DI_GraphicState& state, int image)
{
    // The arrow of the select tool.
    const CPoint arrow[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {10, 18}, {7, 11}, {12, 11}};
    DI_Component pointer(new DI_PolygonGraphic(arrow, 7, &state));
    // The shared state's foreground is the same grey that fittedPicture treats as background, so
    // the arrow gets black instead.
    pointer.GetGraphic()->SetFgColor(DI_Document::GetGlobalCatalog()->GetColor(0, 0, 0));
    const tav::Bitmap picture = fittedPicture(pointer, image, image - 2);
    auto* tool = new DI_SelectTool();
    if (palette.AddTile(picture, tool, "Select", "Select Symbols") < 0)
        delete tool;
}

void addDrawingTools(DI_Palette& palette, DI_GraphicState& state, int image)
{
    // The far corner stays within the picture, which is 2 lower than it is wide. For image 24, e
    // is 21 and the shapes run from (3, 3) to (21, 19) in a 24 by 22 picture.
    const int e = image - 3;
    const CPoint bend[] = {{3, 3}, {3, e - 2}, {e, e - 2}};
    struct Prototype
    {
        DI_Component* component;
        const char* tooltip;
        const char* prompt;
    };
    // Each component serves twice: it is drawn for the tile's picture, then handed to the tool as
    // its prototype.
    const Prototype prototypes[] = {
        {new DI_LineComp(new DI_LineGraphic(3, 3, e, e - 2, &state)), "Line",
         "Click and drag to draw line"},
        {new DI_MultiLineComp(new DI_VerticesGraphic(bend, 3, &state)), "Multi-line",
         "Multi-segmented line: Click for each point; double-click to end"},
        {new DI_TextComp(new DI_TextGraphic("ab", &state)), "Text",
         "Click to start; enter text; click empty space to end"},
        {new DI_LinkComp(bend, 3, &state), "Stream",
         "Connect 2 symbols: Click on 1st, [click empty space for bend], click on 2nd"},
    };
    for (const Prototype& p : prototypes) {
        const tav::Bitmap picture = fittedPicture(*p.component, image, image - 2);
        auto* tool = new DI_CompTool(p.component);
        if (palette.AddTile(picture, tool, p.tooltip, p.prompt) < 0)
            delete tool;
    }
}

// Must run before any graphic is built from the state, as fillMainPalette does.
void setDrawingState(DI_GraphicState& state)
{
    DI_Catalog& c = *DI_Document::GetGlobalCatalog();
    state.SetPen(c.GetPen(PS_SOLID, 1));
    state.SetPenColor(c.GetColor(0, 0, 0));
    state.SetBrush(c.GetBrush(BS_SOLID, 0));
    state.SetFgColor(c.GetColor(192, 192, 192));
    state.SetBgColor(c.GetColor(192, 192, 192));
    state.SetFont(DI_Document::GetDefaultFont());
}

} // namespace

// Sizes and columns are set first, then tiles are added in display order: the select tool, the 11
// symbols and the four drawing tools, 16 in all if every symbol file is read.
void fillMainPalette(DI_Palette& palette, int kind, const std::string& symbolFolder)
{
    const PaletteTileSize size = mainPaletteTileSize(kind);
    palette.SetSizes(size.button, size.button - 2, size.image, size.image - 2);
    palette.SetColumns(2);
    DI_GraphicState state;
    setDrawingState(state);
    addSelectTile(palette, state, size.image);
    for (const auto& [name, tooltip] : mainPaletteSymbols())
        addSymbol(palette, symbolFolder, name, tooltip, size.image);
    addDrawingTools(palette, state, size.image);
}

// The first string of each entry is also the name of a main palette symbol and of the first symbol
// in its own list.
const std::vector<SubPaletteFile>& subPaletteFiles()
{
    static const std::vector<SubPaletteFile> files = {
        {"VALVE",
         "valves",
         {{"VALVE", "Valve"},
          {"control_valve", "Control valve"},
          {"NODE", "Pressure node"},
          {"controller", "Controller"},
          {"pid_controller", "PID controller"}}},
        {"shortcut_column",
         "columns",
         {{"shortcut_column", "Shortcut column"}, {"TOWER", "Distillation tower"}}},
    };
    return files;
}

// Holds symbols only, with no select or drawing tools, so it needs no graphic state.
void fillSubPalette(DI_Palette& palette,
                    const SubPaletteFile& file,
                    int kind,
                    const std::string& symbolFolder)
{
    const PaletteTileSize size = mainPaletteTileSize(kind);
    palette.SetSizes(size.button, size.button - 2, size.image, size.image - 2);
    palette.SetColumns(2);
    for (const auto& [name, tooltip] : file.symbols)
        addSymbol(palette, symbolFolder, name, tooltip, size.image);
}

// Uses the middle tile size, kind 1, and three columns for its three symbols.
void fillSeparatorPalette(DI_Palette& palette, const std::string& symbolFolder)
{
    const PaletteTileSize size = mainPaletteTileSize(1);
    palette.SetSizes(size.button, size.button - 2, size.image, size.image - 2);
    palette.SetColumns(3);
    addSymbol(palette, symbolFolder, "FLASH", "Flash drum", size.image);
    addSymbol(palette, symbolFolder, "DIVIDER", "Divider", size.image);
    addSymbol(palette, symbolFolder, "shortcut_column", "Column", size.image);
}

// Writes nine files: for each of the three kinds, one main palette and two sub-palettes. A failed
// save is noted and the rest still go ahead. An empty result means every save succeeded, not that
// every symbol was found, since addSymbol does not report those it skips.
std::vector<std::string> writeMainPaletteFiles(const std::string& folder,
                                               const std::string& symbolFolder)
{
    std::vector<std::string> failed;
    for (int kind = 0; kind < 3; ++kind) {
        DI_Palette palette;
        fillMainPalette(palette, kind, symbolFolder);
        std::string path = folder + "/pfd" + std::to_string(kind) + ".dis";
        if (!palette.SaveAs(path))
            failed.push_back(path);
        for (const SubPaletteFile& file : subPaletteFiles()) {
            DI_Palette sub;
            fillSubPalette(sub, file, kind, symbolFolder);
            path = folder + "/" + file.base + std::to_string(kind) + ".dis";
            if (!sub.SaveAs(path))
                failed.push_back(path);
        }
    }
    return failed;
}

} // namespace tav::test
