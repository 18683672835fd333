// YMeters::YMeterBase and its kinds: the data of the bar meters and time graphs that show a source.
#pragma once

#include "core/YMeterAtomic.h"
#include "core/containers/YList.h"
#include "core/events/YEventTarget.h"
#include "effectbase/meters/YMeters.h"
#include "graphics/YColor.h"
#include "gui/controls/YControlEvents.h"
#include "gui/graphs/YArrayGraphT.h"
#include "gui/widgets/YBarMeter.h"
#include "text/strings/YString.h"

#include <cstdint>

struct YStoreContext;
class YButton;
class YControl;
class YGraphEditor;

// What meters and time graphs share: the source they show (not owned), their names, groups and description,
// the channel count, the shown flag (part of the current configuration), the visible flag (the user's) and
// the drawing order. The control or graph layer that paints them hangs on the seam of Update; here they are
// data, so the computations run and are tested without a screen.
//
// Main thread, except IsShown and IsVisible, which the audio thread reads through the activity tests.
class YMeters::YMeterBase : public YEventTarget
{
public:
    explicit YMeterBase(YSource* source, const YString& name = YString());
    ~YMeterBase() override;

    // Records the channel count.
    virtual void Prepare(int channels, double sampleRate);
    // Applies the settings to the control or graph layer; the data kinds have none.
    virtual void Update();
    // The user's visibility.
    virtual void SetVisible(bool visible);
    // Meter: the source's Reset; time graph: the source's ResetHistory.
    virtual void Reset() = 0;
    // The source's text of a value.
    virtual YString GetValueText(double value) const;
    // Stores or loads the settings through the context.
    virtual void Store(YStoreContext& context) = 0;

    YMeters* GetOwner() const { return owner; }
    void SetOwner(YMeters* meters) { owner = meters; }
    YSource* GetSource() const { return source; }
    const YString& GetName() const { return name; }
    void SetName(const YString& text) { name = text; }
    // Groups separated by ",".
    const YString& GetGroups() const { return groups; }
    void SetGroups(const YString& text) { groups = text; }
    const YString& GetDescription() const { return description; }
    void SetDescription(const YString& text) { description = text; }
    int GetChannelCount() const { return channelCount; }
    bool IsShown() const { return shown; }
    void SetShown(bool on) { shown = on; }
    bool IsVisible() const { return visible; }
    int GetOrder() const { return order; }
    void SetOrder(int value) { order = value; }

    YMeterBase(const YMeterBase&) = delete;
    YMeterBase& operator=(const YMeterBase&) = delete;

protected:
    YMeters* owner = nullptr;
    YSource* source;
    YString name;
    YString groups;
    YString description;
    int32_t channelCount = MaxChannels;
    YMeterAtomic<bool> shown{true};
    YMeterAtomic<bool> visible{true};
    int32_t order = 0;
};

// A meter: shows the current readings of its source.
class YMeters::YMeter : public YMeterBase
{
public:
    using YMeterBase::YMeterBase;

    // The source's Reset.
    void Reset() override;
    // With settings, the source stores into (or loads from, when present) the sub-item "Source".
    void Store(YStoreContext& context) override;
    // The meter's control made in `parent` (owned by the control tree); none here.
    virtual YControl* CreateControl(YControl* /*parent*/) { return nullptr; }
    virtual YControl* GetControl() const { return nullptr; }
    // The readings into the control (the panel's periodic update); nothing here.
    virtual void Refresh() {}
    // Forgets the control, so that it no longer refers to this meter; nothing here.
    virtual void DetachControls() {}
};

// The bar meter: one bar per reading with a value range and a held marker, in two or three colours split
// at the colour boundaries (positions 0 .. 1 on the bar). Its readout is the text of the maximum since
// reset.
//
// Its control (made by CreateControl, owned by the control tree) holds an optional name label, the value
// box "Content" and one YBarMeter "Channel<r>" per reading; the bars paint the ranges this meter owns, so
// DetachControls must run before the meter is deleted while the control lives on. Main thread.
class YMeters::YMeterClassic : public YMeter
{
public:
    static constexpr int MaxReadings = 8;
    static constexpr int PixelsPerReading = 50; // along the direction in which the bars lie side by side
    static constexpr int MinimalControlSize = 100;
    static constexpr int LineHeight = 16; // the name label's and the value box's least height

