// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Quick menus from keyed message files.
#include "previous/legacycalc/gui/QuickMenu.h"

#include "platform/Files.h"
#include "platform/qt/DocView.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/SpreadsheetForms.h"

#include <QPoint>

#include <string>
#include <vector>

namespace vq4 {

int doQuickMenu(const char* file,
                const char* firstKey,
                const char* titleKey,
                int row,
                int column,
                int,
                int defaultItem)
{
    if (AfxGetApp() == nullptr)
        return -1;
    std::string title = titleKey ? titleKey : "";
    if (!title.empty() && title[0] == '@')
        title.erase(0, 1);
    // The status line is set before the file is read, so it changes even when the menu turns out
    // empty.
    Disp_Olh_String(title.c_str());
    // A file that cannot be read gives an empty menu, which answers -1.
    std::string text;
    (void)tav::readFile(GetSystemPathPrefix() + (file ? file : ""), text);
    std::vector<std::string> items = quickMenuItems(text, firstKey);
    std::vector<unsigned> ids;
    // Each item gets a command id in step with its position: the third item has 57302.
    for (std::size_t i = 0; i < items.size(); ++i)
        ids.push_back(57300u + unsigned(i));
    // QPoint takes x first, so the column comes before the row: row 3, column 10 is the point (80,
    // 48).
    QPoint at(column * 8, row * 16);
    return DoPopupMenu(items, ids, at, defaultItem);
}

} // namespace vq4
