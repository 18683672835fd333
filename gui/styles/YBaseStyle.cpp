// YBaseStyle: the package, the user settings, the table accessors and the border and caption geometry.
#include "gui/styles/YBaseStyle.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YResourceArchive.h"
#include "core/module/YStartup.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YBaseStylePresetManager.h"
#include "gui/styles/YWindowsStyles.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
// Accepts 0 to 21, the indexes of the per-type tables. The accessors below test with it before
// indexing and fall back to a default for other types.
bool ValidType(int32_t type)
{
    return type >= 0 && type < YBaseStyle::kTypeCount;
}

// Factors within about 0.01 of 1 leave the length as it is, so 1.005 keeps 1000 at 1000. Otherwise
// the product is cut towards zero: 10 times 1.25 gives 12, and -10 gives -12. The clamp comes
// before the cast because converting a double outside the range of int32_t is undefined.
int32_t ScaleLength(double factor, int32_t length)
{
    if (std::fabs(factor - 1.0) <= 0.01)
        return length;
    const double scaled = std::trunc(double(length) * factor);
    return int32_t(std::clamp(scaled, -2147483648.0, 2147483647.0));
}
} // namespace

// Until a description is read, the colours are opaque white and the text shadow alphas 100, the
// same value an absent "textshadowalpha" gives.
YBaseStyle::YBaseStyle()
{
    m_colors.fill(YColor(255, 255, 255, 255));
    m_textShadowAlphas.fill(100);
}

YBaseStyle::~YBaseStyle()
{
    // Fonts that read from the package's bytes have to close before the archive is destroyed. The
    // font loop below closes them a second time, so Close must accept a font that is already
    // closed.
    CloseFontsInPackage();
    m_resources.reset();
    for (YBitmap& bitmap : m_bitmaps)
        bitmap.Free();
    for (YAlphaMask& icon : m_icons)
        icon.Free();
    for (YFont& font : m_fonts)
        font.Close();
    for (YCursor& cursor : m_cursors)
        cursor.Clear();
}

// --- Package ----------------------------------------------------------------------------------------------

void YBaseStyle::LoadResources(YStream& stream)
{
    auto archive = std::make_unique<YResourceArchive>();
    archive->Open(stream);
    // Comes after Open has succeeded and before the assignment destroys the old archive, whose
    // bytes these fonts still use.
    CloseFontsInPackage();
    m_resources = std::move(archive);
}

void YBaseStyle::SetResources(std::unique_ptr<YResourceArchive> archive)
{
    CloseFontsInPackage();
    m_resources = std::move(archive);
}

void YBaseStyle::CloseFontsInPackage()
{
    // Fonts that do not read from the package stay open. Clearing the flag makes a repeated call
    // do nothing until a package font is loaded again.
    for (int i = 0; i < kFontCount; ++i)
        if (m_fontInPackage[i])
        {
            m_fonts[i].Close();
            m_fontInPackage[i] = false;
        }
}

void YBaseStyle::SaveResources(YStream& stream)
{
    GetResources().Save(stream);
}

YResourceArchive& YBaseStyle::GetResources()
{
    if (m_resources == nullptr)
        YThrowUntranslated("Style resources have not been loaded.");
    return *m_resources;
}

YXmlItem& YBaseStyle::GetDescriptionItem()
{
    // The archive hands its index out read-only; the style is its one user and writes the user settings
    // into the description, as the package format intends.
    return const_cast<YXmlItem&>(GetResources().GetIndex());
}

