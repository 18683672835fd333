// The screens of every preset manager: include this where a manager's bars, menu or window are used.
#pragma once

#include "core/YException.h"
#include "presets/YPresetBase.h"
#include "presets/YPresetManagerT.h"
#include "text/YContent.h"

class YControl;
class YXmlItem;

namespace YPresetManagerScreens
{
// Whether T's rows are its presets' names (YReadPresetName): T has no GetPresetContent.
template <typename T>
constexpr bool kRowsAreNames = !requires(T & owner, YXmlItem& preset, YContent& content, YControl* control)
{
    owner.GetPresetContent(preset, content, control);
};

// The row of a preset in lists and menus: T's GetPresetContent when it has one, else the preset's name.
// A type whose rows preview its settings (kPresetRowsPreview) gets a packed preset unpacked first.
template <typename T>
bool GetRowContent(T& owner, YXmlItem& preset, YContent& content, YControl* control)
{
    if constexpr (requires { T::kPresetRowsPreview; })
    {
        if (preset.HasAttribute("compressed"))
        {
            // A packed preset that does not unpack is shown by its name.
            YXmlItem unpacked;
            try
            {
                YPresetManagerBase::UnpackPreset(&preset, unpacked);
            }
            catch (const YException&)
            {
                return YReadPresetName(preset, content);
            }
            return owner.GetPresetContent(unpacked, content, control);
        }
        return owner.GetPresetContent(preset, content, control);
    }
    else if constexpr (kRowsAreNames<T>)
        return YReadPresetName(preset, content);
    else
        return owner.GetPresetContent(preset, content, control);
}
} // namespace YPresetManagerScreens

#include "gui/presets/YPresetBarsImpl.h"
