// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The air cooler's input screens (air data, heating-curve settings, general data, tubes,
/// bundles, nozzles, miscellaneous data, materials, fans), the geometry menu that strings the
/// geometry screens together, the derived finned-tube and bundle geometry, and the checks that
/// stop a calculation on impossible geometry or a process type that does not fit the streams.
#pragma once

namespace tav::aircool {

struct AirCase;

int EditAirData(AirCase& c);
int EditCurveSpec(AirCase& c);
int EditGeneralData(AirCase& c);
int EditTubeData(AirCase& c);
int EditBundleData(AirCase& c);
int EditNozzleData(AirCase& c);
int EditMiscData(AirCase& c);
int EditMaterialData(AirCase& c);
int EditFanData(AirCase& c);
/// The geometry menu "@YA01" until the user leaves it; then the derived tube and bundle counts.
void EditGeometry(AirCase& c);

/// Inside diameter, fin height and gap, areas and area ratios of the finned-tube block.
void ComputeFinGeometry(AirCase& c);
/// The catalogue tube's root diameter and wall into the tube data.
void CopyFinToTube(AirCase& c);

/// 0 good, -1 after the message.
int CheckTubeGeometry(const AirCase& c);
/// The checks a rating of a given geometry needs before it runs, whatever the screens let
/// through (the tube screen gives up after ten refusals; the bundle and air screens check
/// nothing): the tube screen's check (a fin outside diameter below the root diameter is a
/// negative fin height; no tube passes), then the tubes per row, the rows per pass and the face
/// velocity. The bundle width follows from the tubes per row and the pitch. 0 good, -1 after
/// the message.
int CheckRatedGeometry(const AirCase& c);
int CheckCurvePoints(AirCase& c);
int CheckProcessType(const AirCase& c);

} // namespace tav::aircool
