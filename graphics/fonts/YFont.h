// YFont: a FreeType face at one size and style, its glyph caches, the system font lookup and the text
// measurements.
#pragma once

#include "core/containers/YList.h"
#include "graphics/YVector2DT.h"
#include "graphics/fonts/YFontDescriptor.h"
#include "graphics/fonts/YGlyph.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

struct FT_FaceRec_;

// Turns characters into glyphs (coverage masks with advances and offsets) through FreeType. Empty after
// construction; usable after a load and SetSize, SetSyntheticStyle may follow. Glyphs are rendered once
// per code and cached (codes 0-255 in a direct table, others in 64 sorted buckets by code mod 64); the
// key is the code alone, so SetSize, SetSyntheticStyle and Close clear the cache. Every text the GUI
// draws goes through a font. Fonts, the system font list and its cache file belong to the main thread.
// The font library must be started (YStartFontLibrary) for faces to open.
class YFont : public YFontDescriptor
{
public:
    YFont();
    // Closes the face and frees the glyph caches.
    ~YFont() override;
    YFont(const YFont&) = delete;
    YFont& operator=(const YFont&) = delete;

    // Every cached glyph is dropped: the direct records become not valid, the buckets empty.
    virtual void ClearGlyphCache();
    // ClearGlyphCache, then closes the face.
    virtual void Close();
    // Close, then opens face 0 of the font in the block, which is read in place and must stay valid while
    // the face is open; describes it; ascent, descent and line height become 0. FreeType errors throw
    // "Invalid file contents. " + "Unknown font file format." (an unknown format) or "Invalid font file
    // format." (anything else), translated, code 256.
    virtual void LoadFromMemory(const void* data, int32_t size);
    // Close, then opens face 0 of the descriptor's file; describes it and keeps the file; errors as
    // LoadFromMemory.
    virtual void LoadFromFile(const YFontDescriptor& descriptor);
    // GetSystemFontDescriptor, LoadFromFile of its answer, then SetSyntheticStyle(bold, italic).
    virtual void LoadSystemFont(const YString& familyName, bool bold, bool italic, bool anyStyle);
    // Clears the cache, then gives a face that lacks an asked style a synthetic one: italic a shear of
    // 0.25, bold a horizontal stretch by 1.25 (both when both are missing); a face that has every asked
    // style keeps its transform. The font's style flags gain the added styles.
    virtual void SetSyntheticStyle(bool bold, bool italic);
    // Clears the cache, then sets the size: both values 0 or more are a character size in points at
    // 72 dpi (26.6 fixed point, truncated); a negative one a pixel size (-width, -height). Ascent,
    // descent and line height come from the face's size metrics. A value not finite or of magnitude
    // kMaximumSize or more, a FreeType failure, or a line height of 0 or less throw "Unable to accept
    // required font size.".
    virtual void SetSize(double height, double width);
    // Renders one character into `glyph`: FreeType's auto-hinted 8-bit coverage (load flags 36), the
    // advance x rounded up with the extra advance, the mask's offsets. A character the face cannot
    // render (or no face) gives a valid glyph with zero numbers and no mask; a glyph whose box is over
    // the pixel cap keeps its advances and offsets without a mask.
    virtual void RenderGlyph(uint16_t code, YGlyph& glyph);
    // The cached glyph of a code, rendered on first use; owned by the font until the cache is cleared.
    // In upper-case mode a letter a to z gives the glyph of its capital. Exceptions of RenderGlyph pass on.
    virtual const YGlyph& GetGlyph(uint16_t code);

    // GetGlyph with the direct table read inline: the same record, without a call for a cached 8-bit
    // code. For the hot loops of layout and measuring.
    const YGlyph& Glyph(char16_t code)
    {
        if (upperCase && code >= u'a' && code <= u'z')
            code = char16_t(code - u'a' + u'A');
        if (code < 256 && m_direct[code].valid)
            return m_direct[code];
        return GetGlyph(uint16_t(code));
    }

    // Upper-case mode: while set, texts measure and draw with the letters a to z as A to Z. The style
    // sets it each time it hands the font out.
    bool upperCase = false;

    // --- System fonts (graphics/fonts/YSystemFonts.cpp) ----------------------------------------------

