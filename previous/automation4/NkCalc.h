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

/// Opens the program's calculator (one for the program, shown again when it is open already);
/// 1 when it is open, 0 when it could not be started (told to the user).
int CreateTavrinoCalculator();
/// Starts the desktop's calculator program, the first of the usual ones found on the path;
/// 1 when started, 0 when none is installed or it did not start.
int LoadWindowsCalculator();

} // namespace vq4
