// AEffEditor: the editor base of a VST 2 effect, which the effect's dispatcher calls for the host's editor
// requests.
#pragma once

#include "platform/vst2/Vst2Types.h"

#include <cstdint>

namespace Vst2
{
class AudioEffect;

// A key as the host reports it.
struct VstKeyCode
{
    int32_t character;
    uint8_t virt;
    uint8_t modifier;
};

// The editor of one effect. The effect that registers it (AudioEffect::setEditor) owns and deletes it.
// Every operation runs on the host's GUI thread. The defaults answer "no editor".
class AEffEditor
{
public:
    explicit AEffEditor(AudioEffect* effect = nullptr)
        : effect(effect)
    {
    }
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;
    virtual ~AEffEditor() = default;

    // Points `*rect` at the editor's rectangle, which stays valid after the call; false without one.
    virtual bool getRect(ERect** rect)
    {
        if (rect != nullptr)
            *rect = nullptr;
        return false;
    }
    // Embeds the editor in the host's window (an X11 window id on Linux); true when it opened.
    virtual bool open(void* parent)
    {
        systemWindow = parent;
        return false;
    }
    virtual void close() { systemWindow = nullptr; }
    // Called regularly by the host's GUI thread while the editor is open.
    virtual void idle() {}
    // Keys the host offers; true when the editor used them.
    virtual bool onKeyDown(VstKeyCode&) { return false; }
    virtual bool onKeyUp(VstKeyCode&) { return false; }

    AudioEffect* getEffect() const { return effect; }
    void* getSystemWindow() const { return systemWindow; }

protected:
    AudioEffect* effect;
    // The host's parent window of the last open.
    void* systemWindow = nullptr;
};
} // namespace Vst2
