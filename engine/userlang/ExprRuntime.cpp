// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Symbol table, value stack and typed print of the user expression language.
#include "engine/userlang/ExprRuntime.h"

#include "engine/EngineMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

int expr_line_no = 0;
std::FILE* expr_result_file = nullptr;

namespace {

SYM_ENTRY g_table[SymTableSize];
int g_defined = 0;
EXPR_VALUE g_stack[ExprStackSize];
int g_held = 0;

// Element blocks and text buffers larger than this are refused: a program text must not be able
// to exhaust the machine's memory with one declaration.
constexpr long long MaxElements = 10'000'000;

void clearEntry(SYM_ENTRY& e)
{
    std::memset(e.name, 0, sizeof e.name);
    e.kind = -1;
    e.value = 0.0;
    e.dim1 = e.dim2 = 0;
    e.data = nullptr;
    e.text = nullptr;
    e.text_size = 0;
}

int findSlot(const char* name)
{
    if (!name)
        return -1;
    const int home = sym_hash(name);
    int s = home;
    do {
        if (g_table[s].kind != -1 &&
            std::strncmp(g_table[s].name, name, sizeof g_table[s].name) == 0 &&
            std::strlen(name) < sizeof g_table[s].name)
            return s;
        s = sym_next_slot(s);
    } while (s != home);
    return -1;
}

int line()
{
    return expr_line_no + 1;
}

SYM_ENTRY* scalarAccess(const char* name)
{
    const int s = findSlot(name);
    if (s < 0) {
        expr_report("Variable (%s) used but not defined, near line %d\n", name ? name : "", line());
        return nullptr;
    }
    return &g_table[s];
}

SYM_ENTRY* arrayAccess(const char* name)
{
    const int s = findSlot(name);
    if (s < 0) {
        expr_report("Array name (%s) used but not defined, near line %d\n", name ? name : "",
                    line());
        return nullptr;
    }
    return &g_table[s];
}

int define(const char* name, int kind, long long d1, long long d2)
{
    if (findSlot(name) >= 0) {
        expr_report("Variable defined twice, near line %d\n", line());
        return 0;
    }
    if (g_defined >= SymTableSize) {
        expr_report("symbol table full, maximum variables allowed: %d\n", SymTableSize);
        return 0;
    }
    if (std::strlen(name) >= sizeof(SYM_ENTRY::name)) {
        expr_report("Variable name (%.49s...) longer than 49 characters, near line %d\n", name,
                    line());
        return 0;
    }
    const long long count = kind >= 8 ? d1 * d2 : d1;
    if ((kind >= 5 || kind == 1) && (d1 < 0 || d2 < 0 || count > MaxElements)) {
        expr_report("Array (%s) too large, near line %d\n", name, line());
        return 0;
    }
    int s = sym_hash(name);
    while (g_table[s].kind != -1)
        s = sym_next_slot(s);
    SYM_ENTRY& e = g_table[s];
    clearEntry(e);
    if (kind >= 5) {
        e.data = new (std::nothrow) double[static_cast<std::size_t>(count > 0 ? count : 1)]();
        if (!e.data) {
            expr_report("No memory for array (%s), near line %d\n", name, line());
            return 0;
        }
        e.dim1 = static_cast<int>(d1);
        e.dim2 = kind >= 8 ? static_cast<int>(d2) : 0;
    } else if (kind == 1) {
        e.text = new (std::nothrow) char[static_cast<std::size_t>(d1 > 0 ? d1 : 1)]();
        if (!e.text) {
            expr_report("No memory for text (%s), near line %d\n", name, line());
            return 0;
        }
        e.text_size = static_cast<int>(d1);
    }
    e.kind = kind;
    std::strcpy(e.name, name);
    ++g_defined;
    return 1;
}

} // namespace

void expr_report(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (expr_result_file)
        std::fputs(text, expr_result_file);
    DLL_dspmsg("%s", text);
}

void sym_table_init()
{
    for (auto& e : g_table)
        clearEntry(e);
}

void sym_table_free()
{
    for (auto& e : g_table) {
        delete[] e.data;
        delete[] e.text;
        e.data = nullptr;
        e.text = nullptr;
    }
}

int sym_hash(const char* name)
{
    unsigned sum = 0;
    for (int k = 0; name && name[k]; ++k)
        sum += static_cast<unsigned char>(name[k]) * (k % 2 ? 2u : 1u);
    return static_cast<int>(sum % SymTableSize);
}

int sym_next_slot(int slot)
{
    return slot >= SymTableSize - 1 ? 0 : slot + 1;
}

