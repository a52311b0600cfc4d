// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The error report, the trace file and the shared helpers of the property package server.
#include "capeopen/package/Utils.h"

#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tav::copkg {

std::string Utils::m_moduleName = "Tracefile";
void* Utils::g_hWnd = nullptr;
bool Utils::m_forcePopUpSystemModal = false;
const char* Utils::persistInBSTRSep = " , ";
const char* Utils::persistInBSTRIntra = " : ";

namespace {

constexpr std::size_t SentenceSize = 600;

struct ThreadErrorInfo
{
    std::string description;
    std::string source;
};
thread_local ThreadErrorInfo t_errorInfo;

/// The system's message text of the common HRESULTs.
const char* hresultText(HResult hr)
{
    switch (hr) {
    case EPointer:
        return "Invalid pointer";
    case ENotImpl:
        return "Not implemented";
    case ENoInterface:
        return "No such interface supported";
    case EInvalidArg:
        return "The parameter is incorrect.";
    case EOutOfMemory:
        return "Not enough memory resources are available to complete this operation.";
    case EFail:
        return "Unspecified error";
    default:
        return "Unknown error";
    }
}

bool equalNoCase(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
        if (a[i] == '\0')
            return true;
    }
    return true;
}

std::string formatDouble(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

} // namespace

bool Utils::isStandardHRESULT(unsigned long n)
{
    const auto u = std::uint32_t(n);
    return u >= 1000 || u == 0 || u == 1;
}

HResult Utils::errNumberToHRESULT(unsigned long n)
{
    return isStandardHRESULT(n) ? HResult(std::uint32_t(n)) : EFail;
}

HResult Utils::popUpError(unsigned long code, const char* text, const char* source, void* owner)
{
    const HResult hr = errNumberToHRESULT(code);
    char sentence[SentenceSize];
    makeSentence(sentence, static_cast<unsigned long>(std::uint32_t(hr)), text, source);
    log(sentence);
    hyMessageBox(sentence, "VQ-CO", MbOk, 0, owner);
    return hr;
}

HResult Utils::popUpError(const char* text, const char* source, void* owner)
{
    return popUpError(static_cast<unsigned long>(std::uint32_t(EFail)), text, source, owner);
}

HResult Utils::logError(unsigned long code, const char* text, const char* source)
{
    const HResult hr = errNumberToHRESULT(code);
    char sentence[SentenceSize];
    makeSentence(sentence, static_cast<unsigned long>(std::uint32_t(hr)), text, source);
    log(sentence);
    return hr;
}

void Utils::makeSentence(char* buffer, unsigned long code, const char* text, const char* source)
{
    std::string description, errorSource;
    getErrorInfo(description, errorSource);
    const HResult hr = HResult(std::uint32_t(code));
    std::string sentence = std::string(source ? source : "") + " " +
                           (hr < 0 ? "ERROR" : "WARNING") + ": " + (text ? text : "??");
    if (!description.empty())
        sentence += "\n(" + description + ": " + errorSource + ")";
    if (isStandardHRESULT(code) && hr < 0 && hr != EFail) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "(0x%X)", unsigned(std::uint32_t(code)));
        sentence += std::string("\n") + hresultText(hr) + hex;
    }
    std::snprintf(buffer, SentenceSize, "%s", sentence.c_str());
}

void Utils::getErrorInfo(std::string& description, std::string& source)
{
    description = std::move(t_errorInfo.description);
    source = std::move(t_errorInfo.source);
    t_errorInfo = ThreadErrorInfo();
}

void Utils::setErrorInfo(const std::string& description, const std::string& source)
{
    t_errorInfo = {description, source};
}

bool Utils::log(const char* text, const char* context)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s.trc", "Thermo");
    std::FILE* file = tav::openFileToWrite(name, "a+");
    if (!file) {
        hyMessageBox("", "Could not open trace file", MbOk, 0, nullptr);
        return false;
    }
    std::string line = m_moduleName + ": ";
    if (context)
        line += std::string(context) + ": ";
    const std::string body = text ? text : "";
    const std::size_t room =
        line.size() + 1 < SentenceSize ? SentenceSize - 1 - line.size() - 1 : 0;
    const bool whole = body.size() <= room;
    line += whole ? body : body.substr(0, room);
    line += '\n';
    std::fputs(line.c_str(), file);
    (void)tav::closeWrittenFile(file);
    return whole;
}

