// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vector arithmetic, text input, record files, allocator, lists and dates shared by the engine.
#include "engine/utilities.h"

#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/userexpr.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <strings.h>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

float vadd(const float* v, int n)
{
    float sum = 0.0f;
    for (int i = 0; v && i < n; ++i)
        sum += v[i];
    return sum;
}

double dvadd(const double* v, int n)
{
    double sum = 0.0;
    for (int i = 0; v && i < n; ++i)
        sum += v[i];
    return sum;
}

float prodsum(const float* a, const float* b, int n)
{
    float sum = 0.0f;
    for (int i = 0; a && b && i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

double dprodsum(const double* a, const double* b, int n)
{
    double sum = 0.0;
    for (int i = 0; a && b && i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

void vzero(float* v, int n)
{
    for (int i = 0; v && i < n; ++i)
        v[i] = 0.0f;
}

void vfzero(float* v, int n)
{
    vzero(v, n);
}

void dvzero(double* v, int n)
{
    for (int i = 0; v && i < n; ++i)
        v[i] = 0.0;
}

void vizero(short* v, int n)
{
    for (int i = 0; v && i < n; ++i)
        v[i] = 0;
}

void vcopy(const float* from, float* to, int n)
{
    if (from && to && n > 0)
        std::memmove(to, from, sizeof(float) * std::size_t(n));
}

void dvcopy(const double* from, double* to, int n)
{
    if (from && to && n > 0)
        std::memmove(to, from, sizeof(double) * std::size_t(n));
}

void vicopy(const short* from, short* to, int n)
{
    if (from && to && n > 0)
        std::memmove(to, from, sizeof(short) * std::size_t(n));
}

void chrcopy(const char* from, char* to, int n)
{
    if (from && to && n > 0)
        std::memmove(to, from, std::size_t(n));
}

void cblank(char* s, int n)
{
    if (s && n > 0)
        std::memset(s, ' ', std::size_t(n));
}

void normalize(const float* v, int n, float* out, float* total)
{
    const float sum = vadd(v, n);
    if (total)
        *total = sum;
    if (!v || !out || sum == 0.0f)
        return;
    int i = 0;
#if defined(__x86_64__)
    // Four quotients per instruction (each rounded as the single division rounds it): every K
    // and enthalpy evaluation normalises its compositions.
    const __m128 s = _mm_set1_ps(sum);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(out + i, _mm_div_ps(_mm_loadu_ps(v + i), s));
#endif
    for (; i < n; ++i)
        out[i] = v[i] / sum;
}

void rangeck(float* x, double lo, double hi)
{
    if (!x || (lo == 0.0 && hi == 0.0))
        return;
    if (*x < lo)
        *x = float(lo);
    if (*x > hi)
        *x = float(hi);
}

short member(short x, const short* v, int n)
{
    for (int i = 0; v && i < n; ++i)
        if (std::abs(int(v[i])) == x)
            return short(i);
    return -1;
}

short amember(short x, const short* v, int n)
{
    for (int i = 0; v && i < n; ++i)
        if (v[i] == x)
            return short(i);
    return -1;
}

short nozero(const short* v, int n)
{
    short count = 0;
    for (int i = 0; v && i < n; ++i)
        if (v[i] != 0)
            ++count;
    return count;
}

float mval(const float* m, int ncols, int row, int col)
{
    return m ? m[row * ncols + col] : 0.0f;
}

double max2(double a, double b)
{
    return a > b ? a : b;
}

float poly2(double a, double b, double c, double x)
{
    return float(a + b * x + c * x * x);
}

namespace {
bool s_previousRules = false;
tav::FatalExit s_previousFatal = nullptr;
} // namespace

double tav::clippedUnlessPrevious(double x)
{
    return s_previousRules ? std::exp(x) : double(pexp(x));
}

float tav::failureStatus(short message)
{
    return s_previousRules ? float(message) : -float(message);
}

void tav::setPreviousFatalExit(FatalExit exit)
{
    s_previousFatal = exit;
}

void tav::fatalUnderPreviousRules(short message)
{
    if (s_previousRules && s_previousFatal != nullptr)
        s_previousFatal(message);
}

bool tav::previousEngineRules()
{
    return s_previousRules;
}

void tav::setPreviousEngineRules(bool on)
{
    s_previousRules = on;
}

float tav::emptyTotalLimit()
{
    return s_previousRules ? 1e-15f : 1e-30f;
}

short& tav::previousTraceLevel()
{
    static short level = 0;
    return level;
}

bool tav::autoCalcRun()
{
    return s_previousRules ? iauto != 0 : iauto == 1;
}

tav::PreviousEngineRules::PreviousEngineRules()
    : m_saved(s_previousRules)
{
    s_previousRules = true;
}

tav::PreviousEngineRules::~PreviousEngineRules()
{
    s_previousRules = m_saved;
}

float pexp(double x)
{
    const double limit = s_previousRules ? 50.0 : 70.0;
    return float(std::exp(std::clamp(x, -limit, limit)));
}

float toapi(double sg)
{
    if (sg <= 0.0)
        sg = 0.5;
    return float(141.5 / sg - 131.5);
}

float tosg(double api)
{
    return float(141.5 / (api + 131.5));
}

void str_exp(const char* from, char* to, short width)
{
    if (!to || width <= 0)
        return;
    const std::size_t w = std::size_t(width - 1);
    const std::size_t len = from ? std::min(std::strlen(from), w) : 0;
    std::memmove(to, from ? from : "", len);
    std::memset(to + len, ' ', w - len);
    to[w] = '\0';
}

short fgetline(std::FILE* f, char* line)
{
    line[0] = '\0';
    if (!f)
        return 0;
    int n = 0;
    int c = 0;
    while (n < MaxInputLine && (c = std::fgetc(f)) != EOF && c != '\n')
        line[n++] = char(c);
    // Text files written on other systems end their lines with CR LF: the CR is not text.
    if (n > 0 && line[n - 1] == '\r' && (c == '\n' || c == EOF))
        --n;
    line[n] = '\0';
    return short(n);
}

short fgetwholeline(std::FILE* f, char* line, bool& cut)
{
    const short n = fgetline(f, line);
    cut = false;
    if (n < MaxInputLine || !f)
        return n;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n')
        if (c != '\r')
            cut = true;
    return n;
}

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '=';
}

} // namespace

short popkey(char* line, char* token)
{
    token[0] = '\0';
    const std::size_t len = std::strlen(line);
    if (len == 0)
        return 0;
    bool negative = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i + 1 < len) {
        const char c = line[i];
        if (isSeparator(c)) {
            ++i;
        } else if (c == '-') {
            negative = true;
            ++i;
        } else if (c == '"') {
            line[i] = ' ';
            quoted = true;
            ++i;
            break;
        } else {
            break;
        }
    }
    std::size_t start = i;
    std::size_t end = start;
    if (quoted) {
        while (end < len && line[end] != '"')
            ++end;
        if (end < len)
            line[end] = ' ';
    } else {
        while (start < len && isSeparator(line[start]))
            ++start;
        if (start >= len)
            return 0;
        end = start;
        while (end < len && !isSeparator(line[end]))
            ++end;
    }
    std::size_t t = 0;
    if (negative)
        token[t++] = '-';
    for (std::size_t k = start; k < end; ++k) {
        token[t++] = line[k];
        line[k] = ' ';
    }
    token[t] = '\0';
    std::memmove(line, line + end, len - end + 1);
    return 1;
}

short popx(char* line, short n, char* token)
{
    const std::size_t len = std::strlen(line);
    if (len == 0) {
        token[0] = '\0';
        return 0;
    }
    const std::size_t take = std::min(len, std::size_t(std::max<short>(n, 0)));
    std::memcpy(token, line, take);
    token[take] = '\0';
    std::memmove(line, line + take, len - take + 1);
    return 1;
}

void frform(char* line, float* v, short n)
{
    char token[MaxInputLine + 2];
    for (short i = 0; i < n; ++i) {
        popkey(line, token);
        v[i] = float(tav::parseNumber(token));
    }
}

void fiform(char* line, short* v, short n)
{
    char token[MaxInputLine + 2];
    for (short i = 0; i < n; ++i) {
        popkey(line, token);
        v[i] = short(tav::parseInteger(token));
    }
}

void strint(char* text, short* v, short* count, short lo, short hi)
{
    char token[MaxInputLine + 2];
    short n = 0;
    while (popkey(text, token)) {
        if (std::strcmp(token, "ALL") == 0) {
            n = 0;
            for (int x = lo; x <= hi; ++x)
                v[n++] = short(x);
            break;
        }
        if (std::strcmp(token, "TO") == 0) {
            if (n == 0 || !popkey(text, token))
                continue;
            const int upper = tav::parseInteger(token);
            if (upper > hi)
                continue;
            for (int x = v[n - 1] + 1; x <= upper; ++x)
                v[n++] = short(x);
            continue;
        }
        const int x = tav::parseInteger(token);
        if (x >= lo && x <= hi)
            v[n++] = short(x);
    }
    *count = n;
}

namespace {

short readNumbers(std::FILE* f, float* v, int n, int perLine, bool fixedFields)
{
    char line[MaxInputLine + 2];
    char token[MaxInputLine + 2];
    int count = 0;
    while (count < n) {
        if (fgetline(f, line) == 0)
            break;
        for (int k = 0; k < perLine && count < n; ++k) {
            const short got = fixedFields ? popx(line, 13, token) : popkey(line, token);
            if (!got)
                break;
            v[count++] = float(tav::parseNumber(token));
        }
    }
    return short(count);
}

} // namespace

short ffread(std::FILE* f, float* v, int n, int per_line)
{
    return readNumbers(f, v, n, per_line, false);
}

short ffreadx(std::FILE* f, float* v, short n, short per_line)
{
    return readNumbers(f, v, n, per_line, iver <= 299);
}

void fprcount(std::FILE* f, const float* v, int n, const char* format, int per_line)
{
    if (!f || !v || !format)
        return;
    for (int i = 0; i < n; ++i) {
        std::fprintf(f, format, double(v[i]));
        if ((per_line > 0 && (i + 1) % per_line == 0) || i + 1 == n)
            std::fputc('\n', f);
    }
}

void ChangeExt(char* path, const char* ext)
{
    char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* sep = std::max(slash, backslash);
    if (dot && (!sep || dot > sep))
        *dot = '\0';
    if (ext && ext[0] != '\0') {
        std::strcat(path, ".");
        std::strcat(path, ext);
    }
}

void Edit_List(const char* file, const char* name, const char* new_name, int action)
{
    const std::string path = tav::resolveCase(file ? file : "");
    std::vector<std::string> entries;
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        char line[MaxInputLine + 2];
        while (entries.size() < 499 && !std::feof(f)) {
            fgetline(f, line);
            if (std::feof(f) && line[0] == '\0')
                break;
            entries.emplace_back(line);
        }
        std::fclose(f);
    }
    const std::string n = name ? name : "";
    const std::string nn = new_name ? new_name : "";
    auto find = [&] {
        return std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
            return strcasecmp(e.c_str(), n.c_str()) == 0;
        });
    };
    switch (action) {
    case 0:
        if (find() == entries.end())
            entries.push_back(n);
        break;
    case 1:
        entries.push_back(nn);
        break;
    case 2:
        if (auto it = find(); it != entries.end())
            it->clear();
        break;
    case 3:
        if (auto it = find(); it != entries.end())
            *it = nn;
        break;
    default:
        break;
    }
    std::string text;
    for (const auto& e : entries)
        if (!e.empty())
            text += e + "\n";
    // Written through a temporary file: a failed write leaves the old list as it was.
    tav::writeFileAtomic(path, text);
}

