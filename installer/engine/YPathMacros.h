// YPathMacros: the installer's macro table ("{userdata}", "{programfiles}" ...) and the expansion of texts.
#pragma once

#include "core/containers/YStringList.h"
#include "text/strings/YString.h"

// The macro table of an installation: parallel lists of names ("{" + base + "}") and values, in insertion
// order; a name may occur twice, the first entry then wins. One thread at a time.
class YPathMacroTable
{
public:
    // Appends "{" + base + "}" with the value.
    void AddPathMacro(const YString& base, const YString& value);
    // Empties the table and fills it from the system folders 0 to 20, each with the entries base + "32"
    // (the path as it came), base (with " (x86)" removed when is64Bit) and, when is64Bit, base + "64";
    // then "{.exe}" = ".app". 42 folder entries, or 63 with the flag, plus "{.exe}". A failure on one
    // folder ends the work on that folder only.
    void CreatePathMacros(bool is64Bit);
    // The text expanded with the table (see YExpandMacros).
    YString Expand(const YString& text) const;

    const YStringList& GetNames() const { return m_names; }
    const YStringList& GetValues() const { return m_values; }

private:
    YStringList m_names;
    YStringList m_values;
};

// The base name of system folder 0..20 ("data", "userdata" ... "logs"; empty for 17 to 20).
const char* YPathMacroBaseName(int index);

// The most passes YExpandMacros makes: values that name each other in a cycle end there.
constexpr int kMaxMacroPasses = 64;

// Expands the text in place: each pass replaces, for every entry in order, every occurrence of the name
// (ASCII case ignored) by its value; passes repeat while one replaced something, at most kMaxMacroPasses.
// Returns the number of replacements of all passes.
int YExpandMacros(YString& text, const YStringList& names, const YStringList& values);

// Whether the text contains "://" (a web address).
bool YIsURL(const YString& text);
