// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the editor's own dialogs share: templates of labelled edits laid out in columns, the
/// validating edit of a field's kind, and the exchange of a field (checked through its edit or
/// taken as it stands).
#pragma once

#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "resources/sharedres/ResourceChain.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

/// One labelled edit of a template.
struct EditorLayoutRow
{
    unsigned control;
    const char* label;
};

/// A template of labelled edits, rowsPerColumn to a column, below a top margin; OK and Cancel
/// at the bottom right when buttons is set.
tav::res::DialogTemplate EditorEditsTemplate(unsigned id,
                                             const std::string& caption,
                                             const std::vector<EditorLayoutRow>& rows,
                                             int rowsPerColumn,
                                             bool buttons);

/// The validating edit of a field kind, carrying the unit kind of the value (0 for none).
std::unique_ptr<NkEdit> MakeEditorEdit(FieldKind kind, int unitType);

/// Exchanges a text with its control: a checked field through its edit's validation, a plain
/// one as the text it is.
void ExchangeEditorText(tav::res::DataExchange& dx, int control, bool validated, std::string& text);

} // namespace vq4
