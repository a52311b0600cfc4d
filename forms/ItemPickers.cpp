// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pickers of plain text lists and running any form by file name.
#include "forms/ItemPickers.h"

#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "forms/CMyServer.h"
#include "forms/CompListText.h"
#include "forms/FormEntry.h"
#include "forms/PickerForms.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

/// The result buffer that the two item pickers share.
char s_itemResult[500];

/// Offers a list in "Sitem.my" (or runName) and returns the chosen line.
char* pickItem(const std::string& list, const char* runName)
{
    CompSearchPos = 0;
    tav::setFormText(8200, list);
    tav::setFormText(8553, "");
    tav::setFormText(8558, "");
    tav::setFormLong(8606, 1);
    tav::runPickerForm("Sitem.my", runName);
    s_itemResult[0] = '\0';
    if (tav::formLong(8606) != 0)
        std::snprintf(s_itemResult, sizeof s_itemResult, "%s", tav::formText(8553).c_str());
    return s_itemResult;
}

/// The three copies of a system list, system lines first, then pool, then user lines.
std::string systemListLines(const char* listName)
{
    std::string list;
    for (short kind = 0; kind <= 2; ++kind)
        list += tav::readListFileLines(Get_Std_PF_UF_File(listName, kind));
    return list;
}

} // namespace

namespace tav {

std::string readListFileLines(const std::string& path)
{
    std::string list;
    std::FILE* f = std::fopen(resolveCase(path).c_str(), "r");
    if (!f)
        return list;
    char line[MaxInputLine + 2];
    for (;;) {
        if (fgetline(f, line) > 0) {
            list += line;
            list += "\r\n";
        } else if (std::feof(f)) {
            break;
        }
    }
    std::fclose(f);
    return list;
}

} // namespace tav

char* Select_Item(const char* listName)
{
    const char* name = listName ? listName : "";
    const std::string list = tav::readListFileLines(Get_Job_File(name));
    const bool userReactions = strcasecmp(name, "UsrElecDB.lst") == 0;
    return pickItem(list, userReactions ? "UsrElecDB.my" : "Sitem.my");
}

char* Select_System_Item(const char* listName)
{
    return pickItem(systemListLines(listName ? listName : ""), "Sitem.my");
}

void HVW_Form(const char* formName)
{
    if (!formName)
        return;
    tav::clearStaleAnswer();
    tav::runPickerForm(formName, formName);
}

short Select_UFC_MGroups(
    short* groups, char* firstName, char* otherName, short maxCount, short modified)
{
    tav::setFormText(8552, "");
    const std::string list = systemListLines(modified == 1 ? "LMUFMG.LST" : "LUFMG.LST");
    tav::setFormText(8551, list);
    tav::setFormText(8002, "");
    tav::setFormText(8558, "");
    tav::setFormText(8553, "");
    tav::setFormLong(8606, 1);
    tav::runPickerForm("UFMG.my", "UFMG.my");
    if (tav::formLong(8606) == 0) {
        for (short i = 0; i < maxCount; ++i)
            groups[i] = 0;
        return 0;
    }
    short n = 0;
    for (const std::string& line : tav::completeListLines(tav::formText(8552))) {
        if (n >= maxCount)
            break;
        short number = 0;
        char name[84] = "";
        if (std::sscanf(line.c_str(), "%hd %83s", &number, name) < 1 || number <= 0)
            continue;
        groups[n] = number;
        std::snprintf(n == 0 ? firstName : otherName, 84, "%s", name);
        ++n;
    }
    return n;
}
