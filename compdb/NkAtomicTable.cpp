// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Atomic table and formula parsing.
#include "compdb/NkAtomicTable.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/Nkv.h"
#include "compdb/Environment.h"
#include "compdb/Messages.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <vector>

// ---- NkAtom ----

NkAtom::NkAtom(unsigned number, const std::string& symbol, double weight)
    : NkData(number)
    , m_symbol(symbol)
    , m_weight(weight)
{}

// The base constructor handles only the NkData part, so Init has to copy the symbol, weight and
// count. A field added to NkAtom must be added to Init too, as the assignment and Clone also
// depend on it.
NkAtom::NkAtom(const NkAtom& other)
    : NkData(other)
{
    Init(other);
}

NkAtom& NkAtom::operator=(const NkAtom& other)
{
    if (this != &other) {
        NkData::operator=(other);
        Init(other);
    }
    return *this;
}

NkAtom::~NkAtom() = default;

void NkAtom::Init(const NkAtom& other)
{
    m_symbol = other.m_symbol;
    m_weight = other.m_weight;
    m_count = other.m_count;
}

NkObject* NkAtom::Clone() const
{
    // The copy includes the running m_count, not just the table values, and belongs to the caller.
    return new NkAtom(*this);
}

// ---- NkAtomicTable ----

NkAtomicTable::NkAtomicTable()
{
    BuildTable(tav::compdb::systemPrefix() + GetAtomsName() + GetSystemExt());
}

NkAtomicTable::NkAtomicTable(const std::string& path)
{
    BuildTable(path);
}

NkAtomicTable::NkAtomicTable(const NkAtomicTable& other)
    : NkObject(other)
    , m_elements(std::make_unique<NkDataArray>(*other.m_elements))
{}

NkAtomicTable& NkAtomicTable::operator=(const NkAtomicTable& other)
{
    if (this != &other)
        m_elements = std::make_unique<NkDataArray>(*other.m_elements);
    return *this;
}

NkAtomicTable::~NkAtomicTable() = default;

void NkAtomicTable::BuildTable(const std::string& path)
{
    // The table is read once per object; a second call leaves the loaded elements alone.
    if (m_elements)
        return;
    // The array is created before the file is opened, so a missing file gives an empty table
    // rather than a null pointer, and the other methods can use m_elements without a test.
    m_elements = std::make_unique<NkDataArray>();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A blank line ends the table, as does a line that fails to parse below; elements after it
        // are not read.
        if (line.empty())
            break;
        unsigned number = 0;
        char symbol[100] = {0};
        double weight = 0.0;
        // The C locale reads the decimal point regardless of the user's settings.
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        std::string sym;
        if (!(fields >> number >> sym >> weight))
            break;
        std::snprintf(symbol, sizeof symbol, "%s", sym.c_str());
        m_elements->AddData(new NkAtom(number, symbol, weight));
    }
}

int NkAtomicTable::GetSize() const
{
    return m_elements->GetSize();
}

// Linear search that compares whole symbols, so a match has the same length as the text searched
// for. ParseFormula depends on this when it advances by the length of the table's symbol.
const NkAtom* NkAtomicTable::FindAtomA(const std::string& symbol) const
{
    for (int i = 0; i < m_elements->GetSize(); ++i) {
        const auto* a = static_cast<const NkAtom*>(m_elements->GetAt(i));
        if (strcasecmp(a->m_symbol.c_str(), symbol.c_str()) == 0)
            return a;
    }
    return nullptr;
}

// Walks the text from left to right, replacing each symbol by the table's spelling and copying
// digits and other characters as they are. With C and H but no "Ch" in the table, "ch4" is tried
// as "ch", falls back to "C", then "h" becomes "H" and "4" is copied, giving "CH4".
int NkAtomicTable::ParseFormula(std::string& out, const std::string& formula, int lenient) const
{
    out.clear();
    int result = 1;
    size_t pos = 0;
    while (pos < formula.size()) {
        const char ch = formula[pos];
        std::string token(1, ch);
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            const char n = pos + 1 < formula.size() ? formula[pos + 1] : '\0';
            // Only a lower-case second letter joins the first attempt, so in "CO" the C is looked
            // up alone and the O is left for the next turn.
            if (n != '\0' && std::islower(static_cast<unsigned char>(n)))
                token.push_back(n);
            const bool last = pos + 1 == formula.size();
            bool error = false;
            if (const NkAtom* a = FindAtomA(token)) {
                token = a->m_symbol;
            } else if (token.size() == 1) {
                if (!(lenient && last)) {
                    const NkAtom* pair = nullptr;
                    // Two capitals are tried as one symbol only after the first letter alone has
                    // failed. With Li but no L in the table, "LI" becomes "Li".
                    if (n != '\0' && std::isupper(static_cast<unsigned char>(n)))
                        pair = FindAtomA(std::string {ch, n});
                    if (pair)
                        token = pair->m_symbol;
                    else
                        error = true;
                }
            } else if (const NkAtom* single = FindAtomA(std::string(1, ch))) {
                token = single->m_symbol;
            } else {
                error = true;
            }
            if (error) {
                // Only the first letter is given up, so a second letter is examined again as the
                // start of a symbol. With lenient set, the reported letter stays in the output;
                // without it the token is emptied. The result is 0 either way.
                token = std::string(1, ch);
                tav::compdb::messageBox(tav::compdb::format(
                    "Your formula contains an\r\nunknown atomic symbol %s", token.c_str()));
                if (!lenient)
                    token.clear();
                result = 0;
            }
        }
        out += token;
        // An emptied token still moves on by one character; otherwise the loop would never pass an
        // unknown letter.
        pos += token.empty() ? 1 : token.size();
    }
    return result;
}

