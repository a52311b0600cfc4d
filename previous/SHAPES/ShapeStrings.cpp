// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the drawings' context menus and their commands' prompts, found through the
/// resource chain once installed.
#include "previous/SHAPES/ShapeStrings.h"

#include "resources/sharedres/ResourceChain.h"

#include <utility>

namespace {

// Holds a fixed table of menu texts and prompts keyed by number, and joins it to the resource
// chain on request. The table is built on the first call of InstallShapeStrings; later calls reuse
// the same module.
tav::res::ResourceModule& shapeStrings()
{
    // The module must be static because the chain is given its address; a local one would leave
    // that pointer dangling. The lambda runs once, on first use.
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("shapes4");
        // The numbers are the lookup keys, so changing one cuts its text off from the menus that
        // ask for it. A command can have two entries: 42813 is the prompt for deleting, 43647 its
        // menu text, where & marks the access key.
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
            {43062, "&Link to DLL unitOp model"},
            {43648, "&Rename this inlet ..."},
            {43649, "&Rename this outlet ..."},
            {43653, "Duplicate this &Icon"},
            {43656, "Duplicate this &UnitOp"},
            {43661, "&Add unitOp label ..."},
            // The run view's menus of a unit operation and of a stream.
            {43889, "Edit &UnitOp data"},
            {43891, "&Copy unitOp data"},
            {43893, "Edit unitOp &Streams"},
            {43895, "&View stream specifications"},
            {43897, "View stream &Properties"},
            {43899, "Edit &Stream data"},
            {43901, "&View stream specifications"},
            {43903, "View stream &Properties"},
            {43906, "&Run this unitOp"},
        };
        for (const auto& [id, text] : strings)
            m.addString(id, text);
        return m;
    }();
    return module;
}

} // namespace

void vq4::InstallShapeStrings()
{
    tav::res::joinResourceChain(&shapeStrings());
}
