// YProgressWindow: the window of a long operation on the main thread: nested progress levels, times, Cancel.
#pragma once

#include "core/threads/YTimer.h"
#include "gui/controls/YControl.h"

class YButton;
class YProgressBar;

// Up to four nested levels (an info text over a bar each; level 0 the outermost), elapsed, estimated and
// remaining time, and an optional Cancel button. The operation drives it synchronously from the main
// thread: the setters check for cancellation first (throwing "Processing has been cancelled."), every
// deeper level's progress is carried into the outer bars, and the window repaints at most every 100 ms
// of the main run loop's clock; the window's own input (a click on Cancel) is delivered only inside
// Refresh and SetInfo. The times are refreshed each second by the timer part. Built hidden; callers show
// it with ShowAndActivate and delete it when the operation ends. Escape does not close it, and no
// dragging moves it.
class YProgressWindow : public YControl, public YTimer
{
public:
    static constexpr int32_t kMaxLevels = 4;
    // The least time between two repaints, in milliseconds.
    static constexpr int64_t kRepaintInterval = 100;

    // `info` is level 0's text; `levelCount` is clamped to 1 ... 4; every bar runs from `minimum` to
    // `maximum`, level 0 starts at `start`. An empty title shows the translated "Wait please...".
    YProgressWindow(const YContent& info, YControl* parent, bool showCancel, int32_t levelCount,
                    const YString& title, double minimum, double maximum, double start);
    ~YProgressWindow() override;

    // Sets a level's value, clamped to the bar's range; a value at the minimum restarts the timing; the
    // deeper levels return to their minimum. A level outside 0 ... 3 does nothing. Throws when cancelled.
    void SetProgress(int32_t level, double value);
    // SetProgress with the level's value plus `delta`.
    void AddProgress(int32_t level, double delta);
    // Replaces a level's info text, repaints it at once and delivers the window's waiting input. A level
    // outside 0 ... 3 does nothing. Throws when cancelled.
    void SetInfo(const YContent& content, int32_t level);
    // Throws YException "Processing has been cancelled." once the user confirmed Cancel.
    void CheckCancelled();
    // Shows the first `count` levels (clamped to 1 ... 4) and sizes the window again (write lock).
    void SetLevelCount(int32_t count);
    int32_t GetLevelCount() const { return m_levelCount; }
    // Carries the levels outward into the bars, refreshes the times, and at most every 100 ms repaints and
    // (with a visible Cancel button) delivers the window's input. Throws when cancelled.
    void Refresh();
    // The elapsed, estimated and remaining times of level 0 into the statistics text.
    void UpdateTimes();
    // The stored value of a level (not carried), 0 outside 0 ... 3.
    double GetLevelValue(int32_t level) const;
    YProgressBar* GetBar(int32_t level) const;
    YControl* GetInfoLabel(int32_t level) const;
    YButton* GetCancelButton() const { return m_cancel; }
    YControl* GetStatisticsLabel() const { return m_statistics; }
    // Shows or hides the Cancel button and sizes the window again (write lock).
    void ShowCancelButton(bool show);
    // Gives a level's bar the range and clamps the level's value into it; level 0 also restarts the
    // elapsed time. A level outside 0 ... 3 does nothing. Throws when cancelled.
    void SetRange(double minimum, double maximum, int32_t level);
    // The text shown beside the times (an operation's own figures, such as a download's speed); empty
    // shows nothing there. Main thread.
    void SetCustomStatistics(const YString& text);
    // From now on the estimated and remaining times count only the progress made after this call:
    // (fraction - start) / (1 - start) of level 0's bar.
    void MarkStartProgress();
    // Whether the setters throw once the user confirmed Cancel (on by default). Off, the operation asks
    // IsCancelled itself.
    void SetCancellable(bool cancellable) { m_checkCancel = cancellable; }
    // Whether the user confirmed Cancel.
    bool IsCancelled() const { return *m_cancelFlag != 0; }
    // Where the cancellation is recorded (the window's own flag unless redirected; not owned).
    void SetCancelFlag(uint8_t* flag) { m_cancelFlag = flag != nullptr ? flag : &m_ownCancelFlag; }

    void Initialize() override;
    // The timer tick: UpdateTimes.
    void OnTimer() override;

private:
    class CancelButton;

    void StartTiming();
    // The levels carried outward into the bars.
    void CarryLevels();
    // Asks whether to cancel; a yes sets the cancel flag.
    void OnCancelClick();
    int64_t NowSeconds() const;

    int32_t m_levelCount = 1;
    YProgressBar* m_bars[kMaxLevels] = {};
    YControl* m_infos[kMaxLevels] = {};
    YButton* m_cancel = nullptr;
    YControl* m_statisticsContainer = nullptr;
    YControl* m_statistics = nullptr;
    YControl* m_customStatistics = nullptr;
    int64_t m_startTime = 0;
    double m_startFraction = 0.0;
    double m_levelFactors[kMaxLevels] = {1.0, 1.0, 1.0, 1.0};
    double m_levelValues[kMaxLevels] = {};
    uint8_t m_ownCancelFlag = 0;
    uint8_t* m_cancelFlag = &m_ownCancelFlag;
    YString m_customStatisticsText;
    int64_t m_lastRepaint = 0;
    bool m_checkCancel = false;
    bool m_statisticsOn = false;
};
