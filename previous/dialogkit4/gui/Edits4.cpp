// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's typed edit controls.
#include "previous/dialogkit4/gui/Edits4.h"

#include "basekit/DateVals.h"
#include "basekit/MsgBoxes.h"
#include "compdb/NkAtomicTable.h"
#include "editkit/EditChars.h"
#include "previous/automation4/NkCalc.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/unitkit4/EUConvert4.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <cctype>
#include <cfloat>
#include <cstdlib>

namespace vq4 {
namespace {

constexpr unsigned kExclamation = 0x30;
constexpr unsigned kInformation = 0x40;

UnitkitConverterFn s_converter = nullptr;

using tav::edit::isWideAlnum;

/// Shows a message of the checks with the previous generation's texts.
void refuse(unsigned stringId)
{
    tav::res::ResourceScope scope(GetVQ4ResourceHandle());
    BeepMsgBox(stringId, 0, kInformation, 0);
}

} // namespace

void SetUnitkitConverterHandler(UnitkitConverterFn handler)
{
    s_converter = handler;
}

NkEdit::NkEdit(int unitType, unsigned helpContext)
    : ::NkEdit(unitType, helpContext)
{}

double NkEdit::GetBaseValue() const
{
    const std::string t = text().toStdString();
    return t.empty() ? 0.0 : vq4::GetBaseValue(t, GetUnitkit());
}

double NkEdit::GetUserValue() const
{
    return std::atof(text().toStdString().c_str());
}

void NkEdit::keyPressEvent(QKeyEvent* event)
{
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !event->text().isEmpty())
        for (const char32_t ch : event->text().toUcs4())
            if (!IgnoreChar(ch) && !CharIsOK(ch)) {
                NkBeep(kExclamation);
                event->accept();
                return;
            }
    ::NkEdit::keyPressEvent(event);
}

void NkEdit::OnUnitkitConverter()
{
    if (!s_converter) {
        NkBeep(kExclamation);
        return;
    }
    s_converter(GetUnitkit(), text().toStdString(), isReadOnly() ? nullptr : this);
}

NkEdit::~NkEdit()
{
    QObject::disconnect(m_clipboardLink);
}

void NkEdit::OnTavrinoCalculator()
{
    QObject::disconnect(m_clipboardLink);
    m_vq4Calculator = std::make_unique<NkCalc>([this] { return text().toStdString(); });
    if (!m_vq4Calculator->CreatedOK()) {
        m_vq4Calculator.reset();
        return;
    }
    m_clipboardLink = connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (!isReadOnly())
            setText(QApplication::clipboard()->text());
        QObject::disconnect(m_clipboardLink);
        m_vq4Calculator.reset();
    });
}

void NkEdit::OnWindowsCalculator()
{
    QObject::disconnect(m_clipboardLink);
    m_vq4Calculator.reset();
    if (!LoadWindowsCalculator()) {
        NkBeep(kExclamation);
        return;
    }
    m_clipboardLink = connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (!isReadOnly())
            setText(QApplication::clipboard()->text());
        QObject::disconnect(m_clipboardLink);
    });
}

bool NkEdit::OnCommand(unsigned id)
{
    if (id == CmdUnitkitConverter) {
        OnUnitkitConverter();
        return true;
    }
    if (id == CmdTavrinoCalculator) {
        OnTavrinoCalculator();
        return true;
    }
    return ::NkEdit::OnCommand(id);
}

bool NkEdit::IsCommandEnabled(unsigned id) const
{
    if (id == CmdUnitkitConverter)
        return s_converter != nullptr;
    if (id == CmdTavrinoCalculator)
        return true;
    return ::NkEdit::IsCommandEnabled(id);
}

// ---- Integers ----

NkPosIntEdit::NkPosIntEdit()
    : NkEdit(0, 0)
{}

bool NkPosIntEdit::CharIsOK(unsigned ch)
{
    return tav::edit::isPosIntChar(ch);
}

bool NkGTZeroIntEdit::Validate(std::string& text)
{
    m_withinRange = true;
    if (isReadOnly())
        return true;
    if (std::atol(text.c_str()) > 0)
        return true;
    refuse(43622);
    m_withinRange = false;
    return false;
}

bool NkIntEdit::CharIsOK(unsigned ch)
{
    return NkPosIntEdit::CharIsOK(ch) || ch == '-';
}

bool NkUserIDEdit::CharIsOK(unsigned ch)
{
    return NkPosIntEdit::CharIsOK(ch) || ch == ' ' || ch == '-';
}

NkIRangeEdit::NkIRangeEdit(long minimum, long maximum)
    : m_min(minimum)
    , m_max(maximum)
{}

void NkIRangeEdit::SetLimits(long minimum, long maximum)
{
    m_min = minimum;
    m_max = maximum;
}

bool NkIRangeEdit::Validate(std::string& text)
{
    m_withinRange = true;
    if (isReadOnly() || text.empty())
        return true;
    const long v = std::atol(text.c_str());
    if (v >= m_min && v <= m_max)
        return true;
    {
        tav::res::ResourceScope scope(GetVQ4ResourceHandle());
        PrintfMsgBox(42956, m_min, m_max);
    }
    m_withinRange = false;
    return false;
}

