// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The layouts, edits and exchange the editor's own dialogs share.
#include "previous/compdbeditor4/gui/EditorLayouts4.h"

#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <utility>

namespace vq4 {

using namespace tav::res;

DialogTemplate EditorEditsTemplate(unsigned id,
                                   const std::string& caption,
                                   const std::vector<EditorLayoutRow>& rows,
                                   int rowsPerColumn,
                                   bool buttons)
{
    constexpr int kRow = 14;
    constexpr int kColumn = 200;
    DialogTemplate d;
    d.id = id;
    d.caption = caption;
    int row = 0;
    for (const EditorLayoutRow& r : rows) {
        const int x = 6 + (row / rowsPerColumn) * kColumn;
        const int y = 6 + (row % rowsPerColumn) * kRow;
        appendControl(d, 65535, Ctl::Static, x, y + 2, 110, 8, CsNone, r.label);
        appendControl(d, int(r.control), Ctl::Edit, x + 114, y, 76, 12,
                      CsBorder | CsTabStop | CsAutoHScroll, "");
        ++row;
    }
    const int columns = row == 0 ? 1 : (row - 1) / rowsPerColumn + 1;
    const int shown = row < rowsPerColumn ? row : rowsPerColumn;
    d.cx = 6 + columns * kColumn;
    d.cy = 8 + shown * kRow + (buttons ? 22 : 0);
    if (buttons) {
        appendControl(d, IdOK4, Ctl::DefButton, d.cx - 110, d.cy - 20, 50, 14, CsTabStop, "OK");
        appendControl(d, IdCancel4, Ctl::Button, d.cx - 56, d.cy - 20, 50, 14, CsTabStop, "Cancel");
    }
    return d;
}

std::unique_ptr<NkEdit> MakeEditorEdit(FieldKind kind, int unitType)
{
    switch (kind) {
    case FieldKind::NonNegative:
        return std::make_unique<NkPosFloatEdit>(unitType);
    case FieldKind::GreaterThanZero:
        return std::make_unique<NkGTZeroFloatEdit>(unitType);
    case FieldKind::Temperature:
        return std::make_unique<NkTemperatureEdit>();
    case FieldKind::Pressure:
        return std::make_unique<NkPressureEdit>();
    case FieldKind::Integer:
        return std::make_unique<NkPosIntEdit>();
    case FieldKind::Float:
    case FieldKind::GreaterThanZeroOrEmpty: // an empty text is the command's to estimate
        break;
    }
    return std::make_unique<NkFloatEdit>(unitType);
}

void ExchangeEditorText(DataExchange& dx, int control, bool validated, std::string& text)
{
    if (validated)
        DDX_NkEditText(dx, control, text);
    else
        DDX_Text(dx, control, text);
}

} // namespace vq4