int sym_exists(const char* name)
{
    return findSlot(name) >= 0 ? 1 : 0;
}
int sym_lookup_kind(const char* name)
{
    const int s = findSlot(name);
    return s < 0 ? -1 : g_table[s].kind;
}
int sym_lookup_dim1(const char* name)
{
    const int s = findSlot(name);
    return s < 0 ? 0 : g_table[s].dim1;
}
int sym_lookup_dim2(const char* name)
{
    const int s = findSlot(name);
    return s < 0 ? 0 : g_table[s].dim2;
}

int sym_define_real(const char* name)
{
    return define(name, 2, 0, 0);
}
int sym_define_integer(const char* name)
{
    return define(name, 3, 0, 0);
}
int sym_define_k4(const char* name)
{
    return define(name, 4, 0, 0);
}
int sym_define_real_array(const char* name, int n)
{
    return define(name, 5, n, 0);
}
int sym_define_integer_array(const char* name, int n)
{
    return define(name, 6, n, 0);
}
int sym_define_k7_array(const char* name, int n)
{
    return define(name, 7, n, 0);
}
int sym_define_real_matrix(const char* name, int r, int c)
{
    return define(name, 8, r, c);
}
int sym_define_integer_matrix(const char* name, int r, int c)
{
    return define(name, 9, r, c);
}
int sym_define_k10_matrix(const char* name, int r, int c)
{
    return define(name, 10, r, c);
}
int sym_define_string(const char* name, int size)
{
    return define(name, 1, size, 0);
}

int sym_bind_storage(const char* name, double v)
{
    SYM_ENTRY* e = scalarAccess(name);
    if (!e)
        return 0;
    e->value = v;
    return 1;
}

double sym_get_value(const char* name, int* found)
{
    SYM_ENTRY* e = scalarAccess(name);
    if (found)
        *found = e ? 1 : 0;
    return e ? e->value : ExprUndefined;
}

int sym_set_array(const char* name, double* block)
{
    SYM_ENTRY* e = arrayAccess(name);
    if (!e)
        return 0;
    // The table owns the new block; the one it held before is released here, so that
    // sym_table_free never frees a block twice nor leaks one.
    if (e->data != block)
        delete[] e->data;
    e->data = block;
    return 1;
}

double* sym_get_array(const char* name, int* found)
{
    SYM_ENTRY* e = arrayAccess(name);
    if (found)
        *found = e ? 1 : 0;
    return e ? e->data : nullptr;
}

int sym_bind_element(const char* name, int i, double v)
{
    SYM_ENTRY* e = arrayAccess(name);
    if (!e)
        return 0;
    if (i < 0 || i >= e->dim1 || !e->data) {
        expr_report("array index out of range, near line %d\n", line());
        return 0;
    }
    e->data[i] = v;
    return 1;
}

double sym_get_element(const char* name, int i, int* found)
{
    SYM_ENTRY* e = arrayAccess(name);
    if (found)
        *found = 0;
    if (!e)
        return ExprUndefined;
    if (i < 0 || i >= e->dim1 || !e->data) {
        expr_report("array index out of range, near line %d\n", line());
        return ExprUndefined;
    }
    if (found)
        *found = 1;
    return e->data[i];
}

int sym_bind_matrix_element(const char* name, int i, int j, double v)
{
    SYM_ENTRY* e = arrayAccess(name);
    if (!e)
        return 0;
    if (i < 0 || i >= e->dim1 || j < 0 || j >= e->dim2 || !e->data) {
        expr_report("array index out of range, near line %d\n", line());
        return 0;
    }
    e->data[static_cast<long long>(i) * e->dim2 + j] = v;
    return 1;
}

double sym_get_matrix_element(const char* name, int i, int j, int* found)
{
    SYM_ENTRY* e = arrayAccess(name);
    if (found)
        *found = 0;
    if (!e)
        return ExprUndefined;
    if (i < 0 || i >= e->dim1 || j < 0 || j >= e->dim2 || !e->data) {
        expr_report("array index out of range, near line %d\n", line());
        return ExprUndefined;
    }
    if (found)
        *found = 1;
    return e->data[static_cast<long long>(i) * e->dim2 + j];
}

int sym_set_string(const char* name, const char* text)
{
    SYM_ENTRY* e = scalarAccess(name);
    if (!e)
        return 0;
    if (!e->text || e->text_size <= 0)
        return 0;
    // Cut to the buffer, which always stays terminated.
    std::memset(e->text, 0, static_cast<std::size_t>(e->text_size));
    std::strncpy(e->text, text ? text : "", static_cast<std::size_t>(e->text_size - 1));
    return 1;
}

char* sym_get_string(const char* name, int* found)
{
    SYM_ENTRY* e = scalarAccess(name);
    if (found)
        *found = e ? 1 : 0;
    return e ? e->text : nullptr;
}

