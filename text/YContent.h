// YContent: the shared description of what a control shows (text, styled text, image, font, alignment).
#pragma once

#include "core/YRefCountedObject.h"
#include "text/strings/YString.h"

#include <cstdint>

// The shared record of a content handle. Data only: drawing and measuring come with the controls.
struct YContentData
{
    uint32_t refCount = 1;
    // What the content holds (YContent::Kind).
    int32_t kind = 0;
    // Plain text, or the markup of styled text.
    YString text;
    // The image shown; not owned here (the image cache owns images). Null when none.
    const void* image = nullptr;
    // The font by its standard font number; -1 for the standard text style's font.
    int32_t font = -1;
    // Alignment bits (YContent::Align*).
    uint32_t alignment = 0;
    // Presentation flags of the content's users (word wrap, prompt text, ...); kept as given.
    uint32_t flags = 0;
    // Text layout flags: 1 centre, 2 right, 3 justify, 4 bottom, 8 vertical centre, 16 single line.
    uint32_t textFlags = 8;
};

// A reference-counted content: copying shares the record; setters give this handle a private copy first.
// A default content is an empty plain text with the standard text style, which every plain text content
// uses. One thread at a time (the window's); not for the audio thread (allocates).
class YContent : public YRefCountedObject<YContentData>
{
public:
    enum Kind : int32_t
    {
        KindText = 0,
        KindStyledText = 1,
        KindImage = 2,
    };

    // Alignment bits; none set means left and vertically centred.
    enum Alignment : uint32_t
    {
        AlignLeft = 0,
        AlignCenter = 1,
        AlignRight = 2,
        AlignTop = 4,
        AlignBottom = 8,
    };

    // An empty plain text.
    YContent() = default;

    // A plain text with the standard text style.
    static YContent FromText(const YString& text)
    {
        YContent content;
        content.m_data->text = text;
        return content;
    }

    // A styled text given as markup.
    static YContent FromStyledText(const YString& markup)
    {
        YContent content = FromText(markup);
        content.m_data->kind = KindStyledText;
        return content;
    }

    // An image that outlives the content (not owned), with an optional caption text.
    static YContent FromImage(const void* image, const YString& caption = YString())
    {
        YContent content = FromText(caption);
        content.m_data->kind = KindImage;
        content.m_data->image = image;
        return content;
    }

    Kind GetKind() const { return static_cast<Kind>(m_data->kind); }
    const YString& GetText() const { return m_data->text; }
    const void* GetImage() const { return m_data->image; }
    int32_t GetFont() const { return m_data->font; }
    uint32_t GetAlignment() const { return m_data->alignment; }
    uint32_t GetFlags() const { return m_data->flags; }

    void SetText(const YString& text)
    {
        MakeUniqueRecord();
        m_data->text = text;
    }
    void SetFont(int32_t font)
    {
        MakeUniqueRecord();
        m_data->font = font;
    }
    void SetAlignment(uint32_t alignment)
    {
        MakeUniqueRecord();
        m_data->alignment = alignment;
    }
    void SetFlags(uint32_t flags)
    {
        MakeUniqueRecord();
        m_data->flags = flags;
    }
    uint32_t GetTextFlags() const { return m_data->textFlags; }
    void SetTextFlags(uint32_t textFlags)
    {
        MakeUniqueRecord();
        m_data->textFlags = textFlags;
    }
    // Empties the content (plain empty text, text flags 8, the standard font, no image, flags 0); the
    // alignment stays.
    void Clear()
    {
        MakeUniqueRecord();
        const uint32_t alignment = m_data->alignment;
        const uint32_t references = m_data->refCount;
        *m_data = YContentData();
        m_data->alignment = alignment;
        m_data->refCount = references;
    }

    // True when both contents describe the same thing (kind, text, image, font, alignment, flags).
    bool IsSameAs(const YContent& other) const;
};
