// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading a data-definition file into its field table.
#include "previous/legacycalc/DataDefinitionFiles.h"

#include "basekit/MsgBoxes.h"
#include "basekit/ParseFile.h"
#include "basekit/StringFuncs.h"
#include "platform/CFile.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vq4 {
namespace {

constexpr const char* DdfSections[] = {"DICTIONARY", "WINDOW",    "LABEL",    "UNITLABEL",
                                       "CHECKBOX",   "CHOICEBOX", "COMBOBOX", "NUMFIELD",
                                       "TEXTFIELD",  "YESNOFIELD"};
enum DdfSection
{
    DdfDictionary,
    DdfWindow,
    DdfLabel,
    DdfUnitLabel,
    DdfCheckBox,
    DdfChoiceBox,
    DdfComboBox,
    DdfNumField,
    DdfTextField,
    DdfYesNoField,
};

constexpr const char* DdfUnitClasses[] = {
    "MOLE",  "TEMP",   "DELTAT",   "PRES",   "DELTAP", "QRATE", "WORK",  "AREA",   "HTC",
    "SPHT",  "LEN",    "DIA",      "LDEN",   "VISC",   "ST",    "MASS",  "CRUDE",  "CAKE",
    "SOL",   "SVOL",   "DMOMENT",  "VDEN",   "VOL",    "VEL",   "MRES",  "PACKDP", "HEATCAP",
    "TCOND", "LVRATE", "VVRATE",   "WTMOLE", "WTMASS", "HEAT",  "HREAC", "MHEAT",  "WHEAT",
    "FOULF", "MOLEHC", "HEATFLUX", "TIME",   "INVA",   "ILV"};
static_assert(std::size(DdfUnitClasses) == 42);

constexpr const char* DdfTypes[] = {"INT", "LONG", "FLOAT", "DOUBLE", "STRING"};
constexpr int DdfTypeSizes[] = {2, 4, 4, 8, 0};
constexpr const char* DdfOptions[] = {"OPTIONAL", "NEEDED", "DISPLAY-ONLY"};

template <std::size_t N>
int ddfKeyword(const char* const (&words)[N], const std::string& token)
{
    for (std::size_t k = 0; k < N; ++k)
        if (token == words[k])
            return int(k);
    return -1;
}

struct DdfVariable
{
    std::string name;
    int id = 0;
    int access = 0; ///< 0 optional, 1 needed, 2 display-only
    int type = -1;
    int size = 0;
    int unitClass = 0;
};

/// The next line that holds a token, split into its tokens (quoted texts without their quotes);
/// false at the end of the file.
bool ddfNextLine(ParseFile& file, std::vector<std::string>& tokens)
{
    while (file.ReadLine() >= 0) {
        tokens.clear();
        file.line.BuildTokenArray(tokens);
        if (!tokens.empty())
            return true;
    }
    tokens.clear();
    return false;
}

/// The next line, empty or not, as tokens; false at the end of the file.
bool ddfReadLine(ParseFile& file, std::vector<std::string>& tokens)
{
    tokens.clear();
    if (file.ReadLine() < 0)
        return false;
    file.line.BuildTokenArray(tokens);
    return true;
}

int ddfInt(const std::vector<std::string>& tokens, std::size_t at)
{
    return at < tokens.size() ? int(std::strtol(tokens[at].c_str(), nullptr, 10)) : 0;
}

void ddfMessage(const std::string& text)
{
    BeepMsgBox(text, tav::MbOk, tav::MbIconWarning, 0);
}

class DdfReader
{
public:
    DdfReader(ParseFile& file, const char* name, DDF_TABLE* table)
        : m_file(file)
        , m_name(name)
        , m_table(table)
    {}

