// YDialogInteraction: the installer's questions and messages as the framework's boxes, from any thread.
#include "installer/windows/YDialogInteraction.h"

#include "core/YException.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YProgressWindow.h"

// Shows questions, messages and progress on the thread that constructed the object, whichever
// thread asks. The methods that touch a window wrap their work in a lambda for RunOnMainThread,
// which runs it directly or posts m_request and sleeps until OnRequest has run it. m_lock guards
// the pending action and the two flags that end the wait. Questions and messages pass through
// YStyledOrPlainContent, which falls back to plain text when the markup is refused; error and
// progress texts are plain from the start.
YContent YStyledOrPlainContent(const YString& text)
{
    YContent content = YContent::FromText(text);
    try
    {
        // Built apart from `content`, so markup that fails halfway leaves the plain version
        // untouched.
        YContent styled;
        styled.Edit().SetSTML(text);
        // The markup stays readable as the content's text; the document is what is painted.
        styled.Edit().text = text;
        content = styled;
    }
    catch (const YException&)
    {
        // Plain text then.
    }
    return content;
}

YDialogInteraction::YDialogInteraction(YControl* parent)
    : m_parent(parent)
    , m_mainThread(std::this_thread::get_id())
{
    m_request.AddHandler(this, &YDialogInteraction::OnRequest);
}

YDialogInteraction::~YDialogInteraction()
{
    Abandon();
}

void YDialogInteraction::ShowProgress(const YString& text, int64_t maximum, const YString& title)
{
    RunOnMainThread(
        [&]
        {
            // Set for a new and for a reused window alike; the next SetProgress consumes it.
            m_markStart = true;
            if (m_progress)
            {
                m_progress->SetInfo(YContent::FromText(text), 0);
                m_progress->SetRange(0.0, double(maximum), 0);
                return;
            }
            m_progress = std::make_unique<YProgressWindow>(YContent::FromText(text), m_parent, false, 1,
                                                           title, 0.0, double(maximum), 0.0);
            // Read just when a window is created, so changing the setting does not alter one
            // already open.
            if (m_progressCancel)
            {
                m_progress->ShowCancelButton(true);
                m_progress->SetCancellable(false);
            }
            m_progress->ShowAndActivate();
        });
}

void YDialogInteraction::SetProgress(int64_t value)
{
    RunOnMainThread(
        [&]
        {
            if (!m_progress)
                return;
            // The value goes in before the mark: a download resumed at 40 of 100 is at 40 when its
            // timed work starts.
            m_progress->SetProgress(0, double(value));
            if (m_markStart)
                m_progress->MarkStartProgress();
            m_markStart = false;
        });
}

void YDialogInteraction::SetProgressText(const YString& text)
{
    RunOnMainThread(
        [&]
        {
            if (m_progress)
                m_progress->SetInfo(YContent::FromText(text), 0);
        });
}

void YDialogInteraction::SetProgressStatistics(const YString& text)
{
    RunOnMainThread(
        [&]
        {
            if (m_progress)
                m_progress->SetCustomStatistics(text);
        });
}

bool YDialogInteraction::IsProgressCancelled() const
{
    return m_progress && m_progress->IsCancelled();
}

void YDialogInteraction::AddProgress(int64_t delta)
{
    RunOnMainThread(
        [&]
        {
            if (m_progress)
                m_progress->AddProgress(0, double(delta));
        });
}

void YDialogInteraction::CloseProgress()
{
    RunOnMainThread([&] { m_progress.reset(); });
}

bool YDialogInteraction::AskQuestion(const YString& question)
{
    // Stays "No" when the lambda never runs because the interaction was abandoned.
    bool yes = false;
    RunOnMainThread([&] { yes = YAskQuestion(YStyledOrPlainContent(question), m_parent); });
    return yes;
}

void YDialogInteraction::ShowMessage(const YString& text)
{
    RunOnMainThread([&] { YShowMessage(YStyledOrPlainContent(text), m_parent); });
}

void YDialogInteraction::ShowErrorMessage(const YString& text)
{
    RunOnMainThread([&] { YShowErrorMessage(YContent::FromText(text), m_parent); });
}

void YDialogInteraction::Abandon()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Changed under the lock, so a thread about to sleep cannot miss the wake-up between its test
    // and its wait.
    m_abandoned = true;
    m_wake.notify_all();
}

void YDialogInteraction::RunOnMainThread(const std::function<void()>& action)
{
    // Posting from the main thread would deadlock: it would sleep waiting for an event that it
    // must process itself.
    if (IsMainThread())
    {
        action();
        return;
    }
    // Held until the call returns, because m_action and m_done have room for one request; a second
    // thread queues here.
    std::lock_guard<std::mutex> call(m_callLock);
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_abandoned)
        return;
    m_action = &action;
    m_done = false;
    // Released before posting, since OnRequest needs the same lock to fetch the action.
    lock.unlock();
    m_request.Post(YOnNotifyParams());
    lock.lock();
    // The condition also covers a request finished before the wait begins, and wake-ups without
    // cause.
    m_wake.wait(lock, [&] { return m_done || m_abandoned; });
    // A request that arrives after an abandoned call has returned finds null here and runs
    // nothing.
    m_action = nullptr;
}

void YDialogInteraction::OnRequest(YOnNotifyParams*)
{
    const std::function<void()>* action = nullptr;
    {
        // Held just to copy the pointer. The action runs unlocked, as a box may stay open for long
        // and Abandon needs this lock meanwhile.
        std::lock_guard<std::mutex> guard(m_lock);
        action = m_action;
    }
    // A failing box must still release the waiting thread.
    if (action != nullptr)
        YGuard("YDialogInteraction", [&] { (*action)(); });
    std::lock_guard<std::mutex> guard(m_lock);
    m_done = true;
    m_wake.notify_all();
}