YString YBaseStyle::GetStylesFolder()
{
    if (!GetStylesFolderSetting().IsEmpty())
        return GetStylesFolderSetting();
    const YString global = YFile::CombinePath(YFile::GetSystemFolder(0), "YTexturedStyles");
    if (YFile::IsDirectory(global))
        return global;
    const YString user = YFile::CombinePath(YFile::GetSystemFolder(1), "YTexturedStyles");
    if (YFile::IsDirectory(user))
        return user;
    YModule* module = GetOwner() != nullptr ? GetOwner()->GetModule() : YGetModuleInstance();
    if (module == nullptr)
        return YString();
    // A library inside a bundle takes the bundle's resources; a bare library the folder beside it.
    const YString bundle = YModule::GetBundlePath(module->Path);
    // An unchanged path means the module is not inside a bundle. The bundle's folder is returned
    // without a check that it exists, unlike the folders tried before it.
    if (bundle != module->Path)
        return YFile::CombinePath(bundle, "Contents/Resources/YTexturedStyles");
    const YString folder = YFile::GetParentPath(module->Path);
    const YString beside = YFile::CombinePath(folder, "YTexturedStyles");
    return YFile::IsDirectory(beside) ? beside : folder;
}

// --- Settings ---------------------------------------------------------------------------------------------

double YBaseStyle::SanitizeResize(double factor)
{
    // This test has to precede the clamp, which would pass a NaN through. It also sends 0 and
    // negative factors to 1.0 and not to the lower limit: -2 gives 1.0, 0.2 gives 0.5 and 9 gives
    // 4.
    if (!std::isfinite(factor) || factor <= 0.0)
        return 1.0;
    return std::clamp(factor, 0.5, 4.0);
}

int32_t YBaseStyle::ReadClamped(YXmlItem& item, const YString& name, int32_t defaultValue, int32_t lo,
                                int32_t hi)
{
    // HasAttribute also selects the attribute that the nameless GetAttribute then reads, so no
    // other lookup on the item may come between the two.
    if (!item.HasAttribute(name))
        return defaultValue;
    // Clamping in 64 bits before narrowing keeps large numbers from wrapping: 5000000000 with an
    // upper limit of 4096 gives 4096. The caller must pass lo no greater than hi.
    return int32_t(std::clamp<int64_t>(item.GetAttribute().ToInteger(10), lo, hi));
}

// Of the members, this changes only m_colorScheme; the scale, flags and main colours of the object
// keep their values until the description is read. Settings that are absent do not all behave
// alike: the resize factors return to 1.0, while the main colours in the description stay.
void YBaseStyle::LoadSettings(YXmlItem& settings)
{
    YXmlItem& d = GetDescriptionItem();
    for (const char* name : {"ResizeX", "ResizeY"})
    {
        const double factor = settings.HasAttribute(name) ? settings.GetAttribute().ToDouble() : 1.0;
        d.SetAttribute(name, SanitizeResize(factor));
    }
    m_colorScheme = settings.GetAttribute("ColorScheme", "").ToInt32();

    // Default colours replace the individual settings: both ways out of this block skip
    // "InvertColors", "EnableUpperCase" and the main colours. Without a "ColorScheme" no preset is
    // looked up at all.
    if (settings.HasAttribute("SetDefaultColors") && settings.GetAttribute().ToInteger(10) != 0)
    {
        if (!settings.HasAttribute("ColorScheme"))
            return;
        try
        {
            // The merge is the last step, so a YException from SetStyle or GetPresetItem leaves
            // the description's colours as they were. The resize factors and m_colorScheme have
            // been set by then.
            YBaseStylePresetManager presets;
            presets.SetStyle(settings.GetAttribute("Style", ""));
            YXmlItem preset;
            presets.GetPresetItem(m_colorScheme, preset);
            YMergeXmlItem(d, preset);
        }
        catch (const YException&)
        {
        }
        return;
    }
    d.SetAttributeInt("InvertColors", settings.GetAttribute("InvertColors", "0").ToInt32());
    d.SetAttributeInt("EnableUpperCase", settings.GetAttribute("EnableUpperCase", "1").ToInt32());
    // A main colour is written only when the settings hold it, whereas the two flags above fall
    // back to 0 and 1.
    for (int i = 0; i < 4; ++i)
    {
        const YString name = "MainColor" + YString::FromInteger(i);
        if (settings.HasAttribute(name))
            d.SetAttribute(name, settings.GetAttribute());
    }
}

