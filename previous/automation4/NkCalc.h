// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The client of the calculator program ("VQ4Calc.Calculator"), started from the system folder
/// when no server answers; an edit field's text is typed into it when it opens.
#pragma once

#include "previous/automation4/DispatchDriver4.h"

#include <functional>
#include <string>

namespace vq4 {

/// The text of the field a calculator is opened for (the window library supplies it from the
/// edit control).
using EditFieldText = std::function<std::string()>;

class NkCalc : public COleDispatchDriver
{
public:
    NkCalc();
    /// With the field whose text is typed into the calculator once it shows.
    explicit NkCalc(EditFieldText field);
    NkCalc(const NkCalc&) = default;
    NkCalc& operator=(const NkCalc&) = default;
    /// Closes the calculator.
    ~NkCalc() override;

    int CreatedOK() const { return createdOK; }

    double GetAccum();
    void SetAccum(double value);
    double GetOperand();
    void SetOperand(double value);
    short GetOperation();
    void SetOperation(short value);
    int GetVisible();
    void SetVisible(int visible);
    int GetCloseEnabled();
    void SetCloseEnabled(int enabled);
    int Evaluate();
    void Clear();
    void Display();
    void Close();
    void Button(const char* keys);

private:
    void OpenCalc();
    void TransferEditField();
    void CloseCalc();

    EditFieldText editField;
    int createdOK = 0;
};

/// The ProgID of the calculator's class.
constexpr const char* CalcProgID = "VQ4Calc.Calculator";

} // namespace vq4
