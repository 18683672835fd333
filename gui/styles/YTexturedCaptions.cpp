// YTexturedStyle's captions: the caption panel, its buttons, and the caption text.
#include "gui/styles/YTexturedCaptions.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/fonts/YFont.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"

#include <algorithm>

namespace
{
// Gives a captioned control a panel with its title and buttons, and paints the title text.
// InitializeControl keeps one instance per control under a tag and lets UpdateButtons place the
// panel, lay out its buttons and refresh their state; DeinitializeControl takes all of this away
// again. The panel and the buttons belong to the control tree, while the instance, the caption
// buttons' records and the button controls point at each other with plain pointers, so the
// destructors clear the pointers others hold to the object that goes. PaintCaption depends on the
// panel position that UpdateButtons has set.
YContent IconContent(const char* name)
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(name)));
    return content;
}

// The text alignment flags of a caption: single line, vertically centred, left-aligned.
constexpr uint8_t kCaptionTextFlags = 16 | 8;

// A caption button in a band lower than the text's line in the standard font has no room for the content's
// vertical border: without it a text line is centred as the icons are, not pushed to the bottom, and all
// icons keep one size. Its text is written in the caption's font (a small caption's buttons in the small
// font), so that it is not cut at the band's edges.
YContent FitContent(YTexturedStyle& style, const YTexturedStyle::CaptionDescription* caption,
                    const YContent& content, int32_t height)
{
    // Used for the standard icons and for the control's own caption buttons alike, so that both
    // react to a low band in the same way.
    const YContentData& data = content.GetData();
    if (caption == nullptr)
        return content;
    // A pixel of the button's edge above and below the text.
    YFont* own = style.GetFont(int32_t(YStdFont::Normal), nullptr, 1);
    // With a line height of 15 a band of 17 pixels leaves the content unchanged, while one of 16
    // takes the border away. A font that cannot be had also leaves the content unchanged.
    if (own == nullptr || own->GetLineHeight() <= height - 2)
        return content;
    // The changes go into a copy: the content passed in can be the caption button's own, which has
    // to keep its border and font for a later, higher band.
    YContent fitted = content;
    YContentData& edited = fitted.Edit();
    // A content with a font id other than 0xFFFFFFFF keeps that font, and one without text gets no
    // font at all.
    if (data.fontId == 0xFFFFFFFFu && (data.flags & YContentData::HasText) != 0)
        edited.fontId = uint32_t(caption->font);
    edited.borderY = 0;
    edited.flags |= YContentData::BorderYSet;
    return fitted;
}
} // namespace

using Instance = YTexturedStyle::ControlCaptionInstance;

// --- The caption panel ------------------------------------------------------------------------------------

Instance::YCaptionPanel::YCaptionPanel(YControl* parent, ControlCaptionInstance* owner,
                                       const CaptionDescription* description)
    : YPanel(parent, YString("CaptionPanel"), false)
    , instance(owner)
    , caption(description)
{
    Flags.Set(OverlayControl);
    Flags.Set(Transparent);
    Flags.Set(StyleDecoration);
    // The panel's minimal size (title and buttons) bounds its control's, and it stays enabled when the
    // control's content is switched off; presses beside its buttons go on to the window, which moves by
    // them. The caption's layout gives it its size.
    Flags.Set(IgnoresParentContentSwitch);
    Flags.Clear(AutoSize);
    Flags.Clear(EnableSaveState);
    Flags.Clear(SaveSubcontrolState);
    Flags.Clear(AutoSaveState);
}

// The instance pointer is null here when Remove or the instance's own destructor has cut the link
// first; then there is nothing to clear.
Instance::YCaptionPanel::~YCaptionPanel()
{
    // The panel may go with its parent's children; the instance must not keep pointers into it.
    if (instance != nullptr)
    {
        // A null panel makes the next UpdateButtons build a new one, and the null button pointers
        // make UpdateButton create new buttons in it instead of using deleted ones.
        instance->panel = nullptr;
        instance->closeButton = instance->minimizeButton = instance->maximizeButton = nullptr;
        instance->helpButton = instance->collapseButton = nullptr;
        instance->placedButtons = 0;
    }
}

