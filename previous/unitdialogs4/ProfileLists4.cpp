// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The lists of the unit-profile dialogs.
#include "previous/unitdialogs4/ProfileLists4.h"

#include "basekit/NkDataArray.h"
#include "basekit/Nkw.h"
#include "previous/unitkit4/EUProfile4.h"

namespace vq4 {

// The row order is also the lookup order: ProfileEditDialog::EditSelected turns the selected row
// back into a quantity by indexing this list, so row 0 is quantity 18 and row 3 is quantity 5.
const std::vector<int>& ProfileEditQuantities()
{
    static const std::vector<int> list = {18, 20, 12, 5,  54, 30, 31, 22, 23, 27, 25,
                                          26, 29, 24, 37, 34, 40, 41, 49, 42, 43, 8,
                                          7,  6,  10, 11, 44, 45, 46, 47, 48};
    return list;
}

const std::vector<int>& ConverterMenuQuantities()
{
    static const std::vector<int> list = {18, 19, 20, 21, 12, 30, 22, 23, 27, 26,
                                          24, 37, 34, 40, 41, 49, 53, 42, 43, 8,
                                          10, 11, 5,  44, 45, 46, 47, 48, 56};
    return list;
}

// For a profile named Plant at level 3 the mark is marks[2], which gives "Plant\t<W>".
std::string ProfileListLine(const NkEUProfile& profile)
{
    // Marks of the levels 1 (case) to 5 (pool extension); the system level has none.
    static const char marks[] = {'c', 'J', 'W', 'M', 'P'};
    std::string line = profile.GetProfileName();
    const int level = profile.GetAuthority();
    // The check keeps the index inside the five marks; a level outside 1 to 5 leaves the bare
    // name.
    if (level >= 1 && level <= 5)
        line += std::string("\t<") + marks[level - 1] + ">";
    return line;
}

std::vector<unsigned> ChangedQuantityMessages(const NkEUProfile& changed,
                                              const NkEUProfile& previous)
{
    std::vector<unsigned> messages;
    const NkDataArray* items = changed.GetEUArray();
    if (!items)
        return messages;
    const NkDataArray* before = previous.GetEUArray();
    // The walk goes over the changed profile, so an option found only in the previous one yields
    // no message.
    for (int i = 0; i < items->GetSize(); ++i) {
        const auto* item = static_cast<const Nkw*>(items->GetAt(i));
        const auto* old =
            before ? static_cast<const Nkw*>(before->GetData(item->GetDataID(), 0)) : nullptr;
        // If quantity 12 goes from option 0 to option 2, the message is 42001 + 12 = 42013.
        if (!old || old->GetValue() != item->GetValue())
            messages.push_back(42001u + item->GetDataID());
    }
    return messages;
}

} // namespace vq4
