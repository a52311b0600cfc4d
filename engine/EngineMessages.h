// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's numbered-message printing, the status-line panes it writes, the error box with
/// the abort/retry/ignore protocol of runs, and small exported host services.
#pragma once

#include <string>
#include <type_traits>

namespace tav {

/// One value printed by a numbered message, kept with its kind so that the message text can be
/// checked against the values before it is used as a format.
struct MessageArg
{
    enum Kind : char
    {
        Integer,
        Real,
        Text,
        Pointer
    };
    Kind kind = Integer;
    bool wide = false; ///< an integer wider than int
    long long i = 0;
    double d = 0.0;
    const char* s = nullptr;
    const void* p = nullptr;
};

template <class T>
MessageArg messageArg(T value)
{
    MessageArg a;
    if constexpr (std::is_enum_v<T>) {
        a.i = static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<T>) {
        a.wide = sizeof(T) > sizeof(int);
        a.i = static_cast<long long>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        a.kind = MessageArg::Real;
        a.d = static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<T, const char*>) {
        a.kind = MessageArg::Text;
        a.s = value;
    } else {
        static_assert(std::is_pointer_v<T>, "numbered messages print numbers, texts and pointers");
        a.kind = MessageArg::Pointer;
        a.p = static_cast<const void*>(value);
    }
    return a;
}

/// Formats a message text with the values. Each conversion of the text must take the kind of
/// value in its place (%d %i %o %u %x %X %c an integer, %e %f %g %a a real, %s a text, %p a
/// pointer), with at most three digits of width and precision, and there must be no more
/// conversions than values ("%%" prints a percent sign). When the text does not fit the values it
/// is not used as a format: fits is set false and the text is returned as it stands. A real that
/// is not finite is printed as notCalculatedCell of its conversion's width.
std::string formatMessage(const char* text, const MessageArg* args, int count, bool& fits);

/// What a report, a table or a data sheet prints in place of a number that is not finite (and
/// of a stream's values that no unit calculated): no such number is ever printed as a value.
inline constexpr const char* NotCalculatedText = "not calculated";

/// The text that stands for a value that is not finite in a conversion of the given width
/// (flag '-': left-aligned): NotCalculatedText padded to the width.
std::string notCalculatedCell(int width, bool left);

/// Prints message n of the engine message file with the values (see DLL_prnmsg).
void printNumberedMessage(short n, const MessageArg* args, int count);

/// Tells the user, once per job and message number, that a message text did not fit the values
/// printed with it and is shown as it stands.
void reportUnfitMessage(short n);

/// Message n of the engine message file formatted with the values under the check of
/// formatMessage: a text that does not fit them is given as it stands and reported once. Empty
/// (found false) when the file does not hold the message.
std::string numberedMessageText(short n, const MessageArg* args, int count, bool& found);

/// The one way to turn a numbered message into text with values: message n formatted with the
/// arguments, checked against their kinds; "" when the file does not hold it.
template <class... Args>
std::string messageText(short n, Args... args)
{
    const MessageArg list[sizeof...(Args) + 1] = {messageArg(args)..., MessageArg {}};
    bool found = false;
    return numberedMessageText(n, list, static_cast<int>(sizeof...(Args)), found);
}

/// Whether message n of the engine message file, as a unit's status, takes the unit id: its text
/// takes one integer at most, which is then the unit's id. Every printout of a unit's status
/// gives such a message the unit id and prints the others as they stand.
bool statusMessageNamesUnit(short n);

/// The fixed limits that a unit's status states in its message text, in their internal units:
/// the coolant temperature a plug-flow reactor takes when none is given (R) and the pressure
/// below which a pipe's outlet is no physical state (psia).
inline constexpr double PlugFlowCoolantTaken = 10.0, PipeOutletFloor = 1e-5;

/// The fixed limit that status n states in its message text, in the job's unit (jobUnitText);
/// empty for a status whose text states none.
std::string statusLimitText(short n);
/// Status n of unit `unit` as every printout of a unit's status gives it: the fixed limit it
/// states where it takes a text (statusLimitText), else the unit's id where the text takes one,
/// else the text as it stands.
std::string statusText(short n, int unit);
/// The reason unit `unit` ended with status n, named with its values (the column target its
/// feeds cannot give): statusText of that status and unit then states it (message 5807) in
/// place of the status's own text. Forgotten at a job reset.
void noteUnitStatusReason(int unit, short n, const std::string& why);
/// The reason noted for unit `unit` ending with status n; empty when none is.
std::string unitStatusReason(int unit, short n);
/// Forgets the reasons noted: those of a run whose state a loaded one replaced.
void forgetUnitStatusReasons();
/// The message that states a noted reason.
inline constexpr short StatusReasonMessage = 5807;

/// A message text already read (from the message file or a resource) formatted with the
/// arguments under the same check; a text that does not fit them is given as it stands.
template <class... Args>
std::string formatMessageText(const char* text, Args... args)
{
    const MessageArg list[sizeof...(Args) + 1] = {messageArg(args)..., MessageArg {}};
    bool fits = false;
    return formatMessage(text, list, static_cast<int>(sizeof...(Args)), fits);
}

} // namespace tav

