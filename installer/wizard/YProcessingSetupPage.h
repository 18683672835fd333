// YProcessingSetupPage: the page on which the installation runs, with its texts and progress bars.
#pragma once

#include "installer/app/YSetupPage.h"
#include "installer/engine/YInstallProgress.h"

class YProgressBar;
class YStatic;

// Before it shows, turns the available directories' "path" into path macros and existing folders (the
// first one is the main installation folder); when shown, runs the installation (YRunInstallation) and
// reports it in "Info", "FileInfo", "TotalProgess" and "OpProgress". Success moves on to the next page,
// a failure shows its message and the error page. None of the wizard's buttons can be used meanwhile.
// Main thread.
class YProcessingSetupPage : public YSetupPage, public YInstallProgress
{
public:
    YProcessingSetupPage(YSetupWindow* window, const YString& name);
    ~YProcessingSetupPage() override;

    // Prepares the folders; always false.
    bool IsSkipped(bool backwards) override;
    // The installation run.
    void OnActivate() override;
    bool CanGoNext() override;
    bool CanGoBack() override;
    bool CanExit() override;

    void SetPhase(const YString& text) override;
    void SetItem(const YString& text) override;
    void SetFileProgress(uint64_t value, uint64_t maximum) override;
    void SetTotalProgress(uint64_t value, uint64_t maximum) override;
    void PumpEvents() override;

    const YString& GetMainInstallationPath() const { return m_mainPath; }

private:
    YStatic* m_action = nullptr;
    YStatic* m_file = nullptr;
    YProgressBar* m_total = nullptr;
    YProgressBar* m_fileProgress = nullptr;
    YString m_mainPath;
};
