// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The modeless selection of streams or unit operations by their user IDs: typed as numbers and
/// ranges or clicked in the view while the dialog stays open. OK and Cancel post the end message
/// to the view (1 and 2); the chosen objects are then read as record IDs.
#pragma once

#include "basekit/NkUIntArray.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

class NkUserIDEdit;

class SelObjects : public BaseDlg
{
public:
    enum : int
    {
        IDD = 271,
        IdPrompt = 1481,
        IdList = 1483,
    };

    SelObjects(unsigned titleId,
               unsigned promptId,
               unsigned endMessage,
               QObject* view,
               unsigned addFlags,
               NkUIntArray recordIDs,
               NkUIntArray userIDs,
               const char* jobKey);
    SelObjects(unsigned titleId,
               const std::string& prompt,
               unsigned endMessage,
               QObject* view,
               unsigned addFlags,
               NkUIntArray recordIDs,
               NkUIntArray userIDs,
               const char* jobKey);
    ~SelObjects() override;

    /// A clicked object: replaces the selected part of the text, then joins the list under the
    /// flags; an ID that is not selectable only beeps.
    void AddToSelectedList(unsigned userID);
    /// Writes the parsed list back into the edit in its compact form.
    void RefreshSelectedList();

    NkUIntArray selectedIDs; ///< record IDs chosen, filled on OK
    NkUIntArray parsedIDs;   ///< user IDs now in the list

    /// Runs a command: OK, Cancel and the dialog base's keys.
    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void ParseSelectedList(bool leaveOutSelection);

    unsigned m_titleId;
    std::string m_prompt;
    unsigned m_endMessage;
    QObject* m_view;
    unsigned m_addFlags;
    NkUIntArray m_recordIDs;
    NkUIntArray m_userIDs;
    const char* m_jobKey;
    NkUserIDEdit* m_listEdit;
};

} // namespace vq4
