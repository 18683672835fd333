// Test support of the editor's tests under its hosts: one host per format (VST 2 and VST 3 through the
// test host's kit, the Audio Unit and AAX harnesses) behind one interface, each recording the calls the
// plug-in makes in the same words. Needs an X display.
#pragma once

#include "formats/YAAXHost.h"
#include "formats/YAUAAXLibrary.h"
#include "formats/YAUHost.h"
#include "tools/host/YHostSession.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace YEditorHostXvfb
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

inline std::vector<HostCall> Parse(const std::vector<std::string>& lines)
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
inline bool ViewSize(Display* display, Window view, int32_t& width, int32_t& height)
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
} // namespace YEditorHostXvfb