// ---- Real numbers ----

NkFloatEdit::NkFloatEdit(int unitType)
    : NkEdit(unitType, 0)
{}

bool NkFloatEdit::CharIsOK(unsigned ch)
{
    return ch != ',' && tav::edit::isFloatChar(ch);
}

NkFRangeEdit::NkFRangeEdit(const double& minimum, const double& maximum, int unitType)
    : NkFloatEdit(unitType)
    , m_min(minimum)
    , m_max(maximum)
{}

void NkFRangeEdit::SetLimits(const double& minimum, const double& maximum)
{
    m_min = minimum;
    m_max = maximum;
}

bool NkFRangeEdit::Validate(std::string& text)
{
    m_withinRange = true;
    if (isReadOnly() || text.empty())
        return true;
    const double v = std::atof(text.c_str());
    if (v >= m_min && v <= m_max)
        return true;
    {
        tav::res::ResourceScope scope(GetVQ4ResourceHandle());
        PrintfMsgBox(42957, m_min, m_max);
    }
    m_withinRange = false;
    return false;
}

NkPosFloatEdit::NkPosFloatEdit(int unitType)
    : NkFRangeEdit(0.0, double(FLT_MAX), unitType)
{}

NkGTZeroFloatEdit::NkGTZeroFloatEdit(int unitType)
    : NkFloatEdit(unitType)
{}

bool NkGTZeroFloatEdit::Validate(std::string& text)
{
    m_withinRange = true;
    if (isReadOnly())
        return true;
    if (std::atof(text.c_str()) > 0.0)
        return true;
    refuse(43622);
    m_withinRange = false;
    return false;
}

NkFractionEdit::NkFractionEdit()
    : NkFRangeEdit(0.0, 1.0, 0)
{}

NkPercentEdit::NkPercentEdit()
    : NkFRangeEdit(0.0, 100.0, 0)
{}

namespace {
constexpr double kZero = 0.0;
constexpr double kMaxRankine = 10000.0;
constexpr double kMaxPsia = 50000.0;
} // namespace

NkTemperatureEdit::NkTemperatureEdit()
    : NkFRangeEdit(GetTemperature(kZero, -1), GetTemperature(kMaxRankine, -1), EUI_TEMPERATURE)
{}

NkPressureEdit::NkPressureEdit()
    : NkFRangeEdit(GetPressure(kZero, -1), GetPressure(kMaxPsia, -1), EUI_PRESSURE)
{}

// ---- Formulas ----

NkFormulaEdit::NkFormulaEdit(const NkAtomicTable* atoms)
    : NkEdit(0, 0)
    , m_atomicTable(atoms)
{}

bool NkFormulaEdit::CharIsOK(unsigned ch)
{
    return ch < 128 ? std::isalnum(int(ch)) != 0 : isWideAlnum(ch);
}

void NkFormulaEdit::keyPressEvent(QKeyEvent* event)
{
    const QString before = text();
    NkEdit::keyPressEvent(event);
    const QString after = text();
    if (after == before || !m_atomicTable)
        return;
    std::string normalised;
    // Typing: a one-letter symbol at the end may still become a two-letter one.
    if (!m_atomicTable->ParseFormula(normalised, after.toStdString(), 1)) {
        setFocus();
        deselect();
        end(false);
        return;
    }
    if (QString::fromStdString(normalised) != after) {
        selectAll();
        insert(QString::fromStdString(normalised));
    }
}

// ---- Dates ----

NkDateEdit::NkDateEdit()
    : NkEdit(0, 0)
{}

bool NkDateEdit::Validate(std::string& text)
{
    m_validDate = true;
    if (isReadOnly() || text.empty())
        return true;
    DateVals date;
    if (ParseDateString(date, text)) {
        GetUserDate(text, date);
        setText(QString::fromStdString(text));
        return true;
    }
    refuse(42827);
    m_validDate = false;
    return false;
}

// ---- File names ----

NkFileNameEdit::NkFileNameEdit()
    : NkEdit(0, 0)
{
    setMaxLength(8);
}

bool NkFileNameEdit::CharIsOK(unsigned ch)
{
    return isWideAlnum(ch) || tav::edit::isFileNameChar(ch);
}

bool NkFileNameEdit::SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent)
{
    if (!NkEdit::SubclassDlgItem(id, parent))
        return false;
    setMaxLength(8);
    return true;
}

NkFileSpecEdit::NkFileSpecEdit()
    : NkEdit(0, 0)
{
    setMaxLength(12);
}

bool NkFileSpecEdit::CharIsOK(unsigned ch)
{
    return isWideAlnum(ch) || tav::edit::isFileSpecChar(ch);
}

bool NkFileSpecEdit::SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent)
{
    if (!NkEdit::SubclassDlgItem(id, parent))
        return false;
    setMaxLength(12);
    return true;
}

NkPathSpecEdit::NkPathSpecEdit()
    : NkEdit(0, 0)
{}

bool NkPathSpecEdit::CharIsOK(unsigned ch)
{
    return isWideAlnum(ch) || tav::edit::isPathSpecChar(ch);
}

} // namespace vq4
