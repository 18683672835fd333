// The help window's tag sets, help markup to HTML, icon tags and HTML escaping.
#include "gui/help/YHelpMarkup.h"

#include <array>
#include <cstring>
#include <iterator>

namespace
{
// Whether the lower-case ASCII `pattern` stands at `at`, ASCII letters of the text compared lower-cased.
bool TagAt(const YString& text, int at, const char* pattern)
{
    for (int k = 0; pattern[k] != 0; ++k)
    {
        // A pattern that runs past the end of the text doesn't match.
        if (at + k >= text.GetLength())
            return false;
        char16_t c = text[at + k];
        // Only the text is lower-cased, "N" (78) to "n" (110), so a pattern with a capital letter
        // would never match.
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (c != char16_t(pattern[k]))
            return false;
    }
    return true;
}
} // namespace

// Goes from one "<" to the next, so a tag must begin with "<". The comparison ends with the
// pattern: "<img icon" also finds "<img icon=5>".
int YFindTag(const YString& text, const char* tag, int from)
{
    for (int at = text.Find(u'<', from); at >= 0; at = text.Find(u'<', at + 1))
        if (TagAt(text, at, tag))
            return at;
    return -1;
}

YString YHelpTagSets()
{
    // YHelpToHtml has rows for the same nine names. A set added here needs rows there too, or its
    // tags reach the HTML page unconverted. "shortcut" differs from "shortcutnop" by the paragraph
    // it starts.
    return YString("<tagset name=\"name\"><b><cred></tagset>"
                   "<tagset name=\"shortcut\"><p><cgreen></tagset>"
                   "<tagset name=\"shortcutnop\"><cgreen></tagset>"
                   "<tagset name=\"control\"><cgreen></tagset>"
                   "<tagset name=\"value\"><cgreen></tagset>"
                   "<tagset name=\"reference\"><cred><i></tagset>"
                   "<tagset name=\"symbol\"><cgreen></tagset>"
                   "<tagset name=\"example\"><i></tagset>"
                   "<tagset name=\"range\"><cgreen></tagset>");
}

YString YHelpToHtml(const YString& text)
{
    // Patterns must be lower-case ASCII and end in their only ">". "</p>" becomes nothing because
    // "<br />" has no closing tag. The l2 and l3 headings both become h2.
    static const char* const kRows[][2] = {
        {"<name>", "<span class=\"name\">"},
        {"</name>", "</span>"},
        {"<shortcut>", "<span class=\"shortcut\">"},
        {"</shortcut>", "</span>"},
        {"<shortcutnop>", "<span class=\"shortcutnop\">"},
        {"</shortcutnop>", "</span>"},
        {"<control>", "<span class=\"control\">"},
        {"</control>", "</span>"},
        {"<value>", "<span class=\"value\">"},
        {"</value>", "</span>"},
        {"<range>", "<span class=\"range\">"},
        {"</range>", "</span>"},
        {"<reference>", "<span class=\"reference\">"},
        {"</reference>", "</span>"},
        {"<symbol>", "<span class=\"symbol\">"},
        {"</symbol>", "</span>"},
        {"<example>", "<span class=\"example\">"},
        {"</example>", "</span>"},
        {"<cred>", "<span class=\"cred\">"},
        {"</cred>", "</span>"},
        {"<cblue>", "<span class=\"cblue\">"},
        {"</cblue>", "</span>"},
        {"<cgreen>", "<span class=\"cgreen\">"},
        {"</cgreen>", "</span>"},
        {"<p>", "<br />"},
        {"</p>", ""},
        {"<l1>", "<h3>"},
        {"</l1>", "</h3>"},
        {"<l2>", "<h2>"},
        {"</l2>", "</h2>"},
        {"<l3>", "<h2>"},
        {"</l3>", "</h2>"},
        {"<header1>", "<h3>"},
        {"</header1>", "</h3>"},
        {"<header2>", "<h2>"},
        {"</header2>", "</h2>"},
    };
    // Stops the build when the number of rows changes without this line.
    static_assert(std::size(kRows) == 36);
    // Computed once, on the first call. Comparing lengths first leaves few rows for the byte
    // comparison.
    static const auto kLengths = []
    {
        std::array<int, std::size(kRows)> lengths{};
        for (size_t i = 0; i < std::size(kRows); ++i)
            lengths[i] = int(std::strlen(kRows[i][0]));
        return lengths;
    }();
    // Every pattern is a whole tag ending in its only ">", so at most one matches at a "<": the one equal
    // to the text from there to the first ">", ASCII letters lower-cased. One pass replaces them all.
    constexpr int kLongestTag = 15;
    const int length = text.GetLength();
    // When no unit array is available, the text is read through its index operator and Mid
    // instead, with the same result.
    const char16_t* units = text.GetUnits();
    YString result;
    int done = 0;
    for (int at = text.Find(u'<'); at >= 0; at = text.Find(u'<', at + 1))
    {
        char tag[kLongestTag + 1];
        int size = 0;
        bool closed = false;
        for (int k = at; k < length && size < kLongestTag && !closed; ++k)
        {
            char16_t c = units != nullptr ? units[k] : text[k];
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
            // No pattern contains such a character, so the tag can't match.
            if (c == 0 || c >= 128)
                break;
            tag[size++] = char(c);
            closed = c == u'>';
        }
        // The "<" stays in the text as it is and the search goes on behind it. In "a < b <name>"
        // the first "<" yields "< b <name>", which equals no row, and the second one still finds
        // the tag.
        if (!closed)
            continue;
        for (size_t i = 0; i < std::size(kRows); ++i)
            if (kLengths[i] == size && std::memcmp(tag, kRows[i][0], size_t(size)) == 0)
            {
                // In "x<p>y" the tag stands at 1 with size 3: "x" and "<br />" are appended, done
                // becomes 4 and the search resumes there. The "y" is added after the loop, giving
                // "x<br />y".
                if (units != nullptr)
                    result.Append(units + done, at - done);
                else
                    result += text.Mid(done, at - done);
                result += kRows[i][1];
                done = at + size;
                at = done - 1;
                break;
            }
    }
    // Any replacement leaves done above 0, so here nothing matched and the text is returned
    // unchanged.
    if (done == 0)
        return text;
    if (units != nullptr)
        result.Append(units + done, length - done);
    else
        result += text.Mid(done);
    return result;
}