bool Utils::log(const Variant& value, const char* context)
{
    return log(variantToStr(value).c_str(), context);
}

bool Utils::log(double value, const char* context)
{
    return log(formatDouble(value).c_str(), context);
}

bool Utils::log(VarType vt, const void* values, int count, const char* prefix)
{
    return log(valToStr(vt, static_cast<const Variant*>(values), count, prefix).c_str());
}

void Utils::rawLog(const char* /*text*/, const char* /*context*/)
{}

int Utils::hyMessageBox(
    const char* text, const char* caption, unsigned type, unsigned /*reserved*/, void* owner)
{
    if (!owner)
        owner = g_hWnd;
    // Without an owner window the box is system-modal; the host shows every box modally.
    (void)m_forcePopUpSystemModal;
    return host().messageBox(text ? text : "", caption ? caption : "", type);
}

void Utils::setModuleName(const char* name)
{
    m_moduleName = std::string(name ? name : "").substr(0, 23);
}

void Utils::raiseError(unsigned long code, const char* /*text*/, const char* /*source*/)
{
    throw code;
}

std::string Utils::getLastError()
{
    return std::strerror(errno);
}

HResult Utils::BASE_TREAT_WE(unsigned long& target,
                             unsigned long value,
                             const char* context,
                             bool nonZeroIsSuccess)
{
    target = value;
    if ((value != 0) == nonZeroIsSuccess)
        return SOk;
    const std::string text = std::string(context ? context : "") + ": " + getLastError();
    popUpError(text.c_str(), nullptr);
    return EFail;
}

std::string Utils::getCurrentDLLName(const char* libraryName)
{
    const std::string name = libraryName ? libraryName : m_moduleName;
    const std::string path = loadedLibraryPath(name);
    if (path.empty()) {
        const std::string text = "Error getting the dll path: " + name + " is not loaded";
        popUpError(text.c_str(), nullptr);
        return {};
    }
    if (path.size() >= 259)
        return {};
    return path;
}

long Utils::length(const Variant& v)
{
    return v.count();
}

long Utils::lbound(const Variant& v)
{
    return v.lbound;
}

long Utils::ubound(const Variant& v)
{
    return v.lbound + v.count() - 1;
}

bool Utils::isArray(const Variant& v)
{
    if (!v.isArray())
        return false;
    const VarType t = v.elementType();
    return t == VtI4 || t == VtR8 || t == VtBstr || t == VtVariant;
}

bool Utils::CheckSAFEARRAY(const Variant& v, VarType vt, long* lb, long* ub, long* count)
{
    if (v.vt != (vt | VtArray))
        return false;
    if (lb)
        *lb = lbound(v);
    if (ub)
        *ub = ubound(v);
    if (count) {
        const long n = length(v);
        if (*count >= 0 && *count != n)
            return false;
        *count = n;
    }
    return true;
}

bool Utils::valuesAreEqual(VarType vt, const Variant& a, const Variant& b)
{
    switch (vt) {
    case VtEmpty:
        return true;
    case VtI4:
        return a.lVal == b.lVal;
    case VtR8:
        return a.dblVal == b.dblVal;
    case VtBool:
        return a.boolVal == b.boolVal;
    case VtBstr:
        return sameId(a.bstrNull ? nullptr : a.bstrVal.c_str(),
                      b.bstrNull ? nullptr : b.bstrVal.c_str());
    case VtVariant:
        return simpleVariantsAreEqual(a, b);
    default:
        return false;
    }
}

bool Utils::simpleVariantsAreEqual(const Variant& first, const Variant& second)
{
    return first.vt == second.vt && !first.isArray() && valuesAreEqual(first.vt, first, second);
}

bool Utils::variantsAreEqual(const Variant& first, const Variant& second)
{
    if (first.vt != second.vt)
        return false;
    if (!first.isArray())
        return simpleVariantsAreEqual(first, second);
    if (lbound(first) != lbound(second) || ubound(first) != ubound(second) ||
        first.elems.size() != second.elems.size())
        return false;
    for (std::size_t i = 0; i < first.elems.size(); ++i)
        if (!valuesAreEqual(first.elementType(), first.elems[i], second.elems[i]))
            return false;
    return true;
}