int sym_defined_count()
{
    return g_defined;
}
void sym_reset_count()
{
    g_defined = 0;
}

SYM_ENTRY* sym_find(const char* name)
{
    const int s = findSlot(name);
    return s < 0 ? nullptr : &g_table[s];
}

void expr_stack_reset()
{
    for (auto& v : g_stack)
        v = EXPR_VALUE {0, 0.0};
    g_held = 0;
}

int expr_push(EXPR_VALUE v)
{
    if (g_held >= ExprStackSize)
        return 0;
    g_stack[g_held++] = v;
    return 1;
}

EXPR_VALUE expr_pop()
{
    if (g_held <= 0)
        return EXPR_VALUE {0, ExprUndefined};
    EXPR_VALUE v = g_stack[--g_held];
    g_stack[g_held] = EXPR_VALUE {0, 0.0};
    return v;
}

int expr_stack_count()
{
    return g_held;
}

namespace {

int truncInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

/// The widest field and the largest precision a conversion of the user's text may ask for: what
/// one conversion's text holds (512 characters).
constexpr long MaxConversionField = 500;

// Formats the text safely: every conversion is rebuilt from its flags, width and precision and
// receives a value of the type it expects.
std::string formatValues(const char* format, const EXPR_VALUE* values, int n)
{
    std::string out;
    int next = 0;
    for (const char* p = format; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        std::string conversion = "%";
        while (*p && std::strchr("-+ #0", *p))
            conversion += *p++;
        // The width and the precision: a field wider than the text a conversion gives (and whose
        // formatting would take memory in proportion) stands as written.
        long field = 0;
        bool tooWide = false;
        while (*p && ((*p >= '0' && *p <= '9') || *p == '.')) {
            field = *p == '.' ? 0 : std::min(field * 10 + (*p - '0'), 100000L);
            tooWide = tooWide || field > MaxConversionField;
            conversion += *p++;
        }
        while (*p && std::strchr("hlLqjzt", *p))
            ++p;
        const char conv = *p;
        const bool integer = conv && std::strchr("diouxXc", conv);
        const bool floating = conv && std::strchr("feEgGaA", conv);
        if (!conv || (!integer && !floating) || next >= n || conversion.size() > 20 || tooWide) {
            // A conversion that takes no number, or has no value left, stands as written.
            if (conv)
                ++p;
            out.append(start, static_cast<std::size_t>(p - start));
            continue;
        }
        ++p;
        conversion += conv;
        const EXPR_VALUE& v = values[next++];
        char buf[512];
        if (integer)
            std::snprintf(buf, sizeof buf, conversion.c_str(), truncInt(v.value));
        else
            std::snprintf(buf, sizeof buf, conversion.c_str(),
                          v.kind == 3 ? static_cast<double>(truncInt(v.value)) : v.value);
        out += buf;
    }
    return out;
}

} // namespace

int user_printf(std::FILE* file, const char* format, const EXPR_VALUE* values, int n)
{
    for (int k = 0; k < n; ++k)
        if (values[k].kind < 2 || values[k].kind > 4)
            return -1;
    const std::string text = formatValues(format ? format : "", values, n);
    DLL_dspmsg("%s", text.c_str());
    if (file)
        std::fputs(text.c_str(), file);
    return 1;
}

int user_printf1(std::FILE* f, const char* fmt, EXPR_VALUE a)
{
    const EXPR_VALUE v[] = {a};
    return user_printf(f, fmt, v, 1);
}
int user_printf2(std::FILE* f, const char* fmt, EXPR_VALUE a, EXPR_VALUE b)
{
    const EXPR_VALUE v[] = {a, b};
    return user_printf(f, fmt, v, 2);
}
int user_printf3(std::FILE* f, const char* fmt, EXPR_VALUE a, EXPR_VALUE b, EXPR_VALUE c)
{
    const EXPR_VALUE v[] = {a, b, c};
    return user_printf(f, fmt, v, 3);
}
int user_printf4(
    std::FILE* f, const char* fmt, EXPR_VALUE a, EXPR_VALUE b, EXPR_VALUE c, EXPR_VALUE d)
{
    const EXPR_VALUE v[] = {a, b, c, d};
    return user_printf(f, fmt, v, 4);
}
int user_printf5(std::FILE* f,
                 const char* fmt,
                 EXPR_VALUE a,
                 EXPR_VALUE b,
                 EXPR_VALUE c,
                 EXPR_VALUE d,
                 EXPR_VALUE e)
{
    const EXPR_VALUE v[] = {a, b, c, d, e};
    return user_printf(f, fmt, v, 5);
}
