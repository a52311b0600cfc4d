// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts and dialog templates of the sensitivity studies, by number, in the library's own
/// resource module, and the formatting of a text with its arguments.
#pragma once

#include "resources/sharedres/ResourceChain.h"

#include <string>

namespace vq4 {

/// The numbers of the texts the studies show.
enum SAText : unsigned
{
    SaSpecifyName = 42859,
    SaFileMissing = 43043,
    SaPlotWindow = 43071,
    SaNotCompleted = 43135,
    SaAlreadyExists = 43315,
    SaConfirmDelete = 43325,
    SaUnitOpText = 43334,
    SaAnalysis = 43509,
    SaCopyTitle = 43510,
    SaDeleteTitle = 43511,
    SaEditTitle = 43512,
    SaLoadTitle = 43513,
    SaNewTitle = 43514,
    SaNewPrompt = 43515,
    SaRenameTitle = 43516,
    SaCopyPrompt = 43517,
    SaNoneAvailable = 43518,
    SaResultsTitle = 43527,
    SaStreamText = 43529,
    SaResultsEmpty = 43532,
    SaIndepVarText = 43533,
    SaParamVarText = 43534,
    SaDepVarsText = 43535,
    SaSpecifiesNo = 43536,
    SaNonExistent = 43537,
    SaNonExistentVariable = 43538,
    SaXYPlotFor = 43539,
    SaParamPlotFor = 43540,
    SaResultsCorrupt = 43541,
    SaIdFormat = 43542,
    SaOnlyOneLoaded = 43543,
    SaDepVarNumber = 43747,
    SaReportTitle = 43748,
    SaXYPlotText = 43749,
    SaParamPlotText = 43750,
    SaNoStream = 43756,
    SaNoUnitOp = 43757,
    SaStreamIDCaption = 43758,
    SaUnitOpIDCaption = 43759,
    SaVariableNumber = 43760,
    SaEngineeringUnits = 43761,
    SaDepPageTab = 43762,
    SaIndepGroup = 43763,
    SaParamGroup = 43764,
    SaRunNumber = 43765,
    SaEditNamed = 43793,
};

/// The module of the studies' texts and templates; it joins the resource chain when first asked
/// for, and its templates join the previous generation's dialog templates.
tav::res::ResourceHandle GetParamStudyResourceHandle();

/// The text of a number (the module joined first).
std::string saString(unsigned id);

/// The text of a number formatted with printf-style arguments (at most 2000 characters).
std::string saFormat(unsigned id, ...);

/// Shows the formatted text of a number in an information box; the button pressed.
int saMessage(unsigned id, ...);

/// "Indep Var", "Param Var" or "Dep Vars" for the roles 0, 1 and 2.
unsigned saRoleText(int role);

} // namespace vq4
