// YWindows: the GUI owner, its "GPU.xml", the timer work and the controls' seams onto the window system.
#include "gui/windows/YWindows.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/sync/YLocker.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YDialogServices.h"
#include "gui/styles/YGPUSettingsPage.h"
#include "gui/styles/YStyle.h"
#include "gui/windows/YControlInvalidator.h"
#include "gui/windows/YRenderer.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindowSystemX11.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

int32_t YGPUMode = 1;
bool YEnablePluginKeyboardInput = true;
bool YDocumentationMode = false;
bool YGenerateScreenshots = false;
bool YGenerateDocumentation = false;
YWindows* YWindowsInstance = nullptr;

namespace
{
// The controls core's calls into the window system while a YWindows exists.
class WindowSystemSeams : public YControlSeams
{
public:
    explicit WindowSystemSeams(YWindows& owner)
        : m_owner(owner)
    {
    }

    void DispatchHidden(YControl* control) override
    {
        // Hidden goes to the control and to each of its visible descendants.
        if (YRenderer* renderer = control->Window != nullptr ? control->Window->Renderer.get() : nullptr)
            renderer->ReleaseCache(control);
        YControlMessage message;
        message.type = YControlMessageType::Hidden;
        control->DispatchMessage(&message);
        for (YControl* child : std::vector<YControl*>(control->Children))
            if (child->Flags.Get(Visible))
                DispatchHidden(child);
    }
    void DispatchCollapseChanged(YControl* control) override
    {
        YControlMessage message;
        message.type = YControlMessageType::CollapseChanged;
        control->DispatchMessage(&message);
    }
    void FocusNext(YControl* control) override { control->FocusNext(); }
    void LayoutWindow(YControl* window) override { window->LayoutWindow(); }
    void HideWindow(YControl* window) override { window->HideWindow(); }
    void SetTitle(YControl* window, const YString&) override
    {
        if (window->Flags.Get(HasNativeWindow) && m_owner.GetWindowSystem() != nullptr)
            m_owner.GetWindowSystem()->SetTitle(window);
    }
    YRectT<int> GetScreenArea(YControl* window) override { return YControl::GetScreenArea(window); }
    int32_t ShowModalAtMouse(YControl* window) override
    {
        const YVector2DT<int> mouse = YControl::GetScreenMousePosition();
        window->SetWindowPosition(mouse);
        return window->ShowModal(YControl::kKeepOwner);
    }
    void ShowHelpWindow(YControl* window, int32_t mode, YControl* control) override
    {
        window->ShowHelpWindow(mode, control);
    }
    YDrawer* GetWindowDrawer(YControl* window) override
    {
        YWindowSystem* system = m_owner.GetWindowSystem();
        return system == nullptr || window == nullptr ? nullptr : system->GetDrawer(window);
    }

private:
    YWindows& m_owner;
};
} // namespace

YWindows::YWindows(YModule* module)
    : m_module(module)
    , m_seams(std::make_unique<WindowSystemSeams>(*this))
{
    SetModule(module);
    if (YGPUMode != 0 && module != nullptr)
        ReadGPUSettings(GetGPUSettingsPath());
    YSetControlSeams(m_seams.get());
}

YWindows::~YWindows()
{
    DropFirstStartWizard();
    m_dialogs.reset();
    YSetControlSeams(nullptr);
    if (m_style && YGetDefaultStyle() == m_style.get())
        YSetDefaultStyle(nullptr);
    m_style.reset();
    m_windowSystem.reset();
    if (YWindowsInstance == this)
        YWindowsInstance = nullptr;
}

void YWindows::Initialize(YModule* module, YXmlItem* fallback, YStyle* style, YWindowSystem* windowSystem)
{
    m_module = module;
    SetModule(module);
    SetWindowSystem(windowSystem);
    if (style != nullptr)
        CreateStyle(style, fallback);
    else
        YWindowsStyles::CreateStyle(nullptr, fallback);
    RunFirstStart();
}

void YWindows::SetWindowSystem(YWindowSystem* windowSystem)
{
    m_windowSystem.reset();
    m_windowSystem.reset(windowSystem != nullptr ? windowSystem : new YWindowSystemX11());
    m_windowSystem->Initialize(this);
    // From now on the framework's error box, close question and preset progress show dialogs.
    if (!m_dialogs)
        m_dialogs = std::make_unique<YDialogServices>();
}

void YWindows::CreateStyle(YStyle* style, YXmlItem*)
{
    if (style == nullptr)
        return;
    if (m_style && YGetDefaultStyle() == m_style.get())
        YSetDefaultStyle(nullptr);
    m_style.reset(style);
    YSetDefaultStyle(style);
}

