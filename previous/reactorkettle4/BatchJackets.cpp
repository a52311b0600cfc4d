// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's jacket, external-coil and internal-coil records of the control-system
/// mode: their items into the exchanger objects, the defaults and the completed helix geometry
/// written back, and the result items reset at time zero.
#include "basekit/JobConfig.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <cmath>
#include <numbers>

namespace vq4 {

namespace {

// The value starts at zero, so an item for which the read stores nothing comes back as 0.0, the
// value the loaders below take to mean not entered.
double recordReal(const UnitOpDataArray& r, unsigned id)
{
    double v = 0.0;
    r.UnloadFloatObj(v, BatchParam(id), 0);
    return v;
}

int recordInt(const UnitOpDataArray& r, unsigned id)
{
    int v = 0;
    r.UnloadIntObj(v, BatchParam(id));
    return v;
}

void recordWrite(UnitOpDataArray& r, unsigned id, double v)
{
    r.LoadFloatObj(BatchParam(id), v, 0);
}

// Gives the user's stream number for a message; a null stream or a stream without an ID gives 0.
unsigned inletNumber(const StreamDataArray* s)
{
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    return id ? unsigned(id->m_userID) : 0u;
}

} // namespace

// Works from m_JacketData rather than from its argument, and returns 0 even when a record is
// missing.
int DyBatRxt::LoadJacketSpecs(UnitOpDataArray*)
{
    const double pi = std::numbers::pi;
    const bool timeZero = GetDynamicCurrentTime() == 0.0;
    // Spec, record and inlet of a jacket share the index j. The record and inlet lists may be
    // shorter than m_Jackets, so each is checked against its own size before it is indexed.
    for (std::size_t j = 0; j < m_Jackets.size(); ++j) {
        auto* r =
            j < m_JacketData.size() ? dynamic_cast<UnitOpDataArray*>(m_JacketData[j]) : nullptr;
        // Without a record the spec keeps the values it had, and the loop goes on with the next
        // jacket.
        if (!r) {
            ReportBatchMessage(
                68, inletNumber(j < m_JacketInlets.size() ? m_JacketInlets[j] : nullptr), 0.0);
            continue;
        }
        JacketSpec& s = *m_Jackets[j];
        // Any nonzero kind becomes 1. The kind chooses the block of items to read: 68 to 84 for a
        // jacket, 85 to 97 for an external coil. The coil block fills the tube diameter and leaves
        // the volume, annulus, inlet and cross-section fields as they were.
        s.m_Kind = recordInt(*r, 67) != 0 ? 1 : 0;
        const bool jacket = s.m_Kind == 0;
        if (jacket) {
            s.m_Volume = recordReal(*r, 68);
            s.m_Height = recordReal(*r, 69);
            s.m_Annulus = recordReal(*r, 70);
            s.m_InletType = recordInt(*r, 71) != 0 ? 1 : 0;
            s.m_InletDia = recordReal(*r, 72);
            s.m_Pressure = recordReal(*r, 73);
            s.m_InitTemperature = recordReal(*r, 74);
            s.m_LossU = recordReal(*r, 75);
            s.m_LossArea = recordReal(*r, 76);
            s.m_MinArea = recordReal(*r, 77);
            s.m_MaxArea = recordReal(*r, 78);
            s.m_MinVolume = recordReal(*r, 79);
            s.m_MaxVolume = recordReal(*r, 80);
            s.m_WettedPerimeter = recordReal(*r, 81);
            s.m_CrossArea = recordReal(*r, 82);
            s.m_Ho = recordReal(*r, 83);
            s.m_Fouling = recordReal(*r, 84);
        } else {
            s.m_Height = recordReal(*r, 85);
            s.m_TubeDia = recordReal(*r, 86);
            s.m_Pressure = recordReal(*r, 87);
            s.m_InitTemperature = recordReal(*r, 88);
            s.m_LossU = recordReal(*r, 89);
            s.m_LossArea = recordReal(*r, 90);
            s.m_MinArea = recordReal(*r, 91);
            s.m_MaxArea = recordReal(*r, 92);
            s.m_MinVolume = recordReal(*r, 93);
            s.m_MaxVolume = recordReal(*r, 94);
            s.m_WettedPerimeter = recordReal(*r, 95);
            s.m_Ho = recordReal(*r, 96);
            s.m_Fouling = recordReal(*r, 97);
        }
        // Zero means no height was entered. The volume above the base is divided by the
        // cross-section: a reactor volume of 100, a base volume of 10 and a diameter of 4 give 90
        // / 12.57 = 7.16. A zero diameter gives 0 instead of a division by zero.
        if (s.m_Height == 0.0) {
            // The height of the vessel's cylindrical part.
            const double d = m_Vessel->m_Diameter;
            s.m_Height = d != 0.0
                             ? (m_Spec->m_ReactorVolume - m_Vessel->m_BaseVol) / (pi * d * d / 4.0)
                             : 0.0;
            // The default goes back to the item it was read from, which differs by kind. Only a
            // jacket gets the message about it, numbered from 1.
            recordWrite(*r, jacket ? 69u : 85u, s.m_Height);
            if (jacket)
                ReportBatchMessage(84, unsigned(j + 1), 0.0);
        }
        // At time zero the result items are set from the spec, so this must follow the reads
        // above: item 185 takes the coefficient just loaded. At later times the transferred heat
        // is taken from the record instead, so the running total carries on.
        if (timeZero) {
            recordWrite(*r, 184, s.m_TransferredHeat);
            recordWrite(*r, 304, s.m_Duty);
            recordWrite(*r, 185, s.m_Ho);
            recordWrite(*r, 186, s.m_OverallU);
            recordWrite(*r, 188, s.m_Volume);
            recordWrite(*r, 191, 0.0);
        } else {
            s.m_TransferredHeat = recordReal(*r, 184);
        }
        if (jacket)
            s.m_CoeffOption = recordInt(*r, 269) != 0 ? 1 : 0;
    }
    return 0;
}

int DyBatRxt::LoadIntCoilSpecs(UnitOpDataArray*)
{
    const double pi = std::numbers::pi;
    const bool timeZero = GetDynamicCurrentTime() == 0.0;
    // Holds the last code raised; checking and loading go on after each one. If one coil raises 16
    // and a later one 93, the result is 93. A missing record is reported but does not change it.
    int result = 0;
    for (std::size_t i = 0; i < m_IntCoils.size(); ++i) {
        auto* r =
            i < m_IntCoilData.size() ? dynamic_cast<UnitOpDataArray*>(m_IntCoilData[i]) : nullptr;
        if (!r) {
            ReportBatchMessage(
                55, inletNumber(i < m_IntCoilInlets.size() ? m_IntCoilInlets[i] : nullptr), 0.0);
            continue;
        }
        IntCoilSpec& c = *m_IntCoils[i];
        c.m_Ho = recordReal(*r, 105);
        double len = recordReal(*r, 99);
        double dia = recordReal(*r, 100);
        unsigned turns = 0;
        r->UnloadUIntObj(turns, BatchParam(101));
        double height = recordReal(*r, 102);
        double pitch = recordReal(*r, 103);
        const double tube = recordReal(*r, 104);
        // Length, coil diameter and turns are tied by one helix equation, so one of them can be
        // found from the other two together with the pitch, but two cannot.
        const int missing = (len == 0.0) + (dia == 0.0) + (turns == 0);
        if (missing >= 2) {
            ReportBatchMessage(16, unsigned(i), 0.0);
            result = 16;
        }
        if (height == 0.0 && pitch == 0.0) {
            ReportBatchMessage(17, unsigned(i), 0.0);
            result = 17;
        }
        if (tube == 0.0) {
            ReportBatchMessage(15, BatchNoValue, 0.0);
            result = 15;
        }
        const double n = double(turns);
        // An entered pitch wins and the height is recomputed from it; otherwise the pitch is the
        // height divided by the turns. Both need the turns, so only the branches that have them
        // call this.
        auto pitchOrHeight = [&]() {
            if (pitch == 0.0) {
                pitch = n != 0.0 ? height / n : 0.0;
                recordWrite(*r, 103, pitch);
            } else {
                height = n * pitch;
            }
        };
        // One turn unrolled is the hypotenuse of a right triangle with sides pi * dia and pitch.
        // With 10 turns, diameter 3 and pitch 1 a turn is 9.478 long and the tube 94.78. When
        // length, diameter and turns are all entered, no branch runs and height and pitch stay as
        // read.
        if (len == 0.0) {
            pitchOrHeight();
            len = n * std::sqrt(pi * pi * dia * dia + pitch * pitch);
            recordWrite(*r, 99, len);
        } else if (dia == 0.0) {
            pitchOrHeight();
            // The same triangle solved for the diameter: length 94.78 over 10 turns with pitch 1
            // gives sqrt(9.478 * 9.478 - 1) / pi = 3.
            dia = n != 0.0 ? std::sqrt(len * len / (n * n) - pitch * pitch) / pi : 0.0;
            recordWrite(*r, 100, dia);
        } else if (turns == 0) {
            if (pitch == 0.0) {
                // Turns and pitch are both unknown here. Putting turns = height / pitch into the
                // helix equation leaves the pitch alone: length 100, height 10.5 and diameter 3
                // give a ratio of 89.70, a pitch of 0.995 and 10.55 turns, cut to 10. The ratio is
                // positive only if the tube is longer than the coil is high.
                const double ratio = height != 0.0 ? len * len / (height * height) - 1.0 : 0.0;
                pitch = ratio > 0.0 ? std::sqrt(pi * pi * dia * dia / ratio) : 0.0;
                turns = pitch != 0.0 ? unsigned(std::trunc(height / pitch)) : 0u;
                recordWrite(*r, 103, pitch);
            } else {
                // Only whole turns count, and the height follows from them: length 100, diameter 3
                // and pitch 1 give 10.55, so 10 turns and a height of 10.
                turns = unsigned(std::trunc(len / std::sqrt(pi * pi * dia * dia + pitch * pitch)));
                height = double(turns) * pitch;
                recordWrite(*r, 102, height);
            }
            r->LoadUIntObj(BatchParam(101), turns);
        }
        // Copied only now, so that the spec gets the completed geometry.
        c.m_Length = len;
        c.m_CoilDia = dia;
        c.m_Turns = turns;
        c.m_Height = height;
        c.m_Pitch = pitch;
        c.m_TubeDia = tube;
        c.m_Fouling = recordReal(*r, 106);
        c.m_Pressure = recordReal(*r, 108);
        c.m_InletTemperature = recordReal(*r, 109);
        c.m_MinArea = recordReal(*r, 270);
        c.m_MaxArea = recordReal(*r, 271);
        c.m_MinVolume = recordReal(*r, 272);
        c.m_MaxVolume = recordReal(*r, 273);
        // The limits must span a range; two limits left at zero are equal too and raise this code.
        if (c.m_MaxArea == c.m_MinArea) {
            ReportBatchMessage(93, BatchNoValue, 0.0);
            result = 93;
        }
        if (c.m_MinVolume == c.m_MaxVolume) {
            ReportBatchMessage(94, BatchNoValue, 0.0);
            result = 94;
        }
        if (timeZero) {
            recordWrite(*r, 195, c.m_TransferredHeat);
            recordWrite(*r, 306, c.m_Duty);
            recordWrite(*r, 196, c.m_Ho);
            recordWrite(*r, 197, c.m_OverallU);
            // The volume inside the tube: its cross-section times the length, which may have been
            // computed above.
            recordWrite(*r, 199, len * pi * tube * tube / 4.0);
        }
    }
    return result;
}

} // namespace vq4
