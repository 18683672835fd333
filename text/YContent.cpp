// YContent: the content record's copying, ownership, setters and reading from XML.
#include "text/YContent.h"

#include "core/YException.h"
#include "text/YControlVocabulary.h"
#include "text/xml/YXmlItem.h"

#include <atomic>

namespace
{
// Atomic, so that installing the maker and reading it in SetSTML may happen on different threads.
// Null means that none is installed.
std::atomic<YContentDocumentMaker> g_documentMaker{nullptr};
} // namespace

void YSetContentDocumentMaker(YContentDocumentMaker maker)
{
    g_documentMaker.store(maker);
}

// --- Record ------------------------------------------------------------------------------------------

YContentData::YContentData(const YContentData& other)
    : refCount(1)
    , flags(other.flags)
    , text(other.text)
    , textFlags(other.textFlags)
    , textAlpha(other.textAlpha)
    , colorId(other.colorId)
    , color(other.color)
    , textCallback(other.textCallback)
    , fontId(other.fontId)
    , imageFlags(other.imageFlags)
    , imageAlpha(other.imageAlpha)
    , imageColorId(other.imageColorId)
    , imageKind(other.imageKind)
    , image(other.image)
    , imagePosition(other.imagePosition)
    , imageSpacing(other.imageSpacing)
    , paintCallback(other.paintCallback)
    , object(other.object)
    , borderX(other.borderX)
    , borderY(other.borderY)
    , alignment(other.alignment)
    , attachedMode(other.attachedMode)
    , attached(other.attached)
    , m_attachedShare(other.m_attachedShare)
{
    // The initializers copied the bare pointer. An owned object is replaced by a clone here, or
    // both records would delete the same one; a borrowed object stays shared.
    if ((flags & ObjectOwned) != 0 && other.object != nullptr)
        object = other.object->Clone().release();
    if (other.stml)
        stml = other.stml->CloneDocument();
}

YContentData::~YContentData()
{
    ReleaseOwned();
}

void YContentData::ReleaseOwned()
{
    // Ownership is read from the flags, so this has to run before they are cleared, as Clear does.
    if ((flags & ObjectOwned) != 0)
        delete object;
    // Nulled so that a second call, such as the destructor's after Clear, deletes nothing twice.
    object = nullptr;
    stml.reset();
    // The last record sharing an owned attached object deletes it.
    m_attachedShare.reset();
    // The object may just have been deleted with its last share, so the plain pointer must not
    // outlive it.
    attached = nullptr;
}

void YContentData::Clear()
{
    ReleaseOwned();
    flags = 0;
    text = YString();
    textFlags = 8;
    textAlpha = 255;
    colorId = 0;
    textCallback = nullptr;
    fontId = 0xFFFFFFFF;
    imageFlags = 0;
    imageAlpha = 255;
    imageColorId = 1;
    imageKind = ImageBitmap;
    image.pointer = nullptr;
    imagePosition = 1;
    imageSpacing = 0;
    paintCallback = nullptr;
    attachedMode = AttachedBorrowed;
}

void YContentData::SetText(const YString& value)
{
    flags |= HasText;
    text = value;
    // A callback left in place would win over the new text, because GetText asks it first.
    textCallback = nullptr;
}

void YContentData::SetBitmap(const YBitmap* bitmap)
{
    // Pointer, identifier and callback share one union, so imageKind has to change together with
    // the image to tell which one is valid.
    image.pointer = bitmap;
    imageKind = ImageBitmap;
    flags |= HasImage;
}

void YContentData::SetIcon(int32_t icon)
{
    image.id = icon;
    imageKind = ImageStdIcon;
    flags |= HasImage;
}

void YContentData::SetSTML(const YString& markup)
{
    // Read before Clear, which sets textFlags back to 8 and so drops the single-line bit.
    const bool singleLine = (textFlags & 16) != 0;
    Clear();
    YContentDocumentMaker maker = g_documentMaker.load();
    if (maker == nullptr)
        YThrowNotImplemented(YString("styled text"));
    stml = maker(markup, singleLine);
    // Set after the maker has returned: if it throws, the flags stay 0 and the content counts as
    // empty.
    flags |= StyledText;
}

