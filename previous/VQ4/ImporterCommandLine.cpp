// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's command line.
#include "previous/VQ4/ImporterCommandLine.h"

#include "basekit/ParseString.h"
#include "basekit/ProductDirs.h"
#include "platform/Strings.h"
#include "previous/basekit4/JobConfig4.h"

#include <vector>

namespace {

/// Calls take with the letter and the text of every option of the command line, in its order:
/// a token of at least four characters whose first character is "/" and whose third is ":".
template <class Take>
void forEachOption(const std::string& commandLine, Take take)
{
    ParseString parser(commandLine);
    std::vector<std::string> tokens;
    parser.BuildTokenArray(tokens);
    for (const std::string& token : tokens)
        if (token.size() >= 4 && token[0] == '/' && token[2] == ':')
            take(token[1], token.substr(3));
}

} // namespace

void ApplyImporterCommandLine(const std::string& commandLine)
{
    forEachOption(commandLine, [](char letter, const std::string& value) {
        switch (letter) {
        case 'C':
            // The case the job is at already is not written again: naming it leaves the job's
            // files as they were.
            if (!tav::iequals(vq4::GetCaseCode(), value))
                vq4::SetCaseCode(value);
            break;
        case 'J':
            SetJobCode(value);
            break;
        case 'W':
            // This run's folder only: the stored work folder is every program's.
            UseWorkDirectory(value);
            break;
        default:
            break;
        }
    });
}

ImporterCommandLineJob ReadImporterCommandLine(const std::string& commandLine)
{
    ImporterCommandLineJob named;
    forEachOption(commandLine, [&named](char letter, const std::string& value) {
        if (letter == 'C')
            named.caseCode = value;
        else if (letter == 'J')
            named.job = value;
        else if (letter == 'W')
            named.work = value;
    });
    return named;
}
