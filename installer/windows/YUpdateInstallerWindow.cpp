// YUpdateInstallerWindow: the update manager's window: the offers, the selection, the worker and its end.
#include "installer/windows/YUpdateInstallerWindow.h"

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/files/YFile.h"
#include "gui/controls/YSpacer.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YStatic.h"
#include "installer/update/YFileSizeText.h"
#include "installer/update/YUpdateService.h"
#include "installer/update/YUpdateWorker.h"
#include "installer/windows/YDialogInteraction.h"
#include "installer/windows/YGradientCaption.h"
#include "text/locale/YDateTime.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Shows one of two modes, chosen by whether the constructor gets a package, on a settings panel
// that gives way to a processing panel. YUpdateService holds the offers, the selection and the
// error text; the window copies the ticks into it and displays what it returns. OnProcess starts
// the worker, whose reports come in through the YInstallProgress overrides, and OnFinished shows
// the outcome and closes the window. m_processing is true between those two and decides what Exit
// does.
constexpr uint8_t kSingleLine = 24;
constexpr uint8_t kWrapping = 8;

YString Translated(const char* text)
{
    return YTranslate(YString(text));
}

YButton* MakeButton(YControl* window, YLayout* row, const char* id, const YString& caption)
{
    auto* button = new YButton(window, YString(id), YContent(caption, kSingleLine));
    button->SetFont(int32_t(YStdFont::Large1));
    button->MinimalClientSize.y = 24;
    row->AddControl(button);
    return button;
}

// 5.3.2014 9:07:05
YString DateTimeText(const YDateTime& time)
{
    // Only minute and second are padded to two digits: minute 7 gives "07", while hour 9 stays
    // "9".
    return YString::FromInteger(time.day) + YString(".") + YString::FromInteger(time.month) + YString(".") +
           YString::FromInteger(time.year) + YString(" ") + YString::FromInteger(time.hour) + YString(":") +
           YString::FromInteger(time.minute, 10, 2, u'0') + YString(":") +
           YString::FromInteger(time.second, 10, 2, u'0');
}
} // namespace

// --- The lists of offers -------------------------------------------------------------------------------

YUpdateInstallerWindow::ListBoxType::ListBoxType(YControl* parent, const YString& id,
                                                 const std::vector<YXmlItem*>* list)
    : YListBox(parent, id)
    , m_list(list)
{
    // A height of 0 lets each row take the height of its own content. The list is bound by
    // address, so changes to the vector show only after the next Rebuild.
    ItemHeight = 0;
    MinimalClientSize.y = 150;
}

// The placeholders are filled in the order of the calls: size, time, name, description. Missing
// required attributes throw before any text is built.
YString YUpdateInstallerWindow::ListBoxType::GetRowText(const YXmlItem& entry)
{
    const YString name = entry.GetRequiredAttribute(YString("name"));
    const int64_t size = entry.GetRequiredAttribute(YString("size")).ToInteger();
    YDateTime time;
    time.FromText(entry.GetRequiredAttribute(YString("time")));
    YString description = entry.GetText();
    // Line breaks are removed, not turned into spaces.
    description.Replace(u'\n', YString());
    return YStringFormatter(YString("<tr><td valign=center width=140><center>{0}<center><i>{1}</i></td><td>"
                                    "<justify><b>{2}</b></justify>{3}</td></tr>"))
        .AppendString(YFormatFileSize(size))
        .AppendString(DateTimeText(time))
        .AppendString(name)
        .AppendString(description)
        .GetResult();
}

// New items carry no tick, so earlier ticks are lost and the caller has to run UpdateSummary
// afterwards.
void YUpdateInstallerWindow::ListBoxType::Rebuild()
{
    ClearItems();
    for (const YXmlItem* entry : *m_list)
    {
        // Only a list with ItemChecks set gets check boxes; here that is the packages list, while
        // updates cannot be unticked.
        uint8_t flags = YItemEnabled;
        if (Flags.Get(ItemChecks))
            flags |= YItemHasCheckBox;
        // No entry is skipped, so row i is entry i of the bound list. UpdateSummary relies on
        // this.
        AddItem(new YListBoxItem(YStyledOrPlainContent(GetRowText(*entry)), flags));
    }
    Actualise();
}

