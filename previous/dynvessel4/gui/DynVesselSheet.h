// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's input sheet: five pages (vessel, outlets, relief device, recording and
/// plotting, calculated results) over the members the plug-in fills from the unit's parameters,
/// with the enabling rules of the vessel's options and the buttons of its charges.
#pragma once

#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/dynvessel4/DynVesselDlgMembers.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

class NkEdit;

/// One control of a page: its id, its kind, the parameter it shows and how.
struct VesselSheetControl
{
    enum Kind
    {
        TypedEdit,
        PlainEdit,
        Radio, ///< the first button of a group; count buttons
        List,
        Check,
    };
    int id;
    Kind kind;
    unsigned key;
    int edit;      ///< 0 positive real, 1 real, 2 pressure, 3 temperature, 4 positive integer
    int unitLabel; ///< the unit label's control (42001 + class), 0 for none
    int count;     ///< buttons of a radio group
};

class DynVesselSheet;

/// A page of the sheet: its controls exchanged with the sheet's members.
class VesselSheetPage : public BasePage
{
public:
    VesselSheetPage(unsigned templateId, DynVesselSheet& sheet);
    ~VesselSheetPage() override;
    void OnCommand(int id) override;
    /// Enables or disables a control; a disabled edit keeps its text.
    void Enable(int id, bool on);
    void SetText(int id, const std::string& text);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    DynVesselSheet& m_sheet;
    std::vector<std::unique_ptr<NkEdit>> m_edits;
};

/// The five pages: the vessel (template 129), its outlets (130), the relief device (131), what
/// is recorded and plotted (132) and the calculated results (133).
class VesselSpecPage : public VesselSheetPage
{
public:
    explicit VesselSpecPage(DynVesselSheet& sheet);
};
class VesselOutletPage : public VesselSheetPage
{
public:
    explicit VesselOutletPage(DynVesselSheet& sheet);
};
class ReliefDevicePage : public VesselSheetPage
{
public:
    explicit ReliefDevicePage(DynVesselSheet& sheet);
};
class RecordPlotPage : public VesselSheetPage
{
public:
    explicit RecordPlotPage(DynVesselSheet& sheet);
};
class VesselResultsPage : public VesselSheetPage
{
public:
    explicit VesselResultsPage(DynVesselSheet& sheet);
};

class DynVesselSheet : public UnitOpSheet
{
public:
    enum : unsigned
    {
        SpecPage = 129,
        OutletPage = 130,
        ReliefPage = 131,
        RecordPage = 132,
        ResultsPage = 133,
    };
    enum : int
    {
        IdInitialCharge = 4642,
        IdCurrentCharge = 4670,
        IdVertical = 4606,
        IdEllipsoidal = 4608,
        IdHemispherical = 4609,
        IdTorispherical = 4610,
        IdConical = 4611,
        IdFlat = 4612,
        IdDiameter = 4602,
        IdHeadRatio = 4604,
        IdConeDiameter = 4605,
        IdKeepPressure = 4615,
        IdCalculatePressure = 4616,
        IdFixedPressure = 4617,
        IdInitialPressure = 4619,
        IdIsothermal = 4613,
        IdNonIsothermal = 4614,
        IdTemperature = 4620,
        IdHeatDuty = 4618,
        IdMaintainLevel = 4624,
        IdLightLevel = 4625,
        IdHeavyLevel = 4626,
        IdLightRate = 4629,
        IdLightUnit = 4630,
        IdHeavyRate = 4631,
        IdHeavyUnit = 4632,
        IdPlotCharge = 4665,
    };
    DynVesselSheet(unsigned userID,
                   const std::string& label,
                   VesselSheetMembers& members,
                   unsigned (*chargeID)(void*, unsigned),
                   void* context);
    ~DynVesselSheet() override;

    VesselSheetMembers& m_members;
    VesselSpecPage m_spec;
    VesselOutletPage m_outlets;
    ReliefDevicePage m_relief;
    RecordPlotPage m_record;
    VesselResultsPage m_results;
    /// The enable flags of the dependent edits, by control id.
    bool IsEnabled(int id) const;
    void SetEnabled(int id, bool on);
    /// The controls of a page.
    static const std::vector<VesselSheetControl>& Controls(unsigned page);
    /// A click on a control of a page.
    void OnClick(VesselSheetPage& page, int id);
    /// Shows a charge record in the stream dialog.
    void ShowCharge(bool current);

private:
    unsigned (*m_chargeID)(void*, unsigned);
    void* m_context;
    std::vector<int> m_disabled;
};

} // namespace vq4

extern "C" int DynVesselInputSheet(unsigned userID,
                                   const std::string& label,
                                   vq4::VesselSheetMembers* members,
                                   unsigned (*chargeID)(void* context, unsigned key),
                                   void* context);
