// FollowerEqSettings: the follower equalizer's window with its graph editor and enable switch.
#include "product/YFollowerEqSettings.h"

#include "effectbase/editors/equalizer/YEqualizerEditor.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/styles/YWindowsStyles.h"
#include "text/locale/YTranslationDictionary.h"

using Window = YQuandelAudioEffectPlugin::FollowerEqSettings;

// Shows the graph editor made by the equalizer part as the window's client control and adds a
// caption switch bound to the product's enable flag. That flag alone decides whether the content
// is enabled: the constructor applies it once, and each click on the switch applies it again.
Window::FollowerEqSettings(YQuandelAudioEffectPlugin& product_, YEqualizerEditor& equalizerPart)
    : YWindow(nullptr, YString("FollowerEqSettings"), YString(), 1)
    , product(product_)
{
    SetCaption(YTranslate("Follower equalizer"), int32_t(YCaptionType::Normal));
    editor = equalizerPart.CreateEditor(this);
    editor->MinimalClientSize = {500, 300};
    Flags.Clear(SaveSubcontrolState);
    SetClientControl(editor);
    YContent content(YTranslate("Enable"), 24);
    content.Edit().SetIcon(YParseStdIcon(YString("enable")));
    enableButton =
        new YCaptionButtonEnable(YValueRef<bool>(&product.FollowerEqEnabledFlag()), this, true, content);
    enableButton->id = "Enabled";
    enableButton->help =
        YTranslate("<name><img icon=enable> button</name> enables or disables the follower equalizer. It is "
                   "disabled by default to lower CPU consumption.");
    enableButton->OnClick.AddHandler(this, &Window::OnEnableClick);
    AddCaptionButton(enableButton);
    SetStateFlag(ContentEnabled, product.FollowerEqEnabledFlag());
}

Window::~FollowerEqSettings() = default;

// The switch is bound to the product's flag by reference, so the handler reads the new state from
// there. Content state and layout are brought up to date before PostOnChange.
void Window::OnEnableClick(YOnItemParams<YCaptionButton*>*)
{
    SetStateFlag(ContentEnabled, product.FollowerEqEnabledFlag());
    RecomputeLayout();
    PostOnChange();
}
