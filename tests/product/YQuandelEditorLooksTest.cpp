// YQuandel's editor in both style packages and the three editor modes (sliders, knobs, buttons) on the
// headless display: its screenshot and the layout (id and rectangle of every control) are compared with
// the files in tests/product/expected/. After a deliberate change of the editor, write them again with
//   YQ_UPDATE_EXPECTED_IMAGES=1 build/tests/product_tests --gtest_filter='*YQuandelEditorLooks*'
// and look at every image before committing it.
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/styles/YStyleTestPackage.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "support/YExpectedImage.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
struct Look
{
    const char* style;
    int32_t mode;
    const char* name;
};

// One line per control below `control`: depth, id and rectangle in window coordinates, hidden ones marked.
void DumpLayout(YControl* control, int depth, std::ostringstream& out)
{
    const YRectT<int> r = control->GetWindowRect();
    const std::string id = YTestText(control->Id);
    out << std::string(size_t(depth) * 2, ' ') << (id.empty() ? "-" : id) << ' ' << r.left << ' ' << r.top
        << ' ' << r.right << ' ' << r.bottom << (control->Flags.Get(Visible) ? "" : " hidden") << '\n';
    for (YControl* child : control->Children)
        DumpLayout(child, depth + 1, out);
}

class YQuandelEditorLooksTest : public ::testing::TestWithParam<Look>
{
protected:
    void SetUp() override
    {
        YStartFontLibrary();
        m_mode = YEditorMode;
    }
    void TearDown() override
    {
        YEditorMode = m_mode;
        YStopFontLibrary();
    }
    YTemporaryFolder folder;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", folder.Path() + "/user"};
    YScopedEnvironment global{"YQ_GLOBAL_DATA_HOME", folder.Path() + "/global"};

private:
    int32_t m_mode = 0;
};
} // namespace

TEST_P(YQuandelEditorLooksTest, TheEditorLooksAndIsLaidOutAsExpected)
{
    const Look look = GetParam();
    YHeadlessWindows gui;
    gui.windows->CreateStyle(YLoadBuiltStyle(look.style), nullptr);
    gui.style = nullptr;
    YEditorMode = look.mode;
    std::unique_ptr<YEffectPluginFacade> facade =
        YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(), YQuandelPluginIdentity());
    ASSERT_NE(nullptr, facade);
    ASSERT_TRUE(facade->CreateEditor());
    YWindow* window = facade->GetEditorWindow();
    ASSERT_NE(nullptr, window);
    // Shown as a window of its own, as a host without a view of its own would show it.
    window->LayoutWindow();
    window->ShowWindow();
    gui.Tick();
    window->UpdateNow();
    const std::string name = std::string("editor-") + look.name;
    const YBitmap shot = YShootWindow(gui, *window, "product-" + name);
    std::ostringstream layout;
    DumpLayout(window, 0, layout);

    const std::string folderPath = Y_PRODUCT_EXPECTED_FOLDER;
    YExpectText(layout.str(), folderPath + "/" + name + ".layout");
    YExpectImage(shot, folderPath + "/" + name + ".png");
    facade->DestroyEditor();
}

INSTANTIATE_TEST_SUITE_P(Looks, YQuandelEditorLooksTest,
                         ::testing::Values(Look{"Default", 0, "Default-Sliders"},
                                           Look{"Default", 1, "Default-Knobs"},
                                           Look{"Default", 2, "Default-Buttons"},
                                           Look{"Minimalistic", 0, "Minimalistic-Sliders"},
                                           Look{"Minimalistic", 1, "Minimalistic-Knobs"},
                                           Look{"Minimalistic", 2, "Minimalistic-Buttons"}),
                         [](const ::testing::TestParamInfo<Look>& info)
                         {
                             std::string name = info.param.name;
                             name.erase(name.find('-'), 1);
                             return name;
                         });
