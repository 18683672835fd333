// YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer: the documentation-mode tool that
// walks the editor through every style, saves numbered screenshots and generates the documentation.
#pragma once

#include "core/threads/YTimer.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YScreenshotMarker.h"
#include "graphics/YBitmap.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class YControl;

// A maintenance tool of every plug-in object, started by the editor's toolbar while the process-wide
// switches "Doc" and "GenerateScreenshots" or "GenerateDocumentation" are on. Driven by its timer on the
// main thread: after StartInterval it applies the first style configuration (style settings file, edit
// mode, editor rebuilt), each later step captures the configuration applied last and applies the next
// one StepInterval later; the last step saves the images as "<ScreenshotPath>00.png", "...01.png" and so
// on, restores the edit mode and, when asked, resets the style and documents the editor. The marker
// "!MUTEX.txt" in the product's user data folder makes instances of all processes take turns (a step
// that finds it held by another run waits RetryInterval). Each object runs once; both switches are
// turned off by the run that did their work. No exception leaves a timer tick.
class YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer final : public YTimer
{
public:
    // The waits between the steps, in milliseconds (members, so a test can shorten them).
    int32_t StartInterval = 60000;
    int32_t StepInterval = 4000;
    int32_t RetryInterval = 5000;

    // Idle; `plugin` is the owner (not owned; it outlives this object).
    explicit YGenerateScreenshotsDocumentationTimer(YVornaxisAudioEffectPlugin& plugin);
    // Stops the timer; a marker still held is released, so an interrupted run blocks no later one.
    ~YGenerateScreenshotsDocumentationTimer();

    // Prepares the run and starts the timer at StartInterval; every later call does nothing. With
    // "GenerateScreenshots" on, the configurations are those of the editor window's style names (see
    // YScreenshotPlan) and the image folder "SCREENSHOTS" of the user data folder is made. Throws
    // YException "No styles are available." when the style lists no style (the timer stays off).
    void Begin();
    // One step of the run (see the class).
    void OnTimer() override;
    // Applies the configuration at Index: written as the product's style settings file, its "EditMode"
    // (1 when absent) set; an index past the list resets the style settings and sets EditMode. Then the
    // style is loaded again with the plug-in's DefSettings, the windows of the style are laid out and the
    // editor is rebuilt in place. Throws what writing or loading throws.
    void ApplyConfiguration();

    // Whether Begin ran, whether this object holds the marker, and whether the run has ended.
    bool IsStarted() const { return Started; }
    bool IsMarkerHeld() const { return Marker != nullptr && Marker->IsHeld(); }
    bool IsFinished() const { return Finished; }
    int32_t GetIndex() const { return Index; }
    const std::vector<YXmlItem>& GetConfigurations() const { return Configurations; }
    const YString& GetScreenshotPath() const { return ScreenshotPath; }
    // The images written by the run (full paths, in capture order).
    const std::vector<YString>& GetWrittenFiles() const { return WrittenFiles; }

private:
    // The steps of OnTimer; Step answers whether the run goes on.
    bool Step();
    bool CaptureAndAdvance();
    void SaveScreenshots();
    void Finish();
    // Ends a run that failed outside the handled steps: stopped, finished, marker released.
    void Abandon();
    // The plug-in's editor control (its window holds the picture); null while the host has none.
    YControl* EditorWindow() const;

    YVornaxisAudioEffectPlugin& Plugin;
    bool Started = false;
    bool Finished = false;
    std::unique_ptr<YScreenshotMarker> Marker;
    YString StyleSettingsPath;
    YString ScreenshotPath;
    bool SavedEditMode = false;
    int32_t Index = -1;
    std::vector<YXmlItem> Configurations;
    std::vector<YBitmap> Screenshots;
    std::vector<YString> WrittenFiles;
};
