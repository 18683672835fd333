// YStyleWizard: building the wizard's pages and applying its choices to the style as they are made.
#include "gui/styles/YStyleWizard.h"

#include "core/events/YEvent.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YTexturedStyleConfiguration.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YTimeLine.h"
#include "gui/widgets/pickers/YSelector.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItemIterator.h"
#include "values/YValueList.h"
#include "values/YValueUnits.h"

#include <algorithm>
#include <cmath>

namespace
{
// Builds a five-page wizard and applies each choice to the running style as soon as it is made.
// The constructor creates the bound values and the pages, fits the window to the screen, fills
// m_settings from the style or its owner, and then sets the selectors to match. After that the
// change handlers drive everything: each one updates attributes in m_settings, and those for
// style, color scheme and size pass the whole set to the style through ApplySettings. The editor
// mode goes to the global YEditorMode instead. The selector indices are the shared key between the
// tables here, the settings and the pages.
const char* const kResizeNames[] = {"80%", "90%", "100%", "120%", "140%", "160%", "180%", "200%", "250%"};
using ResizeValue = YValueList<int32_t, const char* const*, int>;
// Upper bounds on the choices offered: surplus style names are dropped from the end of the list,
// and counting of presets stops at the scheme limit.
constexpr int32_t kMaximumStyles = 8;
constexpr int32_t kMaximumSchemes = 8;

// The position in this table is the editor mode itself: the selected index is stored in
// YEditorMode, so the order must agree with kEditorModePanels and with the kinds passed to
// AddValueControl.
const char* const kEditorModeTexts[] = {
    "<center><l3>Sliders</l3><left><li><b>Change:</b> <cred>Click/drag</cred></li><li><b>Default value:</b> "
    "Right mouse button click</li><li><b>Fine tuning:</b> Hold ctrl, use mouse wheel, middle mouse button, "
    "arrow down/up keys</li><li><b>Text edit:</b> Hold shift and click</li><li><b>Minimum & maximum:</b> "
    "Home & end keys</li>",
    "<center><l3>Knobs</l3><left><li><b>Change:</b> <cred>Vertical drag</cred></li><li><b>Default value:</b> "
    "Right mouse button click</li><li><b>Fine tuning:</b> Hold ctrl, use mouse wheel, middle mouse button, "
    "arrow down/up keys</li><li><b>Text edit:</b> <cred>Double click</cred> or hold shift and click</li>"
    "<li><b>Minimum & maximum:</b> Home & end keys</li>",
    "<center><l3>Buttons</l3><left><li><b>Change:</b> <cred>Vertical drag</cred></li><li><b>Default "
    "value:</b> "
    "Right mouse button click</li><li><b>Fine tuning:</b> Hold ctrl, use mouse wheel, middle mouse button, "
    "arrow down/up keys</li><li><b>Text edit:</b> <cred>Double click</cred> or hold shift and click</li>"
    "<li><b>Minimum & maximum:</b> Home & end keys</li>",
};
// The demonstration window both "Show" containers load: every kind of control the styles paint.
const char* const kDemonstration =
    R"(<window autosavestate="0" caption="Demonstration window" captiontype="Large">
  <top>
    <panel id="Sliders" caption="Sliders" captiontype="small" collapsable="1">
      <grid columns="2">
        <label text="Volume"/><tracker id="Volume"><value type="volume" value="0.7"/></tracker>
        <label text="Panorama"/><tracker id="Panorama"><value type="panorama" value="-0.3"/></tracker>
        <label text="Percents"/><tracker id="Percents"><value type="percents" value="1"/></tracker>
        <label text="Frequency"/><tracker id="Frequency"><value type="frequency" min="10" max="100000" value="10000"/></tracker>
      </grid>
      <horizontal><button id="Ok" text="Ok"/><button id="Cancel" text="Cancel"/></horizontal>
    </panel>
    <panel id="Knobs" caption="Knobs" captiontype="small" collapsable="1">
      <top><knob id="Volume" label="Volume"><value type="volume" value="0.7"/></knob><knob id="Panorama" label="Panorama"><value type="panorama" value="-0.3"/></knob></top>
      <top><rotator id="Percents" label="Percents"><value type="percents" value="1"/></rotator></top>
    </panel>
    <panel id="ValueButtons" caption="Value buttons" captiontype="small" collapsable="1">
      <grid columns="2">
        <label text="Volume"/><valuebutton id="Volume"><value type="volume" value="0.7"/></valuebutton>
        <label text="Panorama"/><valuebutton id="Panorama"><value type="panorama" value="-0.3"/></valuebutton>
        <label text="Percents"/><valuebutton id="Percents"><value type="percents" value="1"/></valuebutton>
        <label text="Frequency"/><valuebutton id="Frequency"><value type="frequency" min="10" max="100000" value="10000"/></valuebutton>
      </grid>
      <horizontal><button id="Ok" text="Ok"/><button id="Cancel" text="Cancel"/></horizontal>
    </panel>
  </top>
  <horizontal>
    <multilineedit id="Text" minclientsizey="50" text="12034.124"/>
    <panel id="Additional" caption="Additional" captiontype="normal" controltype="control" collapsable="1">
      <top><tabset id="Tabs"><items><item text="Tabset item 1"/><item text="Tabset item 2"/><item text="Tabset item 3"/></items></tabset></top>
      <grid columns="2">
        <checkbox id="CheckOn" text="Checkbox on" check="1"/>
        <checkbox id="RadioOn" text="Radio button on" radiobutton="1" check="1"/>
        <checkbox id="CheckOff" text="Checkbox off" check="0"/>
        <checkbox id="RadioOff" text="Radio button off" radiobutton="1" check="0"/>
      </grid>
      <grid columns="2"><label text="Edit"/><edit id="Edit" text="Some nonsense..."/></grid>
    </panel>
  </horizontal>
</window>)";