short read_rec(short fd, int n, int size, void* buf)
{
    if (fd < 0 || n < 1 || size < 0)
        return 1;
    const std::int64_t at = std::int64_t(n - 1) * std::int64_t(size);
    if (tav::fileSeek(fd, at, SEEK_SET) < 0)
        return 1;
    const std::int64_t got = tav::fileRead(fd, buf, std::size_t(size));
    return got == size ? 0 : 1;
}

short write_rec(short fd, int n, int size, const void* buf)
{
    if (fd < 0 || n < 1 || size < 0)
        return 1;
    const std::int64_t at = std::int64_t(n - 1) * std::int64_t(size);
    if (tav::fileSeek(fd, at, SEEK_SET) < 0)
        tav::host().messageBox(" Error lseek write", "Error", tav::MbOk);
    const std::int64_t put = tav::fileWrite(fd, buf, std::size_t(size));
    if (put != size) {
        tav::host().messageBox(" Error write_rec", "Error", tav::MbOk);
        return 1;
    }
    return 0;
}

void* dmalloc(unsigned size)
{
    if (size == 0)
        return nullptr;
    void* p = std::calloc(1, size);
    if (!p)
        tav::host().messageBox("Error malloc size = " + std::to_string(size), "Error", tav::MbOk);
    return p;
}

