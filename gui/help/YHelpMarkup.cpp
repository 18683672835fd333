// The help window's tag sets, help markup to HTML, icon tags and HTML escaping.
#include "gui/help/YHelpMarkup.h"

#include <iterator>

YString YHelpTagSets()
{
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
    static_assert(std::size(kRows) == 36);
    YString result = text;
    for (const auto& row : kRows)
        result.Replace(YString(row[0]), YString(row[1]));
    return result;
}

bool YReplaceIconTags(YString& text, const YString& replacement)
{
    bool any = false;
    int from = 0;
    for (int start; (start = text.FindNoCase(YString("<img icon"), from)) >= 0;)
    {
        const int close = text.Find(u'>', start);
        const int end = close < 0 ? text.GetLength() : close + 1;
        text.Delete(start, end - start);
        text.Insert(start, replacement);
        from = start + replacement.GetLength();
        any = true;
    }
    return any;
}

void YReplaceHelpIcons(YString& text)
{
    for (int start; (start = text.FindNoCase(YString("<img icon"))) >= 0;)
    {
        const int close = text.Find(u'>', start);
        text.Delete(start, (close < 0 ? text.GetLength() : close + 1) - start);
        int i = start;
        while (i < text.GetLength() && text[i] <= 32)
            ++i;
        const char16_t next = i < text.GetLength() ? text[i] : u'\0';
        const bool keeps = (next >= u'A' && next <= u'Z') || (next >= u'0' && next <= u'9');
        if (!keeps)
            text.Insert(start, YString("This"));
    }
}

YString YHtmlEscape(const YString& text)
{
    YString result = text;
    result.Replace(u'&', YString("&amp;"));
    result.Replace(u'<', YString("&lt;"));
    result.Replace(u'>', YString("&gt;"));
    result.Replace(u'"', YString("&quot;"));
    return result;
}

YString YHelpNameOf(const YString& help)
{
    const int open = help.FindNoCase(YString("<name>"));
    if (open < 0)
        return YString();
    const int start = open + 6;
    const int close = help.FindNoCase(YString("</name>"));
    if (close < start)
        return YString();
    return help.Mid(start, close - start);
}
