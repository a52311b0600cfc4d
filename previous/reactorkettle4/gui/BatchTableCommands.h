// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's input commands of tables: the reaction kinetics (the constants of each
/// reaction, then its components' coefficients in a grid) and the temperature and heat-duty
/// profiles (their steps and entry modes, then the grid of steps), with their set-up dialogs.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

class NkObArray;

namespace vq4 {

class UnitOpDataArray;

/// The four constants of one reaction's rate equation, as texts.
class KineticsDlg : public BaseDlg
{
public:
    enum : int
    {
        TemplateId = 131,
        IdFreqFactor = 4126,
        IdActEnergy = 4127,
        IdBeta = 4128,
        IdHeatOfReaction = 4129,
    };
    KineticsDlg(unsigned captionId, unsigned reaction);

    std::string m_FreqFactor, m_ActEnergy, m_Beta, m_HeatOfReaction;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    unsigned m_captionId;
    unsigned m_reaction;
};

/// The number of steps of a profile and whether its times and values are entered as changes.
class ProfileStepsDlg : public BaseDlg
{
public:
    enum : int
    {
        TemplateId = 132,
        IdSteps = 4130,
        IdTimeAbsolute = 4131,
        IdValueAbsolute = 4133,
    };
    explicit ProfileStepsDlg(unsigned captionId);

    std::string m_Steps;
    int m_TimeMode = -1;
    int m_ValueMode = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    unsigned m_captionId;
};

/// A feed's schedule: its units (rates 0-2, amounts 3-5), steps and entry modes, kept
/// consistent (a rate unit with rates, an amount unit with cumulative amounts).
class FeedScheduleDlg : public BaseDlg
{
public:
    enum : int
    {
        TemplateId = 140,
        IdUnits = 4219,
        IdSteps = 4220,
        IdTimeAbsolute = 4131,
        IdRate = 4133,
        IdCumulative = 4134,
    };
    explicit FeedScheduleDlg(unsigned streamID);

    int m_Units = -1;
    std::string m_Steps;
    int m_TimeMode = -1;
    int m_ValueMode = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    unsigned m_streamID;
    bool m_transferring = false;
};

/// A product draw's schedule: its units, number of rate changes and entry modes.
class DrawScheduleDlg : public BaseDlg
{
public:
    enum : int
    {
        LiquidTemplateId = 141,
        VapourTemplateId = 142,
        IdTimeAbsolute = 4131,
        IdValueAbsolute = 4133,
    };
    DrawScheduleDlg(bool liquid, unsigned streamID);
    int unitsId() const { return m_liquid ? 4221 : 4223; }
    int stepsId() const { return m_liquid ? 4222 : 4224; }

    int m_Units = -1;
    std::string m_Steps;
    int m_TimeMode = -1;
    int m_ValueMode = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    bool m_liquid;
    unsigned m_streamID;
};

class LiqDrawScheduleDlg : public DrawScheduleDlg
{
public:
    explicit LiqDrawScheduleDlg(unsigned streamID)
        : DrawScheduleDlg(true, streamID)
    {}
};

class VapDrawScheduleDlg : public DrawScheduleDlg
{
public:
    explicit VapDrawScheduleDlg(unsigned streamID)
        : DrawScheduleDlg(false, streamID)
    {}
};

int BatchFeedScheduleCommand(
    unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchLiqDrawCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchVapDrawCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchKineticsCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchTempProfileCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchDutyProfileCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);

} // namespace vq4
