// The product's editor and its host through the built library, in every format (VST 2 and VST 3 through
// the test host's kit, the Audio Unit and AAX harnesses): every change a person makes in the editor
// reaches the host (a drag as one gesture, a switch, Random, a preset), opening the editor announces
// nothing, the editor follows the host's changes within one editor tick, the host's automation does not
// fight a drag, and no key leaves the editor dead. Each instance is opened in an X window of the test and
// driven with XTest, aiming by the geometry file the editor writes. Needs an X display (label x11).
#include "formats/YAAXHost.h"
#include "formats/YAUAAXLibrary.h"
#include "formats/YAUHost.h"
#include "graphics/YScreenshot.h"
#include "gui/windows/YX11TestSupport.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "tools/host/YHostSession.h"
#include "tools/host/YHostToolbar.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"
#include "tools/host/YHostX11.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace YHost;

constexpr int32_t kBlock = 256;
constexpr double kRate = 48000.0;

// One host call the plug-in made, in either format's words: "begin", "edit" (audioMasterAutomate,
// performEdit), "end", "values" (audioMasterUpdateDisplay, restartComponent with kParamValuesChanged).
struct HostCall
{
    std::string kind;
    int32_t index = -1;
    double value = 0.0;
};

std::vector<HostCall> Parse(const std::vector<std::string>& lines)
{
    std::vector<HostCall> calls;
    for (const std::string& line : lines)
    {
        std::istringstream words(line);
        std::string word;
        words >> word;
        HostCall call;
        if (word == "automate" || word == "perform")
        {
            call.kind = "edit";
            words >> call.index >> call.value;
        }
        else if (word == "begin" || word == "end")
        {
            call.kind = word;
            words >> call.index;
        }
        else if (word == "updatedisplay" || line == "restart 4")
            call.kind = "values";
        else
            continue;
        calls.push_back(call);
    }
    return calls;
}

// What a test asks of one format's host: the instance, its editor in a window, blocks and the record.
class FormatHost
{
public:
    virtual ~FormatHost() = default;
    // Creates and starts the instance; false (with `error`) when it could not.
    virtual bool Create(std::string& error) = 0;
    // The editor's size before it opens; false without an editor.
    virtual bool Size(int32_t& width, int32_t& height) = 0;
    virtual bool Open(Window parent) = 0;
    // One idle call or run loop timer round.
    virtual void Idle() = 0;
    virtual void Close() = 0;
    // One block of silence carrying the host's changes of `changes` (index, value) at offset 0.
    virtual void Process(const std::vector<std::pair<int32_t, double>>& changes) = 0;
    virtual int32_t Count() = 0;
    virtual double Get(int32_t index) = 0;
    virtual std::string Name(int32_t index) = 0;
    // The calls recorded since the last take.
    virtual std::vector<HostCall> Take() = 0;
    // A key the host offers the editor through the format (Escape); whether the editor took it.
    virtual bool OfferKey() = 0;
    // The plug-in's state as the host saves it, and a load of it by the host; whether it was taken.
    virtual std::vector<uint8_t> SaveState() = 0;
    virtual bool LoadState(const std::vector<uint8_t>& bytes) = 0;

protected:
    YBlockBuffers m_buffers{kBlock, 0.0};
};

