// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The add-on's window link.
#include "previous/Migrator5/MigratorWindows.h"

namespace tav {

MigratorProgress::~MigratorProgress() = default;

MigratorWindowLink& migratorWindowLink()
{
    static MigratorWindowLink link;
    return link;
}

void setMigratorWindowLink(MigratorWindowLink link)
{
    migratorWindowLink() = std::move(link);
}

} // namespace tav
