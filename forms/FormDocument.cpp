// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading form documents (".my") with TinyXML.
#include "forms/FormDocument.h"

#include "platform/Files.h"

#include <charconv>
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
    TiXmlDocument xml;
    xml.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (xml.Error()) {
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
    doc.items = std::move(top.children);
    return true;
}

} // namespace tav
