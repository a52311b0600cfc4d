// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crystallizer / dissolver (CRYS, 168 bytes): mode and operation type, operating values,
/// the crystallization equation on the job's components and the solubility table on the first
/// page, solid rates and costing on the second; bytes 68, 72 and 116 to 127 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class CRYSPage1 : public GenPage
{
public:
    CRYSPage1();
};

class CRYSPage2 : public GenPage
{
public:
    CRYSPage2();
};

class CRYSSheet : public UnitOpSheet
{
public:
    CRYSSheet(int unitId, unsigned accessMode);
    ~CRYSSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    CRYSPage1 m_page1;
    CRYSPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoCRYSDlg(void* record, int unitId, unsigned accessMode);
int DoCRYSTest();
}
