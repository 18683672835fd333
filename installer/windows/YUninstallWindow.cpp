// YUninstallWindow: the installed copy's uninstaller window: the reasons, the comments and the removal.
#include "installer/windows/YUninstallWindow.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/dialogs/YNoteWindow.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/text/YEdit.h"
#include "installer/windows/YDialogInteraction.h"
#include "installer/windows/YGradientCaption.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

namespace
{
// Reads the installation record through YUninstaller while the window is constructed, and builds
// the controls only when that succeeds. A non-null m_uninstaller therefore means that the controls
// exist. The window is also the uninstaller's YInstallProgress: the removal runs inside the click
// handler on the same thread and reports back into the status line and the bar. "Uninstall" and
// "Update" both close with Ok, so a caller tells them apart by HasUninstalled and
// WantsUpdateManager.
constexpr uint8_t kSingleLine = 24;
constexpr uint8_t kWrapping = 8;

YContent Text(const char* text)
{
    return YContent(YTranslate(YString(text)), kSingleLine);
}

// The id serves as control name, as translation key and, translated, as the caption, so changing
// it changes all three.
YButton* MakeButton(YControl* window, YLayout* row, const char* id)
{
    auto* button = new YButton(window, YString(id), Text(id));
    button->SetFont(int32_t(YStdFont::Large1));
    button->MinimalClientSize.y = 24;
    row->AddControl(button);
    return button;
}
} // namespace

YUninstallWindow::YUninstallWindow(YControl* owner)
    : YWindow(owner, YString("uninstaller"), YTranslate(YString("Uninstaller")), 1)
    , m_interaction(std::make_unique<YDialogInteraction>(this))
{
    try
    {
        // The cast has to be written here: YInstallProgress is a private base, and make_unique
        // could not convert the window pointer itself.
        m_uninstaller = std::make_unique<YUninstaller>(YFile::GetCurrentDirectory(),
                                                       static_cast<YInstallProgress*>(this));
        // The result is dropped on purpose: a record without a usable name throws here, inside the
        // try, and not later in Build.
        m_uninstaller->GetProductName();
    }
    catch (const YException& e)
    {
        // The name can fail after the uninstaller exists; the reset makes IsBuilt false in that
        // case too.
        m_uninstaller.reset();
        YDialogInteraction(nullptr).ShowErrorMessage(e.message);
        // ShowModal hands this value back without running the window.
        ModalResult = int32_t(YModalValue::Ok);
        return;
    }
    Build();
}

YUninstallWindow::~YUninstallWindow()
{
    // The uninstaller (and its log) goes before the window's controls.
    m_uninstaller.reset();
}

// Runs once, from the constructor, after the record has been read. The caption comes first because
// its border of 10 pixels applies to what follows it.
void YUninstallWindow::Build()
{
    const YString name = m_uninstaller->GetProductName();
    YSetGradientCaption(*this, YContent(name + YTranslate(YString(" uninstaller")), kSingleLine));
    MinimalClientSize.x = 400;

    auto* progressRow = new YLayoutBottom(this);
    m_progress = new YProgressBar(this, YString("progress"), 0, 100);
    m_progress->LayoutBorder = {0, 4};
    progressRow->AddControl(m_progress);
    auto* statusRow = new YLayoutBottom(this);
    m_status = new YStatic(this, YString("info"), Text("Preparing..."), true);
    statusRow->AddControl(m_status);
    auto* buttonRow = new YLayoutBottom(this);
    m_uninstall = MakeButton(this, buttonRow, "Uninstall");
    m_uninstall->OnClick.AddHandler(this, &YUninstallWindow::OnUninstall);
    // Without an offer m_update stays null, so every use of it has to test for that.
    if (m_uninstaller->OffersUpdate())
    {
        m_update = MakeButton(this, buttonRow, "Update");
        m_update->OnClick.AddHandler(this, &YUninstallWindow::OnUpdate);
    }
    m_cancel = MakeButton(this, buttonRow, "Cancel");
    // Cancel has no click handler; its modal value alone ends the run.
    m_cancel->SetModalValue(int32_t(YModalValue::Cancel));

    auto* column = new YLayoutVertical(this);
    auto* top =
        new YStatic(this, YString("top"),
                    YContent(YStringFormatter(YTranslate(YString("Are you sure you want to uninstall {0}?")))
                                 .AppendString(name)
                                 .GetResult(),
                             kSingleLine),
                    true);
    top->SetFont(int32_t(YStdFont::Large1));
    top->LayoutRatio.y = 0;
    column->AddControl(top);
    auto* top2 = new YStaticMultiLine(
        this, YString("top2"),
        YTranslate(
            YString("If you are certain you want to remove the software from your computer, please help "
                    "us improve it by selecting the reasons you are doing so. We would appreciate any "
                    "information that would help us make our software better. Thank you!")),
        kWrapping);
    top2->Flags.Set(PlasticAdaptSize);
    top2->PlasticRatio = 4.0f;
    top2->LayoutRatio.y = 0;
    column->AddControl(top2);
    // The index ties things together: box i is named "option" plus i, shows kReasons[i] and later
    // fills checked[i] for the note.
    for (int32_t i = 0; i < YUninstaller::kReasonCount; ++i)
    {
        YContent caption;
        caption.Edit().SetSTML(YTranslate(YString(YUninstaller::kReasons[i])));
        m_reasons[i] = new YCheckBox(this, YString("option") + YString::FromInteger(i), caption);
        m_reasons[i]->LayoutRatio.y = 0;
        column->AddControl(m_reasons[i]);
    }
    auto* detailsLabel = new YStatic(this, YString("detailsLabel"), Text("Comments"), true);
    detailsLabel->LayoutRatio.y = 0;
    column->AddControl(detailsLabel);
    m_details = new YMultiLineEdit(this, YString("details"));
    // The other controls of this column set their vertical ratio to 0; the comments keep the
    // default and so can take the spare height.
    m_details->MinimalClientSize.y = 64;
    m_details->Flags.Clear(EnableSaveState);
    column->AddControl(m_details);
    // Without a note service the reasons and the comments would go nowhere: the window says so.
    if (YNoteWindow::GetServiceAddress().IsEmpty())
    {
        auto* noNote = new YStaticMultiLine(
            this, YString("nonote"),
            YTranslate(YString("No note can be sent: no note service is set up on this computer, so your "
                               "reasons and comments stay here.")),
            kWrapping);
        noNote->Flags.Set(PlasticAdaptSize);
        noNote->PlasticRatio = 8.0f;
        noNote->LayoutRatio.y = 0;
        column->AddControl(noNote);
        m_noNote = noNote;
    }
}

