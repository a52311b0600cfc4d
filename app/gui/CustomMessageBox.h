// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message box with user-defined buttons: more button sets than the platform's box (skip,
/// ignore all, yes/no to all, try again, continue), up to four captions of the caller's, Help and
/// Report buttons, a "Don't ask me again" check box whose answer is remembered in the registry
/// and returned next time without a box, a countdown that presses the default button, buttons
/// that stay disabled for a while, and a fixed position.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QObject;
class QWidget;

namespace tav::app {

/// The style bits of the box beyond the platform's button, icon and default-button fields.
enum CustomBoxStyle : std::uint32_t
{
    CmbSystemModal = 0x00001000,
    CmbHelp = 0x00004000,
    CmbSetForeground = 0x00010000,
    CmbTopmost = 0x00040000,
    CmbDontAskAgain = 0x01000000,
    CmbDontTellAgain = 0x02000000,
    CmbDontShowAgain = 0x04000000,
    CmbYesToAll = 0x08000000,
    CmbNoToAll = 0x10000000,
    CmbNoResources = 0x20000000,
    CmbNoSound = 0x40000000,
};

/// Added to the result when the countdown pressed the default button.
inline constexpr std::uint32_t CmbTimeout = 0x80000000;

/// Button ids beyond the platform's.
enum CustomBoxButton : int
{
    CmbIdTryAgain = 10,
    CmbIdContinue = 11,
    CmbIdSkip = 14,
    CmbIdSkipAll = 15,
    CmbIdIgnoreAll = 16,
    CmbIdYesToAll = 19,
    CmbIdNoToAll = 20,
    CmbIdCustom1 = 23,
    CmbIdHelp = 300,
    CmbIdReport = 301,
    CmbIdCheckBox = 5555,
};

/// The caller's choices; all zero by default.
struct CustomMessageBoxParams
{
    int helpId = 0;
    /// Seconds after which the default button is pressed (1000 or more counts as 10).
    int countdownSeconds = 0;
    /// Seconds during which the buttons stay disabled (1000 or more counts as 10).
    int disabledSeconds = 0;
    int x = 0;
    int y = 0;
    /// Bit 0: the buttons stand at the right.
    int options = 0;
    /// Up to four captions separated by newlines; they replace the button set.
    std::string customButtons;
    /// The Report button's caption (at most 99 characters are used).
    std::string reportCaption;
    /// The path under "Software\" of the current user where remembered answers are kept.
    std::string registrySubkey;
    /// The value name of this box's remembered answer; empty: nothing is remembered.
    std::string rememberedKey;
    /// A Report button is added when set; it is called with the message and the data.
    void (*reportCallback)(const std::string& message, int data) = nullptr;
    int reportData = 0;
    /// The 19 captions of the caption table, used instead of the built-in ones when set.
    bool useCustomCaptions = false;
    std::string captions[19];
};

/// Shows the box and returns the id of the button pressed, plus the check box's bit when it was
/// ticked, plus CmbTimeout when the countdown pressed it; or the remembered answer without a
/// box. The stop or exclamation icon with the system-modal bit shows the platform's box.
std::uint32_t CustomMessageBox(QWidget* parent,
                               const std::string& message,
                               const std::string& caption,
                               std::uint32_t style,
                               const CustomMessageBoxParams* params = nullptr);

/// The remembered answer under Software\<subkey>\DialogSettings of the current user; 0 when
/// there is none.
std::uint32_t ReadSavedAnswer(const std::string& subkey, const std::string& key);
/// Stores a remembered answer (nothing for an empty key name).
void WriteSavedAnswer(const std::string& subkey, const std::string& key, std::uint32_t value);

/// What counts the seconds of the boxes: their countdown and the time their buttons stay
/// disabled.
class CustomBoxClock
{
public:
    virtual ~CustomBoxClock() = default;
    /// Calls `second` each time a second has passed from now on, on `owner`'s thread, for as
    /// long as `owner` lives.
    virtual void everySecond(QObject* owner, std::function<void()> second) = 0;
};

/// The clock of the wall: a timer of one second, made a child of the owner.
CustomBoxClock& RealCustomBoxClock();
/// The clock of the boxes shown from now on (not owned); nullptr sets the real one again, which
/// is also the clock until this is called. A test drives the boxes' seconds with a clock of its
/// own.
void SetCustomBoxClock(CustomBoxClock* clock);

/// The built-in English captions of the caption table, in its order.
extern const char* const CustomBoxCaptions[19];

} // namespace tav::app
