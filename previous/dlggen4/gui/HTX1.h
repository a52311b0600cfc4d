// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heater/cooler (HTX1, 248 bytes): the two-stream exchanger's record seen through the
/// fields of one process stream and its utility: process side and results on the first page,
/// rating data on the second, costing on the third; the other 25 floats are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class HTX1Page1 : public GenPage
{
public:
    HTX1Page1();
};

class HTX1Page2 : public GenPage
{
public:
    HTX1Page2();
};

class HTX1Page3 : public GenPage
{
public:
    HTX1Page3();
};

class HTX1Sheet : public UnitOpSheet
{
public:
    HTX1Sheet(int unitId, unsigned accessMode);
    ~HTX1Sheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2, &m_page3}; }

private:
    HTX1Page1 m_page1;
    HTX1Page2 m_page2;
    HTX1Page3 m_page3;
};

} // namespace vq4

extern "C" {
int DoHTX1Dlg(void* record, int unitId, unsigned accessMode);
int DoHTX1Test();
}
