// YTexturedStyleConfiguration: building the textured style's configuration window and applying its choices.
#include "gui/styles/YTexturedStyleConfiguration.h"

#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/colors/YColorButton.h"
#include "gui/widgets/pickers/YSelector.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "values/YValueList.h"

#include <algorithm>
#include <cmath>

namespace
{
// Entry i is the label for kThresholds[i], so both tables need the same length and order. Index 2
// is 100%, which is also the default of both indices.
const char* const kResizeNames[] = {"80%", "90%", "100%", "120%", "140%", "160%", "180%", "200%", "250%"};
// Label i belongs to main colour i of the style; the constructor walks both with one loop over 0
// to 3.
const char* const kColorLabels[] = {"Background", "Title & border", "Text & shapes", "Highlights"};
using ResizeValue = YValueList<int32_t, const char* const*, int>;

YContent IconOf(const char* name)
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(name)));
    return content;
}

YContent TextOf(const YString& text)
{
    YContent content;
    content.Edit().SetText(text);
    return content;
}
} // namespace

YTexturedStyleConfiguration::YTexturedStyleConfiguration(YControl* parent, YTexturedStyle* style)
    : YBaseStyleConfiguration(nullptr, style)
    , m_textured(style)
{
    (void)parent;
    // Both lists refer to the index members by address. A pick in a selector therefore lands in
    // resizeXIndex or resizeYIndex, which is where ApplySettings reads it.
    resizeX = std::make_unique<ResizeValue>(kResizeNames, YValueRef<int32_t>(&resizeXIndex), 9);
    resizeY = std::make_unique<ResizeValue>(kResizeNames, YValueRef<int32_t>(&resizeYIndex), 9);
    auto* bottom = new YLayoutBottom(this);
    auto* vertical = new YLayoutVertical(this);

    style->ListStyles(styleNames);
    stylesSelector = new YSelector(this, YString("Styles"));
    const int32_t n = styleNames.GetCount();
    // The grid is about as wide as it is high, within 1 to 4 columns: 10 styles give 3 columns, 16
    // or more give 4, and an empty list still gets 1.
    stylesSelector->ColumnCount = std::max(1, std::min(4, int32_t(std::sqrt(double(n)))));
    stylesSelector->SetValueFlag(SelectorGridLayout, true);
    stylesSelector->MinimalClientSize = {300, 300};
    stylesSelector->ControlType = int32_t(YControlType::Static);
    // The first style stays selected when no name matches. The comparison ignores case, and the
    // last match wins because the loop runs to the end.
    int32_t selected = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        stylesSelector->AddItem(TextOf(styleNames.GetAt(i)));
        if (YString::CompareNoCase(styleNames.GetAt(i), style->GetStyleName()) == 0)
            selected = i;
    }
    stylesSelector->SetSelectedValue(YValueRef<int32_t>(selected), false);
    vertical->AddControl(stylesSelector);
    // Attached only after the initial selection, so that making it cannot run OnStyleChange, which
    // would reapply the style and ask for its default colours.
    stylesSelector->OnChange.AddHandler(this, &YTexturedStyleConfiguration::OnStyleChange);

    auto* size = new YPanel(this, YString("size"), true);
    size->SetCaption(YTranslate(YString("Size")), 2);
    size->LayoutRatio.y = 0;
    vertical->AddControl(size);
    auto* linkButton = new YButton(size, YString("Link"), IconOf("link"));
    linkButton->Flags.Set(ButtonSwitchable);
    // Bound to the member, which starts as true. Opening the window does not equalise differing X
    // and Y factors; that happens at the first size change.
    linkButton->SetSwitchedValue(YValueRef<bool>(&link));
    // The button keeps its own width; a share of the row would narrow the size choices below their names.
    linkButton->LayoutRatio.x = 0;
    (new YLayoutRight(size))->AddControl(linkButton);
    new YLayoutGrid(size, 2, 0);
    // Set before the two selectors are created over these indices, so they open on the style's
    // present size. A factor between two thresholds shows as the higher one: 1.1 becomes the
    // choice 120%, and the next ApplySettings, even for a mere style change, stores 1.2.
    resizeXIndex = ChoiceOfFactor(style->GetResizeX());
    resizeYIndex = ChoiceOfFactor(style->GetResizeY());
    auto* x = new YSelector(size, YString("resizex"), resizeX.get());
    // Tag 0 holds the axis, 0 for X and 1 for Y; OnResizeChange reads it to learn which selector
    // was used.
    x->Tags.SetValue(0, 0);
    size->AddLabeledControl(TextOf(YString("X")), x);
    x->OnChange.AddHandler(this, &YTexturedStyleConfiguration::OnResizeChange);
    auto* y = new YSelector(size, YString("resizey"), resizeY.get());
    y->Tags.SetValue(0, 1);
    size->AddLabeledControl(TextOf(YString("Y")), y);
    y->OnChange.AddHandler(this, &YTexturedStyleConfiguration::OnResizeChange);

    auto* colors = new YPanel(this, YString("colors"), true);
    colors->SetCaption(YTranslate(YString("Color settings")), 2);
    colors->LayoutRatio.y = 0;
    vertical->AddControl(colors);
    stylePresets.CreatePresetBar(colors, 1, false);
    new YLayoutGrid(colors, 4, 0);
    for (int i = 0; i < 4; ++i)
    {
        // The button works on the style's own main colour, not on a member of this window, so
        // ApplySettings has no colour to copy.
        auto* button = new YColorSelectButton(colors, YString("maincoloreditor") + YString::FromInteger(i),
                                              YValueRef<YColor>(style->UserMainColorVariable(i)));
        colors->AddLabeledControl(TextOf(YTranslate(YString(kColorLabels[i]))), button);
        // Translated whole, then formatted: a translation may put the number anywhere.
        button->SetCaption(
            YStringFormatter(YTranslate(YString("Main color {0}"))).AppendInteger(i).GetResult(), 2);
        button->SetHelp(YTranslate(
            YString("<name>Color button</name> shows a color editor to configure particular color.")));
        button->MinimalClientSize.y = 32;
        button->Flags.Clear(EnableSaveState);
        button->OnChange.AddHandler(this, &YBaseStyleConfiguration::OnColorsChange);
    }
    auto* invert = new YCaptionButton(YString("InvertColors"), TextOf(YString("Invert")), true,
                                      YValueRef<bool>(style->InvertColorsVariable()));
    invert->help =
        YTranslate(YString("<name>Invert button</name> toggles between the normal and inverted state, "
                           "where bright colors become dark and vice versa."));
    invert->OnClick.AddHandler(this, &YBaseStyleConfiguration::OnColorsItem);
    colors->AddCaptionButton(invert);
    auto* upper = new YCaptionButton(YString("EnableUpperCase"), TextOf(YString("Upper-case")), true,
                                     YValueRef<bool>(style->EnableUpperCaseVariable()));
    upper->help = YTranslate(YString("<name>Upper-case button</name> enables the upper-case transformation, "
                                     "which makes most labels displayed in upper-case."));
    upper->OnClick.AddHandler(this, &YBaseStyleConfiguration::OnColorsItem);
    colors->AddCaptionButton(upper);

    auto* ok = new YButton(this, YString("ok"), IconOf("ok"));
    ok->MinimalClientSize.y = 24;
    ok->SetModalValue(1);
    ok->SetHelp(
        YTranslate(YString("<name><img icon=ok> button</name> accepts the settings and closes the window.")));
    auto* cancel = new YButton(this, YString("cancel"), IconOf("cancel"));
    cancel->MinimalClientSize.y = 24;
    cancel->SetHelp(YTranslate(YString("<name><img icon=cancel> button</name> cancels any changes.")));
    cancel->OnClick.AddHandler(this, &YBaseStyleConfiguration::OnCancel);
    bottom->AddControl(ok);
    bottom->AddControl(cancel);
    // Has to follow the creation of the styles selector, since GetCurrentStyleName returns an
    // empty name without it.
    SelectStylePresets();
}

