// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Helpers of the unit-operation dialog tests: a job of water and ethanol with the user's units
/// loaded and a watchdog on modal dialogs, records of floats, the forms of a dialog or sheet,
/// and the steps that press OK or Cancel and read or type a control.
#pragma once

#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/legacycalc/SpreadsheetForms.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vq4::test {

// NIST SP 811 factors.
inline constexpr double FtToM = 0.3048;
inline constexpr double InToMm = 25.4;
inline constexpr double LbToKg = 0.45359237;
inline constexpr double PsiToKPa = 6.894757;
inline constexpr double BtuPerHourToW = 0.2930711;
inline constexpr double HpToW = 745.6999;

using UnitRecord = std::vector<unsigned char>;

inline void putUnitFloat(UnitRecord& r, unsigned at, float v)
{
    std::memcpy(r.data() + at, &v, 4);
}

inline float unitFloat(const UnitRecord& r, unsigned at)
{
    float v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}

inline void putUnitWord(UnitRecord& r, unsigned at, unsigned v)
{
    r[at] = static_cast<unsigned char>(v & 0xFF);
    r[at + 1] = static_cast<unsigned char>(v >> 8);
}

inline unsigned unitWord(const UnitRecord& r, unsigned at)
{
    return unsigned(r[at]) | unsigned(r[at + 1]) << 8;
}

/// A record of that size with the value in every float.
inline UnitRecord floatsRecord(unsigned size, float value)
{
    UnitRecord r(size, 0);
    for (unsigned at = 0; at + 4 <= size; at += 4)
        putUnitFloat(r, at, value);
    return r;
}

/// The option of a quantity whose unit reads that label; -1 when none does.
inline int unitOption(int quantity, const char* label)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = GetEUString(quantity, option);
        if (s && std::string(s) == label)
            return option;
    }
    return -1;
}

/// Shows every quantity in its base unit (the unit in which 1 and 2 stay 1 and 2).
inline void useBaseUnits()
{
    for (int q = 0; q < GetEUTableSize(); ++q)
        for (int option = 0; option < 40 && GetEUString(q, option); ++option)
            if (GetUserValue(1.0, q, option) == 1.0 && GetUserValue(2.0, q, option) == 2.0) {
                SetCurEUOpt(q, option);
                break;
            }
}

/// The forms of a dialog that is up: the pages of a sheet, or the one-page dialog itself.
inline std::vector<tav::res::ResourceDialog*> formsOf(QWidget* w)
{
    std::vector<tav::res::ResourceDialog*> forms;
    if (auto* s = dynamic_cast<BaseSheet*>(w)) {
        for (int p = 0; p < s->GetPageCount(); ++p)
            forms.push_back(dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(p)));
    } else if (auto* d = dynamic_cast<tav::res::ResourceDialog*>(w)) {
        forms.push_back(d);
    }
    return forms;
}

/// The control of that id on any form of the dialog.
template <class T>
T* control(QWidget* w, int id)
{
    for (auto* f : formsOf(w))
        if (T* c = f ? f->itemAs<T>(id) : nullptr)
            return c;
    return nullptr;
}

inline std::string editText(QWidget* w, int id)
{
    auto* e = control<QLineEdit>(w, id);
    return e ? e->text().toStdString() : "<no edit>";
}

/// Types into the edit of that id; on a sheet its page is opened first, as the user opens it.
inline void typeText(QWidget* w, int id, const char* text)
{
    if (auto* s = dynamic_cast<BaseSheet*>(w)) {
        const auto forms = formsOf(w);
        for (std::size_t p = 0; p < forms.size(); ++p)
            if (forms[p] && forms[p]->itemAs<QLineEdit>(id))
                s->SetActivePage(int(p));
    }
    auto* e = control<QLineEdit>(w, id);
    ASSERT_NE(e, nullptr) << "no edit " << id;
    e->setText(QString::fromUtf8(text));
}

inline std::string listText(QWidget* w, int id)
{
    auto* c = control<QComboBox>(w, id);
    return c ? c->currentText().toStdString() : "<no list>";
}

/// Presses OK (or the plain OK of a template that has it) on the dialog or sheet.
inline void pressOk(QWidget* w)
{
    if (auto* s = dynamic_cast<BaseSheet*>(w))
        s->OnCommand(IdOK4);
    else if (auto* d = dynamic_cast<GenDlg*>(w))
        d->OnCommand(d->item(IdOK4) ? int(IdOK4) : 1);
}

inline void pressCancel(QWidget* w)
{
    if (auto* s = dynamic_cast<BaseSheet*>(w))
        s->OnCommand(IdCancel4);
    else if (auto* d = dynamic_cast<GenDlg*>(w))
        d->OnCommand(IdCancel4);
}

/// Opens the key's form through the engine's keyword forms and runs the step once it is up.
inline int
openForm(const char* key, UnitRecord& r, DialogStep<QDialog> step, int unitId = 1, int readOnly = 0)
{
    onDialog<QDialog>(std::move(step));
    return Do_SS_Form(key, r.data(), unitId, readOnly);
}

/// The water and ethanol job with an electrolyte species list of its own (ethanol, water,
/// methane) and the user's units of the job loaded.
class UnitDialogJob : public WaterEthanolJob
{
protected:
    static constexpr unsigned Methane = 2;

    void SetUp() override
    {
        app();
        vq4::InstallGenDialogs();
        NkIntVector species(3, 0);
        species[0] = int(Ethanol);
        species[1] = int(Water);
        species[2] = int(Methane);
        species.Store(m_work + "/JOB1/JOB1" + GetElecArrayExt());
        LoadJobCompArray();
        LoadJobEUProfile();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        DeleteJobEUProfile();
    }
    tav::test::ModalWatchdog m_watchdog;
};

} // namespace vq4::test
