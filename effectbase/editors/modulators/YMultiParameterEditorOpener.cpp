// YAudioEffectPluginToAudioPluginAdapter: opening, toggling, closing and forgetting the multiparameters'
// settings windows, and refreshing the kept modulator and multiparameter windows.
#include "core/YException.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/modulators/LFOEditor.h"
#include "effectbase/editors/modulators/MultiParameterEditor.h"
#include "effectbase/modulation/YMultiParameter.h"

#include <utility>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Keeps one settings window per multiparameter, built on first use, and shows, hides or retires
// it. Two parallel vectors hold the state: multiParameterEditors owns the windows, and
// shownMultiParameterEditors points at those on screen, with null for a hidden one. Opening fills
// both, a toggle or close clears just the shown pointer so that the window can be shown again, and
// a release passes the window on to RetireEditorWindow.
YControl* Adapter::OpenMultiParameterEditor(int32_t index, bool toggle)
{
    if (index < 0 || index >= MultiParameters.GetCount())
        return nullptr;
    YMultiParameter& multiParameter = *MultiParameters[index];
    // A recording multiparameter gets no window. This test comes before the settings lock, so the
    // clean-up of its parameters happens even while the settings are locked.
    if (multiParameter.Recording)
    {
        multiParameter.RemoveUnusedParameters();
        UpdateMultiParameterButtons();
        UpdateModulatorButtons();
        return nullptr;
    }
    if (MultiParameterSettingsLocked)
        return nullptr;
    const size_t slot = size_t(index);
    // Both vectors grow together, so a bounds check on one holds for the other: index 3 on empty
    // vectors gives four null slots in each.
    if (multiParameterEditors.size() <= slot)
    {
        multiParameterEditors.resize(slot + 1);
        shownMultiParameterEditors.resize(slot + 1, nullptr);
    }
    if (toggle && shownMultiParameterEditors[slot] != nullptr)
    {
        YControl* window = shownMultiParameterEditors[slot];
        // Cleared before the hiding, so a close event raised by it finds no match in
        // OnMultiParameterEditorClose.
        shownMultiParameterEditors[slot] = nullptr;
        window->HandleWindowHidden();
        return nullptr;
    }
    try
    {
        if (multiParameterEditors[slot] == nullptr)
        {
            auto window = std::make_unique<MultiParameterEditor>(index, multiParameter, *this);
            window->Tags.SetValue(0, index);
            window->OnClose.AddHandler(this, &Adapter::OnMultiParameterEditorClose);
            multiParameterEditors[slot] = std::move(window);
        }
        YControl* window = multiParameterEditors[slot].get();
        shownMultiParameterEditors[slot] = window;
        window->SetOwnerWindow(editorControl != nullptr ? editorControl->Window : nullptr);
        window->ShowWindow();
        window->BringToFront();
        return window;
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        YReportSystemException("MultiParameterEditor");
    }
    // Both kinds of failure end here. The slot is set before ShowWindow, so without this reset a
    // throw there would make the next toggle hide a window that never opened.
    shownMultiParameterEditors[slot] = nullptr;
    return nullptr;
}

void Adapter::OnMultiParameterEditorClose(YOnNotifyParams* params)
{
    for (YControl*& shown : shownMultiParameterEditors)
        if (params != nullptr && shown != nullptr && params->sender == shown)
            shown = nullptr;
}

void Adapter::ReleaseMultiParameterEditor(int32_t index)
{
    if (index < 0 || size_t(index) >= multiParameterEditors.size())
        return;
    // Read before the slot is cleared, since RetireEditorWindow is told whether the window was on
    // screen.
    const bool shown = shownMultiParameterEditors[size_t(index)] != nullptr;
    shownMultiParameterEditors[size_t(index)] = nullptr;
    RetireEditorWindow(std::move(multiParameterEditors[size_t(index)]), shown);
}

void Adapter::DestroyMultiParameterEditors()
{
    for (int32_t i = 0; i < int32_t(multiParameterEditors.size()); ++i)
        ReleaseMultiParameterEditor(i);
}

void Adapter::YMultiParameter::ReleaseEditor()
{
    if (Owner != nullptr)
        Owner->ReleaseMultiParameterEditor(Index);
}

void Adapter::RefreshKeptEditors()
{
    // Walks the owning vectors, not the shown ones, so hidden windows are up to date when they are
    // shown again.
    for (const std::unique_ptr<YControl>& window : lfoEditors)
        if (window != nullptr)
            static_cast<LFOEditor*>(window.get())->Refresh();
    for (const std::unique_ptr<YControl>& window : multiParameterEditors)
        if (window != nullptr)
        {
            auto* editor = static_cast<MultiParameterEditor*>(window.get());
            editor->UpdateParameterSettings();
            editor->UpdateMode();
        }
}
