// YAudioEffectPluginToAudioPluginAdapter: opening, toggling, closing and forgetting the modulators' settings
// windows, and their Enable caption button.
#include "core/YException.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/modulators/LFOEditor.h"
#include "effectbase/modulation/YLFO.h"
#include "gui/controls/YCaptionButton.h"
#include "plugin/YAudioPluginAutomationAdapter.h"

#include <utility>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// The modulator index a window or caption button carries as its tag 0 (-1 without one).
template <typename TTags>
int32_t IndexTag(TTags& tags)
{
    YTagBase* tag = tags.Find(0);
    return tag != nullptr ? int32_t(tag->GetValue()) : -1;
}
} // namespace

// Returns the shown window, or null when none is shown: a bad index, a recording that this call
// ended, a toggle that hid the window, or an exception. A window is built on the first open and
// kept in lfoEditors for reuse; shownLFOEditors only marks the slots on screen.
YControl* Adapter::OpenLFOEditor(int32_t index, bool toggle)
{
    if (index < 0 || index >= LFOs.GetCount())
        return nullptr;
    YLFO& modulator = *LFOs[index];
    if (EndRecording(modulator))
        return nullptr;
    const size_t slot = size_t(index);
    // Both vectors grow together, since ReleaseLFOEditor checks the size of lfoEditors alone
    // before it indexes both. Opening index 3 first gives each of them 4 entries.
    if (lfoEditors.size() <= slot)
    {
        lfoEditors.resize(slot + 1);
        shownLFOEditors.resize(slot + 1, nullptr);
    }
    if (toggle && shownLFOEditors[slot] != nullptr)
    {
        YControl* window = shownLFOEditors[slot];
        // Cleared before the window hides, so that a close event raised by the hiding no longer
        // matches the slot and OnLFOEditorClose returns early.
        shownLFOEditors[slot] = nullptr;
        modulator.WatchedSignalEditor = nullptr;
        modulator.WatchedADSREditor = nullptr;
        window->HandleWindowHidden();
        return nullptr;
    }
    try
    {
        // The close handler is added only on creation; adding it at each open would stack handlers
        // on the reused window.
        if (lfoEditors[slot] == nullptr)
        {
            auto window = std::make_unique<LFOEditor>(index, modulator, *this);
            window->OnClose.AddHandler(this, &Adapter::OnLFOEditorClose);
            lfoEditors[slot] = std::move(window);
        }
        auto* window = static_cast<LFOEditor*>(lfoEditors[slot].get());
        // Set at every open, not just at creation, because hiding or closing the window nulls both
        // pointers while the window object lives on.
        modulator.WatchedSignalEditor = window->SignalEditor;
        modulator.WatchedADSREditor = window->ADSREditor;
        shownLFOEditors[slot] = window;
        window->SetOwnerWindow(editorControl != nullptr ? editorControl->Window : nullptr);
        window->ShowWindow();
        window->BringToFront();
        // The shape and envelope composites link to the editors the window shows.
        for (int32_t i = 0; i < GetAutomationAdapterCount(); ++i)
            GetAutomationAdapter(i)->AttachEditor();
        return window;
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        YReportSystemException("LFOEditor");
    }
    return nullptr;
}

// Forgets the window as shown but leaves its object in lfoEditors, so the next open reuses it.
void Adapter::OnLFOEditorClose(YOnNotifyParams* params)
{
    auto* window = params != nullptr ? static_cast<YControl*>(params->sender) : nullptr;
    const int32_t index = window != nullptr ? IndexTag(window->Tags) : -1;
    // A released window closing is not the one the index may show now.
    if (index < 0 || index >= LFOs.GetCount() || size_t(index) >= shownLFOEditors.size() ||
        shownLFOEditors[size_t(index)] != window)
        return;
    shownLFOEditors[size_t(index)] = nullptr;
    LFOs[index]->WatchedSignalEditor = nullptr;
    LFOs[index]->WatchedADSREditor = nullptr;
}

// Unlike a close, this gives up the window object itself, so the next OpenLFOEditor builds a new
// one.
void Adapter::ReleaseLFOEditor(int32_t index)
{
    if (index < 0 || size_t(index) >= lfoEditors.size())
        return;
    // An index past the end of LFOs still gets its window released; only the pointers kept in the
    // modulator are skipped.
    if (index < LFOs.GetCount())
    {
        LFOs[index]->WatchedSignalEditor = nullptr;
        LFOs[index]->WatchedADSREditor = nullptr;
    }
    // Read before the slot is cleared, because RetireEditorWindow is told below whether the window
    // was on screen.
    const bool shown = shownLFOEditors[size_t(index)] != nullptr;
    shownLFOEditors[size_t(index)] = nullptr;
    if (lfoEditors[size_t(index)] != nullptr)
    {
        // The composites drop their links to the window's editors before those go.
        for (int32_t i = 0; i < GetAutomationAdapterCount(); ++i)
            GetAutomationAdapter(i)->AttachEditor();
    }
    RetireEditorWindow(std::move(lfoEditors[size_t(index)]), shown);
}

void Adapter::YLFO::ReleaseEditor()
{
    if (Owner != nullptr)
        Owner->ReleaseLFOEditor(Index);
}

void Adapter::OnModulatorEnableClick(YOnItemParams<YCaptionButton*>* params)
{
    YCaptionButton* button = params != nullptr ? params->item : nullptr;
    const int32_t index = button != nullptr ? IndexTag(button->tags) : -1;
    if (index < 0 || index >= LFOs.GetCount())
        return;
    // The caption button has switched the modulator's "Enabled" already.
    YLFO& modulator = *LFOs[index];
    modulator.EnabledCopy = modulator.IsEnabled() ? 1 : 0;
    OnLFOEnabledChanged(index);
    ShowModulatorEnabled(index);
}