    // Scans the font folders (the configured folders of the system's font configuration, with the
    // global data folder's "Fonts" second) for ".ttf" and ".otf" files and appends a descriptor of face
    // 0 of each file that opens to the system font list, then sorts the list by name (CompareNoCase),
    // fewer style flags first among equal names. A second scan appends again.
    static void ReScanSystemFonts();
    // Finds the file of a family and style: first in the user data file "SystemFonts.cache" (a path
    // there whose font no longer opens is dropped from it), else in the system font list (scanned once
    // per process on this path). A name not listed throws "Font {0} was not found in the system."; a
    // listed name without the style throws "Font {0} was not found in the system with correct styles."
    // unless anyStyle takes the name's first face. The answer is remembered in the cache file (written
    // through a temporary name; failures are swallowed). A cache file that does not parse counts as
    // empty and is kept as "SystemFonts.cache.damaged".
    static void GetSystemFontDescriptor(const YString& familyName, bool bold, bool italic, bool anyStyle,
                                        YFontDescriptor& descriptor);
    // The cache key of a family and style: the name's letters and digits, then "B" or "0" for bold, then
    // "I" or "0" for italic ("Arial Black" bold: "ArialBlackB0").
    static YString GetFaceKey(const YString& familyName, bool bold, bool italic);
    // The system font list as scanned (sorted); empty before the first scan.
    static const YList<YFontDescriptor, YItemType::Owned>& GetSystemFontList();

    // --- Measurements ----------------------------------------------------------------------------------

    // The sum of the advance x of every character's glyph.
    int32_t GetTextWidth(const YString& text);
    // Width (widest line) and height (sum of the line heights) of the text laid out with only line feeds
    // breaking lines.
    YVector2DT<int> GetTextSize(const YString& text);
    // How many characters from the start fit `width`: a line feed ends the count at its own index, other
    // characters below 32 except tab take no width; the text's length when all fit. `used` (may be null)
    // receives the width of the counted characters.
    int32_t GetCharsInWidth(const YString& text, int32_t width, int32_t* used);
    // The same with word wrapping for multi-line edits: the index where the first line ends (after its
    // last break character, or after a line feed; at the overflowing character when the line has no
    // break) and, in `used`, the width before that break.
    int32_t GetCharsInWidthWrapped(const YString& text, int32_t width, int32_t* used);
    // The same for the part of the text from `start` (0 .. length) on; the count is from `start`.
    int32_t GetCharsInWidthWrapped(const YString& text, int32_t start, int32_t width, int32_t* used);

    // --- Metrics -----------------------------------------------------------------------------------

    // Pixels from the line top to the baseline, below the baseline, and the line's height.
    int32_t GetAscent() const { return m_ascent; }
    int32_t GetDescent() const { return m_descent; }
    int32_t GetLineHeight() const { return m_lineHeight; }
    // Adjustments: extra advance after every glyph, glyph vertical offset and extra line gap (all 0
    // unless a caller sets them). A text line is line height + extra line gap tall.
    float GetExtraAdvance() const { return m_extraAdvance; }
    int32_t GetGlyphVerticalOffset() const { return m_glyphVerticalOffset; }
    int32_t GetExtraLineGap() const { return m_extraLineGap; }
    void SetAdjustments(float extraAdvance, int32_t glyphVerticalOffset, int32_t extraLineGap);
    // Line height + extra line gap: the height of one text line.
    int32_t GetLineStep() const { return m_lineHeight + m_extraLineGap; }
    // The height and width last given to SetSize.
    double GetRequestedHeight() const { return m_requestedHeight; }
    double GetRequestedWidth() const { return m_requestedWidth; }
    // True while a face is open.
    bool IsOpen() const { return m_face != nullptr; }
    // The number of glyphs in the 64 buckets (codes 256 and above).
    int32_t GetBucketGlyphCount() const { return m_bucketCount; }

    // The largest magnitude SetSize accepts: FreeType keeps pixel sizes in 16 bits.
    static constexpr double kMaximumSize = 65536.0;

protected:
    // For fonts without a face (test fonts): sets the metrics that SetSize would set.
    void SetMetrics(int32_t ascent, int32_t descent, int32_t lineHeight);

private:
    friend void YStopFontLibrary() noexcept;

    struct BucketEntry
    {
        uint16_t code;
        YGlyph* glyph;
    };

    // Opens face 0 with `open` (a FreeType call) after Close, and describes it.
    template <typename TOpen>
    void OpenFace(TOpen&& open);
    // Closes the face (its glyphs must be gone) and leaves the open fonts.
    void ReleaseFace() noexcept;

    FT_FaceRec_* m_face = nullptr;
    double m_requestedHeight = 0.0;
    double m_requestedWidth = 0.0;
    YGlyph m_direct[256];
    YList<BucketEntry> m_buckets[64];
    int32_t m_bucketCount = 0;
    int32_t m_ascent = 0;
    int32_t m_descent = 0;
    int32_t m_lineHeight = 0;
    float m_extraAdvance = 0.0f;
    int32_t m_glyphVerticalOffset = 0;
    int32_t m_extraLineGap = 0;
    // The open fonts, linked so that stopping the library closes them.
    YFont* m_previousOpen = nullptr;
    YFont* m_nextOpen = nullptr;
    bool m_registered = false;
};
