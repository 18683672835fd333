// YControl: window state files (the file, its name, the window's geometry in the state item).
#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YStyle.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace
{
// The largest signed 32-bit value marks a position that was never set.
constexpr int64_t kUnsetPosition = 2147483647;

// An attribute's integer value (its leading digits, saturated to 32 bits, so that the sums of positions
// and sizes below cannot overflow), or nothing when it is missing.
std::optional<int64_t> ReadInt(YXmlItem& item, const char* name)
{
    if (!item.HasAttribute(YString(name)))
        return std::nullopt;
    return item.GetAttribute().ToInt32();
}

int32_t Clamp32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The id as it appears in a file name: no folder separators, no NUL, never "." or "..".
YString FileNameOfId(const YString& id)
{
    if (id == YString(".") || id == YString(".."))
        return id.GetLength() == 1 ? YString("_") : YString("__");
    YString name;
    for (int i = 0; i < id.GetLength(); ++i)
    {
        const char16_t c = id[i];
        name += (c == u'/' || c == 0) ? u'_' : c;
    }
    return name;
}
} // namespace

bool YControl::SaveWindowGeometry(YXmlItem& item)
{
    bool stored = false;
    if (Flags.Get(SaveWindowPos))
    {
        item.SetAttributeInt(YString("windowposx"), Position.x);
        item.SetAttributeInt(YString("windowposy"), Position.y);
        stored = true;
    }
    if (Flags.Get(SaveWindowSize))
    {
        item.SetAttributeInt(YString("windowsizex"), Size.x);
        item.SetAttributeInt(YString("windowsizey"), Size.y);
        if (IsMaximized())
            item.SetAttributeInt(YString("maximized"), 1);
        else
            item.RemoveAttribute(YString("maximized"));
    }
    return stored;
}

void YControl::LoadWindowGeometry(YXmlItem& item)
{
    if (!Flags.Get(SaveWindowPos) && !Flags.Get(SaveWindowSize))
        return;
    if (const std::optional<int64_t> maximized = ReadInt(item, "maximized"); maximized && *maximized != 0)
    {
        MaximizeWindow();
        Flags.Set(GeometryRestored);
        return;
    }
    const std::optional<int64_t> storedX = ReadInt(item, "windowposx");
    if (!storedX || *storedX == kUnsetPosition)
        return;
    const int64_t x = *storedX;
    const int64_t y = ReadInt(item, "windowposy").value_or(Position.y);
    if (!Flags.Get(SizesDetected))
        ComputeMinimalSizes();
    // Stored sizes of 0 or less are ignored: the window keeps its own.
    int64_t w = ReadInt(item, "windowsizex").value_or(Size.x);
    int64_t h = ReadInt(item, "windowsizey").value_or(Size.y);
    if (w <= 0)
        w = Size.x;
    if (h <= 0)
        h = Size.y;
    const YVector2DT<int> at{Clamp32(x), Clamp32(y)};
    YWindowSystem* system = YGetWindowSystem();
    const YRectT<int> a =
        system != nullptr ? system->GetScreenArea(&at) : YGetControlSeams().GetScreenArea(this);
    const int64_t areaW = int64_t(a.right) + 1 - a.left;
    const int64_t areaH = int64_t(a.bottom) + 1 - a.top;
    // Far outside the screen area: dropped as a whole.
    if (y < -areaH || x < -areaW || x + w - 1 >= 2 * areaW || y + h - 1 >= 2 * areaH)
        return;
    int64_t left = x;
    int64_t top = y;
    auto into = [](int64_t& start, int64_t length, int64_t low, int64_t high)
    {
        if (start + length - 1 > high)
            start = high - (length - 1);
        if (start < low)
            start = low;
        if (start < 0)
            start = 0;
    };
    into(left, w, a.left, a.right);
    into(top, h, a.top, a.bottom);
    Position = {Clamp32(left), Clamp32(top)};
    Size = {Clamp32(std::min(w, areaW)), Clamp32(std::min(h, areaH))};
    if (IsCollapsed())
        if (YStyle* style = GetEffectiveStyle())
            CollapsedSize = style->GetCollapsedSize(this);
    const YVector2DT<int> size = GetEffectiveSize();
    SetWindowRect({Position.x, Position.y, Position.x + size.x - 1, Position.y + size.y - 1});
    Flags.Set(GeometryRestored);
}

YString YControl::GetWindowStateFileName()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YModule* module = YGetWindowsCore() != nullptr ? YGetWindowsCore()->GetModule() : nullptr;
    if (module == nullptr)
        return YString();
    return module->GetDataPath_File_User(YString("Window_") + FileNameOfId(Id) + YString(".winstate"), true);
}

bool YControl::SaveWindowState()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    try
    {
        const YString path = GetWindowStateFileName();
        if (path.IsEmpty())
            return false;
        YXmlItem item(YString("ControlState"));
        SaveState(item);
        item.SaveToFile(path, true, YString("utf-8"));
        return true;
    }
    catch (const YException&)
    {
        return false;
    }
}

int32_t YControl::LoadWindowState()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    try
    {
        const YString path = GetWindowStateFileName();
        if (path.IsEmpty())
            return 0;
        // A file that cannot be read within a user file's limits is kept for a person to look at; the
        // next save writes a fresh one.
        YXmlItem document;
        if (!document.LoadFromFileOrSetAside(path, YXmlItem::UserFileLimits()))
            return 0;
        LoadState(document);
        return 1;
    }
    catch (const YException&)
    {
        return 0;
    }
}