YVector2DT<int> Instance::YCaptionPanel::GetContentSize()
{
    // The style is set by UpdateButtons, so a panel that has just been constructed reports 0 x 0.
    if (caption == nullptr || style == nullptr || Parent == nullptr)
        return {0, 0};
    int32_t width = 0;
    YFont* font = style->GetFont(caption->font, nullptr, 1);
    if (Parent->CaptionContent != nullptr)
    {
        // The caption's font replaces the content's in a copy for the measuring alone.
        // PaintCaption makes the same replacement, so the measured and the painted content use one
        // font.
        YContent copy = *Parent->CaptionContent;
        copy.Edit().fontId = uint32_t(caption->font);
        if (YDrawer* drawer = YGetControlSeams().GetWindowDrawer(Window))
            width = YContentGetSize(copy, *drawer).x;
    }
    else if (font != nullptr)
        width = font->GetTextWidth(Parent->GetCaption());
    const int32_t height = caption->imageHeight - caption->contentTop - caption->contentBottom;
    // A text of 100 pixels with content borders of 4 and 4 gives a width of 116; an image height
    // of 24 with borders of 3 and 3 gives a height of 18. Borders higher than the image give 0,
    // not a negative height.
    return {width + caption->contentLeft + caption->contentRight + 8, std::max(0, height)};
}

// --- Caption button controls --------------------------------------------------------------------------

Instance::YCaptionButtonControl::YCaptionButtonControl(YControl* parent, const YString& id,
                                                       const YContent& content)
    : YButton(parent, id, content)
{
}

// The source is null for a standard button, and also when the record deletes this control, because
// the record clears it first. The shown button and the record's control are compared with this
// control before they are cleared, so that a reference to another control survives.
Instance::YCaptionButtonControl::~YCaptionButtonControl()
{
    if (source == nullptr)
        return;
    // Deleted with the panel: the caption button and its record forget this control.
    if (source->shownButton == this)
        source->shownButton = nullptr;
    if (auto* record = dynamic_cast<SpecialCaptionButtonTag*>(
            source->tags.FindObject(YTexturedStyle::kSpecialButtonTag)))
        if (record->control == this)
            record->control = nullptr;
}

Instance::SpecialCaptionButtonTag::SpecialCaptionButtonTag(YCaptionButton* captionButton)
    : button(captionButton)
{
}

// The control is null when the panel was deleted first and took it along. Otherwise its source
// must be cleared before the delete: the control's destructor would else search the caption
// button's tags for this record while the record is being destroyed.
Instance::SpecialCaptionButtonTag::~SpecialCaptionButtonTag()
{
    if (control == nullptr)
        return;
    control->source = nullptr;
    if (button->shownButton == control)
        button->shownButton = nullptr;
    delete control;
}

void Instance::SpecialCaptionButtonTag::OnButtonClick(YOnClickParams* params)
{
    if (control == nullptr)
        return;
    // The clicked control is passed on, or the record's own control when the event names none,
    // together with the switch state at this moment. The call stays last, so nothing of the record
    // is read after the handlers have run.
    button->Click(params != nullptr && params->control != nullptr ? params->control : control,
                  control->IsSwitched());
}

// --- The instance -----------------------------------------------------------------------------------------

Instance::ControlCaptionInstance(YControl* control, const CaptionDescription* caption)
    : m_control(control)
{
    // The panel has no style, size or buttons yet. InitializeControl calls UpdateButtons directly
    // after the construction to fill it.
    panel = new YCaptionPanel(control, this, caption);
    panel->OnDoubleClick.AddHandler(this, &ControlCaptionInstance::OnPanelDoubleClick);
}