bool YReplaceIconTags(YString& text, const YString& replacement)
{
    bool any = false;
    int from = 0;
    for (int start; (start = YFindTag(text, "<img icon", from)) >= 0;)
    {
        const int close = text.Find(u'>', start);
        const int end = close < 0 ? text.GetLength() : close + 1;
        text.Delete(start, end - start);
        text.Insert(start, replacement);
        // Continues behind the inserted text; a replacement that itself contained an icon tag
        // would otherwise be replaced without end.
        from = start + replacement.GetLength();
        any = true;
    }
    return any;
}

void YReplaceHelpIcons(YString& text)
{
    for (int start; (start = YFindTag(text, "<img icon")) >= 0;)
    {
        const int close = text.Find(u'>', start);
        text.Delete(start, (close < 0 ? text.GetLength() : close + 1) - start);
        // Blanks and control characters are skipped only to look at the next word; they stay in
        // the text.
        int i = start;
        while (i < text.GetLength() && text[i] <= 32)
            ++i;
        const char16_t next = i < text.GetLength() ? text[i] : u'\0';
        // "<img icon=3> Button opens" becomes " Button opens", and "<img icon=3> opens" becomes
        // "This opens". Punctuation, capitals outside ASCII and the end of the text also get
        // "This".
        const bool keeps = (next >= u'A' && next <= u'Z') || (next >= u'0' && next <= u'9');
        if (!keeps)
            text.Insert(start, YString("This"));
    }
}

YString YHtmlEscape(const YString& text)
{
    YString result = text;
    // "&" must come first: done later, it would turn the "&lt;" made from "<" into "&amp;lt;".
    result.Replace(u'&', YString("&amp;"));
    result.Replace(u'<', YString("&lt;"));
    result.Replace(u'>', YString("&gt;"));
    result.Replace(u'"', YString("&quot;"));
    return result;
}

YString YHelpNameOf(const YString& help)
{
    const int open = YFindTag(help, "<name>");
    if (open < 0)
        return YString();
    // 6 is the length of "<name>". In "<name>Save</name> stores" start is 6 and close is 10, which
    // gives "Save".
    const int start = open + 6;
    const int close = YFindTag(help, "</name>");
    // A missing closing tag gives -1, which is below any start, so this one test covers it too.
    // The name is returned as markup, neither converted nor escaped.
    if (close < start)
        return YString();
    return help.Mid(start, close - start);
}
