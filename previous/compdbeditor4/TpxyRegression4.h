// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction parameters of the ESD and SAFT models fitted to measured temperature, pressure,
/// liquid and vapour compositions of a binary (a TPXY file) by the model's add-on library.
#pragma once

#include <functional>
#include <string>

class NkVector;

namespace vq4 {

class EditorForm;

/// The TPXY form (template 301): 1819 the path; the selected indexes ("-1" none) of 1820 the
/// temperature unit, 1821 the pressure unit, 1939 mole (0) or mass (1) fractions, 1940 of the
/// first (0) or second (1) component.
EditorForm TPXYForm(unsigned captionId, unsigned firstId, unsigned secondId);

/// Chooses a file to open (title string id); false when cancelled.
using FileChooser = std::function<bool(unsigned, std::string&)>;
/// The installed chooser; without one the browse button chooses nothing.
FileChooser& EditorFileChooser();
/// The form's Browse button: asks until an existing file is chosen (43043 for one that does
/// not exist) or the chooser is cancelled; the path goes into 1819 as chosen, the other choices
/// stay.
void BrowseTPXYFile(EditorForm& form);

/// The choices of the TPXY form.
struct TPXYChoice
{
    std::string path;
    int temperatureUnit = 0, pressureUnit = 0, fraction = 0, component = 0;
};

/// Reads the points of a TPXY file: lines whose first token (blanks, tabs or commas between
/// tokens) is a number hold T, P, x, y; T and P go to R and psia from the chosen units; a
/// fraction outside 0..1 passes over its line (43675 with the line number); fractions of the
/// second component are flipped, then mass fractions turned into mole fractions of the first
/// component with the two molecular weights. The number of points kept.
int ReadTPXYPoints(const TPXYChoice& choice,
                   double mw1,
                   double mw2,
                   NkVector& T,
                   NkVector& P,
                   NkVector& x,
                   NkVector& y);

/// The command for model 118 (ESD) or 119 (SAFT): the pair (the higher id owns the parameter
/// and must be writable, 43674), the TPXY file, the points, the add-on's "DLLBIPRegression";
/// the owner's set is stored only after a successful fit.
void RegressBIPs(unsigned modelCode);

} // namespace vq4
