// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The form text file of the screen builder.
#include "tools/formdesigner/FormText.h"

#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

namespace tav::formtext {

namespace {

/// The kind word of a control tag and the attribute holding its own text.
struct KindOf
{
    const char* tag;
    const char* kind;
    const char* textAttr;
    const char* promptAttr;
};
constexpr KindOf Kinds[] = {
    {"label", "Static", "text", nullptr},    {"field", "Edit", "", "label"},
    {"text", "TextVar", "", "label"},        {"combo", "ComboBox", "text", "label"},
    {"check", "CheckBox", "label", nullptr}, {"radio", "RadioButton", "text", "title"},
    {"button", "Button", "text", nullptr},   {"tabs", "TabSet", "", nullptr},
    {"tab", "Tab", "title", nullptr},        {"row", "Row", "", nullptr},
};

const KindOf* kindOf(const std::string& tag)
{
    for (const KindOf& k : Kinds)
        if (tag == k.tag)
            return &k;
    return nullptr;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool isList(const FormObject& o)
{
    return contains(o.code, "ComboBox") || contains(o.code, "RadioButton") ||
           o.kind == "ComboBox" || o.kind == "RadioButton";
}

void collect(std::vector<FormItem>& items,
             std::vector<FormObject>& out,
             std::map<std::string, int>& numbers)
{
    for (FormItem& item : items) {
        const KindOf* k = kindOf(item.tag);
        if (k == nullptr)
            continue;
        const std::string name = item.attr("name");
        const std::string code = name.empty() ? k->kind + std::to_string(++numbers[k->kind]) : name;
        if (k->promptAttr != nullptr && item.attrs.count(k->promptAttr) != 0) {
            // An unnamed control's prompt is numbered as a label of its own.
            const std::string prompt =
                name.empty() ? "Static" + std::to_string(++numbers["Static"]) : name + "_Label";
            out.push_back({&item, "Static", prompt, k->promptAttr});
        }
        out.push_back({&item, k->kind, code, k->textAttr});
        if (item.tag == "tabs" || item.tag == "tab" || item.tag == "row")
            collect(item.children, out, numbers);
    }
}

std::string leftTrimmed(const std::string& text)
{
    const auto at = text.find_first_not_of(" \t");
    return at == std::string::npos ? std::string() : text.substr(at);
}

/// The entry lines of a list: the items of a combo box, the options of a radio group.
std::vector<FormItem*> entries(const FormObject& o)
{
    std::vector<FormItem*> list;
    for (FormItem& child : o.item->children)
        if (child.tag == "item" || child.tag == "option")
            list.push_back(&child);
    return list;
}

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '/' || c == '=';
}

} // namespace

CHyperArray formObjects(FormDocument& doc)
{
    std::vector<FormObject> out;
    std::map<std::string, int> numbers;
    collect(doc.items, out, numbers);
    return out;
}

std::string objectText(const FormObject& object)
{
    return object.textAttr.empty() ? std::string() : object.item->attr(object.textAttr);
}

void setObjectText(const FormObject& object, const std::string& text)
{
    if (!object.textAttr.empty())
        object.item->attrs[object.textAttr] = text;
}

std::vector<std::string> objectList(const FormObject& object)
{
    std::vector<std::string> texts;
    for (const FormItem* e : entries(object))
        texts.push_back(e->attr("text"));
    return texts;
}

void setObjectList(const FormObject& object, const std::vector<std::string>& texts)
{
    const std::vector<FormItem*> list = entries(object);
    for (std::size_t j = 0; j < list.size() && j < texts.size(); ++j)
        list[j]->attrs["text"] = texts[j];
}

std::string baseCode(const FormDocument& doc)
{
    if (!doc.name.empty())
        return doc.name;
    std::string file = doc.path.substr(doc.path.find_last_of('/') + 1);
    return file.substr(0, file.rfind('.'));
}

std::string textFilePath(const std::string& formPath)
{
    const auto slash = formPath.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string file = formPath.substr(start);
    const auto dot = file.rfind('.');
    if (dot != std::string::npos)
        file.resize(dot);
    for (char& c : file)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return formPath.substr(0, start) + file + ".TXT";
}

bool writeFormText(FormDocument& doc)
{
    // Printed whole in memory, then written over the text file in one step: a program killed
    // while it saves leaves the old text file.
    std::FILE* out = openMemoryStream();
    if (out == nullptr)
        return false;
    std::fprintf(out, "%-15s  %s\n", baseCode(doc).c_str(), doc.caption.c_str());
    const CHyperArray objects = formObjects(doc);
    if (objects.size() > static_cast<std::size_t>(MaxObjects)) {
        host().messageBox("No of objects > 5000", "FormDesigner", MbOk);
        std::string dropped;
        (void)closeMemoryStream(out, dropped);
        return false;
    }
    std::vector<std::string> codes;
    for (const FormObject& o : objects)
        codes.push_back(o.code);
    std::sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        return _mbscmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                       reinterpret_cast<const unsigned char*>(b.c_str())) < 0;
    });
    for (const std::string& code : codes) {
        const FormObject& o =
            *std::find_if(objects.begin(), objects.end(),
                          [&code](const FormObject& x) { return x.code == code; });
        if (contains(code, "TextVar") || contains(code, "Line") || contains(code, "Edit") ||
            o.kind == "TextVar" || o.kind == "Edit")
            continue;
        const std::string text = objectText(o);
        if (!text.empty() && !contains(text, "N/A")) {
            std::fprintf(out, "%-15s  %s\n", code.c_str(), text.c_str());
            continue;
        }
        if (!isList(o))
            continue;
        const std::vector<std::string> list = objectList(o);
        const bool pickedList =
            list.size() == 1 &&
            (contains(list[0], "CompList") || contains(list[0], "SpeciesList") ||
             contains(list[0], "EqpStr") || contains(list[0], "StrEqp"));
        if ((contains(code, "ComboBox") || o.kind == "ComboBox") && pickedList)
            continue;
        std::fprintf(out, "%-15s  %d\n", code.c_str(), static_cast<int>(list.size()));
        for (const std::string& item : list)
            std::fprintf(out, "                 %s\n", item.c_str());
    }
    std::fputs("EndOfMyFile\n", out);
    std::string text;
    return closeMemoryStream(out, text) && writeFileAtomic(textFilePath(doc.path), text);
}