// Captions of the demonstration panels, indexed by the same 0 to 2 as kEditorModeTexts.
const char* const kEditorModePanels[] = {"Sliders", "Knobs", "Buttons"};

const char* const kIntroduction =
    "<center><l3>Welcome! This wizard configures the user interface of all our plug-ins.</l3><left>"
    "<p>It helps you to choose the style and its colors, the size of the fonts and controls, and the way "
    "values are edited. You can run it again at any time from any of our plug-ins.<p fillalpha=10>"
    "<l2>Step 1 - Select the style you like the most</l2><p>The style you choose becomes the default of "
    "every plug-in. A plug-in whose window would not fit your screen may choose another style by itself."
    "<p fillalpha=10><l2>Step 2 - Change font sizes if needed</l2><p>Larger sizes make text and controls "
    "easier to read on screens with many pixels; smaller ones leave room for more windows.<p fillalpha=10>"
    "<l2>Step 3 - Choose your favourite editor mode</l2><p>Values can be shown as sliders, knobs or value "
    "buttons. The choice applies to the editors opened afterwards.<p fillalpha=10><l2>Step 4 - Get some "
    "useful tips</l2><p>The last page shows a few things that make working with our plug-ins faster.";

const char* const kTips =
    "<center><l3>Did you know...</l3><left><p fillalpha=10>"
    "<l2>...that you can resize all windows by dragging the bottom/right corner?</l2><p>Every window keeps "
    "the size you give it, and the controls inside follow.<p fillalpha=10>"
    "<l2>...that you can get information about any control using <img icon=help> buttons?</l2><p>Point "
    "at a control and press F1, or ctrl+F1 or ctrl+H, to read what it does.<p fillalpha=10>"
    "<l2>...that you can change the style and editor mode for each plugin individually?</l2><p>Every "
    "plug-in remembers its own settings, so each can look the way that suits it best.<p fillalpha=10>"
    "<l2>...you should try to use the right mouse button and control/shift/alt keys?</l2><p>Many controls "
    "offer more with a right click or a held key: default values, fine tuning and menus.<p fillalpha=10>"
    "<l2>...we have lots of video tutorials and other resources available online?</l2><p>The button with "
    "the <img icon=www> icon opens them in your web browser.";

// The editor-mode choices: three long styled texts side by side. Given a width, the cells share it and their
// texts wrap, so that the wizard keeps to the screen it is on.
class WrappingSelector : public YSelector
{
public:
    using YSelector::YSelector;

