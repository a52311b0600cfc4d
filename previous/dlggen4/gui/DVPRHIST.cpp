// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DVPRHIST dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/DVPRHIST.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned DvprhistRecordSize = 120;

// The vessel quantities by control: the second level and first volume change places.
const unsigned DvprhistVesselBytes[9] = {12, 14, 16, 20, 18, 22, 24, 26, 28};
const char* const DvprhistVesselTexts[9] = {"Vessel T    ", "Vessel P    ", "Liq level 1 ",
                                            "Liq volume 1", "Liq level 2 ", "Liq volume 2",
                                            "Vapor volume", "Heat duty   ", "Util Tout   "};
const char* const DvprhistBases[6] = {"Mole frac.", "Mass frac.", "Lvol frac.",
                                      "Mole      ", "Mass      ", "Liq. vol  "};

const std::vector<GenField>& dvprhistFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {
            {0, GenStore::Int16, GenTransfer::IntText, 7010, "%3d", 0, GenControl::Int},
            {2, GenStore::Int16, GenTransfer::Index, 7011},
        };
        for (int i = 0; i < 6; ++i)
            f.push_back({unsigned(62 + 2 * i), GenStore::Int16, GenTransfer::Check, 7012 + i});
        f.push_back({6, GenStore::Int16, GenTransfer::Index, 7018});
        for (int j = 0; j < 20; ++j)
            f.push_back({unsigned(80 + 2 * j), GenStore::Int16, GenTransfer::Index, 7019 + j,
                         nullptr, 0, GenControl::Components});
        for (int i = 0; i < 9; ++i)
            f.push_back({DvprhistVesselBytes[i], GenStore::Int16, GenTransfer::Check, 7039 + i});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenDVPRHIST()
{
    auto t = gen::dialog(701, " Dynamic Vessel Print Options ", 284, 260);
    t.controls.push_back(gen::label(5, 7, 62, "Plot frequency"));
    t.controls.push_back(gen::edit(7010, 70, 5, 16));
    t.controls.push_back(gen::label(5, 27, 50, "Time unit"));
    t.controls.push_back(gen::list(7011, 58, 25, 36, 40));
    t.controls.push_back(gen::label(9, 50, 90, "Composition options:"));
    for (int i = 0; i < 6; ++i)
        t.controls.push_back(
            gen::check(7012 + i, i < 3 ? 9 : 80, 64 + 13 * (i % 3), 68, DvprhistBases[i]));
    t.controls.push_back(gen::label(5, 118, 30, "Phase"));
    t.controls.push_back(gen::list(7018, 35, 116, 64, 64));
    t.controls.push_back(gen::label(5, 145, 150, "Enter the components to be plotted"));
    const std::vector<GenField>& f = dvprhistFields();
    gen::grid(t, std::vector<GenField>(f.begin() + 9, f.begin() + 29), {}, 5, 158, 7, 0, 80, 90);
    t.controls.push_back(gen::label(133, 17, 70, "Vessel options:"));
    for (int i = 0; i < 9; ++i)
        t.controls.push_back(gen::check(7039 + i, 180, 29 + 13 * i, 76, DvprhistVesselTexts[i]));
    t.cx = 290;
    gen::fitButtons(t);
    gen::buttonsLast(t);
    AddGenTemplate(t, {
                          {7011, {"hr", "min", "sec"}},
                          {7018, {"Total", "Liquid", "Vapor", "Light liquid", "Heavy liquid"}},
                      });
    return BindGenDialog("DoDVPRHISTDlg", DoDVPRHISTDlg);
}

DVPRHISTDlg::DVPRHISTDlg(int unitId, unsigned accessMode)
    : GenDlg(701, accessMode, unitId, dvprhistFields().data(), dvprhistFields().size())
{}

DVPRHISTDlg::~DVPRHISTDlg() = default;

} // namespace vq4

int DoDVPRHISTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::DVPRHISTDlg>(record, unitId, accessMode);
}

int DoDVPRHISTTest()
{
    return vq4::RunGenTest(DoDVPRHISTDlg, vq4::DvprhistRecordSize);
}
