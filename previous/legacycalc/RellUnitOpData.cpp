// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's unit item and the unit-operation type table.
#include "previous/legacycalc/RellUnitOpData.h"

#include "engine/UnitType.h"
#include "platform/Archive.h"
#include "previous/legacycalc/RellStartup.h"

#include <cstring>

// Keeps one unit's overrides of the engine's thermodynamic settings, swaps them in around the
// unit's calculation, and maps unit-operation types to codes and model names. PrepareRellThermo
// reads the stored words and changes settings held by the engine; RestoreRellThermo puts back the
// flags that the first call saved in the object, so both must be called on the same object and in
// that order. The type lookups do not use the item: they search one constant table.
TAV_IMPLEMENT_SERIAL(RellUnitOpData, NkData, 1)

RellUnitOpData::RellUnitOpData()
    : NkData(DataID)
{}

RellUnitOpData::RellUnitOpData(short w1,
                               short w2,
                               short w3,
                               short w4,
                               short w5,
                               short w6,
                               short w7,
                               short w8,
                               const short* table)
    : NkData(DataID)
    , m_words {w1, w2, w3, w4, w5, w6, w7, w8}
{
    // A table that is not null must hold at least 40 words, since its length is not passed.
    for (std::size_t i = 0; i < m_table.size(); ++i)
        m_table[i] = table ? table[i] : 0;
}

RellUnitOpData::RellUnitOpData(const RellUnitOpData& other) = default;

RellUnitOpData& RellUnitOpData::operator=(const RellUnitOpData& other)
{
    if (this != &other) {
        NkData::operator=(other);
        m_words = other.m_words;
        m_table = other.m_table;
        // The saved flags are copied too, so a copy made between prepare and restore can still
        // restore the same settings.
        m_reserved = other.m_reserved;
        m_savedWaterImmiscible = other.m_savedWaterImmiscible;
        m_savedThreePhase = other.m_savedThreePhase;
        m_savedIgnoreElectrolytes = other.m_savedIgnoreElectrolytes;
    }
    return *this;
}

RellUnitOpData::~RellUnitOpData() = default;

void RellUnitOpData::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    // No count or tag is written, so the order and the two array sizes are the format: changing
    // either on one side shifts every value read after it.
    if (ar.IsStoring()) {
        for (const std::int16_t w : m_words)
            ar << w;
        for (const std::int16_t w : m_table)
            ar << w;
    } else {
        for (std::int16_t& w : m_words)
            ar >> w;
        for (std::int16_t& w : m_table)
            ar >> w;
    }
}

void RellUnitOpData::PrepareRellThermo()
{
    using namespace vq4;
    // The flags are saved before the first setter. A second prepare without a restore between
    // would save the unit's own overrides as the values to go back to.
    m_savedWaterImmiscible = GetWaterImmiscibleFlag();
    m_savedThreePhase = Get3PhaseFlag();
    m_savedIgnoreElectrolytes = GetIgnoreElec();
    SetIgnoreElec(m_words[4]);
    // A zero word falls back to the job's original choice, not to the current one, which may be
    // left from another unit. With word 0 at 0, original model 3 and current model 7, k is 3 and
    // the data are reloaded.
    const int k = m_words[0] != 0 ? m_words[0] : GetOrigModeK();
    const int h = m_words[1] != 0 ? m_words[1] : GetOrigModeH();
    const int set = m_words[7] != 0 ? m_words[7] : GetOrigBIPSet();
    if (k != GetModeK() || h != GetModeH() || set != GetBIPSet()) {
        SetModeK(k);
        SetModeH(h);
        SetBIPSet(set);
        ReloadRellCOMPDB();
        // Done only after a switch, and before the unit's own override, which can therefore set
        // the flag again.
        if (GetKAct() != 0)
            SetWaterImmiscibleFlag(0);
    }
    // A word of 0 leaves the flag alone, 1 sets it to 0 and 2 sets it to 1.
    if (m_words[5] > 0)
        SetWaterImmiscibleFlag(m_words[5] - 1);
    if (m_words[6] > 0)
        Set3PhaseFlag(m_words[6] - 1);
    // Last, so that it wins over the override above; it also applies when no model was switched.
    if (GetModeK() == 25)
        SetWaterImmiscibleFlag(0);
}

void RellUnitOpData::RestoreRellThermo()
{
    vq4::SetWaterImmiscibleFlag(m_savedWaterImmiscible);
    vq4::Set3PhaseFlag(m_savedThreePhase);
    vq4::SetIgnoreElec(m_savedIgnoreElectrolytes);
}

