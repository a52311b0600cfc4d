// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Every engine message number that the code prints, shows or stores as a unit status has a text
/// in the message file's source, so no message vanishes.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool identChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void skipBlanks(const std::string& s, std::size_t& at)
{
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
        ++at;
}

/// The message number at `at`: a literal or a named constant of the file (0 when neither).
long numberAt(const std::string& s, std::size_t at, const std::map<std::string, long>& named)
{
    skipBlanks(s, at);
    if (at < s.size() && s[at] == '-')
        ++at;
    skipBlanks(s, at);
    if (s.compare(at, 6, "float(") == 0 || s.compare(at, 6, "short(") == 0)
        at += 6;
    if (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
        return std::stol(s.substr(at, 6));
    std::size_t end = at;
    while (end < s.size() && identChar(s[end]))
        ++end;
    auto it = named.find(s.substr(at, end - at));
    return it == named.end() ? 0 : it->second;
}

/// Named message numbers of a file: "constexpr short|int Name = 1234;".
std::map<std::string, long> namedNumbers(const std::string& s)
{
    std::map<std::string, long> out;
    for (const char* kind : {"constexpr short ", "constexpr int "}) {
        for (std::size_t at = s.find(kind); at != std::string::npos; at = s.find(kind, at + 1)) {
            std::size_t p = at + std::char_traits<char>::length(kind);
            std::size_t end = p;
            while (end < s.size() && identChar(s[end]))
                ++end;
            const std::string name = s.substr(p, end - p);
            p = end;
            skipBlanks(s, p);
            if (p >= s.size() || s[p] != '=')
                continue;
            ++p;
            skipBlanks(s, p);
            if (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])))
                out[name] = std::stol(s.substr(p, 6));
        }
    }
    return out;
}

/// Message numbers used by one source file, with where.
void collect(const fs::path& file, std::map<long, std::string>& used)
{
    const std::string s = readAll(file);
    const auto named = namedNumbers(s);
    static const char* const calls[] = {
        "DLL_prnmsg", "prnmsg",  "CSVprnmsg", "Get_Stri", "Disp_Error_Message",
        "errmsg",     "errmsg2", "warmsg",    "warmsg2",  "trace"};
    for (const char* call : calls) {
        const std::string name = call;
        for (std::size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + 1)) {
            if (at > 0 && identChar(s[at - 1]))
                continue;
            std::size_t p = at + name.size();
            skipBlanks(s, p);
            if (p >= s.size() || s[p] != '(')
                continue;
            const long n = numberAt(s, p + 1, named);
            if (n > 0)
                used.emplace(n, file.string());
        }
    }
    for (std::size_t at = s.find("uspec[0]"); at != std::string::npos;
         at = s.find("uspec[0]", at + 1)) {
        std::size_t p = at + 8;
        skipBlanks(s, p);
        if (p + 1 >= s.size() || s[p] != '=' || s[p + 1] == '=')
            continue;
        const long n = numberAt(s, p + 1, named);
        if (n > 0)
            used.emplace(n, file.string());
    }
}

TEST(MessageTexts, EveryMessageNumberInTheCodeHasAText)
{
    const fs::path root = TAV_SOURCE_DIR;
    const fs::path texts = root / "data" / "messages" / "dorov.txt";
    ASSERT_TRUE(fs::exists(texts)) << texts;
    std::set<long> known;
    std::stringstream lines(readAll(texts));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            known.insert(std::stol(line));

    std::map<long, std::string> used;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() &&
            (name == "build" || name == "tests" || name == "fuzz" || name.rfind('.', 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".cpp" || ext == ".h"))
            collect(it->path(), used);
    }
    ASSERT_GT(used.size(), 20u) << "the scan found the message calls";
    EXPECT_TRUE(used.count(2135)) << "named numbers are followed";
    std::string missing;
    for (const auto& [n, where] : used)
        if (!known.count(n))
            missing += " " + std::to_string(n) + " (" + where + ")";
    EXPECT_TRUE(missing.empty()) << "message numbers without a text:" << missing;
}

} // namespace
