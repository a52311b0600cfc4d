// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stack of keyed exchanger catalogues.
#include "exchangers/common/MessageCatalogue.h"

#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned MissingCatalogue = 25759;

struct Catalogue
{
    std::unique_ptr<Catalogue> next;
    std::vector<char> text;         ///< the file and one more byte, line ends made zero
    std::vector<const char*> lines; ///< the non-empty lines in file order
};

std::unique_ptr<Catalogue> top;
char missing[] = "Missing key: ....";

int compareKey(const char* key, const char* line)
{
    for (int k = 0; k < 4; ++k) {
        const auto a = static_cast<unsigned char>(key[k]);
        const auto b = static_cast<unsigned char>(line[k]);
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
    }
    return 0;
}

} // namespace

bool VQT_Open_Msg(const char* fileName)
{
    const std::string path =
        (VQLang > 0 ? std::string(lang_path) : GetSystemPathPrefix()) + (fileName ? fileName : "");
    const std::string found = tav::resolveCase(path);
    std::ifstream in(found, std::ios::binary);
    if (!in) {
        PrintfMsgBoxStyle(tav::MbOk, 0, MissingCatalogue, path.c_str());
        return false;
    }
    auto c = std::make_unique<Catalogue>();
    c->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    c->text.push_back(char(26));
    std::size_t length = 0;
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < c->text.size(); ++k) {
        char& b = c->text[k];
        if (b == 13 || b == 10 || b == 26) {
            b = 0;
            if (length > 0)
                starts.push_back(k - length);
            length = 0;
        } else {
            if (b == 15)
                b = ' ';
            ++length;
        }
    }
    for (std::size_t s : starts)
        c->lines.push_back(c->text.data() + s);
    c->next = std::move(top);
    top = std::move(c);
    return true;
}

void VQT_Close_Msg()
{
    if (top)
        top = std::move(top->next);
}

const char* Get_Msg(const char* key)
{
    for (const Catalogue* c = top.get(); c; c = c->next.get()) {
        std::size_t lo = 0, hi = c->lines.size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            const int r = compareKey(key, c->lines[mid]);
            if (r == 0)
                return c->lines[mid] + std::min<std::size_t>(4, std::strlen(c->lines[mid]));
            if (r < 0)
                hi = mid;
            else
                lo = mid + 1;
        }
    }
    std::size_t k = 0;
    for (; k < 4 && key && key[k]; ++k)
        missing[13 + k] = key[k];
    missing[13 + k] = 0;
    return missing;
}

void Disp_Error_Msg(unsigned id)
{
    Disp_Error_String(tav::res::loadString(id).c_str());
}

void Put_Rpt_Text_Line(const std::string& text)
{
    std::string line = text.substr(0, 180);
    Put_Rpt_Line(line.data());
}