// Takes the main colours from the user's set and not from m_mainColors, the effective ones, so
// edits made through UserMainColorVariable are what gets stored.
void YBaseStyle::StoreSettings(YXmlItem& item)
{
    for (int i = 0; i < 4; ++i)
        item.SetAttribute("MainColor" + YString::FromInteger(i), m_userMainColors[i].ToText());
    item.SetAttributeInt("InvertColors", m_invertColors ? 1 : 0);
    item.SetAttributeInt("EnableUpperCase", m_enableUpperCase ? 1 : 0);
    item.SetAttribute("ResizeX", m_resizeX);
    item.SetAttribute("ResizeY", m_resizeY);
    if (m_colorScheme != 0)
        item.SetAttributeInt("ColorScheme", m_colorScheme);
}

// --- Tables
// -------------------------------------------------------------------------------------------------

YFont* YBaseStyle::GetFont(int32_t font, YControl* control, uint8_t /*state*/)
{
    if (font < 0 || font >= kFontCount)
        return nullptr;
    // The upper-case setting applies to a control only while it keeps its upper-case flag (lists, trees
    // and text entries clear it).
    m_fonts[font].upperCase = m_enableUpperCase && (control == nullptr || control->Flags.Get(UpperCaseText));
    // The pointer leads to the shared table entry, whose upperCase holds what the latest call set.
    // Ask again for each control: a pointer kept from one control changes its mode when another
    // control requests the same font.
    return &m_fonts[font];
}

YColor YBaseStyle::GetColor(int32_t colour, YControl* control, uint8_t state)
{
    if (colour < 0 || colour >= kColorCount)
        return YColor();
    YColor c = m_colors[colour];
    // Without a control the table colour is returned as it is, and the state's alphas are not
    // applied.
    if (control == nullptr)
        return c;
    const YColor own = control->GetCustomColor(colour, state);
    if (own.alpha != 0)
        c = own;
    else if (colour < 5 && IsInverted(control, state))
        c = m_colors[colour + 5];
    // Bit 0 works the other way round from the rest: the disabled alpha applies when it is clear,
    // while bits 1 to 3 apply their alphas when set. The factors multiply, so with a colour alpha
    // of 200, a disabled alpha of 0.5 and a focused alpha of 0.5, state 0 gives 100 and state 2
    // gives 50.
    float f = (state & 1) != 0 ? 1.0f : m_alphas[0];
    if ((state & 2) != 0)
        f *= m_alphas[1];
    if ((state & 4) != 0)
        f *= m_alphas[2];
    if ((state & 8) != 0)
        f *= m_alphas[3];
    // Limits the product before the narrowing cast, so 200 times 1.5 gives 255 and does not wrap;
    // results not above 0 become 0.
    const float alpha = std::min(255.0f, float(c.alpha) * f);
    c.alpha = alpha > 0.0f ? uint8_t(alpha) : 0;
    return c;
}

YAlphaMask* YBaseStyle::GetIcon(int32_t icon, YControl* /*control*/, uint8_t /*state*/)
{
    return icon >= 0 && icon < kIconCount ? &m_icons[icon] : nullptr;
}

YBitmap* YBaseStyle::GetBitmap(int32_t bitmap, YControl* /*control*/, uint8_t /*state*/)
{
    return bitmap >= 0 && bitmap < kBitmapCount ? &m_bitmaps[bitmap] : nullptr;
}

YCursor* YBaseStyle::GetCursor(int32_t cursor)
{
    return cursor >= 0 && cursor < kCursorCount ? &m_cursors[cursor] : nullptr;
}