class Vst2Host final : public FormatHost
{
public:
    ~Vst2Host() override
    {
        m_instance.Close();
        m_library.Unload();
    }
    bool Create(std::string& error) override
    {
        if (!m_library.Load(YQ_LIBRARY_PATH, error) || !m_instance.Create(m_library))
            return false;
        m_instance.Start(float(kRate), kBlock);
        return true;
    }
    bool Size(int32_t& width, int32_t& height) override
    {
        Vst2::ERect* rect = nullptr;
        m_instance.Dispatch(Vst2::EffectOpcode::effEditGetRect, 0, 0, &rect);
        if (rect == nullptr)
            return false;
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        return width > 0 && height > 0;
    }
    bool Open(Window parent) override
    {
        return m_instance.Dispatch(Vst2::EffectOpcode::effEditOpen, 0, 0,
                                   reinterpret_cast<void*>(uintptr_t(parent))) == 1;
    }
    void Idle() override { m_instance.Dispatch(Vst2::EffectOpcode::effEditIdle); }
    void Close() override { m_instance.Dispatch(Vst2::EffectOpcode::effEditClose); }
    void Process(const std::vector<std::pair<int32_t, double>>& changes) override
    {
        for (const auto& [index, value] : changes)
            m_instance.effect->setParameter(m_instance.effect, index, float(value));
        m_instance.Process(m_buffers.inputs, m_buffers.outputs, kBlock, {});
    }
    int32_t Count() override { return m_instance.effect->numParams; }
    double Get(int32_t index) override { return m_instance.effect->getParameter(m_instance.effect, index); }
    std::string Name(int32_t index) override
    {
        return m_instance.Text(Vst2::EffectOpcode::effGetParamName, index);
    }
    bool OfferKey() override
    {
        return m_instance.Dispatch(Vst2::EffectOpcode::effEditKeyDown, 0, 27 /* VKEY_ESCAPE */) != 0;
    }
    std::vector<uint8_t> SaveState() override { return m_instance.GetChunk(); }
    bool LoadState(const std::vector<uint8_t>& bytes) override { return m_instance.SetChunk(bytes) == 1; }
    std::vector<HostCall> Take() override
    {
        std::lock_guard<std::mutex> lock(m_instance.recording);
        std::vector<HostCall> calls = Parse(m_instance.calls);
        m_instance.calls.clear();
        return calls;
    }

private:
    YVst2Library m_library;
    YVst2Instance m_instance;
};

class Vst3Host final : public FormatHost
{
public:
    ~Vst3Host() override
    {
        if (m_view != nullptr)
        {
            m_view->setFrame(nullptr);
            m_view->release();
        }
        m_instance.Destroy();
    }
    bool Create(std::string& error) override
    {
        if (!m_module.Load(YQ_BUNDLE_PATH, error) || !m_instance.Create(m_module, error))
            return false;
        return m_instance.Start(kRate, kBlock);
    }
    bool Size(int32_t& width, int32_t& height) override
    {
        m_view = m_instance.controller->createView("editor");
        if (m_view == nullptr)
            return false;
        m_frame.runLoop = &m_loop;
        m_view->setFrame(&m_frame);
        ViewRect rect{};
        m_view->getSize(&rect);
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
        return width > 0 && height > 0;
    }
    bool Open(Window parent) override
    {
        return m_view->attached(reinterpret_cast<void*>(uintptr_t(parent)), "X11EmbedWindowID") == kResultOk;
    }
    void Idle() override { m_loop.Fire(); }
    void Close() override { m_view->removed(); }
    void Process(const std::vector<std::pair<int32_t, double>>& changes) override
    {
        YHostParameterChanges queue;
        for (const auto& [index, value] : changes)
            queue.Add(ParamID(index), 0, value);
        m_instance.Process(m_buffers.inputs, 2, m_buffers.outputs, 2, kBlock, &queue, nullptr, nullptr);
    }
    int32_t Count() override { return m_instance.controller->getParameterCount(); }
    double Get(int32_t index) override { return m_instance.controller->getParamNormalized(ParamID(index)); }
    std::string Name(int32_t index) override
    {
        ParameterInfo info{};
        if (m_instance.controller->getParameterInfo(index, info) != kResultOk)
            return std::string();
        std::string name;
        for (int i = 0; i < 128 && info.title[i] != 0; ++i)
            name += char(info.title[i] < 128 ? info.title[i] : '?');
        return name;
    }
    std::vector<HostCall> Take() override
    {
        std::lock_guard<std::mutex> lock(m_instance.handler.recording);
        std::vector<HostCall> calls = Parse(m_instance.handler.calls);
        m_instance.handler.calls.clear();
        return calls;
    }
    bool OfferKey() override { return m_view->onKeyDown(0x1B, 6 /* KEY_ESCAPE */, 0) == kResultTrue; }
    std::vector<uint8_t> SaveState() override { return m_instance.GetState(); }
    bool LoadState(const std::vector<uint8_t>& bytes) override
    {
        return m_instance.SetState(bytes) == kResultOk;
    }
    // The host sets a parameter from its controller side, as it does for its own generic controls.
    void SetNormalized(int32_t index, double value)
    {
        m_instance.controller->setParamNormalized(index, value);
    }

private:
    YVst3Module m_module;
    YVst3Instance m_instance;
    IPlugView* m_view = nullptr;
    YHostRunLoop m_loop;
    YHostPlugFrame m_frame;
};

