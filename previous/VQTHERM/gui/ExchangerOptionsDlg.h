// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger options dialog: the process side, the utility side's pressure drop, the
/// process inlet pressure, what the utility side fixes and, for reboilers, what the process
/// side fixes. It edits an options record the caller fills from the exchanger unit's block.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <array>
#include <memory>
#include <string>

namespace vq4::hx {

/// The options record, in this order (stored units).
struct ExchangerOptions
{
    short processSide = 0; ///< 0 tube side, 1 shell side
    double utilityPressureDrop = 0;
    double processInletPressure = 0;
    short utilityMode = 0; ///< 1 fix flow, 2 fix outlet temperature, 3 fix outlet vapour fraction
    double utilityOutletTemperature = 0;
    double utilityOutletVapourFraction = 0;
    short reboilerMode = 0; ///< 2 fix outlet temperature, 3 fix outlet vapour fraction
    double processOutletTemperature = 0;
    double processOutletVapourFraction = 0;
};

class ExchangerOptionsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 1172,
        IdTubeSide = 12720,
        IdDropEdit = 12722,
        IdInletPressure = 12723,
        IdFixFlow = 12724,
        IdFixTemperature = 12725,
        IdFixVapour = 12726,
        IdUtilityTemperature = 12727,
        IdUtilityVapour = 12728,
        IdReboilerTemperature = 12729,
        IdReboilerVapour = 12730,
        IdProcessTemperature = 12731,
        IdProcessVapour = 12732,
    };
    ExchangerOptionsDlg(unsigned unitId, unsigned accessMode);
    ~ExchangerOptionsDlg() override;

    /// 12722, 12723, 12727, 12728, 12731, 12732.
    std::array<std::string, 6> m_texts;
    int m_processSide = -1, m_utilityMode = -1, m_reboilerMode = -1;
    /// Enable "Outlet Temperature", "Vapor Fraction" and the two process outlet edits.
    std::array<int, 4> m_reboilerFlags {1, 1, 1, 1};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void utilityVapourUpdated();
    void setGroupState(int firstEdit, int secondEdit, bool firstWritable, bool secondWritable);
    std::array<std::unique_ptr<vq4::NkEdit>, 6> m_edits;
    unsigned m_unitId;
};

/// 1 when the user pressed OK (the record written back), else 0. `exchangerType` is the unit's
/// case kind: the reboiler mode can be chosen only for kinds 3 and 5.
int DoExchangerOptionsDlg(ExchangerOptions* options,
                          unsigned unitId,
                          unsigned accessMode,
                          int exchangerType);

} // namespace vq4::hx
