// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude-oil assay database: data source, table check and the reading of one assay.
#include "assays/AssayBase.h"

#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/RecordSet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The driver of the database files.
constexpr const char* Driver = "SQLite3";

/// The nine cuts in boiling order, with each cut's end temperature [R].
struct CutTable
{
    // Joined into the SQL text as it stands, because a table name cannot be bound as a parameter;
    // it must stay a fixed, valid identifier.
    const char* table;
    float end;
};
// The order is a contract: GetCrudeDataBase picks the columns to read by index, so 3 must stay
// HNAPHTHA and 7 VGASOIL, and the volumes accumulate in this sequence.
constexpr CutTable Cuts[9] = {{"GASOLINE", 617.67f}, {"LNAPHTHA", 671.67f}, {"MNAPHTHA", 761.67f},
                              {"HNAPHTHA", 833.67f}, {"LKEROSEN", 914.67f}, {"HKEROSEN", 995.67f},
                              {"AGASOIL", 1109.67f}, {"VGASOIL", 1508.67f}, {"VRESIDUE", 1759.67f}};

/// A text column as a number: the longest leading number, 0 for none.
float number(const std::string& text)
{
    // atof skips leading blanks and stops at the first character that does not fit, so "12.5abc"
    // gives 12.5 and "x7" gives 0. The decimal point it expects follows the C locale.
    return float(std::atof(text.c_str()));
}

