// YAudioEffectPluginToAudioPluginAdapter: the modulator buttons of the editor, their captions and their
// enable check boxes.
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/presets/YLFOsPresetBase.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
constexpr uint8_t kCentred = 24;

// The caption of a modulator button: one line, vertically centred, placed "left,center"; a recording
// modulator's "REC" is drawn highlighted, in the style's shape colour.
YContent ModulatorCaption(const YString& text, bool recording)
{
    YContent content(text, kCentred);
    content.SetAlignment(uint8_t(YParseAlignment(YString("left,center"))));
    if (recording)
        content.Edit().colorId = int32_t(YStdColor::Shape);
    return content;
}

// The index a modulator's control carries as its tag 0 (-1 without one).
int32_t ModulatorIndexOf(const void* sender)
{
    auto* control = static_cast<YControl*>(const_cast<void*>(sender));
    YTagBase* tag = control != nullptr ? control->Tags.Find(0) : nullptr;
    return tag != nullptr ? int32_t(tag->GetValue()) : -1;
}
} // namespace

void Adapter::CreateModulatorButtons(YControl* parent, bool menuAtSide, int32_t perRow)
{
    const int32_t count = LFOs.GetCount();
    perRow = std::max<int32_t>(perRow, 1);
    while (modulatorButtons.GetCount() < count)
        modulatorButtons.Add(nullptr);
    for (int32_t i = 0; i < count; ++i)
    {
        if (i % perRow == 0 || parent->Layouts.empty())
            new YLayoutTop(parent);
        auto* button =
            new YButton(parent, YString("lfo") + YString::FromInteger(i), ModulatorCaption(YString(), false));
        button->Tags.SetValue(0, i);
        button->SetHelp(YModuleHelp("F_ModulatorButton"));
        // The documentation describes the family once, at its first button (every control has the flag).
        button->Flags.Set(Documented, i == 0);
        button->OnClick.AddHandler(this, &Adapter::OnModulatorButtonClicked);
        button->OnRightClick.AddHandler(this, &Adapter::OnModulatorMenuClick);
        parent->Layouts.back()->AddControl(button);
        modulatorButtons[i] = button;

        // The box shows the modulator's switch as the modulator keeps it (its enabled copy) after every load,
        // every switch and every random setting, so that a change made elsewhere shows here too.
        auto* enable = new YCheckBox(button, YString("enable") + YString::FromInteger(i), YContent(),
                                     YValueRef<char>(reinterpret_cast<char*>(&LFOs[i]->EnabledCopy)));
        enable->Tags.SetValue(0, i);
        enable->LayoutRatio.x = 0;
        enable->LayoutRatio.y = 100;
        enable->OnChange.AddHandler(this, &Adapter::OnModulatorEnableChanged);
        (new YLayoutLeft(button))->AddControl(enable);
        AddLearnMenuButton(button, i, true);
    }

    YContent menuContent;
    menuContent.Edit().SetIcon(122);
    auto* menuButton = new YButton(parent, YString("LFOMenu"), menuContent);
    menuButton->LayoutRatio.x = 0;
    menuButton->MinimalClientSize.x = 24;
    menuButton->SetHelp(YTranslate(YString("<name><img icon=process> button</name> displays additional menu "
                                           "containing features for modulator presets and randomization.")));
    menuButton->OnClick.AddHandler(this, &Adapter::OnModulatorsMenuClick);
    if (menuAtSide || parent->Layouts.empty())
    {
        // At the side the menu button takes the right edge of the whole panel: its layout goes first.
        new YLayoutRight(parent);
        std::rotate(parent->Layouts.begin(), parent->Layouts.end() - 1, parent->Layouts.end());
        parent->Layouts.front()->AddControl(menuButton);
    }
    else
        parent->Layouts.back()->AddControl(menuButton);
    AttachLFOsPresets();
    UpdateModulatorButtons();
}

void Adapter::ShowModulatorButtonCaption(int32_t index, const YString& caption, bool recording)
{
    if (index < 0 || index >= modulatorButtons.GetCount() || modulatorButtons[index] == nullptr)
        return;
    auto* button = static_cast<YButton*>(modulatorButtons[index]);
    button->SetContent(ModulatorCaption(caption, recording));
    button->RecomputeLayout();
}

