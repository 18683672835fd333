// YEffectEditorSide: the editor side of a plug-in object behind its editor seam: the editor window, the
// editors' controls for the loader, the envelope graph parameters and the active-presets panel.
#pragma once

#include "effectbase/YEffectEditorSeam.h"

#include <memory>

class YActivePresetsPanel;
class YAudioEffectPluginToAudioPluginAdapter;

// The seam of a YAudioEffectPluginToAudioPluginAdapter (see YEffectEditorSeam): made by the plug-in's
// CreateEditorSeam, owned by the plug-in object, which it works on (not owned; it outlives this object).
// It keeps the active-presets panel, made on first use by the editor build, until it goes. The toolbar and
// ABCD operations are the seam's, which do nothing (RunABCDWindow answers 0); YVornaxisEditorSide adds
// them. Main thread.
class YEffectEditorSide : public YEffectEditorSeam
{
public:
    explicit YEffectEditorSide(YAudioEffectPluginToAudioPluginAdapter& plugin);
    // The active-presets panel goes with it.
    ~YEffectEditorSide() override;
    YEffectEditorSide(const YEffectEditorSide&) = delete;
    YEffectEditorSide& operator=(const YEffectEditorSide&) = delete;

    // The editor side of `plugin`: its seam, made on first use.
    static YEffectEditorSide& Of(YAudioEffectPluginToAudioPluginAdapter& plugin);

    // The active-presets panel, made on first use; FindActivePresetsPanel makes none (null before).
    YActivePresetsPanel& GetActivePresetsPanel();
    YActivePresetsPanel* FindActivePresetsPanel() const { return m_activePresetsPanel.get(); }

    bool CanShowEditors() const override;
    int GetDisplayDescriptor() const override;
    std::unique_ptr<YEffectEditorWindow> CreateEditorWindow() override;
    void RegisterEditorControls() override;
    void PublishEnvelopeGraph(YAudioEffectPlugin* effect, const YPluginSubObject& record,
                              const YString& groupText, bool secondSet) override;
    bool IsEasyScreenBuilt() const override;
    void UpdateActivePresetsPanel() override;
    void ActualiseActivePresetSelector() override;

private:
    YAudioEffectPluginToAudioPluginAdapter& m_plugin;
    std::unique_ptr<YActivePresetsPanel> m_activePresetsPanel;
};
