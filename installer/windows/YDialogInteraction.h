// YDialogInteraction: the installer's questions and messages as the framework's boxes, from any thread.
#pragma once

#include "core/events/YEventTarget.h"
#include "gui/controls/YControlEvents.h"
#include "installer/app/YSetupInteraction.h"
#include "text/YContent.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class YControl;
class YProgressWindow;

// The screen of the installer's windows: questions with "Yes" and "No", information and error boxes over
// the parent window, and a one-level progress window. A second ShowProgress keeps the window and gives it
// the new text and range; the first value after it marks where the timed work starts (a resumed download
// estimates from what is left). With SetProgressCancel the window shows Cancel and the operation asks
// IsProgressCancelled instead of catching the cancellation. Texts are styled text where they parse as such,
// else plain. The thread that constructs it is the main thread: a call from another thread (the update
// worker) is posted to the main thread's event processor and waits there until the box is closed.
// After Abandon such calls return at once (questions answer "No"), so a worker never waits for a window
// that is going away.
class YDialogInteraction : public YSetupInteraction, public YEventTarget
{
public:
    // `parent` (may be null) owns the boxes.
    explicit YDialogInteraction(YControl* parent);
    ~YDialogInteraction() override;

    void ShowProgress(const YString& text, int64_t maximum, const YString& title = YString()) override;
    void SetProgressText(const YString& text) override;
    void SetProgressStatistics(const YString& text) override;
    void SetProgress(int64_t value) override;
    void AddProgress(int64_t delta) override;
    void CloseProgress() override;
    bool AskQuestion(const YString& question) override;
    void ShowMessage(const YString& text) override;
    void ShowErrorMessage(const YString& text) override;

    // Whether progress windows made from now on show Cancel (off by default).
    void SetProgressCancel(bool on) { m_progressCancel = on; }
    // Whether the user confirmed Cancel in the progress window.
    bool IsProgressCancelled() const;
    // The progress window while one is shown, else null.
    YProgressWindow* GetProgressWindow() const { return m_progress.get(); }

    // Lets every waiting and later call from another thread return at once. Main thread.
    void Abandon();
    // Whether the calling thread is the one that constructed the interaction.
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

private:
    // Runs the action on the main thread, waiting for it when called from another thread.
    void RunOnMainThread(const std::function<void()>& action);
    void OnRequest(YOnNotifyParams* params);

    YControl* m_parent;
    std::thread::id m_mainThread;
    std::unique_ptr<YProgressWindow> m_progress;
    bool m_progressCancel = false;
    bool m_markStart = false;
    // One call from another thread at a time.
    std::mutex m_callLock;
    std::mutex m_lock;
    std::condition_variable m_wake;
    const std::function<void()>* m_action = nullptr;
    bool m_done = false;
    bool m_abandoned = false;
    YOnNotifyEvent m_request;
};

// A content showing the text as styled text, or as plain text when it is no valid markup.
YContent YStyledOrPlainContent(const YString& text);
