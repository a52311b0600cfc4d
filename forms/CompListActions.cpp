// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component list actions of the component forms.
#include "forms/CompListActions.h"

#include "basekit/SysSettings.h"
#include "engine/balances.h"
#include "engine/casefiles.h"
#include "forms/ActionView.h"
#include "forms/CMyServer.h"
#include "forms/CompListText.h"
#include "platform/Host.h"

#include <cstdio>

namespace {

/// The component lists' notes (nothing chosen, already listed, not copied) inform: they stop
/// nothing and ask nothing.
void tell(const std::string& text)
{
    tav::host().messageBox(text, "TAVRINO", tav::MbOk | tav::MbIconInformation);
}

/// The component list of the form that fired, with the variables it writes.
struct CompList
{
    // The defaults belong to "CompSelBox"; findList changes both numbers for the editor's box, so
    // that the editor does not overwrite the list of a selection form.
    tav::ActionView* view = nullptr;
    tav::ActionObject* box = nullptr;
    int listVar = 8552;      ///< the list variable
    int lastAddedVar = 8002; ///< the variable of the line last added
};

// The box is null when there is no view or neither list box, so callers test the box before they
// use the view or store a list.
CompList findList(tav::FormControl* control)
{
    CompList list;
    list.view = tav::actionViewOf(control);
    short isEditor = 0;
    list.box = tav::FindCompSelBox(list.view, &isEditor);
    if (isEditor) {
        list.listVar = 8715;
        list.lastAddedVar = 8716;
    }
    return list;
}

void storeList(const CompList& list, const std::string& text)
{
    // The variable must be set before the refresh, which brings the box up to date with it. The
    // box must not be null.
    tav::setFormText(list.listVar, text);
    list.box->refresh();
}

/// Empties the search box of the form, when it has one.
void clearSearchBox(tav::ActionView* view)
{
    if (tav::ActionObject* edit = view->objectByCode("EditCnameBox")) {
        edit->setText("");
        // The match that the last search put here goes along with the search text.
        tav::setFormText(8553, "");
        edit->refresh();
    }
}

/// Puts the databank line of a search match into 8553 and selects it in the databank list.
void showMatch(tav::ActionObject* bank, const tav::ListSearchHit& hit)
{
    // Keeping the end of the matched line lets searchNext go on behind it, so the same line is not
    // found again.
    CompSearchPos = hit.crPos;
    tav::setFormText(8553, hit.line);
    bank->selectString(hit.line);
    // The selection may differ from the line asked for; the variable ends up with what the box
    // really has selected.
    tav::setFormText(8553, bank->selectedText());
}

/// Adds (before is empty) or inserts a databank line into the list.
int addOrInsert(tav::FormControl* control, bool insert)
{
    const CompList list = findList(control);
    if (!list.box)
        return 1;
    std::string before;
    if (insert) {
        before = list.box->selectedText();
        if (before.empty()) {
            tell("Select insert position on the left screen.");
            return 1;
        }
        // insertListLine gives no result when this text is not in the list, and its result is used
        // below without a test, so this check must come first.
        if (list.box->text().find(before) == std::string::npos)
            return 1;
    }
    tav::ActionObject* bank = list.view->objectByCode("DBankBox");
    if (!bank)
        return 1;
    const std::string line = bank->selectedText();
    if (line.empty()) {
        tell("Select component from the databank.");
        return 1;
    }
    const std::string text = list.box->text();
    // The comparison goes by component id, not by text: a line with the same id and another name
    // counts as listed.
    if (CompListPosition(text.c_str(), line.c_str()) > 0) {
        char msg[400];
        std::snprintf(msg, sizeof msg, "%s is in the list already.", line.c_str());
        tell(msg);
        return 1;
    }
    // The line gets its CR LF here because readers of the list drop a last line without one.
    const std::string updated =
        insert ? *tav::insertListLine(text, before, line) : text + line + "\r\n";
    tav::setFormText(list.lastAddedVar, line);
    storeList(list, updated);
    clearSearchBox(list.view);
    return 1;
}

} // namespace