    // Returns the natural size unless a limit is set and exceeded; then the limit is split into
    // equal cells, each 2 wider than its text, and the height follows the tallest wrapped text.
    // With maxWidth 601 and 3 items, a cell is 601 / 3 - 2 = 198 and the width returned is 3 * 200
    // = 600, so rounding stays below the limit.
    YVector2DT<int> GetContentSize() override
    {
        const YVector2DT<int> natural = YSelector::GetContentSize();
        const int32_t count = GetItemCount();
        // The count test also protects the division below when the selector has no items.
        if (maxWidth <= 0 || count <= 0 || natural.x <= maxWidth)
            return natural;
        // At least 1, so that a very small limit never asks for a text height at zero or negative
        // width.
        const int32_t cell = std::max(maxWidth / count - 2, 1);
        YDrawerUsingStyle<YDrawerToYBitmap> drawer(this, GetEffectiveStyle());
        int32_t height = 0;
        for (const YContent& item : Items)
            height = std::max(height, YContentGetHeightForWidth(item, drawer, cell, nullptr));
        return {count * (cell + 2), height + 2};
    }

    // The content width the cells share; 0: each cell as wide as its widest text.
    int32_t maxWidth = 0;
};

YContent TextOf(const YString& text)
{
    YContent content;
    content.Edit().SetText(text);
    return content;
}

// Goes through SetSTML where TextOf uses SetText; use it for the strings above that carry
// formatting tags.
YContent MarkupOf(const YString& markup)
{
    YContent content;
    content.Edit().SetSTML(markup);
    return content;
}
} // namespace

YStaticInfoPanel::YStaticInfoPanel(YControl* parent, const YString& id, const YString& markup)
    : YStatic(parent, id, MarkupOf(markup))
{
    LayoutRatio = {100, 100};
    Flags.Set(PlasticAdaptSize);
    PlasticRatio = 2.0f;
    LayoutPlacement = 0;
    Flags.Clear(AutoDetectMinimalSize);
    LayoutBorder = {32, 32};
}

// The order of the steps matters: pages are added before they are filled, style names are listed
// before the style page shows them, the editor mode page exists before the width is fitted, and
// the settings are filled before the initial choices are read from them.
YStyleWizard::YStyleWizard(const YString& id)
    : YWizardWindow(nullptr, id, YString(), 0)
{
    SetCaption(YTranslate(YString("User interface configuration wizard")), 0);
    Flags.Set(MoveToScreenCenter);
    Flags.Clear(EnableSaveState);

    // The choice list writes straight into m_resizeIndex, which OnResizeChange reads; the 9 has to
    // match the number of entries in kResizeNames.
    m_resizeChoice = std::make_unique<ResizeValue>(kResizeNames, YValueRef<int32_t>(&m_resizeIndex), 9);
    // These four values refer to members of the wizard, and the editor mode page binds three
    // controls to each, one per kind.
    m_percentsValue = std::make_unique<YValuePercents>(YValueRef<double>(&m_percents), 0.0, 1.0);
    m_volumeValue = std::make_unique<YValueVolume>(YValueRef<double>(&m_volume), 0.0, 1.0);
    m_panValue = std::make_unique<YValuePan>(YValueRef<double>(&m_pan), -1.0, 1.0);
    m_frequencyValue = std::make_unique<YValueFrequency>(YValueRef<double>(&m_frequency), 20.0, 20000.0);

    // The order of the titles fixes the page numbers 0 to 4 used with GetPage below.
    for (const char* title : {"Introduction", "Style", "Size", "Editor mode", "Tips"})
        AddPage(TextOf(YTranslate(YString(title))));
    Build(false);
    if (GetTimeLine() != nullptr)
        GetTimeLine()->ControlType = int32_t(YControlType::Control);

    (new YLayoutVertical(GetPage(0)))
        ->AddControl(new YStaticInfoPanel(GetPage(0), YString("Info"), YTranslate(YString(kIntroduction))));

    // Without a style the name list stays empty; the style page is still built, just with no
    // styles to choose from.
    if (YStyle* style = WizardStyle())
    {
        style->ListStyles(m_styleNames);
        while (m_styleNames.GetCount() > kMaximumStyles)
            m_styleNames.RemoveAt(m_styleNames.GetCount() - 1);
    }
    BuildStylePage(GetPage(1));
    BuildSizePage(GetPage(2));
    BuildEditorModePage(GetPage(3));
    (new YLayoutVertical(GetPage(4)))
        ->AddControl(new YStaticInfoPanel(GetPage(4), YString("Tips"), YTranslate(YString(kTips))));

    // Reads m_editorModeSelector, so it can run only after BuildEditorModePage.
    KeepToTheScreen();
    if (YStyle* style = WizardStyle())
    {
        if (YWindowsStyles* owner = style->GetOwner())
        {
            owner->EnsureWindowFitsTheScreen(this, false, 0, 0, nullptr);
            owner->FillStyleSettings(m_settings);
        }
        else
        {
            // A style without an owner (a window system that keeps its style itself) is asked directly.
            m_settings.SetName(YString("StyleConfiguration"));
            // The editor mode is added separately below, from the global YEditorMode, so that this
            // branch too ends with a mode in the settings.
            style->StoreSettings(m_settings);
            m_settings.SetAttribute(YString("EditorMode"),
                                    YString(YWindowsStyles::EditorModeName(YEditorMode)));
        }
    }
    // Comes last because it needs both the filled settings and the selectors of three pages.
    TakeInitialChoices();
}