// A capital opens an entry, lower-case letters extend its symbol, and other characters collect
// into the text of its count. "C2H5OH" gives C 2, H 5, O 1, H 1: repeated elements stay separate
// entries, and the callers add them up.
std::unique_ptr<NkDataArray> NkAtomicTable::BuildFormulaArray(const std::string& formula) const
{
    // Kept in formula order: entries are appended, never sorted in.
    auto list = std::make_unique<NkDataArray>();
    NkAtom* current = nullptr;
    std::string number;
    size_t i = 0;
    // Everything before the first capital is skipped, because the loop below writes through
    // current, which is null until a capital has created an entry.
    while (i < formula.size() && !std::isupper(static_cast<unsigned char>(formula[i])))
        ++i;
    for (; i < formula.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(formula[i]);
        if (std::isupper(ch)) {
            // A count still 0 when the next symbol starts means that no number followed, so it
            // becomes 1. The same step after the loop covers the last entry.
            if (current && current->m_count == 0.0f)
                current->m_count = 1.0f;
            current = new NkAtom();
            // The entry is added while still incomplete; current goes on pointing at it so that
            // later characters can fill in its symbol and count.
            list->Add(current);
            number.clear();
            current->m_symbol = std::string(1, static_cast<char>(ch));
        } else if (std::islower(ch)) {
            current->m_symbol.push_back(static_cast<char>(ch));
        } else {
            if (number.size() < 119)
                number.push_back(static_cast<char>(ch));
            // The count is worked out again from the whole text after each character, so "12"
            // first gives 1 and then 12.
            current->m_count = static_cast<float>(std::atof(number.c_str()));
        }
    }
    if (current && current->m_count == 0.0f)
        current->m_count = 1.0f;
    return list;
}

// Symbols are compared with regard to letter case, unlike in FindAtomA, so the formula should have
// been through ParseFormula first. An unmatched symbol adds nothing to the sum. With table weights
// of 12.011 for C and 1.008 for H, "CH4" gives 12.011 + 4 * 1.008 = 16.043.
double NkAtomicTable::CalculateMW(const std::string& formula) const
{
    double mw = 0.0;
    auto list = BuildFormulaArray(formula);
    for (int i = 0; i < list->GetSize(); ++i) {
        const auto* occ = static_cast<const NkAtom*>(list->GetAt(i));
        for (int k = 0; k < m_elements->GetSize(); ++k) {
            const auto* a = static_cast<const NkAtom*>(m_elements->GetAt(k));
            if (a->m_symbol == occ->m_symbol) {
                mw += occ->m_count * a->m_weight;
                break;
            }
        }
    }
    return mw;
}

Nkv* NkAtomicTable::BuildElist(const std::string& formula) const
{
    // Counts are tallied on the atoms of this local array. It must hold atoms of its own: were
    // they shared with m_elements, the counts would remain in the table and add up from call to
    // call.
    NkDataArray elements(*m_elements);
    auto list = BuildFormulaArray(formula);
    for (int i = 0; i < list->GetSize(); ++i) {
        const auto* occ = static_cast<const NkAtom*>(list->GetAt(i));
        for (int k = 0; k < elements.GetSize(); ++k) {
            auto* a = static_cast<NkAtom*>(elements.GetAt(k));
            if (a->m_symbol == occ->m_symbol) {
                a->m_count += occ->m_count;
                break;
            }
        }
    }
    std::vector<int> pairs;
    for (int k = 0; k < elements.GetSize(); ++k) {
        const auto* a = static_cast<const NkAtom*>(elements.GetAt(k));
        // Pairs of atomic number and count follow table order, not formula order. "CH3OH" adds H 3
        // and H 1 into one entry, so a table in atomic-number order gives 1, 4, 6, 1, 8, 1. The
        // cast to int drops any fraction of a count.
        if (a->m_count != 0.0f) {
            pairs.push_back(static_cast<int>(a->GetDataID()));
            pairs.push_back(static_cast<int>(a->m_count));
        }
    }
    if (pairs.empty())
        return nullptr;
    auto* item = new Nkv(64, 0);
    item->PutShortIntData(pairs.data(), static_cast<int>(pairs.size()));
    return item;
}