YColor YBaseStyle::AdaptColor(YColor colour, YControl* control, uint8_t state)
{
    const YColor shape = m_colors[1];
    // The level is the brightest channel of the normal shape colour, and inversion replaces it
    // with the fixed 128.
    const int level = IsInverted(control, state) ? 128 : std::max({shape.red, shape.green, shape.blue});
    const int top = std::max({colour.red, colour.green, colour.blue});
    if (top > 0)
    {
        // Scaling by level over the brightest channel keeps the ratio of the channels: (100, 50,
        // 0) at level 200 becomes (200, 100, 0). No channel exceeds top, so no result exceeds the
        // level and the casts lose nothing. Black has no ratio to keep and becomes a grey of that
        // level; alpha is left alone.
        colour.red = uint8_t(colour.red * level / top);
        colour.green = uint8_t(colour.green * level / top);
        colour.blue = uint8_t(colour.blue * level / top);
    }
    else
        colour.red = colour.green = colour.blue = uint8_t(level);
    return colour;
}

int32_t YBaseStyle::GetMetric(int32_t metric)
{
    return metric >= 0 && metric < kMetricCount ? m_metrics[metric] : 0;
}

uint8_t YBaseStyle::GetTextShadowAlpha(YControl* control)
{
    // No control, or a type outside the table, gives a full 255 and not the table's initial 100.
    if (control == nullptr || !ValidType(control->ControlType))
        return 255;
    return m_textShadowAlphas[control->ControlType];
}

int32_t YBaseStyle::ScaleX(int32_t length)
{
    return ScaleLength(m_resizeX, length);
}

int32_t YBaseStyle::ScaleY(int32_t length)
{
    return ScaleLength(m_resizeY, length);
}

bool YBaseStyle::IsInverted(YControl* control, uint8_t /*state*/)
{
    if (control == nullptr)
        return false;
    // A control without the tag counts as not prepared, which leaves its InvertSelf flag to
    // decide. When both are set they cancel out and the control is not inverted.
    YTagBase* tag = control->Tags.Find(kInvertedTag);
    const bool prepared = tag != nullptr && tag->GetValue() != 0;
    return prepared != control->Flags.Get(InvertSelf);
}

YVector2DT<int> YBaseStyle::GetMinimalSize(int32_t type) const
{
    return ValidType(type) ? m_minimalSizes[type] : YVector2DT<int>{0, 0};
}

YVector2DT<int> YBaseStyle::GetTypeStandardSize(int32_t type) const
{
    return ValidType(type) ? m_standardSizes[type] : YVector2DT<int>{0, 0};
}

void YBaseStyle::RaiseSizes(int32_t type, YVector2DT<int> size)
{
    if (!ValidType(type))
        return;
    // Each axis is raised separately and nothing shrinks: an entry of 20 x 30 raised to 25 x 10
    // becomes 25 x 30. Repeated calls therefore give the same sizes in any order.
    for (auto* table : {&m_standardSizes, &m_minimalSizes})
    {
        YVector2DT<int>& entry = (*table)[type];
        entry.x = std::max(entry.x, size.x);
        entry.y = std::max(entry.y, size.y);
    }
}

void YBaseStyle::SetLayoutBorder(int32_t type, YVector2DT<int> border)
{
    if (ValidType(type))
        m_layoutBorders[type] = border;
}

// --- Geometry -------------------------------------------------------------------------------------------

YVector2DT<int> YBaseStyle::ControlBorder(YControl* control, int which)
{
    return GetBorder(control->ControlType, which);
}

int32_t YBaseStyle::ControlCaptionHeight(YControl* control)
{
    // GetCaptionHeight is declared for real caption kinds only, so kind 0 is answered here and
    // does not reach the subclass.
    if (control->CaptionType == 0)
        return 0;
    return GetCaptionHeight(control->ControlType, control->CaptionType, false);
}

