// YBaseStylePresetManager: storing, loading, previewing and finding a style's colour-scheme presets.
#include "gui/styles/YBaseStylePresetManager.h"

#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "gui/styles/YBaseStyle.h"
#include "presets/YPresetBase.h"
#include "presets/YPresetManagerTImpl.h"
#include "text/YContent.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <memory>

// Moves colour settings between a style and preset items, draws a preset as a strip of swatches
// and finds a stored preset by its number. Saving and loading work through the shared Style
// pointer and return false while it is null; drawing then falls back to the unscaled swatch size.
// Loading a preset changes the style's fields but not its description, so the description must be
// updated before the style is initialised again. The merge replaces attributes by name but appends
// sub-items, so merging one source twice leaves its sub-items twice.
void YMergeXmlItem(YXmlItem& target, const YXmlItem& source)
{
    for (int i = 0; i < source.GetAttributeCount(); ++i)
    {
        const YAttribute& attribute = *source.GetAttributes().GetAt(i);
        target.SetAttribute(attribute.name, attribute.value);
    }
    for (int i = 0; i < source.GetSubItemCount(); ++i)
    {
        const YXmlItem* sub = source.GetSubItemAt(i);
        *target.AddSubItem(sub->GetName()) = *sub;
    }
}

// --- The stored object
// --------------------------------------------------------------------------------------

bool YBaseStylePresetManagerBase::SavePreset(YXmlItem& preset, int32_t /*index*/, YControl* /*control*/,
                                             bool /*silent*/)
{
    if (Style == nullptr)
        return false;
    for (int i = 0; i < 4; ++i)
        preset.SetAttribute("MainColor" + YString::FromInteger(i), Style->GetUserMainColor(i).ToText());
    preset.SetAttributeInt("InvertColors", Style->GetInvertColors() ? 1 : 0);
    preset.SetAttributeInt("EnableUpperCase", Style->GetEnableUpperCase() ? 1 : 0);
    return true;
}

bool YBaseStylePresetManagerBase::LoadPreset(YXmlItem& preset, YControl* /*control*/)
{
    if (Style == nullptr)
        return false;
    // A colour the preset lacks keeps the style's present value, whereas a missing flag below
    // falls back to a fixed default.
    for (int i = 0; i < 4; ++i)
    {
        YColor colour = Style->GetUserMainColor(i);
        if (preset.HasAttribute("MainColor" + YString::FromInteger(i)))
            colour.FromText(preset.GetAttribute());
        Style->SetMainColor(i, colour);
    }
    Style->SetFlags(preset.GetAttribute("InvertColors", "0").ToInteger(10) != 0,
                    preset.GetAttribute("EnableUpperCase", "1").ToInteger(10) != 0);
    return true;
}

void YBaseStylePresetManagerBase::MakePresetImage(YXmlItem& preset, YBitmap& image)
{
    // The lower bound keeps a swatch at least one pixel wide and high however small the scale.
    // Without a style, the 24 x 24 default gives an image of 96 x 24.
    const int32_t w = std::clamp(Style != nullptr ? Style->ScaleX(PreviewWidth) : PreviewWidth, 1, 1024);
    const int32_t h = std::clamp(Style != nullptr ? Style->ScaleY(PreviewHeight) : PreviewHeight, 1, 1024);
    image.SetSize({4 * w, h});
    YColor* pixels = image.GetPixels();
    for (int i = 0; i < 4; ++i)
    {
        YColor colour;
        colour.FromText(preset.GetAttribute("MainColor" + YString::FromInteger(i), ""));
        // Rows lie one after another, 4 * w pixels each. With w = 24, swatch 2 in row 1 fills
        // pixels 144 up to, but not including, 168.
        for (int y = 0; y < h; ++y)
            std::fill(pixels + y * 4 * w + i * w, pixels + y * 4 * w + (i + 1) * w, colour);
    }
}

bool YBaseStylePresetManagerBase::MakePresetImage(YXmlItem& preset, YContent& content)
{
    auto image = std::make_unique<YBitmap>();
    MakePresetImage(preset, *image);
    YContentData& data = content.Edit();
    // The raw pointer has to be handed over before the move below, which leaves the local
    // unique_ptr null.
    data.SetBitmap(image.get());
    data.SetAttachedOwned(std::move(image));
    return true;
}

bool YBaseStylePresetManagerBase::GetPresetContent(YXmlItem& preset, YContent& content, YControl* /*control*/)
{
    if (!YReadPresetName(preset, content))
        return false;
    return MakePresetImage(preset, content);
}

// --- The manager
// --------------------------------------------------------------------------------------------

YBaseStylePresetManager::YBaseStylePresetManager()
{
    SetFamily(this, "StyleSettings", nullptr);
}

void YBaseStylePresetManager::SetStyle(const YString& style)
{
    SetFamily(this, "StyleSettings_" + style, nullptr);
}

void YBaseStylePresetManager::GetPresetItem(int32_t index, YXmlItem& preset)
{
    // A negative number is a stored "ColorScheme" the user could have written; it finds nothing.
    if (index >= 0)
    {
        LoadPresetsFile(false, nullptr);
        int32_t count = 0;
        for (int i = 0; i < Root.GetSubItemCount(); ++i)
        {
            YXmlItem* element = Root.GetSubItemAt(i);
            // The count advances on "preset" elements alone, because the name test short-circuits
            // it. For index 1 among preset, folder, preset, the first raises the count to 1, the
            // folder leaves it there and the third element matches.
            if (!element->GetName().EqualsNoCase("preset") || count++ != index)
                continue;
            UnpackPreset(element, preset);
            return;
        }
    }
    YThrow("Preset hasn't been found.");
}
