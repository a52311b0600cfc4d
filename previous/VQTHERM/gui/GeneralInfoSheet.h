// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The general information sheet of the previous exchanger module: calculation mode, TEMA class
/// and types, process names and types, allowed pressure drops, fouling factors and velocity
/// limits on the first page; heat-transfer and pressure-drop methods, orientation and message
/// level on the second. It edits the General block in place.
#pragma once

#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <array>
#include <memory>
#include <string>

namespace vq4::hx {

class GeneralSpecPage : public BasePage
{
public:
    enum : int
    {
        IDD = 1189,
        IdMode = 12890,
        IdTemaClass = 12892,
        IdFrontHead = 12893,
        IdShellType = 12894,
        IdRearHead = 12895,
        IdTubeName = 12896,
        IdShellName = 12897,
        IdTubeProcess = 12898,
        IdShellProcess = 12899,
        IdFirstReal = 12900,
        IdStartCurrent = 13385,
        IdStartDefault = 13386,
        IdStartGroup = 13387,
    };
    /// The eight reals 12900 to 12907 in control order: drops, fouling factors, velocities, the
    /// length ratio and the hidden coefficient.
    static constexpr int RealCount = 8;
    GeneralSpecPage();
    ~GeneralSpecPage() override;

    std::array<int, 5> m_lists {-1, -1, -1, -1, -1}; ///< mode, class, front, shell, rear
    std::string m_tubeName, m_shellName;
    int m_tubeProcess = -1, m_shellProcess = -1;
    std::array<std::string, RealCount> m_reals;
    int m_designStart = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    void OnModeChange();
    std::array<std::unique_ptr<NkPosFloatEdit>, RealCount> m_edits;
};

class GeneralMethodsPage : public BasePage
{
public:
    enum : int
    {
        IDD = 1191,
        IdHorizontal = 13300,
        IdVertical = 13301,
        IdOrientationBox = 13302,
        IdTubeLaminar = 12915,
        IdShellSingle = 12910,
        IdMulticomponent = 12913,
        IdWarningLevel = 13303,
        IdLoadDefaults = 13384,
    };
    GeneralMethodsPage();
    ~GeneralMethodsPage() override;

    /// Single phase, laminar and turbulent condensation (12910 to 12912).
    std::array<int, 3> m_shellMethods {-1, -1, -1};
    int m_multicomponent = 0;
    /// 12915 to 12920.
    std::array<int, 6> m_tubeMethods {-1, -1, -1, -1, -1, -1};
    int m_orientation = -1;
    int m_warningLevel = 0;
    /// Whether the two orientation buttons are enabled.
    int m_horizontalEnabled = 0, m_verticalEnabled = 0;

    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    void OnLoadDefaultMethods();
    void applyOrientationState();
};

class GeneralInfoSheet : public UnitOpSheet
{
public:
    GeneralInfoSheet(unsigned unitId, unsigned accessMode);
    ~GeneralInfoSheet() override;
    /// Adds the two pages; a page is built as it is added, so its members are filled first.
    void AddPages();

    GeneralSpecPage m_spec;
    GeneralMethodsPage m_methods;
};

/// Runs the sheet on the General block: 1 when the user closed it with OK (the block written
/// back), else 0.
int DoGeneralInfoSheet(void* general, unsigned unitId, unsigned accessMode);

/// The resources of the module's windows: the dialog templates.
tav::res::ResourceHandle exchangerDialogResources();

} // namespace vq4::hx
