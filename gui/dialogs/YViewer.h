// YViewer and YViewerWindow: a scrolling multi-line text, sized from the screen, and the window showing it.
#pragma once

#include "gui/dialogs/YScroller.h"
#include "gui/widgets/YDialogHelpers.h"
#include "text/YContent.h"

// A scroller with only the vertical bar that shows one content (often styled text) in a wrapping static
// "static" inside its container, 10 pixels from each edge. With auto size the text's least size follows
// the proportions of half the screen that shows the viewer, never narrower than an eighth of the screen
// and never larger than half of it in either direction. Main thread.
class YViewer : public YScroller
{
public:
    YViewer(YControl* parent, const YString& id, const YContent& content, bool autoSize);

    YControl* GetText() const { return m_text; }

private:
    // The least size of the text for the screen's size.
    void ChooseSize();

    YControl* m_text = nullptr;
};

// A window with a viewer ("viewer", auto size) over a bottom bar with the OK button only. An empty title
// shows the translated "Information". Built hidden; the caller runs it with ShowModal.
class YViewerWindow : public YWindow
{
public:
    YViewerWindow(YControl* parent, const YString& id, const YContent& content, const YString& title,
                  int32_t windowKind);

    YViewer* GetViewer() const { return m_viewer; }
    const YDialogButtons& GetButtons() const { return m_buttons; }

private:
    YDialogButtons m_buttons;
    YViewer* m_viewer = nullptr;
};