// Members are destroyed after this body but before the base class destructor runs, so this is the
// last point at which the children can go while the values still exist.
YStyleWizard::~YStyleWizard()
{
    // The selectors and the demonstration controls are bound to the values: they go first.
    DeleteChildren(0);
}

YStyle* YStyleWizard::WizardStyle() const
{
    return GetEffectiveStyle();
}

// Takes the screen given to AimAt if there is one, else the owner's screen area, else the one the
// control seams report. The right edge is inclusive, hence the + 1: left 0 and right 1919 make
// 1920, of which kWidthLimitPercent percent is returned. The product is formed in 64 bits so that
// it cannot overflow.
int32_t YStyleWizard::GetWidthLimit()
{
    YStyle* style = WizardStyle();
    YWindowsStyles* owner = style != nullptr ? style->GetOwner() : nullptr;
    const YRectT<int> area = !m_screen.IsEmpty() ? m_screen
                             : owner != nullptr  ? owner->GetScreenArea()
                                                 : YGetControlSeams().GetScreenArea(this);
    return int32_t((int64_t(area.right) + 1 - area.left) * kWidthLimitPercent / 100);
}

// Fits the wizard to the width of an editor window on a given screen. The right edge is inclusive,
// so a frame from 100 to 899 gives an aim of 800; an empty or inverted frame gives 0, which
// KeepToTheScreen takes as no aim.
void YStyleWizard::AimAt(const YRectT<int>& editorFrame, const YRectT<int>& screen)
{
    m_aimWidth = std::max(editorFrame.right + 1 - editorFrame.left, 0);
    // Set before KeepToTheScreen, whose width limit is computed from it.
    m_screen = screen;
    // Measured anew from its pages: the width it had grown to for the screen goes.
    Size = {1, 1};
    KeepToTheScreen();
    if (YStyle* style = WizardStyle())
        if (YWindowsStyles* owner = style->GetOwner())
            owner->EnsureWindowFitsTheScreen(this, false, 0, 0, nullptr);
}

// Measures the window with the editor mode choices unwrapped, then takes whatever exceeds the
// limit away from that selector alone. If the window needs 1500, the limit is 1200 and the choices
// take 1400, the selector is limited to 1100, though never to less than three times
// kLeastChoiceWidth; the window may therefore still end up wider than the limit.
void YStyleWizard::KeepToTheScreen()
{
    // The cast holds because BuildEditorModePage creates this selector as a WrappingSelector; a
    // plain YSelector there would make it undefined behaviour.
    auto* selector = static_cast<WrappingSelector*>(m_editorModeSelector);
    // Measuring grows the window to what it needs; it is given back its size, which the next layout sets.
    const YVector2DT<int> size = Size;
    // Lifts the limit of an earlier call, which would otherwise distort both the measurement and
    // the natural width read below.
    selector->maxWidth = 0;
    ComputeMinimalSizes();
    // The pages' least width (the choices at their narrowest) is the floor of the aim.
    const int32_t limit = m_aimWidth > 0 ? std::min(GetWidthLimit(), m_aimWidth) : GetWidthLimit();
    const int32_t excess = MinimalSize.x - limit;
    // When everything fits, maxWidth stays 0 and the texts keep their natural width.
    if (excess > 0)
        selector->maxWidth = std::max(selector->GetContentSize().x - excess, 3 * kLeastChoiceWidth);
    Size = size;
    // The sizes just computed belong to the unwrapped texts, so they must not stand as detected
    // once maxWidth has changed.
    Flags.Clear(SizesDetected);
}

