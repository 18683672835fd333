// YControlContent: the control that shows one content (the base of labels, statics, buttons and value
// controls), and the control that forwards its documentation request to an event.
#pragma once

#include "core/sync/YLock.h"
#include "graphics/YAlphaMask.h"
#include "gui/controls/YControl.h"
#include "text/YContent.h"

#include <functional>

// Shows one content handle in the style's content rectangle. The content lock guards the handle (and
// the rotated text); changes through SetContent take the window's write lock too. Main thread, or any
// thread under the window's lock.
class YControlContent : public YControl
{
public:
    // The handle takes one more reference of `content`.
    YControlContent(YControl* parent, const YString& id, const YContent& content = YContent());

    // Replaces the content (window write lock, content lock), calls OnContentChanged and repaints.
    void SetContent(const YContent& content);
    // The same replacement under the content lock only, without repainting.
    void SetContentQuiet(const YContent& content);
    // Centres the content: layout ratio x 100, placement "center,center", text flags 25.
    void SetCentered();
    // Shows `text` turned a quarter (counter-clockwise: read from bottom to top) in the control's font;
    // the next measure or paint draws it into a mask that becomes the content's image. Nothing is
    // repainted.
    void SetRotatedText(const YString& text, bool counterClockwise);

    // The core's, then the rotated text's mask is emptied.
    void Deinitialize() override;
    // The common attributes, then the content's own ("text", "stml", "icon", "font", "alignment" ...).
    void LoadXml(YXmlItem& item) override;
    // The content's size in the measuring drawer; a plastic control measures its single-line width and
    // its natural height separately.
    YVector2DT<int> GetContentSize() override;
    // Axis 0: the height for a width; axis 1: the width for a height (read lock, content lock).
    int32_t ComputePlasticControlSize(int axis, int32_t length) override;
    // "empty" and "nobackground" paint no background, or with the contrast-fill flag the whole control
    // in the contrast of the style's colour 1 (true); other types the style's.
    bool PaintBackground(YDrawer& drawer) override;
    // The content in the style's content rectangle (read lock, content lock).
    void Paint(YDrawer& drawer) override;

    // Called after the content was replaced. Base: empty.
    virtual void OnContentChanged(const YContent& /*content*/) {}
    // A new handle to the same content (read lock, content lock).
    virtual YContent GetContent();
    // The control's own handle; no lock.
    virtual YContent& GetContentRef() { return m_content; }

protected:
    YContent m_content;
    YLock m_contentLock;
    YString m_rotatedText;
    YAlphaMask m_rotatedMask;
    bool m_rotateCounterClockwise = false;

    // Runs `measure` with the drawer the content is measured with (the renderer's when the window has
    // one, else a style-aware bitmap drawer).
    void RunWithMeasuringDrawer(const std::function<void(YDrawer&)>& measure);

private:
    // Draws the rotated text into its mask and makes the mask the content's image, once.
    void BuildRotatedTextContent(YDrawer& drawer);
    // Runs `measure` with a drawer that answers the control's style (the renderer's when the window has
    // one).
    template <typename TMeasure>
    auto WithMeasuringDrawer(TMeasure&& measure);
};

// A control of base T that lets its owner take part in two of its operations: ResetToDefault calls
// OnResetToDefault at once after the reset, and GenerateDoc calls OnGenerateDoc at once (the creator
// documents what the control opens). Main thread.
template <typename T>
class YControlWithForwardGenerateDocCallback : public T
{
public:
    using DocEvent = YEvent<YOnItemParams<YDocumentationContext*>, YHandlerNoAdditionals>;

    YControlWithForwardGenerateDocCallback(YControl* parent, const YString& id)
        : T(parent, id)
    {
    }
    // The base's reset (expanded, enabled, the children on screen reset), then OnResetToDefault with the
    // control as sender.
    void ResetToDefault() override
    {
        T::ResetToDefault();
        OnResetToDefault.Call(YOnNotifyParams{nullptr, this});
    }
    void GenerateDoc(YDocumentationContext* context) override
    {
        OnGenerateDoc.Call(YOnItemParams<YDocumentationContext*>{nullptr, this, context});
    }

    YOnNotifyEvent OnResetToDefault;
    DocEvent OnGenerateDoc;
};