// Message output: to the plain text files while spec_file is set, else to the open report, else to
// status-line pane 0.

/// Prints message n of the engine message file, formatted with the arguments, on a new line.
/// Nothing is printed when the record cannot be read. A text whose conversions do not fit the
/// arguments is printed as it stands, and reported once in the message window.
template <class... Args>
void DLL_prnmsg(short n, Args... args)
{
    const tav::MessageArg list[sizeof...(Args) + 1] = {tav::messageArg(args)...,
                                                       tav::MessageArg {}};
    tav::printNumberedMessage(n, list, static_cast<int>(sizeof...(Args)));
}
/// Prints a text given directly as a format; same routing as DLL_prnmsg without the new line.
void DLL_dspmsg(const char* format, ...);
/// Ends the current output line (text files or report) and counts it.
void prn_newline();

// Status line. Every function here does nothing while the host has handed the engine no main frame.

/// The host's main frame window (opaque to the engine); null when the engine runs without one.
void SetpVQXFrame(void* frame);
void* GetpVQXFrame();

/// Sets status pane 0.
void Display_One_Line_Message(const char* text);
/// Sets status pane 0; the colour name ("red", "yellow", any case) asks for that text colour.
void Display_One_Line_Message(const char* text, const char* colour);
/// Shows the job's thermodynamic model, or its electrolyte method, in status pane 5.
void Display_Kval_Status();
/// Sets a pane's text and updates the status bar at once.
void VQXChangePane(int pane, const char* text);
/// Lets the host repaint the status bar at once.
void VQXUpdatePane();

/// Shows an error: an OK box outside runs; during dynamic runs and sensitivity studies an
/// Abort/Retry/Ignore box (Abort stops the run, Ignore suppresses further errors of the run).
/// Nothing is shown in unattended runs.
void Disp_Error_String(const char* text);
/// Shows a notice of work done (an OK box with the information icon); nothing in unattended
/// runs.
void Disp_Notice_String(const char* text);

/// Puts a job path at the head of the recent-file list of the application's settings.
void VQXUpdateRecentFile(const std::string& path);

/// Non-zero: user numbers are read and shown with the user's decimal separator. Set by the front
/// end from its settings at start-up.
extern short UseLocaleDecimal;
/// Switches the numeric locale to the user's decimal separator when UseLocaleDecimal is set.
int UseLocaleNumSettings();
/// Switches the numeric locale back to the point when UseLocaleDecimal is set.
int ResetLocaleNumSettings();

/// The unit editors' note that streams must be flashed again.
void Set_Reflash_Flag(int flag);
int Get_Reflash_Flag();

// Exported host services that do nothing (other libraries call some of them).
void beep();
void Repaint_Wndo();
void Disp_Status_Line();
void Open_Msg(char* text);
void Close_Msg();
void Shutdown();
void Close_System();
void Disp_Calc_Unit(short unit);
