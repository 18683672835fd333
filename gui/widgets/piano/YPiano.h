// YPiano: a piano keyboard of several octaves that picks one note or toggles marked keys.
#pragma once

#include "gui/controls/YControl.h"
#include "values/YValueRef.h"

#include <cstdint>

class YRepeaterButton;
class YScrollBar;

// The flag bits of a piano (the derived class's range 88 to 95).
enum YPianoFlag : int
{
    PianoOwnsMarkedKeys = 88,
    PianoOwnsHighlightedKeys = 89,
    PianoScrollControlsShown = 90,
};

// Notes count from 0, 12 a octave (12 o + k is key k, 0 = C ... 11 = B, of octave o). An octave is
// ScaleX(110) pixels wide. Without a mark table the piano chooses one note (SelectedNote, which may be
// bound to an owner's int); with one every click toggles a key's mark. A keyboard wider than the
// control scrolls with a bottom scroll bar "ScrollBar" or with the arrow buttons "Left" and "Right",
// and with the wheel. The bottom ScaleY(14) rows carry the octave labels. Main thread, under the
// window lock.
class YPiano : public YControl
{
public:
    // A style colour index and an explicit colour, used instead when its alpha is not 0.
    struct Colour
    {
        int32_t index;
        YColor colour{0, 0, 0, 0};
    };

    YPiano(YControl* parent, const YString& id, bool withButtons = false);
    ~YPiano() override;

    // Sets or clears PianoScrollControlsShown and shows or hides the scroll controls.
    void ShowScrollControls(bool show);
    int32_t GetScrollPosition();
    // Clamps the position to the keyboard (through the bar when there is one) and repaints.
    void SetScrollPosition(int32_t position);
    void UpdateScrollBar();
    // Scrolls the key's left edge into view, centred, when it is not visible.
    void ScrollToKey(int32_t note);
    // Binds, stores or releases the selected note (no clamping, no notification); on a change repaints
    // and scrolls to the note.
    void SetSelectedNote(const YValueRef<int32_t>& note);
    int32_t GetSelectedNote() const { return *m_selected.variable; }
    // The note at a point (control coordinates), or -1 outside the keys.
    int32_t GetKeyAtPoint(int32_t x, int32_t y);
    // Toggles the mark, or selects the note, at the point; always posts OnKeyClick.
    void ClickKey(int32_t x, int32_t y);

    YVector2DT<int> GetContentSize() override;
    int32_t GetStretchFlags() override { return 1; }
    void Initialize() override;
    void Paint(YDrawer& drawer) override;
    void Actualise() override;
    void GenerateHelp(YXmlItem& item) override;
    bool HasOwnHelp() override { return true; }
    int32_t ProcessMessage(YControlMessage* message) override;

    int32_t OctaveCount = 10;
    int32_t FirstOctaveNumber = -2;
    int32_t HoverKey = -1;
    // One byte a note; owned when the matching flag is set.
    uint8_t* MarkedKeys = nullptr;
    uint8_t* HighlightedKeys = nullptr;
    // One text a octave printed instead of its number; not owned.
    const char* const* OctaveLabels = nullptr;
    Colour MarkColor{2};
    Colour HighlightColor{4};
    int32_t ScrollOffset = 0;
    YScrollBar* Bar = nullptr;
    YRepeaterButton* LeftButton = nullptr;
    YRepeaterButton* RightButton = nullptr;
    // Posted after every left click on the keyboard, with the piano as sender.
    YOnNotifyEvent OnKeyClick;

    // The right edges of each key's part in the black-key zone and in the lower zone, in units of an
    // octave of 110, and which keys are black.
    static const int32_t kUpperEdges[12];
    static const int32_t kLowerEdges[12];
    static const bool kBlack[12];

private:
    void OnScrollButton(YOnClickParams* params);
    void OnBarChange(YOnNotifyParams* params);
    YRectT<int> GetKeysRect();
    void Repaint();

    YValueBinding<int32_t> m_selected;
};