// The size of an X window of the plug-in's (its view), read on the test's own connection.
bool ViewSize(Display* display, Window view, int32_t& width, int32_t& height)
{
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned w = 0;
    unsigned h = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (view == 0 || XGetGeometry(display, view, &root, &x, &y, &w, &h, &border, &depth) == 0)
        return false;
    width = int32_t(w);
    height = int32_t(h);
    return width > 0 && height > 0;
}

// The Audio Unit harness's host: the unit opened through the Component Manager entry, its editor the
// view the unit's Cocoa view factory makes, put into the test's window. The library's own thread drives
// the editor; the host's parameter listener hears the gestures ("Notify Begin|Value|End").
class AUHost final : public FormatHost
{
public:
    explicit AUHost(Display* display)
        : m_display(display)
    {
    }
    ~AUHost() override
    {
        m_factory.reset();
        m_unit.reset();
    }
    bool Create(std::string& error) override
    {
        YAUAAXLibrary& library = YAUAAXLibrary::Get();
        if (!library.Loaded())
        {
            error = library.Error();
            return false;
        }
        m_unit = std::make_unique<YAUHostUnit>(m_system, library.auEntry);
        if (!m_unit->Opened())
        {
            error = "the unit did not open";
            return false;
        }
        m_factory.reset(library.createViewFactory("YQuandelCocoaView"));
        return m_factory != nullptr;
    }
    bool Size(int32_t& width, int32_t& height) override
    {
        m_view = Window(m_factory->uiViewForAudioUnit(m_unit->Unit(), NSSize{}));
        return ViewSize(m_display, m_view, width, height);
    }
    bool Open(Window parent) override
    {
        XReparentWindow(m_display, m_view, parent, 0, 0);
        XMapWindow(m_display, m_view);
        XSync(m_display, False);
        return true;
    }
    void Idle() override {}
    void Close() override {}
    void Process(const std::vector<std::pair<int32_t, double>>& changes) override
    {
        for (const auto& [index, value] : changes)
            m_unit->SetParameter(AudioUnitParameterID(index), kAudioUnitScope_Global, 0, float(value), 0);
    }
    int32_t Count() override
    {
        uint32_t size = 0;
        bool writable = false;
        if (m_unit->GetPropertyInfo(kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, &size,
                                    &writable) != noErr)
            return 0;
        return int32_t(size / sizeof(AudioUnitParameterID));
    }
    double Get(int32_t index) override
    {
        float value = 0.0f;
        m_unit->GetParameter(AudioUnitParameterID(index), kAudioUnitScope_Global, 0, &value);
        return value;
    }
    std::string Name(int32_t index) override
    {
        AudioUnitParameterInfo info{};
        uint32_t size = sizeof info;
        if (m_unit->GetProperty(kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global,
                                AudioUnitElement(index), &info, &size) != noErr)
            return std::string();
        for (CFStringRef text : {info.cfNameString, info.unitName})
            if (text != nullptr)
                CFRelease(text);
        return info.name;
    }
    std::vector<HostCall> Take() override
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_recorder.Take())
        {
            std::istringstream words(line);
            std::string notify;
            std::string kind;
            int32_t index = -1;
            words >> notify >> kind >> index;
            if (notify != "Notify")
                continue;
            // The event carries no value: the host reads it when it is told (here, now).
            if (kind == "Value")
            {
                std::ostringstream edit;
                edit.precision(9);
                edit << "perform " << index << " " << Get(index);
                lines.push_back(edit.str());
            }
            else if (kind == "Begin" || kind == "End")
                lines.push_back((kind == "Begin" ? "begin " : "end ") + std::to_string(index));
        }
        return Parse(lines);
    }
    bool OfferKey() override { return false; }
    std::vector<uint8_t> SaveState() override { return YAUSaveStateBytes(*m_unit); }
    bool LoadState(const std::vector<uint8_t>& bytes) override
    {
        return YAURestoreStateBytes(*m_unit, bytes) == noErr;
    }

private:
    Display* m_display;
    YCallRecorder m_recorder;
    YAUHost m_system{m_recorder};
    std::unique_ptr<YAUHostUnit> m_unit;
    std::unique_ptr<AUCocoaUIBase> m_factory;
    Window m_view = 0;
};

template <typename T>
struct DeleteThrough
{
    void operator()(T* object) const { delete object; }
};

