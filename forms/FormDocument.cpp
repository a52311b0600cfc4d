// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading form documents (".my") with TinyXML.
#include "forms/FormDocument.h"

#include "engine/XmlFile.h"
#include "platform/Files.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>
#include <tinyxml.h>

namespace tav {

namespace {

const std::set<std::string> ControlTags = {"label", "field",  "combo", "check", "radio",
                                           "text",  "button", "tabs",  "row"};
const std::set<std::string> NumberAttrs = {"valueId", "unitId", "help",    "action",   "answer",
                                           "value",   "lines",  "enabled", "readonly", "width"};

bool isInteger(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

/// Deepest nesting of elements a form document may have: forms nest a few levels (tabs, rows,
/// controls); a deeper document is refused before the parser, which recurses once a level.
constexpr int MaxFormDepth = 100;

int lineAt(const std::string& text, std::size_t pos)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::ptrdiff_t(pos), '\n'));
}

/// Length of the UTF-8 sequence at pos, 0 when it is not a valid one.
std::size_t utf8Length(const std::string& text, std::size_t pos)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    const unsigned char c = byte(0);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (pos + n > text.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

/// Checks what the parser is not to meet: text that is not UTF-8, a NUL byte, or elements nested
/// deeper than MaxFormDepth. Tags are followed roughly (comments, processing instructions,
/// declarations and CDATA sections are passed over; quotes are respected within tags), which is
/// enough to bound the depth: the parser itself then judges whether the document is well-formed.
bool checkFormText(const std::string& text, const std::string& path, std::string& error)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = text[pos] == '\0' ? 0 : utf8Length(text, pos);
        if (n == 0) {
            error = path + " line " + std::to_string(lineAt(text, pos)) +
                    ": the form document is not valid UTF-8 text";
            return false;
        }
        pos += n;
    }
    int depth = 0;
    std::size_t pos = 0;
    const auto skipPast = [&](const char* end) {
        const std::size_t at = text.find(end, pos);
        pos = at == std::string::npos ? text.size() : at + std::strlen(end);
    };
    while ((pos = text.find('<', pos)) != std::string::npos) {
        if (text.compare(pos, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (text.compare(pos, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (text.compare(pos, 2, "<?") == 0) {
            // The parser ends a processing instruction at its first '>': passing over more
            // than that would hide elements from the count.
            skipPast(">");
        } else if (text.compare(pos, 2, "<!") == 0) {
            skipPast(">");
        } else if (text.compare(pos, 2, "</") == 0) {
            --depth;
            skipPast(">");
        } else {
            const std::size_t start = pos;
            char quote = 0;
            ++pos;
            while (pos < text.size() && (quote != 0 || text[pos] != '>')) {
                if (quote != 0 && text[pos] == quote)
                    quote = 0;
                else if (quote == 0 && (text[pos] == '"' || text[pos] == '\''))
                    quote = text[pos];
                ++pos;
            }
            if (pos >= text.size() || text[pos - 1] != '/')
                ++depth;
            if (depth > MaxFormDepth) {
                error = path + " line " + std::to_string(lineAt(text, start)) +
                        ": elements are nested more than " + std::to_string(MaxFormDepth) +
                        " levels deep";
                return false;
            }
            if (pos < text.size())
                ++pos;
        }
    }
    return true;
}

bool readItem(const TiXmlElement* el, FormItem& item, const std::string& path, std::string& error)
{
    item.tag = el->Value();
    item.line = el->Row();
    for (auto* a = el->FirstAttribute(); a != nullptr; a = a->Next()) {
        std::string name = a->Name();
        std::string value = a->Value();
        if (NumberAttrs.count(name) != 0 && !isInteger(value)) {
            error = path + " line " + std::to_string(item.line) + ": attribute " + name + "=\"" +
                    value + "\" of <" + item.tag + "> is not a whole number";
            return false;
        }
        item.attrs[name] = value;
    }
    for (auto* child = el->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        std::string tag = child->Value();
        const bool allowed = (item.tag == "tabs" && tag == "tab") ||
                             (item.tag == "combo" && tag == "item") ||
                             (item.tag == "radio" && tag == "option") ||
                             ((item.tag == "form" || item.tag == "tab" || item.tag == "row") &&
                              ControlTags.count(tag) != 0);
        if (!allowed) {
            error = path + " line " + std::to_string(child->Row()) + ": <" + tag +
                    "> is not allowed in <" + item.tag + ">";
            return false;
        }
        FormItem sub;
        if (!readItem(child, sub, path, error))
            return false;
        if (tag == "item" && child->GetText() != nullptr)
            sub.attrs["text"] = child->GetText();
        item.children.push_back(std::move(sub));
    }
    if (item.tag == "button" && formButtonType(item) == 0) {
        error = path + " line " + std::to_string(item.line) + ": unknown button type \"" +
                item.attr("type") + "\"";
        return false;
    }
    return true;
}

/// Text with the five XML special characters escaped (quotes too, for attribute values).
std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

/// Attributes in the order a form's author writes them, the others after them by name.
const char* const AttrOrder[] = {"type",    "title",  "label", "text",  "name",
                                 "valueId", "unitId", "value", "answer"};

void writeAttrs(std::string& out, const std::map<std::string, std::string>& attrs, bool skipText)
{
    std::vector<std::string> names;
    for (const char* n : AttrOrder)
        if (attrs.count(n) != 0)
            names.emplace_back(n);
    for (const auto& [n, value] : attrs)
        if (std::find(names.begin(), names.end(), n) == names.end())
            names.push_back(n);
    for (const std::string& n : names)
        if (!(skipText && n == "text"))
            out += " " + n + "=\"" + escaped(attrs.at(n)) + "\"";
}

void writeItem(std::string& out, const FormItem& item, int depth)
{
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    const bool textContent = item.tag == "item";
    out += indent + "<" + item.tag;
    writeAttrs(out, item.attrs, textContent);
    if (textContent) {
        out += ">" + escaped(item.attr("text")) + "</item>\n";
        return;
    }
    if (item.children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const FormItem& child : item.children)
        writeItem(out, child, depth + 1);
    out += indent + "</" + item.tag + ">\n";
}

} // namespace

std::string FormItem::attr(const std::string& name, const std::string& fallback) const
{
    auto it = attrs.find(name);
    return it == attrs.end() ? fallback : it->second;
}

int FormItem::intAttr(const std::string& name, int fallback) const
{
    auto it = attrs.find(name);
    if (it == attrs.end())
        return fallback;
    int value = fallback;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    return value;
}

int formButtonType(const FormItem& button)
{
    const std::string type = button.attr("type", "ok");
    static const std::map<std::string, int> words = {{"ok", BtnOk},
                                                     {"cancel", BtnCancel},
                                                     {"record", BtnRecord},
                                                     {"goto", BtnGoto},
                                                     {"help", BtnHelp},
                                                     {"action", BtnEventClick},
                                                     {"gotomodal", BtnGotoModal},
                                                     {"gotomodeless", BtnGotoModeless}};
    auto it = words.find(type);
    if (it != words.end())
        return it->second;
    if (isInteger(type)) {
        const int value = std::stoi(type);
        for (const auto& [word, code] : words)
            if (code == value)
                return value;
    }
    return 0;
}

bool readFormDocument(const std::string& path, FormDocument& doc, std::string& error)
{
    doc = FormDocument {};
    doc.path = path;
    const std::string native = resolveCase(nativePath(path));
    std::string text;
    if (!fileExists(native)) {
        error = path + ": the form document does not exist";
        return false;
    }
    if (!readFile(native, text)) {
        error = path + ": the form document cannot be read";
        return false;
    }
    if (!checkFormText(text, path, error))
        return false;
    TiXmlDocument xml;
    if (!tav::parseXmlText(xml, text, TIXML_ENCODING_UTF8)) {
        error = path + " line " + std::to_string(xml.ErrorRow()) + ": " + xml.ErrorDesc();
        return false;
    }
    const TiXmlElement* root = xml.RootElement();
    if (root == nullptr || std::string(root->Value()) != "form") {
        error = path + ": the document element is not <form>";
        return false;
    }
    FormItem top;
    if (!readItem(root, top, path, error))
        return false;
    doc.caption = top.attr("caption");
    doc.helpId = top.intAttr("help");
    doc.name = top.attr("name");
    for (const TiXmlNode* n = xml.FirstChild(); n != nullptr && n != root; n = n->NextSibling())
        if (n->Type() == TiXmlNode::TINYXML_COMMENT)
            doc.comments.emplace_back(n->Value());
    doc.items = std::move(top.children);
    return true;
}

bool writeFormDocument(const FormDocument& doc, const std::string& path, std::string& error)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (const std::string& c : doc.comments)
        out += "<!--" + c + "-->\n";
    std::map<std::string, std::string> frame;
    frame["caption"] = doc.caption;
    if (doc.helpId != 0)
        frame["help"] = std::to_string(doc.helpId);
    if (!doc.name.empty())
        frame["name"] = doc.name;
    out += "<form";
    writeAttrs(out, frame, false);
    out += ">\n";
    for (const FormItem& item : doc.items)
        writeItem(out, item, 1);
    out += "</form>\n";
    if (!writeFileAtomic(nativePath(path), out)) {
        error = path + ": the form document cannot be written";
        return false;
    }
    return true;
}

} // namespace tav
