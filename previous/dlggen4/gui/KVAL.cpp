// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The KVAL dialog: its template, the record's fields, the global K-value model shown by name
/// and the entries.
#include "previous/dlggen4/gui/KVAL.h"

#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "compdb/PPDataBase.h"
#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/ModelCode.h"

#include <exception>

namespace vq4 {
namespace {

constexpr unsigned KvalRecordSize = 30;
constexpr int KvalModelBox = 8120;

// The switches in the order they are written back after the model code; bytes 20 and 21 are
// not touched.
const std::vector<gen::Row>& kvalRows()
{
    using gen::kCheck;
    using gen::kI16;
    using gen::kIndex;
    using gen::kIntText;
    static const std::vector<gen::Row> rows = {
        {{2, kI16, kIndex, 8121},
         "Ethane/Ethylene, Propane/Propylene:",
         false,
         nullptr,
         false,
         nullptr,
         "Regular SRK/PR Bips|Special SRK/PR Bips"},
        {{4, kI16, kIndex, 8123},
         "Vapor Phase Association:",
         false,
         nullptr,
         false,
         nullptr,
         "No vapor phase association|Vapor phase association"},
        {{6, kI16, kIndex, 8125},
         "Vapor Fugacity/Poynting Correction:",
         false,
         nullptr,
         false,
         nullptr,
         "Correction|No Correction"},
        {{28, kI16, kIndex, 8127},
         "SRK/PR Alpha function:",
         false,
         nullptr,
         false,
         nullptr,
         "Standard SRK/PR|Boston-Mathias extrapolation"},
        {{8, kI16, kIndex, 8129},
         "Global Phase Option:",
         false,
         nullptr,
         false,
         nullptr,
         "Vapor/Liquid/Solid|Vapor/Liquid/Liquid/Solid"},
        {{10, kI16, kIndex, 8131},
         "Water/Hydrocarbon Solubility:",
         false,
         nullptr,
         false,
         nullptr,
         "Miscible|Immiscible"},
        {{12, kI16, kIntText, 8133, "%3d", 0, GenControl::Int}, "Salt position for Wilson model"},
        {{14, kI16, kIntText, 8134, "%3d", 0, GenControl::Int}, "No. of BIP sets"},
        {{22, kI16, kIntText, 8135, "%3d", 0, GenControl::Int}, "Default BIP set"},
        {{16, kI16, kCheck, 8136}, "Clear Local K model ?    "},
        {{18, kI16, kCheck, 8137}, "Set Local K / Bip model ?"},
        {{24, kI16, kCheck, 8138}, "Set tray BIP ?           "},
        {{26, kI16, kCheck, 8139}, "Set Henry's comp ?       "},
    };
    return rows;
}

const std::vector<GenField>& kvalFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(kvalRows());
    return fields;
}

} // namespace

bool InstallGenKVAL()
{
    auto t = gen::dialog(812, " K Value Options: ", 440, 200);
    t.controls.push_back(gen::label(6, 8, 100, "Global K Value Option:"));
    t.controls.push_back(gen::list(KvalModelBox, 106, 6, 120, 160));
    gen::layoutRows(t, kvalRows(), 26, 12);
    AddGenTemplate(t);
    return BindGenDialog("DoKVALDlg", DoKVALDlg);
}

KVALDlg::KVALDlg(int unitId, unsigned accessMode)
    : GenDlg(812, accessMode, unitId, kvalFields().data(), kvalFields().size())
    , m_modelBox(std::make_unique<KModelComboBox>())
{}

void KVALDlg::LoadModel(const void* record)
{
    m_model = ModelNameOfCode(KModelCodes(), RecordShort(record, 0), GetKModelName());
}

void KVALDlg::StoreModel(void* record)
{
    const std::string before = GetKModelName();
    SetKModelName(m_model);
    const short code = ModelCodeOfName(KModelCodes(), m_model);
    // The modified UNIFAC model keeps its own pure-component data: the database is read again
    // when the job changes to or from it.
    const std::string modified = GetModifiedUnifacString();
    if (before != m_model && (before == modified || m_model == modified)) {
        DeleteCOMPDB();
        LoadCOMPDB();
    }
    PutRecordShort(record, 0, code);
}

void KVALDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    GenDlg::DoDataExchange(dx);
    DDX_CBKModelIndex(dx, KvalModelBox, m_model);
}

bool KVALDlg::OnInitDialog()
{
    // A name that is not among the items leaves the box without a selection.
    if (m_modelBox->SubclassDlgItem(KvalModelBox, this))
        m_modelBox->setCurrentIndex(-1);
    return GenDlg::OnInitDialog();
}

} // namespace vq4

int DoKVALDlg(void* record, int unitId, unsigned accessMode)
{
    try {
        vq4::KVALDlg dlg(unitId, accessMode);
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

int DoKVALTest()
{
    return vq4::RunGenTest(DoKVALDlg, vq4::KvalRecordSize);
}
