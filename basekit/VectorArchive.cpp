// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared archive helpers of the vector and matrix classes.
#include "basekit/VectorArchive.h"

#include "basekit/BaseStrings.h"
#include "platform/Host.h"
#include "platform/Object.h"

#include <string>

namespace tav::detail {

int readElementCount(CArchive& ar)
{
    std::int16_t count = 0;
    ar >> count;
    if (count < 0)
        ar.fail(CArchiveException::badIndex, "negative element count " + std::to_string(count));
    return count;
}

void writeElementCount(CArchive& ar, int count)
{
    ar << static_cast<std::int16_t>(count);
}

void reportArchiveFailure(const CObject& object, const CArchiveException& e)
{
    // The exception's own text is cut to 259 characters, as the message box has always shown it.
    const std::string detail = std::string(e.what()).substr(0, 259);
    std::string format = tav::baseString(43783);
    if (format.empty())
        format = "Attempt to Archive %s object\r\ncaused exception %d:\r\n%s";
    tav::baseMessageBox(tav::format(format.c_str(), object.GetRuntimeClass()->m_lpszClassName,
                                    e.m_cause, detail.c_str()),
                        tav::MbOk | tav::MbIconInformation);
}

} // namespace tav::detail
