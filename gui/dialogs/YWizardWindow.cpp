// YWizardWindow: building the pages, the buttons and the time line, and moving between the pages.
#include "gui/dialogs/YWizardWindow.h"

#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YTimeLine.h"
#include "text/locale/YTranslationDictionary.h"

namespace
{
// Steps through pages held in one switch layout. AddPage gathers the captions, Build turns them
// into containers and controls, and from then on m_current alone says which page is shown. The
// buttons change m_current and ask for a new layout; Initialize then calls ShowCurrentPage, which
// brings the buttons, the time line and the switch in line with it.
constexpr uint8_t kSingleLine = 24;
// The caption buttons of a wizard, the help button among them.
constexpr uint8_t kWizardCaptionButtons = 9;

YContent ButtonText(const char* text)
{
    return YContent(YTranslate(YString(text)), kSingleLine);
}
} // namespace

YWizardWindow::YWizardWindow(YControl* parent, const YString& id, const YString& title, int32_t windowKind)
    : YWindow(parent, id, title, windowKind)
{
    SetCaptionButtons(kWizardCaptionButtons);
}

YWizardWindow::~YWizardWindow() = default;

bool YWizardWindow::CanGoNext(int32_t)
{
    return true;
}

bool YWizardWindow::CanGoBack(int32_t)
{
    return true;
}

void YWizardWindow::AddPage(const YContent& caption)
{
    YContent copy = caption;
    copy.Edit().alignment = uint8_t(YAlignment::CenterCenter);
    m_captions.push_back(copy);
}

// Call once, after the last AddPage: GetPageCount counts captions while the containers are made
// only here, so a caption added later would count as a page that has no container.
void YWizardWindow::Build(bool withCancel)
{
    m_pages = new YContainer(this, YString("Pages"));
    SetClientControl(m_pages);
    m_switch = new YLayoutSwitch(m_pages);
    m_switch->measureAll = true;

    m_buttonRow = new YLayoutBottom(this);
    m_previous =
        new YButton(this, YString("Previous"), ButtonText("Previous"), this, &YWizardWindow::OnPrevious);
    m_previous->SetFont(int32_t(YStdFont::Large2));
    m_buttonRow->AddControl(m_previous);

    m_next = new YButton(this, YString("Next"), ButtonText("Next"), this, &YWizardWindow::OnNext);
    m_next->SetFont(int32_t(YStdFont::Large2));
    m_buttonRow->AddControl(m_next);
    // Without this button m_cancel stays null, and so does what GetCancelButton returns.
    if (withCancel)
    {
        m_cancel = new YButton(this, YString("Cancel"), ButtonText("Cancel"));
        m_cancel->SetFont(int32_t(YStdFont::Large2));
        m_cancel->SetModalValue(int32_t(YModalValue::Cancel));
        m_buttonRow->AddControl(m_cancel);
    }

    for (size_t i = 0; i < m_captions.size(); ++i)
    {
        auto* page = new YContainer(m_pages, YString("Page") + YString::FromInteger(int64_t(i)));
        m_switch->AddControl(page);
        m_pageContainers.push_back(page);
    }

    auto* timeRow = new YLayoutBottom(this);
    m_timeLine = new YTimeLine(this, YString("TimeLine"), &m_captions);
    timeRow->AddControl(m_timeLine);
}

YContainer* YWizardWindow::GetPage(int32_t index) const
{
    // The index is tested while still signed, since -1 cast to size_t would become a huge index.
    // Before Build the vector is empty and every index gives null.
    return index >= 0 && index < int32_t(m_pageContainers.size()) ? m_pageContainers[size_t(index)] : nullptr;
}

void YWizardWindow::ShowCurrentPage()
{
    InvalidateRect(VisibleRect);
    // m_next stands for all the controls Build makes: before Build they are null and there is
    // nothing to bring up to date.
    if (m_next == nullptr)
        return;
    // With three pages the last is m_current 2. With no pages the test is 0 >= -1, so the button
    // reads "Finish" at once.
    const bool last = m_current >= GetPageCount() - 1;
    m_previous->SetEnabled(m_current > 0);
    m_next->SetContent(ButtonText(last ? "Finish" : "Next"));
    m_timeLine->currentMark = m_current;
    if (YContainer* page = GetPage(m_current))
        m_switch->SwitchTo(page, false);
}

void YWizardWindow::Actualise()
{
    ShowCurrentPage();
    RecomputeLayout();
}

void YWizardWindow::Initialize()
{
    // Inside a layout pass: the pass itself places the page shown.
    ShowCurrentPage();
    YControl::Initialize();
}

void YWizardWindow::OnNext(YOnClickParams*)
{
    // Asked before the test for the last page, so a veto also holds back finishing. m_current is
    // still the page being left.
    if (!CanGoNext(m_current))
        return;
    if (m_current >= GetPageCount() - 1)
    {
        CloseWindow(int32_t(YModalValue::Ok));
        return;
    }
    // Stays below GetPageCount, because the last page has returned above.
    ++m_current;
    RecomputeLayout();
}

void YWizardWindow::OnPrevious(YOnClickParams*)
{
    if (!CanGoBack(m_current))
        return;
    if (m_current > 0)
    {
        --m_current;
        RecomputeLayout();
    }
}
