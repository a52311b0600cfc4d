// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The relief device record (RVAL, 620 bytes) in a sheet of three pages: the fluid's stream, the
/// mode, the vessel and its liquid, the vessel model, the device and its nozzle, the vent flow
/// model, the pressures and the heat model; the fire factor, the runaway rates, the valve
/// coefficients and choices, the top head and the inlet and outlet lines; the texts of the
/// printout heading.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class RVALPage1 : public GenPage
{
public:
    RVALPage1();
};

class RVALPage2 : public GenPage
{
public:
    RVALPage2();
};

class RVALPage3 : public GenPage
{
public:
    RVALPage3();
};

class RVALSheet : public UnitOpSheet
{
public:
    RVALSheet(int unitId, unsigned accessMode);
    ~RVALSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2, &m_page3}; }

private:
    RVALPage1 m_page1;
    RVALPage2 m_page2;
    RVALPage3 m_page3;
};

} // namespace vq4

extern "C" {
int DoRVALDlg(void* record, int unitId, unsigned accessMode);
int DoRVALTest();
}
