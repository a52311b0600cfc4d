// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the drawings' context menus and their commands' prompts, found through the
/// resource chain once the library is loaded.
#include "resources/sharedres/ResourceChain.h"

#include <utility>

namespace {

tav::res::ResourceModule& shapeStrings()
{
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("shapes4");
        const std::pair<unsigned, const char*> strings[] = {
            {42811, "\"Stretch\" by dragging one of the \"highlights\""},
            {42812, "Draw this object \"behind\" all other objects"},
            {42813, "Delete this object"},
            {42816, "Flip object's X axis - flip the object about its Y axis"},
            {42817, "Flip object's Y axis - flip the object about its X axis"},
            {42844, "Duplicate this symbol"},
            {43421, "Change this object's text"},
            {43645, "&Move or \"stretch\" this object"},
            {43646, "Move object to the \"&Background\""},
            {43647, "&Delete this object"},
            {43650, "Flip object's &X axis"},
            {43651, "Flip object's &Y axis"},
            {43652, "Duplicate this &Symbol"},
        };
        for (const auto& [id, text] : strings)
            m.addString(id, text);
        return m;
    }();
    return module;
}

const bool s_joined = [] {
    tav::res::joinResourceChain(&shapeStrings());
    return true;
}();

} // namespace
