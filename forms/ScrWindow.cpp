// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The screen window: run start, output lines and status texts of a run.
#include "forms/ScrWindow.h"

#include "engine/EngineMessages.h"
#include "engine/UpCalls.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"

#include <string>

tav::FormViewHandle* pScrView = nullptr;
int ScrLineCount = 0;

namespace {

constexpr int MaxScrLines = 100;

bool viewAlive()
{
    return pScrView != nullptr && pScrView->exists();
}

} // namespace

void Open_Scr_Wndo(short (*run)(short*, short, short), short* units, short count, short mode)
{
    ptr_RunTavrinoSimulation = run;
    tav::setFormLong(VarAnswer, 0);
    tav::setFormText(VarScrText, "");
    tav::setFormText(VarQuestion, " ");
    tav::setFormLong(7001, mode);
    tav::setFormLong(7002, count);
    tav::setFormLong(7300, 0);
    std::string list;
    for (short i = 0; i < count && units != nullptr; ++i)
        list += std::to_string(units[i]) + " ";
    tav::setFormText(VarScrUnits, list);
    const short which = GoToMyDir("SCRWIN.my");
    GoToJobDir();
    tav::formRunner().gotoModal(Get_ProgLang_File("SCRWIN.my", which), 1);
}

void Put_Scr_Line(const char* text)
{
    if (pScrWindow == nullptr || !viewAlive())
        return;
    tav::setFormText(VarScrText,
                     tav::formText(VarScrText) + (text != nullptr ? text : "") + "\r\n");
    pScrWindow->refresh();
    ++ScrLineCount;
    pScrView->pumpMessages();
    if (ScrLineCount > MaxScrLines)
        Clear_Scr_Wndo();
}

void MPut_Scr_Line(const char* text)
{
    std::string copy(text != nullptr ? text : "");
    if (copy.size() > 499)
        copy.resize(499);
    for (char& c : copy)
        if (c == '\n')
            c = ' ';
    Put_Scr_Line(copy.c_str());
}

void Clear_Scr_Wndo()
{
    tav::setFormText(VarScrText, "");
    ScrLineCount = 0;
    if (pScrWindow != nullptr && viewAlive()) {
        pScrWindow->refresh();
        pScrView->pumpMessages();
    }
}

void Close_Scr_Wndo()
{
    if (pScrView == nullptr)
        return;
    if (pScrWindow != nullptr && pOlhWindow != nullptr && pScrView->exists()) {
        pScrWindow->refresh();
        Disp_Olh_String("Run finished.");
    }
    tav::setFormText(VarScrText, "");
    ScrLineCount = 0;
    scr_wndo = 0;
    pOlhWindow = nullptr;
    pScrWindow = nullptr;
}

void Disp_Olh_String(const char* text)
{
    Display_One_Line_Message(text);
    if (pOlhWindow != nullptr && viewAlive()) {
        tav::setFormText(VarQuestion, text != nullptr ? text : "");
        pOlhWindow->setCurrLineEx(0);
        pOlhWindow->refresh();
        pScrView->pumpMessages();
    }
}
