// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reaction data of the kinetic reactors as held in their reaction file: per reaction five
/// rate values, three switches and up to ten component lines, with the file's trailing table.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

/// Reaction data of a kinetic reactor, read from and written to its reaction file.
class KineticRxnTable
{
public:
    /// Most component lines of one reaction.
    static constexpr int MaxComponentLines = 10;
    /// Most pairs of the trailing table.
    static constexpr int MaxPairs = 20;

    struct ComponentLine
    {
        short component = 0;
        float c[5] = {};
    };
    struct Reaction
    {
        float k[5] = {};
        short flags[3] = {};
        std::vector<ComponentLine> lines;
    };

    /// Parses a reaction file; any error clears the table, keeps its text in lastError() and
    /// returns 0; success returns 1.
    int read(std::FILE* f);
    /// Writes the table in the layout it was read in; 0 for a null file, else 1.
    int write(std::FILE* f) const;
    /// Forgets every reaction.
    void clear();

    int count() const { return int(m_reactions.size()); }
    Reaction& reaction(int r) { return m_reactions[std::size_t(r)]; } ///< r from 0
    const std::string& lastError() const { return m_error; }

private:
    int fail(const char* what);

    int m_second = 0; ///< the second number of the first line, kept for the writer
    std::vector<Reaction> m_reactions;
    std::vector<std::pair<float, float>> m_pairs;
    std::string m_error;
};
