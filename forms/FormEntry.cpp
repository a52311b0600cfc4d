// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Menu forms and the entry points that run a form document by name or path.
#include "forms/FormEntry.h"

#include "engine/EngineMessages.h"
#include "engine/jobpaths.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"

#include <cstdio>
#include <string>

namespace {

using Runner = bool (tav::FormRunner::*)(const std::string&, int);

int runMenu(const char* menuName, Runner run)
{
    char form[80];
    std::snprintf(form, sizeof form, "%s.my", menuName != nullptr ? menuName : "");
    tav::setFormLong(VarAnswer, -1);
    const short which = GoToMyDir(form);
    Display_One_Line_Message(form);
    (tav::formRunner().*run)(Get_ProgLang_File(form, which), 1);
    GoToJobDir();
    return static_cast<int>(tav::formLong(VarAnswer));
}

} // namespace

void tav::clearStaleAnswer()
{
    if (formLong(VarAnswer) < 0)
        setFormLong(VarAnswer, 0);
}

int doQuickMenu(const char*, const char*, const char* menuName, int, int, int, int)
{
    return runMenu(menuName, &tav::FormRunner::gotoModal);
}

int doModelessMenu(const char*, const char*, const char* menuName, int, int, int, int)
{
    return runMenu(menuName, &tav::FormRunner::gotoModeless);
}

int ModalMy(const char* path)
{
    tav::clearStaleAnswer();
    tav::formRunner().gotoModal(path != nullptr ? path : "", 0);
    GoToJobDir();
    return 1;
}

int ModelessMy(const char* path)
{
    tav::clearStaleAnswer();
    tav::formRunner().gotoModeless(path != nullptr ? path : "", 1);
    GoToJobDir();
    return 1;
}

int ViewDocMy(const char*)
{
    GoToJobDir();
    return 0;
}
