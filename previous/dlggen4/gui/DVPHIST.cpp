// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DVPHIST dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/DVPHIST.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned DvphistRecordSize = 80;

// The vessel quantities by control: the second level and first volume change places.
const unsigned DvphistVesselBytes[9] = {12, 14, 16, 20, 18, 22, 24, 26, 28};
const char* const DvphistVesselTexts[9] = {"Vessel T    ", "Vessel P    ", "Liq level 1 ",
                                           "Liq volume 1", "Liq level 2 ", "Liq volume 2",
                                           "Vapor volume", "Heat duty   ", "Util Tout   "};

const std::vector<GenField>& dvphistFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {
            {0, GenStore::Int16, GenTransfer::IntText, 6970, "%3d", 0, GenControl::Int},
            {2, GenStore::Int16, GenTransfer::Index, 6971},
            {4, GenStore::Int16, GenTransfer::Index, 6972},
            {6, GenStore::Int16, GenTransfer::Index, 6973},
        };
        for (int j = 0; j < 20; ++j)
            f.push_back({unsigned(40 + 2 * j), GenStore::Int16, GenTransfer::Index, 6974 + j,
                         nullptr, 0, GenControl::Components});
        for (int i = 0; i < 9; ++i)
            f.push_back({DvphistVesselBytes[i], GenStore::Int16, GenTransfer::Check, 6994 + i});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenDVPHIST()
{
    auto t = gen::dialog(697, " Dynamic Vessel Plot Options ", 287, 225);
    t.controls.push_back(gen::label(5, 7, 62, "Plot frequency"));
    t.controls.push_back(gen::edit(6970, 70, 5, 16));
    t.controls.push_back(gen::label(5, 26, 50, "Time unit"));
    t.controls.push_back(gen::list(6971, 58, 24, 36, 40));
    t.controls.push_back(gen::label(5, 45, 60, "Composition"));
    t.controls.push_back(gen::list(6972, 5, 57, 96, 88));
    t.controls.push_back(gen::label(5, 80, 30, "Phase"));
    t.controls.push_back(gen::list(6973, 36, 78, 64, 64));
    t.controls.push_back(gen::label(5, 113, 150, "Enter the components to be plotted"));
    const std::vector<GenField>& f = dvphistFields();
    gen::grid(t, std::vector<GenField>(f.begin() + 4, f.begin() + 24), {}, 5, 128, 7, 0, 80, 90);
    t.controls.push_back(gen::label(129, 21, 70, "Vessel options:"));
    for (int i = 0; i < 9; ++i) {
        const bool left = i < 5;
        t.controls.push_back(gen::check(6994 + i, left ? 130 : 210,
                                        left ? 35 + 13 * i : 48 + 13 * (i - 5), 76,
                                        DvphistVesselTexts[i]));
    }
    t.cx = 290;
    gen::fitButtons(t);
    gen::buttonsLast(t);
    AddGenTemplate(t, {
                          {6971, {"hr", "min", "sec"}},
                          {6972,
                           {"0.  No composition", "1.  Mole fractions", "2.  Mass fractions",
                            "3.  Volume fractions", "4.  Mole", "5.  Mass", "6.  Volume"}},
                          {6973, {"Total", "Liquid", "Vapor", "Light liquid", "Heavy liquid"}},
                      });
    return BindGenDialog("DoDVPHISTDlg", DoDVPHISTDlg);
}

DVPHISTDlg::DVPHISTDlg(int unitId, unsigned accessMode)
    : GenDlg(697, accessMode, unitId, dvphistFields().data(), dvphistFields().size())
{}

DVPHISTDlg::~DVPHISTDlg() = default;

} // namespace vq4

int DoDVPHISTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::DVPHISTDlg>(record, unitId, accessMode);
}

int DoDVPHISTTest()
{
    return vq4::RunGenTest(DoDVPHISTDlg, vq4::DvphistRecordSize);
}
