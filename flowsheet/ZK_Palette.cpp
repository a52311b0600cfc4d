// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet's symbol palettes and the main palette's file.
#include "flowsheet/ZK_Palette.h"

#include "basekit/SysSettings.h"
#include "engine/launch.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Tool.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <memory>

TAV_IMPLEMENT_SERIAL(ZK_Palette, DI_Palette, 0)

ZK_Palette::ZK_Palette(int number, int x, int y, tav::ToolBarSite* view)
    : m_paletteNumber(number)
    , m_anchor(x, y)
    , m_view(view)
{
    SetSite(view);
}

ZK_Palette::~ZK_Palette()
{
    m_view = nullptr;
}

void ZK_Palette::SetView(tav::ToolBarSite* view)
{
    m_view = view;
    SetSite(view);
}

void ZK_Palette::GetTileRect(CRect* rect, int index) const
{
    if (index < 0 || index >= m_tileCount) {
        *rect = CRect(0, 0, 0, 0);
        return;
    }
    const int row = index / m_columns;
    const int column = index % m_columns;
    rect->left = column * (m_sizeButton.cx - 1) + m_cxLeftBorder;
    rect->top = row * (m_sizeButton.cy - 1) + m_cyTopBorder;
    rect->right = rect->left + m_sizeButton.cx - 1;
    rect->bottom = rect->top + m_sizeButton.cy - 1;
}

bool ZK_Palette::TileDisabled(CPoint point) const
{
    const int tile = HitTest(point);
    return tile >= 0 && (GetButtonStyle(tile) & TBBS_DISABLED);
}

void ZK_Palette::PostSymbolDialogFor(int tile)
{
    if (tile == 0 && dynamic_cast<DI_SelectTool*>(GetTileTool(0)) && m_view)
        m_view->postToView(DI_WM_SYMBOLDIALOG, 1, 0);
}

void ZK_Palette::OnLButtonDown(unsigned flags, CPoint point)
{
    if (TileDisabled(point))
        return;
    HideTip();
    if (m_view)
        m_view->setCurrentPalette(m_paletteNumber);
    DI_Palette::OnLButtonDown(flags, point);
}

void ZK_Palette::OnLButtonUp(unsigned flags, CPoint point)
{
    HideTip();
    // A press on a disabled tile never captured it: its release posts nothing either.
    const bool pressedTile = GetCapturedButton() >= 0;
    DI_Palette::OnLButtonUp(flags, point);
    m_site->activateOwner();
    if (pressedTile)
        PostSymbolDialogFor(HitTest(point));
}

void ZK_Palette::OnRButtonDown(unsigned, CPoint point)
{
    if (TileDisabled(point))
        return;
    HideTip();
    const int tile = HitTest(point);
    if (tile < 0)
        return;
    if (DI_SymbolComp* symbol = GetTileSymbol(tile); symbol && !m_subPalettesOff && m_view)
        m_view->togglePalette(symbol->GetName());
    PostSymbolDialogFor(tile);
}

void ZK_Palette::OnRButtonUp(unsigned, CPoint)
{
    HideTip();
    m_site->activateOwner();
}

void ZK_Palette::OnWindowPosChanging(bool&, CPoint&)
{}

std::string ZK_ProgramPaletteFile(const std::string& name)
{
    std::string folder = ReturnExePath();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    const std::string inProgram = folder + name;
    if (tav::fileExists(inProgram))
        return tav::resolveCase(inProgram);
    const std::string inData = folder + "data/palettes/" + name;
    return tav::fileExists(inData) ? tav::resolveCase(inData) : inProgram;
}

std::string ZK_MainPaletteFile(int kind)
{
    return ZK_ProgramPaletteFile(kind == 0 ? "pfd0.dis" : kind == 2 ? "pfd2.dis" : "pfd1.dis");
}

ZK_Palette* ZK_CreateSubPalette(tav::ToolBarSite* view,
                                DI_Document& document,
                                const std::string& tileName,
                                int kind,
                                int columns,
                                bool program)
{
    int position = 0;
    const TileToSubPaletteMap* entry =
        tileName.empty() ? nullptr : document.GetTileToSubPaletteMap(tileName, position);
    const int size = std::clamp(kind, 0, 2);
    const char* name = !entry    ? nullptr
                       : program ? entry->ProgramFile(size)
                                 : entry->DataFile(size);
    if (!name || !*name)
        return nullptr;
    std::string path;
    if (program) {
        path = ZK_ProgramPaletteFile(name);
    } else {
        path = tav::getProfileString("VQ5Directory", "DataFileDirectory", "");
        if (!path.empty() && path.back() != '/' && path.back() != '\\')
            path += '/';
        path = tav::resolveCase(path + name);
    }
    auto palette = std::make_unique<ZK_Palette>(position * (program ? 100 : 200), 0, 0, view);
    // A sub-palette's tiles open no further palettes.
    palette->SetSubPalettesOff(1);
    palette->Create(view, 1, 1, program ? RGB(255, 255, 0) : RGB(0, 0, 255));
    try {
        if (!palette->Load(path))
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    if (columns > 0)
        palette->SetColumns(std::min(columns, palette->GetTileCount()));
    return palette.release();
}

ZK_Palette* ZK_CreateMainPalette(tav::ToolBarSite* view, int kind, int columns)
{
    std::string path = ZK_MainPaletteFile(kind);
    auto palette = std::make_unique<ZK_Palette>(ZK_MainPaletteNumber, 0, 0, view);
    palette->Create(view, 1, 1, RGB(255, 0, 0));
    std::string fault;
    try {
        if (!palette->Load(path))
            fault = "The file cannot be opened.";
    } catch (const std::exception& e) {
        fault = e.what();
    }
    if (!fault.empty()) {
        tav::host().messageBox("Error reading main palette file.\n" + path + "\n" + fault, "",
                               tav::MbOk | tav::MbIconWarning);
        return nullptr;
    }
    if (columns > 0)
        palette->SetColumns(std::min(columns, palette->GetTileCount()));
    return palette.release();
}
