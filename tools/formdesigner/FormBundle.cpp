// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The folder text bundle of the screen builder.
#include "tools/formdesigner/FormBundle.h"

#include "forms/FormDocument.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "tools/formdesigner/FormText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <strings.h>
#include <vector>

namespace tav::formbundle {

namespace {

constexpr const char* BundleName = "AllMy.txt";

void say(const std::string& text)
{
    host().messageBox(text, "FormDesigner", MbOk);
}

std::string withSlash(const std::string& folder)
{
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

/// The first blank-delimited word of a line.
std::string firstWord(const char* line)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    return word;
}

/// The ".my" forms of the folder (the extension in any case), by name.
std::vector<std::string> formFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_directory(ec))
            continue;
        const std::string name = entry.path().filename().string();
        if (name.size() > 3 && strcasecmp(name.c_str() + name.size() - 3, ".my") == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool appendFormText(const std::string& bundle,
                    const std::string& textFile,
                    const std::string& header)
{
    std::FILE* out = tav::openFileToWrite(bundle, "a");
    if (out == nullptr)
        return false;
    std::FILE* in = std::fopen(textFile.c_str(), "r");
    if (in == nullptr) {
        (void)tav::closeWrittenFile(out);
        return false;
    }
    if (!header.empty())
        std::fprintf(out, "%s\n", header.c_str());
    char line[501];
    // The copy ends with the empty line of the reading at the end of the file.
    for (int n = 0; n >= 0;) {
        n = formtext::readTextLine(in, line);
        std::fprintf(out, "%s\n", n >= 0 ? line : "");
    }
    std::fclose(in);
    return tav::closeWrittenFile(out) == 0;
}

int extractSection(std::FILE* bundle, const std::string& folder, std::string& formPath)
{
    std::FILE* out = nullptr;
    std::string current;
    bool wrote = false;
    char line[501];
    while (formtext::readTextLine(bundle, line) >= 0) {
        const std::string word = firstWord(line);
        if (word == "MyFileName") {
            if (out != nullptr) {
                (void)tav::closeWrittenFile(out);
                say("EndOfMyFile not found at the end of " + current);
                return 0;
            }
            std::string rest = line, token;
            formtext::splitFirstToken(rest, token);
            current = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
            if (current.find('/') != std::string::npos || current == "." || current == "..") {
                // A section names a form of this folder only.
                say("The section of " + current + " names a form outside the folder; skipped.");
                current.clear();
                continue;
            }
            formPath = folder + current;
            out = tav::openFileToReplace(formtext::textFilePath(formPath), "w");
            wrote = false;
            continue;
        }
        if (word == "EndOfMyFile") {
            if (out != nullptr) {
                (void)tav::closeWrittenFile(out);
                return wrote ? 1 : 0;
            }
            continue;
        }
        if (out != nullptr) {
            std::fprintf(out, "%s\n", line);
            wrote = true;
        }
    }
    if (out != nullptr)
        (void)tav::closeWrittenFile(out);
    return wrote ? 1 : 0;
}

int writeAll(const std::string& chosen)
{
    const std::string folder = withSlash(chosen);
    const std::string bundle = folder + BundleName;
    std::remove(bundle.c_str());
    std::FILE* created = tav::openFileToWrite(bundle, "w");
    if (created == nullptr) {
        say("Unable to create file in folder " + folder);
        return -1;
    }
    (void)tav::closeWrittenFile(created);
    int count = 0;
    for (const std::string& name : formFiles(folder)) {
        FormDocument doc;
        std::string error;
        if (!readFormDocument(folder + name, doc, error)) {
            host().printMessage(error);
            continue;
        }
        (void)formtext::writeFormText(doc);
        const std::string text = formtext::textFilePath(doc.path);
        (void)appendFormText(bundle, text, "MyFileName " + name);
        std::remove(text.c_str());
        ++count;
    }
    char summary[1200];
    std::snprintf(summary, sizeof summary, "No. of MY files processed = %d\n%s created.", count,
                  bundle.c_str());
    say(summary);
    return count;
}

int loadAll(const std::string& chosen)
{
    const std::string folder = withSlash(chosen);
    const std::string bundle = folder + BundleName;
    std::FILE* in = std::fopen(bundle.c_str(), "r");
    if (in == nullptr) {
        say("AllMy.txt not found.");
        return -1;
    }
    int count = 0;
    for (std::string form; extractSection(in, folder, form) == 1;) {
        FormDocument doc;
        std::string error;
        if (!readFormDocument(form, doc, error)) {
            host().printMessage(error);
            continue;
        }
        (void)formtext::loadFormText(doc);
        if (!writeFormDocument(doc, form, error)) {
            say(error);
            continue;
        }
        ++count;
        std::remove(formtext::textFilePath(form).c_str());
    }
    std::fclose(in);
    char summary[1200];
    std::snprintf(summary, sizeof summary, "Loading %s completed.\nNo of MY files updated = %d.",
                  bundle.c_str(), count);
    say(summary);
    return count;
}

} // namespace tav::formbundle
