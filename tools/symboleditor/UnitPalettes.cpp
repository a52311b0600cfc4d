// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Publishing symbols into the unit-operation palettes, the user palette's file, the bitmap export
/// and the data folder of the symbol builder.
#include "tools/symboleditor/UnitPalettes.h"

#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Palette.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/ZK_Palette.h"
#include "platform/Error.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/Registry.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <strings.h>

namespace tav::symbols {

namespace {

constexpr COLORREF TileBackground = RGB(196, 196, 196);

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// A picture of the component of the palette's image size on light grey.
std::unique_ptr<CBitmap> tileImage(DI_Component& component, const DI_Palette& palette)
{
    const CSize image = palette.GetImageSize();
    return std::unique_ptr<CBitmap>(component.CreateBitmap(image.cx, image.cy, TileBackground));
}

} // namespace

const std::vector<std::string>& unitOperationTypes()
{
    static const std::vector<std::string> types = [] {
        std::vector<std::string> t = {"Controller",
                                      "Compressor",
                                      "Divider",
                                      "Extractor",
                                      "Feed",
                                      "Fired Heater",
                                      "Flash",
                                      "GIBS Reactor",
                                      "Heat Exchanger",
                                      "Kinetic Reactor",
                                      "Mixer",
                                      "PID Controller",
                                      "Product",
                                      "Pump",
                                      "SCDS Column",
                                      "Solid Washer",
                                      "Stoichiometric Reactor",
                                      "Stream Reference",
                                      "Tower",
                                      "Vacuum Filter",
                                      "Valve",
                                      "Vessel",
                                      "Component Separator",
                                      "Dozod Aviz",
                                      "Dynamic Vessel",
                                      "Baghouse Filter",
                                      "Batch Column",
                                      "Batch Reactor",
                                      "Calculator",
                                      "Centrifuge",
                                      "Control Valve",
                                      "Crusher_Grinder",
                                      "Crystallizer",
                                      "Cyclone",
                                      "Electro precipitator",
                                      "Equilibrium_reactor",
                                      "Expander",
                                      "Hydrocyclone",
                                      "LLV flash",
                                      "LNGH",
                                      "Loop",
                                      "Meta",
                                      "Node",
                                      "Phase generator",
                                      "Pipe",
                                      "Plmr_Reactor",
                                      "Ramp control",
                                      "Recorder",
                                      "Screen",
                                      "Sedimentator",
                                      "Shortcut Column",
                                      "Solids Dryer",
                                      "Time Delay",
                                      "Time Switch",
                                      "Venturi Scrubber",
                                      "Tank",
                                      "Excel"};
        for (int k = 1; k <= 9; ++k)
            t.push_back("ADD" + std::to_string(k));
        for (int k = 10; k <= 99; ++k)
            t.push_back("AD" + std::to_string(k));
        return t;
    }();
    return types;
}

UnitPaletteFiles unitPaletteFiles(const std::string& dataFolder, const std::string& type)
{
    UnitPaletteFiles f;
    f.key = type;
    for (char& c : f.key)
        if (c == ' ')
            c = '_';
    const bool userAdded = f.key.find("AD") != std::string::npos;
    if (userAdded)
        f.key = "Addx";
    f.symbolFile = dataFolder + (userAdded ? type : f.key) + "_VQX.sym";
    const std::string base = dataFolder + "U" + f.key;
    f.small = base + "_01.dis";
    f.medium = base + "_02.dis";
    f.large = base + "_03.dis";
    return f;
}

TileSize tileSize(int sizeCode)
{
    switch (sizeCode) {
    case 2:
        return {48, 45, 54, 51};
    case 3:
        return {64, 60, 70, 66};
    default:
        return {32, 30, 38, 36};
    }
}

void PaletteState::replace(std::unique_ptr<DI_Palette> next)
{
    if (adopt) {
        palette = adopt(std::move(next));
        m_kept.reset();
    } else {
        m_kept = std::move(next);
        palette = m_kept.get();
    }
    selectedTile = -1;
}

void PaletteState::clear()
{
    if (adopt)
        (void)adopt(nullptr);
    m_kept.reset();
    palette = nullptr;
    selectedTile = -1;
}

bool savePalette(PaletteState& state)
{
    if (!state.palette)
        return false;
    std::string path = state.path;
    if (!state.palette->SaveAs(path))
        return false;
    state.path = path;
    state.modified = false;
    return true;
}

std::unique_ptr<DI_SymbolComp> readSymbolForTile(const std::string& symbolFile)
{
    DI_SymbolDocument document;
    if (!document.OnOpenDocument(symbolFile))
        return nullptr;
    auto* root = dynamic_cast<DI_SymbolComp*>(document.GetComponent());
    if (root == nullptr)
        return nullptr;
    // The document keeps its own root; the tile takes a copy named after the file.
    std::unique_ptr<DI_SymbolComp> symbol(dynamic_cast<DI_SymbolComp*>(root->Clone()));
    if (symbol)
        symbol->SetName(fileNameOf(symbolFile).c_str());
    return symbol;
}

bool publishToPalette(PaletteState& state,
                      const std::string& symbolFile,
                      const std::string& paletteFile,
                      const std::string& type,
                      int sizeCode)
{
    if (state.palette && !state.path.empty())
        (void)savePalette(state);
    auto palette = std::make_unique<ZK_Palette>();
    palette->SetCommandBase(-256);
    std::string path = paletteFile;
    bool loaded = false;
    try {
        loaded = palette->Load(path);
    } catch (const tav::Error&) {
        loaded = false; // an unreadable palette is made anew under its name
    }
    if (loaded) {
        state.modified = false;
    } else {
        palette = std::make_unique<ZK_Palette>();
        palette->SetCommandBase(-256);
        const TileSize t = tileSize(sizeCode);
        palette->SetSizes(t.buttonWidth, t.buttonHeight, t.imageWidth, t.imageHeight);
        palette->SetColumns(1);
        state.modified = true;
    }
    state.replace(std::move(palette));
    state.path = paletteFile;
    if (state.palette->GetTileCount() > 1)
        state.palette->SetColumns(2);

    std::unique_ptr<DI_SymbolComp> symbol = readSymbolForTile(symbolFile);
    if (!symbol)
        return false;
    std::unique_ptr<CBitmap> image = tileImage(*symbol, *state.palette);
    if (!image || image->GetSafeHandle() == nullptr)
        return false;
    if (state.palette->AddTile(*image->GetSafeHandle(), symbol.get(), type, type) >= 0)
        (void)symbol.release();
    if (state.palette->GetTileCount() > 1)
        state.palette->SetColumns(2);
    state.modified = true;
    return savePalette(state);
}

bool insertAsUnitPalette(PaletteState& state,
                         DI_Document& symbol,
                         const std::string& dataFolder,
                         const std::string& type)
{
    const std::string own = symbol.GetPathName();
    if (own.empty())
        return false;
    const UnitPaletteFiles files = unitPaletteFiles(dataFolder, type);
    // A read-only symbol file is made writable, then the document saved under its own path.
    tav::FileStatus info;
    if (tav::fileStatus(own.c_str(), info) && (info.permissions & tav::PermOwnerWrite) == 0)
        tav::filePermit(own.c_str(), info.permissions | tav::PermOwnerWrite);
    if (!symbol.OnSaveDocument(own))
        return false;
    // The palette's symbol file replaced whole: a link at its name, or other names of the
    // file, keep what they stand for.
    bool ok = tav::copyFileWhole(own, files.symbolFile);
    if (ok) {
        ok = publishToPalette(state, files.symbolFile, files.small, type, 1) &&
             publishToPalette(state, files.symbolFile, files.large, type, 3) &&
             publishToPalette(state, files.symbolFile, files.medium, type, 2);
    }
    std::error_code ec;
    std::filesystem::remove(files.symbolFile, ec);
    return ok;
}

tav::Bitmap tilePictureFromBitmap(const tav::Bitmap& bitmap, int w, int h)
{
    if (bitmap.width == w && bitmap.height == h)
        return bitmap;
    tav::Bitmap tile;
    tile.width = w;
    tile.height = h;
    tile.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFFC4C4C4u);
    const double sx = bitmap.width > w ? w / (bitmap.width * 1.1) : 1.0;
    const double sy = bitmap.height > h ? h / (bitmap.height * 1.1) : 1.0;
    const int cw = std::min(w, static_cast<int>(bitmap.width * sx));
    const int ch = std::min(h, static_cast<int>(bitmap.height * sy));
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const int fx = std::min(bitmap.width - 1, static_cast<int>(x / sx));
            const int fy = std::min(bitmap.height - 1, static_cast<int>(y / sy));
            tile.pixels[static_cast<std::size_t>(y) * w + x] =
                bitmap.pixels[static_cast<std::size_t>(fy) * bitmap.width + fx];
        }
    return tile;
}

