// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PID controller's input sheet: the measured object, set point and cascade on page 1, the
/// controller's and sensor's settings on page 2, the run-time plot on page 3.
#pragma once

#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/pidcontrol4/PIDSheetMembers.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <string>

// Declares a property sheet with three pages that edits the data of one PID controller.
// PIDInputSheet is the entry point and takes the PIDSheetMembers record to edit. Each page reaches
// that data through its own m_members pointer, which starts null and is public so that code
// outside the page can set it; it must be set before the page reads or writes a setting.
// OnInitDialog prepares a page and DoDataExchange moves values between its controls and the data,
// while page 1 also handles control notifications.
class NkDataArray;

namespace vq4 {

class CompIDComboBox;
class StreamDataIDComboBox;
class UnitOpDataXRefComboBox;

class PIDCPage1 : public BasePage
{
public:
    PIDCPage1();
    ~PIDCPage1() override;
    PIDSheetMembers* m_members = nullptr;

    /// The page's template (the plug-in's dialog 129), numbered apart in the resource chain.
    static constexpr unsigned TemplateId = 24135;
    enum : int
    {
        IdSwitch = 4700,
        IdCascade = 4701,
        IdTrayNo = 4704,
        IdOtherID = 4705,
        IdSetPoint = 4710,
        IdStream = 4714,
        IdUnitOp = 4715,
        IdStreamID = 4716,
        IdUnitID = 4717,
        IdPrimary = 4760,
        IdStreamVar = 4762,
        IdUnitVar = 4763,
        IdComponent = 4764,
        IdIDLabel = 4765,
        IdUnitText = 4766,
        IdJacket = 4767,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void layout();
    bool loadUnitList(unsigned recID);
    bool checkID(int id);
    int m_kind = 0;
    int m_units = 0;
    unsigned m_listRec = 0;
    // These four pointers start null, so a handler that can run before they are assigned must test
    // them first.
    NkDataArray* m_xref = nullptr;
    StreamDataIDComboBox* m_streamVar = nullptr;
    UnitOpDataXRefComboBox* m_unitVar = nullptr;
    CompIDComboBox* m_component = nullptr;
};

class PIDCPage2 : public BasePage
{
public:
    PIDCPage2();
    PIDSheetMembers* m_members = nullptr;
    static constexpr unsigned TemplateId = 24136;
    // The numbers interleave with those of page 1 (4710 is there, 4711 here), and no value is used
    // twice across the three pages; keep it so when adding one.
    enum : int
    {
        IdPropBand = 4706,
        IdIntegral = 4707,
        IdDerivative = 4708,
        IdBias = 4709,
        IdErrorFlag = 4711,
        IdDeltaTime = 4713,
        IdSumErr = 4720,
        IdError = 4721,
        IdOutput = 4722,
        IdLinear = 4723,
        IdXMin = 4725,
        IdXMax = 4726,
        IdIMin = 4727,
        IdIMax = 4728,
        IdNoLimit = 4729,
        IdLower = 4732,
        IdUpper = 4733,
        IdTotalTime = 4734,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

class PIDCPage3 : public BasePage
{
public:
    PIDCPage3();
    PIDSheetMembers* m_members = nullptr;
    static constexpr unsigned TemplateId = 24137;
    // The values 4738 to 4741 and 4743 to 4746 have no name here; check the template before giving
    // one of them to a new control.
    enum : int
    {
        IdFirstSave = 4737,
        IdFirstPlot = 4742,
        IdFrequency = 4747,
        IdYMin = 4748,
        IdYMax = 4749,
        IdPlotOn = 4750,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

class PIDSheet : public UnitOpSheet
{
public:
    PIDSheet(unsigned userID, const std::string& label);
    void AddPages();
    // The pages are held by value, so they exist before AddPages runs and die with the sheet; a
    // pointer to a page must not outlive it.
    PIDCPage1 m_page1;
    PIDCPage2 m_page2;
    PIDCPage3 m_page3;
};

} // namespace vq4

// The name has C linkage but the label is a C++ string, so a caller must be C++ built with a
// matching standard library.
extern "C" int
PIDInputSheet(unsigned userID, const std::string& label, vq4::PIDSheetMembers* members);
