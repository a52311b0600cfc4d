// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading values into the form variables by index, and the names of the job's components.
#include "forms/ServerLoad.h"

#include "engine/CompData.h"
#include "engine/formstate.h"
#include "forms/CMyServer.h"

int Load_Double_To_Server(int index, double value)
{
    if (index >= 1 && index <= 350)
        tav::setFormDouble(6000 + index, value);
    return 0;
}

int Load_Long_To_Server(int index, int value)
{
    if (index >= 1 && index <= 350)
        tav::setFormLong(7000 + index, value);
    return 0;
}

int Load_String_To_Server(int index, const char* text)
{
    if (index >= 1 && index <= 300)
        tav::setFormText(8000 + index, text != nullptr ? text : "");
    return 0;
}

void SetSSCompNames()
{
    ClearSSCompNames();
    for (short i = 1; i <= nc; ++i)
        SetSSCompiName(i);
}

void SetSSCompiName(short i)
{
    if (i < 1 || i > nc)
        return;
    char name[17];
    Get_Compi_Name(static_cast<short>(i - 1), name);
    if (i <= 200)
        tav::setFormText(8300 + i, name);
}

void ClearSSCompNames()
{
    for (int id = 8301; id <= 8500; ++id)
        tav::setFormText(id, "");
}
