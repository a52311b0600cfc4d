// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Components of the job's own user database: the "usercomponent" statement of a job description
/// (a name, the molecular weight, the critical constants, the acentric factor and the
/// vapour-pressure correlation) and the writing of those components into the user database of the
/// job folder, where the job's component load finds them.
#pragma once

#include <string>
#include <vector>

namespace tav::jobtool {

struct UserComponent
{
    std::string name;
    double mw = 0.0;
    double tc = 0.0;    ///< [R]
    double pc = 0.0;    ///< [psia]
    double omega = 0.0; ///< acentric factor
    /// The vapour-pressure correlation: its equation number (the numbered correlations 100-107,
    /// 114 and 115, or a user equation above 1000) and its coefficients A to E in kelvin and
    /// pascal; the coefficients not written are 0.
    unsigned short vpEquation = 0;
    double vp[5] = {};
};

/// Reads the words of a "usercomponent" statement (the keyword first); false with `why` set when
/// a word is wrong or a required value is missing.
bool parseUserComponent(const std::vector<std::string>& words, UserComponent& c, std::string& why);

/// The stand-in id by which the job description's component list and k_ij refer to user component
/// `index` (0-based) until the component is written: -1, -2 ...
short userComponentStandIn(std::size_t index);

/// The stand-in id of the user component that `text` names (without regard to case, '_' standing
/// for a blank), or 0 when none does.
short findUserComponent(const std::vector<UserComponent>& components, const std::string& text);

/// Writes the components into the user database of the job folder `folder` (the open component
/// database is reopened with the right to write there, then again as before). A component of the
/// same name already there is replaced under its id; the others take the next free ids. Returns the
/// ids in the order of `components`. Throws tav::Error naming the folder when a component cannot be
/// stored.
std::vector<short> storeUserComponents(const std::vector<UserComponent>& components,
                                       const std::string& folder);

} // namespace tav::jobtool