// Items are added in the order of m_styleNames, so a selected index can be used directly to look
// up the name. The scheme selector starts empty and is filled by UpdateColorSchemes.
void YStyleWizard::BuildStylePage(YContainer* page)
{
    m_styleSelector = new YSelector(page, YString("StyleSelector"));
    for (int32_t i = 0; i < m_styleNames.GetCount(); ++i)
        m_styleSelector->AddItem(TextOf(m_styleNames.GetAt(i)));
    m_styleSelector->ControlType = int32_t(YControlType::Static);
    m_styleSelector->MinimalClientSize.y = 80;
    (new YLayoutTop(page))->AddControl(m_styleSelector);
    m_styleSelector->OnChange.AddHandler(this, &YStyleWizard::OnStyleChange);

    m_colorSchemeSelector = new YSelector(page, YString("ColorSchemeSelector"));
    m_colorSchemeSelector->ControlType = int32_t(YControlType::Control);
    m_colorSchemeSelector->MinimalClientSize.y = 40;
    (new YLayoutTop(page))->AddControl(m_colorSchemeSelector);
    // Shares the handler of the style selector: choosing a scheme also rewrites the style name and
    // rebuilds the scheme list, and the selection survives because UpdateColorSchemes restores it.
    m_colorSchemeSelector->OnChange.AddHandler(this, &YStyleWizard::OnStyleChange);
    AddDemonstration(page);
}

void YStyleWizard::BuildSizePage(YContainer* page)
{
    // Unlike the other selectors, this one takes its items from a value, so no AddItem calls are
    // needed and the choice arrives in m_resizeIndex.
    m_resizeSelector = new YSelector(page, YString("ResizeSelector"), m_resizeChoice.get());
    m_resizeSelector->ControlType = int32_t(YControlType::Button);
    m_resizeSelector->MinimalClientSize.y = 80;
    (new YLayoutTop(page))->AddControl(m_resizeSelector);
    m_resizeSelector->OnChange.AddHandler(this, &YStyleWizard::OnResizeChange);
    AddDemonstration(page);
}

// Called for the style page and the size page; each gets its own copy of the demonstration
// controls, and these are not entered in m_demoControls.
void YStyleWizard::AddDemonstration(YContainer* page)
{
    auto* show = new YContainer(page, YString("Show"));
    show->ControlType = int32_t(YControlType::Window);
    show->LayoutBorder = {30, 30};
    LoadDemonstration(show);
    (new YLayoutVertical(page))->AddControl(show);
}

void YStyleWizard::LoadDemonstration(YControl* show)
{
    YMemoryStream stream;
    stream.WriteString(kDemonstration);
    // The text was just written, so the position is at its end; without the seek the parser would
    // find nothing to read.
    stream.Seek(0, YStream::SeekBegin);
    YXmlItem description;
    description.LoadFromStream(stream);
    show->LoadXml(description);
}

