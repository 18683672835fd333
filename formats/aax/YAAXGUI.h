// YAAXGUI: the AAX GUI object of one plug-in instance.
#pragma once

#include "platform/aax/AAX_CEffectGUI.h"

#include <cstdint>

class YAudioPluginAAXAdapter;
class YEditorEmbedding;

// Links the instance's editor to the host's view: the adapter is taken from the GUI's effect-parameters
// object when the view contents are made (the editor is made then); the editor is embedded and open while
// a native view container (an NSView) is set. The GUI and its adapter forget each other whichever goes
// first. Main thread.
class YAAXGUI : public AAX_CEffectGUI
{
public:
    // The create procedure (procedure id 1): ensures the module; a GUI without adapter.
    static AAX_IEffectGUI* Create();
    // Destroys the editor (closed first when open) and forgets the adapter.
    ~YAAXGUI() override;

    // −20004 without adapter; else the editor's size (the plug-in's editor size while there is no editor).
    AAX_Result GetViewSize(AAX_Point* size) const override;
    AAX_Result ParameterUpdated(AAX_CParamID) override { return AAX_SUCCESS; }
    AAX_Result SetControlHighlightInfo(AAX_CParamID, bool, int32_t) override { return AAX_SUCCESS; }

    // The adapter went away first.
    void ForgetAdapter() { m_adapter = nullptr; }
    YAudioPluginAAXAdapter* GetAdapter() const { return m_adapter; }
    // Asks the host's view container for a size (width, height in pixels) when there is one and the editor
    // exists.
    void RequestViewSize(int32_t width, int32_t height);

protected:
    void CreateViewContents() override;
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

private:
    YAAXGUI() = default;
    YEditorEmbedding* Editor() const;

    YAudioPluginAAXAdapter* m_adapter = nullptr;
};