// The panel is not deleted here, as the control tree owns it. Cutting its link back keeps its
// destructor from writing into an instance that no longer exists.
Instance::~ControlCaptionInstance()
{
    if (panel != nullptr)
        panel->instance = nullptr;
}

// The button parameter is a reference to the instance's member, so a button created here is found
// again at the next update. Calls must follow UpdateButtons' removal of the old layouts and go
// from right to left, as the first button placed takes the rightmost place.
void Instance::UpdateButton(YCaptionButtonControl*& button, bool shown, const YString& name,
                            const YContent& content, Handler click, bool gapBefore)
{
    if (!shown)
    {
        // A hidden button is kept with its handlers for a later showing, but gets no layout and is
        // not counted.
        if (button != nullptr)
            button->SetVisible(false);
        return;
    }
    if (gapBefore)
        new YLayoutOccupyBorder(panel, 0, 0, 8, 0);
    if (button != nullptr)
    {
        // The content is set again at each update because FitContent makes it depend on the band's
        // height and the caption's font, which can both differ from the last time.
        button->SetContent(content);
        button->SetVisible(true);
    }
    else
    {
        button = new YCaptionButtonControl(panel, name, content);
        // The handlers are added at the creation and not at each update, so that they do not pile
        // up on a button that is shown again. A right click runs the same handler as a left click.
        button->OnClick.AddHandler(this, click);
        button->OnRightClick.AddHandler(this, click);
        button->SetControlType(int32_t(YControlType::CaptionButton));
        button->SetStandardSize();
        button->LayoutRatio.x = 0;
        button->Flags.Clear(TabStop);
        button->ComputeMinimalSize();
    }
    (new YLayoutRight(panel))->AddControl(button);
    // The count tells UpdateButtons whether a caption button further left has a neighbour to keep
    // a gap from.
    ++placedButtons;
}

