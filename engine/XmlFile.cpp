// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading an outside XML file into a TinyXML document.
#include "engine/XmlFile.h"

#include "platform/Files.h"

#include <tinyxml.h>

namespace tav {

bool loadXmlFile(TiXmlDocument& document, const std::string& path)
{
    document.Clear();
    document.SetValue(path);
    std::string bytes;
    if (!readFile(path, bytes)) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr,
                          TIXML_ENCODING_UNKNOWN);
        return false;
    }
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
    // A sequence cut by the end of the file is stepped over into these NULs, never past them.
    text.append(4, '\0');
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !document.Error();
}

} // namespace tav
