// YColorButton and YColorSelectButton: buttons showing a colour; the second one edits it in a dialog.
#pragma once

#include "gui/widgets/YButton.h"
#include "values/YValueRef.h"

// A push button that paints a swatch of its bound colour (an outside YColor, or its own, white at
// first). The swatch takes red, green and blue from the colour and its alpha from the style's colour 1,
// so it follows the button's state. Created from XML it reads "color"; its window state keeps "color".
// Main thread; setters take the window's write lock.
class YColorButton : public YButton
{
public:
    YColorButton(YControl* parent, const YString& id, const YValueRef<YColor>& colour = YValueRef<YColor>());

    // Binds an outside colour, writes a plain one into the bound colour, or returns to the own colour;
    // repaints only when the binding or the colour changed. No event.
    void SetColor(const YValueRef<YColor>& colour);
    YColor GetColor() const { return *Color.variable; }

    void LoadXml(YXmlItem& item) override;
    YVector2DT<int> GetContentSize() override;
    void Paint(YDrawer& drawer) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    YValueBinding<YColor> Color;
};

// A colour button whose click opens the colour editor as a modal dialog ("Select a color") over the
// button's window. Every change in the editor shows on the button (and in the bound colour) at once
// and is posted as OnChange; OK keeps the chosen colour, any other ending restores the old one, and
// either posts OnChange once more.
class YColorSelectButton : public YColorButton
{
public:
    YColorSelectButton(YControl* parent, const YString& id,
                       const YValueRef<YColor>& colour = YValueRef<YColor>());

    void Click(int32_t x, int32_t y) override;
    // The editor's change: the button takes its colour (live preview).
    void OnEditorChange(YOnNotifyParams* params);
};