void YStyleWizard::BuildEditorModePage(YContainer* page)
{
    m_editorModeSelector = new WrappingSelector(page, YString("EditorModeSelector"));
    for (const char* text : kEditorModeTexts)
        m_editorModeSelector->AddItem(MarkupOf(YTranslate(YString(text))));
    m_editorModeSelector->ControlType = int32_t(YControlType::Button);
    (new YLayoutTop(page))->AddControl(m_editorModeSelector);
    m_editorModeSelector->OnChange.AddHandler(this, &YStyleWizard::OnEditorModeChange);

    auto* row = new YLayoutHorizontal(page);
    // Each id serves both as the control's id and, translated, as its label.
    const struct
    {
        const char* id;
        YValue* value;
    } demos[] = {{"Percents", m_percentsValue.get()},
                 {"Volume", m_volumeValue.get()},
                 {"Panorama", m_panValue.get()},
                 {"Frequency", m_frequencyValue.get()}};
    // The kind selects the caption and the type of control alike. Three panels with four rows give
    // up to twelve controls over four values, so moving the volume in one panel concerns the other
    // two as well.
    for (int32_t kind = 0; kind < 3; ++kind)
    {
        auto* panel = new YPanel(page, YString("EditorMode") + YString::FromInteger(kind), true);
        panel->SetCaption(YTranslate(YString(kEditorModePanels[kind])), 2);
        panel->LayoutRatio.y = 0;
        panel->LayoutPlacement = 0;
        row->AddControl(panel);
        new YLayoutGrid(panel, 2, 0);
        for (const auto& demo : demos)
            AddDemoControl(panel->AddValueControl(kind, TextOf(YTranslate(YString(demo.id))),
                                                  YString(demo.id), demo.value, 0));
    }
}

// Registers a control for the common refresh. A null pointer is skipped, so m_demoControls holds
// no null entries and OnDemoValueChange can call each one without a test.
void YStyleWizard::AddDemoControl(YControl* control)
{
    if (control == nullptr)
        return;
    m_demoControls.push_back(control);
    control->OnChange.AddHandler(this, &YStyleWizard::OnDemoValueChange);
}

// Brings the selectors in line with m_settings. The style comes first, because the list of schemes
// is built for the selected style, and the scheme can be selected only once that list exists.
void YStyleWizard::TakeInitialChoices()
{
    const YString styleName = m_settings.GetAttribute(YString("Style"), YString());
    // A name that is not found, giving a negative index, falls back to the first style.
    const int32_t style = std::max(0, m_styleNames.FindNoCase(styleName));
    m_styleSelector->SetSelectedValue(YValueRef<int32_t>(style), false);

    // Null when the style is not a YBaseStyle; set ahead of UpdateColorSchemes, which works
    // through m_stylePresets.
    m_stylePresets.Style = dynamic_cast<YBaseStyle*>(WizardStyle());
    UpdateColorSchemes();
    // Selected after the rebuild, which would otherwise replace it with the selector's previous
    // index.
    const int32_t scheme = m_settings.GetAttribute(YString("ColorScheme"), YString("0")).ToInteger();
    m_colorSchemeSelector->SetSelectedValue(YValueRef<int32_t>(scheme), false);

    const double resizeX = m_settings.GetAttribute(YString("ResizeX"), YString("1")).ToDouble();
    // An infinite or NaN factor in the settings counts as 1.0, so only finite numbers are matched
    // to a choice.
    m_resizeIndex = YTexturedStyleConfiguration::ChoiceOfFactor(std::isfinite(resizeX) ? resizeX : 1.0);
    m_resizeSelector->SetSelectedValue(YValueRef<int32_t>(&m_resizeIndex), false);

    // YEditorMode may hold a value outside the three choices; the clamp affects only what is
    // shown, not the global.
    m_editorModeSelector->SetSelectedValue(YValueRef<int32_t>(std::clamp(YEditorMode, 0, 2)), false);
}

