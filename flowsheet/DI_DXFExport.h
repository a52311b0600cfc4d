// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DXF output of a diagram: the skeleton file's lines copied to a DXF file beside the job,
/// its placeholder lines replaced by the drawing's extents and by the drawing's entities, which
/// the diagram draws through a drawing context that hands every call to the DXF drawing context
/// of the foundation library (y mirrored about the drawing's middle, DXF's y axis pointing up).
#pragma once

#include "basekit/DI_Gdi.h"

#include <string>

class DI_Component;
class NkFile;

/// The DXF file of a document path: the three characters after the file name's first "."
/// become "DXF" (a name without "." is the job's name with ".DXF"); the file name is upper case.
std::string DI_DXFOutputPath(const std::string& documentPath, const std::string& jobName);

/// Writes the skeleton to the output, the line "^A" .. "^D" the root's bounding rectangle
/// (left, top, right, bottom), "^E" .. "^H" the client area, "^I" the entities of the drawing;
/// other lines beginning with "^" are dropped. False, with the reason, when a file cannot be
/// read or written.
bool DI_WriteDXF(DI_Component& root,
                 const std::string& skeletonPath,
                 const std::string& outputPath,
                 const CRect& clientArea,
                 std::string& error);

/// The drawing's entities (lines, circles, arcs, texts) written to an open file.
void DI_DumpDXFEntities(DI_Component& root, NkFile& file);
