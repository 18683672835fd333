// YDroppedFiles: the file names of a "text/uri-list" dropped on a window from another program.
#pragma once

#include <string>

class YStringList;

// Turns dropped URIs into full paths. Untrusted input: only local "file:" URIs (no host, or
// "localhost") are taken, percent-decoded; a name that decodes to a NUL byte, a relative path or a
// broken escape is left out. Comment lines ("#") and other schemes are skipped.
class YDroppedFiles
{
public:
    // Appends the paths found in `uriList` (UTF-8, lines ended by CR LF or LF) to `names`; their number.
    static int Parse(const std::string& uriList, YStringList& names);
    // One URI; false when it names no local file.
    static bool ParseOne(const std::string& uri, std::string& path);
};
