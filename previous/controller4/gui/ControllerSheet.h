// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The controller's input sheet: its mode; the feed-forward objects (set, "Equal to" #1 and #2);
/// the feedback objects (adjusted, "Until" #1 and #2, "Is equal to") and the search's
/// parameters; the units of the feedback loop.
#pragma once

#include "previous/controller4/ControllerSheetMembers.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <string>

class NkDataArray;

namespace vq4 {

class NkComboBox;
class UnitOpDataXRefComboBox;
class UnitOpUnitkitComboBox;

/// A stream's user id: a number that no stream has is told (43756) when the field is left.
class StreamIDEdit : public NkPosIntEdit
{
public:
    /// Whether the number names a stream (0 does: none).
    bool CheckUserID() const;
};

/// A unit's user id: a number that no unit has is told (43757) when the field is left.
class UnitOpIDEdit : public NkPosIntEdit
{
public:
    /// The unit's record id, 0 for none or an unknown number (told).
    unsigned CheckUserID() const;
};

/// One object of a page: stream or unit, its id, its variable and units, its scale factor.
struct ObjectGroupIDs
{
    int stream, unitOp, label1, streamID, unitID, label2, streamList, unitList, number, label3,
        unitUnits, compUnits, scale;
};

class ObjectGroup
{
public:
    ObjectGroup(const ObjectGroupIDs& ids, bool settable);
    ~ObjectGroup();
    ObjectGroup(const ObjectGroup&) = delete;
    ObjectGroup& operator=(const ObjectGroup&) = delete;

    void create(tav::res::ResourceDialog* page);
    void load(const ControllerSheetObject& o);
    void save(ControllerSheetObject& o);
    /// The controls of the kind shown, the others hidden.
    void layout();
    bool owns(int id) const;
    void onNotify(int id, tav::res::Notify code);
    void enable(bool on);
    int kind() const { return m_kind; }

private:
    bool loadUnitList(unsigned recID);
    unsigned variable() const;

    ObjectGroupIDs m_ids;
    bool m_settable;
    tav::res::ResourceDialog* m_page = nullptr;
    int m_kind = -1;
    unsigned m_listRec = 0;
    NkDataArray* m_xref = nullptr;
    NkComboBox* m_streamList = nullptr;
    UnitOpDataXRefComboBox* m_unitList = nullptr;
    UnitOpUnitkitComboBox* m_unitUnits = nullptr;
    StreamIDEdit* m_streamID = nullptr;
    UnitOpIDEdit* m_unitID = nullptr;
};

class ControllerSheet;

class ModePage : public BasePage
{
public:
    ModePage();
    ControllerSheet* m_sheet = nullptr;
    static constexpr unsigned TemplateId = 24229;
    enum : int
    {
        IdOff = 12000,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;
};

/// The feed-forward page (set, #1, #2 and the operator) or the first feedback page.
class ObjectsPage : public BasePage
{
public:
    ObjectsPage(unsigned templateId, int firstID, bool feedback);
    ControllerSheet* m_sheet = nullptr;
    ObjectGroup m_target, m_first, m_second;
    int operatorID() const { return m_first0 + 25; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void enableSecond();
    int m_first0;
    bool m_feedback;
};

class FBPage2 : public BasePage
{
public:
    FBPage2();
    ControllerSheet* m_sheet = nullptr;
    ObjectGroup m_target;
    static constexpr unsigned TemplateId = 24232;
    enum : int
    {
        IdConstant = 12081,
        IdStream = 12082,
        IdFixedValue = 12085,
        IdFixedUnits = 12086,
        IdNewton = 12098,
        IdMinimum = 12100,
        IdMaximum = 12101,
        IdMinUnits = 12102,
        IdMaxUnits = 12103,
        IdRelStep = 12104,
        IdMaxChange = 12105,
        IdSignFlag = 12106,
        IdStartLoop = 12107,
        IdTolerance = 12108,
        IdIterations = 12109,
        IdBrackets = 12110,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void layoutTarget();
    int m_targetKind = -1;
};

class FBLoopIDsPage : public BasePage
{
public:
    FBLoopIDsPage();
    ControllerSheet* m_sheet = nullptr;
    static constexpr unsigned TemplateId = 24233;
    enum : int
    {
        IdFirstLoop = 12200,
        IdAutoFill = 12240,
        IdClear = 12241,
    };
    /// Auto Fill and Clear all IDs.
    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void enableButtons();
};

class ControllerSheet : public UnitOpSheet
{
public:
    ControllerSheet(unsigned userID, const std::string& label, ControllerSheetMembers* members);
    void AddPages();
    /// The tabs of the mode: 2100 off, 2101 feed-forward, 2102 feedback.
    void OnModeMessage(unsigned message);
    /// The loop's unit user ids from the flowsheet's topology (message 32797); empty when the
    /// objects do not name one.
    std::vector<unsigned> AutoFillLoop();
    /// The adjusted object's unit class (message 32798), and its component class or -1 (32799).
    int AdjustUnits() const;
    int AdjustComponentUnits() const;

    ControllerSheetMembers* m_members;
    ModePage m_mode;
    ObjectsPage m_ff;
    ObjectsPage m_fb1;
    FBPage2 m_fb2;
    FBLoopIDsPage m_loop;
};

} // namespace vq4

extern "C" int ControllerInputSheet(unsigned userID,
                                    const std::string& label,
                                    vq4::ControllerSheetMembers* members);
