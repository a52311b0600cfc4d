// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The centrifugal filtration (CFUG, 128 bytes): mode, filter and cake data on the first page,
/// costing and the solid flow on the second; the floats at 4 to 20 and 60 to 76 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class CFUGPage1 : public GenPage
{
public:
    CFUGPage1();
};

class CFUGPage2 : public GenPage
{
public:
    CFUGPage2();
};

class CFUGSheet : public UnitOpSheet
{
public:
    CFUGSheet(int unitId, unsigned accessMode);
    ~CFUGSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    CFUGPage1 m_page1;
    CFUGPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoCFUGDlg(void* record, int unitId, unsigned accessMode);
int DoCFUGTest();
}
