// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's jacket and coil dialogs and commands.
#include "previous/reactorkettle4/gui/ExchangerDlgs.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/Nka.h"
#include "editkit/gui/NkEdit.h"
#include "platform/Host.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/gui/BatchInputMenu.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vq4 {

namespace {

using namespace tav::res;

// Each row gives the first control id, the label, the edit type, the unit kind and the record
// item, plus a second label for radio pairs. Edit types are 0 for a positive number with a unit, 1
// pressure, 2 temperature, 3 a positive integer and 4 a pair of radios. The row order sets both
// the place on screen and the index into the dialog's values.
const std::vector<ExchangerField> JacketFields = {
    {4177, "Total volume", 0, 22, 68},
    {4178, "Height", 0, 8, 69},
    {4179, "Annulus width", 0, 8, 70},
    {4180, "Radial inlet", 4, 0, 71, "Tangential inlet"},
    {4182, "Inlet pipe diameter", 0, 8, 72},
    {4187, "Minimum area", 0, 11, 77},
    {4188, "Maximum area", 0, 11, 78},
    {4189, "Minimum volume", 0, 22, 79},
    {4190, "Maximum volume", 0, 22, 80},
    {4183, "Jacket pressure", 1, 20, 73},
    {4184, "Initial temperature", 2, 18, 74},
    {4185, "Heat loss coefficient", 0, 40, 75},
    {4186, "Heat loss area", 0, 11, 76},
    {4279, "Lehrer equations", 4, 0, 269, "Stein and Schmidt equations"},
    {4191, "Wet perimeter at liq/vap face", 0, 8, 81},
    {4192, "Cross area perpendicular to flow", 0, 11, 82},
    {4193, "Heat transfer coeff", 0, 40, 83},
    {4194, "Fouling factor", 0, 46, 84},
};
const std::vector<ExchangerField> ExtCoilFields = {
    {4195, "Coil height", 0, 8, 85},
    {4196, "Tube diameter", 0, 8, 86},
    {4197, "Ext. coil pressure", 1, 20, 87},
    {4198, "Initial temperature", 2, 18, 88},
    {4201, "Minimum area", 0, 11, 91},
    {4202, "Maximum area", 0, 11, 92},
    {4203, "Minumum volume", 0, 22, 93},
    {4204, "Maximum volume", 0, 22, 94},
    {4199, "Heat loss coefficient", 0, 40, 89},
    {4200, "Heat loss area", 0, 11, 90},
    {4205, "Wet perimeter at liq/vap face", 0, 8, 95},
    {4206, "Heat transfer coeff", 0, 40, 96},
    {4207, "Fouling factor", 0, 46, 97},
};
// "Coil turns" is the one integer here; its unit kind 0 means that no unit label is placed beside
// it.
const std::vector<ExchangerField> IntCoilFields = {
    {4208, "Coil length", 0, 8, 99},           {4209, "Coil diameter", 0, 8, 100},
    {4210, "Coil turns", 3, 0, 101},           {4211, "Coil height", 0, 8, 102},
    {4212, "Coil pitch", 0, 8, 103},           {4213, "Tube diameter", 0, 8, 104},
    {4214, "Heat transfer coeff", 0, 40, 105}, {4215, "Fouling factor", 0, 46, 106},
    {4217, "Int. coil pressure", 1, 20, 108},  {4218, "Initial temperature", 2, 18, 109},
    {4281, "Minimum area", 0, 11, 270},        {4282, "Maximum area", 0, 11, 271},
    {4283, "Minimum volume", 0, 22, 272},      {4284, "Maximum volume", 0, 22, 273},
};

// The three exchanger templates are generated from the field tables, which also drive the data
// exchange and the record transfer. A field added to a table thus appears in the dialog and is
// stored without further code.
const ResourceModule& exchangerResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("reactorkettle4_exchangers");
        // The three captions must stay in the order of the kinds (0 jacket, 1 external coil, 2
        // internal coil), because the dialog loads 32850 plus its kind.
        m.addString(32850, "Batch Reactor <%u> Jacket Connected to Inlet Stream %u");
        m.addString(32851, "Batch Reactor <%u> External Coil Connected to Inlet Stream %u");
        m.addString(32852, "Batch Reactor <%u> Internal Coil Connected to Inlet Stream %u");
        DialogTemplate t;
        t.id = HeatExchangeTypeDlg::TemplateId;
        t.caption = "For Inlet Stream";
        t.cx = 200;
        t.cy = 60;
        appendControl(t, HeatExchangeTypeDlg::IdJacket, Ctl::Radio, 10, 8, 80, 10,
                      CsTabStop | CsGroup, "Jacket");
        appendControl(t, HeatExchangeTypeDlg::IdExtCoil, Ctl::Radio, 100, 8, 80, 10, CsTabStop,
                      "External coil");
        appendControl(t, 998, Ctl::DefButton, 30, 38, 50, 14, CsTabStop, "&OK");
        appendControl(t, 999, Ctl::Button, 120, 38, 50, 14, CsTabStop, "&Cancel");
        m.addDialog(t);
        for (int kind = 0; kind < 3; ++kind) {
            DialogTemplate d;
            d.id = unsigned(ExchangerDlg::TemplateOf(kind));
            d.caption = kind == 0 ? "Jacket" : kind == 1 ? "External Coil" : "Internal Coil";
            const auto& fields = ExchangerDlg::Fields(kind);
            d.cx = 320;
            // Each field takes 14 units of height, with 20 above and 20 below: the jacket's 18
            // fields give 20 + 252 + 20 = 292.
            d.cy = 20 + 14 * int(fields.size()) + 20;
            int y = 6;
            for (const ExchangerField& f : fields) {
                // A radio pair shares one row, and its second button takes the next id. Field 4180
                // therefore also uses 4181, which no other field may have.
                if (f.edit == 4) {
                    appendControl(d, f.control, Ctl::Radio, 10, y, 140, 10, CsTabStop | CsGroup,
                                  f.label);
                    appendControl(d, f.control + 1, Ctl::Radio, 160, y, 150, 10, CsTabStop,
                                  f.second);
                } else {
                    appendControl(d, 65535, Ctl::Static, 8, y + 2, 140, 8, CsNone, f.label);
                    appendControl(d, f.control, Ctl::Edit, 150, y, 70, 12,
                                  CsBorder | CsTabStop | CsAutoHScroll, "");
                    // The unit label starts empty and carries the id 42001 plus the unit kind, so
                    // a length of kind 8 gets 42009. Fields of the same kind share that id.
                    if (f.unitKind != 0)
                        appendControl(d, 42001 + f.unitKind, Ctl::Static, 224, y + 2, 60, 8, CsNone,
                                      "");
                }
                y += 14;
            }
            appendControl(d, 998, Ctl::DefButton, 80, y + 4, 50, 14, CsTabStop, "&OK");
            appendControl(d, 999, Ctl::Button, 190, y + 4, 50, 14, CsTabStop, "&Cancel");
            m.addDialog(d);
        }
        return m;
    }();
    return module;
}