// The AAX harness's host: the effect's parameters object and its GUI from the library's class factories,
// the GUI given an "NSView" container that holds the test's X window. The host's automation hears the
// gestures ("Touch", "SetValue", "Release").
class AAXHost final : public FormatHost
{
public:
    ~AAXHost() override
    {
        if (m_gui != nullptr)
            m_gui->SetViewContainer(nullptr);
        m_gui.reset();
        m_effect.reset();
    }
    bool Create(std::string& error) override
    {
        YAUAAXLibrary& library = YAUAAXLibrary::Get();
        if (!library.Loaded())
        {
            error = library.Error();
            return false;
        }
        AAX_CCollection* registered = nullptr;
        if (library.registerPlugin(nullptr, &registered) != ACF_OK)
            return false;
        m_definition.reset(registered);
        m_effect.reset(
            static_cast<AAX_IEffectParameters*>(Make(library, kAAX_ProcPtrID_Create_EffectParameters)));
        if (m_effect == nullptr || m_effect->Initialize(m_host.Interfaces()) != AAX_SUCCESS)
            return false;
        m_gui.reset(static_cast<AAX_IEffectGUI*>(Make(library, kAAX_ProcPtrID_Create_EffectGUI)));
        return m_gui != nullptr && m_gui->Initialize(m_effect.get(), &m_host.controller) == AAX_SUCCESS;
    }
    bool Size(int32_t& width, int32_t& height) override
    {
        AAX_Point size;
        if (m_gui->GetViewSize(&size) != AAX_SUCCESS)
            return false;
        width = int32_t(size.horz);
        height = int32_t(size.vert);
        return width > 0 && height > 0;
    }
    bool Open(Window parent) override
    {
        m_container = std::make_unique<Container>(parent);
        return m_gui->SetViewContainer(m_container.get()) == AAX_SUCCESS;
    }
    void Idle() override {}
    void Close() override { m_gui->SetViewContainer(nullptr); }
    void Process(const std::vector<std::pair<int32_t, double>>& changes) override
    {
        // The host's automation arrives as an update of the value (the host's own change).
        for (const auto& [index, value] : changes)
            m_effect->UpdateParameterNormalizedValue(std::to_string(index).c_str(), value,
                                                     AAX_eUpdateSource_Unspecified);
    }
    int32_t Count() override
    {
        int32_t count = 0;
        m_effect->GetNumberOfParameters(&count);
        // The master bypass comes last.
        return count - 1;
    }
    double Get(int32_t index) override
    {
        double value = 0.0;
        m_effect->GetParameterNormalizedValue(std::to_string(index).c_str(), &value);
        return value;
    }
    std::string Name(int32_t index) override
    {
        AAX_CString name;
        m_effect->GetParameterName(std::to_string(index).c_str(), &name);
        return name.StdString();
    }
    std::vector<HostCall> Take() override
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_host.recorder.Take())
        {
            std::istringstream words(line);
            std::string kind;
            std::string id;
            words >> kind >> id;
            if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
                continue;
            if (kind == "Touch")
                lines.push_back("begin " + id);
            else if (kind == "Release")
                lines.push_back("end " + id);
            else if (kind == "SetValue")
            {
                std::string value;
                words >> value;
                lines.push_back("perform " + id + " " + value);
            }
        }
        return Parse(lines);
    }
    bool OfferKey() override { return false; }
    std::vector<uint8_t> SaveState() override
    {
        return YAAXGetChunkBytes(*m_effect, AAX_FourCharCode("Vrnx"));
    }
    bool LoadState(const std::vector<uint8_t>& bytes) override
    {
        return YAAXSetChunkBytes(*m_effect, AAX_FourCharCode("Vrnx"), bytes) == AAX_SUCCESS;
    }

private:
    // The host's "NSView" container: its pointer is the X window id.
    class Container final : public AAX_IViewContainer
    {
    public:
        explicit Container(Window window)
            : m_window(window)
        {
        }
        int32_t GetType() override { return AAX_eViewContainer_Type_NSView; }
        void* GetPtr() override { return reinterpret_cast<void*>(uintptr_t(m_window)); }
        AAX_Result SetViewSize(AAX_Point&) override { return AAX_SUCCESS; }

    private:
        Window m_window;
    };

    static void* Make(YAUAAXLibrary& library, uint32_t id)
    {
        AAX_IClassFactory* factory = nullptr;
        if (library.getClassFactory(nullptr, id, &factory) != ACF_OK || factory == nullptr)
            return nullptr;
        void* object = nullptr;
        factory->CreateInstance(&object);
        delete factory;
        return object;
    }

    YAAXHost m_host;
    std::unique_ptr<AAX_CCollection> m_definition;
    std::unique_ptr<AAX_IEffectParameters, DeleteThrough<AAX_IEffectParameters>> m_effect;
    std::unique_ptr<AAX_IEffectGUI, DeleteThrough<AAX_IEffectGUI>> m_gui;
    std::unique_ptr<Container> m_container;
};

