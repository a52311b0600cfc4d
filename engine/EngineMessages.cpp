// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Routing of the engine's numbered messages, the status-line panes, the error box of runs, the
/// recent-file list and the switch of the number format to the user's locale.
#include "engine/EngineMessages.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/jobreset.h"
#include "platform/Host.h"
#include "platform/Registry.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <set>
#include <string>

short UseLocaleDecimal = 0;

namespace {

void* s_frame = nullptr;
int s_reflash = 0;
std::set<short> s_unfitMessages; // numbers whose text did not fit its values, reported once a job

constexpr const char* MessageCaption = "TAVRINO";
constexpr const char* RecentFileKey = "Software\\Morvelle\\Tavrino\\TAVRINO 5\\Recent File List";

std::string formatted(const char* format, std::va_list args)
{
    std::va_list probe;
    va_copy(probe, args);
    const int length = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (length <= 0)
        return {};
    std::string text(std::size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(std::size_t(length));
    return text;
}

void route(const std::string& text)
{
    // While a flowsheet tool tip is written, the printed text is collected for it alone.
    if (WritingToolTip != 0) {
        ToolTipString += text;
        return;
    }
    if (spec_file != 0) {
        if (reps_file)
            std::fprintf(reps_file, "%s", text.c_str());
        if (trace_file)
            std::fprintf(trace_file, "%s", text.c_str());
    } else if (Get_Rpt_Handle() != 0) {
        Put_Rpt_String(text.c_str());
        if (excel != 0)
            Put_Rpt_String(";");
    } else if (!tav::showOnSinkStatus(text.c_str())) {
        Display_One_Line_Message(text.c_str());
    }
}

// The decimal separator of the user's own locale, as the environment names it.
char userDecimalSeparator()
{
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    const char separator = radix && radix[0] ? radix[0] : '.';
    freelocale(user);
    return separator;
}

const bool s_resetRegistered = [] {
    tav::registerJobReset([] {
        s_reflash = 0;
        s_unfitMessages.clear();
    });
    return true;
}();

} // namespace

namespace tav {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Skips at most three digits; false when more follow.
bool skipDigits(const char*& p)
{
    int n = 0;
    while (isDigit(*p)) {
        ++p;
        if (++n > 3)
            return false;
    }
    return true;
}

std::string formatOne(const std::string& spec, const MessageArg& a)
{
    char out[1100];
    int n = 0;
    switch (a.kind) {
    case MessageArg::Integer: {
        const char conversion = spec.back();
        const std::string head = spec.substr(0, spec.size() - 1);
        if (conversion == 'c')
            n = std::snprintf(out, sizeof out, spec.c_str(), static_cast<int>(a.i));
        else if (conversion == 'd' || conversion == 'i')
            n = std::snprintf(out, sizeof out, (head + "ll" + conversion).c_str(), a.i);
        else if (a.wide)
            n = std::snprintf(out, sizeof out, (head + "ll" + conversion).c_str(),
                              static_cast<unsigned long long>(a.i));
        else
            n = std::snprintf(out, sizeof out, spec.c_str(), static_cast<unsigned>(a.i));
        break;
    }
    case MessageArg::Real:
        if (!std::isfinite(a.d)) {
            // "%-12.4f": the flags, then the width.
            const std::size_t flags = spec.find_first_not_of("%-+ #0");
            const int width = flags == std::string::npos ? 0 : std::atoi(spec.c_str() + flags);
            return notCalculatedCell(width, spec.find('-') != std::string::npos);
        }
        n = std::snprintf(out, sizeof out, spec.c_str(), a.d);
        break;
    case MessageArg::Text:
        n = std::snprintf(out, sizeof out, spec.c_str(), a.s ? a.s : "");
        break;
    case MessageArg::Pointer:
        n = std::snprintf(out, sizeof out, spec.c_str(), a.p);
        break;
    }
    if (n < 0)
        return {};
    return std::string(out, std::min<std::size_t>(std::size_t(n), sizeof out - 1));
}

} // namespace

std::string notCalculatedCell(int width, bool left)
{
    std::string text = NotCalculatedText;
    if (width > int(text.size()))
        text.insert(left ? text.size() : 0, std::size_t(width) - text.size(), ' ');
    return text;
}

std::string formatMessage(const char* text, const MessageArg* args, int count, bool& fits)
{
    fits = false;
    const std::string asItStands = text ? text : "";
    if (!text)
        return asItStands;
    std::string result;
    int used = 0;
    for (const char* p = text; *p;) {
        if (*p != '%') {
            result += *p++;
            continue;
        }
        if (p[1] == '%') {
            result += '%';
            p += 2;
            continue;
        }
        const char* start = p++;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        if (!skipDigits(p))
            return asItStands;
        if (*p == '.') {
            ++p;
            if (!skipDigits(p))
                return asItStands;
        }
        // The value's kind decides its size, so length modifiers are read and dropped.
        const char* lengthStart = p;
        while (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'q' || *p == 'j' || *p == 'z' ||
               *p == 't')
            ++p;
        if (p - lengthStart > 2)
            return asItStands;
        const char conversion = *p;
        MessageArg::Kind wanted;
        if (conversion != '\0' && std::strchr("diouxXc", conversion))
            wanted = MessageArg::Integer;
        else if (conversion != '\0' && std::strchr("eEfFgGaA", conversion))
            wanted = MessageArg::Real;
        else if (conversion == 's')
            wanted = MessageArg::Text;
        else if (conversion == 'p')
            wanted = MessageArg::Pointer;
        else
            return asItStands; // %n, '*' widths and unknown conversions are never used
        if (used >= count || args[used].kind != wanted)
            return asItStands;
        const std::string spec = std::string(start, lengthStart) + conversion;
        result += formatOne(spec, args[used++]);
        ++p;
    }
    fits = true;
    return result;
}

std::string numberedMessageText(short n, const MessageArg* args, int count, bool& found)
{
    char format[80];
    found = readMessageFormat(n, format);
    if (!found)
        return "";
    bool fits = false;
    std::string text = formatMessage(format, args, count, fits);
    if (!fits)
        reportUnfitMessage(n);
    return text;
}

bool statusMessageNamesUnit(short n)
{
    char format[80];
    bool fits = false;
    const MessageArg arg[2] = {messageArg(0), MessageArg {}};
    if (readMessageFormat(n, format))
        (void)formatMessage(format, arg, 1, fits);
    return fits;
}

std::string statusLimitText(short n)
{
    struct FixedLimit
    {
        short message;
        double value;
        int code; ///< Get_Eng_Field's code of the value's quantity
    };
    static constexpr FixedLimit limits[] = {{673, PlugFlowCoolantTaken, 2},
                                            {1915, PipeOutletFloor, 4}};
    for (const FixedLimit& l : limits)
        if (l.message == n)
            return jobUnitText(l.value, l.code, 6);
    return {};
}

namespace {

struct StatusReason
{
    short status = 0;
    std::string why;
};

std::map<int, StatusReason>& statusReasons()
{
    static std::map<int, StatusReason> reasons;
    return reasons;
}

const bool s_statusReasonsReset = (registerJobReset(&forgetUnitStatusReasons), true);

} // namespace

void forgetUnitStatusReasons()
{
    statusReasons().clear();
}

void noteUnitStatusReason(int unit, short n, const std::string& why)
{
    std::string text = why;
    while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
        text.erase(0, 1);
    statusReasons()[unit] = StatusReason {n, text};
}

std::string unitStatusReason(int unit, short n)
{
    const auto it = statusReasons().find(unit);
    return it != statusReasons().end() && it->second.status == n ? it->second.why : std::string();
}

std::string statusText(short n, int unit)
{
    if (const std::string why = unitStatusReason(unit, n); !why.empty())
        return messageText(StatusReasonMessage, why.c_str());
    if (const std::string limit = statusLimitText(n); !limit.empty())
        return messageText(n, limit.c_str());
    return statusMessageNamesUnit(n) ? messageText(n, unit) : messageText(n);
}

void reportUnfitMessage(short n)
{
    if (s_unfitMessages.insert(n).second)
        host().printMessage("Message " + std::to_string(n) +
                            " of the engine message file DOROV.MSG does not fit the values "
                            "printed with it; its text is shown as it stands.");
}

void printNumberedMessage(short n, const MessageArg* args, int count)
{
    bool found = false;
    const std::string text = numberedMessageText(n, args, count, found);
    if (!found)
        return;
    prn_newline();
    route(text);
}

} // namespace tav

