// Tests of YWindows: "GPU.xml", the invalidators of other threads and the timer work.
#include "gui/windows/YWindows.h"

#include "core/module/YModule.h"
#include "gui/windows/YControlInvalidator.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YAllocationCounter.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The process-wide GPU values, put back after each case.
struct GPUValues
{
    GPUValues() { Reset(); }
    ~GPUValues() { Reset(); }
    static void Reset()
    {
        YGPUMode = 1;
        YEnablePluginKeyboardInput = true;
        YDocumentationMode = YGenerateScreenshots = YGenerateDocumentation = false;
    }
};
} // namespace

TEST(YWindowsTest, GPUSettingsAreReadAsTheFileSays)
{
    struct Case
    {
        const char* file;
        int32_t mode;
        bool keyboard;
        bool doc;
        bool screenshots;
    };
    const Case cases[] = {
        {nullptr, 1, true, false, false},
        {"<GPU Enable=\"0\" EnablePluginKeyboardInput=\"0\"/>", 0, false, false, false},
        {"<GPU Enable=\"2\" GenerateScreenshots=\"1\"/>", 2, true, false, false},
        {"<GPU Doc=\"1\" GenerateScreenshots=\"1\"/>", 1, true, true, true},
        {"<GPU Enable=\"0\"", 1, true, false, false},
        {"<Other Enable=\"2\"/>", 2, true, false, false},
    };
    YTemporaryFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file != nullptr ? c.file : "no file");
        GPUValues values;
        const std::string path = folder / "GPU.xml";
        std::remove(path.c_str());
        if (c.file != nullptr)
            YTemporaryFolder::WriteFile(path, c.file);
        YWindows::ReadGPUSettings(YString::FromUTF8(path.c_str()));
        EXPECT_EQ(YGPUMode, c.mode);
        EXPECT_EQ(YEnablePluginKeyboardInput, c.keyboard);
        EXPECT_EQ(YDocumentationMode, c.doc);
        EXPECT_EQ(YGenerateScreenshots, c.screenshots);
    }
}

TEST(YWindowsTest, WritingGPUSettingsKeepsTheAttributesItDoesNotKnow)
{
    GPUValues values;
    YTemporaryFolder folder;
    YScopedEnvironment data("YQ_USER_DATA_HOME", folder.Path());
    YModule module;
    module.Name = "YQuandel";
    YWindows windows(&module);
    const YString path = windows.GetGPUSettingsPath();
    {
        YXmlItem item("GPU");
        item.SetAttribute("Doc", YString("1"));
        item.SaveToFile(path, false);
    }
    YGPUMode = 2;
    YEnablePluginKeyboardInput = false;
    windows.WriteGPUSettings();
    YXmlItem read;
    read.LoadFromFile(path);
    EXPECT_EQ(read.GetAttribute("Enable", ""), YString("2"));
    EXPECT_EQ(read.GetAttribute("EnablePluginKeyboardInput", ""), YString("0"));
    EXPECT_EQ(read.GetAttribute("Doc", ""), YString("1"));
}

TEST(YWindowsTest, AnInvalidatorOfAnotherThreadRepaintsItsWholeControlAtTheNextTick)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {120, 80});
    auto* child = new YProbeControl(window.get(), YString("meter"));
    child->Position = {10, 10};
    child->Size = {24, 24};
    window->ShowWindow();
    gui.Tick();
    const YHeadlessDisplay::Window* native =
        gui.display->FindWindow(gui.system->GetNativeWindow(window.get()));
    auto pixel = [&](int32_t x, int32_t y)
    {
        const uint8_t* p = &native->pixels[size_t(y * 120 + x) * 4];
        return YColor(p[0], p[1], p[2], 255);
    };
    {
        YControlInvalidator invalidator(child);
        EXPECT_TRUE(invalidator.IsRegistered());
        // A change the control's owner makes without asking for a repaint shows only after one.
        child->ControlType = int32_t(YControlType::Static);
        gui.Tick();
        EXPECT_EQ(pixel(20, 20), YColor(200, 140, 60, 255));
        std::thread([&] { invalidator.InvalidateAll(); }).join();
        gui.windows->OnTimer();
        EXPECT_EQ(pixel(20, 20), YColor(120, 170, 110, 255));
        EXPECT_TRUE(YWindowSystemX11::FindDescriptor(window.get())->dirty.IsEmpty());
        // Processed once: the next tick repaints nothing.
        child->ControlType = int32_t(YControlType::Control);
        gui.windows->OnTimer();
        EXPECT_EQ(pixel(20, 20), YColor(120, 170, 110, 255));
    }
    // A destroyed invalidator is no longer processed (the tick would touch freed memory).
    gui.windows->OnTimer();
}

TEST(YWindowsTest, AskingForARepaintFromTheAudioThreadAllocatesNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {50, 50});
    YControlInvalidator invalidator(window.get());
    const YAllocationProbe probe;
    for (int i = 0; i < 1000; ++i)
        invalidator.InvalidateAll();
    EXPECT_EQ(probe.Count(), 0);
}
