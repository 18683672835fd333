// YContent: the shared record of what a control shows (text, styled text, image, custom object) and how.
#pragma once

#include "core/YObject.h"
#include "core/YRefCountedObject.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

class YBitmap;
class YContent;
class YDrawer;
class YXmlItem;
template <typename T>
struct YRectT;

// A custom content painted and measured by code of its own. Sizes are without the content's inner
// borders (the content adds them). Clone makes an independent copy for a content that owns the object.
class YContentObject : public YObject
{
public:
    virtual std::unique_ptr<YContentObject> Clone() const = 0;
    virtual void Paint(const YContent& content, YDrawer& drawer, const YRectT<int>& rect) = 0;
    virtual void GetSize(const YContent& content, YDrawer& drawer, int32_t& width, int32_t& height) = 0;
    virtual bool IsMultiLine(const YContent& content) = 0;
    virtual int32_t GetWidthForHeight(const YContent& content, YDrawer& drawer, int32_t height) = 0;
    // `usedWidth` (may be null) receives the width actually used.
    virtual int32_t GetHeightForWidth(const YContent& content, YDrawer& drawer, int32_t width,
                                      int32_t* usedWidth) = 0;
    virtual int32_t GetMinimalWidth(const YContent& content, YDrawer& drawer) = 0;
    virtual int32_t GetHeight(const YContent& content, YDrawer& drawer) = 0;
};

// The styled-text document a content owns: deleted with it, copied with it. The drawing code supplies
// the real document (gui/controls/YContentSTML.h).
class YContentDocument : public YObject
{
public:
    virtual std::unique_ptr<YContentDocument> CloneDocument() const = 0;
};

// Makes a document from markup (single line: every paragraph on one line); throws the markup parser's
// YException on bad markup.
using YContentDocumentMaker = std::unique_ptr<YContentDocument> (*)(const YString& markup, bool singleLine);
// Installs the maker (the GUI does on start); without one, styled text throws "Service \"{0}\" is not
// implemented." with "styled text".
void YSetContentDocumentMaker(YContentDocumentMaker maker);

// Supplies the text of a content in place of its `text` field.
using YContentTextCallback = void (*)(YString& result, const YContent& content);
// Supplies the image of a content (image kind 4); null for none.
using YContentImageCallback = YBitmap* (*)(const YContent& content, YDrawer& drawer);
// Paints a custom content into its inner rectangle.
using YContentPaintCallback = void (*)(const YContent& content, YDrawer& drawer, const YRectT<int>& inner);

// The shared record of a content handle. Ownership: `stml` always, `object` while flag ObjectOwned is
// set, the attached object when attached as owned (shared by every copy, deleted with the last).
// Bitmaps and masks given by pointer are never owned.
struct YContentData
{
    enum Flag : uint16_t
    {
        HasText = 1,
        HasImage = 2,
        Custom = 4,
        StyledText = 8,
        ObjectOwned = 16,
        BorderXSet = 32,
        BorderYSet = 64,
    };

    // How `image` is given.
    enum ImageKind : int32_t
    {
        ImageBitmap = 0,
        ImageAlphaMask = 1,
        ImageStdIcon = 2,
        ImageStdBitmap = 3,
        ImageCallback = 4,
    };

    // Ownership of the attached object.
    enum AttachedMode : int32_t
    {
        AttachedReleased = 0,
        AttachedBorrowed = 1,
        AttachedOwned = 2,
    };

    // A bitmap or alpha-mask pointer, a standard icon or bitmap identifier, or an image callback.
    union Image
    {
        const void* pointer;
        intptr_t id;
        YContentImageCallback callback;
    };

    YContentData() = default;
    // Copies every field: an owned object is cloned, the document copied, an owned attached object
    // shared.
    YContentData(const YContentData& other);
    YContentData& operator=(const YContentData&) = delete;
    ~YContentData();