int32_t YUninstallWindow::ShowModal(YControl* owner)
{
    if (!IsBuilt())
        return ModalResult;
    return YWindow::ShowModal(owner);
}

YCheckBox* YUninstallWindow::GetReason(int32_t index) const
{
    // Index -1 or kReasonCount gives null, and so does a valid index when the window was not
    // built.
    return index >= 0 && index < YUninstaller::kReasonCount ? m_reasons[index] : nullptr;
}

void YUninstallWindow::OnUninstall(YOnClickParams*)
{
    // The handler is public and can be called on a window that was not built, where the check
    // boxes are null.
    if (!IsBuilt())
        return;
    bool checked[YUninstaller::kReasonCount];
    for (int32_t i = 0; i < YUninstaller::kReasonCount; ++i)
        checked[i] = m_reasons[i]->GetStateValue() != 0;
    // The note is a favour: a failure to send it changes nothing.
    YGuard("YUninstallWindow::OnUninstall", [&] { m_uninstaller->SendNote(checked, m_details->GetText()); });

    // The removal pumps events while it runs, so a button left enabled could start a second
    // removal or close the window in the middle of the first.
    m_uninstall->SetEnabled(false);
    if (m_update)
        m_update->SetEnabled(false);
    m_cancel->SetEnabled(false);
    // Lets the disabled buttons show before the removal occupies this thread.
    YControl::PumpEvents();
    // A removal that ends early still ends with the completion message.
    YGuard("YUninstallWindow::PerformUninstallation", [&] { m_uninstaller->PerformUninstallation(); });
    m_uninstalled = true;
    // Value 1 of maximum 1 fills the bar, whatever the last report of the removal was.
    SetTotalProgress(1, 1);

    if (m_uninstaller->GetErrorCount() == 0)
        m_interaction->ShowMessage(YTranslate(YString("Uninstallation has been completed.")));
    else
        m_interaction->ShowMessage(YTranslate(YString(
            "<b>Uninstallation has been completed.</b><p><p>Some of the files could not be deleted. You "
            "may delete them manually, but they are completely harmless.")));
    CloseWindow(int32_t(YModalValue::Ok));
}

void YUninstallWindow::OnUpdate(YOnClickParams*)
{
    // Set before closing, since the modal result is the same Ok that a finished removal gives.
    m_wantsUpdate = true;
    CloseWindow(int32_t(YModalValue::Ok));
}

void YUninstallWindow::SetPhase(const YString& text)
{
    m_status->SetContent(YContent(text, kSingleLine));
}

// The window has no control for single files: this report and the file progress are ignored, only
// phase and total are shown.
void YUninstallWindow::SetItem(const YString&)
{
}

void YUninstallWindow::SetFileProgress(uint64_t, uint64_t)
{
}

void YUninstallWindow::SetTotalProgress(uint64_t value, uint64_t maximum)
{
    // The range runs from 0 to the maximum, so 3 of 12 fills a quarter of the bar.
    m_progress->SetProgress(0, double(maximum), double(value));
}

void YUninstallWindow::PumpEvents()
{
    // The qualified name matters: a plain PumpEvents() would call this override again without end.
    YControl::PumpEvents();
}
