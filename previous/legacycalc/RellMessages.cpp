// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's error, help and question display.
#include "previous/legacycalc/RellMessages.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "compdb/Progress.h"
#include "exchangers/common/MessageCatalogue.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace vq4 {

namespace {

/// Set once a flash failure has been shown in a box; any other error or question clears it.
int flashFailureShown = 0;

/// The open progress window and its position; none until Open_Progress, none after
/// Close_Progress.
struct EngineProgress
{
    std::unique_ptr<tav::Progress> window;
    unsigned long position = 0;
};
EngineProgress& engineProgress()
{
    // One instance is built on first use and shared by the four progress functions. It lives until
    // the program ends, so a window still open then is destroyed with it.
    static EngineProgress p;
    return p;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool startsWith(const std::string& text, const char* part)
{
    // Starting at position 0, rfind can match only at the very beginning, so the rest of the text
    // is not searched.
    return text.rfind(part, 0) == 0;
}

std::string upper(std::string text)
{
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

} // namespace

void Disp_Error_String(const char* text)
{
    // Cleared before the filter below, so even a text that is not shown lets the next flash
    // failure appear again.
    flashFailureShown = 0;
    std::string shown = text ? text : "";
    if (startsWith(shown, "File has been converted to") || startsWith(shown, "Press any key"))
        return;
    // The comparison is case-sensitive, and the loaded string is joined without a separator, so it
    // must bring its own spacing.
    if (contains(shown, "data before running"))
        shown = tav::res::loadString(43788) + shown;
    tav::host().messageBox(shown, "Tavrino", tav::MbOk);
}

void Disp_Olh_String(const char* text)
{
    const std::string given = text ? text : "";
    const std::string caps = upper(given);
    if (contains(caps, "ERROR")) {
        // Recognised only inside a text that also holds ERROR; without that word the same sentence
        // goes to the status line. A repeated failure returns at once and reaches neither box nor
        // status line.
        if (contains(caps, "FLASH DID NOT CONVERGE")) {
            if (flashFailureShown == 0) {
                flashFailureShown = 1;
                BeepMsgBox(given, 0, 0, 0);
            }
            return;
        }
        // "Error = 0.01" becomes "ERROR = 0.01", so it clears the flag but falls through to the
        // status line, while "Error in unit 3" gets a box.
        flashFailureShown = 0;
        if (!contains(caps, "ERROR =")) {
            BeepMsgBox(given, 0, 0, 0);
            return;
        }
    }
    SetPane0Text(given);
}

int Ask_Continue(const char* text)
{
    flashFailureShown = 0;
    std::string question = text ? text : "";
    if (contains(question, "wish to continue"))
        question = tav::res::loadString(43785) + question;
    // Any result other than IdYes counts as 'N'.
    return BeepMsgBox(question, tav::MbYesNo, 0, 0) == tav::IdYes ? 'Y' : 'N';
}

void Disp_Fail_Code(const char* functionName, unsigned code)
{
    char text[300];
    std::snprintf(text, sizeof text, "%s function failed with error code %u",
                  functionName ? functionName : "", code);
    BeepMsgBox(text, 0, 0, 0);
}

void Gprintf(int, const char* format, ...)
{
    // Longer output is cut to 4999 characters plus the terminating zero.
    char text[5000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    BeepMsgBox(text, 0, 0, 0);
}

void Info_Beep()
{
    NkBeep(64);
}

const char* RM_Get_Msg(const char* text, int skip)
{
    if (!text || text[0] != '@')
        return text;
    const char* message = Get_Msg(text + 1);
    const std::size_t length = std::strlen(message);
    // The skip is held between 0 and the length: for a five-character message, 9 gives the empty
    // string at its end and -2 the whole message. The result points into the text Get_Msg returned
    // and is not a copy.
    return message + std::min<std::size_t>(std::size_t(std::max(skip, 0)), length);
}

void doDIAG_BOX(int, const char* title, const char* firstLine, int lineCount, int* answer)
{
    flashFailureShown = 0;
    const char* heading = RM_Get_Msg(title, 0);
    std::string text = heading ? heading : "";
    std::string key = firstLine ? firstLine : "";
    for (int i = 0; i < lineCount; ++i) {
        // For a key without "@" this points into key's own characters, so the line must be
        // appended before the last character is raised below.
        const char* line = RM_Get_Msg(key.c_str(), 0);
        text += "\n";
        text += line ? line : "";
        // "@AB1" with three lines reads @AB1, @AB2 and @AB3. Only the last character moves,
        // without a carry, so '9' is followed by ':'.
        if (!key.empty())
            key.back() = char(key.back() + 1);
    }
    const int button = BeepMsgBox(text, tav::MbYesNo, 0, 0);
    if (answer)
        *answer = button == tav::IdYes ? 1 : 0;
}

namespace {

// Null means that no box is being built; the MSGWIN functions all work on this one object.
std::unique_ptr<MsgWinBox> box;

} // namespace

void initMSGWIN(const char* title, int kind)
{
    if (!box)
        box = std::make_unique<MsgWinBox>();
    box->title = title ? title : "";
    box->kind = kind;
}

int writeMSGWIN(const char* line)
{
    if (!box || !line)
        return 0;
    std::string text = line;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    if (!text.empty())
        box->text += "\n" + text;
    return 0;
}

void setAnswersMSGWIN(const char* prompt, const char* answers)
{
    if (!box)
        return;
    std::string question = prompt ? prompt : "";
    // "Go on? (Y/N)" becomes "Go on?"; a prompt without a question mark is kept whole.
    const auto mark = question.rfind('?');
    if (mark != std::string::npos)
        question.erase(mark + 1);
    box->prompt = question;
    const std::string given = answers ? answers : "";
    // Only capital letters count. Other answers leave the buttons as they were, 0 in a new box.
    if (given.find('Y') != std::string::npos && given.find('N') != std::string::npos)
        box->buttons = tav::MbYesNo;
}

int showMSGWIN()
{
    if (!box)
        return -1;
    // A title or prompt alone is not enough to show the box, and it is discarded here as well, so
    // the next initMSGWIN starts afresh.
    if (box->text.empty()) {
        Discard_MSGWIN();
        return -1;
    }
    // The text already begins with a line feed, so two blank lines separate it from the title.
    const std::string message = box->title + "\n\n" + box->text + "\n\n" + box->prompt;
    const int button = BeepMsgBox(message, box->buttons, 0, 0);
    Discard_MSGWIN();
    return button == tav::IdYes ? 'Y' : button == tav::IdNo ? 'N' : 0;
}

void Discard_MSGWIN()
{
    box.reset();
}

const MsgWinBox* currentMsgWinBox()
{
    // The pointer stays valid only until the box is shown or discarded.
    return box.get();
}

int FlashFailureShown()
{
    return flashFailureShown;
}

void ResetFlashFailureShown()
{
    flashFailureShown = 0;
}

void Open_Progress(unsigned titleId, unsigned long total)
{
    flashFailureShown = 0;
    EngineProgress& p = engineProgress();
    // A second call keeps the first window with its title, total and position.
    if (p.window)
        return;
    p.window = std::make_unique<tav::Progress>(tav::res::loadString(titleId), int(total));
    p.position = 0;
}

void Update_Progress(unsigned long position)
{
    EngineProgress& p = engineProgress();
    if (!p.window)
        return;
    // The position is remembered so that 0 can count on from it: after 7, a 0 gives 8. A caller
    // therefore cannot move the bar back to 0.
    p.position = position == 0 ? p.position + 1 : position;
    p.window->update(int(p.position));
}

void Close_Progress()
{
    engineProgress().window.reset();
}

int ProgressIsOpen()
{
    return engineProgress().window ? 1 : 0;
}

} // namespace vq4