// --- The window -----------------------------------------------------------------------------------------

YUpdateInstallerWindow::YUpdateInstallerWindow(YXmlItem* package)
    : YWindow(nullptr, YString("updateinstaller"), Translated("Update installer"), 1)
    , m_interaction(std::make_unique<YDialogInteraction>(this))
{
    Flags.Clear(AutoSaveState);
    // Escape does not close the window, so leaving by keyboard does not go round the questions in
    // OnExit.
    Flags.Clear(CloseOnEscape);
    // The service gets references to the interaction and to this window, and the worker one to the
    // service, so they are created in this order. The cast is needed because YInstallProgress is a
    // private base.
    m_service = std::make_unique<YUpdateService>(YFile::GetCurrentDirectory(), *m_interaction,
                                                 static_cast<YInstallProgress*>(this));
    m_service->Package = package;
    m_worker = std::make_unique<YUpdateWorker>(*m_service);

    // Throws when the record has no "name", before any control is created.
    const YString name = m_service->GetState().GetRequiredAttribute(YString("name"));
    YSetGradientCaption(*this, YContent(name + Translated(" update manager"), kSingleLine));

    auto* buttonRow = new YLayoutBottom(this);
    m_process = MakeButton(this, buttonRow, "Process",
                           Translated(package != nullptr ? "Install" : "Download and install"));
    m_process->SetAsDefault();
    m_process->OnClick.AddHandler(this, &YUpdateInstallerWindow::OnProcess);
    m_exit = MakeButton(this, buttonRow, "Exit", Translated("Exit"));
    m_exit->OnClick.AddHandler(this, &YUpdateInstallerWindow::OnExit);

    auto* client = new YPanel(this, YString("info"));
    client->MinimalClientSize.x = 400;
    SetClientControl(client);
    m_switch = new YLayoutSwitch(client);
    m_settings = new YPanel(client, YString("settings"));
    m_settings->MinimalClientSize.y = 200;
    m_switch->AddControl(m_settings);
    m_processingPanel = new YPanel(client, YString("processing"));
    m_switch->AddControl(m_processingPanel);
    // Has to come after the buttons: without a package it ends in UpdateSummary, which enables or
    // disables m_process.
    BuildSettings(package);
    BuildProcessing();
    m_switch->SwitchTo(m_settings, false);
}

YUpdateInstallerWindow::~YUpdateInstallerWindow()
{
    // A worker waiting for a box is let go, then stopped and joined before what it works on goes.
    m_interaction->Abandon();
    m_worker.reset();
    m_service.reset();
}

// With a package this only describes it and returns early, leaving both lists and m_summary null.
// UpdateSummary recognises package mode by that.
void YUpdateInstallerWindow::BuildSettings(YXmlItem* package)
{
    if (package != nullptr)
    {
        // A missing "package" attribute counts as "0" and gets the wording for an update.
        const bool isPackage = package->GetAttribute(YString("package"), YString("0")).ToInteger() != 0;
        const YString intro = Translated(
            isPackage ? "<justify>You are going to install a package with following information:<p><p>"
                      : "<justify>You are going to install an update with following information:<p><p>");
        const YString text = YStringFormatter(YString("<b>{0}</b><p><p>{1}"))
                                 .AppendString(package->GetAttribute(YString("name"), YString()))
                                 .AppendString(package->GetText())
                                 .GetResult();
        auto* info = new YStaticMultiLine(m_settings, YString("info"), YString(), kWrapping);
        info->SetContent(YStyledOrPlainContent(intro + text));
        info->MinimalClientSize.x = 600;
        info->LayoutRatio = {100, 100};
        info->Flags.Set(PlasticAdaptSize);
        m_settings->SetClientControl(info);
        return;
    }
    auto* column = new YLayoutVertical(m_settings);
    auto* updatesLabel = new YStatic(m_settings, YString("updatesLabel"),
                                     YContent(YString("Available updates"), kSingleLine), true);
    updatesLabel->LayoutRatio.y = 0;
    column->AddControl(updatesLabel);
    // The list starts without rows; CheckForUpdates fills it through Rebuild.
    m_updatesList = new ListBoxType(m_settings, YString("UpdatesListBox"), &m_service->Updates);
    column->AddControl(m_updatesList);
    column->AddControl(new YSpacer(m_settings, YString("spacer"), 8, 8));
    auto* packagesLabel = new YStatic(m_settings, YString("packagesLabel"),
                                      YContent(YString("Available packages"), kSingleLine), true);
    packagesLabel->LayoutRatio.y = 0;
    column->AddControl(packagesLabel);
    m_packagesList = new ListBoxType(m_settings, YString("PackagesListBox"), &m_service->Packages);
    // Has to be set before the first Rebuild, which reads it for every row.
    m_packagesList->Flags.Set(ItemChecks);
    m_packagesList->OnItemCheck.AddHandler(this, &YUpdateInstallerWindow::OnPackagesChanged);
    column->AddControl(m_packagesList);
    m_summary = new YStaticMultiLine(m_settings, YString("info"), YString(), kWrapping);
    m_summary->LayoutRatio.y = 0;
    column->AddControl(m_summary);
    UpdateSummary();
}

