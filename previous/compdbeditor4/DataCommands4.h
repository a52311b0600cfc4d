// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The commands that edit one part of a component's data: its library correlation sets (with
/// the offer to fit the heat-capacity polynomial again), its other thermodynamic data, its
/// electrolyte data, its name, CAS number and synonyms, and its UNIFAC groups.
#pragma once

#include <string>

namespace vq4 {

class EditorForm;

/// One correlation group of the library data sheet: the property and its controls.
struct DipprGroupControls
{
    unsigned property;
    int page;
    unsigned coefficients; ///< A; B to E follow
    unsigned equation;
    unsigned tmin, valueAtTmin, tmax, valueAtTmax;
};
/// The twelve groups in the order the sets are moved (65, 66, 68, 67, 71, 70, 69, 73 ... 77).
const DipprGroupControls* DipprGroups(int& count);
/// The library data sheet (templates 236 to 240) as a form.
EditorForm DipprDataSheet(const std::string& caption, unsigned accessMode);

void EditPPDipprData(unsigned compID);
void EditPPOtherTDepData(unsigned compID);
void EditPPElecData(unsigned compID);
void EditPPSynonyms(unsigned compID);
void EditPPComponentUNIFACGroups(unsigned compID);

} // namespace vq4
