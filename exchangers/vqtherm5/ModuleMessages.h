// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How the exchanger module reports a numbered problem: shown at once in interactive use, kept in
/// the results record (at most five distinct numbers) while the flowsheet's run control runs it.
#pragma once

#include <vector>

/// Shows the message of `code`, or keeps it during a flowsheet run.
void PostErrorMsg(int code);

namespace vqt {
/// The five message slots of the results record.
int keptMessage(int slot);
void clearKeptMessages();

/// While it lives, the codes PostErrorMsg is given are also noted here, in their order (by the
/// innermost of nested ones), so that work done once can post its messages again when its
/// result is taken again.
class PostedCodes
{
public:
    PostedCodes();
    ~PostedCodes();
    PostedCodes(const PostedCodes&) = delete;
    PostedCodes& operator=(const PostedCodes&) = delete;
    const std::vector<int>& codes() const { return m_codes; }

private:
    friend void ::PostErrorMsg(int code);
    std::vector<int> m_codes;
    PostedCodes* m_outer;
};
} // namespace vqt
