// YBaseStyle: the style that owns a style package and the tables every style has.
#pragma once

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "graphics/fonts/YFont.h"
#include "gui/controls/YCursor.h"
#include "gui/controls/YStyle.h"

#include <array>
#include <cstdint>
#include <memory>

class YResourceArchive;
class YStream;

// The concrete base of the package styles: it owns the style package (a resource archive whose index
// root is the style description), the tables of cursors (14), fonts (8), icons (145), message bitmaps
// (5), colours (10: text, shape, red, green, blue, then the same for inverted controls), metrics (26),
// alphas (disabled, focused, highlighted, clicked), the per-control-type size, layout-border and text
// shadow tables (22 each), and the user settings (scale, main colours, inversion, upper case, colour
// scheme). LoadSettings writes the user settings into the description; Initialize reads the
// description into the tables. Measuring follows the border and caption rules of the subclass
// (GetBorder, GetCaptionHeight). Main thread only; the accessors are table lookups.
class YBaseStyle : public YStyle
{
public:
    static constexpr int kCursorCount = 14;
    static constexpr int kFontCount = 8;
    static constexpr int kIconCount = 145;
    static constexpr int kBitmapCount = 5;
    static constexpr int kColorCount = 10;
    static constexpr int kMetricCount = 26;
    static constexpr int kTypeCount = 22;
    // Every size, border and icon size read from a package lies in 0..kMaximumLength.
    static constexpr int32_t kMaximumLength = 4096;
    // The tag a style puts into each of its cursors' tag sets (bytes 'S', 'c', 'r', 'i' in memory).
    static constexpr uint32_t kCursorTag =
        uint32_t('S') | uint32_t('c') << 8 | uint32_t('r') << 16 | uint32_t('i') << 24;
    // PreparePaint keeps a control's inverted-colours flag under the style interface's kInvertedTag.
    // The tag under which PreparePaint also keeps the flag it gave the control's own background.
    static constexpr uint32_t kPreparedInvertedTag =
        uint32_t('C') | uint32_t('I') << 8 | uint32_t('N') << 16 | uint32_t('P') << 24;

    YBaseStyle();
    // Deletes the package, then bitmaps, icons, fonts and cursors.
    ~YBaseStyle() override;

    // --- Package ------------------------------------------------------------------------------------

    // Opens a resource archive from the stream and makes it the package; when opening throws, the old
    // package stays and the exception passes on.
    void LoadResources(YStream& stream);
    // Takes the opened archive as the package (null removes it).
    void SetResources(std::unique_ptr<YResourceArchive> archive);
    // Writes the package with the archive's writer; throws "Style resources have not been loaded."
    // without one.
    void SaveResources(YStream& stream);
    // The package; throws YException "Style resources have not been loaded." (untranslated) without.
    YResourceArchive& GetResources();
    bool HasResources() const { return m_resources != nullptr; }
    // The description: the root item of the package's index (throws as GetResources).
    YXmlItem& GetDescriptionItem();
    // The set folder; else the global data folder "YTexturedStyles", else the user data folder
    // "YTexturedStyles" (each only when it exists), else the module's own: "Contents/Resources/
    // YTexturedStyles" of its bundle, or its folder's "YTexturedStyles" when that exists, else its folder.
    YString GetStylesFolder() override;

    // --- Settings and reading -------------------------------------------------------------------------

    // Writes the user settings into the description (throws without a package): "ResizeX", "ResizeY"
    // (not finite or not above 0 read as 1.0, others clamped to 0.5..4), the colour scheme, and either
    // the colour scheme's preset (with "SetDefaultColors") or "InvertColors", "EnableUpperCase" and
    // the main colours.
    void LoadSettings(YXmlItem& settings) override;
    // "MainColor0".."MainColor3", "InvertColors", "EnableUpperCase", "ResizeX", "ResizeY" and, when not
    // 0, "ColorScheme".
    void StoreSettings(YXmlItem& item) override;
    // Stores the owner, installs a package when none is loaded (the module's resource "ystyle", else
    // LoadSettings with an empty item), then reads the description into the tables in its order. A
    // missing required sub-item or cursor throws; values read before stay.
    void Initialize(YWindowsStyles* owner) override;

