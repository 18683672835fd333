// The fixture of the editor's tests under its hosts: one format's instance with its editor open in an X
// window of the test, driven with XTest and aimed by the geometry file the editor writes, and the checks
// of what reaches the host. Needs an X display.
#pragma once

#include "formats/YEditorFormatHosts.h"
#include "graphics/YScreenshot.h"
#include "gui/windows/YX11TestSupport.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "tools/host/YHostSession.h"
#include "tools/host/YHostToolbar.h"
#include "tools/host/YHostX11.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace YEditorHostXvfb
{
// The pixel columns of a value button's bar: the share of a row just inside the control's upper edge
// (above its centred text) that differs from the colour at its right end; the bar grows from the left.
inline double BarShare(const std::vector<uint32_t>& pixels, int32_t width, const ControlRect& rect)
{
    if (pixels.empty() || rect.width < 8)
        return -1.0;
    const int32_t y = rect.y + 3;
    const uint32_t background = pixels[size_t(y) * size_t(width) + size_t(rect.x + rect.width - 3)];
    int32_t covered = 0;
    for (int32_t x = rect.x + 2; x < rect.x + rect.width - 2; ++x)
        if (pixels[size_t(y) * size_t(width) + size_t(x)] != background)
            covered = x - rect.x + 1;
    return double(covered) / double(rect.width);
}

// One format's instance with its editor open in a window of the test host: a user data folder of its own
// (style settings, drawing on the CPU and the platform-report answer stored, so that no first-start window
// waits for a person), no installed data (the editor opens on its full view).
class YEditorHostXvfbTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, m_display) << "no X display";
        const std::string data = m_folder.Path() + "/data";
        ASSERT_TRUE(SeedStyleSettings(data));
        ASSERT_TRUE(SeedCPUDrawing(data));
        {
            std::ofstream configuration(data + "/Vornaxis/YPluginConfiguration.xml");
            configuration << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                             "<Configuration OnlinePresetExchange=\"0\" PlatformReportEnabled=\"0\"/>\n";
        }
        // The factory presets, installed for all users as the package does (without the list of active
        // presets, which would open the editor on its easy screen).
        const std::filesystem::path presets = std::filesystem::path(YQ_LIBRARY_PATH).parent_path() /
                                              "package-data/YQuandel/YQuandelpresets.xml";
        ASSERT_TRUE(std::filesystem::is_regular_file(presets)) << presets << " missing (build setup-package)";
        std::filesystem::create_directories(m_folder.Path() + "/global/Vornaxis/YQuandel");
        std::filesystem::copy_file(presets,
                                   m_folder.Path() + "/global/Vornaxis/YQuandel/YQuandelpresets.xml");
        m_geometryPath = m_folder.Path() + "/geometry.txt";
        m_environment.push_back(std::make_unique<YScopedEnvironment>("YQ_USER_DATA_HOME", data));
        m_environment.push_back(
            std::make_unique<YScopedEnvironment>("YQ_GLOBAL_DATA_HOME", m_folder.Path() + "/global"));
        m_environment.push_back(std::make_unique<YScopedEnvironment>("YQ_EDITOR_GEOMETRY", m_geometryPath));
        const std::string format = GetParam();
        if (format == "vst2")
            m_host = std::make_unique<Vst2Host>();
        else if (format == "vst3")
            m_host = std::make_unique<Vst3Host>();
        else if (format == "au")
            m_host = std::make_unique<AUHost>(m_display);
        else
            m_host = std::make_unique<AAXHost>();
        std::string error;
        ASSERT_TRUE(m_host->Create(error)) << error;
        ASSERT_TRUE(m_host->Size(m_width, m_height));
        m_window = std::make_unique<EditorWindow>(m_display, m_width, m_height);
        ASSERT_TRUE(m_host->Open(m_window->window));
        // The geometry comes with the first editor ticks, the paint with the idle rounds.
        for (int round = 0; round < 200 && Geometry().count("Depth") == 0; ++round)
            Run(1);
        Run(8);
        ASSERT_EQ(1u, Geometry().count("Depth")) << "no Dry/wet control in " << m_geometryPath;
    }

    void TearDown() override
    {
        if (m_host != nullptr && m_window != nullptr)
            m_host->Close();
        m_host.reset();
        m_window.reset();
        m_environment.clear();
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }

    // Idle rounds of 25 ms, a block processed in each while m_processing is set.
    void Run(int rounds)
    {
        for (int round = 0; round < rounds; ++round)
        {
            if (m_processing)
                m_host->Process({});
            m_host->Idle();
            XSync(m_display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }

    // The window's pixels, also saved as "editor-host-<format>-<name>.png" in build/screenshots.
    std::vector<uint32_t> Picture(const std::string& name)
    {
        const std::vector<uint32_t> pixels = m_window->Pixels(m_width, m_height);
        if (pixels.empty())
            return pixels;
        YBitmap bitmap(YVector2DT<int>{m_width, m_height});
        for (size_t i = 0; i < pixels.size(); ++i)
            bitmap.GetPixels()[i] =
                YColor(uint8_t(pixels[i] >> 16), uint8_t(pixels[i] >> 8), uint8_t(pixels[i]), 255);
        YSaveScreenshot(bitmap, "editor-host-" + std::string(GetParam()) + "-" + name);
        return pixels;
    }

    // Idle rounds until the value buttons' bars show `shares` (within 0.03), a second at most: the editor
    // tick is 100 ms, a machine under load may delay it. Answers the last picture.
    std::vector<uint32_t> AwaitBars(const std::vector<ControlRect>& controls,
                                    const std::vector<double>& shares)
    {
        std::vector<uint32_t> pixels;
        for (int round = 0; round < 40; ++round)
        {
            Run(1);
            pixels = m_window->Pixels(m_width, m_height);
            bool shown = true;
            for (size_t k = 0; k < controls.size() && shown; ++k)
                shown = std::fabs(BarShare(pixels, m_width, controls[k]) - shares[k]) <= 0.03;
            if (shown)
                break;
        }
        return pixels;
    }

    std::map<std::string, ControlRect> Geometry() const { return ReadGeometry(m_geometryPath); }
    ControlRect Control(const std::string& id) const
    {
        const auto geometry = Geometry();
        const auto found = geometry.find(id);
        return found != geometry.end() ? found->second : ControlRect{};
    }

    std::vector<double> Values()
    {
        std::vector<double> values;
        for (int32_t index = 0; index < m_host->Count(); ++index)
            values.push_back(m_host->Get(index));
        return values;
    }

    // The host index of the first parameter whose name is `name`; -1 when none.
    int32_t Find(const std::string& name)
    {
        for (int32_t index = 0; index < m_host->Count(); ++index)
            if (m_host->Name(index) == name)
                return index;
        return -1;
    }

    // A vertical drag on a control: pressed at its centre, moved by `dy` pixels in `steps` steps, released.
    void Drag(const ControlRect& control, int32_t dy, int32_t steps)
    {
        m_window->Pointer(control.CentreX(), control.CentreY(), 1);
        Run(2);
        for (int32_t step = 1; step <= steps; ++step)
        {
            m_window->Pointer(control.CentreX(), control.CentreY() + dy * step / steps, 0);
            Run(2);
        }
        m_window->Pointer(control.CentreX(), control.CentreY() + dy, 2);
        Run(6);
    }

    void Click(const ControlRect& control)
    {
        m_window->Click(control.CentreX(), control.CentreY());
        Run(8);
    }

    // Checks that every parameter whose value differs between `before` and now was announced in gestures
    // (begin, edits, end, the last edit the new value) and that nothing else was edited; answers the
    // changed indexes. Parameters that go on moving by themselves (modulated by a modulator that random
    // settings switched on) are left out.
    std::set<int32_t> ExpectAnnounced(const std::vector<double>& before, std::vector<HostCall> calls,
                                      const std::string& what)
    {
        // What a click starts may take a few editor ticks (posted events, the steps of random settings):
        // the host is watched until three rounds in a row bring no call and no change (five seconds at most,
        // for a machine under load).
        std::vector<double> after = Values();
        for (int round = 0, quiet = 0; round < 50 && quiet < 3; ++round)
        {
            Run(4);
            const std::vector<HostCall> more = m_host->Take();
            calls.insert(calls.end(), more.begin(), more.end());
            const std::vector<double> now = Values();
            quiet = more.empty() && now == after ? quiet + 1 : 0;
            after = now;
        }
        Run(6);
        const std::vector<double> settled = Values();
        for (const HostCall& call : m_host->Take())
            calls.push_back(call);
        std::set<int32_t> changed;
        std::set<int32_t> moving;
        for (size_t index = 0; index < after.size() && index < before.size(); ++index)
        {
            if (std::fabs(settled[index] - after[index]) > 1e-6)
                moving.insert(int32_t(index));
            else if (std::fabs(after[index] - before[index]) > 1e-6)
                changed.insert(int32_t(index));
        }
        std::map<int32_t, int> begun;
        std::map<int32_t, int> ended;
        std::map<int32_t, double> last;
        std::set<int32_t> open;
        for (const HostCall& call : calls)
        {
            if (call.kind == "begin")
            {
                EXPECT_EQ(0u, open.count(call.index))
                    << what << ": parameter " << call.index << " begun twice";
                open.insert(call.index);
                ++begun[call.index];
            }
            else if (call.kind == "end")
            {
                EXPECT_EQ(1u, open.count(call.index))
                    << what << ": parameter " << call.index << " ended without a begin";
                open.erase(call.index);
                ++ended[call.index];
            }
            else if (call.kind == "edit")
            {
                EXPECT_EQ(1u, open.count(call.index))
                    << what << ": parameter " << call.index << " edited outside a gesture";
                last[call.index] = call.value;
            }
        }
        EXPECT_TRUE(open.empty()) << what << ": " << open.size() << " gestures left open";
        for (int32_t index : changed)
        {
            EXPECT_EQ(1u, last.count(index))
                << what << ": parameter " << index << " (" << m_host->Name(index) << ") changed unannounced";
            if (last.count(index) != 0)
            {
                EXPECT_NEAR(after[size_t(index)], last[index], 1e-5) << what << ": parameter " << index;
            }
        }
        // A parameter changed and changed back is announced with the value it came back to.
        for (const auto& [index, value] : last)
            if (changed.count(index) == 0 && moving.count(index) == 0)
            {
                EXPECT_NEAR(after[size_t(index)], value, 1e-5)
                    << what << ": parameter " << index << " (" << m_host->Name(index)
                    << ") announced, not changed";
            }
        return changed;
    }

    // The test drives the server's pointer and keyboard: test processes beside it take turns.
    const YX11InputLock m_input;
    YTemporaryFolder m_folder;
    std::vector<std::unique_ptr<YScopedEnvironment>> m_environment;
    std::string m_geometryPath;
    Display* m_display = nullptr;
    std::unique_ptr<FormatHost> m_host;
    std::unique_ptr<EditorWindow> m_window;
    int32_t m_width = 0;
    int32_t m_height = 0;
    // Blocks run with the idle rounds; off, the modulators that random settings switch on stand still.
    bool m_processing = true;
};
} // namespace YEditorHostXvfb
