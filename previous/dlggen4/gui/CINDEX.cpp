// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CINDEX dialog: its template, the year, month and 51 type indices, and the entries.
#include "previous/dlggen4/gui/CINDEX.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned CindexRecordSize = 228;

// The types in alphabetical order: a value's place alone ties it to its type.
const char* const CindexTypes[51] = {
    "BAGH", "BATC", "BREA", "CALC", "CFUG", "COMP", "CONT", "CRSH", "CRYS", "CSED", "CSEP",
    "CVAL", "CYCL", "DIVI", "DLAY", "DRYE", "DVSL", "EREA", "ESPT", "EXPN", "EXTR", "FIRE",
    "FLAS", "FLTR", "GIBS", "HCYC", "HTXR", "KREA", "LLVF", "LNGH", "LOOP", "MIXE", "PGEN",
    "PIDC", "PIPE", "PUMP", "RAMP", "REAC", "SCDS", "SCRE", "SHOR", "SREC", "SREF", "TANK",
    "TOWR", "TPLS", "TSWT", "VALV", "VESL", "VSCR", "WASH",
};

std::vector<GenField> cindexValues()
{
    std::vector<GenField> f;
    for (int k = 1; k <= 51; ++k)
        f.push_back({unsigned(4 + 4 * (k - 1)), GenStore::Float, GenTransfer::Text, 6301 + k,
                     "%10.3f", 0, GenControl::Float});
    return f;
}

const std::vector<GenField>& cindexFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {
            {0, GenStore::Int16, GenTransfer::IntText, 6300, "%4d", 0, GenControl::Int},
            // The month, 1 for January, is the item index plus 1 (0 and 1 both January).
            {2, GenStore::Int16, GenTransfer::IndexPlus1, 6301},
        };
        for (const GenField& v : cindexValues())
            f.push_back(v);
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenCINDEX()
{
    auto t = gen::dialog(630, " Cost Index ", 351, 242);
    t.controls.push_back(gen::label(9, 6, 140, "Year/month for the cost index:"));
    t.controls.push_back(gen::label(9, 18, 24, "Year"));
    t.controls.push_back(gen::edit(6300, 9, 28, 28));
    t.controls.push_back(gen::label(50, 18, 28, "Month"));
    t.controls.push_back(gen::list(6301, 50, 28, 70, 120));
    for (int c = 0; c < 4; ++c) {
        t.controls.push_back(gen::label(9 + 86 * c, 48, 24, "Type"));
        t.controls.push_back(gen::label(35 + 86 * c, 48, 44, "Cost Index"));
    }
    gen::grid(t, cindexValues(), std::vector<std::string>(CindexTypes, CindexTypes + 51), 9, 60, 14,
              26, 50, 86);
    t.cy = 252;
    gen::buttonsLast(t);
    AddGenTemplate(t, {{6301,
                        {"January", "February", "March", "April", "May", "June", "July", "August",
                         "September", "October", "November", "December"}}});
    return BindGenDialog("DoCINDEXDlg", DoCINDEXDlg);
}

CINDEXDlg::CINDEXDlg(int unitId, unsigned accessMode)
    : GenDlg(630, accessMode, unitId, cindexFields().data(), cindexFields().size())
{}

CINDEXDlg::~CINDEXDlg() = default;

} // namespace vq4

int DoCINDEXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CINDEXDlg>(record, unitId, accessMode);
}

int DoCINDEXTest()
{
    return vq4::RunGenTest(DoCINDEXDlg, vq4::CindexRecordSize);
}
