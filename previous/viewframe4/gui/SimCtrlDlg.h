// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The small top-most window " Simulation in Progress " that stays open while the run view
/// simulates: a progress bar over the run's steps and the buttons that pause, continue or stop
/// the run. It runs nothing itself: it switches the abort and pause flags through the setters its
/// creator passes, and the calculation loops test those flags between their steps.
#pragma once

#include "basekit/DI_Gdi.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <QPointer>

namespace vq4 {

class SimCtrlDlg : public BaseDlg
{
public:
    using FlagFn = int (*)(int);
    enum : int
    {
        IDD = 285,
        IdPause = 1167,
        IdContinue = 1168,
        IdStop = 1169,
        IdYes = 1170,
        IdNo = 1171,
        IdProgress = 1048,
    };

    /// Opens the window modeless, tells the parent, the main window and the parent's frame that
    /// a simulation starts (message 0x0722), and clears both flags.
    SimCtrlDlg(FlagFn abortFn, FlagFn pauseFn, QWidget* parent, unsigned long steps);
    /// Closes the window (telling the same three windows that the simulation ended, 0x07A5, with
    /// a beep) when it is still open; both flags are cleared in every case.
    ~SimCtrlDlg() override;
    SimCtrlDlg(const SimCtrlDlg&) = delete;
    SimCtrlDlg& operator=(const SimCtrlDlg&) = delete;

    /// Shows that the step (counted from 0) is being worked on, and lets pending messages run.
    void UpdateProgress(unsigned long step);

    void OnPause();
    void OnContinue();
    void OnStop();
    void OnYes();
    void OnNo();
    bool OnUpdatePause() const { return pauseEnabled; }
    bool OnUpdateContinue() const { return continueEnabled; }
    bool OnUpdateStop() const { return stopEnabled; }
    bool OnUpdateYes() const { return yesEnabled; }
    bool OnUpdateNo() const { return noEnabled; }
    /// Idle time: the buttons follow their flags; 0.
    int OnKickIdle();

    void OnCommand(int id) override;

    /// The bar's area in client pixels and the right edge of its filled part.
    const CRect& GetProgressRect() const { return progressRect; }
    int GetProgressX() const { return progressX; }

    /// The control window of the run going on now, or null.
    static SimCtrlDlg* Current();

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// The buttons enabled as their flags say.
    void updateButtons();
    void postToParents(unsigned message);

    FlagFn abortFn;
    FlagFn pauseFn;
    QPointer<QWidget> parentWnd;
    unsigned long steps;
    int progressX = 0;
    CRect progressRect;
    BOOL pauseEnabled = 0;
    BOOL continueEnabled = 0;
    BOOL stopEnabled = 0;
    BOOL yesEnabled = 0;
    BOOL noEnabled = 0;
    bool m_open = false;
};

} // namespace vq4
