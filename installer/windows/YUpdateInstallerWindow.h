// YUpdateInstallerWindow: the update manager's window: the offers, the selection, the worker and its end.
#pragma once

#include "core/threads/YThread.h"
#include "gui/controls/YControl.h"
#include "gui/lists/YListBox.h"
#include "installer/engine/YInstallProgress.h"

#include <memory>
#include <vector>

class YButton;
class YDialogInteraction;
class YLayoutSwitch;
class YPanel;
class YProgressBar;
class YStatic;
class YStream;
class YUpdateService;
class YUpdateWorker;
class YXmlItem;

// The update manager of the installation whose "setup.state" lies in the current folder: a view over
// YUpdateService (the working half). Update-manager mode (no package): CheckForUpdates fills the lists
// of updates and packages, the user ticks packages, "Download and install" runs the selection on the
// worker thread. Package mode (an "updateinformation" item and, via SetPackageStream, the installer's
// package): the window describes the package and "Install" installs it. While the worker runs the
// processing panel shows its texts and bars (set from the worker under the window's lock), its questions
// and messages are shown on the main thread while it waits, and Exit asks to stop after the current
// entry. The end is handled on the main thread: the error or "Updates has been successfully installed.",
// then the window closes with 1; a refused package closes it with 2. Main thread.
class YUpdateInstallerWindow : public YWindow, private YInstallProgress
{
public:
    // A list of offers: one styled row per entry of the bound list, as high as its content.
    class ListBoxType : public YListBox
    {
    public:
        ListBoxType(YControl* parent, const YString& id, const std::vector<YXmlItem*>* list);
        // Rebuilds the rows from the list (all unticked) and lays the list out. Throws the required
        // attribute error of an entry without "name", "size" or "time".
        void Rebuild();
        // The row of an entry: size and date in the left cell, name and description on the right.
        static YString GetRowText(const YXmlItem& entry);

    private:
        const std::vector<YXmlItem*>* m_list;
    };

    // Throws "Software definition file has not been found. Please reinstall the application." when the
    // record is missing, unreadable or untrusted, and the required attribute error without "name".
    explicit YUpdateInstallerWindow(YXmlItem* package);
    ~YUpdateInstallerWindow() override;

    // Update-manager mode: asks the service for its offers and lists them; when nothing is offered, says
    // so and closes the window with 1. Returns whether anything is offered. Throws the service's errors.
    bool CheckForUpdates();
    // Package mode: the installer's package stream (not owned).
    void SetPackageStream(YStream* stream);
    // The ticked packages into the selection, the summary text and the process button's state.
    void UpdateSummary();

    void OnProcess(YOnClickParams* params);
    void OnExit(YOnClickParams* params);
    void OnPackagesChanged(YOnItemParams<YListBoxItem*>* params);
    void OnFinished(YOnThreadNotifyParams* params);

    // Whether the worker has been started and its end not yet handled.
    bool IsProcessing() const { return m_processing; }
    YUpdateService& GetService() { return *m_service; }
    YButton* GetProcessButton() const { return m_process; }
    YButton* GetExitButton() const { return m_exit; }
    ListBoxType* GetUpdatesList() const { return m_updatesList; }
    ListBoxType* GetPackagesList() const { return m_packagesList; }
    YStatic* GetSummary() const { return m_summary; }
    YStatic* GetProcessingInfo() const { return m_processingInfo; }
    YStatic* GetFileInfo() const { return m_fileInfo; }
    YProgressBar* GetTotalProgress() const { return m_totalProgress; }
    YProgressBar* GetFileProgress() const { return m_fileProgress; }
    YPanel* GetSettingsPanel() const { return m_settings; }
    YPanel* GetProcessingPanel() const { return m_processingPanel; }

private:
    void BuildSettings(YXmlItem* package);
    void BuildProcessing();
    void SetPhase(const YString& text) override;
    void SetItem(const YString& text) override;
    void SetFileProgress(uint64_t value, uint64_t maximum) override;
    void SetTotalProgress(uint64_t value, uint64_t maximum) override;
    void PumpEvents() override;

    std::unique_ptr<YDialogInteraction> m_interaction;
    std::unique_ptr<YUpdateService> m_service;
    std::unique_ptr<YUpdateWorker> m_worker;
    YButton* m_process = nullptr;
    YButton* m_exit = nullptr;
    YLayoutSwitch* m_switch = nullptr;
    YPanel* m_settings = nullptr;
    YPanel* m_processingPanel = nullptr;
    YStatic* m_summary = nullptr;
    YStatic* m_processingInfo = nullptr;
    YStatic* m_fileInfo = nullptr;
    YProgressBar* m_totalProgress = nullptr;
    YProgressBar* m_fileProgress = nullptr;
    ListBoxType* m_updatesList = nullptr;
    ListBoxType* m_packagesList = nullptr;
    bool m_processing = false;
};

// The update manager: the window without package, shown, CheckForUpdates, and run modally when anything
// is offered. Throws the window's and the check's YExceptions.
void YRunUpdateManager();
// Package mode: the window for the item with the package stream, run modally.
void YRunPackageUpdateManager(YXmlItem& item, YStream* stream);
