// Tests of YPointerGesture through the window system's dispatch on the headless display: a gesture lasts
// from the first press in a window to the moment no button is held any more.
#include "gui/windows/YPointerGesture.h"

#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Counts the gestures that ended and whether the gesture was still held when it was told.
class GestureEndCounter : public YPointerGesture::Listener
{
public:
    GestureEndCounter() { YPointerGesture::AddListener(this); }
    ~GestureEndCounter() { YPointerGesture::RemoveListener(this); }
    void OnPointerGestureEnded() override
    {
        ++ended;
        heldWhenTold = heldWhenTold || YPointerGesture::IsHeld();
    }
    int ended = 0;
    bool heldWhenTold = false;
};

// One display event on a window: its kind, the button it concerns and the buttons held before it.
struct GestureStep
{
    YDisplayEventType type;
    uint32_t button;
    uint32_t heldBefore;
    // What follows the step.
    bool held;
    int ended;
};

void PostGestureEvent(YHeadlessWindows& gui, YControl& window, const GestureStep& step)
{
    YDisplayEvent e;
    e.type = step.type;
    e.window = gui.system->GetNativeWindow(&window);
    e.x = 20;
    e.y = 20;
    e.button = step.button;
    e.buttons = step.heldBefore;
    if (step.type == YDisplayEventType::Wheel)
        e.wheelDelta = 120;
    gui.display->PostEvent(e);
    gui.Pump();
}
} // namespace

TEST(YPointerGestureTest, AGestureLastsFromTheFirstPressToTheReleaseOfTheLastButton)
{
    using T = YDisplayEventType;
    constexpr uint32_t L = YDisplayButtonLeft;
    constexpr uint32_t R = YDisplayButtonRight;
    const struct
    {
        const char* name;
        std::vector<GestureStep> steps;
    } cases[] = {
        {"a drag",
         {{T::ButtonDown, L, 0, true, 0}, {T::MouseMove, 0, L, true, 0}, {T::ButtonUp, L, L, false, 1}}},
        {"a second button",
         {{T::ButtonDown, L, 0, true, 0},
          {T::ButtonDown, R, L, true, 0},
          {T::ButtonUp, L, L | R, true, 0},
          {T::ButtonUp, R, R, false, 1}}},
        {"a release that never came", {{T::ButtonDown, L, 0, true, 0}, {T::MouseMove, 0, 0, false, 1}}},
        {"the wheel alone", {{T::Wheel, 0, 0, false, 0}, {T::MouseMove, 0, 0, false, 0}}},
        {"two clicks",
         {{T::ButtonDown, L, 0, true, 0},
          {T::ButtonUp, L, L, false, 1},
          {T::ButtonDown, L, 0, true, 1},
          {T::ButtonUp, L, L, false, 2}}},
    };
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    window->ShowWindow();
    gui.Pump();
    for (const auto& c : cases)
    {
        GestureEndCounter counter;
        for (size_t k = 0; k < c.steps.size(); ++k)
        {
            PostGestureEvent(gui, *window, c.steps[k]);
            EXPECT_EQ(c.steps[k].held, YPointerGesture::IsHeld()) << c.name << ", step " << k;
            EXPECT_EQ(c.steps[k].ended, counter.ended) << c.name << ", step " << k;
        }
        EXPECT_FALSE(counter.heldWhenTold) << c.name;
    }
}

TEST(YPointerGestureTest, OnlyThePressingThreadHoldsTheGestureAndRemovedListenersHearNothing)
{
    GestureEndCounter kept;
    GestureEndCounter removed;
    YPointerGesture::RemoveListener(&removed);
    YPointerGesture::Press();
    EXPECT_TRUE(YPointerGesture::IsHeld());
    bool heldElsewhere = true;
    std::thread other([&] { heldElsewhere = YPointerGesture::IsHeld(); });
    other.join();
    EXPECT_FALSE(heldElsewhere);
    // A second press adds nothing; a move with a button held ends nothing.
    YPointerGesture::Press();
    YPointerGesture::Buttons(YDisplayButtonLeft);
    EXPECT_TRUE(YPointerGesture::IsHeld());
    YPointerGesture::Cancel();
    EXPECT_FALSE(YPointerGesture::IsHeld());
    YPointerGesture::Cancel();
    EXPECT_EQ(1, kept.ended);
    EXPECT_EQ(0, removed.ended);
}
