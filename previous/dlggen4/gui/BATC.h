// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch distillation column (BATC, 148 bytes) in a sheet of two pages: size, condenser,
/// pressures, hold-ups, method, convergence and efficiencies; then the stages of the reservoir
/// feeds, side products and side exchangers, and the column's heat loss.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class BATCPage1 : public GenPage
{
public:
    BATCPage1();
};

class BATCPage2 : public GenPage
{
public:
    BATCPage2();
};

class BATCSheet : public UnitOpSheet
{
public:
    BATCSheet(int unitId, unsigned accessMode);
    ~BATCSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    BATCPage1 m_page1;
    BATCPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoBATCDlg(void* record, int unitId, unsigned accessMode);
int DoBATCTest();
}