// Can be called again on the same control: the existing panel and button controls are used again,
// while the layouts are built anew.
void Instance::UpdateButtons(YTexturedStyle& style, YControl* control)
{
    const CaptionDescription* caption = style.CaptionDescriptionOf(control);
    // The panel is null here when it was deleted with the control's children since the last
    // update.
    if (panel == nullptr)
    {
        panel = new YCaptionPanel(control, this, caption);
        panel->OnDoubleClick.AddHandler(this, &ControlCaptionInstance::OnPanelDoubleClick);
    }
    panel->caption = caption;
    panel->style = &style;
    if (caption == nullptr)
    {
        // Without a description there are no borders or heights to work with, so the panel is
        // hidden and kept with its buttons until a description is there again.
        YControlLocker locker(panel, YERWLock::ModeWrite);
        panel->SetStateFlag(Visible, false);
        return;
    }
    const int32_t width = control->GetEffectiveSize().x;
    // A control 300 pixels wide with content borders of 4 and 4 gets its panel at x 4 with a width
    // of 292. A control narrower than the two borders gets a width of 0.
    panel->Position = {caption->contentLeft, caption->contentTop};
    panel->Size = {std::max(0, width - caption->contentLeft - caption->contentRight),
                   std::max(0, caption->imageHeight - caption->contentTop - caption->contentBottom)};
    // The layouts of the last update must go before the buttons are placed, or each button would
    // stand in an old layout as well as in its new one.
    panel->RemoveLayouts();
    placedButtons = 0;

    // The standard buttons' icons fit the band as the control's own buttons do.
    const auto icon = [&](const char* name)
    { return FitContent(style, caption, IconContent(name), panel->Size.y); };
    // Bit 1 asks for the close button, 2 for maximize, 4 for minimize and 8 for help, so 5 gives
    // close and minimize. The collapse button depends on the Collapsable flag instead. The order
    // of the calls below is the order from the right edge leftwards.
    const uint8_t f = control->CaptionButtonFlags;
    const bool topLevel = control->IsWindow();
    const bool collapsed = control->IsCollapsed();
    UpdateButton(closeButton, (f & 1) != 0 && topLevel, YString("Close"), icon("close"),
                 &ControlCaptionInstance::OnClose, false);
    const bool resizable = control->Flags.Get(StretchX) && control->Flags.Get(StretchY);
    UpdateButton(maximizeButton, (f & 2) != 0 && topLevel && !collapsed && resizable, YString("Maximize"),
                 icon("fullscreen"), &ControlCaptionInstance::OnMaximize, false);
    // The button can exist while it is hidden. Its switch state is taken from the window, not from
    // the last click, so maximizing by another way shows at the next update.
    if (maximizeButton != nullptr)
    {
        maximizeButton->Flags.Set(ButtonSwitchable);
        maximizeButton->SetSwitched(topLevel && control->IsMaximized());
    }
    UpdateButton(minimizeButton, (f & 4) != 0 && topLevel && control->CanMinimize(), YString("Minimize"),
                 icon("minimize"), &ControlCaptionInstance::OnMinimize, false);
    UpdateButton(collapseButton, control->Flags.Get(Collapsable), YString("Collapse"), icon("collapse"),
                 &ControlCaptionInstance::OnCollapse, false);
    UpdateButton(helpButton, (f & 8) != 0 && !control->Flags.Get(UseParentHelp), YString("Help"),
                 icon("help"), &ControlCaptionInstance::OnHelp, false);

    // The control's own caption buttons stand left of the standard ones, the last one first.
    for (int i = int(control->CaptionButtons.size()) - 1; i >= 0; --i)
    {
        YCaptionButton* captionButton = control->CaptionButtons[size_t(i)].get();
        auto* record =
            dynamic_cast<SpecialCaptionButtonTag*>(captionButton->tags.FindObject(kSpecialButtonTag));
        // The record stays under the caption button's tag between updates, and through it the same
        // control is found again rather than created a second time.
        if (record == nullptr)
        {
            record = new SpecialCaptionButtonTag(captionButton);
            captionButton->tags.SetObject(kSpecialButtonTag, record, YTagBase::KindOwned);
        }
        const bool visible = captionButton->flags.Get(YCaptionButton::Visible);
        // The rightmost button gets no gap even if it asks for one, since nothing is placed beside
        // it yet.
        const bool gap = placedButtons > 0 && captionButton->flags.Get(YCaptionButton::StyleOption);
        YCaptionButtonControl* shown = record->control;
        const YContent content = FitContent(style, caption, captionButton->content, panel->Size.y);
        // This is null for a new record, and also when the former control was deleted together
        // with its panel.
        if (shown == nullptr)
        {
            // The settings in this branch are made once, at the creation, and the number in the
            // name is the button's index at that time. Content, visibility, help and the enabled
            // and checkable states are refreshed at every update.
            shown = new YCaptionButtonControl(panel, YString("Button") + YString::FromInteger(i), content);
            shown->source = captionButton;
            shown->OnClick.AddHandler(record, &SpecialCaptionButtonTag::OnButtonClick);
            shown->OnRightClick.AddHandler(record, &SpecialCaptionButtonTag::OnButtonClick);
            shown->SetControlType(int32_t(YControlType::CaptionButton));
            shown->SetStandardSize();
            shown->LayoutRatio.x = 0;
            shown->Flags.Clear(TabStop);
            // The caption button's two words are its least client width and height (a preset bar's
            // "Presets" button keeps a width of 160 this way).
            shown->MinimalClientSize = {captionButton->words[0], captionButton->words[1]};
            shown->Flags.Set(UpperCaseText, captionButton->flags.Get(YCaptionButton::StyleOption7));
            if (!captionButton->flags.Get(YCaptionButton::StyleOption8))
                shown->Flags.Clear(AutoDetectMinimalSize);
            shown->ComputeMinimalSize();
            record->control = shown;
        }
        else
            shown->SetContent(content);
        if (gap && visible)
            new YLayoutOccupyBorder(panel, 0, 0, 8, 0);
        // A hidden control still gets its layout, unlike a hidden standard button, but it adds no
        // gap and does not count as placed.
        shown->SetVisible(visible);
        (new YLayoutRight(panel))->AddControl(shown);
        if (visible)
            ++placedButtons;
        // The tag holds a reference and not ownership: the caption button owns the record and the
        // record deletes this control, so owning the caption button from here would close a
        // circle.
        shown->Tags.SetObject(kShownButtonTag, captionButton, YTagBase::KindReference);
        captionButton->shownButton = shown;
        shown->SetHelp(captionButton->help);
        shown->SetEnabled(captionButton->flags.Get(YCaptionButton::Enabled));
        const bool checkable = captionButton->flags.Get(YCaptionButton::Checkable);
        shown->Flags.Set(ButtonSwitchable, checkable);
        if (checkable)
        {
            shown->Flags.Set(ButtonUnswitchable, captionButton->flags.Get(YCaptionButton::SecondSwitch));
            // Switched content set by an earlier update is removed when the caption button no
            // longer asks for it.
            if (captionButton->flags.Get(YCaptionButton::UseSwitchedContent))
                shown->SetSwitchedContent(captionButton->switchedContent);
            else
                shown->ClearSwitchedContent();
            shown->SetSwitched(captionButton->GetValue());
        }
    }
    // The panel is made visible last, when its buttons are in place; this also brings back one
    // that was hidden for want of a description.
    YControlLocker locker(panel, YERWLock::ModeWrite);
    panel->SetStateFlag(Visible);
}

