// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The popup list of lookup tables.
#include "previous/dialogkit4/gui/HandyFilesDlg.h"

#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkData.h"
#include "basekit/NkObArray.h"
#include "basekit/StringFuncs.h"
#include "platform/Files.h"
#include "previous/basekit4/JobHelpers4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/dialogkit4/HandyFiles4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"

#include <QApplication>

namespace vq4 {
namespace {

/// One table of the list; its text is its description.
class HandyFileItem : public NkData
{
public:
    // Shows the lookup tables of a definitions file in a modal list and opens the one chosen. The
    // file is found, read and parsed into entries, each wrapped in an item so that the list dialog
    // can ask for its text. The entry behind the chosen item then supplies the file name and
    // decides between the read-only browser and the text editor. A static flag, held by a guard
    // object, spans the whole run.
    explicit HandyFileItem(HandyFileEntry entry)
        : NkData(0)
        , m_entry(std::move(entry))
    {}
    void GetString(std::string& out, const std::string&) const override
    {
        out = m_entry.description;
    }
    HandyFileEntry m_entry;
};

bool s_busy = false;

struct BusyGuard
{
    BusyGuard() { s_busy = true; }
    ~BusyGuard() { s_busy = false; }
};

} // namespace

void PopupHandyFiles()
{
    // Tested before the guard is built: a guard made first would clear the flag of the running
    // call when the refused one returned.
    if (s_busy) {
        NkBeep(0x30);
        return;
    }
    // The destructor clears the flag on every way out, including the early returns below.
    BusyGuard busy;
    tav::res::ResourceScope scope(GetVQ4ResourceHandle());

    const std::string name = GetHandyListFileName();
    std::string definitions;
    std::string text;
    if (!FindTavrinoFile(definitions, name) || !tav::readFile(definitions, text)) {
        PrintfMsgBox(43465, name.c_str());
        return;
    }
    std::vector<HandyFileEntry> entries;
    if (!ParseHandyDefinitions(text, entries)) {
        PrintfMsgBox(43466, definitions.c_str());
        return;
    }
    NkObArray items;
    for (HandyFileEntry& e : entries)
        items.Add(new HandyFileItem(std::move(e)));

    SelItemDlg dialog(&items, 43467, 43468, -1);
    const int result = dialog.DoModal();
    const int chosen = dialog.m_selection;
    // The range check also covers a selection of -1, the value the dialog is given to start with.
    if (result == 1 && chosen >= 0 && chosen < items.GetSize()) {
        const auto* item = static_cast<const HandyFileItem*>(items.GetAt(chosen));
        std::string table;
        if (!FindTavrinoFile(table, item->m_entry.file)) {
            // The number reported counts from one, so index 0 is named as table 1.
            PrintfMsgBox(43469, item->m_entry.file.c_str(), unsigned(chosen + 1),
                         definitions.c_str());
        } else {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool readOnly =
                HandyTableReadOnly(item->m_entry, table, GetSystemPathPrefix(), GetUserAuthority());
            QApplication::restoreOverrideCursor();
            if (readOnly)
                BrowseFile(table, 43470);
            else
                LoadNotePad(table);
        }
    }
    // Emptied last because the chosen item, and the file name read through it, belong to this
    // array's entries.
    items.Empty();
}

} // namespace vq4
