// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream variables a controller, ramp controller or sensitivity study can pick: the
/// quantities that can be set on a stream (stream data ids) and those that can be read from one
/// (stream value ids), each with the number of its label text and the unit kind of its values.
/// Ids from 1 to 10000 are component ids (a component flow); larger ids name quantities.
#pragma once

#include <cstddef>

namespace vq4 {

/// One quantity of a stream id table.
struct StreamIDRow
{
    unsigned id;
    unsigned labelId; ///< the number of its label text
    int unitKind;     ///< a row of the unit table; 0 for a plain number
};

/// The settable quantities (5 rows) and the readable ones (54 rows), in list order.
const StreamIDRow* streamDataIDRows(std::size_t& count);
const StreamIDRow* streamValueIDRows(std::size_t& count);

/// The unit kind of an id's values: -1 for 0, the flow-rate kind (15) for a component id, the
/// row's kind for a quantity, -1 for an id the table does not hold.
int GetUnitkitFromStreamDataID(unsigned id);
int GetUnitkitFromStreamValueID(unsigned id);
/// The number of an id's label text; 0 for a component id or an id the table does not hold.
unsigned GetResourceIDFromStreamDataID(unsigned id);
unsigned GetResourceIDFromStreamValueID(unsigned id);

} // namespace vq4
