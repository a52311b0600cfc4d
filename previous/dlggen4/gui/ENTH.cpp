// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ENTH dialog: its template, the record's fields, the global enthalpy model shown by name
/// and the entries.
#include "previous/dlggen4/gui/ENTH.h"

#include "basekit/JobConfig.h"
#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/ModelCode.h"

#include <exception>

namespace vq4 {
namespace {

constexpr unsigned EnthRecordSize = 14;
constexpr int EnthModelBox = 7330;

// The switches in the order they are written back after the model code.
const std::vector<gen::Row>& enthRows()
{
    using gen::kCheck;
    using gen::kI16;
    using gen::kIndex;
    static const std::vector<gen::Row> rows = {
        {{12, kI16, kIndex, 7331}, "Ideal gas heat capacity:"},
        {{2, kI16, kIndex, 7332},
         "Provide heat of solution file ?",
         false,
         nullptr,
         false,
         nullptr,
         "No|Yes"},
        {{4, kI16, kCheck, 7334}, "Clear Local H model ?"},
        {{6, kI16, kCheck, 7335}, "Set Local H model ?"},
        {{8, kI16, kCheck, 7336}, "Electrolyte model ?"},
        {{10, kI16, kCheck, 7337},
         "Heat of mixing by Gamma ?",
         false,
         "Note: The Bips from VLE data may not be"},
    };
    return rows;
}

const std::vector<GenField>& enthFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(enthRows());
    return fields;
}

} // namespace

bool InstallGenENTH()
{
    auto t = gen::dialog(733, " Enthalpy Options: ", 260, 200);
    t.controls.push_back(gen::label(6, 8, 100, "Global Enthalpy Option:"));
    t.controls.push_back(gen::list(EnthModelBox, 106, 6, 120, 120));
    gen::layoutRows(t, enthRows(), 26, 14);
    // The rest of the note above the last check box, which moves down under it.
    for (auto& c : t.controls)
        if (c.id == 7337)
            c.y += 2 * 14;
    t.controls.push_back(
        gen::label(6, 26 + 8 * 14, 200, "suitable for heat of mixing. Use this option"));
    t.controls.push_back(gen::label(6, 26 + 9 * 14, 200, "carefully."));
    t.cy += 2 * 14;
    AddGenTemplate(t, {{7331, {"Polynomial", "Library"}}});
    return BindGenDialog("DoENTHDlg", DoENTHDlg);
}

ENTHDlg::ENTHDlg(int unitId, unsigned accessMode)
    : GenDlg(733, accessMode, unitId, enthFields().data(), enthFields().size())
    , m_modelBox(std::make_unique<HModelComboBox>())
{}

void ENTHDlg::LoadModel(const void* record)
{
    m_model = ModelNameOfCode(HModelCodes(), RecordShort(record, 0), GetHModelName());
}

void ENTHDlg::StoreModel(void* record)
{
    SetHModelName(m_model);
    PutRecordShort(record, 0, ModelCodeOfName(HModelCodes(), m_model));
}

void ENTHDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    GenDlg::DoDataExchange(dx);
    DDX_CBHModelIndex(dx, EnthModelBox, m_model);
}

bool ENTHDlg::OnInitDialog()
{
    // A name that is not among the items leaves the box without a selection.
    if (m_modelBox->SubclassDlgItem(EnthModelBox, this))
        m_modelBox->setCurrentIndex(-1);
    return GenDlg::OnInitDialog();
}

} // namespace vq4

int DoENTHDlg(void* record, int unitId, unsigned accessMode)
{
    try {
        vq4::ENTHDlg dlg(unitId, accessMode);
        dlg.binding().Load(record);
        dlg.LoadModel(record);
        if (dlg.DoModal() != 1)
            return 0;
        // The model and its side effects come before the other fields.
        dlg.StoreModel(record);
        dlg.binding().Store(record);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

int DoENTHTest()
{
    return vq4::RunGenTest(DoENTHDlg, vq4::EnthRecordSize);
}
