// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's own item in a unit operation's data array (data id 65500): the eight
/// words of the unit record (model overrides, icon sequence number, message number and the
/// thermodynamic overrides) and its 40 engine words; and the engine's table of unit-operation
/// types with their codes and model names.
#pragma once

#include "basekit/NkData.h"

#include <array>
#include <cstdint>

class RellUnitOpData : public NkData
{
    TAV_DECLARE_SERIAL(RellUnitOpData)

public:
    static constexpr unsigned DataID = 65500;

    RellUnitOpData();
    /// @param table  the 40 engine words (null: 40 zero words)
    RellUnitOpData(short w1,
                   short w2,
                   short w3,
                   short w4,
                   short w5,
                   short w6,
                   short w7,
                   short w8,
                   const short* table);
    RellUnitOpData(const RellUnitOpData& other);
    RellUnitOpData& operator=(const RellUnitOpData& other);
    ~RellUnitOpData() override;

    /// The eight words, then the 40 words; the saved flags are not stored.
    void Serialize(CArchive& ar) override;

    /// Before the unit is calculated with its own thermodynamic settings: saves the engine's
    /// water-immiscible, three-phase and ignore-electrolytes flags, takes the unit's
    /// ignore-electrolytes setting, switches to the unit's K-value and enthalpy models and
    /// interaction-parameter set (each 0 meaning the job's original choice) with the component
    /// data reloaded when any of them changes, and applies the water-immiscible and three-phase
    /// overrides (n above 0 meaning setting n - 1). Activity-coefficient models and model 25 have
    /// no free water.
    void PrepareRellThermo();
    /// Puts the three saved flags back; the models and the set are restored with the job's
    /// original choice.
    void RestoreRellThermo();

    std::array<std::int16_t, 8> m_words {};
    std::array<std::int16_t, 40> m_table {};
    /// Not stored: a reserved value and the flags saved while the unit's overrides apply.
    std::int32_t m_reserved = 0;
    std::int32_t m_savedWaterImmiscible = 0;
    std::int32_t m_savedThreePhase = 0;
    std::int32_t m_savedIgnoreElectrolytes = 0;
};

/// The type of a model name (exact comparison); 22, the first user-added type, for none.
int GetEquipType(const char* modelName);
/// The four-letter code of a type (-1 to 65), or null outside the table.
const char* GetEquipCategory(int type);
/// The code of a model name, or null.
const char* GetEquipCategory(const char* modelName);
/// The model name of a type (-1 to 65; empty for the user-added types), or null outside.
const char* GetEquipModelName(int type);
/// The model name of a code (exact comparison), or null for a code the table does not hold.
const char* GetEquipModelName(const char* code);
