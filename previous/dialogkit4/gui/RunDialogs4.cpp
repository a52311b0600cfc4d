// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The copy-object and dynamic run-time dialogs.
#include "previous/dialogkit4/gui/RunDialogs4.h"

#include "basekit/gui/CWindowPlacement.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {

// Runs two dialogs that restore their window placement on opening and save it on closing. The copy
// dialog creates itself in its constructor and collects a source and a target record through
// UpdateIDs while it stays open. It does not close itself on OK or Cancel but posts the end
// message to its view. The run-time dialog exchanges two times and a step count with its members.
CopyObject::CopyObject(unsigned captionId, unsigned promptId, unsigned endMessage, QObject* view)
    : BaseDlg(IDD, 2, nullptr)
    , m_captionId(captionId)
    , m_promptId(promptId)
    , m_endMessage(endMessage)
    , m_view(view)
{
    Create();
}

CopyObject::~CopyObject()
{
    // Covers deletion while the window is still shown, so that its placement is saved. Called from
    // a destructor, OnDestroy resolves to this class's version even if a derived class overrides
    // it.
    if (isVisible())
        OnDestroy();
}

bool CopyObject::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_captionId)));
    setItemText(IdPrompt, tav::res::loadString(m_promptId));
    CWindowPlacement().Restore("CopyObjDlg", this);
    return true;
}

void CopyObject::OnDestroy()
{
    // The name must equal the one OnInitDialog restores from, or the placement is not found again.
    CWindowPlacement().Save("CopyObjDlg", this);
}

void CopyObject::showID(int control, unsigned userID)
{
    // Zero stands for an empty slot and is shown as blank.
    setItemText(control, userID == 0 ? std::string() : std::to_string(userID));
}

// The first pick fills the source, picking the source again clears it, and any other record
// becomes the target. Picking 7, 9, 7, 9 gives source 7, then target 9, then no source with target
// 9 kept, then source 9 and no target.
void CopyObject::UpdateIDs(unsigned recordID, unsigned userID)
{
    bool fromChanged = false;
    bool toChanged = false;
    if (m_fromRecID == 0) {
        m_fromRecID = recordID;
        m_fromUserID = userID;
        fromChanged = true;
        // A record cannot fill both slots, so a target that becomes the source leaves the target
        // slot.
        if (m_toRecID == recordID) {
            m_toRecID = 0;
            m_toUserID = 0;
            toChanged = true;
        }
    } else if (recordID == m_fromRecID) {
        m_fromRecID = 0;
        m_fromUserID = 0;
        fromChanged = true;
    } else {
        m_toRecID = recordID;
        m_toUserID = userID;
        toChanged = true;
    }
    if (fromChanged)
        showID(IdFrom, m_fromUserID);
    if (toChanged)
        showID(IdTo, m_toUserID);
}

// OK sends 1 and Cancel 2 as the first parameter. The message is posted rather than delivered at
// once, so this handler has returned before the dialog is deleted.
void CopyObject::OnCommand(int id)
{
    // The view reads the slots, copies or not, and deletes the dialog.
    if (id == IdOK4)
        PostMessage4(m_view, m_endMessage, 1, 0);
    else if (id == IdCancel4)
        PostMessage4(m_view, m_endMessage, 2, 0);
    else
        BaseDlg::OnCommand(id);
}

DynRunInfoDlg::DynRunInfoDlg()
    : BaseDlg(IDD, 2)
    , m_totalTimeEdit(new NkPosFloatEdit(EUI_TIME))
    , m_stepTimeEdit(new NkPosFloatEdit(EUI_DYN_TIMEINTERVAL))
    , m_stepCountEdit(new NkPosIntEdit)
{}

DynRunInfoDlg::~DynRunInfoDlg() = default;

bool DynRunInfoDlg::OnInitDialog()
{
    // Each edit is tied to the item whose id DoDataExchange uses for the matching member, so the
    // ids in both places must agree.
    m_totalTimeEdit->SubclassDlgItem(IdTotalTime, this);
    m_stepTimeEdit->SubclassDlgItem(IdStepTime, this);
    m_stepCountEdit->SubclassDlgItem(IdStepCount, this);
    BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("DynRIDlg", this);
    return true;
}

void DynRunInfoDlg::OnDestroy()
{
    CWindowPlacement().Save("DynRIDlg", this);
}

void DynRunInfoDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    DDX_NkEditText(dx, IdTotalTime, m_totalTime);
    DDX_NkEditText(dx, IdStepTime, m_stepTime);
    tav::res::DDX_Text(dx, IdStepCount, m_stepCount);
}

} // namespace vq4