// Gives null for a missing list, a slot past the end, an empty slot or an object of another type,
// so callers need just one test.
StreamDataArray* exchangerSlot(NkObArray* list, int slot)
{
    return list && slot < list->GetSize() ? dynamic_cast<StreamDataArray*>(list->GetAt(slot))
                                          : nullptr;
}

unsigned exchangerUser(const StreamDataArray* s)
{
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    return id ? unsigned(id->m_userID) : 0u;
}

/// The text or index of a record's items into the dialog, and back.
void recordToDialog(const UnitOpDataArray& r, ExchangerDlg& d, int kind)
{
    const auto& fields = ExchangerDlg::Fields(kind);
    // The index i ties a field to its value in the dialog. Radios go to m_Radios; everything else
    // goes to m_Texts, also the numbers, which travel as text.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ExchangerField& f = fields[i];
        if (f.edit == 4)
            r.UnloadIntObj(d.m_Radios[i], BatchParam(f.item));
        else if (f.edit == 3)
            r.UnloadUIntObj(d.m_Texts[i], BatchParam(f.item));
        else
            r.UnloadFloatObj(d.m_Texts[i], BatchParam(f.item), 1);
    }
}

// Mirrors recordToDialog() and must branch in the same way, or a value would be stored as one type
// and looked for as another.
void dialogToRecord(const ExchangerDlg& d, UnitOpDataArray& r, int kind)
{
    const auto& fields = ExchangerDlg::Fields(kind);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ExchangerField& f = fields[i];
        if (f.edit == 4)
            r.LoadIntObj(BatchParam(f.item), d.m_Radios[i]);
        else if (f.edit == 3)
            r.LoadUIntObj(BatchParam(f.item), d.m_Texts[i]);
        else
            r.LoadFloatObj(BatchParam(f.item), d.m_Texts[i], 1);
    }
}

