// YBandSettingsWindow: the window that edits one equalizer band through ordinary controls, with YValueQ,
// the value of a band's Q.
#pragma once

#include "core/containers/YStringList.h"
#include "dsp/equalizer/YEqualizerBase.h"
#include "gui/controls/YControl.h"
#include "gui/files/YClipboardManagerT.h"
#include "gui/widgets/YDialogHelpers.h"
#include "values/YValueNumber.h"

#include <vector>

class YButton;
class YEqualizerEditor;

namespace YEqualizer
{
// A band's Q position (0..1, the bandwidth growing with it) shown and typed as the engineering Q:
// Q = 20 - 19.95 q^0.25 with two decimals; typed Q is kept in 0.05..20 and mapped back.
class YValueQ : public YValueNumber<double, double, 0, 0>
{
public:
    explicit YValueQ(YEqualizerBandPoint& band);
    YString FormatText() override;
    bool ParseText(const YString& text) override;

private:
    YEqualizerBandPoint& m_band;
};

// The band window "EqBandSettings": type buttons on the left (Peak; Low/High-shelf; Low/High-pass;
// the 6 dB passes; Band-pass/Notch), a "General" panel (Invert gain, Frequency, Q, Gain, Order) and a
// "Harmonics" panel (Linear, Depth, Semitones, Maximal count, the 16 switches), copy and paste of the
// band in the caption (the clipboard manager "EqBand", "Equalizer band", ".yeqb") and OK. Every control
// carries tag 0 = the band index, the type buttons tag 1 = their type, the parameter controls tag 2 = their
// automation kind. Edits go into the band record and through the equalizer part's refresh and automation. The
// band and the part outlive the window. Main thread.
class YBandSettingsWindow : public YWindow
{
public:
    YBandSettingsWindow(YEqualizerBandPoint& band, YEqualizerEditor& part, int bandIndex);
    ~YBandSettingsWindow() override;

    // Type button texts and pictures, the current type without a button background, the Order, Gain
    // and Q controls enabled by the band's type; lays the window out again.
    void UpdateTypeButtons();
    // Every value control shows the band again.
    void ActualiseValues();

    void OnTypeButtonClick(YOnClickParams* params);
    void OnTypeButtonDoubleClick(YOnClickParams* params);
    void OnInvertGain(YOnItemParams<YCaptionButton*>* params);
    void OnBandPasted(YOnNotifyParams* params);
    void OnOrderChanged(YOnNotifyParams* params);
    void OnLinearClick(YOnItemParams<YCaptionButton*>* params);

    YEqualizerBandPoint& band;
    YEqualizerEditor& part;
    const int bandIndex;
    YDialogButtons buttons;
    YButton* typeButtons[9] = {};
    std::vector<YControl*> valueControls;
    YControl* orderControl = nullptr;
    YControl* gainControl = nullptr;
    YControl* qControl = nullptr;
    YStringList orderTexts;
    YClipboardManagerT<YEqualizerBandPoint> clipboard;

private:
    // A value control of the window's kind in the current layout, tagged and connected.
    YControl* AddValue(YControl* panel, const char* id, const char* label, YValue* value, int kind,
                       const char* help);
    void SetBandTags(YControl* control, int kind, int type = -1);
};
} // namespace YEqualizer
