// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading an XML file that comes from outside the program (a job's side file, settings, lists)
/// into a TinyXML document.
#pragma once

#include <string>

class TiXmlDocument;

namespace tav {

/// Reads the file into the document as TiXmlDocument::LoadFile does (the document cleared first,
/// named after the file, line ends made "\n"), with the parser's over-read closed: the parser
/// steps over a multi-byte UTF-8 sequence by its first byte without looking for the end of the
/// text, so a file that ends inside one made it read past its buffer. False when the file cannot
/// be read or is not well-formed (the document's error says which).
bool loadXmlFile(TiXmlDocument& document, const std::string& path);

} // namespace tav
