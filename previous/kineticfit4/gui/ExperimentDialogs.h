// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialogs of an experiment's conditions and feed: the constant conditions of a new
/// experiment, the kind and size of a feed-rate schedule, the choice of one of its rate files, and
/// the command that edits the feed stream and its schedule.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>
#include <vector>

namespace vq4 {

class RawExperimentObj;

/// The name and the constant conditions of an experiment; the experiment modification dialog
/// shows the same fields on its own template.
class RRExpDlg : public BaseDlg
{
public:
    RRExpDlg();
    ~RRExpDlg() override;

    std::string m_name;
    int m_constantPressure = 0;
    std::string m_pressure;
    int m_pressureUnits = -1;
    int m_constantSpeed = 0;
    std::string m_speed;
    int m_constantTemperature = 0;
    std::string m_temperature;
    int m_temperatureUnits = -1;
    int m_constantVolume = 0;
    std::string m_volume;
    int m_volumeUnits = -1;

    /// Enables each value and unit list while its constant is checked.
    virtual void UpdateEnabling();

protected:
    /// The fields on another template, the window placement kept under its own key.
    RRExpDlg(unsigned templateId, const char* placementKey);
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnCommand(int id) override;
    void OnDestroy() override;

private:
    const char* m_placementKey;
};

class FRateDlg : public BaseDlg
{
public:
    FRateDlg(unsigned captionId, const std::string& name);
    ~FRateDlg() override;

    int m_basis = 0;
    std::string m_changes;
    int m_relativeTimes = 0; ///< radio group 4887 / 4890
    int m_cumulative = 0;    ///< radio group 4888 / 4889

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnCommand(int id) override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    unsigned m_captionId;
    std::string m_name;
};

class SelFRDlg : public BaseDlg
{
public:
    SelFRDlg(const std::vector<std::string>& entries,
             const std::string& name,
             unsigned captionId,
             unsigned promptId);
    ~SelFRDlg() override;

    /// The chosen entry, -1 when none.
    int m_chosen = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    std::vector<std::string> m_entries;
    std::string m_name;
    unsigned m_captionId;
    unsigned m_promptId;
};

/// Edits the experiment's feed stream and its feed-rate schedule in place.
void EditFeedSchedule(RawExperimentObj* experiment);

} // namespace vq4
