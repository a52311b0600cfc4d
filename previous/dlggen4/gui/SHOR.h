// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shortcut distillation column (SHOR, 80 bytes): the mode, keys, condenser, pressure,
/// rating or design inputs and a case study over R/Rmin; then the calculated results.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class SHORPage1 : public GenPage
{
public:
    SHORPage1();
};

class SHORPage2 : public GenPage
{
public:
    SHORPage2();
};

class SHORSheet : public UnitOpSheet
{
public:
    SHORSheet(int unitId, unsigned accessMode);
    ~SHORSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    SHORPage1 m_page1;
    SHORPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoSHORDlg(void* record, int unitId, unsigned accessMode);
int DoSHORTest();
}
