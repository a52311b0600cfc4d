// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The membrane module's input dialog: the calculation type, the surface area, the key
/// component and its concentration, the residue pressure drop, the permeate pressure and the
/// permeances (p/l values in gpu) of the job's first 25 components.
#pragma once

#include "previous/KelnorADD1/MembraneDlgMembers.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

class MembraneDlg : public BaseDlg
{
public:
    MembraneDlg(unsigned userID, const std::string& label);

    MembraneDlgMembers m_members;

    static constexpr unsigned TemplateId = 129;
    enum : int
    {
        IdCalcType = 1000,
        IdArea = 1001,
        IdKeyComponent = 1002,
        IdConcentration = 1003,
        IdPressureDrop = 1004,
        IdPermeatePressure = 1005,
        IdFirstPermeance = 1006, ///< to 1030
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

} // namespace vq4

extern "C" int
MembraneInputDialog(unsigned userID, const std::string& label, vq4::MembraneDlgMembers* members);
