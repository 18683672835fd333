// YDemoEditor: the small editor of the test copy of the library, made of the framework's widgets.
#pragma once

#include "core/events/YEventTarget.h"

#include <cstdint>
#include <vector>

class YButton;
class YControl;
class YStatic;
struct YOnClickParams;

// The content a test host embeds, clicks and types into: a grid of labelled test controls at the top (one
// row per entry of Rows(): a check box, a knob, a switcher, an edit, a tab set, a colour select button and a
// file button, whose file dialog shows the user data folder's "demo-files";
// a new widget under test adds a row there), a vertical scroll bar on the right,
// the line of typed keys at the bottom with the "Styles" row above it (style wizard, style configuration,
// GPU page, switch to "Minimalistic") and the click button filling the middle, where the test host
// clicks (the editor's centre). Every click renames the button "Clicks: N"; every typed character is
// appended to the key line. Both repaint. Lives while its window does; main thread.
class YDemoEditor : public YEventTarget
{
public:
    // The editor's size in pixels.
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 500;

    // One labelled row of the grid: the label and the control it makes inside `parent`.
    struct Row
    {
        const char* label;
        YControl* (*make)(YControl* parent);
    };
    // The grid's rows, top to bottom.
    static const std::vector<Row>& Rows();

    // Builds the content into the editor's window.
    explicit YDemoEditor(YControl* window);

    int32_t GetClicks() const { return m_clicks; }

private:
    void Clicked(YOnClickParams* params);

    YButton* m_button = nullptr;
    int32_t m_clicks = 0;
};