void Instance::Remove(YControl* control)
{
    for (int i = int(control->CaptionButtons.size()) - 1; i >= 0; --i)
    {
        YCaptionButton* captionButton = control->CaptionButtons[size_t(i)].get();
        // Clearing the tag destroys the record, whose destructor deletes the shown control. This
        // happens while the panel, the parent of that control, still exists.
        captionButton->tags.Clear(kSpecialButtonTag);
        captionButton->shownButton = nullptr;
    }
    if (panel != nullptr)
    {
        // Both links are cut before the delete, so the panel's destructor does not write to the
        // instance. The standard buttons go with the panel as its children, which is why their
        // pointers are cleared here too.
        YCaptionPanel* going = panel;
        going->instance = nullptr;
        panel = nullptr;
        closeButton = minimizeButton = maximizeButton = helpButton = collapseButton = nullptr;
        delete going;
    }
}

void Instance::OnClose(YOnClickParams*)
{
    if (m_control->IsWindow())
        m_control->OnCloseButton();
}

void Instance::OnMaximize(YOnClickParams*)
{
    m_control->ToggleMaximized();
    // The state is read back from the window, so the button shows what the toggle has really led
    // to.
    if (maximizeButton != nullptr)
        maximizeButton->SetSwitched(m_control->IsMaximized());
}

void Instance::OnMinimize(YOnClickParams*)
{
    m_control->MinimizeWindow();
}

void Instance::OnCollapse(YOnClickParams*)
{
    m_control->SetCollapsed(!m_control->IsCollapsed());
}

void Instance::OnHelp(YOnClickParams*)
{
    m_control->OnHelpButton();
}

void Instance::OnPanelDoubleClick(YOnClickParams*)
{
    // Collapsing goes before maximizing: a collapsable window that also has the maximize bit folds
    // on a double click.
    if (m_control->Flags.Get(Collapsable))
        m_control->SetCollapsed(!m_control->IsCollapsed());
    else if (m_control->IsWindow() && (m_control->CaptionButtonFlags & 2) != 0)
        m_control->ToggleMaximized();
}

// --- The style's caption operations -------------------------------------------------------------------