bool Utils::crossList(const Variant& list, const Variant& items, long* positions, long offset)
{
    for (std::size_t i = 0; i < items.elems.size(); ++i) {
        const long at = findPos(list, items.elems[i].bstrVal.c_str());
        if (at < 0) {
            positions[i] = 0;
            return false;
        }
        positions[i] = offset + at;
    }
    return true;
}

long Utils::findPos(const Variant& v, const char* text, EqualFn equal)
{
    for (std::size_t i = 0; i < v.elems.size(); ++i) {
        const Variant& e = v.elems[i];
        if (e.vt != VtBstr)
            continue;
        const char* s = e.bstrNull ? nullptr : e.bstrVal.c_str();
        if (equal ? equal(s, text, -1) : sameId(s, text))
            return long(i);
    }
    return -1;
}

bool Utils::contains(const Variant& v, const char* text, EqualFn equal)
{
    return findPos(v, text, equal) >= 0;
}

HResult Utils::vectorToVariant(Variant& v, const std::vector<CHyBSTR>& strings, const int* indices)
{
    v = SetGet::createSA1(VtBstr, long(strings.size()), 0);
    for (std::size_t i = 0; i < strings.size(); ++i)
        v.elems[i].bstrVal = strings[std::size_t(indices ? indices[i] : int(i))].str();
    return SOk;
}

HResult Utils::variantToVector(std::vector<CHyBSTR>& strings, const Variant& v)
{
    for (const Variant& e : v.elems)
        if (e.vt == VtBstr)
            strings.emplace_back(e.bstrVal);
    return SOk;
}

std::string Utils::valToStr(VarType vt, const Variant& value)
{
    switch (vt) {
    case VtI4:
        return std::to_string(value.lVal);
    case VtR8:
        return formatDouble(value.dblVal);
    case VtBstr:
        return value.bstrVal;
    default:
        return {};
    }
}

std::string Utils::valToStr(VarType vt, const Variant* values, int count, const char* prefix)
{
    std::string text = prefix ? prefix : "";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ", ";
        text += valToStr(vt, values[i]);
    }
    return text;
}

std::string Utils::simpleVariantToStr(const Variant& v)
{
    if (v.vt == VtEmpty)
        return "<empty>";
    return valToStr(v.vt, v);
}

std::string Utils::variantToStr(const Variant& v, const char* separator, bool noBrackets)
{
    if (!v.isArray())
        return simpleVariantToStr(v);
    const std::string sep = separator ? separator : ", ";
    auto element = [&](const Variant& e) {
        std::string text = simpleVariantToStr(e);
        if (!sep.empty() && text.find(sep) != std::string::npos) {
            const std::string message = "Error persisting a string. The sequence of characters '" +
                                        sep +
                                        "' is not allowed. Please remove this sequence and "
                                        "repeat last action";
            popUpError(message.c_str(), nullptr);
        }
        return text;
    };
    std::string body;
    if (v.dims.size() == 1) {
        for (std::size_t i = 0; i < v.elems.size(); ++i) {
            if (i > 0)
                body += sep;
            body += element(v.elems[i]);
        }
    } else if (v.dims.size() == 2) {
        // Rows are the first dimension, stored row by row.
        for (long i = 0; i < v.dims[0]; ++i) {
            if (i > 0)
                body += sep;
            body += "<";
            for (long j = 0; j < v.dims[1]; ++j) {
                if (j > 0)
                    body += sep;
                body += element(v.elems[std::size_t(i * v.dims[1] + j)]);
            }
            body += ">";
        }
    } else {
        char message[96];
        std::snprintf(message, sizeof message,
                      "ERROR_UNEXPECTED in variantToStr of %d dimensions, VT=%d",
                      int(v.dims.size()), int(v.vt));
        hyMessageBox(message, "VQ-CO", MbOk, 0, nullptr);
        return {};
    }
    return noBrackets ? body : "(" + body + ")";
}

bool Utils::isEmptyString(const char* s)
{
    return !s || !*s;
}

bool Utils::sameId(const char* a, const char* b, int n)
{
    if (!a || !b)
        return isEmptyString(a) && isEmptyString(b);
    if (n < 0) {
        const std::size_t la = std::strlen(a);
        return la == std::strlen(b) && equalNoCase(a, b, la);
    }
    return equalNoCase(a, b, std::size_t(n));
}

