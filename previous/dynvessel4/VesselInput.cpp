// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's input: the unit's parameters handed to the input sheet of its window
/// library in the user's units and taken back after OK, then the component plot scale factors.
#include "basekit/MsgBoxes.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/dynvessel4/DynVesselDlgMembers.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/dynvessel4/DynVesselModel.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <cstdint>
#include <cstring>

namespace vq4 {

namespace {

// Moves the vessel's parameters from the unit's data into the input sheet and, when the sheet
// returns 1, back again, then edits the component plot factors in a second dialog. Three key lists
// decide how each parameter is converted, and the same lists drive both directions. The factors
// are kept as one item of 40-byte records keyed by component ID, but edited as rows by list
// position; DynVesselScalesToRows and DynVesselRowsToScales translate between the two forms.
constexpr int DvScaleSize = 40;

/// The parameters of the sheet's pages, by kind: reals as text, radio groups and lists as
/// indices, check boxes as flags; the plot frequency as the text of an unsigned.
const unsigned DvSheetReals[] = {1,  2,  3,  4,  8,  10, 12, 9,  71, 19, 16, 17, 21,
                                 23, 74, 75, 77, 78, 79, 84, 89, 83, 85, 86, 87, 88,
                                 63, 64, 24, 25, 26, 27, 28, 29, 30, 31, 68, 32};
const unsigned DvSheetIndices[] = {5, 6, 11, 7, 18, 20, 22, 73, 76, 81, 80, 82};
// Flags and indices share the array m_Index, with the key as subscript, so a key may stand in only
// one of these two lists; otherwise one value would overwrite the other.
const unsigned DvSheetFlags[] = {13, 62, 14, 15, 40, 41, 42, 43, 44, 45, 46, 47, 48, 69,
                                 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 70, 60, 61};

// Carries the unit's data through the sheet's untyped context pointer to dvChargeID. It lives on
// the stack of DynVesselGetUserInput, so it is valid only while the sheet call runs.
struct DvSheetContext
{
    UnitOpDataArray* data;
};

unsigned dvChargeID(void* context, unsigned key)
{
    auto* c = static_cast<DvSheetContext*>(context);
    return c && c->data ? DynVesselChargeRecID(c->data, key) : 0;
}

} // namespace

// The rows are reset to one zero row per listed component even when no factors are stored, so the
// caller can edit them at once.
void DynVesselScalesToRows(const UnitOpDataArray& data,
                           const NkCompArray& comps,
                           std::vector<std::array<double, 4>>& rows)
{
    rows.assign(std::size_t(comps.GetSize()), std::array<double, 4> {});
    const auto* item = dynamic_cast<const Nkv*>(data.GetData(DV_COMP_PLOT_SCALES, 1));
    if (!item || !item->GetBuffer())
        return;
    // Each record holds the ID in bytes 0 and 1, low byte first, and four doubles from byte 8. ID
    // 300 is stored as 44 and 1, read back as 44 + 256. The division drops an incomplete record at
    // the end.
    for (int r = 0; r < item->GetLength() / DvScaleSize; ++r) {
        const std::uint8_t* at = item->GetBuffer() + r * DvScaleSize;
        const int pos = comps.GetDataPos(unsigned(at[0]) | (unsigned(at[1]) << 8), 0);
        if (pos < 0)
            continue; // a component no longer in the list
        std::memcpy(rows[std::size_t(pos)].data(), at + 8, 32);
    }
}

// Components whose four factors are all 0 get no record: two components with factors out of five
// give 80 bytes. If none has a factor, the old item is deleted and no new one added, which
// LoadComponentScales reports as false.
void DynVesselRowsToScales(UnitOpDataArray& data,
                           const NkCompArray& comps,
                           const std::vector<std::array<double, 4>>& rows)
{
    data.DeleteData(DV_COMP_PLOT_SCALES);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < comps.GetSize() && std::size_t(i) < rows.size(); ++i) {
        const auto& row = rows[std::size_t(i)];
        if (row[0] == 0.0 && row[1] == 0.0 && row[2] == 0.0 && row[3] == 0.0)
            continue;
        std::uint8_t record[DvScaleSize] = {};
        const unsigned id = comps.GetCompID(i);
        record[0] = std::uint8_t(id & 0xFF);
        record[1] = std::uint8_t((id >> 8) & 0xFF);
        std::memcpy(record + 8, row.data(), 32);
        bytes.insert(bytes.end(), record, record + DvScaleSize);
    }
    if (bytes.empty())
        return;
    auto* item = new Nkv(DV_COMP_PLOT_SCALES);
    item->SetBytes(bytes.data(), int(bytes.size()));
    data.AddData(item);
}