namespace {

struct EquipType
{
    const char* code;
    const char* modelName;
};

/// Types -1 to 65 in order.
constexpr EquipType Types[] = {
    {"PROD", "PRODUCT"},
    {"FEED", "FEED"},
    {"DIVI", "DIVIDER"},
    {"CSEP", "SEPARATOR"},
    {"MIXE", "MIXER"},
    {"FLAS", "FLASH"},
    {"REAC", "STOIC REAC"},
    {"VALV", "VALVE"},
    {"HTXR", "HEAT EXCHG"},
    {"PUMP", "PUMP"},
    {"LLVF", "LLV FLASH"},
    {"PGEN", "PHASE GEN"},
    {"FIRE", "FIRED HEATER"},
    {"CRUD", "CRUDE COLUMN"},
    {"SREF", "STREAM REF"},
    {"SHOR", "SHORTCUT COLUMN"},
    {"CONT", "CONTROLLER"},
    {"VESL", "VESSEL"},
    {"COMP", "COMPRESSOR"},
    {"LNGH", "LNGH"},
    {"EXPN", "EXPANDER"},
    {"TOWR", "INSIDEOUT COLUMN"},
    {"SCDS", "SCDS COLUMN"},
    {"ADD1", ""},
    {"ADD2", ""},
    {"ADD3", ""},
    {"KREA", "KINETIC REAC"},
    {"PIPE", "PIPE"},
    {"EXTR", "EXTRACTOR"},
    {"GIBS", "GIBBS REAC"},
    {"EREA", "EQUILIB REAC"},
    {"FLTR", "FILTER"},
    {"CFUG", "CENTRIFUGE"},
    {"WASH", "SOLIDS WASHER"},
    {"CYCL", "GAS CYCLONE"},
    {"HCYC", "HYDROCYCLONE"},
    {"VSCR", "VENTURI SCRUB"},
    {"ESPT", "ELEC PRECIP"},
    {"SCRE", "SCREEN"},
    {"BAGH", "BAGHSE FILTER"},
    {"DRYE", "DRYER"},
    {"CRYS", "CRYSTALLIZER"},
    {"CSED", "SEDIMENTATOR"},
    {"CRSH", "CRUSHER"},
    {"ADD4", ""},
    {"ADD5", ""},
    {"ADD6", ""},
    {"ADD7", ""},
    {"ADD8", ""},
    {"ADD9", ""},
    {"AD10", ""},
    {"BATC", "BATCH COLUMN"},
    {"TANK", "TANK"},
    {"TSWT", "TIME SWITCH"},
    {"LOOP", "LOOP"},
    {"SREC", "STREAM RECORDER"},
    {"BREA", "BATCH REAC"},
    {"DVSL", "DYNAMIC VESSEL"},
    {"DLAY", "TIME DELAY"},
    {"CVAL", "CONTROL VALVE"},
    {"PIDC", "PID CONTROLLER"},
    {"CALC", "CALCULATOR"},
    {"RAMP", "RAMP CONTROLLER"},
    {"DUM1", "DUMMY UNITOP 1"},
    {"DUM2", "DUMMY UNITOP 2"},
    {"DUM3", "DUMMY UNITOP 3"},
    {"EXCL", "EXCEL WORKBOOK"},
};
// A row's position gives its type, so a row inserted in the middle renumbers all types after it.
// The count 67 is repeated in the lookups and must change with the table.
static_assert(sizeof Types / sizeof Types[0] == 67);

constexpr int FirstType = -1;
constexpr int FirstUserType = tav::unitCode(tav::UnitType::Add1);

const EquipType* byType(int type)
{
    // Type -1 gives row 0, type 65 gives row 66, and type 66 gives row 67, which is outside and
    // returns null.
    const int row = type - FirstType;
    return row >= 0 && row < 67 ? &Types[row] : nullptr;
}

} // namespace

int GetEquipType(const char* modelName)
{
    // "FLASH" is found in row 5 and gives type 4. A null name ends like an unknown one, in the
    // first user type, so the caller cannot tell these cases apart.
    if (modelName)
        for (int row = 0; row < 67; ++row)
            if (std::strcmp(Types[row].modelName, modelName) == 0)
                return row + FirstType;
    return FirstUserType;
}

const char* GetEquipCategory(int type)
{
    const EquipType* t = byType(type);
    return t ? t->code : nullptr;
}

const char* GetEquipCategory(const char* modelName)
{
    if (modelName)
        for (const EquipType& t : Types)
            if (std::strcmp(t.modelName, modelName) == 0)
                return t.code;
    return nullptr;
}

const char* GetEquipModelName(int type)
{
    const EquipType* t = byType(type);
    return t ? t->modelName : nullptr;
}

const char* GetEquipModelName(const char* code)
{
    // The comparison needs a terminated string; a four-character record field must be terminated
    // before it is passed.
    if (code)
        for (const EquipType& t : Types)
            if (std::strcmp(t.code, code) == 0)
                return t.modelName;
    return nullptr;
}