// Rebuilds the scheme list for the selected style: loads the style's presets, makes an image for
// each, replaces the items, and selects the earlier index again as far as the new list allows. The
// images are gathered first, so the selector is emptied only when its new contents are ready.
void YStyleWizard::UpdateColorSchemes()
{
    std::vector<YContent> schemes;
    const int32_t style = m_styleSelector->GetSelectedIndex();
    if (style >= 0 && style < m_styleNames.GetCount())
    {
        m_stylePresets.SetStyle(m_styleNames.GetAt(style));
        m_stylePresets.LoadPresetsFile(false, nullptr);
        YXmlItemIterator presets(&m_stylePresets.Root, YString("preset"));
        // Presets are counted first, up to the limit, then fetched by index: of 12 presets the
        // first 8 are shown.
        int32_t count = 0;
        while (presets.Next() != nullptr && count < kMaximumSchemes)
            ++count;
        for (int32_t i = 0; i < count; ++i)
        {
            YXmlItem preset("preset");
            m_stylePresets.GetPresetItem(i, preset);
            YContent content;
            m_stylePresets.MakePresetImage(preset, content);
            schemes.push_back(content);
        }
    }
    // Has to be read before the items are removed, since it refers to the old list.
    const int32_t selected = m_colorSchemeSelector->GetSelectedIndex();
    m_colorSchemeSelector->RemoveAllItems();
    for (const YContent& scheme : schemes)
        m_colorSchemeSelector->AddItem(scheme);
    // A style without presets still gets one entry, which also keeps the upper bound of the clamp
    // below from falling under 0.
    if (m_colorSchemeSelector->GetItemCount() == 0)
        m_colorSchemeSelector->AddItem(TextOf(YTranslate(YString("Default color scheme"))));
    // With 5 selected before and 3 schemes now, index 2 is chosen; no selection, -1, becomes 0.
    m_colorSchemeSelector->SetSelectedValue(
        YValueRef<int32_t>(std::clamp(selected, 0, m_colorSchemeSelector->GetItemCount() - 1)), false);
}

// Handles both selectors of the style page. The scheme is written to the settings only after
// UpdateColorSchemes, because the rebuild may have changed the selected index.
void YStyleWizard::OnStyleChange(YOnNotifyParams*)
{
    const int32_t style = m_styleSelector->GetSelectedIndex();
    // With no valid selection the style already named in the settings stays.
    if (m_styleNames.GetCount() > 0 && style >= 0 && style < m_styleNames.GetCount())
        m_settings.SetAttribute(YString("Style"), m_styleNames.GetAt(style));
    UpdateColorSchemes();
    m_settings.SetAttributeInt(YString("SetDefaultColors"), 1);
    m_settings.SetAttributeInt(YString("ColorScheme"),
                               std::max(0, m_colorSchemeSelector->GetSelectedIndex()));
    ApplySettings();
}

// The thresholds are percentages, so an entry of 120 gives a factor of 1.2, applied equally to
// both directions. The clamp keeps the index within the nine choices.
void YStyleWizard::OnResizeChange(YOnNotifyParams*)
{
    const double factor = YTexturedStyleConfiguration::kThresholds[std::clamp(m_resizeIndex, 0, 8)] * 0.01;
    m_settings.SetAttribute(YString("ResizeX"), factor);
    m_settings.SetAttribute(YString("ResizeY"), factor);
    ApplySettings();
}

// Does not call ApplySettings: the mode takes effect through the global. It is also kept in
// m_settings, so a later style or size change passes on the current mode and not the one the
// wizard started with.
void YStyleWizard::OnEditorModeChange(YOnNotifyParams*)
{
    YEditorMode = std::clamp(m_editorModeSelector->GetSelectedIndex(), 0, 2);
    m_settings.SetAttribute(YString("EditorMode"), YString(YWindowsStyles::EditorModeName(YEditorMode)));
}

// Controls of different kinds share a value, so a change made in one has to be shown by the
// others; the control that was moved is refreshed along with them.
void YStyleWizard::OnDemoValueChange(YOnNotifyParams*)
{
    for (YControl* control : m_demoControls)
        control->Actualise();
}

// Loads the complete settings into the style and initializes it again, then lays out the windows.
// The owner is told before the style changes and recomputes window sizes only after Initialize,
// when the new settings are in force. Without an owner, Initialize receives null and only the
// wizard's own layout is recomputed.
void YStyleWizard::ApplySettings()
{
    YStyle* style = WizardStyle();
    if (style == nullptr)
        return;
    YWindowsStyles* owner = style->GetOwner();
    if (owner != nullptr)
        owner->PrepareStyleChange(style);
    style->LoadSettings(m_settings);
    style->Initialize(owner);
    // Set again on each change, before the layout below, because the wizard's size may differ
    // under the new style.
    Flags.Set(MoveToScreenCenter);
    if (owner != nullptr)
        owner->RecomputeWindowSizes(style);
    else
        RecomputeLayout();
}
