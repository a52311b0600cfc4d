// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading an XML file or text that comes from outside the program (a job's side file, settings,
/// lists, forms) into a TinyXML document.
#pragma once

#include <cstdio>
#include <string>
#include <tinyxml.h>

namespace tav {

/// Reads the file into the document as TiXmlDocument::LoadFile does (the document cleared first,
/// named after the file, line ends made "\n"), with the parser's over-read closed: the parser
/// steps over a multi-byte UTF-8 sequence by its first byte without looking for the end of the
/// text, so a file that ends inside one made it read past its buffer. False when the file cannot
/// be read or is not well-formed (the document's error says which).
bool loadXmlFile(TiXmlDocument& document, const std::string& path);

/// The same for a file already open (read from where it stands to its end).
bool loadXmlFile(TiXmlDocument& document, std::FILE* file);

/// Parses a text already read (line ends as they are) with the same over-read closed.
bool parseXmlText(TiXmlDocument& document,
                  const std::string& text,
                  TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

} // namespace tav
