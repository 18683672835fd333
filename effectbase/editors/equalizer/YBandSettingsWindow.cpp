// YBandSettingsWindow: building the band window, its type buttons and its handlers; YValueQ.
#include "effectbase/editors/equalizer/YBandSettingsWindow.h"

#include "effectbase/editors/equalizer/YEqualizerEditor.h"
#include "graphics/stml/YSTML.h"
#include "gui/controls/YContentSTML.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/widgets/values/YSwitcher.h"
#include "plugin/YEqualizerAutomationAdapter.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "values/YValueList.h"
#include "values/YValueUnits.h"

#include <cmath>
#include <memory>

namespace YEqualizer
{
namespace
{
// Builds the window that edits one equalizer band and keeps the band, the window's controls and
// the equalizer part in step. The value controls are bound to the band's own fields, so there is
// no separate copy to apply when the window closes. Change handlers tell the part, which refreshes
// its view and automation; those that can alter the type, the order or the whole band also call
// UpdateTypeButtons, because the button texts and the enabled controls depend on them.
constexpr int32_t kTextStyle = 24;

YContent BandLabel(const char* text)
{
    return YContent(YTranslate(YString(text)), kTextStyle);
}

// Clamps a band that came from the clipboard or a file before the filters see it.
void ClampBand(YEqualizerBandPoint& band)
{
    band.Clamp();
}
} // namespace

// --- YValueQ --------------------------------------------------------------------------------------------

YValueQ::YValueQ(YEqualizerBandPoint& band)
    : YValueNumber<double, double, 0, 0>(YValueRef<double>(&band.q), 0.0, 1.0)
    , m_band(band)
{
    // The value holds the position, not Q. By the formula in the header, 0.8746 to the power 0.25
    // is about 0.9671, and 20 - 19.95 * 0.9671 gives a Q of about 0.71.
    SetDefault(0.8746168546108518);
}

YString YValueQ::FormatText()
{
    return YEqualizerAutomationAdapter::GetQText(GetValue());
}

bool YValueQ::ParseText(const YString& text)
{
    double Q = 0.0;
    // Text that is no number leaves the band as it was.
    if (!ReadNumber(text, Q))
        return false;
    // The typed Q is turned back into a position before it is stored. The scale runs backwards: Q
    // 20 maps to position 0 and Q 0.05 to position 1.
    return SetCommon(YEqualizerBandPoint::PositionFromQ(Q), false);
}

// --- The window ------------------------------------------------------------------------------------------

YBandSettingsWindow::YBandSettingsWindow(YEqualizerBandPoint& band_, YEqualizerEditor& part_, int bandIndex_)
    : YWindow(nullptr, YString("EqBandSettings"),
              YStringFormatter(YTranslate(YString("Band {0} settings"))).AppendInteger(bandIndex_ + 1), 1)
    , band(band_)
    , part(part_)
    , bandIndex(bandIndex_)
{
    SetHelp(YTranslate(YString(
        "<name>Band settings window</name> contains settings for the particular band and can be displayed by "
        "right-clicking on a band or from a band list (if provided). On the left side you can see list of "
        "available filters, click on one to select it. On the right side, additional options and features "
        "are available.")));
    // A kind of 0 or more set on the part wins; a negative one falls back to the global editor
    // mode. AddValue makes the same choice, and the two must agree, or the grids below would be
    // set up for another kind of control than the one added.
    const int32_t kind = part.valueControlKind >= 0 ? part.valueControlKind : YEditorMode;
    const bool knobs = kind == int32_t(YEditorModeKind::Knobs);

    clipboard.Setup(&band, &YEqualizerBase::StoreBand, YString("EqBand"), YString("Equalizer band"),
                    YString("yeqb"), YString(), YString(), true);
    clipboard.Validate = &ClampBand;
    clipboard.AddButtons(this, true, false);
    clipboard.OnChange.AddHandler(this, &YBandSettingsWindow::OnBandPasted);

    // The type column.
    auto* column = new YPanel(this, YString("bandtype"));
    column->ControlType = int32_t(YControlType::NoBackground);
    column->MinimalClientSize.x = 100;
    (new YLayoutLeft(this))->AddControl(column);
    new YLayoutOccupyBorder(this, 4, 0, 0, 0);
    auto* rows = new YLayoutVertical(column);
    YControl* row = nullptr;
    for (int t = 0; t < 9; ++t)
    {
        const auto type = YAudioFilters::FilterType(t);
        // Type 0 opens a row whatever the selector says, so `row` is never null when the first
        // button is created.
        if (t == 0 || YAudioFilters::FilterTypeStartsSelectorRow(type))
        {
            row = new YPanel(column, YString::FromInteger(t));
            row->ControlType = int32_t(YControlType::NoBackground);
            new YLayoutHorizontal(row);
            rows->AddControl(row);
        }
        auto* button = new YButton(row, YString());
        button->MinimalClientSize.y = 35;
        // Tag 1 holds the type, which lets all nine buttons share one click handler; 4 is the
        // automation kind of a type change.
        SetBandTags(button, 4, t);
        button->OnClick.AddHandler(this, &YBandSettingsWindow::OnTypeButtonClick);
        button->OnDoubleClick.AddHandler(this, &YBandSettingsWindow::OnTypeButtonDoubleClick);
        // The last layout of the row is the horizontal one created together with it.
        row->Layouts.back()->AddControl(button);
        typeButtons[t] = button;
    }

    // The General panel.
    auto* general = new YPanel(this, YString("settings"), true);
    general->SetCaption(YString("General"), int32_t(YCaptionType::Normal));
    general->SetHelp(YTranslate(YString(
        "<name>General panel</name> contains standard filter settings such as frequency or Q. Most of these "
        "values are available directly from the band graph, but it may be necessary to use these controls "
        "for more accurate or textual access.")));
    (new YLayoutTop(this))->AddControl(general);
    // Knobs are laid out in six columns, the other control kinds in two.
    new YLayoutGrid(general, knobs ? 6 : 2, 0);
    auto* invert =
        new YCaptionButton(YString("InvertGain"), YContent(YString("Invert gain"), kTextStyle), false);
    invert->help = YTranslate(
        YString("<name>Invert gain</name> inverts the gain of the band, e.g. makes -6dB from +6dB."));
    invert->tags.SetValue(0, bandIndex);
    invert->OnClick.AddHandler(this, &YBandSettingsWindow::OnInvertGain);
    general->AddCaptionButton(invert);

    auto* frequency =
        new YValueFrequencyLog(YValueRef<double>(&band.x), YEqualizerBase::MinX, YEqualizerBase::MaxX);
    // The reset frequencies spread the bands evenly along x in steps of 3/7: band index 0 resets
    // to about MinX + 0.43 and index 6 to MinX + 3.
    frequency->SetDefault(YEqualizerBase::MinX + 3.0 * (bandIndex + 1) / 7.0);
    AddValue(
        general, "freq", "Frequency", frequency, 1,
        "<name>Frequency</name> defines band central frequency, which has different meaning depending of "
        "filter type.");
    // A null label makes AddValue use the untranslated caption "Q". The returned control is kept
    // so that UpdateTypeButtons can disable it for types without a Q.
    qControl =
        AddValue(general, "Q", nullptr, new YValueQ(band), 3,
                 "<name>Q</name> defines bandwidth. Note that Q is an engineering term and the higher it "
                 "is, the lower the bandwidth. Therefore our implementation is trying to be more "
                 "user-friendly, and by increasing the value (thus to the right), the bandwidth is "
                 "increased as well. The editor still displays the Q value correctly.");
    auto* gain = new YValueNumber<double, double, 0, 0>(YValueRef<double>(&band.y), -24.0, 24.0);
    gain->SetDefault(0.0);
    gain->SetFormat(YString("{+0.2} dB"));
    gainControl =
        AddValue(general, "Gain", "Gain", gain, 2,
                 "<name>Gain</name> defines how the particular frequencies are amplified or attenuated. "
                 "This parameter is used only by peak and shelf filters.");
    // With knobs the labelled Order switcher needs a new two-column grid after the six-column one;
    // otherwise the two-column grid above simply continues.
    if (knobs)
        new YLayoutGrid(general, 2, 0);
    // The stored order counts from 0: order 0 reads "12 dB/oct", order 1 "24 dB/oct" and order 9
    // "120 dB/oct". The value type refers to the texts by reference, so they are kept in a window
    // member and not in a local that would end with the constructor.
    for (int i = 0; i < 10; ++i)
        orderTexts.Add(YStringFormatter(YString("{0} dB/oct")).AppendInteger(12 * (i + 1)));
    using OrderValue = YValueList<YString, const YStringList&, int>;
    auto* order = new OrderValue(orderTexts, YValueRef<int32_t>(&band.order), 10);
    // The list takes the band's order as its default; the reset value is the first slope.
    order->SetDefault(0);
    order->SetName(YString("Order"));
    auto* switcher = new YSwitcher(general, YString("Order"), order, OwnsValue, true);
    general->AddLabeledControl(BandLabel("Order"), switcher);
    switcher->SetHelp(YTranslate(YString(
        "<name>Order</name> can potentially duplicate some of the filters creating steeper ones. By default, "
        "the order is 12 dB/oct using 2-pole filters. By specifying 24 dB/oct the plugin uses 4-pole filters "
        "instead etc.")));
    // Kind -1 leaves tag 2 off, so the switcher carries the band index but no automation kind.
    SetBandTags(switcher, -1);
    // The order appears in the type button texts, so this control goes through the window's own
    // handler, while those made by AddValue report straight to the part.
    switcher->OnChange.AddHandler(this, &YBandSettingsWindow::OnOrderChanged);
    // The switcher is not made by AddValue, so it is listed by hand; otherwise ActualiseValues
    // would pass it over.
    valueControls.push_back(switcher);
    orderControl = switcher;

    new YLayoutOccupyBorder(this, 0, 4, 0, 0);

    // The Harmonics panel.
    auto* harmonics = new YPanel(this, YString("Harmonics"), true);
    // Both panel captions stand as they are; the "Harmonics" label of the switch grid is translated.
    harmonics->SetCaption(YString("Harmonics"), int32_t(YCaptionType::Normal));
    harmonics->SetHelp(YTranslate(YString(
        "<name>Harmonics panel</name> contains parameters of harmonics - cloned bands created at defined "
        "higher frequencies. This is often useful to remove natural noises, which usually bring some "
        "harmonics with them etc.")));
    harmonics->MinimalClientSize.x = 450;
    (new YLayoutTop(this))->AddControl(harmonics);
    new YLayoutGrid(harmonics, knobs ? 6 : 2, 0);
    // The button is bound to the band's flag, which is why OnLinearClick does not set it.
    auto* linear = new YCaptionButton(YString("Linear"), YContent(YTranslate(YString("Linear")), kTextStyle),
                                      true, YValueRef<bool>(&band.harmonicsLinear));
    linear->help = YTranslate(YString(
        "<name>Linear button</name> enables the linear harmonics spacing. When the band frequency is say "
        "100Hz, then in the default logarithmic mode the harmonics are 200Hz, 400Hz, 800Hz etc. This is "
        "suitable, because the filters themselves are logarithmic, however harmonics generated by physical "
        "instruments are not spaced this way, but rather 200Hz, 300Hz, 400Hz, 500Hz etc. In linear mode the "
        "harmonics work this way, but note that then there is only a limited set of harmonics and Q is "
        "modified to approximate a reasonable behaviour, which is not always possible."));
    linear->tags.SetValue(0, bandIndex);
    linear->OnClick.AddHandler(this, &YBandSettingsWindow::OnLinearClick);
    harmonics->AddCaptionButton(linear);
    auto* depth = new YValuePercents(YValueRef<double>(&band.harmonicsDepth), -1.0, 1.0);
    depth->SetDefault(0.0);
    AddValue(
        harmonics, "Depth", "Depth", depth, 5,
        "<name>Depth</name> defines gain of the created harmonics. With maximum depth, all harmonics will "
        "have the same gain as the original band. Lower value makes higher harmonics have lower gain. "
        "Negative depth may even make one have positive and the other negative gain and is particulary "
        "useful for creative effects.");
    auto* semitones =
        new YValueNumber<double, double, 0, 0>(YValueRef<double>(&band.harmonicsSemitones), 1.0, 48.0);
    semitones->SetDefault(12.0);
    AddValue(
        harmonics, "Semitones", "Semitones", semitones, 6,
        "<name>Semitones</name> defines frequency of the harmonics. For example if the band is at 100Hz "
        "and number of semitones is 12 (default), then the first harmonic will be at 200Hz (12 semitones "
        "higher), second at 400Hz etc., thus logarithmically spaced harmonics. When linearily spaced "
        "harmonics are enabled, this merely changes the ratio between them. In this mode, 100Hz is "
        "followed by 200Hz, 300Hz, 400Hz, 500Hz etc.");
    auto* count = new YValueNumber<int, int, 1, 0>(YValueRef<int>(&band.harmonicsMaxCount), 1, 16);
    count->SetDefault(16);
    AddValue(harmonics, "maxcount", "Maximal count", count, -1,
             "<name>Maximal count</name> defines maximum number of harmonics created.");
    // As in the General panel, the labelled grid of switches gets two columns of its own after the
    // knobs.
    if (knobs)
        new YLayoutGrid(harmonics, 2, 0);
    auto* grid =
        new YCheckGrid(harmonics, YString("Harmonics"), {YEqualizerBandPoint::HarmonicSwitchCount, 1}, false);
    // The single row of cells points straight into the band's switches, cell i at harmonicOn[i],
    // so the band must stay at its address while the window exists.
    for (int i = 0; i < YEqualizerBandPoint::HarmonicSwitchCount; ++i)
        grid->cells[0][size_t(i)] = &band.harmonicOn[i];
    harmonics->AddLabeledControl(BandLabel("Harmonics"), grid);
    grid->SetHelp(
        YTranslate(YString("<name>Harmonics grid</name> is useful to manually turn on/off particular "
                           "harmonics.")));
    SetBandTags(grid, -1);
    grid->OnChange.AddHandler(&part, &YEqualizerEditor::OnBandControlChanged);

    new YLayoutOccupyBorder(this, 0, 4, 0, 0);
    YDialogButtons::Create(buttons, this, false);
    // This comes last because it touches all nine type buttons and the kept Order, Gain and Q
    // controls, and it ends by computing the layout.
    UpdateTypeButtons();
}

YBandSettingsWindow::~YBandSettingsWindow() = default;

// A negative kind or type leaves its tag unset, which keeps "no type" apart from type 0.
// SetBandTags(button, 4, 0) sets tags 0, 1 and 2, while SetBandTags(switcher, -1) sets only tag 0.
void YBandSettingsWindow::SetBandTags(YControl* control, int kind, int type)
{
    control->Tags.SetValue(0, bandIndex);
    if (type >= 0)
        control->Tags.SetValue(1, type);
    if (kind >= 0)
        control->Tags.SetValue(2, kind);
}

// Creates the control through the panel, then tags it, connects it to the part and lists it for
// ActualiseValues. The result is null if the panel makes no control for this mode, so callers that
// keep it must check before use.
YControl* YBandSettingsWindow::AddValue(YControl* panel, const char* id, const char* label, YValue* value,
                                        int kind, const char* help)
{
    const int32_t mode = part.valueControlKind >= 0 ? part.valueControlKind : YEditorMode;
    value->SetName(YString(id));
    const YContent caption = label != nullptr ? BandLabel(label) : YContent(YString("Q"), kTextStyle);
    YControl* control = panel->AddValueControl(mode, caption, YString(id), value, OwnsValue);
    if (control == nullptr)
    {
        // OwnsValue hands the value to the control. With no control there is no owner, so the
        // value is deleted here.
        delete value;
        return nullptr;
    }
    control->SetHelp(YTranslate(YString(help)));
    SetBandTags(control, kind);
    control->OnChange.AddHandler(&part, &YEqualizerEditor::OnBandControlChanged);
    valueControls.push_back(control);
    return control;
}

void YBandSettingsWindow::UpdateTypeButtons()
{
    for (int t = 0; t < 9; ++t)
    {
        const auto type = YAudioFilters::FilterType(t);
        // The stored order counts from 0 and the text function is given a count from 1: a band at
        // order 1 passes 2.
        const YString text = YAudioFilters::GetFilterTypeDisplayText(type, band.order + 1, YString("<p><i>"));
        auto document = std::make_unique<YSTML>(YString("<tr><td autosize=1><img number=0><td><b>") + text);
        // A picture of zero width counts as absent, and the document then keeps only its text.
        if (part.typeImages[t].GetSize().x > 0)
            document->SetImage(0, &part.typeImages[t]);
        YContent content;
        YSetContentSTMLObject(content, std::move(document));
        typeButtons[t]->SetContent(content);
        typeButtons[t]->SetBackground(t != int(band.type));
    }
    // Only the enabled state changes here. The band's order, gain and Q keep their values, so they
    // are still there when a type that uses them is chosen again. The null checks for Gain and Q
    // cover a control that AddValue could not make.
    if (orderControl != nullptr)
        orderControl->SetEnabled(YAudioFilters::FilterTypeHasOrder(band.type));
    if (gainControl != nullptr)
        gainControl->SetEnabled(YAudioFilters::FilterTypeHasGain(band.type));
    if (qControl != nullptr)
        qControl->SetEnabled(YAudioFilters::FilterTypeHasQ(band.type));
    // The new texts can need more or less room than the old ones, so the layout is computed after
    // all contents are set.
    RecomputeLayout();
}

// The list holds no null entries, since AddValue returns before listing a control that was not
// made.
void YBandSettingsWindow::ActualiseValues()
{
    for (YControl* control : valueControls)
        control->Actualise();
}

void YBandSettingsWindow::OnTypeButtonClick(YOnClickParams* params)
{
    auto* sender = static_cast<YControl*>(params->sender);
    YTagBase* type = sender != nullptr ? sender->Tags.Find(1) : nullptr;
    if (type == nullptr)
        return;
    // The tag was written by the constructor's loop, so it is one of the types 0 to 8. The band
    // must have its new type before the part refreshes and the automation is synchronised below,
    // as both work from the band.
    band.type = YAudioFilters::FilterType(int(type->GetValue()));
    for (int i = 0; i < YEqualizerBase::BandCount; ++i)
        part.RefreshBandControls(i);
    // The click parameters are of another type than the automation sync takes, so a notification
    // is built around the same button, whose tags give the band index and the kind.
    YOnNotifyParams notify;
    notify.sender = sender;
    part.SyncBandAutomation(&notify);
    part.RefreshAllControls();
    // Moves the highlight to the new type and enables the controls that apply to it.
    UpdateTypeButtons();
}

void YBandSettingsWindow::OnTypeButtonDoubleClick(YOnClickParams*)
{
    // Closes the window with result 1. The type is not set here; that is the work of
    // OnTypeButtonClick.
    CloseWindow(1);
}

void YBandSettingsWindow::OnInvertGain(YOnItemParams<YCaptionButton*>*)
{
    // The gain range is symmetric, -24 to 24 dB, so an inverted gain stays within it: 6 becomes
    // -6.
    band.y = -band.y;
    // Negating 0.0 gives -0.0, which could show up as a minus sign in the gain text; a magnitude
    // below 1e-20 becomes plain 0.0.
    if (std::fabs(band.y) < 1e-20)
        band.y = 0.0;
    for (int i = 0; i < YEqualizerBase::BandCount; ++i)
        part.RefreshBandControls(i);
    // Null is passed because the change came from a caption button and not from one of the tagged
    // value controls.
    part.OnBandChanged(nullptr);
}

void YBandSettingsWindow::OnBandPasted(YOnNotifyParams*)
{
    // A paste replaces the band's fields without going through their controls, so the views are
    // refreshed before the part is told of the change.
    for (int i = 0; i < YEqualizerBase::BandCount; ++i)
        part.RefreshBandControls(i);
    part.OnBandChanged(nullptr);
    // The pasted band can bring another type and order, which changes the button texts, the
    // highlight and the enabled controls.
    UpdateTypeButtons();
}

void YBandSettingsWindow::OnOrderChanged(YOnNotifyParams* params)
{
    // The part handles the change first, as for any other value control; the slope shown on the
    // type buttons follows.
    part.OnBandControlChanged(params);
    UpdateTypeButtons();
}

void YBandSettingsWindow::OnLinearClick(YOnItemParams<YCaptionButton*>*)
{
    // The flag is already bound to the button, so only the part needs to hear of the change.
    part.OnBandChanged(nullptr);
}
} // namespace YEqualizer
