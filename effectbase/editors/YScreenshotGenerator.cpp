// YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer: the steps of a screenshot and
// documentation run.
#include "effectbase/editors/YScreenshotGenerator.h"

#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/editors/YScreenshotPlan.h"
#include "effectbase/editors/YVornaxisEditorSide.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YStyle.h"
#include "gui/dialogs/YProgressWindow.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/windows/YWindows.h"
#include "text/YContent.h"
#include "text/locale/YTranslationDictionary.h"

#include <climits>

using Generator = YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer;

namespace
{
// Runs as a chain of timer ticks, because an applied style needs time on the message loop before
// its picture can be taken. Begin plans the run, Step first obtains the marker and then captures
// and advances once per tick, and Finish runs when Step answers false. Index ties the ticks
// together: it names the configuration applied last, which the next tick captures. Images stay in
// memory until the last one is taken and are written in one go. Expected errors are reported
// within the step so that Finish still runs, while anything that escapes goes to Abandon.
constexpr const char* kMarkerFile = "!MUTEX.txt";

// The module whose data folders the run uses: the window system's, else the process's.
YModule& RequireModule()
{
    YModule* module = YWindowsInstance != nullptr ? YWindowsInstance->GetModule() : nullptr;
    if (module == nullptr)
        module = YGetModuleInstance();
    if (module == nullptr)
        YThrow("The module has not been initialized.");
    return *module;
}

// The style of a control (its own or the process default) and that style's owner.
YStyle* StyleOf(YControl* control)
{
    return control != nullptr ? control->GetEffectiveStyle() : YGetDefaultStyle();
}

// Throws instead of returning null, so callers can use the result unchecked; without a control the
// default style's owner serves.
YWindowsStyles& RequireStyles(YControl* control)
{
    YStyle* style = StyleOf(control);
    if (style == nullptr || style->GetOwner() == nullptr)
        YThrow("No styles are available.");
    return *style->GetOwner();
}
} // namespace

Generator::YGenerateScreenshotsDocumentationTimer(YVornaxisAudioEffectPlugin& plugin)
    : Plugin(plugin)
{
}

Generator::~YGenerateScreenshotsDocumentationTimer()
{
    Stop();
}

YControl* Generator::EditorWindow() const
{
    return Plugin.editorControl;
}

void Generator::Begin()
{
    // Every editor build ends by calling StartScreenshotsDocumentation, and the run itself
    // rebuilds the editor, so Begin must ignore repeated calls. The flag is set before anything
    // can throw, hence a failed Begin is not tried again either.
    if (Started)
        return;
    Started = true;
    SavedEditMode = Plugin.EditMode;
    if (YGenerateScreenshots)
    {
        YControl* editor = EditorWindow();
        StyleSettingsPath = RequireStyles(editor).GetStyleSettingsPath(true);
        YStringList names;
        if (YStyle* style = StyleOf(editor))
            style->ListStyles(names);
        if (names.GetCount() == 0)
            YThrow("No styles are available.");
        YModule& module = RequireModule();
        const YString folder = module.GetDataPath_User("SCREENSHOTS");
        YFile::CreatePath(folder);
        ScreenshotPath = YFile::CombinePath(folder, Plugin.productName);
        YScreenshotPlan::OrderStyleNames(names);
        Configurations =
            YScreenshotPlan::BuildConfigurations(names, Plugin.EasyScreenAvailable, Plugin.EditMode);
        // One image is taken per configuration, so this keeps the vector from moving bitmaps while
        // it grows.
        Screenshots.reserve(Configurations.size());
        // Nothing is applied yet, so the first tick must not capture.
        Index = -1;
    }
    Start(StartInterval);
}

void Generator::OnTimer()
{
    try
    {
        if (!Step())
            Finish();
    }
    catch (const YException& e)
    {
        // The timer is stopped and the marker released before the message appears, so neither
        // waits for the user to close it.
        Abandon();
        YGuard("YGenerateScreenshotsDocumentationTimer::OnTimer",
               [&] { YShowErrorMessage(e.message, EditorWindow(), YString()); });
    }
    catch (...)
    {
        Abandon();
        YReportSystemException("YGenerateScreenshotsDocumentationTimer::OnTimer");
    }
}

void Generator::Abandon()
{
    // Whatever went wrong, the run ends here and the marker goes, so no later run waits for it.
    Stop();
    Finished = true;
    if (Marker != nullptr)
        Marker->Release();
}

