// YProgressWindow: construction, the levels carried outward, the times, repaint pacing and cancellation.
#include "gui/dialogs/YProgressWindow.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "core/threads/YRunLoop.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YStatic.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8_t kSingleLine = 24;
constexpr uint8_t kWrapping = 8;

YContent EmptyText()
{
    return YContent(YString(), kSingleLine);
}

// Shows a text in a label unless it shows that text already (the times are set on every refresh).
void ShowText(YControl* label, const YString& text, uint8_t textFlags)
{
    auto* content = static_cast<YControlContent*>(label);
    if (content->GetContentRef().GetText() != text)
        content->SetContent(YContent(text, textFlags));
}
} // namespace

// The Cancel button asks at once: posted clicks are not delivered while the operation holds the main
// thread.
class YProgressWindow::CancelButton : public YButton
{
public:
    CancelButton(YProgressWindow* window, const YContent& content)
        : YButton(window, YString("cancel"), content)
        , m_window(window)
    {
    }
    void Click(int32_t x, int32_t y) override
    {
        YButton::Click(x, y);
        m_window->OnCancelClick();
    }

private:
    YProgressWindow* m_window;
};

YProgressWindow::YProgressWindow(const YContent& info, YControl* parent, bool showCancel, int32_t levelCount,
                                 const YString& title, double minimum, double maximum, double start)
    : YControl(nullptr, YString())
{
    m_levelValues[0] = start;
    Flags.Clear(CloseOnDeactivate);
    const YString caption = title.IsEmpty() ? YTranslate(YString("Wait please...")) : title;
    InitWindow(parent, caption, 1, {0, 0}, {1, 1}, false);
    Flags.Clear(AutoSaveState);
    Flags.Clear(CloseOnEscape);
    Flags.Clear(StretchX);
    Flags.Clear(StretchY);
    // No dragging moves it: it stays where it opens.
    Flags.Clear(TopLevel);
    Flags.Set(AutoDetectMinimalSize);
    Flags.Clear(FirstLayoutDone);
    SetCaptionType(0);
    Flags.Set(MetricFrame);

    auto* top = new YLayoutTop(this);
    auto* gradient = new YPanelGradientBlack(this, YString("gradient"), YContent(caption, kSingleLine), true);
    gradient->SetFont(int32_t(YStdFont::Large3));
    top->AddControl(gradient);

    new YLayoutOccupyBorder(this, 8, 8, 8, 8);

    auto* bottom = new YLayoutBottom(this);
    m_cancel = new CancelButton(this, YIconContent(YStdIcon::Cancel, YTranslate(YString("Cancel"))));
    m_cancel->MinimalClientSize.y = 24;
    m_cancel->SetStateFlag(Visible, showCancel);
    bottom->AddControl(m_cancel);

    auto* statisticsRow = new YLayoutBottom(this);
    auto* container = new YContainer(this, YString("StatisticsContainer"));
    m_statisticsContainer = container;
    statisticsRow->AddControl(container);
    auto* imageSide = new YLayoutLeft(container);
    imageSide->AddControl(new YStatic(container, YString("image"), YStdBitmapContent(YStdBitmap::Notice)));
    auto* texts = new YLayoutHorizontal(container);
    m_statistics = new YStatic(container, YString("Statistics"), EmptyText(), true);
    m_statistics->MinimalClientSize.x = 250;
    texts->AddControl(m_statistics);
    m_customStatistics = new YStatic(container, YString("CustomStatistics"), EmptyText(), true);
    texts->AddControl(m_customStatistics);

    auto* levels = new YLayoutVertical(this);
    for (int32_t i = 0; i < kMaxLevels; ++i)
    {
        auto* label = new YStatic(this, YString("info"), i == 0 ? info : EmptyText());
        label->LayoutRatio = {100, 100};
        label->LayoutBorder = {10, 10};
        label->MinimalClientSize.y = 40;
        levels->AddControl(label);
        m_infos[i] = label;
        auto* bar = new YProgressBar(this, YString("progress"), minimum, maximum);
        bar->SetValue(m_levelValues[i]);
        bar->LayoutBorder = {3, 3};
        levels->AddControl(bar);
        m_bars[i] = bar;
    }

    SetLevelCount(levelCount);
    m_checkCancel = true;
    m_statisticsOn = true;
    m_statisticsContainer->SetVisible(true);
    StartTiming();
    // The times' three lines are measured by the first layout.
    UpdateTimes();
}

YProgressWindow::~YProgressWindow()
{
    Stop();
}

int64_t YProgressWindow::NowSeconds() const
{
    return YRunLoop::GetMain().Now() / 1000;
}

void YProgressWindow::StartTiming()
{
    if (m_statisticsOn)
        m_startTime = NowSeconds();
}

void YProgressWindow::CheckCancelled()
{
    if (m_checkCancel && *m_cancelFlag != 0)
        YThrow(YString("Processing has been cancelled."));
}

void YProgressWindow::SetLevelCount(int32_t count)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    m_levelCount = std::clamp(count, 1, kMaxLevels);
    for (int32_t i = 0; i < kMaxLevels; ++i)
    {
        m_infos[i]->SetStateFlag(Visible, i < m_levelCount);
        m_bars[i]->SetStateFlag(Visible, i < m_levelCount);
    }
    RecomputeSize();
}

