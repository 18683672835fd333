// YWindowsStyles: creating, loading and storing the style and fitting windows to the screen.
#include "gui/styles/YWindowsStyles.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YResourceArchive.h"
#include "core/module/YStartup.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "gui/dialogs/YTransientWindow.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YBaseStylePresetManager.h"
#include "gui/styles/YStyleWizard.h"
#include "gui/styles/YTexturedStyle.h"
#include "text/YControlVocabulary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

// Owns the GUI style of a module: it creates the style, makes it the default one, loads and stores
// its settings, and shrinks it when a window is too large for the screen. InitializeStyles comes
// first; it loads the style and may leave a first-start wizard pending, which ShowFirstStartWizard
// later opens over an editor. The methods share m_style, the global YEditorMode and
// m_settingsSource, which tells whether settings came from the product's file (1), the common file
// (0) or no usable file (-1). Changing settings on a live style follows a fixed order: prepare,
// load, initialize, recompute the window sizes.
bool YStyleWizardAllowed = false;
// Chooses between a settings file for each module name and one common file. WriteStyleSettings
// follows it when its argument is negative.
bool YPerProductStyleSettings = true;

namespace
{
// The index of a name is the editor mode's number, and the names are what the settings file holds,
// so reordering them would change the meaning of stored files.
const char* const kEditorModeNames[] = {"Sliders", "Knobs", "Buttons"};
const char* const kSettingsFile = "StyleSettings.cfg";
} // namespace

YWindowsStyles::YWindowsStyles() = default;

YWindowsStyles::~YWindowsStyles()
{
    ReleaseStyle();
}

void YWindowsStyles::ReleaseStyle()
{
    // An open first-start wizard works on the style: it ends first.
    DropFirstStartWizard();
    // The default pointer is cleared before the style is destroyed, so that it never dangles, and
    // only if it still points at this style, because another one may have taken its place.
    if (m_style != nullptr && YGetDefaultStyle() == m_style.get())
        YSetDefaultStyle(nullptr);
    m_style.reset();
}

// Gives an empty name when there is no default style or when it is not a YTexturedStyle.
YString YGetStyleName()
{
    auto* style = dynamic_cast<YTexturedStyle*>(YGetDefaultStyle());
    return style != nullptr ? style->GetStyleName() : YString();
}

YModule* YWindowsStyles::GetModule() const
{
    return m_module != nullptr ? m_module : YGetModuleInstance();
}

YRectT<int> YWindowsStyles::GetScreenArea()
{
    return YGetControlSeams().GetScreenArea(nullptr);
}

// Only a missing attribute gives the default. Case is ignored, so "knobs" gives 1, and a text
// matching none of the names gives 0.
int32_t YWindowsStyles::ReadEditorMode(YXmlItem& item, int32_t defaultMode)
{
    if (!item.HasAttribute("EditorMode"))
        return defaultMode;
    const YString text = item.GetAttribute();
    for (int32_t i = 0; i < 3; ++i)
        if (text.EqualsNoCase(kEditorModeNames[i]))
            return i;
    return 0;
}

const char* YWindowsStyles::EditorModeName(int32_t mode)
{
    return mode >= 0 && mode < 3 ? kEditorModeNames[mode] : kEditorModeNames[2];
}

// --- Start-up ---------------------------------------------------------------------------------------------

void YWindowsStyles::InitializeStyles(YModule* module, const YXmlItem* fallback,
                                      std::unique_ptr<YStyle> style)
{
    // Set before the style is created, because loading finds its resources and settings path
    // through GetModule.
    m_module = module;
    CreateStyle(std::move(style), fallback);
    RunFirstStart();
}

void YWindowsStyles::RunFirstStart()
{
    // Runs after loading, which sets m_settingsSource and clears YStyleWizardAllowed once a
    // settings file has been used. The wizard is only marked as pending here, since there is no
    // editor window to show it over yet.
    if (YStyleWizardAllowed && m_settingsSource < 0)
        m_firstStartPending = true;
}

void YWindowsStyles::DropFirstStartWizard()
{
    m_firstStartWizard.reset();
}

YControl* YWindowsStyles::GetFirstStartWizard() const
{
    return m_firstStartWizard != nullptr ? m_firstStartWizard->GetWindow() : nullptr;
}

std::unique_ptr<YControl> YWindowsStyles::MakeStyleWizard()
{
    return std::make_unique<YStyleWizard>(YString("StyleWizard"));
}

