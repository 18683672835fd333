// Test support of the editors' help: the package's documentation texts in temporary data folders of a
// module, and the help a user reads when pressing F1 over a control on the headless display.
#pragma once

#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "gui/controls/YControlContent.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YViewer.h"
#include "gui/help/YHelpWindow.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// While it lives, the process's module is a "YQuandel" module whose data folders lie in a temporary
// folder and whose documentation folder "DocEffects" holds the texts of the package
// (installer/package/DocEffects), as an installation puts them.
class YShippedDocumentation
{
public:
    YShippedDocumentation()
        : m_user("YQ_USER_DATA_HOME", m_folder.Path() + "/user")
        , m_global("YQ_GLOBAL_DATA_HOME", m_folder.Path() + "/global")
        , m_previous(YGetModuleInstance())
    {
        m_module.Name = "YQuandel";
        m_module.DocumentationFolder = "DocEffects";
        const std::filesystem::path target = m_folder.Path() + "/global/Vornaxis/Data/DocEffects";
        std::filesystem::create_directories(target);
        for (const auto& entry : std::filesystem::directory_iterator(Source()))
            std::filesystem::copy_file(entry.path(), target / entry.path().filename());
        // Installed last: a copy that throws leaves the process's module as it was, since the
        // destructor that would restore it does not run for a half-made object.
        YSetModuleInstance(&m_module);
    }
    ~YShippedDocumentation() { YSetModuleInstance(m_previous); }
    YShippedDocumentation(const YShippedDocumentation&) = delete;
    YShippedDocumentation& operator=(const YShippedDocumentation&) = delete;

    // The package's text of a documentation key, without its final line feed.
    static std::string Text(const std::string& key)
    {
        std::string text = YTemporaryFolder::ReadFile((Source() / (key + ".txt")).string());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        EXPECT_FALSE(text.empty()) << "the package has no text " << key;
        return text;
    }
    YModule& Module() { return m_module; }
    const YTemporaryFolder& Folder() const { return m_folder; }

private:
    // The package's documentation texts beside the test data of the source tree.
    static std::filesystem::path Source()
    {
        const char* data = std::getenv("YQ_TEST_DATA");
        return std::filesystem::path(data != nullptr ? data : "tests/data") /
               "../../installer/package/DocEffects";
    }

    YTemporaryFolder m_folder;
    YScopedEnvironment m_user;
    YScopedEnvironment m_global;
    YModule m_module;
    YModule* m_previous;
};

// The middle of the first stretch of `control`'s middle row where the control itself (none of its
// children) lies under the pointer, relative to its top left corner; for YHelpUnderF1.
inline YVector2DT<int> YOwnPointOf(YControl& control)
{
    const YRectT<int> r = control.GetWindowRect();
    const int32_t y = (r.top + r.bottom) / 2;
    int32_t first = -1;
    for (int32_t x = r.left; x <= r.right; ++x)
    {
        const bool own = control.Window->FindControlAt({x, y}) == &control;
        if (own && first < 0)
            first = x;
        if (first >= 0 && (!own || x == r.right))
            return {(first + x) / 2 - r.left, y - r.top};
    }
    ADD_FAILURE() << YTestText(control.Id) << " is covered by its children";
    return {-1, -1};
}

// The help a user reads after pressing F1 with the pointer over `control` (its window shown on the
// headless display): at its middle, or `at` pixels from its top left corner when given. The help window
// must open; its styled text is the assembled help of the control under the pointer, which is answered.
// The help window is closed again. Empty when no help window opened.
inline std::string YHelpUnderF1(YHeadlessWindows& gui, YControl& control, YVector2DT<int> at = {-1, -1})
{
    YControl& window = *control.Window;
    const YRectT<int> r = control.GetWindowRect();
    EXPECT_LT(r.left, r.right) << YTestText(control.Id) << " has no width";
    EXPECT_LT(r.top, r.bottom) << YTestText(control.Id) << " has no height";
    const YVector2DT<int> point = at.x < 0 ? YVector2DT<int>{(r.left + r.right) / 2, (r.top + r.bottom) / 2}
                                           : YVector2DT<int>{r.left + at.x, r.top + at.y};
    YControl* under = window.FindControlAt(point);
    EXPECT_TRUE(under == &control || (under != nullptr && under->Parent == &control))
        << YTestText(control.Id) << " is not under the pointer but "
        << (under ? YTestText(under->Id) : "nothing");
    YModalScript script(gui);
    std::string shown;
    script.Arm(
        [&](YControl& help)
        {
            if (dynamic_cast<YViewerWindow*>(&help) != nullptr && under != nullptr)
            {
                YControl* whose = nullptr;
                shown = YTestText(YAssembleHelpText(under, whose));
            }
            script.Return(help);
        });
    gui.display->SetPointer(window.Position.x + point.x, window.Position.y + point.y);
    YDisplayEvent key;
    key.type = YDisplayEventType::KeyDown;
    key.window = gui.system->GetNativeWindow(&window);
    key.keysym = XK_F1;
    gui.display->PostEvent(key);
    gui.Pump();
    EXPECT_TRUE(script.ran) << "F1 over " << YTestText(control.Id) << " opened no help window";
    return shown;
}
