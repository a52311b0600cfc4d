// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A diagram with one component of each kind of graphic, for the tests and the pictures.
#pragma once

class DI_Document;

namespace tav::test {

/// Fills a new document's root with a rectangle, an ellipse turned by 30 degrees, a line, a
/// text, a polyline, a polygon, a link with an arrow mark, a group of two shapes and a picture.
void fillSampleDiagram(DI_Document& document);

/// Number of components that fillSampleDiagram puts into the root.
constexpr int SampleComponentCount = 9;

} // namespace tav::test