// Compares names without regard to case. The sizes are compared first because std::equal walks
// `name` for the length of `c`.
bool hasColumn(const tav::odbc::RecordSet& set, const std::string& name)
{
    for (const std::string& c : set.columns())
        if (c.size() == name.size() &&
            std::equal(c.begin(), c.end(), name.begin(),
                       [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
            return true;
    return false;
}

// A column the table lacks reads as 0, the same as an empty text, so callers cannot tell the two
// apart.
float column(const tav::odbc::RecordSet& set, const char* name)
{
    return hasColumn(set, name) ? number(set.text(name)) : 0.0f;
}

} // namespace

namespace tav::assays {

std::string crudeConnectString()
{
    return std::string("DSN=") + CrudeOilDataSource + ";";
}

void createCrudeDatabase(const std::string& path, const std::string& script)
{
    // Must be asked before the script runs: afterwards a file that was already there could not be
    // told from one just begun, and the cleanup might delete it.
    const bool existed = fileExists(path);
    try {
        odbc::createDatabaseFromScript(Driver, path, script);
    } catch (const odbc::DatabaseError&) {
        // A database the script could not finish would be taken for a whole one the next time:
        // the file it began is removed.
        if (!existed)
            std::remove(path.c_str());
        throw;
    }
}

} // namespace tav::assays

int HasCrudeOilDSN()
{
    return tav::odbc::hasUserDataSource(CrudeOilDataSource) ? 1 : 0;
}

int AddCrudeOilDSN(char* path)
{
    if (path == nullptr || *path == '\0')
        return 0;
    // A file that already exists is registered as it is, without running the script or looking at
    // its contents.
    if (!tav::fileExists(path)) {
        try {
            tav::assays::createCrudeDatabase(path,
                                             tav::programDirectory() + "/data/assays/crudes.sql");
        } catch (const tav::odbc::DatabaseError&) {
            return 0;
        }
    }
    return tav::odbc::addUserDataSource(Driver, {std::string("DSN=") + CrudeOilDataSource,
                                                 "Description=Crude Oil Database used by "
                                                 "TAVRINO 5",
                                                 std::string("Database=") + path})
               ? 1
               : 0;
}

int CheckCRUDETable(const std::string&)
{
    try {
        tav::odbc::RecordSet set;
        // Opening the query is the whole test. No row is fetched, so an empty table passes.
        set.open(tav::assays::crudeConnectString(), "SELECT * FROM CRUDE");
        set.close();
        return 1;
    } catch (const tav::odbc::DatabaseError& e) {
        tav::host().messageBox(std::string(e.what()).substr(0, 255), CrudeOilDataSource,
                               tav::MbOk | tav::MbIconError);
        return 0;
    }
}

// Works in two passes: first the crude row and all nine cut rows are found, then the arrays are
// filled, so a return of 1 leaves them untouched. a1 needs five elements and a6 three; nine are
// enough for each of the others that is written. The unnamed parameters are ignored.
short GetCrudeDataBase(int counter,
                       float* a1,
                       float* a2,
                       float* a3,
                       float* a4,
                       float* a5,
                       float* a6,
                       float* a7,
                       float* a8,
                       float* a9,
                       float* /*a10*/,
                       float* a11,
                       float* /*a12*/,
                       float* a13,
                       float* /*a14*/,
                       float* a15,
                       float* a16,
                       float* a17,
                       float* a18,
                       float* /*a19*/,
                       float* /*a20*/)
{
    // Tested before any connection is made, so such a counter gives 1 even when no data source is
    // registered.
    if (counter <= 0)
        return 1;
    const std::string connect = tav::assays::crudeConnectString();
    const std::vector<std::string> filter = {std::to_string(counter)};
    tav::odbc::RecordSet crude;
    crude.open(connect, "SELECT * FROM CRUDE WHERE Counter = ?", filter);
    // An assay number that the crude table does not hold reads nothing.
    if (!crude.next())
        return 1;
    // Every cut table must hold the assay as well before anything is written.
    std::vector<std::unique_ptr<tav::odbc::RecordSet>> cuts;
    for (const CutTable& c : Cuts) {
        auto set = std::make_unique<tav::odbc::RecordSet>();
        set->open(connect, std::string("SELECT * FROM ") + c.table + " WHERE Counter = ?", filter);
        if (!set->next())
            return 1;
        // Each set stays open on its row for the second pass, at the same index as its entry in
        // Cuts.
        cuts.push_back(std::move(set));
    }
    const double api = column(crude, "API");
    // An API gravity of 31.5 gives 141.5 / 163 = 0.868.
    a6[0] = float(141.5 / (api + 131.5));
    a6[1] = column(crude, "SULFUR");
    a6[2] = column(crude, "NITROGEN");
    static const char* const light[5] = {"C1LV", "C2LV", "C3LV", "IC4LV", "NC4LV"};
    // Running cumulative volume percent, started with the light ends so that the first cut begins
    // above them.
    double L = 0.0;
    for (int k = 0; k < 5; ++k) {
        a1[k] = column(crude, light[k]);
        L += a1[k];
    }
    crude.close();
    for (int i = 0; i < 9; ++i) {
        const tav::odbc::RecordSet& set = *cuts[size_t(i)];
        const double v = number(set.text("LVPCT"));
        // Uses L before this cut is added: with 8 % below and a cut of 5 %, the mid volume is 10.5
        // and the end, stored further down, is 13.
        a4[i] = float(L + 0.5 * v);
        a5[i] = column(set, "SPGRAVITY");
        a7[i] = column(set, "SULFUR");
        // For cuts outside the ranges tested here and below, the element keeps the caller's value,
        // so a caller who wants zeros there must clear the arrays first.
        if (i >= 1 && i <= 5)
            a8[i] = column(set, "AROMATICS");
        if (i >= 1 && i <= 3)
            a9[i] = column(set, "NAPHTHENES");
        if (i <= 3) {
            a11[i] = column(set, "ROCTANE");
            // Without a positive research octane a13 is not written. Otherwise 92 with a gravity
            // of 0.65 gives 76.36 + 22.5 - 13 = 85.86; a5[i] must already be set.
            if (a11[i] > 0.0f)
                a13[i] = 0.83f * a11[i] + 22.5f - 20.0f * a5[i];
        }
        if (i >= 3)
            a15[i] = column(set, "NITROGEN");
        if (i >= 7) {
            a16[i] = column(set, "CONC");
            a17[i] = column(set, "NICKEL");
            a18[i] = column(set, "VANADIUM");
        }
        L += v;
        a2[i] = float(L);
        a3[i] = Cuts[i].end;
    }
    // Mid and end are limited separately: 90 % below a last cut of 20 % gives a mid of 100, which
    // stays, and an end of 110, which becomes 100. A total under 100 is not scaled up.
    if (a4[8] > 100.0f)
        a4[8] = 100.0f;
    if (a2[8] > 100.0f)
        a2[8] = 100.0f;
    return 0;
}