// C++ destroys the members of this class before the base destructor runs. Children left to the
// base would outlive resizeX and resizeY, to which the size selectors hold plain pointers.
YTexturedStyleConfiguration::~YTexturedStyleConfiguration()
{
    // The selectors and the controls bound to the choices go before the choices.
    DeleteChildren(0);
}

int32_t YTexturedStyleConfiguration::ChoiceOfFactor(double factor)
{
    // The rounding matters because ApplySettings stores floats: 1.2 comes back as about
    // 1.20000005, or 120.000005 percent, which would miss the 120 threshold and select 140%. After
    // rounding, 0.5 gives index 0 and 3.0 finds no threshold and falls back to index 2.
    const double p = std::floor(factor * 100.0 + 0.5);
    for (int32_t i = 0; i < 9; ++i)
        if (kThresholds[i] >= p)
            return i;
    return 2;
}

YString YTexturedStyleConfiguration::GetCurrentStyleName()
{
    // A missing selector or selection counts as -1, and the range test turns that, or an index
    // beyond the names, into an empty name.
    const int32_t i = stylesSelector != nullptr ? stylesSelector->GetSelectedIndex() : -1;
    return i >= 0 && i < styleNames.GetCount() ? styleNames.GetAt(i) : YString();
}

void YTexturedStyleConfiguration::SelectStylePresets()
{
    stylePresets.SetStyle(GetCurrentStyleName());
}

