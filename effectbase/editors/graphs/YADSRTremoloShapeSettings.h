// YADSRTremoloShapeSettings: the window that edits an ADSR's tremolo: depth, rate, fade-in, tempo sync,
// the stages it runs in, its random phase and the shape of one period.
#pragma once

#include "gui/controls/YControl.h"

class YADSR;
class YADSREditor;
class YSignalGeneratorEditor;

// A modeless window "Tremolo settings", owned by the ADSR editor's window from its construction, whose
// panel "Settings" holds "Depth", "TremoloRate", "TremoloFadeIn" (which also run the ADSR editor's change
// handler; knobs three to a row for control kind 1, a row each otherwise), "TempoSync" and three check
// boxes, and whose client is a signal generator editor "TremoloShape" over the ADSR's tremolo shape.
// Changes reach the ADSR at once (YADSR::Update). The ADSR and the editor outlive the window. Main thread.
class YADSRTremoloShapeSettings : public YWindow
{
public:
    YADSRTremoloShapeSettings(YADSREditor* editor, YADSR& adsr, int32_t controlKind);
    ~YADSRTremoloShapeSettings() override;

    YSignalGeneratorEditor* GetShapeEditor() const { return m_shape; }
    void OnSettingChange(YOnNotifyParams* params);

private:
    YADSR& m_adsr;
    YSignalGeneratorEditor* m_shape = nullptr;
    // The check boxes' bytes: in decay stage, in release stage, random phase.
    char m_flags[3] = {0, 0, 0};
};
