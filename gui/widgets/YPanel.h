// YPanel, YContainer and the gradient panels: plain parents and a vertically shaded panel with a content.
#pragma once

#include "gui/widgets/YStatic.h"

// A bare parent of other controls: "panel" when framed, else "empty", then also using its parent's
// help (the help and documentation describe its children in its place).
class YPanel : public YControl
{
public:
    YPanel(YControl* parent, const YString& id, bool framed = false);
};

// An unframed panel that posts OnChange when its collapsed state changes.
class YContainer : public YPanel
{
public:
    YContainer(YControl* parent, const YString& id);
    void OnCollapsedChanged() override;
};

// A panel filled with a vertical gradient between two colours, optionally edged by one-pixel lines,
// with its content on top. A left press posts OnChange (the press is left to the core too).
class YPanelGradient : public YStatic
{
public:
    YPanelGradient(YControl* parent, const YString& id, const YContent& content = YContent());

    // The panel shows the "link" cursor instead of its parent's.
    void SetClickable();

    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    // Posts OnChange.
    virtual void OnLeftButtonDown(YControlMessage* message);

    // Style colour identifiers of the gradient's ends, and explicit colours (used when not transparent).
    int32_t topColorId = 1;
    int32_t bottomColorId = 1;
    YColor topColor{0, 0, 0, 0};
    YColor bottomColor{0, 0, 0, 0};
    // Style colour identifiers of the edges; -1: no edge.
    int32_t leftEdgeId = -1;
    int32_t rightEdgeId = -1;
    int32_t topEdgeId = -1;
    int32_t bottomEdgeId = -1;
    // Brightness factors of the style colours.
    float topFactor = 0.8f;
    float bottomFactor = 0.2f;
    float leftEdgeFactor = 1.0f;
    float rightEdgeFactor = 1.0f;
    float topEdgeFactor = 1.0f;
    float bottomEdgeFactor = 1.0f;
};

// Dark grey to black; the content's colour becomes explicit; bordered keeps the text 8 pixels inside.
class YPanelGradientBlack : public YPanelGradient
{
public:
    YPanelGradientBlack(YControl* parent, const YString& id, const YContent& content, bool bordered);
};

// Dark red shades with a white text 5 pixels inside.
class YPanelGradientRed : public YPanelGradient
{
public:
    YPanelGradientRed(YControl* parent, const YString& id, const YContent& content);
};
