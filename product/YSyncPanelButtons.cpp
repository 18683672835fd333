// YSyncPanelButtons: the synchronisation panel's "MIDI reset" and "Set <rate>" caption buttons.
#include "product/YSyncPanelButtons.h"

#include "core/YException.h"
#include "effectbase/editors/YMIDIResetProcessorEditor.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "text/locale/YTranslationDictionary.h"

namespace
{
const char* const kMIDIResetHelp = "<name>MIDI reset button</name> displays settings for MIDI reset feature, "
                                   "which can reset the LFO based on incoming MIDI notes.";

YCaptionButton* AddButton(YControl* panel, const char* id, const YString& text, const YString& help)
{
    auto* button = new YCaptionButton(YString(id), YContent(text, 24), false, YValueRef<bool>(false));
    button->help = help;
    panel->AddCaptionButton(button);
    return button;
}
} // namespace

YSyncPanelButtons::YSyncPanelButtons(YControl* panel, const YString& rateName,
                                     std::function<void()> midiReset, std::function<void()> setAsRate)
    : m_midiReset(std::move(midiReset))
    , m_setAsRate(std::move(setAsRate))
{
    YCaptionButton* reset =
        AddButton(panel, "MIDIReset", YTranslate("MIDI reset"), YTranslate(kMIDIResetHelp));
    reset->OnClick.AddHandler(this, &YSyncPanelButtons::OnMIDIReset);
    // The rate button's text and help carry the rate's own name and are not translated.
    const YString help =
        YString("<name>Set ") + rateName + " button</name> sets the <reference>" + rateName +
        "</reference> parameter used when sync is disabled according to current sync speed. "
        "This is useful when you want to leave the oscillator nonsynced, however you want to "
        "start with current synced speed.";
    YCaptionButton* rate = AddButton(panel, "SetAsRate", YString("Set ") + rateName, help);
    rate->OnClick.AddHandler(this, &YSyncPanelButtons::OnSetAsRate);
}

YSyncPanelButtons::~YSyncPanelButtons() = default;

void YSyncPanelButtons::ShowMIDIResetWindow(std::unique_ptr<YControl>& kept, YMIDIResetProcessor& processor,
                                            int32_t mode, YControl* owner)
{
    std::unique_ptr<YControl> window(YCreateMIDIResetEditor(nullptr, processor, mode));
    kept = std::move(window);
    kept->ShowModeless(owner != nullptr && owner->Window != nullptr ? owner->Window : owner);
}

void YSyncPanelButtons::OnMIDIReset(YOnItemParams<YCaptionButton*>*)
{
    YGuard("YSyncPanelButtons::OnMIDIReset", [&] { m_midiReset(); });
}

void YSyncPanelButtons::OnSetAsRate(YOnItemParams<YCaptionButton*>*)
{
    YGuard("YSyncPanelButtons::OnSetAsRate", [&] { m_setAsRate(); });
}
