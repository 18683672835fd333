// YColorBox: a filled colour swatch with an optional content on top.
#pragma once

#include "gui/controls/YControlContent.h"

// Fills its client rectangle (less the border width) with a style colour or an explicit colour, with
// an opacity and optionally rounded corners, then paints its content. Type "nobackground".
class YColorBox : public YControlContent
{
public:
    // An empty text content (style 24).
    YColorBox(YControl* parent, const YString& id);
    // The given content; without stretch the box keeps its width.
    YColorBox(YControl* parent, const YString& id, const YContent& content, bool stretch);

    // Each setter repaints only when the value changed (window write lock).
    void SetColorId(int32_t id);
    void SetOpacity(int32_t opacity);
    // An explicit colour (alpha 0: the style colour of the identifier is used).
    void SetColor(YColor colour);
    void SetCornerRadius(int32_t radius);
    void SetBorderWidth(int32_t width);

    // The fill colour for a drawer: explicit or the style's, alpha scaled by the opacity and by the
    // alpha of the drawer's colour 1.
    YColor GetFillColor(YDrawer& drawer) const;

    // 1 x 1 without content, else the content's size.
    YVector2DT<int> GetContentSize() override;
    void Paint(YDrawer& drawer) override;

    int32_t colorId = int32_t(YStdColor::Shape);
    int32_t opacity = 255;
    YColor color{255, 255, 255, 0};
    int32_t cornerRadius = 0;
    int32_t borderWidth = 0;

private:
    void Init();
    template <typename T>
    void Change(T& field, T value);
};