    // Deletes what it owns and returns to the constructor's values, keeping `color`, the border values
    // and `alignment`.
    void Clear();
    // Sets the text flag and the text; drops the text callback.
    void SetText(const YString& value);
    // A bitmap (not owned) as the image.
    void SetBitmap(const YBitmap* bitmap);
    // A standard icon as the image.
    void SetIcon(int32_t icon);
    // Clears the content and parses the markup into an owned document, single line when the text
    // flags were single line (16). Bad markup throws and leaves the content cleared.
    void SetSTML(const YString& markup);
    // Clears the content and takes the document.
    void SetSTMLObject(std::unique_ptr<YContentDocument> document);
    // Inner borders (16 bits each) in place of the style's.
    void SetBorder(int32_t x, int32_t y);
    // An owned attached object, shared by the copies of this record and deleted with the last of them.
    void SetAttachedOwned(std::unique_ptr<YObject> object);
    // An attached object that outlives the content (null: none).
    void SetAttachedBorrowed(YObject* object);
    YObject* GetAttached() const { return attached; }
    int32_t GetAttachedMode() const { return attachedMode; }
    // Reads "stml" (or "text", "icon", "bitmap"), "font", "alignment", "borderx", "bordery" and
    // "spacebetweentextandbitmap" when present; an unknown alignment throws "Invalid YAlignment identifier
    // to parse ({0})." with what was read before kept.
    void LoadXml(YXmlItem& item);

    uint32_t refCount = 1;
    uint16_t flags = 0;
    YString text;
    // YTextLayout flags: low two bits 0 left, 1 centre, 2 right, 3 justify; 4 bottom; 8 vertical centre;
    // 16 single line.
    uint8_t textFlags = 8;
    uint8_t textAlpha = 255;
    // YStdColor of the text; -1 selects `color`.
    int32_t colorId = 0;
    // Red in the low byte, alpha in the top byte (YColor::ToWord).
    uint32_t color = 0xFFFFFFFF;
    YContentTextCallback textCallback = nullptr;
    // YStdFont; 0xFFFFFFFF is the control's own font.
    uint32_t fontId = 0xFFFFFFFF;
    // Image placement: 1 left, 2 right, 4 fill the width, 8 top, 16 bottom, 32 fill the height.
    uint8_t imageFlags = 0;
    uint8_t imageAlpha = 255;
    // YStdColor that colours alpha-mask images.
    int32_t imageColorId = 1;
    int32_t imageKind = ImageBitmap;
    Image image{nullptr};
    // Where the image stands beside the text: 0 right of it, 1 left, 2 below, 3 above.
    uint32_t imagePosition = 1;
    // Least space between image and text, in pixels.
    int32_t imageSpacing = 0;
    YContentPaintCallback paintCallback = nullptr;
    YContentObject* object = nullptr;
    std::unique_ptr<YContentDocument> stml;
    int16_t borderX = 0;
    int16_t borderY = 0;
    // YAlignment of the content's box in its rectangle; 5 is "left,top" (the box fills the rectangle).
    uint8_t alignment = 5;

private:
    void ReleaseOwned();

    int32_t attachedMode = AttachedBorrowed;
    YObject* attached = nullptr;
    std::shared_ptr<YObject> m_attachedShare;
};

// A handle to a shared content record: copying shares it; every change through a handle first gives
// the handle a private copy (copy on write). Measuring and painting are drawing functions over a handle
// (gui/controls/YContentPaint.h). One thread at a time (the window's); not for the audio thread.
class YContent : public YRefCountedObject<YContentData>
{
public:
    // An empty content (no flags).
    YContent() = default;
    // A text content with the given text layout flags.
    YContent(const YString& text, uint8_t textFlags);

    // A text content with the default text flags (8).
    static YContent FromText(const YString& text) { return YContent(text, 8); }

    // The record for reading.
    const YContentData& GetData() const { return *m_data; }
    // The record for changing: made private to this handle first.
    YContentData& Edit()
    {
        MakeUniqueRecord();
        return *m_data;
    }

    // The text: the callback's when one is set, else the text field.
    YString GetText() const;
    void SetText(const YString& text) { Edit().SetText(text); }
    uint8_t GetTextFlags() const { return m_data->textFlags; }
    void SetTextFlags(uint8_t textFlags) { Edit().textFlags = textFlags; }
    uint32_t GetFont() const { return m_data->fontId; }
    void SetFont(uint32_t font) { Edit().fontId = font; }
    uint8_t GetAlignment() const { return m_data->alignment; }
    void SetAlignment(uint8_t alignment) { Edit().alignment = alignment; }
    void Clear() { Edit().Clear(); }
    // No image, no custom or styled content, and no or an empty text.
    bool IsEmpty() const;
    // Plain text only, and the text is not empty.
    bool HasText() const;
    // Reads the record from an item's attributes (YContentData::LoadXml) into a private copy.
    void LoadXml(YXmlItem& item) { Edit().LoadXml(item); }
};
