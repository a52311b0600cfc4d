// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Scanner of the user expression language.
#include "engine/userlang/Scanner.h"

#include <cstdlib>
#include <cstring>

namespace tav::userlang {

namespace {

struct Word
{
    const char* text;
    int code;
};

constexpr Word Words[] = {
    {"auto", 320},
    {"break", 321},
    {"case", 322},
    {"char", 323},
    {"const", 324},
    {"continue", 325},
    {"default", 326},
    {"do", 327},
    {"double", 328},
    {"else", 329},
    {"enum", 330},
    {"extern", 331},
    {"float", 332},
    {"for", 333},
    {"goto", 334},
    {"if", 335},
    {"int", 336},
    {"long", 337},
    {"register", 338},
    {"return", 339},
    {"short", 340},
    {"signed", 341},
    {"sizeof", 342},
    {"static", 343},
    {"struct", 344},
    {"switch", 345},
    {"typedef", 346},
    {"union", 349},
    {"unsigned", 350},
    {"void", 347},
    {"volatile", 348},
    {"while", 351},
    {"Tavrino_Link", 263},
    {"printf", 264},
    {"GetSquare", 265},
    {"AddTwoNumbers", 266},
    {"GetStreamData", 267},
    {"PutStreamData", 268},
    {"VQ_Get_Equip_Parameters", 269},
    {"VQ_Put_Equip_Parameters", 270},
    {"VQ_Get_Process_Stream", 271},
    {"VQ_Put_Process_Stream", 272},
    {"VQ_Get_Input_Stream", 273},
    {"VQ_Get_Output_Stream", 274},
    {"VQ_Put_Input_Stream", 275},
    {"VQ_Put_Output_Stream", 276},
    {"VQ_cp", 278},
    {"VQ_cv", 279},
    {"VQ_endflash", 280},
    {"VQ_enthalpy", 281},
    {"VQ_entropy", 282},
    {"VQ_gvisco", 283},
    {"VQ_hspflash", 284},
    {"VQ_hxstream", 285},
    {"VQ_keq", 286},
    {"VQ_kxeq", 287},
    {"VQ_ldense", 288},
    {"VQ_lthc", 289},
    {"VQ_lvisco", 290},
    {"VQ_surften", 291},
    {"VQ_tpflash", 292},
    {"VQ_vdense", 293},
    {"VQ_vp", 294},
    {"VQ_vpflash", 295},
    {"VQ_vtflash", 296},
    {"VQ_vthc", 297},
    {"VQ_zfactor", 298},
    {"VQ_Get_Stream_Property", 277},
    {"VQ_No_Of_Components", 299},
    {"VQ_Get_Value", 300},
    {"VQ_Put_Value", 301},
    {"VQ_Show_Eng_Unit", 302},
    {"VQ_Char_Str_Function", 303},
    {"VQ_Float_Array_Function", 304},
    {"VQ_Int_Array_Function", 305},
    {"VQ_Print_Char_Str", 306},
    {"sin", 307},
    {"asin", 308},
    {"cos", 309},
    {"acos", 310},
    {"tan", 311},
    {"atan", 312},
    {"sqrt", 313},
    {"pow", 314},
    {"log", 315},
    {"log10", 316},
    {"exp", 319},
    {"abs", 317},
    {"fabs", 318},
};

// Multi-character operators, longest first so that the longest match wins.
struct Op
{
    const char* text;
    int code;
};
constexpr Op Ops[] = {
    {"<<=", 368}, {">>=", 369}, {"&&=", 370}, {"||", 352}, {"&&", 353}, {"==", 354}, {"!=", 355},
    {"<=", 356},  {">=", 357},  {"<<", 358},  {">>", 359}, {"++", 360}, {"--", 361}, {"->", 362},
    {"+=", 363},  {"-=", 364},  {"*=", 365},  {"/=", 366}, {"%=", 367}, {"^=", 371}, {"|=", 372},
};

constexpr std::size_t MaxRun = 510;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Length of an exponent ("e", sign, digits) at p, or 0.
std::size_t exponentAt(std::string_view s, std::size_t p)
{
    if (p >= s.size() || (s[p] != 'e' && s[p] != 'E'))
        return 0;
    std::size_t q = p + 1;
    if (q < s.size() && (s[q] == '+' || s[q] == '-'))
        ++q;
    const std::size_t digits = q;
    while (q < s.size() && isDigit(s[q]))
        ++q;
    return q > digits ? q - p : 0;
}

// Length of a quoted constant (quote character q) at p, escapes allowed, no newline; 0 when it
// is not closed on its line.
std::size_t quotedAt(std::string_view s, std::size_t p, char q)
{
    std::size_t k = p + 1;
    while (k < s.size() && s[k] != q) {
        if (s[k] == '\n')
            return 0;
        if (s[k] == '\\') {
            if (k + 1 >= s.size() || s[k + 1] == '\n')
                return 0;
            k += 2;
            continue;
        }
        ++k;
    }
    return k < s.size() ? k + 1 - p : 0;
}

} // namespace

int keyword_lookup(std::string_view word)
{
    for (const Word& w : Words)
        if (word == w.text)
            return w.code;
    return TokName;
}

std::vector<Token> scan(std::string_view text)
{
    if (const auto zero = text.find('\0'); zero != std::string_view::npos)
        text = text.substr(0, zero);
    std::vector<Token> out;
    int line = 0;
    std::size_t p = 0;
    bool lineStart = true;
    const auto overflow = [&] {
        Token t;
        t.code = TokOverflow;
        t.line = line;
        out.push_back(t);
        return out;
    };
    while (p < text.size()) {
        const char c = text[p];
        if (lineStart) {
            // A line of blanks and "#" ... is skipped; its newline is still counted.
            std::size_t q = p;
            while (q < text.size() && (text[q] == ' ' || text[q] == '\t'))
                ++q;
            if (q < text.size() && text[q] == '#') {
                const auto nl = text.find('\n', q);
                if (nl == std::string_view::npos)
                    break; // the rule needs the newline: an unterminated line stays as tokens
                if (nl - p > MaxRun)
                    return overflow();
                p = nl;
                lineStart = false;
                continue;
            }
        }
        lineStart = false;
        if (c == '\n') {
            ++line;
            ++p;
            lineStart = true;
            continue;
        }
        if (c == ' ' || c == '\t') {
            std::size_t q = p;
            while (q < text.size() && (text[q] == ' ' || text[q] == '\t'))
                ++q;
            if (q - p > MaxRun)
                return overflow();
            p = q;
            continue;
        }
        if (text.substr(p, 2) == "/*") {
            p += 2;
            std::size_t run = 0;
            while (p < text.size() && text.substr(p, 2) != "*/") {
                if (text[p] == '\n') {
                    ++line;
                    run = 0;
                } else if (text[p] == '*') {
                    run = 0;
                } else if (++run > MaxRun) {
                    return overflow();
                }
                ++p;
            }
            p = p < text.size() ? p + 2 : p;
            continue;
        }
        if (text.substr(p, 2) == "//") {
            const auto nl = text.find('\n', p);
            const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
            if (end - p - 2 > MaxRun)
                return overflow();
            p = end;
            continue;
        }
        Token t;
        t.line = line;
        std::size_t len = 0;
        // Operators.
        for (const Op& op : Ops) {
            const std::size_t n = std::strlen(op.text);
            if (text.substr(p, n) == op.text) {
                t.code = op.code;
                len = n;
                break;
            }
        }
        // Numbers: integer, or real with a point; the longest match decides.
        if (isDigit(c) || (c == '.' && p + 1 < text.size() && isDigit(text[p + 1]))) {
            std::size_t q = p;
            while (q < text.size() && isDigit(text[q]))
                ++q;
            if (q < text.size() && text[q] == '.') {
                ++q;
                while (q < text.size() && isDigit(text[q]))
                    ++q;
                q += exponentAt(text, q);
                t.code = REAL_CONST;
                len = q - p;
            } else if (c != '.') {
                while (q < text.size() && std::strchr("uUlL", text[q]) && text[q] != '\0')
                    ++q;
                t.code = INT_CONST;
                len = q - p;
            }
            if (len > MaxRun)
                return overflow();
            t.value = std::strtod(std::string(text.substr(p, len)).c_str(), nullptr);
        } else if (c == '\'' || c == '"' ||
                   (c == 'L' && p + 1 < text.size() &&
                    (text[p + 1] == '\'' || text[p + 1] == '"'))) {
            const std::size_t start = c == 'L' ? p + 1 : p;
            const std::size_t n = quotedAt(text, start, text[start]);
            if (n > 0) {
                len = start - p + n;
                t.code = text[start] == '"' ? STRING_CONST : CHAR_CONST;
            }
        }
        if (len == 0 && isAlpha(c)) {
            std::size_t q = p;
            while (q < text.size() && (isAlpha(text[q]) || isDigit(text[q])))
                ++q;
            len = q - p;
            t.code = keyword_lookup(text.substr(p, len));
        }
        if (len == 0) {
            len = 1;
            t.code = static_cast<unsigned char>(c);
        }
        if (len > MaxRun)
            return overflow();
        t.text = std::string(text.substr(p, len));
        if (t.code == STRING_CONST && t.text.size() > 199)
            t.text.resize(199); // the value cell holds at most 200 bytes with its terminator
        out.push_back(std::move(t));
        p += len;
    }
    Token end;
    end.line = line;
    out.push_back(end);
    return out;
}

} // namespace tav::userlang