YString YWindows::GetGPUSettingsPath() const
{
    return m_module == nullptr ? YString() : m_module->GetDataPath_File_User("GPU.xml", true);
}

void YWindows::ReadGPUSettings(const YString& path)
{
    // Reading stops quietly at the first failure; what was read stays.
    YGuard("YWindows::ReadGPUSettings",
           [&]
           {
               YXmlItem item;
               if (!item.LoadFromFileOrSetAside(path, YXmlItem::UserFileLimits()))
                   return;
               if (item.HasAttribute("Enable"))
                   YGPUMode = item.GetAttribute().ToInt32();
               if (item.HasAttribute("EnablePluginKeyboardInput"))
                   YEnablePluginKeyboardInput = uint8_t(item.GetAttribute().ToInteger()) != 0;
               YDocumentationMode = uint8_t(item.GetAttribute("Doc", "0").ToInteger()) != 0;
               YGenerateScreenshots = false;
               YGenerateDocumentation = false;
               if (YDocumentationMode)
               {
                   YGenerateScreenshots =
                       uint8_t(item.GetAttribute("GenerateScreenshots", "0").ToInteger()) != 0;
                   YGenerateDocumentation =
                       uint8_t(item.GetAttribute("GenerateDocumentation", "0").ToInteger()) != 0;
               }
           });
}

void YWindows::WriteGPUSettings()
{
    const YString path = GetGPUSettingsPath();
    YXmlItem item("GPU");
    // What cannot be read is set aside, never written back.
    YGuard("YWindows::WriteGPUSettings",
           [&]
           {
               if (!item.LoadFromFileOrSetAside(path, YXmlItem::UserFileLimits()))
                   item.SetName("GPU");
           });
    item.SetAttributeInt("Enable", YGPUMode);
    item.SetAttributeInt("EnablePluginKeyboardInput", YEnablePluginKeyboardInput ? 1 : 0);
    item.SaveToFile(path, false, "utf-8");
}

bool YWindows::ShowGPUSettings(YControl* parent)
{
    return YGPUSettingsPage::Show(parent, *this);
}

void YWindows::OnTimer()
{
    YGuard("YWindows::OnTimer",
           [&]
           {
               {
                   YLocker locker(m_invalidatorLock);
                   for (YControlInvalidator* invalidator : m_invalidators)
                       invalidator->Process();
               }
               const std::vector<YControl*> windows = m_windows;
               for (YControl* window : windows)
                   if (HasWindow(window))
                       window->FlushInvalidation();
               // Nobody else reads this process's display connection (a host reads its own): the tick
               // takes the waiting events, and the painting that follows them shows what was flushed.
               if (m_windowSystem)
                   m_windowSystem->ProcessEvents();
           });
}

void YWindows::UpdateCursor()
{
    if (m_windowSystem)
        if (YControl* control = m_windowSystem->GetControlUnderMouse())
            control->UpdateCursor();
}

void YWindows::PrepareStyleChange(YStyle* style)
{
    YStyle* wanted = style != nullptr ? style : m_style.get();
    for (YControl* window : m_windows)
        if ((window->Style != nullptr ? window->Style : m_style.get()) == wanted && m_windowSystem)
            m_windowSystem->PrepareChangeStyle(window);
}

void YWindows::RecomputeWindowSizes(YStyle* style)
{
    YStyle* wanted = style != nullptr ? style : m_style.get();
    const std::vector<YControl*> windows = m_windows;
    for (YControl* window : windows)
        if ((window->Style != nullptr ? window->Style : m_style.get()) == wanted)
            window->RecomputeSize();
}

void YWindows::AddInvalidator(YControlInvalidator* invalidator)
{
    YLocker locker(m_invalidatorLock);
    m_invalidators.push_back(invalidator);
}

void YWindows::RemoveInvalidator(YControlInvalidator* invalidator)
{
    YLocker locker(m_invalidatorLock);
    auto found = std::find(m_invalidators.begin(), m_invalidators.end(), invalidator);
    if (found != m_invalidators.end())
        m_invalidators.erase(found);
}

void YWindows::AddWindow(YControl* window)
{
    if (!HasWindow(window))
        m_windows.push_back(window);
}

void YWindows::RemoveWindow(YControl* window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

bool YWindows::HasWindow(const YControl* window) const
{
    return std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end();
}

void YWindows::ForgetControl(YControl* control)
{
    if (dragSource == control)
        dragSource = nullptr;
    if (flushingWindow == control)
        flushingWindow = nullptr;
    RemoveWindow(control);
}
