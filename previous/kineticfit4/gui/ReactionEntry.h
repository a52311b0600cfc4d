// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reactions of the loaded analysis: the units of the rate equations with the number of
/// reactions, then reaction by reaction its kinetic constants and its components' terms.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

/// The kinetic constants of one reaction, as texts.
class RKxnDlg : public BaseDlg
{
public:
    RKxnDlg(unsigned captionId, unsigned reaction);
    ~RKxnDlg() override;

    std::string m_frequencyFactor;
    std::string m_activationEnergy;
    std::string m_beta;
    std::string m_heatOfReaction;
    std::string m_xExponent;
    std::string m_yExponent;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    unsigned m_captionId;
    unsigned m_reaction;
};

/// The number of reactions and the unit options of the rate equations.
class REUDlg : public BaseDlg
{
public:
    REUDlg();
    ~REUDlg() override;

    std::string m_reactions;
    int m_timeUnits = 0;
    int m_volumeUnits = 0;
    int m_heatUnits = 0;
    int m_moleUnits = 0;
    std::string m_referenceTemperature;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
};

/// The rate-equation units dialog on the loaded analysis; stores and saves on OK. The result of
/// the dialog (1 for OK).
int EditRateEquationUnits();
/// Every reaction's kinetic constants and component terms; saves the analysis at the end.
int EditReactionKinetics();
/// Main-menu operation 5: the units, then on OK the kinetics.
void EditReactionSpecifications();

} // namespace vq4
