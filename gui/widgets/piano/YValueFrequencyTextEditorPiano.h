// YValueFrequencyTextEditorPiano: the strip with a tuning and a piano in the typed entry of frequencies.
#pragma once

#include "gui/widgets/YPanel.h"
#include "values/YValueUnits.h"

class YEditTextDialog;
class YPiano;
class YKnob;

// Added to a frequency's typed-entry dialog (in its "Container"): a key click writes the key's frequency
// ("%.04f", twelve keys an octave, key 69 at the tuning) into the dialog's "Editor"; building the strip
// and restoring its state mark the key nearest the typed frequency. The tuning (400 .. 480 Hz, 440 Hz)
// is the strip's own value. Main thread.
class YValueFrequencyTextEditorPiano : public YContainer
{
public:
    YValueFrequencyTextEditorPiano(YEditTextDialog& dialog, double lowestHz, double highestHz);
    ~YValueFrequencyTextEditorPiano() override;

    // Writes the marked key's frequency into the dialog's field.
    void OnPianoClick(YOnClickParams* params);
    // Marks the key nearest the field's number (a text without a finite leading number counts as 0),
    // clamped to 20 .. 20000 Hz and to keys 0 .. 127, and scrolls it into view.
    void SyncPiano();
    void LoadState(YXmlItem& item) override;

    double lowestHz;
    double highestHz;
    YEditTextDialog& dialog;
    YPiano* piano = nullptr;
    double tuningHz = 440.0;
    YValueFrequency tuning;
    // The "Tuning" knob left of the piano; it refers to the tuning without owning it.
    YKnob* tuningKnob = nullptr;
};

// YInstallFrequencyEntryPiano (declared with the typed-entry dialog, YEditTextDialog.h) installs the strip.
