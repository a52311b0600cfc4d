// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium reactor (EREA, 120 bytes): thermal mode (1 to 3), reactor type, phase,
/// calculation mode with its approach, reactions and the units of the reaction data on the
/// first page, iteration data and the calculated heat of reaction on the second; bytes 40 to
/// 59, 68 to 79 and 112 to 115 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class EREAPage1 : public GenPage
{
public:
    EREAPage1();
};

class EREAPage2 : public GenPage
{
public:
    EREAPage2();
};

class EREASheet : public UnitOpSheet
{
public:
    EREASheet(int unitId, unsigned accessMode);
    ~EREASheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    EREAPage1 m_page1;
    EREAPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoEREADlg(void* record, int unitId, unsigned accessMode);
int DoEREATest();
}
