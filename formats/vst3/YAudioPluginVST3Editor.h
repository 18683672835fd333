// YAudioPluginVST3Adapter::YEditor: the editor view a VST 3 host embeds in its window.
#pragma once

#include "formats/vst3/YAudioPluginVST3Adapter.h"

#include <atomic>

// One view of the adapter's editor. It starts with one reference (the createView caller's) and deletes
// itself at the last release, after telling the adapter to forget it. It reaches the editor only through
// the adapter's YEditorEmbedding. While attached it is the handler of a 25 ms timer and of the display's
// descriptor on the run loop its frame offers; both pump the editor. Main thread.
class YAudioPluginVST3Adapter::YEditor final : public Steinberg::IPlugView,
                                               public Steinberg::Linux::ITimerHandler,
                                               public Steinberg::Linux::IEventHandler
{
public:
    explicit YEditor(YAudioPluginVST3Adapter* adapter);
    YEditor(const YEditor&) = delete;
    YEditor& operator=(const YEditor&) = delete;

    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 addRef() override { return ++m_references; }
    Steinberg::uint32 release() override;
    // "X11EmbedWindowID" only.
    Steinberg::tresult isPlatformTypeSupported(Steinberg::FIDString type) override;
    // Needs the frame's IRunLoop (else kResultFalse and nothing is embedded); registers the timer and the
    // display's descriptor on it.
    Steinberg::tresult attached(void* parent, Steinberg::FIDString type) override;
    // Closes the editor and unregisters from the run loop.
    Steinberg::tresult removed() override;
    // The run loop's calls: the editor's display events and due ticks.
    void onTimer() override;
    void onFDIsSet(int fd) override;
    Steinberg::tresult onWheel(float) override { return Steinberg::kResultFalse; }
    Steinberg::tresult onKeyDown(Steinberg::char16, Steinberg::int16, Steinberg::int16) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult onKeyUp(Steinberg::char16, Steinberg::int16, Steinberg::int16) override
    {
        return Steinberg::kResultFalse;
    }
    // The editor's size; a side of 4 pixels or less is written as 0.
    Steinberg::tresult getSize(Steinberg::ViewRect* size) override;
    Steinberg::tresult onSize(Steinberg::ViewRect* newSize) override;
    Steinberg::tresult onFocus(Steinberg::TBool) override { return Steinberg::kResultFalse; }
    // Keeps the frame in the adapter (no reference taken); null forgets it.
    Steinberg::tresult setFrame(Steinberg::IPlugFrame* frame) override;
    Steinberg::tresult canResize() override { return Steinberg::kResultFalse; }
    // Raises the rectangle to the editor's minimal size while it is open.
    Steinberg::tresult checkSizeConstraint(Steinberg::ViewRect* rect) override;

    virtual ~YEditor();

private:
    friend class YAudioPluginVST3Adapter;

    YEditorEmbedding* Editor() const;
    // Unregisters from the run loop and lets it go.
    void LeaveRunLoop();

    // Cleared when the adapter goes first.
    YAudioPluginVST3Adapter* m_adapter;
    std::atomic<Steinberg::uint32> m_references{1};
    // The frame's run loop while attached (one reference held).
    Steinberg::Linux::IRunLoop* m_runLoop = nullptr;
};
