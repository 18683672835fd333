// YListBoxBase: construction, XML, row height and content measuring of lists and trees.
#include "gui/lists/YListBoxBase.h"

#include "core/sync/YERWLock.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFont.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/controls/YRenderer.h"
#include "gui/controls/YStyle.h"
#include "gui/layouts/YLayoutSide.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
bool ReadNumber(YXmlItem& item, const char* name, int32_t& value)
{
    if (!item.HasAttribute(YString(name)))
        return false;
    value = int32_t(std::clamp<int64_t>(item.GetAttribute().ToInteger(), INT32_MIN, INT32_MAX));
    return true;
}
} // namespace

YListBoxBase::YListBoxBase(YControl* parent, const YString& id, bool tree)
    : YControl(parent, id)
{
    if (YStyle* style = GetEffectiveStyle())
        ItemHeight = style->GetMetric(
            int32_t(tree ? YStdMetric::DefaultTreeItemHeight : YStdMetric::DefaultListBoxItemHeight));
    Flags.Clear(ItemChecks);
    Flags.Clear(AbsoluteItemHeight);
    // Rows keep their case whatever the style's upper-case setting: they show names the user gave.
    Flags.Clear(UpperCaseText);
    ScrollBar = new YScrollBar(this, YString("VScrollBar"), 2, 0, 100, 0, 10, 1);
    (new YLayoutRight(this))->AddControl(ScrollBar);
    ScrollBar->OnChange.AddHandler(this, &YListBoxBase::ScrollBarChanged);
}

int32_t YListBoxBase::SetScrollRange(int32_t maximum, int32_t position, int32_t page)
{
    ScrollBar->SetRange(0, maximum, position, page, false);
    return ScrollBar->position;
}

void YListBoxBase::ResetScrollRange()
{
    ScrollBar->SetRange(0, 0, 0, 1, false);
    ScrollBar->SetEnabled(false);
}

bool YListBoxBase::WheelGoesToScrollBar()
{
    return ScrollBar->Flags.Get(Visible) && ScrollBar->IsVisibleOnScreen();
}

void YListBoxBase::ScrollBarChanged(YOnNotifyParams*)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    OnScrollBarChange(ScrollBar->position);
}

YListBoxBase::~YListBoxBase() = default;

void YListBoxBase::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    int32_t value = 0;
    if (ReadNumber(item, "itemchecks", value))
        Flags.Set(ItemChecks, (value & 1) != 0);
    if (ReadNumber(item, "itemheight", value))
        ItemHeight = value;
    if (ReadNumber(item, "minvisiblerows", value))
        MinVisibleRows = std::max(value, 0);
}

YVector2DT<int> YListBoxBase::GetContentSize()
{
    if (ItemHeight > 0)
        if (YStyle* style = GetEffectiveStyle())
            if (YFont* font = style->GetFont(Font, this, GetState()))
                TextHeight = font->GetLineHeight();
    return {0, 0};
}

int32_t YListBoxBase::GetItemHeight()
{
    int32_t height = ItemHeight;
    if (!Flags.Get(AbsoluteItemHeight))
        if (YStyle* style = GetEffectiveStyle())
            height = style->ScaleY(ItemHeight);
    // Rows divide the content height: a style or a description that gives 0 must not.
    return std::max({height, TextHeight, 1});
}

YRectT<int> YListBoxBase::GetContentRectangle()
{
    YStyle* style = GetEffectiveStyle();
    return style != nullptr ? style->AdjustContentRect(this, InnerRect) : InnerRect;
}

int32_t YListBoxBase::GetCheckBoxSize()
{
    YStyle* style = GetEffectiveStyle();
    return style != nullptr ? style->GetMetric(int32_t(YStdMetric::ListBoxItemCheckBoxSize)) : 0;
}

int32_t YListBoxBase::MeasureContentHeight(const YContent& content, int32_t width)
{
    int32_t height = 0;
    WithMeasuringDrawer(
        [&](YDrawer& drawer)
        {
            height = width < 1 ? YContentGetHeight(content, drawer)
                               : YContentGetHeightForWidth(content, drawer, width, nullptr);
        });
    // A row that measures nothing still takes a pixel, so the walks over rows always advance.
    return std::max(height, 1);
}

void YListBoxBase::WithMeasuringDrawer(const std::function<void(YDrawer&)>& use)
{
    YRenderer* renderer = Window != nullptr ? Window->Renderer.get() : nullptr;
    if (renderer != nullptr)
        if (YDrawer* lent = renderer->CreateDrawer(this))
        {
            // The drawer goes back however the measure ends.
            struct Lend
            {
                YRenderer* renderer;
                YControl* control;
                YDrawer* drawer;
                ~Lend() { renderer->DestroyDrawer(control, drawer); }
            } lend{renderer, this, lent};
            use(*lent);
            return;
        }
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(this, GetEffectiveStyle());
    use(drawer);
}

void YListBoxBase::WriteHelp(YXmlItem& item, const char* name, const std::vector<const char*>& lines)
{
    YControl::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString(name)));
    for (const char* line : lines)
        item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(line)));
}
