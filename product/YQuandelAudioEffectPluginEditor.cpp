// YQuandelAudioEffectPlugin: the editor's extras: MIDI follow and equalizer buttons, filter tab switches.
#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/editors/equalizer/YEqualizerEditor.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/widgets/tabs/YTabSet.h"
#include "product/YFilterFollowMIDIProcessorEditor.h"
#include "product/YFollowerEqSettings.h"
#include "product/YQuandelAudioEffectPlugin.h"
#include "text/locale/YTranslationDictionary.h"

namespace
{
// The control the generic panel made for a description (the main panel's first), or null.
YControl* PanelOf(const YPluginParameterDescriptor& description)
{
    void* control = description.control != nullptr ? description.control : description.secondControl;
    // The pointer passes through void*, so this cast is unchecked: it holds only while the address
    // stored in the description is that of the YControl base itself.
    return static_cast<YControl*>(control);
}

YCaptionButton* AddPushButton(YControl* panel, const char* id, const YString& text, const YString& help)
{
    auto* button = new YCaptionButton(YString(id), YContent(text, 24), false, YValueRef<bool>(false));
    button->help = help;
    panel->AddCaptionButton(button);
    return button;
}

// The window replaces the kept one (deleted, also while shown) and is shown modeless beside `owner`.
void ShowReplacing(std::unique_ptr<YControl>& kept, std::unique_ptr<YControl> window, YControl* owner)
{
    // The move stores the new window first and then deletes the old one, so both exist for a
    // moment; a caller whose windows must not overlap has to empty `kept` beforehand.
    kept = std::move(window);
    kept->ShowModeless(owner != nullptr && owner->Window != nullptr ? owner->Window : owner);
}
} // namespace

void YQuandelAudioEffectPlugin::AttachEditor(void** editor_)
{
    // The base goes first because the code below looks up panels and tabs stored in the parameter
    // descriptions; where one is null, its button or switch is skipped.
    YModulationPluginBaseSyncSimple::AttachEditor(editor_);
    for (int32_t filter = 0; filter < FilterCount; ++filter)
    {
        if (YControl* panel = PanelOf(m_parameters[FilterParameter(filter, FilterEnabled)]))
        {
            YCaptionButton* button = AddPushButton(
                panel, "MIDIFollow", YTranslate("MIDI follow"),
                YTranslate(
                    "<name>MIDI follow button</name> shows MIDI follow settings, which you can use to make "
                    "the filter listen to input MIDI notes and adjust frequency accordingly."));
            // The filters' buttons share one click handler, so tag 0 carries the index it reads
            // back: the button of the second filter holds 1.
            button->tags.SetValue(0, filter);
            button->OnClick.AddHandler(this, &YQuandelAudioEffectPlugin::OnMIDIFollowClick);
        }
        // The tab button gets the address of the flag, not a copy, so m_filterEnabled must stay in
        // place as long as the tab uses it.
        if (void* tab = m_parameters[FilterParameter(filter, FilterGroup)].tab)
            static_cast<YTabSet::Button*>(tab)->enableValue = &m_filterEnabled[filter];
    }
    if (YControl* panel = PanelOf(m_parameters[FollowerEnabled]))
    {
        YModule* module = YGetModuleInstance();
        YCaptionButton* button =
            AddPushButton(panel, "Equalizer", YTranslate("Equalizer"),
                          module != nullptr ? module->LoadDocumentation("D_SideChainEq") : YString());
        button->OnClick.AddHandler(this, &YQuandelAudioEffectPlugin::OnEqualizerClick);
    }
}

void YQuandelAudioEffectPlugin::OpenMIDIFollowSettings(int32_t filter)
{
    // The index comes from a button's tag, so it is checked before it selects from m_follow;
    // FilterCount itself is already refused.
    if (filter < 0 || filter >= FilterCount)
        return;
    std::unique_ptr<YControl> window(
        new YFilterFollowMIDIProcessorEditor(nullptr, m_follow[filter], GetEditorMode()));
    // One window is kept for all filters: opening filter 1 while filter 0 is shown replaces it.
    ShowReplacing(m_midiFollowWindow, std::move(window), GetShapeEditor());
}

void YQuandelAudioEffectPlugin::OpenFollowerEqSettings()
{
    // Made at the first opening and reused by later windows, which get it by reference, so it must
    // outlive m_followerEqWindow.
    if (m_followerEqPart == nullptr)
        m_followerEqPart = std::make_unique<YEqualizerEditor>(m_followerEq, &m_followerEqAdapter);
    // The old window's graph editor leaves the part before the new one is made.
    m_followerEqWindow.reset();
    std::unique_ptr<YControl> window(new FollowerEqSettings(*this, *m_followerEqPart));
    ShowReplacing(m_followerEqWindow, std::move(window), GetShapeEditor());
}

void YQuandelAudioEffectPlugin::OnMIDIFollowClick(YOnItemParams<YCaptionButton*>* params)
{
    YGuard("YQuandelAudioEffectPlugin::OpenMIDIFollowSettings",
           [&]
           {
               // A click without an item or without tag 0 opens nothing.
               YTagBase* tag = params->item != nullptr ? params->item->tags.Find(0) : nullptr;
               if (tag != nullptr)
                   OpenMIDIFollowSettings(int32_t(tag->GetValue()));
           });
}

void YQuandelAudioEffectPlugin::OnEqualizerClick(YOnItemParams<YCaptionButton*>*)
{
    YGuard("YQuandelAudioEffectPlugin::OpenFollowerEqSettings", [&] { OpenFollowerEqSettings(); });
}