    // Reads "height" and "width" of the item times the factor into the sizes (see the description
    // rules); nothing when the item has no "height".
    void ReadSize(YXmlItem& item, double& width, double& height, double factor);
    // The mask from the package's resource of that id; emptied when the package lacks it; a damaged
    // mask is ignored.
    void LoadIcon(YAlphaMask& mask, const YString& id);
    // The bitmap from the package's resource (TGA, else JPEG); 1 x 1 transparent when the package lacks
    // it. With `scale`, stretched by the resize factors when the smaller is below 1 or the larger 1.5 or
    // more. A resource that is neither image throws the JPEG reader's error and marks the package as
    // holding a damaged image (HasDamagedImage).
    void LoadBitmap(YBitmap& bitmap, const YString& id, bool scale);
    // Whether a LoadBitmap since the last ClearDamagedImage met a resource that does not decode.
    bool HasDamagedImage() const { return m_damagedImage; }
    void ClearDamagedImage() { m_damagedImage = false; }
    // "textshadowalpha" of the item (0..255), 100 when absent.
    static uint8_t ReadTextShadowAlpha(YXmlItem& item);

    // --- Tables ---------------------------------------------------------------------------------------

    // The font of a standard font id (null outside the table), in upper-case mode when "EnableUpperCase"
    // is on and the control (if any) has UpperCaseText.
    YFont* GetFont(int32_t font, YControl* control, uint8_t state) override;
    // The colour of an id for the control: the control's own colour of the id when it has one (alpha not
    // 0), else its inverted counterpart when IsInverted; its alpha multiplied by the state's alphas.
    YColor GetColor(int32_t colour, YControl* control, uint8_t state) override;
    YAlphaMask* GetIcon(int32_t icon, YControl* control, uint8_t state) override;
    YBitmap* GetBitmap(int32_t bitmap, YControl* control, uint8_t state) override;
    YCursor* GetCursor(int32_t cursor) override;
    // The colour's channels brought to the level of the shape colour (128 for an inverted control).
    YColor AdaptColor(YColor colour, YControl* control, uint8_t state) override;
    int32_t GetMetric(int32_t metric) override;
    uint8_t GetTextShadowAlpha(YControl* control) override;
    int32_t ScaleX(int32_t length) override;
    int32_t ScaleY(int32_t length) override;
    // The control's inverted-colours flag (set by PreparePaint) exclusive-or its own InvertSelf setting.
    bool IsInverted(YControl* control, uint8_t state) override;

    // --- Geometry -------------------------------------------------------------------------------------

    void InitializeControl(YControl* /*control*/) override {}
    void DeinitializeControl(YControl* /*control*/) override {}
    // Inner rectangle inside border 0, client rectangle inside border 1, both below the caption.
    void ComputeControlRects(YControl* control, YRectT<int>& inner, YRectT<int>& client) override;
    YRectT<int> AdjustContentRect(YControl* /*control*/, const YRectT<int>& inner) override { return inner; }
    YVector2DT<int> GetMinimalContentSize(YControl* control) override;
    YVector2DT<int> GetStandardSize(YControl* control) override;
    YVector2DT<int> GetStandardLayoutBorder(YControl* control) override;
    YVector2DT<int> GetCollapsedSize(YControl* control) override;
    void ResetControlHeight(YControl* control) override;
    YVector2DT<int> GetControlSizeForContent(YControl* control, YVector2DT<int> inner) override;
    int32_t AddBorder(YControl* control, int axis, int32_t inner) override;
    int32_t RemoveBorder(YControl* control, int axis, int32_t outer) override;
    bool IsInCaption(YControl* window, YVector2DT<int> point) override;
    void PreparePaint(YControl* /*control*/) override {}

    // The caption height of a control type for a caption kind (not none).
    virtual int32_t GetCaptionHeight(int32_t type, int32_t captionKind, bool frameless) = 0;
    // The border of a control type: which 0 the frame, 1 the client border.
    virtual YVector2DT<int> GetBorder(int32_t type, int which) = 0;

    // --- State for the subclass and for tests ------------------------------------------------------------

