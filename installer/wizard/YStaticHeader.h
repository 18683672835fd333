// YStaticHeader: the green heading at the top of every installer wizard page.
#pragma once

#include "gui/widgets/YStatic.h"

// A wrapping text whose height follows its width; SetText shows a non-empty text as a left-aligned
// green heading in the large font followed by a paragraph break.
class YStaticHeader : public YStaticMultiLine
{
public:
    YStaticHeader(YControl* parent, const YString& id, const YString& text);

    // A non-empty text becomes the styled text "<left><l1><cgreen>" + text + "</left><p>"; an empty
    // text an empty plain text. Repaints.
    void SetText(const YString& text);
    // The markup shown (empty for an empty text).
    const YString& GetMarkup() const { return m_markup; }

private:
    YString m_markup;
};

// A content holding the markup parsed as styled text.
YContent YStyledContent(const YString& markup);
