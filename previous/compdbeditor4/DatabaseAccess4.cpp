// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The database selection command: three bits of the database service's selection word.
#include "previous/compdbeditor4/DatabaseAccess4.h"

#include "compdb/ClassBits.h"
#include "compdb/PPDataBase.h"
#include "previous/compdbeditor4/EditorFrame.h"

namespace vq4 {

void EditCOMPDBAccess()
{
    const unsigned word = GetAccessCOMPDB();
    struct Box
    {
        unsigned control, bit;
    };
    const Box boxes[] = {{1403, 0x20}, {1402, 0x40}, {1404, 0x08}};
    EditorForm form({251}, std::string(), 2);
    for (const Box& b : boxes) {
        form.addField(b.control, FieldKind::Integer, false);
        form.text(b.control) = (word & b.bit) ? "1" : "0";
    }
    if (RunEditorForm(form) != 1)
        return;
    const PPDataBase* db = GetCOMPDB();
    unsigned result = word;
    for (const Box& b : boxes) {
        // A box of a database that does not exist cannot be changed: its bit stays.
        const bool changeable =
            b.control == 1402 ||
            (db && (b.control == 1403 ? db->PoolPPExists() : db->UserPPExists()));
        if (!changeable)
            continue;
        result &= ~b.bit;
        if (form.text(b.control) == "1")
            result |= b.bit;
    }
    SetAccessCOMPDB(result);
}

} // namespace vq4