    void run()
    {
        std::vector<std::string> tokens;
        if (!ddfReadLine(m_file, tokens))
            return; // the title line; an empty file ends here
        while (ddfNextLine(m_file, tokens)) {
            const int section = ddfKeyword(DdfSections, tokens[0]);
            if (section < 0) {
                ddfMessage("Unrecognized sectionName " + tokens[0] + " in DDF: " + m_name);
                return;
            }
            if (!handle(section, tokens))
                return;
        }
    }

private:
    /// One section; false when the reading has to stop.
    bool handle(int section, const std::vector<std::string>& head)
    {
        std::vector<std::string> next;
        switch (section) {
        case DdfDictionary:
            readDictionary(ddfInt(head, 1));
            return true;
        case DdfTextField:
            (void)ddfReadLine(m_file, next);
            return true;
        case DdfWindow:
        case DdfLabel:
        case DdfUnitLabel:
            return true;
        default:
            break;
        }
        // A field: three layout integers and the quoted label, then the line of its variable.
        const std::string label = head.size() > 4 ? head[4] : std::string();
        (void)ddfReadLine(m_file, next);
        const std::string variable = next.empty() ? std::string() : next[0];
        int kind = 1;
        std::size_t optionAt = 0;
        if (section == DdfNumField) {
            const std::string format = next.size() > 2 ? next[2] : std::string();
            const auto dot = format.find('.');
            kind = dot != std::string::npos && dot + 1 < format.size() && format[dot + 1] == '0'
                       ? 1
                       : 0;
            optionAt = 3;
        } else if (section == DdfYesNoField) {
            kind = 2;
            optionAt = 1;
        } else {
            // Check, choice and combo boxes: their choice lines are skipped.
            const int choices = ddfInt(next, 1);
            std::vector<std::string> skipped;
            for (int k = 0; k < choices; ++k)
                if (!ddfReadLine(m_file, skipped))
                    break;
        }
        DdfVariable* v = find(variable);
        if (v == nullptr) {
            // Every field has to name a dictionary variable: this one is left out.
            ddfMessage("Unknown variable " + variable + " in DDF: " + m_name);
            return true;
        }
        if (optionAt != 0 && optionAt < next.size()) {
            const int level = ddfKeyword(DdfOptions, next[optionAt]);
            if (level > v->access)
                v->access = level;
        }
        if (m_slot >= DdfMaxFields) {
            ddfMessage("More than 250 fields in DDF: " + m_name);
            return false;
        }
        const int i = m_slot++;
        m_table->id[i] = short(v->id);
        m_table->unitClass[i] = short(v->unitClass);
        m_table->kind[i] = short(kind);
        std::memset(m_table->label[i], 0, DdfLabelSize);
        std::memcpy(m_table->label[i], label.data(),
                    std::min<std::size_t>(label.size(), DdfLabelSize - 1));
        m_table->needed[i] = optionAt != 0 && v->access == 1 ? 1 : 0;
        if (m_slot < DdfMaxFields)
            m_table->id[m_slot] = 0;
        return true;
    }

    void readDictionary(int count)
    {
        m_dictionary.clear();
        std::vector<std::string> t;
        for (int k = 0; k < count; ++k) {
            if (!ddfReadLine(m_file, t))
                break;
            DdfVariable v;
            v.name = t.empty() ? std::string() : t[0];
            const int id = ddfInt(t, 1);
            v.id = std::abs(id);
            v.access = id < 0 ? 2 : 0;
            v.type = t.size() > 2 ? ddfKeyword(DdfTypes, t[2]) : -1;
            if (v.type == 4)
                v.size = ddfInt(t, 3);
            else if (v.type >= 0)
                v.size = DdfTypeSizes[v.type];
            if ((v.type == 2 || v.type == 3) && t.size() > 3)
                v.unitClass = ddfKeyword(DdfUnitClasses, t[3]) + 1;
            m_dictionary.push_back(v);
        }
        std::stable_sort(m_dictionary.begin(), m_dictionary.end(),
                         [](const DdfVariable& a, const DdfVariable& b) { return a.id < b.id; });
    }

    DdfVariable* find(const std::string& name)
    {
        for (auto& v : m_dictionary)
            if (v.name == name)
                return &v;
        return nullptr;
    }

    ParseFile& m_file;
    std::string m_name;
    DDF_TABLE* m_table;
    std::vector<DdfVariable> m_dictionary;
    int m_slot = 0;
};

} // namespace

void ReadDDF(const char* name, DDF_TABLE* table)
{
    if (table == nullptr)
        return;
    const std::string ddf = name ? name : "";
    std::string path;
    if (ddf.empty() || !FindTavrinoFile(path, ddf)) {
        ddfMessage("Unable to locate DDF: " + ddf);
        table->id[0] = 0;
        return;
    }
    try {
        ParseFile file(path);
        DdfReader(file, ddf.c_str(), table).run();
    } catch (const CFileException&) {
        // Found but unreadable: as good as missing.
        ddfMessage("Unable to locate DDF: " + ddf);
        table->id[0] = 0;
    }
}

} // namespace vq4
