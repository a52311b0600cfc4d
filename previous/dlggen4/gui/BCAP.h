// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One section of bubble-cap trays (BCAP, 126 bytes, packed) in a sheet of two pages: the
/// stages, the tray and cap geometry and the slots; then the keys, the downcomer flow area and
/// the wall-thickness inputs.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class BCAPPage1 : public GenPage
{
public:
    BCAPPage1();
};

class BCAPPage2 : public GenPage
{
public:
    BCAPPage2();
};

class BCAPSheet : public UnitOpSheet
{
public:
    BCAPSheet(int section, unsigned accessMode);
    ~BCAPSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    BCAPPage1 m_page1;
    BCAPPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoBCAPDlg(void* record, int section, unsigned accessMode);
int DoBCAPTest();
}
