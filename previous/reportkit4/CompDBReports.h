// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component database reports: the property sheet of the selected component from the format
/// file "COMPPRPT", and the listings of the whole database by formula, synonym, component id,
/// CAS number and property, each opened in a report window.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

void ReportByFormula();
void ReportBySynonym();
void ReportByCompID();
void ReportByCASNo();
/// One of the properties 1 (molecular weight), 9 (boiling point), 41 (specific gravity),
/// 19 (dipole moment) and 18 (solubility parameter); any other id lists nothing.
void ReportByProperty(unsigned propertyId);

/// The lines of a listing as the command builds them (empty when nothing is listed), with the
/// title; the commands open them in a report window.
std::vector<std::string> BuildFormulaListing(std::string& title);
std::vector<std::string> BuildSynonymListing(std::string& title);
std::vector<std::string> BuildCompIDListing(std::string& title);
std::vector<std::string> BuildCASListing(std::string& title);
std::vector<std::string> BuildPropertyListing(unsigned propertyId, std::string& title);

/// The page header of the listing last built: title centred, empty line, column heading, empty
/// line (4 header lines).
int ListingPageHeader(std::string& line, int width, int index);

} // namespace vq4
