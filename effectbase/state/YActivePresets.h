// YActivePresets: the list file of the easy screen's active presets and the settings each entry holds.
#pragma once

#include "text/strings/YString.h"

#include <vector>

class YXmlItem;

// One entry of the list: its shown name (the file's "NamePrefix" directly in front of the element's
// "Name") and its settings document as hexadecimal text of deflated or plain XML.
struct YActivePreset
{
    YString Name;
    YString Data;
};

// The list file that the installer puts into the product's all-users data folder: a plain XML document
// whose root may carry "NamePrefix" and holds "preset" elements (other elements are ignored). Stateless;
// any thread, though the plug-in reads it on the main thread only.
class YActivePresets
{
public:
    // The product name followed by "presets.active".
    static YString GetFileName(const YString& productName);
    // The list file in the product's all-users data folder. Throws YException "The module has not been
    // initialized." without a module.
    static YString GetFilePath(const YString& productName);
    // Appends the file's entries to `list` in file order. False (nothing appended) when the file does not
    // exist; a file without any element has no entries. Throws YException "The active presets file
    // \"{0}\" is damaged." when it does not read or parse.
    static bool ReadList(const YString& path, std::vector<YActivePreset>& list);
    // Decodes an entry's Data into `settings`: hexadecimal to bytes, then inflated, or read as plain text
    // when inflating fails. Throws the decoder's and parser's YExceptions, and "The XML does not contain
    // any elements." for data without an element; `settings` is unchanged then.
    static void Decode(const YString& data, YXmlItem& settings);
};
