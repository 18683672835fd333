// YAudioEffectPluginToAudioPluginAdapter: learning targets by moving parameters, and MIDI controller binding.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YMultiParameter.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

void Adapter::StartRecording(YParameterToEditContainerBase& container, bool clear)
{
    container.StartRecording(clear);
    // Refreshed after the container has changed state, so the buttons show the new state;
    // EndRecording keeps the same order.
    UpdateMultiParameterButtons();
    UpdateModulatorButtons();
}

bool Adapter::EndRecording(YParameterToEditContainerBase& container)
{
    // The answer tells the caller whether learning was running and has been dealt with here.
    // OnMultiParameterButtonClick uses it to decide if the click is used up.
    if (!container.Recording)
        return false;
    container.RemoveUnusedParameters();
    UpdateMultiParameterButtons();
    UpdateModulatorButtons();
    return true;
}

void Adapter::OnLearnMenuItem(YParameterToEditContainerBase& container, int32_t id)
{
    // Both commands start learning; 0 keeps the targets and 1 asks for them to be cleared. Other
    // ids belong to the container.
    if (id == 0 || id == 1)
        StartRecording(container, id == 1);
    else
        container.ExecuteMenuCommand(id);
}

void Adapter::OnMultiParameterButtonClick(int32_t index)
{
    if (index < 0 || index >= MultiParameters.GetCount())
        return;
    // A click during learning only ends it; the editor takes another click.
    if (EndRecording(*MultiParameters[index]))
        return;
    if (!MultiParameterSettingsLocked)
        OpenMultiParameterEditor(index);
}

int32_t Adapter::AttachMIDIController(const YString& name)
{
    if (Controllers.IsEmpty())
        return -1;
    if (!ControllersEnabled)
    {
        ControllersEnabled = true;
        // Old records are switched off so that turning the whole section on does not bring them
        // back to life. It also leaves every record free for the search below.
        for (int32_t i = 0; i < Controllers.GetCount(); ++i)
            Controllers[i]->SetEnabled(false);
    }
    const int32_t index = FindParameterByName(name);
    int32_t found = -1;
    {
        // The records' names are read and written under the lock the editor renames them under (a state
        // saved or loaded on another thread reads and writes them too); a record keeps a name of its own.
        YLocker editor(editorLock);
        // A record already bound to this name is reused with its range and channel untouched, so
        // attaching twice takes up no second record.
        for (int32_t i = 0; i < Controllers.GetCount() && found < 0; ++i)
            if (Controllers[i]->ParameterName.EqualsNoCase(name))
                found = i;
        if (found < 0)
        {
            for (int32_t i = 0; i < Controllers.GetCount() && found < 0; ++i)
                if (!Controllers[i]->IsEnabled())
                    found = i;
            if (found < 0)
                YThrow("Sorry, all controllers are already in use.");
            YControllerAssignment& c = *Controllers[found];
            c.ParameterName = CopyUnderEditorLock(name);
            c.ParameterIndex = index;
            // The audio thread may read the range while it is written here, hence the atomic
            // stores.
            YRelaxedStore(c.Value.number.value, 0.0);
            YRelaxedStore(c.MaxValue.number.value, 1.0);
            c.Channel = 0;
            c.Controller = 1;
            c.SetInverted(false);
            c.RangeMode = YRangeMode::Interval;
            // Enabled after the other fields are filled, because the MIDI loops skip disabled
            // records.
            c.SetEnabled(true);
        }
    }
    // Opened after the block above has released the editor lock.
    OpenMIDIEditor(found, true);
    return found;
}
