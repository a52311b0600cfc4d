// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The gas compressor (COMP, 104 bytes): mode, compression type (1 to 3), outlet pressure or
/// ratio, efficiency, power, the speed lines of a performance curve and the property option with
/// the calculated results on the first page, costing on the second; bytes 28 and 36 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class COMPPage1 : public GenPage
{
public:
    COMPPage1();
};

class COMPPage2 : public GenPage
{
public:
    COMPPage2();
};

class COMPSheet : public UnitOpSheet
{
public:
    COMPSheet(int unitId, unsigned accessMode);
    ~COMPSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    COMPPage1 m_page1;
    COMPPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoCOMPDlg(void* record, int unitId, unsigned accessMode);
int DoCOMPTest();
}
