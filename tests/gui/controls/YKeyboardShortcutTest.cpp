// Tests of keyboard shortcuts: matching of keys, modifiers and phases, and every matching handler
// called with its own tag when dispatch posts a key.
#include "core/events/YEventProcessor.h"
#include "gui/controls/YControl.h"
#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Logs "<tag>:<key>" for each call, "p" in front in the preview phase.
struct ShortcutLog : YEventTarget
{
    void Key(YOnKeyboardShortcutParams* p)
    {
        log.push_back((p->preview != 0 ? "p" : "") + std::to_string(p->tagValue) + ":" +
                      std::to_string(p->key));
    }
    std::vector<std::string> log;
};

YKeyboardShortcut Shortcut(int32_t key, uint8_t modifiers, bool extra, bool preview, int64_t tag)
{
    YKeyboardShortcut s{key, modifiers, uint8_t(extra), uint8_t(preview)};
    s.tagKind = 1;
    s.tagValue = tag;
    return s;
}

int32_t SendKey(YControl& window, int32_t key, uint8_t modifiers)
{
    int32_t taken = 0;
    for (YControlMessageType type : {YControlMessageType::KeyDown, YControlMessageType::KeyUp})
    {
        YControlMessage message;
        message.type = type;
        message.key = key;
        message.modifiers = modifiers;
        taken += window.DispatchMessage(&message) != 0 ? 1 : 0;
    }
    return taken;
}
} // namespace

TEST(YKeyboardShortcutTest, AShortcutMatchesItsKeyPhaseAndModifiers)
{
    struct Case
    {
        const char* name;
        YKeyboardShortcut shortcut;
        int32_t key;
        uint8_t modifiers;
        uint8_t preview;
        bool matches;
    };
    const Case cases[] = {
        {"exact Ctrl+S", Shortcut('S', YModifierCtrl, false, false, 0), 'S', YModifierCtrl, 0, true},
        {"exact Ctrl+S on Ctrl+Shift+S", Shortcut('S', YModifierCtrl, false, false, 0), 'S',
         YModifierCtrl | YModifierShift, 0, false},
        {"Ctrl+S allowing others on Ctrl+Shift+S", Shortcut('S', YModifierCtrl, true, false, 0), 'S',
         YModifierCtrl | YModifierShift, 0, true},
        {"another key", Shortcut('S', YModifierCtrl, true, false, 0), 'T', YModifierCtrl, 0, false},
        {"the preview phase does not take unhandled keys", Shortcut('S', 0, false, true, 0), 'S', 0, 0,
         false},
        {"the unhandled phase does not take previews", Shortcut('S', 0, false, false, 0), 'S', 0, 1, false},
        {"a mask with a mouse button never matches", Shortcut('S', YModifierLeft, true, false, 0), 'S', 0, 0,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shortcut.Matches(c.key, c.modifiers, c.preview), c.matches);
    }
}

TEST(YKeyboardShortcutTest, EveryMatchingHandlerRunsInOrderWithItsOwnTag)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    auto* child = new YProbeControl(window.get(), YString("child"));
    child->Size = {50, 50};
    window->ShowWindow();
    gui.Pump();
    child->SetFocus();
    ShortcutLog log;
    window->OnKeyboardShortcut.AddHandler(&log, &ShortcutLog::Key,
                                          Shortcut('S', YModifierCtrl, false, false, 1));
    window->OnKeyboardShortcut.AddHandler(&log, &ShortcutLog::Key, Shortcut('T', 0, false, false, 2));
    window->OnKeyboardShortcut.AddHandler(&log, &ShortcutLog::Key,
                                          Shortcut('S', YModifierCtrl, true, false, 3));
    window->OnKeyboardShortcut.AddHandler(&log, &ShortcutLog::Key, Shortcut(YKeyF1, 0, true, true, 4));

    // Ctrl+S with the left button held: the button does not spoil the exact match; both run.
    EXPECT_EQ(SendKey(*window, 'S', YModifierCtrl | YModifierLeft), 2);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(log.log, (std::vector<std::string>{"1:83", "3:83"}));

    // Ctrl+Shift+S reaches only the handler allowing other modifiers; F1 is taken in the preview phase,
    // so the focused control sees neither its press nor its release.
    log.log.clear();
    child->seen.clear();
    SendKey(*window, 'S', YModifierCtrl | YModifierShift);
    EXPECT_EQ(SendKey(*window, YKeyF1, YModifierShift), 2);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(log.log, (std::vector<std::string>{"3:83", "p4:300"}));
    EXPECT_EQ(child->Types(),
              (std::vector<YControlMessageType>{YControlMessageType::KeyDown, YControlMessageType::KeyUp}));

    // A key no handler matches is not taken.
    EXPECT_EQ(SendKey(*window, 'U', 0), 0);
}