/// The slot list of item 66 or 98, or null.
NkObArray* slotList(UnitOpDataArray& data, unsigned item)
{
    // Null also covers an item that was never stored; exchangersCommand() then creates the list
    // when it has the first record to put in it.
    auto* set = dynamic_cast<Nka*>(data.GetData(item, 1));
    return set ? set->GetArray() : nullptr;
}

/// The command of the jackets and external coils (internal false) or the internal coils.
int exchangersCommand(
    bool internal, unsigned userID, UnitOpDataArray* data, NkObArray* inlets, NkObArray* outlets)
{
    const ResourceScope scope(&exchangerResources());
    if (!data)
        return 2;
    // Inlet slots 8 to 10 feed jackets and external coils, slots 11 and 12 internal coils. The
    // upper bound is exclusive and is cut down to the length of the inlet list, so a short or
    // missing list simply gives fewer passes.
    const int first = internal ? 11 : 8;
    const int top = std::min(inlets ? inlets->GetSize() : 0, internal ? 13 : 11);
    const unsigned item = internal ? 98u : 66u;
    const int slotCount = internal ? 2 : 3;
    bool error = false, pair = false;
    // This pass only checks the connections, before a dialog opens or data changes. Inlet i
    // belongs with outlet i - 6: inlet 8 with outlet 2, inlet 11 with outlet 5.
    for (int i = first; i < top; ++i) {
        StreamDataArray* in = exchangerSlot(inlets, i);
        if (!in)
            continue;
        if (!exchangerSlot(outlets, i - 6)) {
            char text[256];
            std::snprintf(text, sizeof text,
                          internal ? "There is no internal coil outlet\nstream corresponding to "
                                     "inlet\nstream --> %u\nPlease correct your flowSheet"
                                   : "There is no jacket outlet\nstream corresponding to inlet\n"
                                     "stream --> %u\nPlease correct your flowSheet",
                          exchangerUser(in));
            BeepMsgBox(text, 0, 0, 0);
            error = true;
        } else {
            pair = true;
        }
    }
    // Tested after the loop so that the user sees a message for each missing outlet and not just
    // for the first.
    if (error)
        return 2;
    if (!pair) {
        BeepMsgBox(internal ? "There are no streams connected\nto your internal coil inlets"
                            : "There are no streams connected\nto jacket/external coil inlets",
                   0, 0, 0);
        return 2;
    }
    int result = 1;
    for (int i = first; i < top; ++i) {
        const int j = i - first;
        // Fetched on each pass, because an earlier one may have created the list.
        NkObArray* list = slotList(*data, item);
        StreamDataArray* in = exchangerSlot(inlets, i);
        // An exchanger whose inlet is no longer connected loses its data. The slot is set to null
        // instead of being removed, since removal would shift the later exchangers to other
        // inlets.
        if (!in) {
            if (list && j < list->GetSize()) {
                delete list->GetAt(j);
                list->SetAt(j, nullptr);
            }
            continue;
        }
        auto* r =
            list && j < list->GetSize() ? dynamic_cast<UnitOpDataArray*>(list->GetAt(j)) : nullptr;
        int kind = 2;
        if (!internal) {
            // Jackets and external coils share these inlets, so the user says which one this is.
            // The stored type, item 67, is selected beforehand if there is a record.
            HeatExchangeTypeDlg type(exchangerUser(in), 2);
            if (r)
                r->UnloadIntObj(type.m_Type, BatchParam(67));
            result = type.DoModal();
            // Cancelling ends the whole command, here and after the next dialog. Exchangers
            // confirmed on earlier passes are already stored and stay so.
            if (result != 1)
                return result;
            kind = type.m_Type == 1 ? 1 : 0;
        }
        std::unique_ptr<ExchangerDlg> d;
        if (kind == 0)
            d = std::make_unique<JacketDlg>(userID, exchangerUser(in), 2);
        else if (kind == 1)
            d = std::make_unique<ExtCoilDlg>(userID, exchangerUser(in), 2);
        else
            d = std::make_unique<IntCoilDlg>(userID, exchangerUser(in), 2);
        // Jackets use items 68 to 84 and 269, external coils 85 to 97. If the type has been
        // changed, the old kind's values therefore do not turn up in the new dialog's fields.
        if (r)
            recordToDialog(*r, *d, kind);
        result = d->DoModal();
        if (result != 1)
            return result;
        // An existing record is updated in place and stays in its slot; a new one is made only
        // after the dialog was confirmed, so cancelling leaves nothing behind.
        auto* record = r ? r : new UnitOpDataArray;
        dialogToRecord(*d, *record, kind);
        // Internal coils have inlets and an item of their own, so their records need no type.
        if (!internal)
            record->LoadIntObj(BatchParam(67), kind);
        // The list gets its full size at once, 3 slots or 2, so that any j of this range can be
        // set. It is handed to the data inside an Nka and still used through this pointer.
        if (!list) {
            list = new NkObArray;
            list->SetSize(slotCount);
            data->AddData(new Nka(item, list));
        }
        if (!r)
            list->SetAt(j, record);
    }
    return result;
}

} // namespace

