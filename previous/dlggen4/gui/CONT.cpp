// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CONT sheet: its two templates, the record's fields and the entries.
#include "previous/dlggen4/gui/CONT.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned ContRecordSize = 392;

gen::Row contEdit(unsigned offset,
                  int id,
                  const char* format,
                  const char* label,
                  const char* heading = nullptr,
                  bool required = false)
{
    return {{offset, GenStore::Float, GenTransfer::Text, id, format, 0, GenControl::Float},
            label,
            required,
            heading};
}

gen::Row contChoice(unsigned offset,
                    int id,
                    const char* label,
                    const char* radios = nullptr,
                    const char* heading = nullptr,
                    bool required = false)
{
    return {{offset, GenStore::Float, GenTransfer::Index, id},
            label,
            required,
            heading,
            false,
            nullptr,
            radios};
}

// In control order, which is also the order the fields are moved in.
const std::vector<gen::Row>& contRows1()
{
    static const std::vector<gen::Row> rows = {
        contChoice(0, 6520, "Mode:", "Controller Off|Feed-forward|Feed-backward", nullptr, true),
        contEdit(8, 6523, "%4.0f", "Equip No.", "To be set or adjusted:", true),
        contEdit(96, 6524, "%4.0f", "or Stream No."),
        contEdit(4, 6525, "%4.0f", "Variable No.", nullptr, true),
        contEdit(12, 6526, "%12.4f", "Minimum Value", "Feed-backward only:"),
        contEdit(16, 6527, "%12.4f", "Maximum Value"),
        contChoice(188, 6528, "Unit of Min/Max values"),
        contEdit(20, 6529, "%12.4f", "Rel Step Size"),
        contEdit(100, 6530, "%12.4f", "Maximum Change"),
        contEdit(104, 6531, "%4.0f", "Sign Flag"),
        contEdit(80, 6532, "%4.0f", "Beginning"),
        contEdit(88, 6533, "%12.4e", "Tolerance"),
        contEdit(92, 6534, "%4.0f", "Iterations"),
        contChoice(32, 6535, "Type:", "Stream|Equipment", "Measured object 1:"),
        contEdit(36, 6537, "%4.0f", "Number"),
        contEdit(24, 6538, "%4.0f", "Variable"),
        contEdit(28, 6539, "%12.4f", "Scale"),
        contChoice(40, 6540, "Operator"),
        contChoice(52, 6541, "Type:", "Stream|Equipment", "Measured object 2:"),
        contEdit(56, 6543, "%4.0f", "Number"),
        contEdit(44, 6544, "%4.0f", "Variable"),
        contEdit(48, 6545, "%12.4f", "Scale"),
        contEdit(60, 6546, "%12.5g", "Constant"),
        contChoice(84, 6547, "Units"),
        contChoice(72, 6548, "Type:", "Stream|Equipment", "Measured object 3:"),
        contEdit(76, 6550, "%4.0f", "Number"),
        contEdit(64, 6551, "%4.0f", "Variable"),
        contEdit(68, 6552, "%12.4f", "Scale"),
    };
    return rows;
}

const std::vector<GenField>& contFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(contRows1());
    return fields;
}

// Items 1 to 20 lie at bytes 108 to 184, items 21 to 40 behind the engine's own floats.
const std::vector<GenField>& contFields2()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        for (int k = 1; k <= 40; ++k)
            f.push_back({unsigned(k <= 20 ? 104 + 4 * k : 228 + 4 * k), GenStore::Float,
                         GenTransfer::Text, 6559 + k, "%4.0f", 0, GenControl::Float});
        return f;
    }();
    return fields;
}

std::vector<std::string> contUnitCodes()
{
    return {"0  Internal unit",   "1  Mole/Mass",
            "2  Temperature",     "3  Delta temp",
            "4  Pressure",        "5  Delta Press",
            "6  Enthalpy",        "7  Work",
            "8  Liq vol rate",    "9  Vap vol rate",
            "10 Liq density",     "11 Vap density",
            "12 Entropy",         "13 Heating value/mass",
            "14 Viscosity",       "15 Therm. cond.",
            "16 Surface tension", "17 Area",
            "18 Length",          "19 Diameter",
            "20 Volume",          "21 U"};
}

} // namespace

bool InstallGenCONT()
{
    {
        auto t = gen::page(652, "Page 1", 300, 200);
        gen::layoutRows(t, contRows1(), 6, 20);
        AddGenTemplate(
            t, {
                   {6528, contUnitCodes()},
                   {6540, {"0 No operator", "1 Add", "2 Subtract", "3 Multiply", "4 Divide"}},
                   {6547, contUnitCodes()},
               });
    }
    {
        auto t = gen::page(656, "Page 2", 300, 200);
        t.controls.push_back(gen::label(7, 8, 200, "Optional User Specified Controller Loop"));
        for (std::size_t i = 0; i < contFields2().size(); ++i)
            t.controls.push_back(gen::edit(contFields2()[i].controlId, 7 + int(i % 10) * 28,
                                           26 + int(i / 10) * 16, 24));
        AddGenTemplate(t);
    }
    return BindGenDialog("DoCONTDlg", DoCONTDlg);
}

CONTPage1::CONTPage1()
    : GenPage(652, contFields1().data(), contFields1().size())
{}

CONTPage2::CONTPage2()
    : GenPage(656, contFields2().data(), contFields2().size())
{}

CONTSheet::CONTSheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Controller (CONT)", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

CONTSheet::~CONTSheet() = default;

} // namespace vq4

int DoCONTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::CONTSheet>(record, unitId, accessMode);
}

int DoCONTTest()
{
    return vq4::RunGenTest(DoCONTDlg, vq4::ContRecordSize);
}