    YMeterClassic(YSource* source, const YString& name = YString());
    ~YMeterClassic() override;

    // The source's FormatValue of its GetMaxValue.
    YString GetReadoutText() const;

    // An unframed panel named by the meter in `parent`, with BuildControl's contents; owned by the tree.
    YControl* CreateControl(YControl* parent) override;
    // The label (when the name is not empty), the value box and one bar per reading of the source.
    void BuildControl(const YString& name);
    // Shows or hides the control by the shown flag, sizes it to 50 pixels per visible reading (at least
    // 100), shows the bars below the channel count and hands the colour boundaries to the ranges.
    void Update() override;
    // From the panel's periodic update: the readings into the ranges and the maximum into the value box.
    void Refresh() override;
    // The position a transformed reading takes on the bar; the identity for every kind.
    virtual double TransformForDisplay(double x) const { return x; }
    // Reading r's value range covers 0..value and its held range the single position held.
    virtual void SetValues(int reading, double value, double held);
    // A click on the value box: with Command held only this meter resets, otherwise every meter.
    void OnMeterClick(YOnClickParams* params);
    // Takes the ranges out of the bars and forgets the controls (the bars may outlive this meter).
    void DetachControls() override;

    YControl* GetControl() const override;
    YBarMeter* GetBar(int reading) const
    {
        return reading >= 0 && reading < MaxReadings ? bars[reading] : nullptr;
    }
    YButton* GetValueBox() const { return valueBox; }
    YBarMeter::Range2Colors& GetValueRange2(int reading) { return values2[reading]; }
    YBarMeter::Range2Colors& GetHeldRange2(int reading) { return held2[reading]; }
    YBarMeter::Range3Colors& GetValueRange3(int reading) { return values3[reading]; }
    YBarMeter::Range3Colors& GetHeldRange3(int reading) { return held3[reading]; }

    // Raised by a right-click on the value box or a bar (the view opens its pop-up menu).
    YOnClickEvent OnMeterRightClick;

    bool TwoColorMode = true;
    bool ThreeColorMode = false;
    double LowerBoundary = 0.5;
    double UpperBoundary = 8.0 / 9.0;
    // The panel's settings the control is built with: bars horizontal, the value box shown.
    bool Horizontal = false;
    bool ShowValueText = true;
    // Answers whether the Command key is held at a click (the window system's, when null).
    bool (*CommandKeyHeld)() = nullptr;

protected:
    // Sets the colour indexes and own colours of the ranges: the two colours 1 and 2, the three colours
    // 1, 3 and 2, own colours unused (alpha 0). The kinds set their own in SetValues.
    void SetRangeColors();
    // Reading r's value and held ranges take the style colours `first`, `second` (and the own colours'
    // alpha 0, so that the style colours apply).
    void SetColors2(int reading, int32_t first, int32_t second);
    // The same for the three-colour ranges.
    void SetColors3(int reading, int32_t first, int32_t second, int32_t third);
    // Asks reading r's bar (when there is one) to paint again.
    void InvalidateBar(int reading);

private:
    class YMeterPanel;
    void RightClicked(YOnClickParams* params);

    YMeterPanel* control = nullptr;
    YBarMeter* bars[MaxReadings] = {};
    YBarMeter::Range2Colors values2[MaxReadings];
    YBarMeter::Range2Colors held2[MaxReadings];
    YBarMeter::Range3Colors values3[MaxReadings];
    YBarMeter::Range3Colors held3[MaxReadings];
    YButton* valueBox = nullptr;
};

// Bars hanging from the top (reductions).
class YMeters::YMeterFromTop : public YMeterClassic
{
public:
    using YMeterClassic::YMeterClassic;

    // The value range runs from value + 0.01 to 1.01 and the held range stands at held + 0.01, in the
    // style colours 2 and 1 (three colours: 2, 4, 1).
    void SetValues(int reading, double value, double held) override;
};

// Bars growing from a zero position on the bar, up or down.
class YMeters::YMeterFromZero : public YMeterClassic
{
public:
    using YMeterClassic::YMeterClassic;

