// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The locators that map a control of a running form to the view the actions work on.
#include "forms/ActionView.h"

#include <algorithm>

namespace {

std::vector<tav::ActionViewLocator>& locators()
{
    static std::vector<tav::ActionViewLocator> list;
    return list;
}

} // namespace

namespace tav {

void addActionViewLocator(ActionViewLocator locator)
{
    auto& list = locators();
    if (locator && std::find(list.begin(), list.end(), locator) == list.end())
        list.push_back(locator);
}

void removeActionViewLocator(ActionViewLocator locator)
{
    auto& list = locators();
    list.erase(std::remove(list.begin(), list.end(), locator), list.end());
}

ActionView* actionViewOf(FormControl* control)
{
    if (!control)
        return nullptr;
    for (ActionViewLocator locator : locators())
        if (ActionView* view = locator(control))
            return view;
    return nullptr;
}

} // namespace tav
