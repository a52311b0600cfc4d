// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One section of valve trays (VTRAY, 92 bytes, packed) in a sheet of two pages: the stages, the
/// tray geometry, the valves and the keys; then the wall-thickness inputs.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class VTRAYPage1 : public GenPage
{
public:
    VTRAYPage1();
};

class VTRAYPage2 : public GenPage
{
public:
    VTRAYPage2();
};

class VTRAYSheet : public UnitOpSheet
{
public:
    VTRAYSheet(int section, unsigned accessMode);
    ~VTRAYSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    VTRAYPage1 m_page1;
    VTRAYPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoVTRAYDlg(void* record, int section, unsigned accessMode);
int DoVTRAYTest();
}
