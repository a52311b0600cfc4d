// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The initial charge of a dynamic vessel (DVSL) in a job description:
/// "charge U [level] T t P p [vf V] [vessel V] [hj h] [hc h] [zone S A ...] flows f ...", written
/// as the vessel's charge file and placed into its outlets as the vessel's contents at time zero
/// ("level": the initial liquid level from the charge's liquid volume).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tav::jobtool {

struct VesselCharge
{
    short unit = 0;
    bool level = false;          ///< the initial level from the charge's liquid volume
    double temperature = 0.0;    ///< R (the saturation temperature when a vapour fraction is given)
    double pressure = 0.0;       ///< psia
    double vf = -1.0;            ///< vapour fraction; negative: from a flash at T and P
    std::vector<double> amounts; ///< lbmol by component position
    /// Batch reactor only: the vessel volume [ft3], the given inside film coefficients of the
    /// jacket and coil sides [Btu/(h ft2 R)] (0: none given) and its heat-transfer zones.
    double vesselVolume = 0.0, jacketFilm = 0.0, coilFilm = 0.0;
    /// A heat-transfer zone: "zone S A [out O] [volume V] [fill f] [hu h] [channel d]
    /// [helix D]": the ids of its utility inlet and of the outlet paired with it (0: none), its
    /// wetted area [ft2], its utility volume [ft3] and initial fill fraction, a given
    /// utility-side film coefficient [Btu/(h ft2 R)] (0: the correlation), and its circular
    /// channel's diameter and helix diameter [ft] (0: none); or a jacket's passage (zone type 1)
    /// or half-pipe (zone type 2) of its flow area [ft2] and wetted perimeter [ft].
    struct Zone
    {
        int stream = 0, outlet = 0, type = 0;
        double area = 0.0, volume = 0.0, fill = 0.0, hu = 0.0, channel = 0.0, helix = 0.0;
        double flowArea = 0.0, perimeter = 0.0;
    };
    std::vector<Zone> zones;
    /// The vessel diameter, the agitator's diameter [ft] and speed [1/s] (the agitated film
    /// correlation).
    double vesselDiameter = 0.0, agitatorDiameter = 0.0, agitatorSpeed = 0.0;
    /// Rate profiles of feed 1, feed 2, the liquid product and the vapour vent: a basis code (-1:
    /// not given) and
    /// up to 20 (time [h], rate) points; the level-control volume [ft3] (0: none).
    struct Schedule
    {
        int basis = -1;
        std::vector<std::pair<double, double>> points;
    };
    Schedule schedules[4];
    double levelVolume = 0.0;
    /// The relief device: area [ft2] (0: none), set pressure [psia], flow model code, relief
    /// outlet stream id, and a rupture disc rather than a relief valve.
    double reliefArea = 0.0, reliefSet = 0.0;
    int reliefModel = 0, reliefStream = 0;
    bool ruptureDisc = false;
};

/// Reads a "charge" statement; false when the statement is another one. Quantities with a unit
/// are converted by `quantity` (value text, engineering-unit code); calls fail with what is
/// wrong.
bool readChargeStatement(const std::vector<std::string>& w,
                         std::vector<VesselCharge>& charges,
                         const std::function<double(const std::string&, short)>& quantity,
                         const std::function<void(const std::string&)>& fail);

/// Writes the charges into the job opened in `folder` (its units installed, its components
/// loaded); throws tav::Error naming the unit when a charge cannot be placed. Warnings of the
/// placing (all vapour, liquid too large) go to standard error.
void writeVesselCharges(const std::vector<VesselCharge>& charges, const std::string& folder);

} // namespace tav::jobtool
