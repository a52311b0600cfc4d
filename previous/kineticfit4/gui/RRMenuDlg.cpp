// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/RRMenuDlg.h"

#include "basekit/gui/CWindowPlacement.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>

namespace vq4 {

namespace {

constexpr int kRateMenuNameEdit = 4861;
constexpr int kRateMenuOk = 998;
constexpr int kRateMenuExit = 999;

// Finds the operation by trying the control of each in turn. Operations count from 1, which leaves
// 0 free to mean that the id belongs to none, and OnCommand tests it that way.
int rateMenuOperationOfControl(int id)
{
    for (int op = 1; op <= RateMenuOperationCount; ++op)
        if (RateMenuOperationControl(op) == id)
            return op;
    return 0;
}

} // namespace

RRMenuDlg::RRMenuDlg()
    : BaseDlg(139, 2, nullptr, GetRateFitResourceHandle())
{
    // Called from this constructor's body, where the base and the members are complete, so virtual
    // calls made on the way, such as OnInitDialog, reach this class's overrides.
    Create();
}

RRMenuDlg::~RRMenuDlg()
{
    // Covers a menu destroyed while still on screen, whose placement would otherwise not be saved
    // here. Inside a destructor the call resolves to this class's OnDestroy.
    if (isVisible())
        OnDestroy();
}

bool RRMenuDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    if (QWidget* w = item(RateMenuOperationControl(8)))
        w->setEnabled(false);
    UpdateMenuControls();
    CWindowPlacement().Restore("RRMenuDlg", this);
    return true;
}

void RRMenuDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, kRateMenuNameEdit, m_loadedName);
    // The member counts from 0 while operations count from 1, so operation 3 is held as 2, and -1
    // means that none is chosen.
    tav::res::DDX_Radio(dx, RateMenuOperationControl(1), m_operation);
}

// Works out each button's state afresh from the loaded analysis, so it has to run after anything
// that loads, replaces or deletes one. The name field is for display and stays disabled.
void RRMenuDlg::UpdateMenuControls()
{
    const RawRateRegObj* loaded = GetLoadedAnalysis();
    for (int op = 1; op <= RateMenuOperationCount; ++op)
        if (QWidget* w = item(RateMenuOperationControl(op)))
            w->setEnabled(RateMenuOperationEnabled(op, loaded != nullptr, m_buildOrLoadRan));
    m_loadedName = loaded ? loaded->m_name : std::string();
    setItemText(kRateMenuNameEdit, m_loadedName);
    if (QWidget* w = item(kRateMenuNameEdit))
        w->setEnabled(false);
}

// Sets all buttons alike, without asking whether an operation is possible. After a call with true,
// UpdateMenuControls must follow to disable those that the loaded analysis does not allow.
void RRMenuDlg::setCommandsEnabled(bool enabled)
{
    for (int op = 1; op <= RateMenuOperationCount; ++op)
        if (QWidget* w = item(RateMenuOperationControl(op)))
            w->setEnabled(enabled);
    for (const int id : {kRateMenuOk, kRateMenuExit})
        if (QWidget* w = item(id))
            w->setEnabled(enabled);
}

void RRMenuDlg::RunOperation(int op)
{
    // A running operation's long work (the regression's evaluations, the curves' integration)
    // lets the windows' events through: the menu starts no second operation on the first's
    // half-made results and is not left (which deletes the analysis in use) until it ends.
    if (m_running ||
        !RateMenuOperationEnabled(op, GetLoadedAnalysis() != nullptr, m_buildOrLoadRan))
        return;
    m_operation = op - 1;
    if (RateMenuHandler handler = GetRateMenuHandler(op)) {
        // Ties the flag and the buttons to a scope, so both are restored even if the handler
        // leaves by an exception.
        struct Running
        {
            RRMenuDlg& menu;
            explicit Running(RRMenuDlg& m)
                : menu(m)
            {
                menu.m_running = true;
                menu.setCommandsEnabled(false);
            }
            ~Running()
            {
                menu.m_running = false;
                menu.setCommandsEnabled(true);
            }
        } running(*this);
        handler();
    }
    // Set once the operation has returned, whatever its outcome; the flag then counts in
    // RateMenuOperationEnabled.
    if (op == 1 || op == 2)
        m_buildOrLoadRan = true;
    // Has to come after the block above, since the destructor of running enables all buttons and
    // would undo this selection.
    UpdateMenuControls();
    // The buttons only start operations: none stays chosen.
    if (auto* button = itemAs<QAbstractButton>(RateMenuOperationControl(op))) {
        // Qt does not let the checked button of an exclusive group be unchecked, so the
        // exclusivity is lifted for the change and then put back.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void RRMenuDlg::OnCommand(int id)
{
    if (const int op = rateMenuOperationOfControl(id)) {
        RunOperation(op);
        return;
    }
    if (id == kRateMenuOk)
        return;
    if (id == kRateMenuExit) {
        leaveMenu();
        return;
    }
    BaseDlg::OnCommand(id);
}

// Overridden with an empty body so that OK does not end the menu; Exit and Cancel do, through
// leaveMenu.
void RRMenuDlg::OnOK()
{}

void RRMenuDlg::OnCancel()
{
    leaveMenu();
}

void RRMenuDlg::leaveMenu()
{
    if (m_running)
        return;
    // Ends the loop in DoRateRegression, which polls this value through IsActive.
    m_active = 0;
    EndDialog(1);
}

void RRMenuDlg::OnDestroy()
{
    CWindowPlacement().Save("RRMenuDlg", this);
}

} // namespace vq4

extern "C" void DoRateRegression()
{
    using namespace vq4;
    JoinRateFitTexts();
    InstallRateFitWindows();
    // Remembered so that the caller's resources are current again on return; in between, the menu
    // and its operations load their texts from the rate fit's own.
    const tav::res::ResourceHandle previous = tav::res::currentResourceHandle();
    tav::res::setCurrentResourceHandle(GetRateFitResourceHandle());
    {
        // The constructor already shows the menu, so the loop can start at once. WaitForMoreEvents
        // makes it sleep between events instead of spinning, and the click that leaves the menu is
        // itself an event, so the condition is tested again right after it.
        RRMenuDlg menu;
        // The host's messages reach its windows through this loop while the menu is open.
        while (menu.IsActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        DeleteLoadedAnalysis();
        tav::res::setCurrentResourceHandle(previous);
    }
}
