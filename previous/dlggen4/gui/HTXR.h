// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The two-stream heat exchanger (HTXR, 264 bytes): pressure drops, one line of outlet
/// targets, U and area, shells and passes and the options on the first page, the type, outlet
/// pressures and calculated results on the second, costing on the third; the eleven floats at
/// 48, 92 to 100, 112 to 120, 144 to 152 and 160 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class HTXRPage1 : public GenPage
{
public:
    HTXRPage1();
};

class HTXRPage2 : public GenPage
{
public:
    HTXRPage2();
};

class HTXRPage3 : public GenPage
{
public:
    HTXRPage3();
};

class HTXRSheet : public UnitOpSheet
{
public:
    HTXRSheet(int unitId, unsigned accessMode);
    ~HTXRSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2, &m_page3}; }

private:
    HTXRPage1 m_page1;
    HTXRPage2 m_page2;
    HTXRPage3 m_page3;
};

} // namespace vq4

extern "C" {
int DoHTXRDlg(void* record, int unitId, unsigned accessMode);
int DoHTXRTest();
}