    double GetResizeX() const { return m_resizeX; }
    double GetResizeY() const { return m_resizeY; }
    YColor GetMainColor(int i) const { return m_mainColors[i & 3]; }
    YColor GetUserMainColor(int i) const { return m_userMainColors[i & 3]; }
    // Sets user main colour i and the effective one (a colour preset being loaded); the description keeps
    // its own until the settings are stored and applied again.
    void SetMainColor(int i, YColor colour) { m_userMainColors[i & 3] = m_mainColors[i & 3] = colour; }
    void SetFlags(bool invertColors, bool enableUpperCase)
    {
        m_invertColors = invertColors;
        m_enableUpperCase = enableUpperCase;
    }
    // The user settings as variables for controls that edit them in place (the configuration window).
    YColor* UserMainColorVariable(int i) { return &m_userMainColors[i & 3]; }
    bool* InvertColorsVariable() { return &m_invertColors; }
    bool* EnableUpperCaseVariable() { return &m_enableUpperCase; }
    bool GetInvertColors() const { return m_invertColors; }
    bool GetEnableUpperCase() const { return m_enableUpperCase; }
    int32_t GetColorScheme() const { return m_colorScheme; }
    float GetAlpha(int i) const { return m_alphas[i & 3]; }
    YColor GetTableColor(int i) const { return m_colors[i % kColorCount]; }
    YVector2DT<int> GetMinimalSize(int32_t type) const;
    YVector2DT<int> GetTypeStandardSize(int32_t type) const;
    // The faces the font table ended with (the name asked of the system, or the package's id).
    const YString& GetFontSource(int i) const { return m_fontSources[i & 7]; }

    // The resize factor as stored: not finite or not above 0 gives 1.0, else clamped to 0.5..4.
    static double SanitizeResize(double factor);
    // An integer of the item clamped to lo..hi (defaultValue when absent).
    static int32_t ReadClamped(YXmlItem& item, const YString& name, int32_t defaultValue, int32_t lo,
                               int32_t hi);

protected:
    // The border of the control (its type's GetBorder).
    YVector2DT<int> ControlBorder(YControl* control, int which);
    // The caption height of the control; 0 without a caption.
    int32_t ControlCaptionHeight(YControl* control);
    // Raises both size tables of a type to a size (used by the textured sections).
    void RaiseSizes(int32_t type, YVector2DT<int> size);
    void SetLayoutBorder(int32_t type, YVector2DT<int> border);

    std::array<YCursor, kCursorCount> m_cursors;
    std::array<YFont, kFontCount> m_fonts;
    std::array<YAlphaMask, kIconCount> m_icons;
    std::array<YBitmap, kBitmapCount> m_bitmaps;
    std::array<YColor, kColorCount> m_colors;
    std::array<int32_t, kMetricCount> m_metrics{};
    std::array<float, 4> m_alphas{1.0f, 1.0f, 1.0f, 1.0f};
    std::unique_ptr<YResourceArchive> m_resources;
    bool m_invertColors = false;
    bool m_enableUpperCase = true;
    std::array<YColor, 4> m_mainColors;
    std::array<YColor, 4> m_userMainColors;
    double m_resizeX = 1.0;
    double m_resizeY = 1.0;
    int32_t m_colorScheme = 0;
    std::array<YVector2DT<int>, kTypeCount> m_standardSizes;
    std::array<YVector2DT<int>, kTypeCount> m_minimalSizes;
    std::array<YVector2DT<int>, kTypeCount> m_layoutBorders;
    std::array<uint8_t, kTypeCount> m_textShadowAlphas{};
    std::array<YString, kFontCount> m_fontSources;
    // Fonts read in place from the package's bytes; they close before the package goes.
    std::array<bool, kFontCount> m_fontInPackage{};
    bool m_damagedImage = false;

private:
    void CloseFontsInPackage();
    void ReadControlSizes(YXmlItem& d);
    void ReadMetrics(YXmlItem& d);
    void ReadIcons(YXmlItem& d);
    void ReadBitmaps(YXmlItem& d);
    void ReadFonts(YXmlItem& d);
    void ReadFont(int index, YXmlItem& item, double factor);
    void ReadCursors(YXmlItem& d);
    void ReadColors(YXmlItem& d);
};
