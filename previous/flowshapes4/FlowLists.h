// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the stream and unit-operation index lists share over their element type: finding an
/// element by its record or user id, removing one, and collecting the ids in list order.
#pragma once

#include "basekit/NkObList.h"
#include "basekit/NkUIntArray.h"

namespace tav {

/// The first element from the front whose id (the getter's) is the given one; null when none is.
template <class T, class Id>
T* findListElement(const NkObList& list, unsigned id, Id getId)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        T* element = static_cast<T*>(list.GetNext(pos));
        if ((element->*getId)() == id)
            return element;
    }
    return nullptr;
}

/// Takes the element out of the list; null when it is not in it.
template <class T>
T* removeListElement(NkObList& list, T* element)
{
    POSITION pos = list.Find(element);
    if (!pos)
        return nullptr;
    list.RemoveAt(pos);
    return element;
}

/// The record and user ids of the elements in list order; their number.
template <class T>
int listElementIDs(const NkObList& list, NkUIntArray& recIDs, NkUIntArray& userIDs)
{
    recIDs.RemoveAll();
    userIDs.RemoveAll();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const T* element = static_cast<const T*>(list.GetNext(pos));
        recIDs.Add(element->GetRecID());
        userIDs.Add(element->GetUserID());
    }
    return recIDs.GetSize();
}

} // namespace tav
