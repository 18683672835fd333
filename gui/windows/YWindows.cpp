// YWindows: the GUI owner, its "GPU.xml", the timer work and the controls' seams onto the window system.
#include "gui/windows/YWindows.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/sync/YLocker.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YControlInvalidator.h"
#include "gui/controls/YRenderer.h"
#include "gui/controls/YStyle.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/windows/YDialogServices.h"
#include "gui/windows/YGPUSettingsPage.h"
#include "gui/windows/YWindowSystemX11.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

// A mode of 0 when a YWindows is constructed also keeps its constructor from reading "GPU.xml", so
// the other settings then hold their defaults.
int32_t YGPUMode = 1;
bool YEnablePluginKeyboardInput = true;
bool YDocumentationMode = false;
bool YGenerateScreenshots = false;
bool YGenerateDocumentation = false;
YWindows* YWindowsInstance = nullptr;

YWindowsCore* YGetWindowsCore()
{
    return YWindowsInstance;
}

YWindowsStyles* YGetWindowsStyles()
{
    return YWindowsInstance != nullptr ? &YWindowsInstance->GetStyles() : nullptr;
}

// The style half of a YWindows: its hooks reach the owner's open windows.
class YWindows::StyleHooks final : public YWindowsStyles
{
public:
    explicit StyleHooks(YWindows& owner)
        : m_owner(owner)
    {
    }

    void PrepareStyleChange(YStyle* style) override { m_owner.PrepareStyleChange(style); }
    void RecomputeWindowSizes(YStyle* style) override { m_owner.RecomputeWindowSizes(style); }

    // Takes `style` as the current style and the process default, as it is.
    void TakeStyle(YStyle* style)
    {
        // The default must not point at the style that reset is about to delete, so it is cleared
        // first. A default set to some other style is left alone until the new one replaces it
        // below.
        if (m_style && YGetDefaultStyle() == m_style.get())
            YSetDefaultStyle(nullptr);
        m_style.reset(style);
        YSetDefaultStyle(style);
    }
    using YWindowsStyles::DropFirstStartWizard;

private:
    YWindows& m_owner;
};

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

    // The renderer's cache for the control is released before the message goes out. A child that
    // is not visible is skipped together with everything below it.
    void DispatchHidden(YControl* control) override
    {
        // Hidden goes to the control and to each of its visible descendants.
        if (YRenderer* renderer = control->Window != nullptr ? control->Window->Renderer.get() : nullptr)
            renderer->ReleaseCache(control);
        YControlMessage message;
        message.type = YControlMessageType::Hidden;
        control->DispatchMessage(&message);
        // Walks a copy, since a handler of Hidden may add or remove children while the loop runs.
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
        // The text itself is not passed on: the window system gets just the window. Without a
        // native window or a window system there is nothing to update.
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
        // Null means there is nothing to draw on yet, either because no window system is set or
        // because no window was given.
        return system == nullptr || window == nullptr ? nullptr : system->GetDrawer(window);
    }

private:
    YWindows& m_owner;
};
} // namespace

// The seams and style hooks exist before the body runs, since the body uses both. The seams become
// reachable for the controls core only in the last step, after the settings were read.
YWindows::YWindows(YModule* module)
    : YWindowsCore(module)
    , m_seams(std::make_unique<WindowSystemSeams>(*this))
    , m_styles(std::make_unique<StyleHooks>(*this))
{
    m_styles->SetModule(module);
    if (YGPUMode != 0 && module != nullptr)
        ReadGPUSettings(GetGPUSettingsPath());
    YSetControlSeams(m_seams.get());
}

// The order matters. The seams are unhooked while their object still exists, so the core cannot
// call into a YWindows that is going away. The style is released before the window system, because
// native cursors cached in its YCursor objects hold a pointer to the system that made them.
YWindows::~YWindows()
{
    static_cast<StyleHooks&>(*m_styles).DropFirstStartWizard();
    m_dialogs.reset();
    YSetControlSeams(nullptr);
    m_styles->ReleaseStyle();
    m_windowSystem.reset();
    if (YWindowsInstance == this)
        YWindowsInstance = nullptr;
}