void YTexturedStyleConfiguration::ApplySettings(bool setDefaultColors)
{
    YXmlItem settings("StyleConfiguration");
    // Starting from everything the style stores now keeps the settings this window does not touch;
    // only the style name and the two factors are overwritten.
    style->StoreSettings(settings);
    settings.SetAttribute("Style", GetCurrentStyleName());
    // The clamp keeps a stray index inside the table; index 3 gives 120 * 0.01 = 1.2.
    settings.SetAttributeFloat("ResizeX", float(kThresholds[std::clamp(resizeXIndex, 0, 8)] * 0.01));
    settings.SetAttributeFloat("ResizeY", float(kThresholds[std::clamp(resizeYIndex, 0, 8)] * 0.01));
    if (setDefaultColors)
        settings.SetAttribute("SetDefaultColors", "1");
    // The owner is told before the style's contents change and recomputes window sizes only once
    // the new settings are loaded and initialised. Without an owner both calls are skipped, yet
    // the style is still loaded.
    YWindowsStyles* owner = style->GetOwner();
    if (owner != nullptr)
        owner->PrepareStyleChange(style);
    style->LoadSettings(settings);
    style->Initialize(owner);
    changed = 1;
    if (owner != nullptr)
        owner->RecomputeWindowSizes(style);
    SelectStylePresets();
    if (GetEffectiveStyle() != style)
        RecomputeLayout();
}

void YTexturedStyleConfiguration::OnStyleChange(YOnNotifyParams*)
{
    ApplySettings(true);
}

void YTexturedStyleConfiguration::OnResizeChange(YOnNotifyParams* params)
{
    // With the link on, the axis just changed is copied to the other: choosing index 5 for Y makes
    // X 5 too. A sender without the tag counts as X. The copy has to precede ApplySettings, which
    // reads both indices.
    if (link && params != nullptr)
    {
        auto* sender = static_cast<YControl*>(params->sender);
        YTagBase* tag = sender != nullptr ? sender->Tags.Find(0) : nullptr;
        if (tag != nullptr && tag->GetValue() == 1)
            resizeXIndex = resizeYIndex;
        else
            resizeYIndex = resizeXIndex;
    }
    ApplySettings(false);
}

bool YTexturedStyle::ShowConfiguration(YControl* parent)
{
    YTexturedStyleConfiguration window(parent, this);
    // The modal result is not used; the caller learns from `changed` whether settings were
    // applied.
    window.ShowModal(parent);
    return window.changed != 0;
}