void Adapter::OnModulatorButtonClicked(YOnClickParams* params)
{
    const int32_t index = ModulatorIndexOf(params != nullptr ? params->sender : nullptr);
    if (index < 0 || index >= LFOs.GetCount())
        return;
    // A learning modulator only ends its learning (OpenLFOEditor); otherwise its window opens or closes.
    OpenLFOEditor(index, true);
}

void Adapter::OnModulatorEnableChanged(YOnNotifyParams* params)
{
    const int32_t index = ModulatorIndexOf(params != nullptr ? params->sender : nullptr);
    if (index < 0 || index >= LFOs.GetCount())
        return;
    // The box has switched the modulator's switch: "Enabled" follows it, and the targets take or give
    // back their values.
    YLFO& modulator = *LFOs[index];
    modulator.EnabledCopy = modulator.EnabledCopy != 0 ? 1 : 0;
    modulator.Enabled.boolean.value = modulator.EnabledCopy != 0;
    OnLFOEnabledChanged(index);
    if (size_t(index) < shownLFOEditors.size() && shownLFOEditors[size_t(index)] != nullptr)
        shownLFOEditors[size_t(index)]->Invalidate();
}

void Adapter::ShowModulatorEnabled(int32_t index)
{
    if (index < 0 || index >= LFOs.GetCount())
        return;
    if (editorControl != nullptr)
        editorControl->Invalidate();
}

void Adapter::OnModulatorsMenuClick(YOnClickParams*)
{
    ShowModulatorsMenu();
}

void Adapter::ShowModulatorsMenu()
{
    auto menu = std::make_unique<YMenu>(nullptr, YString());
    auto add = [&](const char* title, const char* description, int32_t icon, uint64_t id)
    { menu->AddItem(new YMenuItem(YTranslate(YString(title)), YTranslate(YString(description)), icon, id)); };
    add("Enable modulators", "Enables or disables the modulators.", LFOsEnabled ? 100 : 99, 5);
    add("Randomize", "Generates random settings for the modulators using full randomization.", 119, 2);
    add("Randomize (only enabled)", "Generates random settings, but only for enabled modulators.", 119, 3);
    add("Presets", "Shows modulator presets.", 118, 0);
    menu->OnClose.AddHandler(this, &Adapter::OnModulatorsMenuClose);
    YMenu* shown = menu.get();
    modulatorMenu = std::move(menu);
    shown->ShowModeless(editorControl);
}

void Adapter::OnModulatorsMenuClose(YOnNotifyParams* params)
{
    auto* menu = static_cast<YMenu*>(modulatorMenu.get());
    if (menu == nullptr || params == nullptr || params->sender != static_cast<YControl*>(menu))
        return;
    const uint64_t id = menu->ChosenId;
    if (id != YMenuItem::kNoId)
        OnModulatorsMenuItem(id);
}

void Adapter::OnModulatorsMenuItem(uint64_t id)
{
    if (id == 5)
    {
        LFOsEnabled = !LFOsEnabled;
        if (!LFOsEnabled)
            RestoreModulatedParameters();
        // The blocks look at the modulators again.
        MarkValuesChanged();
    }
    else if (id == 2)
        RandomizeModulators();
    else if (id == 3)
    {
        {
            YLocker processing(processingLock);
            RestoreModulatedParameters();
            for (int32_t i = 0; i < LFOs.GetCount(); ++i)
            {
                YLFO& modulator = *LFOs[i];
                if (!modulator.IsEnabled())
                    continue;
                modulator.Randomize();
                modulator.Enabled.boolean.value = true;
                modulator.EnabledCopy = 1;
            }
            interpolationReset = true;
            // The blocks look at the modulators again.
            MarkValuesChanged();
        }
        if (editorControl != nullptr)
            editorControl->RecomputeLayout();
    }
    else if (id == 0)
    {
        // The presets of all modulators together; a new window replaces the last one.
        AttachLFOsPresets();
        LFOsPresetManager.OpenPresetWindow(editorControl, false);
    }
    // The check boxes show the modulators' switches as the items left them.
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
        ShowModulatorEnabled(i);
}
