// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Two small dialogs of the run view: the modeless copy of one object's data to another (the user
/// clicks the "from" object, then the "to" object), and the time settings of a dynamic run.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

class NkPosFloatEdit;
class NkPosIntEdit;

class CopyObject : public BaseDlg
{
public:
    enum : int
    {
        IDD = 272,
        IdPrompt = 1481,
        IdFrom = 1095,
        IdTo = 1096,
    };

    /// Created at once, modeless, without an owner; OK and Cancel post the end message to the
    /// view with 1 and 2.
    CopyObject(unsigned captionId, unsigned promptId, unsigned endMessage, QObject* view);
    ~CopyObject() override;

    /// A clicked object: the first fills "from", clicking it again empties "from", any other
    /// fills "to".
    void UpdateIDs(unsigned recordID, unsigned userID);

    unsigned m_fromRecID = 0;
    unsigned m_fromUserID = 0;
    unsigned m_toRecID = 0;
    unsigned m_toUserID = 0;

    /// Runs a command: OK, Cancel and the dialog base's keys.
    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void showID(int control, unsigned userID);

    unsigned m_captionId;
    unsigned m_promptId;
    unsigned m_endMessage;
    QObject* m_view;
};

class DynRunInfoDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 299,
        IdTotalTime = 1810,
        IdStepTime = 1811,
        IdStepCount = 1812,
    };

    DynRunInfoDlg();
    ~DynRunInfoDlg() override;

    std::string m_totalTime; ///< user-unit texts, filled by the caller and read after OK
    std::string m_stepTime;
    std::string m_stepCount;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    NkPosFloatEdit* m_totalTimeEdit;
    NkPosFloatEdit* m_stepTimeEdit;
    NkPosIntEdit* m_stepCountEdit;
};

} // namespace vq4
