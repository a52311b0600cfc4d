// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Structured packing of a column: the sections are not rated here but handed to the packing
/// vendor's design program through a workbook. Each section's record (`$SPK`, 210 bytes) holds
/// its stage range, diameter, packing choice and heights; the export takes the vapour and
/// liquid loads and properties at the section's top and bottom from the column's last profile,
/// converts them to SI and has them written into the job's copy of the vendor workbook
/// ("<job><unit>Sulpak.xlsx", a fresh copy of the program folder's "sulpak2vq.xlsx" on every
/// sizing). The workbook itself is written through the spreadsheet link, which this library
/// does not link: the link's writer sits in the slot `pWriteSpackWorkbook`.
#pragma once

#include "engine/records.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tav {

#pragma pack(push, 1)
/// A structured packing section (`$SPK`, 210 bytes; lengths in ft). Bytes 56 to 135 are laid
/// out as in the random packing record and carried through the form only.
struct SPACK_SECTION
{
    short firstStage; ///< top stage of the section
    short lastStage;  ///< bottom stage
    short diameterGiven;
    short spare0;
    double spare1[2];
    double design; ///< design value of a section without a given diameter
    double diameter;
    double spare2[2];
    double packing[4];
    double sectionFactor;
    double packing2[5];
    double designPressure; ///< [psia]
    double jointEfficiency;
    double allowableStress; ///< [psi]
    double corrosion;       ///< [in]
    short spare3;
    double spare4;
    double packedHeight;
    double hetp; ///< height equivalent to a theoretical stage
    float packingType;
    float spare5;
    float material;
    float spare6;
};
#pragma pack(pop)

static_assert(sizeof(SPACK_SECTION) == 210 && offsetof(SPACK_SECTION, diameter) == 32 &&
              offsetof(SPACK_SECTION, sectionFactor) == 88 &&
              offsetof(SPACK_SECTION, jointEfficiency) == 144 &&
              offsetof(SPACK_SECTION, allowableStress) == 152 &&
              offsetof(SPACK_SECTION, packedHeight) == 178 &&
              offsetof(SPACK_SECTION, hetp) == 186 && offsetof(SPACK_SECTION, packingType) == 194 &&
              offsetof(SPACK_SECTION, material) == 202);

/// At most this many sections a column.
constexpr short MaxSPackSections = 20;

/// What the vendor workbook receives of one section, in SI (HETP as stored, in ft).
struct SPACK_EXPORT
{
    std::int32_t present = 0;
    double diameter = 0.0; ///< [m]
    std::int32_t packingType = 0;
    std::int32_t material = 0;
    double stages = 0.0;
    double hetp = 0.0;         ///< [ft]
    double packedHeight = 0.0; ///< [m]
    double sectionFactor = 0.0;
    /// The loads at the section's top [0] and bottom [1].
    struct End
    {
        double vapourMass = 0.0, liquidMass = 0.0;           ///< [kg/h]
        double vapourDensity = 0.0, liquidDensity = 0.0;     ///< [kg/m3]
        double surfaceTension = 0.0;                         ///< [dyne/cm]
        double vapourViscosity = 0.0, liquidViscosity = 0.0; ///< [cP]
    } end[2];
};

/// The loads of a section end in internal units (lb/h, lb/ft3, dyne/cm, cP).
struct SPackLoads
{
    double vapourMass = 0.0, liquidMass = 0.0;
    double vapourDensity = 0.0, liquidDensity = 0.0;
    double surfaceTension = 0.0, vapourViscosity = 0.0, liquidViscosity = 0.0;
};

/// The export block of a section record with its adjusted stage range and the loads at its top
/// and bottom.
SPACK_EXPORT spackExportBlock(const SPACK_SECTION& r,
                              int top,
                              int bottom,
                              const SPackLoads& atTop,
                              const SPackLoads& atBottom);

/// The vendor's designation of a packing type index ("NR3" outside 0 to 36) and the code of a
/// material index ("Other..." outside 0 to 27).
const char* spackPackingType(int index);
const char* spackMaterial(int index);

/// The first and the second workbook column of section k (from 0): "C" and "D" for the first.
std::string spackColumn(int k, int second);

/// Fills a new record: the defaults of the structured kind and the stage range 2 to N - 1, with
/// stage 1 and stage N of a single section when the column has no condenser or no reboiler
/// (unit parameters 10 and 13 of a simultaneous-correction column, 16 and 21 of a tower, 4 and
/// 5 of a crude tower equal to 0; a batch column keeps 2 and N - 1).
void setSPackDefaults(SPACK_SECTION& r, const EBUFFER& unit, int sections);

} // namespace tav

/// The vendor workbook writer of the spreadsheet link: writes the blocks' cells into the
/// workbook `path` ("Sheet1"), saves and closes it; 1 when written, 0 when not (the link or the
/// writer has told the user why). Null while the link is not loaded.
extern int (*pWriteSpackWorkbook)(const tav::SPACK_EXPORT* blocks, short count, const char* path);

/// The workbook name of a column unit: the job name and the unit id, "PLANT17Sulpak.xlsx" for
/// job PLANT1 and unit 7. The result is the name's length.
int spack_workbook_name(char* buffer, short unit);

/// Writes the blocks into the job's workbook copy of the unit; 1 when written. Without the
/// spreadsheet link a message box says so and nothing is written.
int write_spack_workbook(const tav::SPACK_EXPORT* blocks, short count, short unit);

/// Exports the `$SPK` sections of a column (a batch column at operation `step`) into its vendor
/// workbook and tells the user where it is. The numbered messages are silenced by `PackNoPrint`.
void compSPack(short unit, short sections, short step);
void spack_export(short unit, short sections, short step);

/// Replaces the job's workbook copy of the unit with the program folder's template; false when
/// the copy fails (a read-only copy is made writable for the next time).
bool spack_fresh_workbook(short unit);

/// The structured packing sizing command: each section's form "SPACK" over its `$SPK` record
/// (defaults for a new one), the records written back, a fresh workbook copy, and the export
/// when the last form was confirmed and the copy succeeded. Reads the unit from `ebuff`.
void sizeSPack(short unit, short sections, short step);