bool exportSymbolBitmap(DI_Document& symbol, const std::string& path)
{
    tav::Bitmap picture;
    DI_Component* root = symbol.GetComponent();
    std::unique_ptr<CBitmap> drawn(root ? root->CreateBitmap(48, 45, RGB(255, 0, 255)) : nullptr);
    if (drawn && drawn->GetSafeHandle() != nullptr) {
        picture = *drawn->GetSafeHandle();
    } else {
        picture.width = 48;
        picture.height = 45;
        picture.pixels.assign(48 * 45, 0xFFFF00FFu);
    }
    const std::vector<std::uint8_t> bytes = tav::writeBmpImage(picture);
    return tav::writeFileAtomic(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string findDataFolder()
{
    std::string ini = tav::windowsDirectory();
    if (!ini.empty() && ini.back() != '/')
        ini += '/';
    ini += "vq5.ini";
    bool registry = true;
    const std::string found = tav::resolveCase(ini);
    if (tav::fileExists(found)) {
        const auto use = tav::profile::getString(found, "Tavrino 5", "UseReg");
        if (use && !use->empty())
            registry = strcasecmp(use->c_str(), "Yes") == 0;
    }
    std::string folder;
    if (registry) {
        if (const auto value = tav::reg::getString(
                tav::reg::Hive::CurrentUser, "Software\\Morvelle\\Tavrino\\Tavrino 5\\VQ5Directory",
                "DataFileDirectory"))
            folder = *value;
    } else if (const auto value =
                   tav::profile::getString("VQ5.INI", "VQ5Directory", "DataFileDirectory")) {
        folder = *value;
    }
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace tav::symbols