void YContentData::SetSTMLObject(std::unique_ptr<YContentDocument> document)
{
    Clear();
    flags |= StyledText;
    stml = std::move(document);
}

void YContentData::SetBorder(int32_t x, int32_t y)
{
    // Only the low 16 bits are kept: 40000 would become -25536.
    borderX = int16_t(x);
    borderY = int16_t(y);
    flags |= BorderXSet | BorderYSet;
}

void YContentData::SetAttachedOwned(std::unique_ptr<YObject> value)
{
    m_attachedShare.reset();
    // The pointer is taken before the move, which leaves `value` empty.
    attached = value.get();
    m_attachedShare = std::shared_ptr<YObject>(std::move(value));
    // A null object counts as borrowed, so the owned mode implies that an object is there.
    attachedMode = attached != nullptr ? AttachedOwned : AttachedBorrowed;
}

void YContentData::SetAttachedBorrowed(YObject* value)
{
    // Gives up this record's share of an earlier owned object, which is deleted here if no copy
    // still holds it.
    m_attachedShare.reset();
    attached = value;
    attachedMode = AttachedBorrowed;
}

void YContentData::LoadXml(YXmlItem& item)
{
    // Each GetAttribute() without a name reads the attribute that the HasAttribute before it
    // found, so no other lookup may come between them. The markup goes first because SetSTML
    // clears the record and would undo a font or spacing read earlier.
    if (item.HasAttribute(YString("stml")))
        SetSTML(item.GetAttribute());
    else
    {
        if (item.HasAttribute(YString("text")))
            SetText(item.GetAttribute());
        // An icon wins over a bitmap when the item has both.
        if (item.HasAttribute(YString("icon")))
        {
            image.id = YParseStdIcon(item.GetAttribute());
            imageKind = ImageStdIcon;
            flags |= HasImage;
        }
        else if (item.HasAttribute(YString("bitmap")))
        {
            image.id = YParseStdBitmap(item.GetAttribute());
            imageKind = ImageStdBitmap;
            flags |= HasImage;
        }
    }
    // An unknown font name gives 0, "normal"; the control's own font remains when the attribute is
    // absent.
    if (item.HasAttribute(YString("font")))
        fontId = uint32_t(YParseStdFont(item.GetAttribute()));
    if (item.HasAttribute(YString("alignment")))
        alignment = uint8_t(YParseAlignment(item.GetAttribute()));
    if (item.HasAttribute(YString("borderx")))
    {
        borderX = int16_t(item.GetAttribute().ToInteger());
        // The flag tells a border of 0 given on purpose from one that was not given.
        flags |= BorderXSet;
    }
    if (item.HasAttribute(YString("bordery")))
    {
        borderY = int16_t(item.GetAttribute().ToInteger());
        flags |= BorderYSet;
    }
    if (item.HasAttribute(YString("spacebetweentextandbitmap")))
        imageSpacing = int32_t(item.GetAttribute().ToInteger());
}

// --- Handle --------------------------------------------------------------------------------------------

YContent::YContent(const YString& text, uint8_t textFlags)
{
    // Written through m_data, not Edit(), so this relies on the new handle having a record of its
    // own.
    m_data->SetText(text);
    m_data->textFlags = textFlags;
}

YString YContent::GetText() const
{
    if (m_data->textCallback == nullptr)
        return m_data->text;
    // Starts empty, so a callback that leaves it alone gives an empty text.
    YString result;
    m_data->textCallback(result, *this);
    return result;
}

bool YContent::IsEmpty() const
{
    if ((m_data->flags & (YContentData::HasImage | YContentData::Custom | YContentData::StyledText)) != 0)
        return false;
    // The flag decides, not the text: a callback set without HasText still counts as empty.
    if ((m_data->flags & YContentData::HasText) == 0)
        return true;
    return GetText().IsEmpty();
}

bool YContent::HasText() const
{
    // Compares all the flags, so any other bit gives false: after SetText and SetBorder they are 1
    // + 32 + 64 = 97.
    return m_data->flags == YContentData::HasText && !GetText().IsEmpty();
}
