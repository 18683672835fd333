// YCollapsableContainer: a panel whose content folds away to a single button, resizing its window.
#pragma once

#include "gui/widgets/YPanel.h"
#include "values/YValueRef.h"

class YButton;
class YLayout;
class YSplitter;

// The content control ("Container") holds the caller's controls; the caption control ("Collapse", a
// button with the standard icon) folds and unfolds it. Folding shrinks the window by what unfolding
// grew it (or by the change of its minimal size the first time); in a splitter cell it closes the cell.
// The state is applied by the first layout. Main thread; the window lock is taken by the calls made.
class YCollapsableContainer : public YContainer
{
public:
    // `captionSide`: 0 left, 1 right, 2 top, 3 bottom (where the button sits while unfolded);
    // `direction` 0 or 1 folds sideways, 2 or 3 vertically.
    YCollapsableContainer(YControl* parent, const YString& id, int32_t captionSide, int32_t direction);
    ~YCollapsableContainer() override;

    // Puts the container into the splitter's cell (column, row) and remembers both.
    void SetSplitterCell(YSplitter* splitter, YVector2DT<int> cell);
    // An outside bool is used from now on; a plain value is copied into the bool in use; no value
    // returns to the container's own bool. The state is applied when the bool or its value changed.
    void SetCollapsedValue(const YValueRef<bool>& value);
    // Shows the content or only the caption button as the bool in use says (window layout held back
    // meanwhile); in a splitter cell opens or closes the cell, elsewhere applies the state's weights.
    void ApplyCollapsedState();
    // The caption button's handler: folds or unfolds, resizes the window, posts OnChange.
    void ToggleCollapsed(YOnClickParams* params = nullptr);
    bool IsFolded() const { return *m_collapsed; }

    // Whether folding and unfolding resize the window (true at construction).
    void SetResizeWindow(bool resize) { m_resizeWindow = resize; }

    void PrepareLayout() override;
    void Actualise() override;
    void ResetToDefault() override;

    YContainer* GetContentControl() const { return m_content; }
    YButton* GetCaptionControl() const { return m_caption; }

private:
    YContainer* m_content = nullptr;
    YButton* m_caption = nullptr;
    YLayout* m_captionLayout = nullptr;
    bool m_horizontal = false;
    bool m_ownCollapsed = false;
    bool* m_collapsed = &m_ownCollapsed;
    bool m_lastApplied = false;
    bool m_resizeWindow = true;
    YVector2DT<int> m_growth{-1, -1};
    YSplitter* m_splitter = nullptr;
    YVector2DT<int> m_cell{0, 0};
    bool m_weightsSaved = false;
    YVector2DT<int> m_collapsedWeights{0, 0};
    YVector2DT<int> m_expandedWeights{0, 0};
};