namespace tav {

// The flag also becomes 1 when neither box exists, so it means something only together with a
// non-null result. When a form has both boxes, "CompSelBox" is taken.
ActionObject* FindCompSelBox(ActionView* view, short* isEditor)
{
    if (isEditor)
        *isEditor = 0;
    if (!view)
        return nullptr;
    if (ActionObject* box = view->objectByCode("CompSelBox"))
        return box;
    if (isEditor)
        *isEditor = 1;
    return view->objectByCode("CompSelBoxB");
}

// Empties the list variable and the box; the variable of the line last added keeps its value.
int actClear(FormControl* control)
{
    const CompList list = findList(control);
    if (list.box)
        storeList(list, "");
    return 1;
}

int deleteComp(FormControl* control)
{
    const CompList list = findList(control);
    if (!list.box)
        return 1;
    const std::string selected = list.box->selectedText();
    // This test must precede the removal: an empty text is found at the start of any list.
    if (selected.empty()) {
        tell("Select component to be deleted.");
        return 1;
    }
    // When the selected text no longer occurs in the list there is no result, and the list stays
    // as it was.
    if (auto updated = removeListLine(list.box->text(), selected))
        storeList(list, *updated);
    return 1;
}

int addComp(FormControl* control)
{
    return addOrInsert(control, false);
}

int insertComp(FormControl* control)
{
    return addOrInsert(control, true);
}

int searchComp(FormControl* control)
{
    ActionView* view = actionViewOf(control);
    ActionObject* edit = view ? view->objectByCode("EditCnameBox") : nullptr;
    ActionObject* bank = view ? view->objectByCode("DBankBox") : nullptr;
    if (!edit || !bank)
        return 1;
    // Set before the search, so that after a miss searchNext begins at the top again.
    CompSearchPos = 0;
    if (auto hit = searchListText(bank->text(), edit->text(), 0))
        showMatch(bank, *hit);
    return 1;
}

int searchNext(FormControl* control)
{
    ActionView* view = actionViewOf(control);
    ActionObject* edit = view ? view->objectByCode("EditCnameBox") : nullptr;
    ActionObject* bank = view ? view->objectByCode("DBankBox") : nullptr;
    if (!edit || !bank)
        return 1;
    const std::string search = edit->text();
    const std::string text = bank->text();
    // The remembered position counts only while it lies inside the present databank text; after a
    // change to a shorter text the search starts at 0.
    const int from =
        CompSearchPos > 0 && std::size_t(CompSearchPos) <= text.size() ? CompSearchPos : 0;
    auto hit = searchListText(text, search, from);
    if (!hit) {
        // A leading blank in the search text is easily overlooked, so that miss is explained;
        // other misses pass without a note.
        if (!search.empty() && search[0] == ' ')
            tell("'" + search + "' not found. First letter is blank.");
        // After a miss the next call starts from the top, so repeated calls go round the list.
        CompSearchPos = 0;
        return 1;
    }
    showMatch(bank, *hit);
    return 1;
}

int copyComp(FormControl* control)
{
    const CompList list = findList(control);
    if (!list.box)
        return 1;
    std::string folder;
    GetSysString(folder, "VQ5Directory", "DataFileDirectory");
    const std::string job = OpenFileDlg(folder, "*.vqx");
    if (job.empty())
        return 1;
    short ids[200] = {};
    char names[200][80] = {};
    char* rows[200];
    for (int i = 0; i < 200; ++i)
        rows[i] = names[i];
    // Each row pointer leads to an 80-character buffer in names, and at most 200 components are
    // read from ids and names below.
    const short n = GetJobComp(job.c_str(), ids, rows);
    std::string text = list.box->text();
    bool told = false;
    for (short i = 0; i < n && i < 200; ++i) {
        // Ids 5001 to 6000 are local to their own job and would name something else in this one.
        // They are skipped, with one note for all of them.
        if (ids[i] >= 5001 && ids[i] <= 6000) {
            if (!told)
                tell("Local components will not be copied.");
            told = true;
            continue;
        }
        char line[120];
        std::snprintf(line, sizeof line, "%5d  %s", int(ids[i]), names[i]);
        // The text grows within the loop, so a component that comes twice in the other job is
        // added once.
        if (CompListPosition(text.c_str(), line) == 0) {
            text += std::string(line) + "\r\n";
            setFormText(list.lastAddedVar, line);
            setFormText(list.listVar, text);
        }
    }
    // One refresh after the loop shows all the added lines.
    if (n > 0)
        list.box->refresh();
    return 1;
}

} // namespace tav
