// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The modeless selection of flowsheet objects.
#include "previous/dialogkit4/gui/SelObjects.h"

#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "basekit/gui/CWindowPlacement.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/dialogkit4/SelectionText4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"

#include <QLineEdit>

namespace vq4 {

namespace {
// Keeps a modeless dialog whose edit text is the working list of user IDs. Typing changes that
// text directly, while a click in the view parses it, adds the ID and writes it back. OK parses
// the text once more, translates user IDs to record IDs and only then posts the end message to the
// view. The two ID arrays run in parallel: the same index means the same object in both.
constexpr const char* kPlacement = "SelObDlg";
}

SelObjects::SelObjects(unsigned titleId,
                       unsigned promptId,
                       unsigned endMessage,
                       QObject* view,
                       unsigned addFlags,
                       NkUIntArray recordIDs,
                       NkUIntArray userIDs,
                       const char* jobKey)
    : SelObjects(titleId,
                 tav::res::loadString(promptId),
                 endMessage,
                 view,
                 addFlags,
                 std::move(recordIDs),
                 std::move(userIDs),
                 jobKey)
{}

SelObjects::SelObjects(unsigned titleId,
                       const std::string& prompt,
                       unsigned endMessage,
                       QObject* view,
                       unsigned addFlags,
                       NkUIntArray recordIDs,
                       NkUIntArray userIDs,
                       const char* jobKey)
    : BaseDlg(IDD, 2, nullptr)
    , m_titleId(titleId)
    , m_prompt(prompt)
    , m_endMessage(endMessage)
    , m_view(view)
    , m_addFlags(addFlags)
    , m_recordIDs(recordIDs)
    , m_userIDs(userIDs)
    , m_jobKey(jobKey)
    , m_listEdit(new NkUserIDEdit)
{
    // Create comes last because the setup in OnInitDialog uses the title, prompt, job key and edit
    // set above. The job key is kept as a bare pointer, so its string must outlive the dialog.
    Create();
}

SelObjects::~SelObjects()
{
    // A dialog destroyed while still on screen saves its placement here.
    if (isVisible())
        OnDestroy();
}

bool SelObjects::OnInitDialog()
{
    m_listEdit->SubclassDlgItem(IdList, this);
    const bool result = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    setItemText(IdPrompt, m_prompt);
    if (m_jobKey) {
        std::string text;
        if (GetJobString(text, m_jobKey, GetJobCode()))
            setItemText(IdList, text);
    }
    CWindowPlacement().Restore(kPlacement, this);
    return result;
}

void SelObjects::OnDestroy()
{
    CWindowPlacement().Save(kPlacement, this);
}

// Rebuilds parsedIDs from the edit text. With leaveOutSelection the marked characters are cut
// first: in "3 5 7" with "5" marked, start is 2 and end is 3, which leaves "3  7" to parse.
void SelObjects::ParseSelectedList(bool leaveOutSelection)
{
    std::string text = m_listEdit->text().toStdString();
    if (leaveOutSelection && m_listEdit->hasSelectedText()) {
        const QString t = m_listEdit->text();
        const int start = m_listEdit->selectionStart();
        const int end = start + int(m_listEdit->selectedText().size());
        text = (t.left(start) + t.mid(end)).toStdString();
    }
    ParseIDText(parsedIDs, text, m_addFlags, m_userIDs);
}

void SelObjects::RefreshSelectedList()
{
    setItemText(IdList, CompactIDText(parsedIDs));
}

void SelObjects::AddToSelectedList(unsigned userID)
{
    if (!m_userIDs.Contains(userID)) {
        NkBeep(0x30);
        return;
    }
    // The text is parsed again before each addition, so IDs typed since the last click are not
    // lost when the edit is rewritten.
    ParseSelectedList(true);
    parsedIDs.AddUIntVal(userID, m_addFlags, m_userIDs);
    RefreshSelectedList();
}

void SelObjects::OnCommand(int id)
{
    if (id == IdOK4) {
        ParseSelectedList(false);
        // Emptied first, so that a second OK does not append to the earlier result.
        selectedIDs.Empty();
        // Each user ID is looked up by position. With user IDs 10, 20, 30 and record IDs 101, 102,
        // 103, a parsed list of 30, 10 gives 103, 101. An ID without a match, or one whose index
        // lies beyond the record array, adds nothing.
        for (int i = 0; i < parsedIDs.GetSize(); ++i)
            for (int j = 0; j < m_userIDs.GetSize(); ++j)
                if (m_userIDs.GetAt(j) == parsedIDs.GetAt(i)) {
                    if (j < m_recordIDs.GetSize())
                        selectedIDs.Add(m_recordIDs.GetAt(j));
                    break;
                }
        if (m_jobKey)
            SetJobString(m_jobKey, m_listEdit->text().toStdString().c_str(), GetJobCode());
        // Posted after selectedIDs is complete, because the view reads the result from there. The
        // base's OK handling is not run on this path.
        PostMessage4(m_view, m_endMessage, 1, 0);
        return;
    }
    if (id == IdCancel4) {
        PostMessage4(m_view, m_endMessage, 2, 0);
        return;
    }
    BaseDlg::OnCommand(id);
}

} // namespace vq4
