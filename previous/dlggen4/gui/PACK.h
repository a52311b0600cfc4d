// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One packed section (PACK, 46 bytes, packed) in a sheet of two pages: the stages, the packing
/// factor, the sizing mode with its pressure drop or diameter and the height; then the
/// wall-thickness inputs.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class PACKPage1 : public GenPage
{
public:
    PACKPage1();
};

class PACKPage2 : public GenPage
{
public:
    PACKPage2();
};

class PACKSheet : public UnitOpSheet
{
public:
    PACKSheet(int section, unsigned accessMode);
    ~PACKSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    PACKPage1 m_page1;
    PACKPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoPACKDlg(void* record, int section, unsigned accessMode);
int DoPACKTest();
}
