// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The neutral component file (".NF"): a plain-text description of pure components, its import
/// into the user database with fits of data points to correlations, and the store step.
///
/// The file is a sequence of keyword lines; the spellings come from NEUTRAL.KWF of the program
/// folder, where keyword n selects entry n of the fixed keyword table. CLASSES.SF names the
/// component classes and BIPNAMES.SF the interaction-parameter sets.
#pragma once

#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"

#include <memory>
#include <string>
#include <vector>

namespace tav::nf {

/// What a keyword entry does.
enum class Form
{
    Ignore,
    Strc,
    Endc,
    Id,
    Name,
    Class,
    Formula,
    Synonym,
    Real,
    Integer,
    Text,
    UnitValue,
    Dippr,
    Coefficient,
    Unifac,
    Bip,
    Points
};

/// Where a keyword may stand.
enum class Allowed
{
    Outside,  ///< only with no component open
    Anywhere, ///< never checked
    Inside,   ///< only inside a component
    Free      ///< inside a component, not checked
};

/// The kinds of unit values, with the number of unit codes of each.
enum class UnitKind
{
    None,
    Temperature,
    Pressure,
    MolarVolume,
    Heat,
    HeatCapacity,
    Solubility,
    Dipole
};

/// One of the 247 entries of the keyword table.
struct Entry
{
    Form form = Form::Ignore;
    Allowed allowed = Allowed::Anywhere;
    int numbers = 0; ///< count of leading numbers the value text must hold (0: not checked)
    unsigned dataId = 0;
    UnitKind unit = UnitKind::None;
    int slot = 0; ///< DIPPR record slot, coefficient or UNIFAC position
};

inline constexpr int KeywordEntries = 247;

/// The fixed keyword table.
const std::vector<Entry>& keywordTable();

/// A unit value converted to the internal unit of its kind (the code reduced by the number of
/// codes of the kind; per-mass heat codes multiplied by mw when it is above 0).
double convertUnitValue(UnitKind kind, int code, double value, double mw);

/// The count of numbers a text starts with (blank-separated; counting stops at the first token
/// that is not a number or after max), their values into values when given.
int leadingNumbers(const std::string& text, double* values = nullptr, int max = 4);

/// The keyword spellings of the program folder's NEUTRAL.KWF, entry n at index n; empty with
/// problem set when the list cannot be read.
std::vector<std::string> keywordSpellings(std::string& problem);

/// A component read from the file.
struct Component
{
    NkPAccessRec access;
    std::unique_ptr<NkCOMPDBArray> properties = std::make_unique<NkCOMPDBArray>();
    std::vector<std::string> formulas;
    std::vector<std::string> synonyms;
};

} // namespace tav::nf

/// Asks for a neutral file (open-file dialog of the host) until one that exists is chosen or the
/// user cancels, then imports it.
void ImportNeutralFile();

/// Imports the file at path: 1 when every component was read without an error and stored, 0 when
/// nothing was stored (the errors were shown with the file and line).
int ImportNeutralFile(const std::string& path);

/// Writes the components into the user part of the database: each under its id (replaced by the
/// next free one without write access), merged into an existing component of that id or added
/// as a new one; formulas and synonyms are appended. Returns 1.
int store_neutral_comps(std::vector<tav::nf::Component>& components);