// Returns true only when the wizard is on the screen. A false result leaves the first start
// pending for a later editor, except when the wizard could not be created: that finishes the first
// start and reports false through the callback.
bool YWindowsStyles::ShowFirstStartWizard(YControl* over, std::function<void(bool confirmed)> ended)
{
    // Shown only over a window on the screen, so that it can be answered.
    if (!m_firstStartPending || m_firstStartWizard != nullptr || m_style == nullptr || over == nullptr ||
        over->Window == nullptr || !over->Window->Flags.Get(HasNativeWindow))
        return false;
    // The wizard applies its choices to the style at once: what it changed goes back when abandoned.
    m_settingsBeforeWizard = std::make_unique<YXmlItem>("StyleConfiguration");
    m_style->StoreSettings(*m_settingsBeforeWizard);
    // The editor mode is kept apart because it is a global outside the style's own settings, as
    // FillStyleSettings shows.
    m_modeBeforeWizard = YEditorMode;
    std::unique_ptr<YControl> window;
    try
    {
        window = MakeStyleWizard();
    }
    catch (const YException& e)
    {
        YShowErrorMessage(e.message, over, YString());
    }
    if (window == nullptr)
    {
        FinishFirstStart(false);
        if (ended)
            ended(false);
        return false;
    }
    // A dialog of that editor: it takes the editor's width where its pages fit in it.
    if (auto* wizard = dynamic_cast<YStyleWizard*>(window.get()); wizard != nullptr && YGetWindowSystem())
    {
        const YRectT<int> frame = YGetWindowSystem()->GetFrameOnScreen(over->Window);
        // The middle of the editor's frame selects the screen to fit into. A frame from 100 to 900
        // across and 0 to 600 down gives the point 500, 300.
        const YVector2DT<int> centre{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
        YGuard("YWindowsStyles::ShowFirstStartWizard",
               [&] { wizard->AimAt(frame, YGetWindowSystem()->GetScreenArea(&centre)); });
    }
    // The callback is copied into the lambda because this method returns while the wizard is still
    // open. The lambda also holds this object, so ReleaseStyle drops the wizard before the object
    // goes away.
    m_firstStartWizard = std::make_unique<YTransientWindow>(std::move(window), [this, ended](int32_t result)
                                                            { OnFirstStartWizardEnded(result, ended); });
    if (m_firstStartWizard->Show(over))
        return true;
    // Without a native window the wizard cannot be answered: it waits for an editor that can show it.
    m_firstStartWizard.reset();
    return false;
}

void YWindowsStyles::OnFirstStartWizardEnded(int32_t result, const std::function<void(bool)>& ended)
{
    // The transient window that reports this may go now: it reports last.
    m_firstStartWizard.reset();
    // A result of 0 means the wizard was abandoned: the earlier settings return and the first
    // start stays pending, so the wizard can open again. The callback is not called in this case.
    if (result == 0)
    {
        YXmlItem now("StyleConfiguration");
        if (m_style != nullptr)
            m_style->StoreSettings(now);
        bool same = m_settingsBeforeWizard != nullptr &&
                    now.GetAttributeCount() == m_settingsBeforeWizard->GetAttributeCount();
        // With equal counts, finding each current attribute with the same value in the snapshot is
        // enough. The fallback text stands for a missing attribute, so that missing and empty do
        // not compare as equal.
        for (int i = 0; same && i < now.GetAttributeCount(); ++i)
            same = m_settingsBeforeWizard->GetAttribute(now.GetAttributes()[i]->name, YString("\x01")) ==
                   now.GetAttributes()[i]->value;
        // Unchanged settings are not applied again, which avoids reloading the style and resizing
        // its windows for nothing.
        if (!same && m_settingsBeforeWizard != nullptr && m_style != nullptr)
            YGuard("YWindowsStyles::AbandonFirstStart", [&] { ApplyStyleSettings(*m_settingsBeforeWizard); });
        YEditorMode = m_modeBeforeWizard;
        m_settingsBeforeWizard.reset();
        return;
    }
    m_settingsBeforeWizard.reset();
    // Other results besides 0 and Ok end the first start too, but as not confirmed.
    const bool confirmed = result == int32_t(YModalValue::Ok);
    FinishFirstStart(confirmed);
    if (ended)
        ended(confirmed);
}

void YWindowsStyles::FinishFirstStart(bool confirmed)
{
    m_firstStartPending = false;
    if (confirmed)
    {
        try
        {
            // Confirmed choices go to the common file first; the write below then follows
            // YPerProductStyleSettings. A failure here is shown and does not prevent that second
            // write.
            WriteStyleSettings(0);
        }
        catch (const YException& e)
        {
            YShowErrorMessage(e.message, nullptr, YString());
        }
    }
    // A settings folder that cannot be written costs the next start its settings, not this one its GUI.
    YGuard("YWindowsStyles::RunFirstStart", [&] { WriteStyleSettings(-1); });
}

bool YWindowsStyles::ShowStyleWizard(YControl* parent)
{
    YStyleWizard wizard(YString("StyleWizard"));
    return wizard.ShowModal(parent) == 1;
}

// Writes the settings only after the wizard was accepted. An error in the wizard or in writing is
// shown to the user and also gives false.
bool YWindowsStyles::RunStyleWizard(YControl* parent, int32_t where)
{
    try
    {
        if (!ShowStyleWizard(parent))
            return false;
        WriteStyleSettings(where);
        return true;
    }
    catch (const YException& e)
    {
        YShowErrorMessage(e.message, parent, YString());
        return false;
    }
}

void YWindowsStyles::CreateStyle(std::unique_ptr<YStyle> style, const YXmlItem* fallback)
{
    if (m_style != nullptr && YGetDefaultStyle() == m_style.get())
        YSetDefaultStyle(nullptr);
    try
    {
        // A style passed in is only initialized; no resource or settings file is read for it. The
        // built-in YTexturedStyle goes through LoadStyleResources.
        if (style != nullptr)
        {
            m_style = std::move(style);
            YSetDefaultStyle(m_style.get());
            m_style->Initialize(this);
        }
        else
        {
            m_style = std::make_unique<YTexturedStyle>();
            YSetDefaultStyle(m_style.get());
            LoadStyleResources(fallback);
        }
    }
    catch (const YException&)
    {
        YThrow("Could not load required resources. The software hasn't been installed correctly. Please "
               "reinstall the software and contact our support if it won't help.");
    }
}

// Tries three sources in turn: the module's "ystyle" resource, then the settings file, then the
// fallback alone. If the resource loads, neither the settings file nor the fallback is looked at.
void YWindowsStyles::LoadStyleResources(const YXmlItem* fallback)
{
    PrepareStyleChange(nullptr);
    YStyle* style = m_style.get();
    if (style == nullptr)
        return;
    try
    {
        YModule* module = GetModule();
        auto* base = dynamic_cast<YBaseStyle*>(style);
        // Thrown to reach the handler below, which moves on to the settings file.
        if (module == nullptr || base == nullptr)
            YThrowFormatted("Cannot find requested resource ({0}).", YException::CodeGeneral,
                            YString("ystyle"));
        YStream* stream = module->Resources.GetResource("ystyle")->GetStream();
        base->LoadResources(*stream);
        style->Initialize(this);
        return;
    }
    catch (const YException&)
    {
    }

    try
    {
        YXmlItem item;
        // The fallback is merged only when a product file was wanted but missing, so the common
        // file was read in its place.
        if (LoadStyleSettingsFile(item) && fallback != nullptr)
            YMergeXmlItem(item, *fallback);
        YEditorMode = ReadEditorMode(item, int32_t(YEditorModeKind::Buttons));
        style->LoadSettings(item);
        YStyleWizardAllowed = false;
    }
    catch (const YException&)
    {
        // Reset because the file may have been read, and the source set, before LoadSettings
        // failed. A fresh item keeps the rejected settings out of the fallback.
        m_settingsSource = -1;
        YXmlItem item;
        if (fallback != nullptr)
            item = *fallback;
        YEditorMode = ReadEditorMode(item, int32_t(YEditorModeKind::Buttons));
        style->LoadSettings(item);
    }
    style->Initialize(this);
}

// The result does not mean success: true says that the product's own file was missing and the
// common one was used. Failure to read is reported by an exception, before m_settingsSource
// changes.
bool YWindowsStyles::LoadStyleSettingsFile(YXmlItem& item)
{
    const bool perProductMissing = YPerProductStyleSettings && !YFile::FileExists(GetStyleSettingsPath(true));
    const bool perProduct = YPerProductStyleSettings && !perProductMissing;
    // A file that cannot be read is set aside, so that the settings written next replace it.
    if (!item.LoadFromFileOrSetAside(GetStyleSettingsPath(perProduct), YXmlItem::UserFileLimits()))
        YThrowUntranslated("The style settings cannot be read.");
    m_settingsSource = perProduct ? 1 : 0;
    return perProductMissing;
}

YString YWindowsStyles::GetStyleSettingsPath(bool perProduct)
{
    YModule* module = GetModule();
    if (module == nullptr)
        YThrowUntranslated("There is no module to keep the style settings.");
    return YFile::CombinePath(module->GetDataPath_User(perProduct ? module->Name : YString()), kSettingsFile);
}

void YWindowsStyles::FillStyleSettings(YXmlItem& item)
{
    item.SetName("StyleConfiguration");
    if (m_style != nullptr)
        m_style->StoreSettings(item);
    item.SetAttribute("EditorMode", EditorModeName(YEditorMode));
}

void YWindowsStyles::WriteStyleSettings(int32_t where)
{
    // A negative value follows the global flag, 1 selects the product's file, and other values
    // select the common file.
    const bool perProduct = where < 0 ? YPerProductStyleSettings : where == 1;
    const YString path = GetStyleSettingsPath(perProduct);
    // Attributes this version does not know (written by another product or a later version) survive.
    YXmlItem item;
    try
    {
        item.LoadFromFileOrSetAside(path, YXmlItem::UserFileLimits());
    }
    catch (const YException&)
    {
        // Drops whatever was read before the failure, so the file is written from the current
        // settings alone.
        item.Clear();
    }
    item.RemoveAllSubItems();
    // Written only when not 0: a scheme number of before must not outlive a change to 0.
    item.RemoveAttribute("ColorScheme");
    FillStyleSettings(item);
    item.SaveToFile(path, false, "utf-8");
}

void YWindowsStyles::ResetStyleSettings(const YXmlItem* fallback)
{
    try
    {
        const YString path = GetStyleSettingsPath(true);
        // Only the product's file is deleted. The reload below can therefore still take its
        // settings from the common file, merged with the fallback.
        if (YFile::FileExists(path))
            YFile::Delete(path);
        if (m_style != nullptr)
        {
            LoadStyleResources(fallback);
            RecomputeWindowSizes(m_style.get());
        }
    }
    catch (const YException&)
    {
    }
}

// Needs an existing style; both callers check m_style before coming here.
void YWindowsStyles::ApplyStyleSettings(YXmlItem& settings)
{
    PrepareStyleChange(nullptr);
    m_style->LoadSettings(settings);
    m_style->Initialize(this);
    RecomputeWindowSizes(m_style.get());
}

// --- Fitting
// ------------------------------------------------------------------------------------------------

bool YWindowsStyles::Fits(YControl* window, int32_t marginX, int32_t marginY)
{
    const YRectT<int> area = GetScreenArea();
    // The right and bottom edges belong to the area, hence the 1: from 0 to 1919 is a width of
    // 1920. The sums are done in 64 bits so that large margins cannot overflow.
    const int64_t width = int64_t(area.right) + 1 - area.left;
    const int64_t height = int64_t(area.bottom) + 1 - area.top;
    window->ComputeMinimalSizes();
    // The window may currently be smaller than its minimum, so the larger of the two is compared.
    // The minimum has to be computed just before.
    const YVector2DT<int> size{std::max(window->Size.x, window->MinimalSize.x),
                               std::max(window->Size.y, window->MinimalSize.y)};
    return size.x + int64_t(marginX) <= width && size.y + int64_t(marginY) <= height;
}

// Tries ever stronger measures until the window fits: button mode, smaller scales, and finally the
// minimalistic style. Returns whether it fits; without a style it returns true. If nothing helps,
// the last attempt stays in effect but is not saved.
bool YWindowsStyles::EnsureWindowFitsTheScreen(YControl* window, bool save, int32_t marginX, int32_t marginY,
                                               const EditorModeHandler& handler)
{
    PrepareStyleChange(nullptr);
    if (m_style == nullptr || Fits(window, marginX, marginY))
        return true;
    const auto fitted = [&]
    {
        if (!Fits(window, marginX, marginY))
            return false;
        if (save)
            WriteStyleSettings(-1);
        return true;
    };
    // Without a handler to rebuild the window for the new mode, this step is left out.
    if (handler && YEditorMode != int32_t(YEditorModeKind::Buttons))
    {
        YEditorMode = int32_t(YEditorModeKind::Buttons);
        handler(window);
        window->RecomputeSize();
        if (fitted())
            return true;
    }

    YXmlItem item("StyleConfiguration");
    m_style->StoreSettings(item);
    const double resizeX = item.HasAttribute("ResizeX") ? item.GetAttribute().ToDouble() : 1.0;
    const double resizeY = item.HasAttribute("ResizeY") ? item.GetAttribute().ToDouble() : 1.0;
    // The smaller scale decides which steps apply. Scales of 2.0 and 1.6 give 1.6, so 1.8 is
    // skipped and 1.4 is tried.
    const double r = std::min(resizeX, resizeY) + 1e-20;
    const auto apply = [&]
    {
        ApplyStyleSettings(item);
        window->RecomputeSize();
        return fitted();
    };
    const auto setScale = [&](const char* scale)
    {
        item.SetAttribute("ResizeX", YString(scale));
        item.SetAttribute("ResizeY", YString(scale));
    };
    if (r >= 1.9)
    {
        setScale("1.8");
        if (apply())
            return true;
    }
    if (r >= 1.5)
    {
        setScale("1.4");
        if (apply())
            return true;
        // Missing attributes count as 1.0 in the reads above, so this is the step after 1.4. A
        // starting scale below 1.5 skips all the scale steps.
        item.RemoveAttribute("ResizeX");
        item.RemoveAttribute("ResizeY");
        if (apply())
            return true;
    }
    // The item is carried from step to step, so this attempt keeps whatever scale the steps before
    // it left there.
    item.SetAttribute("Style", YString("Minimalistic"));
    item.SetAttribute("SetDefaultColors", YString("1"));
    return apply();
}
