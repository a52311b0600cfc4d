// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic run's schedule (DYNASCH, 608 bytes) on two pages: step count, system time and ten
/// steps with stop conditions; bytes 6, 7 and slots 11 to 20 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class DYNASCHPage1 : public GenPage
{
public:
    DYNASCHPage1();
};

class DYNASCHPage2 : public GenPage
{
public:
    DYNASCHPage2();
};

class DYNASCHSheet : public UnitOpSheet
{
public:
    DYNASCHSheet(int unitId, unsigned accessMode);
    ~DYNASCHSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    DYNASCHPage1 m_page1;
    DYNASCHPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoDYNASCHDlg(void* record, int unitId, unsigned accessMode);
int DoDYNASCHTest();
}
