// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ramp controller's input dialog: the controlled stream or unit operation and its variable,
/// and the schedule of up to 20 times and values.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/rampcontrol4/RampDlgMembers.h"

#include <memory>
#include <string>

class NkDataArray;

namespace vq4 {

class StreamDataIDComboBox;
class UnitOpDataXRefComboBox;
class UnitOpUnitkitComboBox;

class rampcontrol4Dlg : public BaseDlg
{
public:
    rampcontrol4Dlg(unsigned userID, const std::string& label);
    ~rampcontrol4Dlg() override;
    RampDlgMembers m_members;

    static constexpr unsigned TemplateId = 129;
    enum : int
    {
        IdDisabled = 12340,
        IdStream = 12341,
        IdUnitOp = 12342,
        IdIDLabel = 12343,
        IdStreamID = 12344,
        IdUnitID = 12345,
        IdVarLabel = 12346,
        IdStreamVar = 12347,
        IdUnitVar = 12348,
        IdUnitVarNumber = 12349,
        IdUnitsLabel = 12350,
        IdUnitUnits = 12351,
        IdValueUnits1 = 12352,
        IdValueUnits2 = 12353,
        IdFirstTime = 12354, ///< time of point k at 12354 + 2k, its value at 12355 + 2k
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    /// The controls of the mode shown, the others hidden; the unit texts rewritten.
    void layout();
    void unitTexts();
    /// The unit's variables, as the list of the dialog shows them; false without a list.
    bool loadUnitList(unsigned recID);
    /// Leaving an ID edit: a number of no stream (unit) is refused and the focus kept.
    bool checkID(int id);

    int m_mode = 0;
    unsigned m_listRec = 0;
    NkDataArray* m_xref = nullptr;
    StreamDataIDComboBox* m_streamVar = nullptr;
    UnitOpDataXRefComboBox* m_unitVar = nullptr;
    UnitOpUnitkitComboBox* m_unitUnits = nullptr;
};

} // namespace vq4

extern "C" int
RampInputDialog(unsigned userID, const std::string& label, vq4::RampDlgMembers* members);
