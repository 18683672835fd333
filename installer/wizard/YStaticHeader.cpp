// YStaticHeader: the green heading of the installer wizard pages.
#include "installer/wizard/YStaticHeader.h"

#include "text/strings/YStringFormatter.h"

namespace
{
constexpr uint8_t kWrappingText = 8;
} // namespace

YContent YStyledContent(const YString& markup)
{
    YContent content;
    content.Edit().SetSTML(markup);
    return content;
}

YStaticHeader::YStaticHeader(YControl* parent, const YString& id, const YString& text)
    : YStaticMultiLine(parent, id, YString(), kWrappingText)
{
    SetText(text);
    Flags.Set(Plastic, true);
}

void YStaticHeader::SetText(const YString& text)
{
    m_markup = YString();
    if (text.IsEmpty())
    {
        SetContent(YContent(YString(), kWrappingText));
        return;
    }
    m_markup = YStringFormatter(YString("<left><l1><cgreen>{0}</left><p>")).AppendString(text).GetResult();
    SetContent(YStyledContent(m_markup));
}
