// YDroppedFiles: local paths from a dropped "text/uri-list".
#include "gui/windows/YDroppedFiles.h"

#include "core/containers/YStringList.h"
#include "text/strings/YString.h"

#include <cctype>

namespace
{
// Only `text` is folded, so `prefix` must be given in lower case. The folding covers ASCII letters
// and does not depend on the locale.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i] != 0; ++i)
    {
        if (i >= text.size())
            return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}
} // namespace

bool YDroppedFiles::ParseOne(const std::string& uri, std::string& path)
{
    if (!StartsWithNoCase(uri, "file:"))
        return false;
    std::string rest = uri.substr(5);
    if (rest.compare(0, 2, "//") == 0)
    {
        // An authority: only this machine.
        const size_t slash = rest.find('/', 2);
        if (slash == std::string::npos)
            return false;
        const std::string host = rest.substr(2, slash - 2);
        // The length test is needed because StartsWithNoCase alone would also accept "localhost2".
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
            return false;
        rest = rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return false;
    // Cleared only now, and filled step by step: after a false result `path` may be untouched or
    // partial.
    path.clear();
    for (size_t i = 0; i < rest.size(); ++i)
    {
        char c = rest[i];
        // Tested before decoding, so a bare "?" or "#" ends the path while "%3F" and "%23" stay
        // part of the name.
        if (c == '?' || c == '#')
            break;
        if (c == '%')
        {
            const auto hex = [&](size_t at)
            { return at < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[at])) != 0; };
            if (!hex(i + 1) || !hex(i + 2))
                return false;
            // "%20" gives 2 * 16 + 0 = 32, a space.
            c = char(YString::HexDigitValue(char16_t(rest[i + 1])) * 16 +
                     YString::HexDigitValue(char16_t(rest[i + 2])));
            i += 2;
        }
        // Comes after decoding to catch "%00" as well as a raw NUL.
        if (c == 0)
            return false;
        path += c;
    }
    return true;
}

int YDroppedFiles::Parse(const std::string& uriList, YStringList& names)
{
    int found = 0;
    size_t start = 0;
    while (start < uriList.size())
    {
        size_t end = uriList.find('\n', start);
        if (end == std::string::npos)
            end = uriList.size();
        std::string line = uriList.substr(start, end - start);
        // For a last line without a line feed this lands past the size and ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string path;
        // A rejected line is skipped without affecting the others.
        if (line.empty() || line[0] == '#' || !ParseOne(line, path))
            continue;
        names.Add(YString::FromUTF8(path.data(), int(path.size())));
        ++found;
    }
    return found;
}