    // The zero position becomes the source's floor value and the colour boundaries lie half way between
    // it and the ends (zero / 2 and 1 - zero / 2); then the classic Update.
    void Update() override;
    // Three colours only (2, 1, 2): the value range runs from the zero position to the value (0.01 short
    // of it) and the held range stands at held. The two-colour ranges are left alone.
    void SetValues(int reading, double value, double held) override;

    double ZeroPosition = 0.0; // on the 0 .. 1 bar
};

// The stereo width bar.
class YMeters::YMeterStereo : public YMeterClassic
{
public:
    using YMeterClassic::YMeterClassic;

    // The classic ranges, with the three colours 3, 4 and 2.
    void SetValues(int reading, double value, double held) override;
};

// A bar covering the interval between a lower and an upper value.
class YMeters::YMeterInterval : public YMeterClassic
{
public:
    using YMeterClassic::YMeterClassic;

    // The value range runs from lower to upper (in either mode); the held range is left alone.
    void SetValues(int reading, double lower, double upper) override;
};

// The crest factor bar (from the top).
class YMeters::YMeterCrest : public YMeterFromTop
{
public:
    using YMeterFromTop::YMeterFromTop;

    // As from the top, with the three colours 1, 3 and 2.
    void SetValues(int reading, double value, double held) override;
};

// A time graph: shows the source's history, one value per pixel, and sizes that history.
class YMeters::YTimeGraph : public YMeterBase
{
public:
    static constexpr int DefaultDrawMode = 18; // a 2-pixel line with a fill at opacity 100

    using YMeterBase::YMeterBase;

    // The source's ResetHistory.
    void Reset() override;
    // "Visible" (written as 0 only when hidden), "Alpha" (six decimals, removed at 0.8; loaded clamped
    // to 0 .. 1, NaN gives 0.8) and "Color" (RRGGBBAA; a text that is not six or eight hexadecimal digits
    // keeps the colour).
    void Store(YStoreContext& context) override;
    // Resizes the source's history to pixels, copies it and hands the copy to the layer (main thread,
    // under the history lock).
    virtual void SetLength(int pixels) = 0;
    // Adds the graph's layer to the editor (null takes it out of its editor).
    virtual void AttachToEditor(YGraphEditor* editor);
    // The settings into the layer: with metering enabled it shows while visible and shown, with the
    // opacity, colour, draw mode and the source's floor; with metering disabled it hides.
    void Update() override;
    // The layer that paints the copy of the history in the time-graph editor.
    YArrayGraphT<YArrayGraphFromListBase<float>>& GetLayer() { return layer; }

    static constexpr double DefaultAlpha = 0.8;

    float Alpha = float(DefaultAlpha);
    int32_t DrawMode = DefaultDrawMode;
    // The own colour of the layer; alpha 0 takes the style colour of the layer's index.
    YColor Color{255, 255, 255, 255};

protected:
    void StoreVisibilityAndAlpha(YStoreContext& context);

    YArrayGraphT<YArrayGraphFromListBase<float>> layer;
};

// The marker of the static write position in the time-graph view: a gradient five pixels wide that ends
// at the column where the graphs are written.
class YMeters::TimeGraphPosGraphType : public YGraph
{
public:
    TimeGraphPosGraphType();
    void Paint(YGraphEditor* editor, YDrawer& drawer) override;

    int32_t Position = 0;
};

// A one-line time graph and its copy of the history.
class YMeters::YTimeGraphSingle : public YTimeGraph
{
public:
    using YTimeGraph::YTimeGraph;

    void SetLength(int pixels) override;

    const YList<float>& GetHistoryCopy() const { return historyCopy; }
    int GetHistoryPosition() const { return historyPosition; }

private:
    YList<float> historyCopy;
    int32_t historyPosition = 0;
};

// A two-line time graph (the area between the lower and the upper history of an interval source).
class YMeters::YTimeGraphInterval : public YTimeGraph
{
public:
    // Interval sources only.
    YTimeGraphInterval(YSourceSingleValueInterval* source, const YString& name = YString());

    void SetLength(int pixels) override;

    const YList<float>& GetLowerCopy() const { return lowerCopy; }
    const YList<float>& GetUpperCopy() const { return upperCopy; }

private:
    YSourceSingleValueInterval* interval;
    YList<float> lowerCopy;
    YList<float> upperCopy;
};