bool loadFormText(FormDocument& doc, const std::function<void()>& beforeChange)
{
    std::FILE* in = std::fopen(textFilePath(doc.path).c_str(), "r");
    if (in == nullptr)
        return false;
    const auto changing = [&beforeChange] {
        if (beforeChange)
            beforeChange();
    };
    char buffer[501];
    if (readTextLine(in, buffer) > 0) {
        std::string line = buffer, token;
        if (splitFirstToken(line, token)) {
            changing();
            doc.caption = leftTrimmed(line);
        }
    }
    const CHyperArray objects = formObjects(doc);
    while (readTextLine(in, buffer) > 0) {
        std::string line = buffer, token;
        if (!splitFirstToken(line, token))
            continue;
        const std::string value = leftTrimmed(line);
        const auto found = std::find_if(objects.begin(), objects.end(),
                                        [&token](const FormObject& o) { return o.code == token; });
        if (found == objects.end())
            continue;
        if (!isList(*found)) {
            changing();
            setObjectText(*found, value);
            continue;
        }
        const int n = std::atoi(value.c_str());
        std::vector<std::string> texts;
        for (int j = 0; j < n && readTextLine(in, buffer) >= 0; ++j)
            texts.push_back(leftTrimmed(buffer));
        changing();
        setObjectList(*found, texts);
    }
    std::fclose(in);
    return true;
}

int readTextLine(std::FILE* file, char (&line)[501])
{
    int n = 0;
    int c = 0;
    while (n < 500 && (c = std::fgetc(file)) != EOF && c != '\n')
        line[n++] = static_cast<char>(c);
    line[n] = 0;
    return n == 0 && c == EOF ? -1 : n;
}

bool splitFirstToken(std::string& line, std::string& token)
{
    std::size_t at = 0;
    bool negative = false;
    while (at < line.size() && (isSeparator(line[at]) || line[at] == '-')) {
        negative = negative || line[at] == '-';
        ++at;
    }
    if (at == line.size())
        return false;
    std::size_t end = at;
    while (end < line.size() && !isSeparator(line[end]))
        ++end;
    token = (negative ? "-" : "") + line.substr(at, end - at);
    line.erase(0, end);
    return true;
}

} // namespace tav::formtext
