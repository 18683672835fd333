// YFacadeEditorEmbedding: the host views' editor, over the plug-in facade's editor operations.
#pragma once

#include "formats/YEditorEmbedding.h"

class YEffectPluginFacade;

// The one YEditorEmbedding: Create makes the facade's editor window, Attach embeds it into the host's X11
// window (the pointer holds the window id), Detach closes it and keeps it, Destroy closes and destroys it.
// The facade is not owned and outlives every call (the adapter that owns both destroys this first or never
// calls it again).
class YFacadeEditorEmbedding : public YEditorEmbedding
{
public:
    explicit YFacadeEditorEmbedding(YEffectPluginFacade& facade);

    bool Create() override;
    bool Attach(void* parent) override;
    void Detach() override;
    bool IsOpen() const override;
    void Destroy() override;
    void GetSize(int32_t& width, int32_t& height) override;
    void GetMinimumSize(int32_t& width, int32_t& height) override;
    void Resize(int32_t width, int32_t height) override;

private:
    YEffectPluginFacade& m_facade;
    bool m_open = false;
};
