// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One packed section of the packing-constant rating (MPACK, 74 bytes, packed) in a sheet of two
/// pages: the stages, the mode, the packing type and packing with its constants, the percent
/// flood, the diameter and the height; then the wall-thickness inputs.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class MPACKPage1 : public GenPage
{
public:
    MPACKPage1();
};

class MPACKPage2 : public GenPage
{
public:
    MPACKPage2();
};

class MPACKSheet : public UnitOpSheet
{
public:
    MPACKSheet(int section, unsigned accessMode);
    ~MPACKSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    MPACKPage1 m_page1;
    MPACKPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoMPACKDlg(void* record, int section, unsigned accessMode);
int DoMPACKTest();
}