HeatExchangeTypeDlg::HeatExchangeTypeDlg(unsigned streamID, unsigned accessMode)
    : BaseDlg(TemplateId, accessMode, FocusWindow(), &exchangerResources())
    , m_streamID(streamID)
{}

bool HeatExchangeTypeDlg::OnInitDialog()
{
    const bool ok = BaseDlg::OnInitDialog();
    char caption[64];
    std::snprintf(caption, sizeof caption, "For Inlet Stream %u", m_streamID);
    setWindowTitle(caption);
    return ok;
}

void HeatExchangeTypeDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Radio(dx, IdJacket, m_Type);
}

void HeatExchangeTypeDlg::OnNotify(int id, tav::res::Notify code)
{
    // A click on either radio counts as the answer: the choice is read and the OK command, 998, is
    // run at once, without a further click on the button.
    if ((id == IdJacket || id == IdExtCoil) && code == tav::res::Notify::Clicked) {
        UpdateData(true);
        if (m_Type < 0)
            NkBeep(0x40);
        else
            OnCommand(998);
        return;
    }
    BaseDlg::OnNotify(id, code);
}

const std::vector<ExchangerField>& ExchangerDlg::Fields(int kind)
{
    // Any kind other than 0 or 1 is taken as the internal coil.
    return kind == 0 ? JacketFields : kind == 1 ? ExtCoilFields : IntCoilFields;
}

// The inputs that are disabled while a heat transfer coefficient is given: for the jacket the
// annulus width, wet perimeter, cross area and inlet pipe diameter, for the external coil the wet
// perimeter and tube diameter. The internal coil has none.
std::vector<int> ExchangerDlg::DependentsOf(int kind)
{
    if (kind == 0)
        return {4179, 4191, 4192, 4182};
    if (kind == 1)
        return {4205, 4196};
    return {};
}