bool Generator::Step()
{
    // The marker is taken once and then kept across the ticks, so no other run changes the style
    // settings between two captures.
    if (!IsMarkerHeld())
    {
        if (Marker == nullptr)
            Marker =
                std::make_unique<YScreenshotMarker>(RequireModule().GetDataPath_File_User(kMarkerFile, true));
        // A failed write of the marker file also answers false, so the run keeps retrying in that
        // case too.
        if (!Marker->TryAcquire())
        {
            Start(RetryInterval);
            return true;
        }
    }
    // The timer is off while a step works, so a slow capture or save cannot overlap the next tick;
    // CaptureAndAdvance starts it again if there is more to do.
    Stop();
    // The switch is shared by the process: it is off in a documentation-only run, and also when
    // another object did the screenshots while this one waited. Both go straight to Finish.
    if (!YGenerateScreenshots)
        return false;
    try
    {
        if (CaptureAndAdvance())
            return true;
        YGenerateScreenshots = false;
        SaveScreenshots();
    }
    catch (const YException& e)
    {
        // Handled here rather than in OnTimer so that Finish still restores the edit mode and
        // makes the documentation. A failed capture skips the saving, so the images taken before
        // it are not written.
        YGenerateScreenshots = false;
        YShowErrorMessage(e.message, EditorWindow(), YString());
    }
    return false;
}

bool Generator::CaptureAndAdvance()
{
    // With two configurations, tick one applies 0, tick two captures 0 and applies 1, and tick
    // three captures 1 and returns false: one tick more than there are configurations.
    if (Index >= 0)
    {
        YControl* editor = EditorWindow();
        // The host closed the editor: there is nothing left to capture.
        if (editor == nullptr)
            YThrow("The editor has been closed.");
        YControl* window = editor->Window != nullptr ? editor->Window : editor;
        // Pending painting is done first, so the picture shows the configuration applied last.
        window->UpdateNow();
        YBitmap& picture = Screenshots.emplace_back();
        editor->CaptureWindowImage(picture);
    }
    // The cast matters: Index starts at -1, which would become a huge number in an unsigned
    // comparison and end the run at once.
    if (Index < int32_t(Configurations.size()) - 1)
    {
        ++Index;
        ApplyConfiguration();
        // Started only after the rebuild, so the wait counts from the finished change.
        Start(StepInterval);
        return true;
    }
    return false;
}

void Generator::SaveScreenshots()
{
    const int32_t count = int32_t(Screenshots.size());
    YProgressWindow progress(YContent(YTranslate(YString("Saving screenshots")), 24), EditorWindow(), false,
                             1, YString(), 0, count, 0);
    progress.ShowAndActivate();
    for (int32_t i = 0; i < count; ++i)
    {
        const YString file = YScreenshotPlan::GetScreenshotFileName(ScreenshotPath, i);
        Screenshots[size_t(i)].SaveToPNGFile(file);
        // Recorded after the save, so a file that failed is not listed; the exception also ends
        // the loop.
        WrittenFiles.push_back(file);
        progress.AddProgress(0, 1.0);
    }
}

void Generator::Finish()
{
    Finished = true;
    Plugin.EditMode = SavedEditMode;
    Plugin.UpdateEasyScreen();
    if (YGenerateDocumentation)
    {
        try
        {
            // Lies past any list, which makes ApplyConfiguration take its reset branch.
            Index = INT32_MAX;
            ApplyConfiguration();
            YGenerateDocumentation = false;
            // Asked for again because the rebuild just done may have replaced the control.
            if (YControl* editor = EditorWindow())
                editor->GenerateDocumentationPdf();
        }
        catch (const YException& e)
        {
            YGenerateDocumentation = false;
            YShowErrorMessage(e.message, EditorWindow(), YString());
        }
    }
    // Released last, so the documentation is also covered by this run's turn.
    if (Marker != nullptr)
        Marker->Release();
}

void Generator::ApplyConfiguration()
{
    YWindowsStyles& styles = RequireStyles(EditorWindow());
    if (Index >= 0 && Index < int32_t(Configurations.size()))
    {
        YXmlItem& configuration = Configurations[size_t(Index)];
        // The file must be written before LoadStyleResources below, which picks the new style up
        // from it; the editor is rebuilt last, from the loaded style.
        configuration.SaveToFile(StyleSettingsPath, false);
        Plugin.EditMode = !configuration.HasAttribute("EditMode") ||
                          configuration.GetAttribute("EditMode", YString()).ToInteger(10) != 0;
    }
    else
    {
        styles.ResetStyleSettings(&Plugin.DefSettings);
        Plugin.EditMode = true;
    }
    styles.LoadStyleResources(&Plugin.DefSettings);
    if (YWindowsInstance != nullptr)
        YWindowsInstance->RecomputeWindowSizes(nullptr);
    Plugin.RecreateEditor(true);
}

void YVornaxisAudioEffectPlugin::StartScreenshotsDocumentation()
{
    if (!YDocumentationMode || (!YGenerateScreenshots && !YGenerateDocumentation))
        return;
    YVornaxisEditorSide::Of(*this).GetScreenshotTool();
    YControl* window =
        editorControl != nullptr && editorControl->Window != nullptr ? editorControl->Window : editorControl;
    YGuardGUI("YVornaxisAudioEffectPlugin::StartScreenshotsDocumentation", window,
              [&] { ScreenshotTimer->Begin(); });
}