void YUpdateInstallerWindow::BuildProcessing()
{
    auto* top = new YLayoutTop(m_processingPanel);
    m_processingInfo = new YStaticMultiLine(m_processingPanel, YString("info"),
                                            Translated("Processing files..."), kWrapping);
    m_processingInfo->SetFont(int32_t(YStdFont::Bold));
    m_processingInfo->Flags.Set(PlasticAdaptSize);
    top->AddControl(m_processingInfo);
    // Two columns: each AddLabeledControl below supplies a label and its control.
    new YLayoutGrid(m_processingPanel, 2, 0);
    m_totalProgress = new YProgressBar(m_processingPanel, YString("totalprogress"), 0, 100);
    m_processingPanel->AddLabeledControl(YContent(Translated("Total progress"), kSingleLine),
                                         m_totalProgress);
    m_fileInfo = new YStatic(m_processingPanel, YString("fileinfo"),
                             YContent(Translated("Processing files..."), kSingleLine), true);
    // The empty label keeps the file text in the second column, in line with the bars.
    m_processingPanel->AddLabeledControl(YContent(YString(), kSingleLine), m_fileInfo);
    m_fileProgress = new YProgressBar(m_processingPanel, YString("opprogress"), 0, 100);
    m_processingPanel->AddLabeledControl(YContent(Translated("File progress"), kSingleLine), m_fileProgress);
}

// For the mode without a package only, as the lists it rebuilds are null otherwise. Both are
// rebuilt before UpdateSummary, which reads the ticks back from the new rows.
bool YUpdateInstallerWindow::CheckForUpdates()
{
    if (!m_service->CheckForUpdates())
    {
        CloseWindow(int32_t(YModalValue::Ok));
        return false;
    }
    m_updatesList->Rebuild();
    m_packagesList->Rebuild();
    UpdateSummary();
    return true;
}

// Has to be called before OnProcess starts the worker.
void YUpdateInstallerWindow::SetPackageStream(YStream* stream)
{
    m_service->PackageStream = stream;
}

void YUpdateInstallerWindow::UpdateSummary()
{
    // In package mode there is nothing to tick, and the process button stays enabled.
    if (m_packagesList == nullptr)
        return;
    for (size_t i = 0; i < m_service->PackageTicked.size(); ++i)
    {
        const int32_t index = int32_t(i);
        // An entry without a row counts as not ticked: with three entries and no rows yet, all
        // three become false.
        m_service->PackageTicked[i] = m_packagesList->IsValidIndex(index) &&
                                      (m_packagesList->GetItem(index)->Flags & YItemCheckMask) != 0;
    }
    // The ticks are stored first because the summary and the count are asked of the service, not
    // of the list.
    m_summary->SetContent(YStyledOrPlainContent(m_service->GetSummaryText()));
    m_process->SetEnabled(m_service->GetSelectedCount() > 0);
}

void YUpdateInstallerWindow::OnPackagesChanged(YOnItemParams<YListBoxItem*>*)
{
    UpdateSummary();
}