// The pixel columns of a value button's bar: the share of a row just inside the control's upper edge
// (above its centred text) that differs from the colour at its right end; the bar grows from the left.
double BarShare(const std::vector<uint32_t>& pixels, int32_t width, const ControlRect& rect)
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

TEST_P(YEditorHostXvfbTest, EveryEditOfThePersonReachesTheHostAndOpeningAnnouncesNothing)
{
    m_processing = false;
    // Opening, laying out and painting the editor set and announce nothing.
    for (const HostCall& call : m_host->Take())
        ADD_FAILURE() << "opening the editor sent " << call.kind << " " << call.index;

    // A drag on Dry/wet: one gesture, with every value between its begin and its end.
    std::vector<double> before = Values();
    Drag(Control("Depth"), 40, 5);
    std::vector<HostCall> calls = m_host->Take();
    const std::set<int32_t> dragged = ExpectAnnounced(before, calls, "drag");
    ASSERT_EQ(1u, dragged.size());
    const int32_t dryWet = *dragged.begin();
    const std::string name = m_host->Name(dryWet);
    EXPECT_EQ("Dry/wet", name.substr(name.size() - std::min<size_t>(name.size(), 7)));
    EXPECT_LT(m_host->Get(dryWet), 0.95);
    EXPECT_EQ(1,
              std::count_if(calls.begin(), calls.end(), [](const HostCall& c) { return c.kind == "begin"; }));
    EXPECT_GE(std::count_if(calls.begin(), calls.end(), [](const HostCall& c) { return c.kind == "edit"; }),
              3)
        << "a drag in five steps sends its values as it goes";

    // A switch, the top bar's Random and the preset bar's next preset.
    const struct
    {
        const char* id;
        size_t least;
    } clicks[] = {{"Clipping", 1}, {"random", 2}, {"PresetNext", 2}};
    for (const auto& click : clicks)
    {
        const ControlRect control = Control(click.id);
        ASSERT_GT(control.width, 0) << "no " << click.id << " in the geometry";
        before = Values();
        Click(control);
        const std::set<int32_t> changed = ExpectAnnounced(before, m_host->Take(), click.id);
        EXPECT_GE(changed.size(), click.least) << click.id;
    }
}

TEST_P(YEditorHostXvfbTest, TheEditorShowsTheHostsValuesAndLoadsAtItsNextTicks)
{
    // Dry/wet, the first filter's frequency and resonance: value buttons whose bars show their values.
    const struct
    {
        const char* id;
        const char* name;
        double value;
    } rows[] = {{"Depth", "Dry/wet", 0.2}, {"F1", "Frequency", 0.9}, {"Q1", "Resonance", 0.7}};
    auto endsWith = [](const std::string& text, const std::string& end)
    { return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0; };
    std::vector<std::pair<int32_t, double>> changes;
    for (const auto& row : rows)
    {
        int32_t index = -1;
        for (int32_t i = 0; i < m_host->Count() && index < 0; ++i)
            if (endsWith(m_host->Name(i), row.name))
                index = i;
        ASSERT_GE(index, 0) << row.name;
        changes.emplace_back(index, row.value);
    }
    const std::vector<uint32_t> pixels = m_window->Pixels(m_width, m_height);
    // The values and bars before: what a load of the state saved now brings back.
    std::vector<std::pair<double, double>> before;
    for (size_t k = 0; k < changes.size(); ++k)
        before.emplace_back(m_host->Get(changes[k].first), BarShare(pixels, m_width, Control(rows[k].id)));
    const std::vector<uint8_t> state = m_host->SaveState();
    ASSERT_FALSE(state.empty());
    m_host->Take();
    std::vector<ControlRect> controls;
    std::vector<double> values;
    for (const auto& row : rows)
    {
        controls.push_back(Control(row.id));
        values.push_back(row.value);
    }
    // The host's changes come with a block; the editor tick (100 ms) and a paint follow.
    m_host->Process(changes);
    AwaitBars(controls, values);
    const std::vector<uint32_t> after = Picture("follows-host");
    for (size_t k = 0; k < changes.size(); ++k)
    {
        const ControlRect control = Control(rows[k].id);
        ASSERT_GT(control.width, 0) << "no " << rows[k].id << " in " << m_geometryPath << ":\n"
                                    << std::ifstream(m_geometryPath).rdbuf();
        EXPECT_NEAR(rows[k].value, m_host->Get(changes[k].first), 1e-6) << rows[k].name;
        EXPECT_NE(YHost::Region(pixels, m_width, control), YHost::Region(after, m_width, control))
            << rows[k].name;
        EXPECT_NEAR(rows[k].value, BarShare(after, m_width, control), 0.03) << rows[k].name;
    }
    // The host's changes are not announced back.
    for (const HostCall& call : m_host->Take())
        ADD_FAILURE() << "the host's change came back as " << call.kind << " " << call.index;

    // A state the host loads shows within an editor tick too, and is not announced as edits.
    ASSERT_TRUE(m_host->LoadState(state));
    std::vector<double> shares;
    for (const auto& [value, share] : before)
        shares.push_back(share);
    AwaitBars(controls, shares);
    const std::vector<uint32_t> loaded = Picture("follows-host-load");
    for (size_t k = 0; k < changes.size(); ++k)
    {
        const ControlRect control = Control(rows[k].id);
        EXPECT_NEAR(before[size_t(k)].first, m_host->Get(changes[k].first), 1e-6) << rows[k].name;
        EXPECT_NEAR(before[size_t(k)].second, BarShare(loaded, m_width, control), 0.03) << rows[k].name;
    }
    for (const HostCall& call : m_host->Take())
        EXPECT_EQ("values", call.kind) << "the host's load came back as " << call.kind << " " << call.index;
}