// Both value lists are as long as the field table, so one index fits all three, though each field
// uses only one of the lists. Radios start at 0, the first option.
ExchangerDlg::ExchangerDlg(int kind, unsigned unitID, unsigned streamID, unsigned accessMode)
    : BaseDlg(unsigned(TemplateOf(kind)), accessMode, FocusWindow(), &exchangerResources())
    , m_Texts(Fields(kind).size())
    , m_Radios(Fields(kind).size(), 0)
    , m_kind(kind)
    , m_unitID(unitID)
    , m_streamID(streamID)
{}

void ExchangerDlg::coefficientRule()
{
    const int coefficient = CoefficientOf(m_kind);
    if (coefficient == 0)
        return;
    auto* e = itemAs<QLineEdit>(coefficient);
    // Blank text and "0" both count as not given and leave the dependent inputs enabled; "250"
    // disables them.
    const bool given = e && std::atof(e->text().toStdString().c_str()) != 0.0;
    for (int id : DependentsOf(m_kind))
        BatchEnableControl(item(id), !given);
}

bool ExchangerDlg::OnInitDialog()
{
    // The edits are attached before the base call moves the texts into them. Radio pairs, type 4,
    // need no special edit and pass through without a match.
    for (const ExchangerField& f : Fields(m_kind)) {
        if (f.edit == 0)
            (new NkPosFloatEdit(f.unitKind))->SubclassDlgItem(unsigned(f.control), this);
        else if (f.edit == 1)
            (new NkPressureEdit)->SubclassDlgItem(unsigned(f.control), this);
        else if (f.edit == 2)
            (new NkTemperatureEdit)->SubclassDlgItem(unsigned(f.control), this);
        else if (f.edit == 3)
            (new NkPosIntEdit)->SubclassDlgItem(unsigned(f.control), this);
    }
    AllowOnUpdateCommands(true);
    const bool ok = BaseDlg::OnInitDialog();
    // Must follow the base call: before it the coefficient's edit is still empty, and the
    // dependent inputs would stay enabled despite a stored coefficient.
    coefficientRule();
    char caption[160];
    std::snprintf(caption, sizeof caption, loadString(32850u + unsigned(m_kind)).c_str(), m_unitID,
                  m_streamID);
    setWindowTitle(caption);
    return ok;
}

void ExchangerDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    const auto& fields = Fields(m_kind);
    // Integers go through the plain text exchange, while the numbers with units, types 0 to 2, go
    // through the one made for these edits.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ExchangerField& f = fields[i];
        if (f.edit == 4)
            tav::res::DDX_Radio(dx, f.control, m_Radios[i]);
        else if (f.edit == 3)
            tav::res::DDX_Text(dx, f.control, m_Texts[i]);
        else
            DDX_NkEditText(dx, f.control, m_Texts[i]);
    }
}

void ExchangerDlg::OnNotify(int id, tav::res::Notify code)
{
    // The rule is applied again at each change of the coefficient's text, so the dependent inputs
    // follow while the user types. The notification ends here and is not passed to the base class.
    if (id == CoefficientOf(m_kind) && code == tav::res::Notify::Change) {
        coefficientRule();
        return;
    }
    BaseDlg::OnNotify(id, code);
}

// This command and the next differ only in the flag, which selects the inlet range, the item and
// the dialogs in exchangersCommand().
int BatchJacketsCommand(unsigned userID,
                        const std::string&,
                        UnitOpDataArray* data,
                        NkObArray* inlets,
                        NkObArray* outlets)
{
    return exchangersCommand(false, userID, data, inlets, outlets);
}

int BatchIntCoilsCommand(unsigned userID,
                         const std::string&,
                         UnitOpDataArray* data,
                         NkObArray* inlets,
                         NkObArray* outlets)
{
    return exchangersCommand(true, userID, data, inlets, outlets);
}

} // namespace vq4