void YUpdateInstallerWindow::OnProcess(YOnClickParams*)
{
    // A second click or a direct call must not start the worker twice.
    if (m_processing)
        return;
    m_switch->SwitchTo(m_processingPanel, true);
    m_process->SetEnabled(false);
    if (m_service->Package != nullptr)
    {
        // A package installation offers no way to stop it, so Exit is disabled before the check.
        m_exit->SetEnabled(false);
        // Checked here, before the worker exists as a running thread: a refused package closes the
        // window while m_processing is still false.
        if (!m_service->IsUpdateUsable(*m_service->Package))
        {
            CloseWindow(int32_t(YModalValue::Cancel));
            return;
        }
    }
    // Set before Start, because OnFinished ignores a notification that arrives while this is
    // false.
    m_processing = true;
    // Sends the end notification through the global event processor, so that OnFinished runs on
    // the main thread and may show messages and close the window. Processor and handler have to be
    // in place before the thread starts.
    m_worker->SetFinishProcessor(&YEventProcessor::GetGlobal());
    m_worker->OnFinish.AddHandler(this, &YUpdateInstallerWindow::OnFinished);
    m_worker->Start();
}

void YUpdateInstallerWindow::OnExit(YOnClickParams*)
{
    if (m_processing)
    {
        if (!m_interaction->AskQuestion(Translated("Are you sure you want to terminate the installation?")))
            return;
        // This only asks the worker to stop. The window stays open and m_processing stays true
        // until OnFinished closes it.
        m_worker->RequestStop();
        m_interaction->ShowMessage(
            Translated("Program will terminate as soon as current update is installed."));
        return;
    }
    if (m_interaction->AskQuestion(Translated("Are you sure you want to close the application?")))
        CloseWindow(int32_t(YModalValue::Ok));
}

void YUpdateInstallerWindow::OnFinished(YOnThreadNotifyParams*)
{
    if (!m_processing)
        return;
    // Cleared before the message appears, so a repeated notification is ignored while the box is
    // open.
    m_processing = false;
    // An empty ErrorText is the sign of success; the worker's failures reach the window through
    // this text.
    if (!m_service->ErrorText.IsEmpty())
        m_interaction->ShowErrorMessage(m_service->ErrorText);
    else
        m_interaction->ShowMessage(Translated("Updates has been successfully installed."));
    CloseWindow(int32_t(YModalValue::Ok));
}

// --- What the worker shows ------------------------------------------------------------------------------

void YUpdateInstallerWindow::SetPhase(const YString& text)
{
    // Phase texts may carry markup and are shown styled; SetItem below shows its text as a plain
    // single line.
    m_processingInfo->SetContent(YStyledOrPlainContent(text));
}

void YUpdateInstallerWindow::SetItem(const YString& text)
{
    m_fileInfo->SetContent(YContent(text, kSingleLine));
}

void YUpdateInstallerWindow::SetFileProgress(uint64_t value, uint64_t maximum)
{
    // The maximum is passed on with each report, so the scale can change from file to file: 512 of
    // 2048 fills a quarter.
    m_fileProgress->SetProgress(0, double(maximum), double(value));
}

void YUpdateInstallerWindow::SetTotalProgress(uint64_t value, uint64_t maximum)
{
    m_totalProgress->SetProgress(0, double(maximum), double(value));
}

void YUpdateInstallerWindow::PumpEvents()
{
    // The worker leaves the window's events to the main thread's loop.
    if (m_interaction->IsMainThread())
        YControl::PumpEvents();
}

// --- The runs -------------------------------------------------------------------------------------------

void YRunUpdateManager()
{
    YUpdateInstallerWindow window(nullptr);
    // Shown before the check, so the window is already visible while the service looks for offers.
    window.ShowWindow();
    // When nothing is offered the window has already been closed, and the modal run is skipped.
    if (window.CheckForUpdates())
        window.ShowModal(nullptr);
}

// No check for offers is made, since the item itself is what gets installed. Item and stream stay
// the caller's and must live until this returns; the window's destructor ends the worker before
// that.
void YRunPackageUpdateManager(YXmlItem& item, YStream* stream)
{
    YUpdateInstallerWindow window(&item);
    window.SetPackageStream(stream);
    window.ShowModal(nullptr);
}
