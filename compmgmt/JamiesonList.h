// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Jamieson coefficients of ionic species (liquid thermal conductivity of electrolyte
/// mixtures): the table of known ions read from "jamieson.txt" of the program folder and the
/// job's list, one entry per species.
#pragma once

#include <string>
#include <vector>

/// One ion: id (-1 for a species the table does not know), coefficient sigma and name.
struct CJamiesonComponent
{
    int id = -1;
    double sigma = 0.0;
    std::string name;
};

class CJamiesonComponentList
{
public:
    /// Empties the list and reads the top-level "ion" elements (attributes "id" and "sigma",
    /// text the name) of the XML file; 1 when the file does not open, else 0.
    int LoadFromFile(const std::string& path);
    /// Empties the list and appends, for each species id, the first entry of the table with that
    /// id or an unknown entry. Returns 0.
    int SelectSpecies(const CJamiesonComponentList& table, int count, const short* ids);

    const std::vector<CJamiesonComponent>& entries() const { return m_entries; }

private:
    std::vector<CJamiesonComponent> m_entries;
};

/// The Jamieson list of the job's species (owner: the component data load).
extern CJamiesonComponentList electhc_mix;
