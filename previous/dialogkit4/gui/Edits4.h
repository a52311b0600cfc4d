// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's typed edit controls: the current edit fields with a stricter
/// character filter (only codes below 32 pass unfiltered, a refused character beeps), range, sign
/// and date checks on data exchange, and the converter and calculator commands of their menu.
#pragma once

#include "editkit/gui/NkEdit.h"

#include <memory>
#include <string>

class NkAtomicTable;

namespace vq4 {

class NkCalc;

/// Opens the engineering-units converter for a quantity and a value text; the receiving field is
/// null for a read-only control. The unit dialog library installs it.
using UnitkitConverterFn = void (*)(int quantity, const std::string& text, QWidget* target);
void SetUnitkitConverterHandler(UnitkitConverterFn handler);

class NkEdit : public ::NkEdit
{
public:
    enum : unsigned
    {
        CmdUnitkitConverter = 42935,
        CmdTavrinoCalculator = 42940,
    };

    /// Codes below 32 are never filtered (the space is a character like any other).
    static bool IgnoreChar(unsigned ch) { return ch < 32; }

    /// The text in the control's unit converted to the internal unit; 0 for an empty text.
    double GetBaseValue() const;
    /// The number of the text, in the user's unit.
    double GetUserValue() const;

    /// F6: the converter for the control's quantity, writing back unless read-only.
    void OnUnitkitConverter();
    /// F7: opens the calculator with the field's text; the result it copies to the clipboard
    /// comes back into the field (unless read-only) and ends the calculator.
    void OnTavrinoCalculator();
    /// The desktop's calculator for the field: the result it copies to the clipboard comes back
    /// into the field (unless read-only); a beep when there is no calculator program.
    void OnWindowsCalculator();
    /// The calculator opened for the field, or null.
    NkCalc* GetCalculator() const { return m_vq4Calculator.get(); }

    /// The edit commands, the converter (42935) and the calculator (42940).
    bool OnCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;

    ~NkEdit() override;

protected:
    NkEdit(int unitType, unsigned helpContext);

    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<NkCalc> m_vq4Calculator;
    QMetaObject::Connection m_clipboardLink;
};

class NkPosIntEdit : public NkEdit
{
public:
    NkPosIntEdit();

protected:
    bool CharIsOK(unsigned ch) override;
};

/// Integers greater than zero (43622 otherwise, also for an empty text).
class NkGTZeroIntEdit : public NkPosIntEdit
{
public:
    using ::NkEdit::Validate;
    bool Validate(std::string& text) override;
    bool IsWithinRange() const { return m_withinRange; }

private:
    bool m_withinRange = false;
};

class NkIntEdit : public NkPosIntEdit
{
protected:
    bool CharIsOK(unsigned ch) override;
};

/// Digits, the space and the dash: lists of user IDs.
class NkUserIDEdit : public NkPosIntEdit
{
protected:
    bool CharIsOK(unsigned ch) override;
};

/// Integers within a range (42956 otherwise); an empty text passes.
class NkIRangeEdit : public NkIntEdit
{
public:
    NkIRangeEdit(long minimum, long maximum);
    void SetLimits(long minimum, long maximum);
    using ::NkEdit::Validate;
    bool Validate(std::string& text) override;
    bool IsWithinRange() const { return m_withinRange; }

private:
    long m_min;
    long m_max;
    bool m_withinRange = false;
};

/// Digits and e E . + - (no comma).
class NkFloatEdit : public NkEdit
{
public:
    explicit NkFloatEdit(int unitType = 0);

protected:
    bool CharIsOK(unsigned ch) override;
};

/// Real numbers within a range (42957 otherwise); an empty text passes.
class NkFRangeEdit : public NkFloatEdit
{
public:
    NkFRangeEdit(const double& minimum, const double& maximum, int unitType);
    void SetLimits(const double& minimum, const double& maximum);
    using ::NkEdit::Validate;
    bool Validate(std::string& text) override;
    bool IsWithinRange() const { return m_withinRange; }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }

private:
    double m_min;
    double m_max;
    bool m_withinRange = false;
};

/// 0 up to the largest single-precision value.
class NkPosFloatEdit : public NkFRangeEdit
{
public:
    explicit NkPosFloatEdit(int unitType);
};

/// Real numbers greater than zero (43622 otherwise, also for an empty text).
class NkGTZeroFloatEdit : public NkFloatEdit
{
public:
    explicit NkGTZeroFloatEdit(int unitType);
    using ::NkEdit::Validate;
    bool Validate(std::string& text) override;
    bool IsWithinRange() const { return m_withinRange; }

private:
    bool m_withinRange = false;
};

class NkFractionEdit : public NkFRangeEdit
{
public:
    NkFractionEdit();
};

class NkPercentEdit : public NkFRangeEdit
{
public:
    NkPercentEdit();
};

/// 0 to 10000 R in the user's temperature unit at construction.
class NkTemperatureEdit : public NkFRangeEdit
{
public:
    NkTemperatureEdit();
};

/// 0 to 50000 psia in the user's pressure unit at construction.
class NkPressureEdit : public NkFRangeEdit
{
public:
    NkPressureEdit();
};

/// A chemical formula: letters and digits; every character typed writes the formula's element
/// symbols as the element table spells them, and an unknown symbol is reported.
class NkFormulaEdit : public NkEdit
{
public:
    explicit NkFormulaEdit(const NkAtomicTable* atoms);

protected:
    bool CharIsOK(unsigned ch) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const NkAtomicTable* m_atomicTable;
};

/// A date in the user's short date form (42827 otherwise); a valid date is shown again in that
/// form. An empty text passes.
class NkDateEdit : public NkEdit
{
public:
    NkDateEdit();
    using ::NkEdit::Validate;
    bool Validate(std::string& text) override;
    bool IsValidDate() const { return m_validDate; }

private:
    bool m_validDate = false;
};

/// Letters, digits and ! @ # $ % ^ & ( ) _ - { } ' ~ `; at most 8 characters.
class NkFileNameEdit : public NkEdit
{
public:
    NkFileNameEdit();
    bool SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent) override;

protected:
    bool CharIsOK(unsigned ch) override;
};

/// File-name characters and the dot; at most 12 characters.
class NkFileSpecEdit : public NkEdit
{
public:
    NkFileSpecEdit();
    bool SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent) override;

protected:
    bool CharIsOK(unsigned ch) override;
};

/// File-spec characters, the colon and the folder separators; no length limit.
class NkPathSpecEdit : public NkEdit
{
public:
    NkPathSpecEdit();

protected:
    bool CharIsOK(unsigned ch) override;
};

} // namespace vq4
