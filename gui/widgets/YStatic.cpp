// YStatic, YLabel, YStaticMultiLine and YStaticLink.
#include "gui/widgets/YStatic.h"

#include "core/files/YFile.h"
#include "core/sync/YERWLock.h"
#include "core/sync/YLocker.h"
#include "gui/controls/YStyle.h"

namespace
{
// The link text in the standard colour "red", left, vertically centred, one line.
YContent LinkContent(const YString& link)
{
    YContent content(link, 24);
    content.Edit().colorId = int32_t(YStdColor::Red);
    return content;
}
} // namespace

YStatic::YStatic(YControl* parent, const YString& id, const YContent& content, bool stretch)
    : YControlContent(parent, id, content)
{
    Flags.Clear(TabStop);
    Flags.Set(Transparent);
    ControlType = int32_t(YControlType::Static);
    if (!stretch)
        LayoutRatio.x = 0;
    SetStandardSize();
}

YLabel::YLabel(YControl* parent, const YString& id, const YContent& content)
    : YStatic(parent, id, content, false)
{
    LayoutPlacement = uint8_t(YAlignment::LeftCenter);
    LayoutRatio = {0, 0};
}

YVector2DT<int> YLabel::GetContentSize()
{
    YVector2DT<int> size = YStatic::GetContentSize();
    if (YStyle* style = GetEffectiveStyle())
        size.x += style->GetMetric(int32_t(YStdMetric::LabelSpace));
    return size;
}

YStaticMultiLine::YStaticMultiLine(YControl* parent, const YString& id, const YString& text,
                                   uint8_t textStyle)
    : YStatic(parent, id, YContent(text, uint8_t(textStyle & ~16u)), false)
{
    LayoutRatio = {100, 100};
    Flags.Clear(UpperCaseText);
}

YStaticLink::YStaticLink(YControl* parent, const YString& id, const YString& link)
    : YStatic(parent, id, LinkContent(link), false)
    , m_link(link)
{
    Flags.Clear(Transparent);
    Flags.Clear(UpperCaseText);
}

void YStaticLink::SetLink(const YString& link)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        m_link = link;
    }
    SetContent(LinkContent(link));
}

void YStaticLink::OpenLink()
{
    if (m_link.Find(YString("@")) >= 0)
        YFile::ExecuteMail(m_link, YString());
    else
        YFile::OpenURL(m_link);
}

int32_t YStaticLink::ProcessMessage(YControlMessage* message)
{
    if (message->type == YControlMessageType::LeftDown)
    {
        OpenLink();
        return 1;
    }
    return YStatic::ProcessMessage(message);
}

int32_t YStaticLink::GetCursor(YVector2DT<int>, YCursor*&)
{
    return int32_t(YStdCursor::Link);
}
