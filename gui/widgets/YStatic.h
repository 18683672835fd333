// YStatic and its kin: the label text, the label beside a control, the multi-line text and the link.
#pragma once

#include "gui/controls/YControlContent.h"

// A content that shows a text or an image and takes no input: no tab stop, its parent's cursor, the
// style's standard size for the type "static". Without stretch it keeps its width in a layout.
class YStatic : public YControlContent
{
public:
    YStatic(YControl* parent, const YString& id, const YContent& content = YContent(), bool stretch = false);
};

// The label that AddLabeledControl puts beside a control: its width includes the style's "labelspace".
class YLabel : public YStatic
{
public:
    YLabel(YControl* parent, const YString& id, const YContent& content);
    YVector2DT<int> GetContentSize() override;
};

// A static whose text wraps: the given text style without the single-line bit, grows both ways.
class YStaticMultiLine : public YStatic
{
public:
    YStaticMultiLine(YControl* parent, const YString& id, const YString& text, uint8_t textStyle);
};

// A text that opens its link on a left press: an address with an at sign as a new mail, any other
// as a web address. Its cursor is always "link".
class YStaticLink : public YStatic
{
public:
    YStaticLink(YControl* parent, const YString& id, const YString& link);

    // Replaces the link and the text shown (window write lock); repaints.
    void SetLink(const YString& link);
    const YString& GetLink() const { return m_link; }
    // Opens the link with the desktop's mail program or web opener; failures are ignored.
    virtual void OpenLink();

    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;

private:
    YString m_link;
};
