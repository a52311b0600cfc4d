// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window, the break check and the yes-or-no question box.
#include "forms/MsgWindow.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"

namespace {

constexpr int AnswerYes = 89;
constexpr int AnswerNo = 78;
constexpr long StopRequest = 100;

std::string MsgWinText;
int MsgWinAskAnswers = 0;

/// Runs one of the two message forms and reads the answer.
int runMessageForm(bool ask)
{
    tav::setFormText(VarMsgText, MsgWinText);
    tav::setFormLong(VarAnswer, 1);
    const short which = GoToMyDir("MSGWIN.my");
    tav::formRunner().gotoModal(Get_ProgLang_File(ask ? "MSGWIN.my" : "MSGWIN0.my", which), 1);
    GoToJobDir();
    return tav::formLong(VarAnswer) != 0 ? AnswerYes : AnswerNo;
}

} // namespace

void initMSGWIN(const char*, int)
{
    MsgWinText.clear();
    msg_wndo = 1;
    MsgWinAskAnswers = 0;
    tav::setFormText(VarQuestion, " ");
}

void setAnswersMSGWIN(const char* question, const char*)
{
    MsgWinAskAnswers = 1;
    tav::setFormText(VarQuestion, question != nullptr ? question : "");
}

int writeMSGWIN(const char* text)
{
    MsgWinText += text != nullptr ? text : "";
    MsgWinText += "\r\n";
    return 0;
}

int showMSGWIN()
{
    int answer = AnswerYes;
    if (!MsgWinText.empty() && while_run_sim() == 0)
        answer = runMessageForm(MsgWinAskAnswers == 1);
    MsgWinText.clear();
    msg_wndo = 0;
    MsgWinAskAnswers = 0;
    return answer;
}

int show_dcheck_MSGWIN(short errors, short warnings)
{
    int answer = AnswerYes;
    if (errors > 0 || warnings > 0)
        answer = runMessageForm(errors == 0);
    MsgWinText.clear();
    msg_wndo = 0;
    return answer;
}

void Rset_dcheck_MSGWIN()
{
    MsgWinText.clear();
    msg_wndo = 0;
}

std::string GetMsgCString()
{
    return MsgWinText;
}

void SetMsgCString(const std::string& text)
{
    MsgWinText = text;
}

int Check_Ctrl_Brk()
{
    int result = 0;
    if (tav::formLong(VarAnswer) == StopRequest) {
        result = 1;
        Esc_Sens = 1;
    }
    tav::setFormLong(VarAnswer, 0);
    // The host lets pending window events run; headless, it answers the host's own stop request,
    // which is then answered: like the stop button's, it stops one calculation, not every later
    // break check.
    if (tav::host().breakCheck()) {
        if (&tav::host() == &tav::headlessHost())
            tav::headlessHost().requestStop(false);
        if (result == 0) {
            result = 1;
            Esc_Sens = 1;
        }
    }
    return result;
}

void Reset_Ctrl_Brk()
{
    tav::setFormLong(VarAnswer, 0);
}

short iesc()
{
    if (Check_Ctrl_Brk() == 0)
        return 0;
    beep();
    Esc_Calc = 1;
    EscAutoRun = 1;
    if (AllowDynaEdit != 0 && Dynamics != 0) {
        EscDynaSim = 1;
        Esc_Calc = 0;
        return 0;
    }
    return 1;
}

int Yes_Or_No_String(const char* question)
{
    const auto answer =
        tav::host().messageBox(question != nullptr ? question : "", "TAVRINO", tav::MbYesNo);
    return answer == tav::IdYes ? AnswerYes : AnswerNo;
}

namespace tav {
bool msgWinAsks()
{
    return MsgWinAskAnswers == 1;
}
} // namespace tav