int Utils::findPos(const char* s, const char* sub)
{
    if (!s || !sub)
        return -1;
    const std::size_t ls = std::strlen(s), lsub = std::strlen(sub);
    for (std::size_t i = 0; i + lsub <= ls; ++i)
        if (equalNoCase(s + i, sub, lsub))
            return int(i);
    return -1;
}

bool Utils::contains(const char* s, const char* sub)
{
    return findPos(s, sub) >= 0;
}

CHyBSTR Utils::trimRight(const CHyBSTR& s)
{
    if (s.isEmpty())
        return s;
    const std::string& text = s.str();
    const std::size_t blank = text.find(' ');
    if (blank != std::string::npos && text.find_first_not_of(' ', blank) == std::string::npos)
        return CHyBSTR(text.substr(0, blank));
    return s;
}

CHyBSTR Utils::append(const CHyBSTR& a, const CHyBSTR& b)
{
    CHyBSTR joined(a);
    joined += b;
    return joined;
}

std::string Utils::ordinal(long n)
{
    const long last = (n < 0 ? -n : n) % 10, tens = ((n < 0 ? -n : n) / 10) % 10;
    const char* suffix = "th";
    if (tens != 1) {
        if (last == 1)
            suffix = "st";
        else if (last == 2)
            suffix = "nd";
        else if (last == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

bool Utils::iterativeParse(const std::string& text,
                           int& position,
                           std::string& token,
                           const std::string& separator)
{
    if (position < 0 || std::size_t(position) > text.size())
        return false;
    const std::size_t at =
        separator.empty() ? std::string::npos : text.find(separator, std::size_t(position));
    if (at == std::string::npos) {
        token = text.substr(std::size_t(position));
        position = int(text.size()) + 1;
    } else {
        token = text.substr(std::size_t(position), at - std::size_t(position));
        position = int(at + separator.size());
    }
    return true;
}

CHyBSTR Utils::persistInBSTR(const CHyBSTR& list, const char* name, const CHyBSTR& value)
{
    std::string text = list.isEmpty() ? std::string("  0 :") : list.str();
    int entries = 0;
    std::sscanf(text.c_str(), "%d", &entries);
    text += std::string(name ? name : "") + persistInBSTRIntra +
            std::to_string(value.safeLength()) + persistInBSTRIntra + value.str() +
            persistInBSTRSep;
    char head[16];
    std::snprintf(head, sizeof head, "%3d ", entries + 1);
    text.replace(0, 4, head, 4);
    return CHyBSTR(text);
}

CHyBSTR Utils::extractFromBSTR(const CHyBSTR& list, const char* name)
{
    if (list.isEmpty())
        return {};
    const std::string& text = list.str();
    int entries = 0;
    std::sscanf(text.c_str(), "%d", &entries);
    std::size_t pos = text.find(':');
    if (pos == std::string::npos)
        return {};
    ++pos;
    const std::string intra = persistInBSTRIntra, sep = persistInBSTRSep;
    for (int i = 0; i < entries; ++i) {
        const std::size_t nameEnd = text.find(intra, pos);
        if (nameEnd == std::string::npos)
            return {};
        const std::string entryName = text.substr(pos, nameEnd - pos);
        const std::size_t lengthStart = nameEnd + intra.size();
        const std::size_t lengthEnd = text.find(intra, lengthStart);
        if (lengthEnd == std::string::npos)
            return {};
        const std::size_t length = std::size_t(std::atol(text.c_str() + lengthStart));
        const std::size_t valueStart = lengthEnd + intra.size();
        if (valueStart + length > text.size())
            return {};
        if (sameId(entryName.c_str(), name))
            return CHyBSTR(text.substr(valueStart, length));
        pos = valueStart + length + sep.size();
    }
    return {};
}

bool Utils::isValidKeyword(const char* text)
{
    if (!text || !*text)
        return false;
    if (!std::isalpha(static_cast<unsigned char>(*text)) && *text != '_')
        return false;
    for (const char* c = text + 1; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_')
            return false;
    return true;
}

bool Utils::isValidRegistryValue(const char* text)
{
    if (!text || !*text)
        return true;
    for (const char* c = text + 1; *c; ++c)
        if (*c == '"' || *c == '\\')
            return false;
    return true;
}

} // namespace tav::copkg
