// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The string table of the spreadsheet link.
#include "spreadsheet/XlsResources.h"

namespace tav::xls {
namespace {

struct XlsString
{
    unsigned id;
    const char* text;
};

// The workbook client's messages (1-14, 22: a cell of a worksheet export) and the display name of
// the spreadsheet program (7).
const XlsString kXlsStrings[] = {
    {1, "Unable to select Calc workSheet\r\n>> %s"},
    {2, "Unable to initialize\r\nworkSheet cell >> %s\r\nin workSheet >> %s\r\nin Calc workBook >> "
        "%s"},
    {3, "Unable to select Calc chart\r\n>> %s"},
    {4, "Unable to activate Calc workBook\r\n>> %s"},
    {5, "Unable to create workSheet\r\n>> %s\r\nin Calc workBook\r\n>> %s"},
    {6, "Unable to create chart\r\n>> %s\r\nin Calc workBook\r\n>> %s"},
    {7, "LibreOffice Calc"},
    {8, "%s is not registered\r\nin your System Registry\r\nPress F1 for more information"},
    {9, "%s OLE Interface not found\r\nPress F1 for more information"},
    {10, "%s failed to load\r\nCreateDispatch error: %lX\r\nPress F1 for more information"},
    {11, "Unable to create Calc workBook\r\n>> %s"},
    {12, "Unable to load Calc workBook\r\n>> %s"},
    {13, "Unable to close Calc workBook\r\n>> %s"},
    {14, "Unable to locate Calc workBook\r\n>> %s"},
    {17, "The file   %s\r\ndoes not exist ... TRY AGAIN!"},
    {22,
     "Unable to initialize\r\nworkSheet cell >> %s\r\nin workSheet >> %s\r\nin Calc workBook >> "
     "%s"},
    {23, "Specify Data Map File"},
};

using namespace tav::res;

// Dialog 144 "Data Maps": ten rows of a data-map name, its browse button and its rules before
// and after a run. Rows 3 and 4 pair the lists 1094/1104 with row 3 and 1093/1103 with row 4.
DialogTemplate dataMapSettingDialog()
{
    DialogTemplate d;
    d.id = 144;
    d.caption = "Data Maps";
    d.cx = 373;
    d.cy = 205;
    d.controls = {
        {-1, Ctl::Static, 10, 8, 150, 10, CsNone, "Specify Data Maps"},
        {-1, Ctl::Static, 164, 8, 28, 10, CsNone, "Browse"},
        {-1, Ctl::Static, 196, 8, 80, 10, CsNone, "Before Runs"},
        {-1, Ctl::Static, 282, 8, 80, 10, CsNone, "After Runs"},
    };
    for (int row = 1; row <= 10; ++row) {
        const int y = 20 + (row - 1) * 16;
        const int before = row == 3 ? 1094 : row == 4 ? 1093 : 1090 + row;
        const int after = row == 3 ? 1104 : row == 4 ? 1103 : 1100 + row;
        d.controls.push_back(
            {1070 + row, Ctl::Edit, 10, y, 150, 12, CsBorder | CsAutoHScroll | CsTabStop, ""});
        d.controls.push_back({1080 + row, Ctl::Button, 164, y, 24, 12, CsTabStop, "..."});
        d.controls.push_back({before, Ctl::ComboBox, 196, y, 80, 60, CsVScroll | CsTabStop, ""});
        d.controls.push_back({after, Ctl::ComboBox, 282, y, 80, 60, CsVScroll | CsTabStop, ""});
    }
    d.controls.push_back({1, Ctl::DefButton, 250, 184, 50, 14, CsTabStop, "OK"});
    d.controls.push_back({2, Ctl::Button, 310, 184, 50, 14, CsTabStop, "Cancel"});
    return d;
}

tav::res::ResourceModule& xlsModule()
{
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("Vqx2Xls");
        for (const XlsString& s : kXlsStrings)
            m.addString(s.id, s.text);
        m.addDialog(dataMapSettingDialog());
        return m;
    }();
    return module;
}

} // namespace

tav::res::ResourceHandle xlsResources()
{
    return &xlsModule();
}

std::string xlsString(unsigned id)
{
    const std::string* text = xlsModule().string(id);
    return text ? *text : std::string();
}

} // namespace tav::xls