const YTexturedStyle::CaptionDescription* YTexturedStyle::CaptionDescriptionOf(const YControl* c) const
{
    const CaptionedSection* section = CaptionedSectionOf(c->ControlType);
    // Caption types 1 to 3 select the descriptions 0 to 2. For 0, 4 or a control type without a
    // section the result is null, by which the other methods know that the control has no caption.
    if (section == nullptr || c->CaptionType < 1 || c->CaptionType > 3)
        return nullptr;
    return &section->captions[c->CaptionType - 1];
}

void YTexturedStyle::InitializeControl(YControl* c)
{
    auto* instance = dynamic_cast<ControlCaptionInstance*>(c->Tags.FindObject(kCaptionInstanceTag));
    // The instance is created once, so repeated calls merely update it. A control that has lost
    // its description keeps its instance, and UpdateButtons then hides the panel.
    if (CaptionDescriptionOf(c) != nullptr && instance == nullptr)
    {
        instance = new ControlCaptionInstance(c, CaptionDescriptionOf(c));
        c->Tags.SetObject(kCaptionInstanceTag, instance, YTagBase::KindOwned);
    }
    if (instance != nullptr)
        instance->UpdateButtons(*this, c);
}

void YTexturedStyle::DeinitializeControl(YControl* c)
{
    auto* instance = dynamic_cast<ControlCaptionInstance*>(c->Tags.FindObject(kCaptionInstanceTag));
    if (instance == nullptr)
        return;
    // Remove must come before the tag is cleared: the instance's destructor leaves the panel
    // alone, so clearing the tag by itself would leave a panel without an instance on the control.
    instance->Remove(c);
    c->Tags.Clear(kCaptionInstanceTag);
}

YControl* YTexturedStyle::GetCaptionButtonControl(YControl* /*control*/, void* captionButton)
{
    if (captionButton == nullptr)
        return nullptr;
    // The cast cannot check its argument, so the caller must pass a YCaptionButton. The result is
    // null while no control is shown for it.
    auto* button = static_cast<YCaptionButton*>(captionButton);
    auto* record = dynamic_cast<ControlCaptionInstance::SpecialCaptionButtonTag*>(
        button->tags.FindObject(kSpecialButtonTag));
    return record != nullptr ? record->control : nullptr;
}

YColor YTexturedStyle::CaptionTextColour(const CaptionDescription& caption, YColor colour,
                                         uint8_t state) const
{
    if (caption.textBlackOrWhite)
    {
        // The weights add up to 65535, so white gives 254. Red (255, 0, 0) gives 76 and becomes
        // black, a grey of 200 gives 199 and becomes white; the colour's own alpha is replaced by
        // 255.
        const uint32_t luminance =
            (uint32_t(colour.red) * 19595 + uint32_t(colour.green) * 38469 + uint32_t(colour.blue) * 7471) >>
            16;
        colour = luminance < 128 ? YColor(0, 0, 0, 255) : YColor(255, 255, 255, 255);
    }
    // The state bits are 1 enabled, 2 focused, 4 highlighted and 8 clicked, and their factors
    // multiply. An enabled, focused caption with a factor of 0.5 for the focus turns an alpha of
    // 200 into 100.
    float f = (state & 1) != 0 ? 1.0f : GetAlpha(0);
    if ((state & 2) != 0)
        f *= GetAlpha(1);
    if ((state & 4) != 0)
        f *= GetAlpha(2);
    if ((state & 8) != 0)
        f *= GetAlpha(3);
    // Factors above 1 or below 0 can lead out of the byte's range, where the conversion from float
    // is undefined in C++; hence the limits on both sides.
    const float alpha = std::min(255.0f, float(colour.alpha) * f);
    colour.alpha = alpha > 0.0f ? uint8_t(alpha) : 0;
    return colour;
}