void DLL_dspmsg(const char* format, ...)
{
    if (format == nullptr)
        return;
    std::va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    route(text);
}

void prn_newline()
{
    if (WritingToolTip != 0) {
        ToolTipString += "\n";
        ++lcount;
        return;
    }
    if (spec_file != 0) {
        if (reps_file)
            std::fputs("\n", reps_file);
        if (trace_file)
            std::fputs("\n", trace_file);
    } else if (Get_Rpt_Handle() != 0) {
        Put_Rpt_CRLF();
    }
    ++lcount;
}

void SetpVQXFrame(void* frame)
{
    s_frame = frame;
}

void* GetpVQXFrame()
{
    return s_frame;
}

void Display_One_Line_Message(const char* text)
{
    if (s_frame == nullptr)
        return;
    tav::host().setStatusText(0, text ? text : "");
}

void Display_One_Line_Message(const char* text, const char* /*colour*/)
{
    // The host interface carries the text only; the pane is repainted at once as asked.
    if (s_frame == nullptr)
        return;
    tav::host().setStatusText(0, text ? text : "");
    VQXUpdatePane();
}

void Display_Kval_Status()
{
    if (s_frame == nullptr)
        return;
    char text[64];
    if (nspecies > 0) {
        switch (elec_method) {
        case 0:
            std::snprintf(text, sizeof text, "Electrolyte:Pitzer");
            break;
        case 2:
            std::snprintf(text, sizeof text, "Electrolyte:Ideal");
            break;
        case 1:
        case 3:
            std::snprintf(text, sizeof text, "Electrolyte:NRTL");
            break;
        default:
            std::snprintf(text, sizeof text, "Electrolyte");
            break;
        }
    } else {
        const char* k = modek >= 0 && modek < short(std::size(km)) ? km[modek] : "";
        const char* h = modeh >= 0 && modeh < short(std::size(hm)) ? hm[modeh] : "";
        std::snprintf(text, sizeof text, "K:%s H:%s", k, h);
    }
    tav::host().setStatusText(5, text);
}

