// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer VQ4's script (VQ4 /S): the input is a script, read as the program reads it before
/// its window opens (the leading answers queued for the start-up's questions), and its lines
/// split into verb and rest and sorted into dialog lines as the run reads them. The lines that
/// act on the window (its commands, its dialogs) are not carried out here: they need the window.
#include "fuzz/FuzzSupport.h"
#include "previous/VQ4/gui/ImporterDialogSteps.h"
#include "previous/VQ4/gui/ImporterMainFrame.h"

#include <fstream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string script = tav::fuzz::folder("scripts") + "RUN.TXT";
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(script, data, size);
    QueueLeadingAnswers(script);
    // The leading answers go to the start-up's boxes; none is shown here.
    importerScriptHost().clear();
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        ScriptStep step;
        words >> step.verb;
        std::getline(words >> std::ws, step.rest);
        if (!step.verb.empty() && step.verb[0] != '#')
            (void)IsDialogStep(step.verb);
    }
    return 0;
}