void YBaseStyle::ComputeControlRects(YControl* control, YRectT<int>& inner, YRectT<int>& client)
{
    const YVector2DT<int> size = control->GetEffectiveSize();
    const int32_t caption = ControlCaptionHeight(control);
    const YVector2DT<int> b0 = ControlBorder(control, 0);
    const YVector2DT<int> b1 = ControlBorder(control, 1);
    // Right and bottom are the last positions inside the border, hence the -1: a size of 100 x 50
    // with a border of 2 gives 2, 2, 97, 47. Nothing stops right from falling below left when the
    // control is smaller than its borders.
    inner = {b0.x, b0.y, size.x - 1 - b0.x, size.y - 1 - b0.y};
    client = {b1.x, b1.y, size.x - 1 - b1.x, size.y - 1 - b1.y};
    // The caption height replaces the top border and is not added to it: with a caption of 20 and
    // a border of 2, both rectangles start at 20.
    if (caption > 0)
        inner.top = client.top = caption;
}

YVector2DT<int> YBaseStyle::GetMinimalContentSize(YControl* control)
{
    const YVector2DT<int> minimal = GetMinimalSize(control->ControlType);
    const YVector2DT<int> border = ControlBorder(control, 0);
    // Takes the frame border off both sides and stops at 0: a minimal width of 10 with a border of
    // 6 would give -2 and becomes 0. The caption height is not subtracted.
    YVector2DT<int> size{minimal.x - 2 * border.x, minimal.y - 2 * border.y};
    if (size.x < 1)
        size.x = 0;
    if (size.y < 1)
        size.y = 0;
    return size;
}

YVector2DT<int> YBaseStyle::GetStandardSize(YControl* control)
{
    const YVector2DT<int> standard = GetTypeStandardSize(control->ControlType);
    const YVector2DT<int> minimal = GetMinimalSize(control->ControlType);
    // Takes the larger value on each axis, so the standard size does not fall below the minimal
    // one.
    return {std::max(standard.x, minimal.x), std::max(standard.y, minimal.y)};
}

YVector2DT<int> YBaseStyle::GetStandardLayoutBorder(YControl* control)
{
    return ValidType(control->ControlType) ? m_layoutBorders[control->ControlType] : YVector2DT<int>{0, 0};
}

YVector2DT<int> YBaseStyle::GetCollapsedSize(YControl* control)
{
    // The width is left at 0. A control with a caption collapses to the caption's height, one
    // without to its top and bottom client borders.
    if (control->CaptionType != 0)
        return {0, ControlCaptionHeight(control)};
    return {0, 2 * ControlBorder(control, 1).y};
}

void YBaseStyle::ResetControlHeight(YControl* control)
{
    control->Size.y = 0;
    control->MinimalSize.y = 0;
}

YVector2DT<int> YBaseStyle::GetControlSizeForContent(YControl* control, YVector2DT<int> inner)
{
    // Adds the frame on both sides and the caption once: content of 100 x 20 with a border of 3
    // and a caption of 18 needs 106 x 44.
    const YVector2DT<int> border = ControlBorder(control, 0);
    return {inner.x + 2 * border.x, inner.y + 2 * border.y + ControlCaptionHeight(control)};
}

int32_t YBaseStyle::AddBorder(YControl* control, int axis, int32_t inner)
{
    // Axis 0 is horizontal and other values vertical. The caption is not included, so a height for
    // a captioned control needs ControlCaptionHeight added, as GetControlSizeForContent does.
    const YVector2DT<int> border = ControlBorder(control, 0);
    return inner + 2 * (axis == 0 ? border.x : border.y);
}

int32_t YBaseStyle::RemoveBorder(YControl* control, int axis, int32_t outer)
{
    // Exact inverse of AddBorder for the same control and axis. The result is not limited and
    // turns negative when outer is smaller than the two borders.
    const YVector2DT<int> border = ControlBorder(control, 0);
    return outer - 2 * (axis == 0 ? border.x : border.y);
}

bool YBaseStyle::IsInCaption(YControl* window, YVector2DT<int> point)
{
    // Only y is tested. With a caption of 20, rows up to 19 belong to it and row 20 is where
    // ComputeControlRects starts the client area. Without a caption, the strip above the client
    // border takes its place.
    if (window->CaptionType != 0)
        return point.y < ControlCaptionHeight(window);
    return point.y < ControlBorder(window, 1).y;
}