// Takes ownership of `style` and `windowSystem`. The window system is in place before the style is
// made, and the first start runs last, when both are there. `fallback` matters only when no style
// is given.
void YWindows::Initialize(YModule* module, YXmlItem* fallback, YStyle* style, YWindowSystem* windowSystem)
{
    m_module = module;
    m_styles->SetModule(module);
    SetWindowSystem(windowSystem);
    if (style != nullptr)
        CreateStyle(style, fallback);
    else
        m_styles->CreateStyle(nullptr, fallback);
    m_styles->RunFirstStart();
}

void YWindows::SetWindowSystem(YWindowSystem* windowSystem)
{
    // The old system is destroyed before a new one is constructed; a single reset with `new`
    // inside would have both alive for a moment, though there is one display per process.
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
    static_cast<StyleHooks&>(*m_styles).TakeStyle(style);
}

YString YWindows::GetGPUSettingsPath() const
{
    return m_module == nullptr ? YString() : m_module->GetDataPath_File_User("GPU.xml", true);
}

// An attribute that is missing leaves Enable and EnablePluginKeyboardInput at their present
// values, while a missing Doc switches documentation mode off. A file that does not load changes
// nothing.
void YWindows::ReadGPUSettings(const YString& path)
{
    // Reading stops quietly at the first failure; what was read stays.
    YGuard("YWindows::ReadGPUSettings",
           [&]
           {
               YXmlItem item;
               if (!item.LoadFromFileOrSetAside(path, YXmlItem::UserFileLimits()))
                   return;
               // GetAttribute without a name reads the attribute that HasAttribute has just found,
               // so the two calls have to stay together.
               if (item.HasAttribute("Enable"))
                   YGPUMode = item.GetAttribute().ToInt32();
               if (item.HasAttribute("EnablePluginKeyboardInput"))
                   YEnablePluginKeyboardInput = uint8_t(item.GetAttribute().ToInteger()) != 0;
               // Only the low byte counts: 1 and 257 both switch it on, 0 and 256 leave it off.
               YDocumentationMode = uint8_t(item.GetAttribute("Doc", "0").ToInteger()) != 0;
               // Both are cleared first and read only in documentation mode, so
               // GenerateScreenshots="1" beside Doc="0" still gives false.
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

// The existing file is loaded first so that attributes not set here, such as Doc, survive the
// save. Saving happens outside the guard, so an exception from it would reach the caller.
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
                   // The inner scope gives the lock back before any window is flushed or event
                   // handled, so that code never runs with the invalidators locked.
                   YLocker locker(m_invalidatorLock);
                   for (YControlInvalidator* invalidator : m_invalidators)
                       invalidator->Process();
               }
               // Flushing one window can close another. The copy keeps the loop valid, and
               // HasWindow skips those that have gone since it was made.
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

// A null style stands for the current one, and a window without a style of its own counts as using
// the current one. So null reaches the windows with no own style and those set to the current
// style explicitly.
void YWindows::PrepareStyleChange(YStyle* style)
{
    YStyle* const current = GetStyle();
    YStyle* wanted = style != nullptr ? style : current;
    for (YControl* window : m_windows)
        if ((window->Style != nullptr ? window->Style : current) == wanted && m_windowSystem)
            m_windowSystem->PrepareChangeStyle(window);
}

void YWindows::RecomputeWindowSizes(YStyle* style)
{
    YStyle* const current = GetStyle();
    YStyle* wanted = style != nullptr ? style : current;
    // Matches windows by the same rule as PrepareStyleChange, but over a copy, since a size change
    // can run control code that alters the window list.
    const std::vector<YControl*> windows = m_windows;
    for (YControl* window : windows)
        if ((window->Style != nullptr ? window->Style : current) == wanted)
            window->RecomputeSize();
}