double YProgressWindow::GetLevelValue(int32_t level) const
{
    return level >= 0 && level < kMaxLevels ? m_levelValues[level] : 0.0;
}

YProgressBar* YProgressWindow::GetBar(int32_t level) const
{
    return level >= 0 && level < kMaxLevels ? m_bars[level] : nullptr;
}

YControl* YProgressWindow::GetInfoLabel(int32_t level) const
{
    return level >= 0 && level < kMaxLevels ? m_infos[level] : nullptr;
}

void YProgressWindow::SetProgress(int32_t level, double value)
{
    if (level < 0 || level >= kMaxLevels)
        return;
    CheckCancelled();
    const YProgressBar* bar = m_bars[level];
    const double clamped = std::max(bar->minimum, std::min(bar->maximum, value));
    if (clamped == bar->minimum)
        StartTiming();
    if (std::fabs(clamped - m_levelValues[level]) < 1e-20)
        return;
    m_levelValues[level] = clamped;
    for (int32_t deeper = level + 1; deeper < m_levelCount; ++deeper)
        m_levelValues[deeper] = m_bars[deeper]->minimum;
    Refresh();
}

void YProgressWindow::AddProgress(int32_t level, double delta)
{
    if (level < 0 || level >= kMaxLevels)
        return;
    CheckCancelled();
    SetProgress(level, m_levelValues[level] + delta);
}

void YProgressWindow::SetInfo(const YContent& content, int32_t level)
{
    if (level < 0 || level >= kMaxLevels)
        return;
    CheckCancelled();
    auto* label = static_cast<YControlContent*>(m_infos[level]);
    label->SetContent(content);
    label->UpdateNow();
    FlushMessagesOfThisWindow();
}

void YProgressWindow::ShowCancelButton(bool show)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    m_cancel->SetStateFlag(Visible, show);
    RecomputeSize();
}

void YProgressWindow::SetRange(double minimum, double maximum, int32_t level)
{
    if (level < 0 || level >= kMaxLevels)
        return;
    CheckCancelled();
    if (level == 0)
        StartTiming();
    m_levelValues[level] = std::max(minimum, std::min(maximum, m_levelValues[level]));
    m_bars[level]->SetProgress(minimum, maximum, m_bars[level]->value);
    Refresh();
}

void YProgressWindow::SetCustomStatistics(const YString& text)
{
    m_customStatisticsText = text;
    ShowText(m_customStatistics, text, kWrapping);
}

void YProgressWindow::MarkStartProgress()
{
    CarryLevels();
    m_startFraction = std::clamp(m_bars[0]->GetValue(), 0.0, 1.0);
    UpdateTimes();
}

void YProgressWindow::CarryLevels()
{
    double inner = 0.0;
    for (int32_t level = m_levelCount - 1; level >= 0; --level)
    {
        m_bars[level]->SetValue(inner * m_levelFactors[level] + m_levelValues[level]);
        inner = m_bars[level]->GetValue();
    }
}

void YProgressWindow::Refresh()
{
    CheckCancelled();
    CarryLevels();
    UpdateTimes();
    const int64_t now = YRunLoop::GetMain().Now();
    if (std::llabs(now - m_lastRepaint) >= kRepaintInterval)
    {
        m_lastRepaint = now;
        UpdateNow();
        if (m_cancel != nullptr && m_cancel->Flags.Get(Visible))
            FlushMessagesOfThisWindow();
    }
}

void YProgressWindow::UpdateTimes()
{
    if (!m_statisticsOn)
        return;
    double f = m_bars[0]->GetValue();
    if (std::fabs(1.0 - m_startFraction) >= 1e-20)
        f = std::clamp((f - m_startFraction) / (1.0 - m_startFraction), 0.0, 1.0);
    const int64_t elapsed = NowSeconds() - m_startTime;
    YString elapsedText = YGetDurationText(elapsed);
    YString estimatedText;
    YString remainingText;
    if (f > 1e-8)
    {
        const int64_t estimated = int64_t(double(elapsed) / f);
        estimatedText = YGetDurationText(estimated);
        remainingText = YGetDurationText(estimated - elapsed);
    }
    YStringFormatter formatter(YTranslate(YString("Elapsed: {0}\nEstimated: {1}\nRemaining: {2}")));
    formatter.AppendString(elapsedText).AppendString(estimatedText).AppendString(remainingText);
    ShowText(m_statistics, formatter.GetResult(), kWrapping);
    if (!m_customStatisticsText.IsEmpty())
        ShowText(m_customStatistics, m_customStatisticsText, kWrapping);
}

void YProgressWindow::Initialize()
{
    YControl::Initialize();
    Start(m_statisticsOn ? 1000 : 0);
    // The bars and times are brought up to date; painting and input wait for the operation's next call,
    // not in the middle of a layout pass.
    CarryLevels();
    UpdateTimes();
}

void YProgressWindow::OnTimer()
{
    YGuard("YProgressWindow::OnTimer", [&] { UpdateTimes(); });
}

void YProgressWindow::OnCancelClick()
{
    if (YAskQuestion(
            YContent::FromText(YTranslate(YString("Are you sure you want to cancel the operation?"))), this,
            false))
        *m_cancelFlag = 1;
}
