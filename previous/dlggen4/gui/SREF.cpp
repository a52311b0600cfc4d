// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SREF dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/SREF.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned SrefRecordSize = 44;

GenField srefNumber(unsigned offset, int id, const char* format = "%4.0f")
{
    return {offset, GenStore::Float, GenTransfer::Text, id, format, 0, GenControl::Float};
}

// The destination stream (the first edit) lies behind the source stream in the record, the
// scale before the exchanger or pump-around number.
const GenField SrefFields[] = {
    {0, GenStore::Float, GenTransfer::Index, 10900},
    {12, GenStore::Float, GenTransfer::IndexPlus1, 10901},
    srefNumber(8, 10902),
    srefNumber(4, 10903),
    srefNumber(16, 10904),
    srefNumber(20, 10905),
    srefNumber(24, 10906),
    srefNumber(32, 10907),
    srefNumber(28, 10908, "%12.4f"),
    srefNumber(36, 10909, "%12.4f"),
    {40, GenStore::Float, GenTransfer::Index, 10910},
};

} // namespace

bool InstallGenSREF()
{
    auto t = gen::dialog(1090, " STREAM REFERENCE (SREF) ", 329, 250);
    t.controls.push_back(gen::label(8, 22, 80, "Select mode:"));
    t.controls.push_back(gen::list(10900, 8, 32, 176, 90));
    t.controls.push_back(gen::label(8, 50, 80, "Select option:"));
    t.controls.push_back(gen::list(10901, 8, 60, 196, 60));
    t.controls.push_back(gen::label(8, 80, 90, "Destination stream no."));
    t.controls.push_back(gen::edit(10902, 100, 78, 20));
    t.controls.push_back(gen::group(8, 96, 96, 66, "If mode = 1:"));
    t.controls.push_back(gen::label(14, 110, 56, "Source str no"));
    t.controls.push_back(gen::edit(10903, 74, 108, 20));
    t.controls.push_back(gen::group(110, 96, 104, 66, "If mode = 2, 4 or 5:"));
    t.controls.push_back(gen::label(116, 110, 60, "TOWR/BATC no"));
    t.controls.push_back(gen::edit(10904, 184, 108, 20));
    t.controls.push_back(gen::label(116, 126, 60, "Stage no"));
    t.controls.push_back(gen::edit(10905, 184, 124, 20));
    t.controls.push_back(gen::label(116, 142, 60, "Phase option"));
    t.controls.push_back(gen::edit(10906, 184, 140, 20));
    t.controls.push_back(gen::group(220, 96, 100, 66, "If mode = 3 or 4:"));
    t.controls.push_back(gen::label(226, 110, 60, "HTXR or PA no"));
    t.controls.push_back(gen::edit(10907, 292, 108, 20));
    t.controls.push_back(gen::label(8, 172, 160, "Enter flow scale or fixed flow rate:"));
    t.controls.push_back(gen::label(8, 188, 30, "Scale"));
    t.controls.push_back(gen::edit(10908, 40, 186, 52));
    t.controls.push_back(gen::label(100, 188, 12, "or"));
    t.controls.push_back(gen::label(120, 188, 60, "Fixed flow rate"));
    t.controls.push_back(gen::edit(10909, 184, 186, 52));
    t.controls.push_back(gen::label(120, 208, 60, "Flow unit "));
    t.controls.push_back(gen::list(10910, 184, 206, 100, 120));
    gen::buttonsLast(t);
    AddGenTemplate(
        t,
        {
            {10900,
             {"0 By pass", "1 Reference from stream to stream",
              "2 Reference from TOWR to external stream", "3 Pass HTXR heat duty to TOWR HX stream",
              "4 Pass CRUD PA draw to external stream",
              "5 Pass stream to batch column pot charge"}},
            {10901,
             {"1 Transfer all stream properties", "2 Transfer component and total flowrates only",
              "3 Transfer stream enthalpy only"}},
            {10910,
             {"0 Lbmol/hr", "1 kmol/hr", "2 mol/hr", "3 Lb/hr", "4 Kg/hr", "5 g/hr", "6 SCFH vapor",
              "7 ft3/hr vapor", "8 m3/hr vapor", "9 gpm liquid at STP", "10 gph liquid at STP",
              "11 BPSD", "12 m3/hr liquid at STP", "13 scmh vapor"}},
        });
    return BindGenDialog("DoSREFDlg", DoSREFDlg);
}

SREFDlg::SREFDlg(int unitId, unsigned accessMode)
    : GenDlg(1090, accessMode, unitId, SrefFields, std::size(SrefFields))
{}

SREFDlg::~SREFDlg() = default;

} // namespace vq4

int DoSREFDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::SREFDlg>(record, unitId, accessMode);
}

int DoSREFTest()
{
    return vq4::RunGenTest(DoSREFDlg, vq4::SrefRecordSize);
}
