// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading an outside XML file into a TinyXML document.
#include "engine/XmlFile.h"

#include "platform/Files.h"

#include <cstdio>
#include <tinyxml.h>

namespace tav {

namespace {

/// The bytes with every line end made "\n", as TiXmlDocument::LoadFile does.
std::string unixLineEnds(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() + 4);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (bytes[k] == '\r') {
            text += '\n';
            if (k + 1 < bytes.size() && bytes[k + 1] == '\n')
                ++k;
        } else {
            text += bytes[k];
        }
    }
    return text;
}

void openingFailed(TiXmlDocument& document)
{
    document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr,
                      TIXML_ENCODING_UNKNOWN);
}

} // namespace

bool parseXmlText(TiXmlDocument& document, const std::string& text, TiXmlEncoding encoding)
{
    // A sequence cut by the end of the text is stepped over into these NULs, never past them.
    const std::string padded = text + std::string(4, '\0');
    document.Parse(padded.c_str(), nullptr, encoding);
    return !document.Error();
}

bool loadXmlFile(TiXmlDocument& document, const std::string& path)
{
    document.Clear();
    document.SetValue(path);
    std::string bytes;
    if (!readFile(path, bytes)) {
        openingFailed(document);
        return false;
    }
    return parseXmlText(document, unixLineEnds(bytes));
}

bool loadXmlFile(TiXmlDocument& document, std::FILE* file)
{
    document.Clear();
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while (file && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    if (!file || std::ferror(file)) {
        openingFailed(document);
        return false;
    }
    return parseXmlText(document, unixLineEnds(bytes));
}

} // namespace tav