TEST_P(YEditorHostXvfbTest, KeysLeaveTheEditorWorking)
{
    m_processing = false;
    // Keys the host offers are not taken: the host keeps its shortcuts.
    EXPECT_FALSE(m_host->OfferKey());
    // Keys typed over the editor: Escape first (the key that closed the editor under its host), then
    // other keys, Escape again.
    const ControlRect dryWet = Control("Depth");
    m_window->Pointer(m_width / 2, m_height / 2, 0);
    for (KeySym key : {XK_Escape, XK_Tab, XK_a, XK_Left, XK_Return, XK_space, XK_Escape})
    {
        m_window->Type(key);
        Run(2);
    }
    Run(4);
    m_host->Take();
    // A drag afterwards still changes Dry/wet and reaches the host as one gesture.
    const std::vector<double> before = Values();
    Drag(dryWet, 40, 4);
    const std::set<int32_t> changed = ExpectAnnounced(before, m_host->Take(), "drag after keys");
    ASSERT_EQ(1u, changed.size());
    EXPECT_LT(m_host->Get(*changed.begin()), 0.95);
}

TEST_P(YEditorHostXvfbTest, TheHostsAutomationDoesNotFightTheUsersDrag)
{
    m_processing = false;
    const ControlRect dryWet = Control("Depth");
    const std::vector<double> before = Values();
    m_window->Pointer(dryWet.CentreX(), dryWet.CentreY(), 1);
    Run(2);
    m_window->Pointer(dryWet.CentreX(), dryWet.CentreY() + 10, 0);
    Run(4);
    int32_t index = -1;
    const std::vector<double> moved = Values();
    for (size_t k = 0; k < moved.size() && index < 0; ++k)
        if (std::fabs(moved[k] - before[k]) > 1e-6)
            index = int32_t(k);
    ASSERT_GE(index, 0) << "the drag moved nothing";
    // The host plays its automation of the parameter being dragged: refused while the drag lasts.
    m_host->Process({{index, 0.9}});
    Run(4);
    EXPECT_NEAR(moved[size_t(index)], m_host->Get(index), 1e-6);
    m_window->Pointer(dryWet.CentreX(), dryWet.CentreY() + 30, 0);
    Run(4);
    m_window->Pointer(dryWet.CentreX(), dryWet.CentreY() + 30, 2);
    Run(6);
    const double dragged = m_host->Get(index);
    EXPECT_LT(dragged, moved[size_t(index)]);
    // After the drag the host's changes count again.
    m_host->Process({{index, 0.9}});
    Run(2);
    EXPECT_NEAR(0.9, m_host->Get(index), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Formats, YEditorHostXvfbTest, testing::Values("vst2", "vst3", "au", "aax"),
                         [](const testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param); });
} // namespace