void YTexturedStyle::PaintCaption(YControl* c, YDrawer& drawer)
{
    const CaptionDescription* caption = CaptionDescriptionOf(c);
    auto* instance = dynamic_cast<ControlCaptionInstance*>(c->Tags.FindObject(kCaptionInstanceTag));
    if (caption == nullptr || instance == nullptr || instance->panel == nullptr)
        return;
    YControl* panel = instance->panel;
    YRectT<int> r = panel->ClientRect;
    const YVector2DT<int> at = panel->Position;
    // The client rectangle counts from the panel's own corner, so the panel's position is added to
    // reach the control's coordinates: 0 to 291 at x 4 becomes 4 to 295. The text offset moves the
    // text vertically and leaves the panel's buttons where they are.
    r = {r.left + at.x, r.top + at.y + caption->textOffset, r.right + at.x,
         r.bottom + at.y + caption->textOffset};
    if (r.right < r.left || r.bottom < r.top)
        return;
    const YRectT<int> kept = drawer.GetClipRect();
    // The text must stay inside the band and inside the area being painted, so both limits are
    // combined. Returning on an empty result here is possible because neither the clip rectangle
    // nor the flag has been changed yet.
    const YRectT<int> clip{std::max(kept.left, r.left), std::max(kept.top, r.top),
                           std::min(kept.right, r.right), std::min(kept.bottom, r.bottom)};
    if (clip.right < clip.left || clip.bottom < clip.top)
        return;
    const bool upperCase = c->Flags.Get(UpperCaseText);
    drawer.SetClipRect(clip);
    c->Flags.Set(UpperCaseText);
    try
    {
        const uint8_t state = c->GetState();
        // The panel's inversion mark is brought up to date before GetColor is asked for the same
        // panel's colour.
        YTexturedImage::ApplyInversion(YTexturedImage::SelectStateImage(caption->set, state), panel);
        // Colour 0 in the enabled state: the state's alphas are applied once, below.
        const YColor colour = CaptionTextColour(*caption, GetColor(0, panel, 1), state);
        if (c->CaptionContent == nullptr)
        {
            YFont* font = GetFont(caption->font, nullptr, state);
            YString text = c->GetCaption();
            if (GetEnableUpperCase())
                text = text.GetUpperCase();
            if (font != nullptr)
            {
                const int32_t width = font->GetTextWidth(text);
                const int32_t room = r.right + 1 - r.left;
                // In a room of 292 a text of 100 leaves 96 on each side, so 4 to 295 becomes 100
                // to 199. A text wider than the room keeps the left edge and is cut on the right,
                // so its beginning stays readable.
                if (caption->centreText && width < room)
                {
                    r.left += (room - width) / 2;
                    r.right -= (room - width) / 2;
                }
                drawer.AlignedTextOut(font, r, text, kCaptionTextFlags, colour, YColorOp::Alphablend);
            }
        }
        else
        {
            YContent copy = *c->CaptionContent;
            YContentData& data = copy.Edit();
            data.fontId = uint32_t(caption->font);
            data.colorId = -1;
            data.color = colour.ToWord();
            // The two lowest bits are cleared and 8 is set, so 17 becomes 24, the value of
            // kCaptionTextFlags.
            data.textFlags = uint8_t((data.textFlags & ~3u) | 8u);
            if (caption->centreText)
            {
                const int32_t width = YContentGetSize(copy, drawer).x;
                const int32_t room = r.right + 1 - r.left;
                if (width < room)
                {
                    r.left += (room - width) / 2;
                    r.right -= (room - width) / 2;
                }
            }
            YPaintContent(copy, drawer, r);
        }
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        YReportSystemException("PaintCaption");
    }
    // Both handlers swallow their exception, so this point is also reached after a failed
    // painting, and neither the flag nor the clip rectangle carries over to what is painted next.
    c->Flags.Set(UpperCaseText, upperCase);
    drawer.SetClipRect(kept);
}