void VQXChangePane(int pane, const char* text)
{
    if (s_frame == nullptr)
        return;
    tav::host().setStatusText(pane, text ? text : "");
    VQXUpdatePane();
}

void VQXUpdatePane()
{
    if (s_frame == nullptr)
        return;
    tav::host().processEvents();
}

void Disp_Notice_String(const char* text)
{
    if (no_breaks != 0)
        return;
    tav::host().messageBox(text ? text : "", MessageCaption, tav::MbOk | tav::MbIconInformation);
}

void Disp_Error_String(const char* text)
{
    if (no_breaks != 0)
        return;
    if (Dyna_nter <= 0)
        Ignore_Msg = 0;
    if (Ignore_Msg != 0)
        return;
    const char* message = text ? text : "";
    if (Dyna_nter <= 0 && run_sens == 0) {
        tav::host().messageBox(message, MessageCaption, tav::MbOk | tav::MbIconError);
        Ignore_Msg = 0;
        return;
    }
    Unlock_Menu();
    const tav::MsgAnswer answer =
        tav::host().messageBox(message, MessageCaption, tav::MbAbortRetryIgnore | tav::MbIconError);
    switch (answer) {
    case tav::IdAbort:
        Esc_Calc = 1;
        Esc_Sens = 1;
        Ignore_Msg = 1;
        break;
    case tav::IdIgnore:
        Ignore_Msg = 1;
        break;
    default:
        Ignore_Msg = 0;
        break;
    }
    Lock_Menu();
}

void VQXUpdateRecentFile(const std::string& path)
{
    using tav::reg::Hive;
    std::string files[4];
    for (int i = 0; i < 4; ++i) {
        const std::string name = "File" + std::to_string(i + 1);
        files[i] = tav::reg::getString(Hive::CurrentUser, RecentFileKey, name).value_or("");
        if (tav::iequals(files[i], path))
            return;
    }
    tav::reg::setString(Hive::CurrentUser, RecentFileKey, "File1", path);
    for (int i = 0; i < 3; ++i)
        tav::reg::setString(Hive::CurrentUser, RecentFileKey, "File" + std::to_string(i + 2),
                            files[i]);
}

int UseLocaleNumSettings()
{
    if (UseLocaleDecimal != 0) {
        // A comma separator switches printf and scanf to the user's own numeric conventions;
        // otherwise they keep the decimal point.
        if (userDecimalSeparator() == ',')
            std::setlocale(LC_NUMERIC, "");
        else
            std::setlocale(LC_NUMERIC, "C");
    }
    return 1;
}

int ResetLocaleNumSettings()
{
    if (UseLocaleDecimal != 0)
        std::setlocale(LC_NUMERIC, "C");
    return 1;
}

void Set_Reflash_Flag(int flag)
{
    s_reflash = flag;
}

int Get_Reflash_Flag()
{
    return s_reflash;
}

void beep()
{}
void Repaint_Wndo()
{}
void Disp_Status_Line()
{}
void Open_Msg(char*)
{}
void Close_Msg()
{}
void Shutdown()
{}
void Close_System()
{}
void Disp_Calc_Unit(short)
{}
