// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The selected component.
#include "previous/compdb4/SelComp4.h"

#include "compdb/PPDataBase.h"

#include <cstdio>

namespace vq4 {

namespace {

// Keeps one selected component id together with its display text, which SetSelCompID rebuilds at
// once and UpdateSelCompName rebuilds on request, for instance after the name has changed in the
// database.
struct Selected
{
    unsigned id = 0;
    std::string text;
};

Selected& selected()
{
    static Selected s;
    return s;
}

} // namespace

unsigned GetSelCompID()
{
    return selected().id;
}

const std::string& GetSelCompName()
{
    return selected().text;
}

void SetSelCompID(unsigned compID)
{
    selected().id = compID;
    UpdateSelCompName();
}

void UpdateSelCompName()
{
    Selected& s = selected();
    s.text.clear();
    if (s.id == 0)
        return;
    const PPDataBase* db = GetCOMPDB();
    char text[400];
    // Without a database the text is just the id and the blanks.
    std::snprintf(text, sizeof text, "%u   %s", s.id, db ? db->GetCompName(s.id).c_str() : "");
    s.text = text;
}

void EmptySelComp()
{
    // Ids up to 8000 stay selected; only those from 8001 on are dropped.
    if (selected().id >= 8001) {
        selected().id = 0;
        selected().text.clear();
    }
}

int SelCompIsEmpty()
{
    return selected().id == 0 ? 1 : 0;
}

} // namespace vq4
