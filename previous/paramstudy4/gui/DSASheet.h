// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The study sheet: the page of the independent and parameter variables, the page of step rows
/// and five pages of two dependent variables each, with the ID edits that check the streams and
/// unit operations typed into them.
#pragma once

#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/streamkit4/gui/StreamIDComboBoxes.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <QRect>

#include <memory>
#include <string>

class NkDataArray;

namespace vq4 {

class DSASheet;

/// A stream ID edit: leaving it with the ID of no stream shows 43756.
class SAStreamIDEdit : public NkPosIntEdit
{
public:
    /// False (after the message) when the text names no stream.
    bool CheckID() const;
};

/// A unit-operation ID edit: leaving it with the ID of no unit shows 43757; an existing unit's
/// cross-reference list is reloaded by its page.
class SAUnitOpIDEdit : public NkPosIntEdit
{
public:
    /// The record ID of the unit named (0 after the message when there is none, or no number).
    unsigned CheckID() const;
};

/// The control numbers of one variable on a page.
struct SAVarIds
{
    int radio; ///< the first of three radios: Not Used, Stream, UnitOp
    int idCaption, streamID, unitID, valueCaption, streamCombo, xrefCombo, varNumber, unitCaption,
        unitCombo, label;
    int cfrCombo; ///< the component-flow unit (dependent variables only; 0 none)
    int scale;    ///< the scale factor (dependent variables only; 0 none)
};

/// One variable of a page: its transfer fields, its controls and its unit's cross-reference
/// list.
class SAPageVar
{
public:
    SAPageVar(const SAVarIds& ids, bool dependent, int startType);
    ~SAPageVar();
    SAPageVar(const SAPageVar&) = delete;
    SAPageVar& operator=(const SAPageVar&) = delete;

    SAVarControls Controls();

    /// Puts the variable's combos and edits in the page's controls.
    void Subclass(tav::res::ResourceDialog* page);
    /// The fields into the controls, or the controls into the fields.
    void Exchange(tav::res::DataExchange& dx);
    /// The unit's cross-reference list for a record ID (none for a missing unit); the combo is
    /// refilled.
    void LoadXRefArray(unsigned recID);
    /// Shows the controls of the object type; the rectangles of the controls whose visibility
    /// changed are added to area.
    void UpdateControls(tav::res::ResourceDialog* page, QRect& area);
    void UpdateStreamValueIDControls(tav::res::ResourceDialog* page, QRect& area);
    void UpdateUnitOpControls(tav::res::ResourceDialog* page, QRect& area);

    SAVarIds ids;
    bool dependent;
    int objType;
    unsigned recID = 0;
    unsigned valueID = 0;
    int euSelection = -1;
    std::string scaleText;
    std::string labelText;
    NkDataArray* xref = nullptr;

    std::unique_ptr<NkComboBox> streamCombo;
    UnitOpDataXRefComboBox xrefCombo;
    UnitOpUnitkitComboBox unitCombo;
    UnitkitComboBox cfrCombo;
    SAStreamIDEdit streamEdit;
    SAUnitOpIDEdit unitEdit;
    NkPosIntEdit numberEdit;
    NkPosFloatEdit scaleEdit;
};

/// The independent and parameter variables.
class DSAIndepVars : public BasePage
{
public:
    enum : int
    {
        IDD = 286,
    };
    DSAIndepVars();

    void ReloadUnitOpXRefArray(unsigned recID, int controlID);
    void LoadIndepUnitOpXRefArray(unsigned recID);
    void LoadParamUnitOpXRefArray(unsigned recID);
    void UpdateIndepControls(QRect& area);
    void UpdateIndepUnitOpControls(QRect& area);
    void UpdateParamControls(QRect& area);
    void UpdateParamUnitOpControls(QRect& area);
    void OnClickedIndepObjType();
    void OnClickedParamObjType();
    /// The independent variable's "Not Used" cannot be chosen.
    void OnUpdateIndepNotUsed();

    /// The object-type radios, the ID edits left and the stream-value choices.
    void OnNotify(int id, tav::res::Notify code) override;
    /// The fields into the controls again (a study given to a page that is already built).
    void ReloadControls();

    SAPageVar m_indep;
    SAPageVar m_param;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// Two dependent variables.
class DSADepPage : public BasePage
{
public:
    enum : int
    {
        IDD = 288,
    };
    DSADepPage(unsigned first, unsigned second);

    void ReloadUnitOpXRefArray(unsigned recID, int controlID);
    void LoadDep1UnitOpXRefArray(unsigned recID);
    void LoadDep2UnitOpXRefArray(unsigned recID);
    void UpdateDep1Controls(QRect& area);
    void UpdateDep1StreamValueIDControls(QRect& area);
    void UpdateDep1UnitOpControls(QRect& area);
    void UpdateDep2Controls(QRect& area);
    void UpdateDep2StreamValueIDControls(QRect& area);
    void UpdateDep2UnitOpControls(QRect& area);
    void OnClickedDep1ObjType();
    void OnSelchangeDep1StreamValueIDComboBox();
    void OnClickedDep2ObjType();
    void OnSelchangeDep2StreamValueIDComboBox();

    unsigned m_first;
    unsigned m_second;
    SAPageVar m_dep1;
    SAPageVar m_dep2;

    void OnNotify(int id, tav::res::Notify code) override;
    void ReloadControls();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// The five step rows.
class DSAIndepSteps : public BasePage
{
public:
    enum : int
    {
        IDD = 287,
        IdIndepGroup = 1677,
        IdParamGroup = 1678,
        FirstEdit = 1679,
    };
    DSAIndepSteps();

    void SetParentSheet(DSASheet* sheet) { m_sheet = sheet; }
    /// The page is shown: adapted to the variables, its group titles show their units.
    bool OnSetActive();
    /// The transfer records of the rows.
    SASeqControls Row(int row);
    /// The control number of a row's column (0 from, 1 to, 2 steps, 3 value, 4 increment); 0
    /// for row 1's increment.
    static int EditID(int row, int column);

    /// The engineering-unit types of the independent and the parameter variable (0 not set).
    int m_indepType = 0;
    int m_paramType = 0;
    std::string m_texts[5][5];

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    DSASheet* m_sheet = nullptr;
    std::unique_ptr<NkEdit> m_edits[5][5];
};

/// The sheet of a study.
class DSASheet : public BaseSheet
{
public:
    DSASheet(const std::string& title, unsigned accessMode);
    ~DSASheet() override;

    /// Adapts the steps page to the variables chosen on the first page.
    void UpdateStepControls(DSAIndepSteps* steps);

    DSAIndepVars m_indepVars;
    DSAIndepSteps m_indepSteps;
    DSADepPage m_depPages[5];

private:
    void OnInitDialog();
    int m_lastPage = 0;
};

} // namespace vq4
