// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit converter's entry points: the quantity chooser, and the conversion sheet of one
/// quantity that writes a converted value back into the calling field.
#include "units/gui/UnitkitConverter.h"

#include "basekit/MsgBoxes.h"
#include "platform/Host.h"
#include "units/EUTable.h"
#include "units/VQ_EUTableEntry.h"
#include "units/gui/NkEUConverterDialog.h"
#include "units/gui/NkEUDialog.h"

#include <QLineEdit>
#include <QPointer>

#include <charconv>
#include <string>

namespace {

/// Set for exactly the modal run of the chooser and of a sheet: the nested message loops of the
/// modal dialogs must not open a second one. User-interface thread only.
int s_chooserOpen = 0;
int s_sheetOpen = 0;

constexpr int IdOk = 1;

/// Holds a re-entry flag set for the life of the object, also when a dialog throws.
class FlagScope
{
public:
    explicit FlagScope(int& flag)
        : m_flag(flag)
    {
        m_flag = 1;
    }
    ~FlagScope() { m_flag = 0; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int& m_flag;
};

/// "%lg" of a value, independent of the user's locale.
std::string formatLg(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

/// Sets the window text of the calling field and selects all of it.
void writeBack(QWidget* target, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->setText(value);
        edit->selectAll();
        return;
    }
    target->setWindowTitle(value);
}

} // namespace

void UnitkitConverter()
{
    if (s_chooserOpen) {
        NkBeep(tav::MbIconWarning);
        return;
    }
    const FlagScope open(s_chooserOpen);
    NkEUConverterDialog chooser;
    chooser.DoModal();
}

void UnitkitConverter(int euID, const char* text, QWidget* target)
{
    SyncEUOptionsFromEngine();
    if (euID == 0) {
        UnitkitConverter();
        return;
    }
    if (s_sheetOpen) {
        NkBeep(tav::MbIconWarning);
        return;
    }
    const VQ_EUTableEntry* entry = FindEUTableEntry(euID);
    if (!entry)
        return; // no quantity of that identifier: there is no sheet to show
    UnitkitConverter(entry, text, target);
}

void UnitkitConverter(const VQ_EUTableEntry* entry, const char* text, QWidget* target)
{
    if (s_sheetOpen) {
        NkBeep(tav::MbIconWarning);
        return;
    }
    if (!entry)
        return;
    const FlagScope open(s_sheetOpen);
    // The calling field may close while the sheet runs its own message loop.
    const QPointer<QWidget> field(target);
    NkEUDialog sheet(entry, text ? text : "", target != nullptr);
    const int result = sheet.DoModal();
    if (result == IdOk && field)
        writeBack(field, formatLg(sheet.GetCurrentValue()));
}
