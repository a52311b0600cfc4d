// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fired heater (FIRE, 68 bytes): outlet temperature, pressure drop, rated duty, fuel and
/// efficiency with the heat absorbed and fuel usage on the first page, costing on the second;
/// the floats at 28 and 56 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class FIREPage1 : public GenPage
{
public:
    FIREPage1();
};

class FIREPage2 : public GenPage
{
public:
    FIREPage2();
};

class FIRESheet : public UnitOpSheet
{
public:
    FIRESheet(int unitId, unsigned accessMode);
    ~FIRESheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    FIREPage1 m_page1;
    FIREPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoFIREDlg(void* record, int unitId, unsigned accessMode);
int DoFIRETest();
}
