// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The filter (FLTR, 80 bytes): filter type and mode, pressure drop or area, filter and cake
/// data on the first page, costing on the second.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class FLTRPage1 : public GenPage
{
public:
    FLTRPage1();
};

class FLTRPage2 : public GenPage
{
public:
    FLTRPage2();
};

class FLTRSheet : public UnitOpSheet
{
public:
    FLTRSheet(int unitId, unsigned accessMode);
    ~FLTRSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    FLTRPage1 m_page1;
    FLTRPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoFLTRDlg(void* record, int unitId, unsigned accessMode);
int DoFLTRTest();
}
