// YStringListBoxItem: a list row that keeps only a string; its content is built when it is shown.
#pragma once

#include "gui/lists/YListBoxItem.h"
#include "text/YContent.h"
#include "text/strings/YString.h"

#include <cstdint>

// A row of a string list box: the flags of YListBoxItem and a text. Painting and measuring build a
// text content in the standard text style (24: single line, vertically centred) from the text each time;
// nothing is cached.
class YStringListBoxItem
{
public:
    // The text layout flags of every row's content: single line, vertically centred, left aligned.
    static constexpr uint8_t kTextStyle = 24;

    YStringListBoxItem() = default;
    explicit YStringListBoxItem(const YString& text, uint8_t flags = YItemEnabled)
        : Flags(flags)
        , text(text)
    {
    }

    YContent GetContent() const { return YContent(text, kTextStyle); }
    YString GetText() const { return text; }

    uint8_t Flags = YItemEnabled;
    YString text;
};
