// YUninstallWindow: the installed copy's uninstaller window: the reasons, the comments and the removal.
#pragma once

#include "gui/controls/YControl.h"
#include "installer/engine/YInstallProgress.h"
#include "installer/update/YUninstaller.h"

#include <memory>

class YButton;
class YCheckBox;
class YDialogInteraction;
class YMultiLineEdit;
class YProgressBar;
class YStatic;

// Asks whether the product of "setup.state" in the current folder is to be removed, offers the seven
// reasons and a comment for an anonymous note to the maker (sent only when the process has a note
// service address, see YUninstaller::SendNote; without one the window says under the comments that no
// note can be sent), then removes the installation (YUninstaller) with its status
// and bar, says that it is done and closes with 1. Cancel closes with 2; "Update" (shown when the record's
// "update" is non-zero) closes with 1 and WantsUpdateManager tells the caller to run the update manager. A
// record that cannot be read shows "Sorry. The software definition file has not been found." and builds no
// window: ShowModal then returns 1 at once. Main thread.
class YUninstallWindow : public YWindow, private YInstallProgress
{
public:
    explicit YUninstallWindow(YControl* owner);
    ~YUninstallWindow() override;

    // The window's modal run; 1 at once when the record could not be read.
    int32_t ShowModal(YControl* owner) override;
    // Whether the record was read and the window built.
    bool IsBuilt() const { return m_uninstaller != nullptr; }
    // Whether the user chose "Update".
    bool WantsUpdateManager() const { return m_wantsUpdate; }
    // Whether "Uninstall" ran the removal, and how many deletions and removals failed in it.
    bool HasUninstalled() const { return m_uninstalled; }
    int32_t GetErrorCount() const { return m_uninstaller ? m_uninstaller->GetErrorCount() : 0; }

    // "Uninstall": the note, the removal, the completion message, the end of the modal run.
    void OnUninstall(YOnClickParams* params);
    // "Update": closes with 1 and asks for the update manager.
    void OnUpdate(YOnClickParams* params);

    YCheckBox* GetReason(int32_t index) const;
    YMultiLineEdit* GetDetails() const { return m_details; }
    YButton* GetUninstallButton() const { return m_uninstall; }
    YButton* GetUpdateButton() const { return m_update; }
    YButton* GetCancelButton() const { return m_cancel; }
    YStatic* GetStatus() const { return m_status; }
    // The text "nonote" under the comments, shown when no note service is set; null otherwise.
    YControl* GetNoNoteText() const { return m_noNote; }
    YProgressBar* GetProgress() const { return m_progress; }

private:
    void Build();
    void SetPhase(const YString& text) override;
    void SetItem(const YString& text) override;
    void SetFileProgress(uint64_t value, uint64_t maximum) override;
    void SetTotalProgress(uint64_t value, uint64_t maximum) override;
    void PumpEvents() override;

    std::unique_ptr<YDialogInteraction> m_interaction;
    std::unique_ptr<YUninstaller> m_uninstaller;
    YStatic* m_status = nullptr;
    YProgressBar* m_progress = nullptr;
    YMultiLineEdit* m_details = nullptr;
    YControl* m_noNote = nullptr;
    YButton* m_uninstall = nullptr;
    YButton* m_update = nullptr;
    YButton* m_cancel = nullptr;
    YCheckBox* m_reasons[YUninstaller::kReasonCount] = {};
    bool m_wantsUpdate = false;
    bool m_uninstalled = false;
};
