// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Values that callers put into the form variables before they open a form.
#include "forms/FormContext.h"

#include "engine/balances.h"
#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "forms/CMyServer.h"
#include "forms/PickerForms.h"
#include "platform/Files.h"

#include <cstdio>

void Init_Uconv()
{
    for (int id = 6001; id <= 6030; ++id)
        tav::setFormDouble(id, 0.0);
    tav::setFormDouble(6101, 0.0);
}

void SetSS_IO_Streams(short unit, const short* connections)
{
    if (unit < 1)
        return;
    for (int k = 1; k <= 14; ++k) {
        tav::setFormLong(7500 + k, 0);
        tav::setFormLong(7520 + k, 0);
    }
    if (!connections)
        return;
    short inlets = 0;
    short outlets = 0;
    for (int k = 0; k < 14; ++k) {
        const short s = connections[k];
        if (s > 0)
            Load_SS_IOS(s, ++inlets);
        else if (s < 0)
            Load_SS_IOS(s, ++outlets);
    }
}

void Load_SS_IOS(short stream, short slot)
{
    if (slot < 1 || slot > 14)
        return;
    if (stream > 0)
        tav::setFormLong(7500 + slot, stream);
    else if (stream < 0)
        tav::setFormLong(7520 + slot, -long(stream));
}

void Load_Cname(const char* name)
{
    tav::setFormText(8558, name ? name : "");
}

void Load_CIDStr(short id)
{
    const char* text = ShowCompIDStr(id);
    tav::setFormText(8562, text ? text : "");
}

void Load_Cname_List(std::string& list)
{
    const tav::BusyScope busy;
    const std::string path = tav::resolveCase(Get_Prog_File("$CNAME.DAT"));
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return;
    char line[MaxInputLine + 2];
    for (;;) {
        const short n = fgetline(f, line);
        if (n > 0) {
            list += line;
            list += "\r\n";
        } else if (std::feof(f)) {
            break;
        }
    }
    std::fclose(f);
}
