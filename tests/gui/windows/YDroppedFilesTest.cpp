// Tests of the paths taken from a dropped "text/uri-list".
#include "gui/windows/YDroppedFiles.h"

#include "core/containers/YStringList.h"
#include "text/xml/YXmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// Runs single URIs through ParseOne and a whole list through Parse, checking which ones become
// local paths and how their percent escapes are decoded.
TEST(YDroppedFilesTest, OnlyLocalFileURIsBecomePathsPercentDecoded)
{
    struct Case
    {
        std::string uri;
        bool taken;
        std::string path;
    };
    // The host has to match as a whole, so "localhostile" is refused although it begins with
    // "localhost". An escape that is cut short, is not hexadecimal or decodes to a zero byte
    // refuses the entire URI.
    const Case cases[] = {
        {"file:///home/me/a%20b.wav", true, "/home/me/a b.wav"},
        {"FILE://localhost/tmp/x", true, "/tmp/x"},
        {"file:/tmp/short", true, "/tmp/short"},
        {"file:///tmp/%C3%A9t%C3%A9", true, "/tmp/\xC3\xA9t\xC3\xA9"},
        {"file://otherhost/tmp/x", false, ""},
        {"file://localhostile/tmp/x", false, ""},
        {"http://example.org/a", false, ""},
        {"file:relative/path", false, ""},
        {"file:///tmp/a%00b", false, ""},
        {"file:///tmp/broken%2", false, ""},
        {"file:///tmp/bad%zz", false, ""},
        {"file://", false, ""},
    };
    for (const Case& c : cases)
    {
        std::string path;
        EXPECT_EQ(YDroppedFiles::ParseOne(c.uri, path), c.taken) << c.uri;
        if (c.taken)
        {
            EXPECT_EQ(path, c.path) << c.uri;
        }
    }
}

TEST(YDroppedFilesTest, AListSkipsCommentsBlankLinesAndRefusedNames)
{
    YStringList names;
    // Lines end in CRLF or a bare LF. Of the five, the comment, the blank and the one with %00
    // drop out, leaving 2; %2F decodes to a slash, so the last becomes /c/d.
    const std::string list = "# from a file manager\r\nfile:///a\r\n\r\nfile:///b%00\nfile:///c%2Fd\n";
    EXPECT_EQ(YDroppedFiles::Parse(list, names), 2);
    EXPECT_EQ(YToStd(names.Join(YString("|"))), "/a|/c/d");
}