void dfree(void* p)
{
    // The job's tables are released slot by slot, most of them empty: an empty slot costs no
    // call of the allocator.
    if (p != nullptr)
        std::free(p);
}

int memchk(const char* p, unsigned n, int)
{
    for (unsigned i = 0; p && i < n; ++i)
        if (p[i] != 0)
            return 0;
    return 1;
}

char* Get_Cur_Time_Str()
{
    static char buffer[16];
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
    return buffer;
}

char* Get_Cur_Date_Str()
{
    static char buffer[32];
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char shortDate[16];
    std::strftime(shortDate, sizeof shortDate, "%m/%d/%y", &local);
    // Two-digit years: "99" is 1999, every other year of the 2000s.
    const char* century = std::strcmp(shortDate + 6, "99") == 0 ? "19" : "20";
    std::snprintf(buffer, sizeof buffer, "%.6s%s%s", shortDate, century, shortDate + 6);
    return buffer;
}

void parser()
{
    (void)tav::runUserExpressionParser("input.txt", "output.txt", "result.txt", "debug.txt");
}

void parser1(const char* input)
{
    (void)tav::runUserExpressionParser(input, "output.txt", "result.txt", "debug.txt");
}

void parser2(const char* input, const char*)
{
    const std::string code = infile;
    const std::string out = code + ".TM1", res = code + ".TM2", dbg = code + ".TMP";
    (void)tav::runUserExpressionParser(input, out.c_str(), res.c_str(), dbg.c_str());
    tav::deleteFile(out);
    tav::deleteFile(res);
    tav::deleteFile(dbg);
}

namespace tav {

double parseNumber(const char* text)
{
    if (!text)
        return 0.0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    double value = 0.0;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

int parseInteger(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text == '+')
        ++text;
    int value = 0;
    const auto result = std::from_chars(text, text + std::strlen(text), value);
    return result.ec == std::errc() ? value : 0;
}

} // namespace tav
