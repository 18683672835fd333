// YDemoEditorPlugin: the plug-in object of the test copy of the library, the product's with a demo editor.
#pragma once

#include "demolib/YDemoEditor.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"

#include <memory>

// The product's plug-in object whose editor shows YDemoEditor (made with the editor window, gone with it).
class YDemoEditorPlugin : public YVornaxisAudioEffectPlugin
{
public:
    YDemoEditorPlugin();
    ~YDemoEditorPlugin() override;

    void CreateEditor(YControl* editorControl) override;
    void OnEditorDestroying() override;

    // The demo content while the editor exists; null otherwise.
    YDemoEditor* GetDemoEditor() const { return m_demo.get(); }

private:
    std::unique_ptr<YDemoEditor> m_demo;
};
