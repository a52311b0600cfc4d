// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Run-time services of the user expression language: the symbol table of the running program's
/// variables, the typed value stack of expression evaluation and the typed print routines.
#pragma once

#include <cstdio>

/// One variable of the running program. Numeric values of every kind are held as doubles; the
/// kind decides how a value prints and which kind an element read carries.
struct SYM_ENTRY
{
    char name[50]; ///< zero-terminated; all zero when the entry is free
    int kind;      ///< -1 free; 1 text, 2 real, 3 integer, 4 double, 5-7 arrays, 8-10 matrices
    double value;  ///< value of a scalar
    int dim1;      ///< elements of an array, rows of a matrix
    int dim2;      ///< columns of a matrix
    double* data;  ///< element block of an array (owned by the table)
    char* text;    ///< buffer of a text variable (owned by the table)
    int text_size; ///< size of text in bytes
};

/// A typed value of expression evaluation (kinds 1 to 4; 0 in the empty-stack result).
struct EXPR_VALUE
{
    int kind;
    double value;
};

inline constexpr int SymTableSize = 257;
inline constexpr int ExprStackSize = 100;
/// Returned wherever a value is asked for and cannot be given.
inline constexpr double ExprUndefined = -1.010101;

/// The line counter of the language's scanner (newlines read so far); messages print it plus 1.
extern int expr_line_no;
/// The result file of the running parse; diagnostics and print output go there (may be null).
extern std::FILE* expr_result_file;

void sym_table_init();
void sym_table_free();
int sym_hash(const char* name);
int sym_next_slot(int slot);
int sym_exists(const char* name);
int sym_lookup_kind(const char* name);
int sym_lookup_dim1(const char* name);
int sym_lookup_dim2(const char* name);
int sym_define_real(const char* name);
int sym_define_integer(const char* name);
int sym_define_k4(const char* name);
int sym_define_real_array(const char* name, int n);
int sym_define_integer_array(const char* name, int n);
int sym_define_k7_array(const char* name, int n);
int sym_define_real_matrix(const char* name, int rows, int columns);
int sym_define_integer_matrix(const char* name, int rows, int columns);
int sym_define_k10_matrix(const char* name, int rows, int columns);
int sym_define_string(const char* name, int size);
int sym_bind_storage(const char* name, double v);
double sym_get_value(const char* name, int* found);
int sym_set_array(const char* name, double* block);
double* sym_get_array(const char* name, int* found);
int sym_bind_element(const char* name, int i, double v);
double sym_get_element(const char* name, int i, int* found);
int sym_bind_matrix_element(const char* name, int i, int j, double v);
double sym_get_matrix_element(const char* name, int i, int j, int* found);
int sym_set_string(const char* name, const char* text);
// The names the statements of the language use for the three stores above.
inline int sym_set_value(const char* name, double v)
{
    return sym_bind_storage(name, v);
}
inline int sym_set_element(const char* name, int i, double v)
{
    return sym_bind_element(name, i, v);
}
inline int sym_set_matrix_element(const char* name, int i, int j, double v)
{
    return sym_bind_matrix_element(name, i, j, v);
}
char* sym_get_string(const char* name, int* found);
/// Number of names defined since the last reset of the run state.
int sym_defined_count();
/// Sets the count of defined names back to 0 (end of a parse).
void sym_reset_count();
/// The entry of a defined name, or null (the interpreter's direct access).
SYM_ENTRY* sym_find(const char* name);

void expr_stack_reset();
int expr_push(EXPR_VALUE v);
EXPR_VALUE expr_pop();
int expr_stack_count();

/// Prints format with n typed values (kinds 2, 3, 4) to the message output and to file; -1 and
/// nothing printed when a value has another kind. Conversions are matched to the values: an
/// integer conversion receives the value truncated toward zero, a floating conversion a double;
/// a conversion without a value, or of a kind that takes no number, is printed as written.
int user_printf(std::FILE* file, const char* format, const EXPR_VALUE* values, int n);
int user_printf1(std::FILE* file, const char* format, EXPR_VALUE a);
int user_printf2(std::FILE* file, const char* format, EXPR_VALUE a, EXPR_VALUE b);
int user_printf3(std::FILE* file, const char* format, EXPR_VALUE a, EXPR_VALUE b, EXPR_VALUE c);
int user_printf4(
    std::FILE* file, const char* format, EXPR_VALUE a, EXPR_VALUE b, EXPR_VALUE c, EXPR_VALUE d);
int user_printf5(std::FILE* file,
                 const char* format,
                 EXPR_VALUE a,
                 EXPR_VALUE b,
                 EXPR_VALUE c,
                 EXPR_VALUE d,
                 EXPR_VALUE e);

/// Writes a diagnostic to the result file, then to the message output.
void expr_report(const char* format, ...);