// Returns 2 without data or without the dialogs, the sheet's own result when that is not 1, and
// otherwise 1. Cancelling the factor dialog still gives 1, because the parameters have been taken
// back by then.
int DynVesselGetUserInput(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    if (!data)
        return 2;
    static tav::DynLib window;
    if (!window.isOpen())
        window.open(tav::programDirectory() + "/dynvessel4_gui.DLL");
    const auto sheet = reinterpret_cast<VesselInputSheetFn>(window.symbol("DynVesselInputSheet"));
    const auto scales =
        reinterpret_cast<ComponentScalesFn>(window.symbol("DynVesselComponentScales"));
    if (!sheet || !scales) {
        tav::host().messageBox("The input sheet of the dynamic vessel cannot be shown here",
                               "Dynamic vessel", tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    VesselSheetMembers m;
    m.m_Text[DV_PLOT_FREQUENCY] = "1";
    for (unsigned key : DvSheetReals)
        data->UnloadFloatObj(m.m_Text[key], DynVesselParam(key), 1);
    for (unsigned key : DvSheetIndices)
        data->UnloadIntObj(m.m_Index[key], DynVesselParam(key));
    for (unsigned key : DvSheetFlags)
        data->UnloadBoolObj(m.m_Index[key], DynVesselParam(key));
    // Only a stored frequency replaces the default text "1" set above.
    if (data->GetData(DV_PLOT_FREQUENCY, 1))
        data->UnloadUIntObj(m.m_Text[DV_PLOT_FREQUENCY], DynVesselParam(DV_PLOT_FREQUENCY));
    DvSheetContext context {data};
    const int result = sheet(userID, label, &m, &dvChargeID, &context);
    if (result != 1)
        return result;
    for (unsigned key : DvSheetReals)
        data->LoadFloatObj(DynVesselParam(key), m.m_Text[key], 0);
    for (unsigned key : DvSheetIndices)
        data->LoadIntObj(DynVesselParam(key), m.m_Index[key]);
    for (unsigned key : DvSheetFlags)
        data->LoadBoolObj(DynVesselParam(key), m.m_Index[key]);
    data->LoadUIntObj(DynVesselParam(DV_PLOT_FREQUENCY), m.m_Text[DV_PLOT_FREQUENCY]);

    const NkCompArray* comps = GetCompArray();
    if (!comps || comps->GetSize() == 0) {
        BeepMsgBox(43152, 0, 0, 0);
        return 1;
    }
    std::vector<std::array<double, 4>> rows;
    DynVesselScalesToRows(*data, *comps, rows);
    int plotCharge = 0;
    // The flag is read from the data just taken back, so the user's new choice decides whether the
    // factor dialog appears.
    data->UnloadBoolObj(plotCharge, DynVesselParam(DV_PLOT_CHARGE));
    if (plotCharge) {
        std::vector<std::string> names;
        const PPDataBase* db = GetCOMPDB();
        for (int i = 0; i < comps->GetSize(); ++i)
            names.push_back(db ? db->GetCompName(comps->GetCompID(i)) : std::string());
        if (scales(names, rows) != 1)
            return 1; // the factors stay as they were
    }
    // Also reached when the factor dialog was not shown. The factors of listed components are then
    // rewritten unchanged, while records of components no longer in the list drop out.
    DynVesselRowsToScales(*data, *comps, rows);
    return 1;
}

} // namespace vq4
