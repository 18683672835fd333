// YBaseStyleConfiguration: the backup, the colour handler and Cancel of the style configuration windows.
#include "gui/styles/YBaseStyleConfiguration.h"

#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "text/locale/YTranslationDictionary.h"

// Edits a live style rather than a copy, so the constructor takes the backup before it connects
// the handler that changes the style. A colour change goes into the description first and is then
// read back by Initialize, which rebuilds the style's tables; a loaded preset takes the same path
// through OnPresetLoaded. Cancel loads the backup and initialises the style once more.
YBaseStyleConfiguration::YBaseStyleConfiguration(YControl* owner, YBaseStyle* configured)
    : YControl(nullptr, YString("YBaseStyleConfiguration"))
    , style(configured)
    , backup("StyleConfiguration")
{
    CaptionType = 1;
    InitWindow(owner, YTranslate(YString("Style configuration")), 1, {0, 0}, {1, 1}, false);
    CaptionType = 1;
    Flags.Set(EnableSaveState);
    Flags.Clear(SaveSubcontrolState);
    style->StoreSettings(backup);
    stylePresets.Style = style;
    stylePresets.OnPresetLoaded.AddHandler(this, &YBaseStyleConfiguration::OnColorsChange);
}

YBaseStyleConfiguration::~YBaseStyleConfiguration() = default;

void YBaseStyleConfiguration::OnColorsChange(YOnNotifyParams*)
{
    YXmlItem& d = style->GetDescriptionItem();
    // Initialize reads these attributes back over the style's own fields, so a value not written
    // here would be lost. The user colours are stored, not the effective ones, because Initialize
    // inverts them again when the flag is set.
    for (int i = 0; i < 4; ++i)
        d.SetAttribute(YString("MainColor") + YString::FromInteger(i), style->GetUserMainColor(i).ToText());
    d.SetAttributeInt("InvertColors", style->GetInvertColors() ? 1 : 0);
    d.SetAttributeInt("EnableUpperCase", style->GetEnableUpperCase() ? 1 : 0);
    style->Initialize(style->GetOwner());
    changed = 1;
    if (YWindowsStyles* owner = style->GetOwner())
        owner->RecomputeWindowSizes(style);
    InvalidateRect({0, 0, Size.x - 1, Size.y - 1});
}

void YBaseStyleConfiguration::OnColorsClick(YOnClickParams*)
{
    OnColorsChange(nullptr);
}

void YBaseStyleConfiguration::OnColorsItem(YOnItemParams<YCaptionButton*>*)
{
    OnColorsChange(nullptr);
}

void YBaseStyleConfiguration::OnCancel(YOnClickParams*)
{
    YWindowsStyles* owner = style->GetOwner();
    if (owner != nullptr)
        owner->PrepareStyleChange(style);
    style->LoadSettings(backup);
    style->Initialize(owner);
    changed = 1;
    if (owner != nullptr)
        owner->RecomputeWindowSizes(style);
    CloseWindow(2);
}
