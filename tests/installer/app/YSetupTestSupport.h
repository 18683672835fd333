// Test support of the installer: an application that records its modes, a recording screen, and a
// bundle folder with the data-folder overrides and HOME inside a temporary folder.
#pragma once

#include "YPackageTestSupport.h"
#include "core/YException.h"
#include "installer/app/YSetupApplication.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Records what the installer shows and answers its questions as told.
class YRecordingInteraction : public YSetupInteraction
{
public:
    explicit YRecordingInteraction(std::vector<std::string>& log, bool answer = false)
        : m_log(log)
        , m_answer(answer)
    {
    }
    void ShowProgress(const YString& text, int64_t maximum, const YString& = YString()) override
    {
        m_log.push_back("progress " + YTestText(text) + " " + std::to_string(maximum));
    }
    void SetProgress(int64_t value) override { lastProgress = value; }
    void AddProgress(int64_t delta) override { lastProgress += delta; }
    void CloseProgress() override { m_log.push_back("close progress"); }
    bool AskQuestion(const YString& question) override
    {
        m_log.push_back("question " + YTestText(question));
        return m_answer;
    }
    void ShowMessage(const YString& text) override { m_log.push_back("message " + YTestText(text)); }
    void ShowErrorMessage(const YString& text) override { m_log.push_back("error " + YTestText(text)); }
    void AskText(const YString& prompt, const YString& text) override
    {
        m_log.push_back("text " + YTestText(prompt) + ": " + YTestText(text));
    }
    int64_t lastProgress = 0;

private:
    std::vector<std::string>& m_log;
    bool m_answer;
};

// An application whose modes, relaunch and style release only write into the log.
class YRecordingSetupApplication : public YSetupApplication
{
public:
    enum class Relaunch
    {
        Done,
        AlreadyAdmin,
        Refused,
    };

    YRecordingSetupApplication() { SetInteraction(std::make_unique<YRecordingInteraction>(log)); }
    void SetAnswer(bool yes) { SetInteraction(std::make_unique<YRecordingInteraction>(log, yes)); }

    bool RelaunchWithAdminRights() override
    {
        log.push_back("relaunch");
        if (relaunch == Relaunch::Refused)
            YThrowUntranslated("Cannot get admin rights.");
        return relaunch == Relaunch::Done;
    }
    void RunMD5Mode() override { log.push_back("md5"); }
    void RunUpdateManager() override
    {
        log.push_back("update manager");
        if (updateManagerThrows)
            YThrowUntranslated("update service down");
    }
    void RunUninstaller() override { log.push_back("uninstaller"); }
    void RunSelfUpdate() override { log.push_back("self-update"); }
    void RunUpdatePackage() override
    {
        log.push_back("update package");
        if (updatePackageThrows)
            YThrowUntranslated("no installation to update");
    }
    void RunDownloader(YStream& package) override
    {
        log.push_back("downloader at " + std::to_string(package.GetPosition()));
    }
    YString ShowWizardWindow() override
    {
        log.push_back("wizard");
        // The base refuses a definition without a name, as the wizard window does.
        YSetupApplication::ShowWizardWindow();
        return installedSetupPath;
    }
    void DestroyStyle() override { log.push_back("style"); }
    // The flow runs without windows, whatever display the test process has.
    void StartWindowSystem() override {}

    std::vector<std::string> log;
    Relaunch relaunch = Relaunch::AlreadyAdmin;
    bool updateManagerThrows = false;
    bool updatePackageThrows = false;
    YString installedSetupPath;
};

// A folder holding "setup.app" (the bundle path of an application set up with Use), with HOME and the
// data folders inside the temporary folder.
class YTestBundle
{
public:
    explicit YTestBundle(const std::string& bundleName = "setup.app")
        : m_home("HOME", m_root / "home")
        , m_user("YQ_USER_DATA_HOME", m_root / "home/.local/share")
        , m_global("YQ_GLOBAL_DATA_HOME", m_root / "global")
        , m_pkexecUser("PKEXEC_UID", std::nullopt)
        , m_sudoUser("SUDO_UID", std::nullopt)
        , bundle(m_root / ("installed/" + bundleName))
        , folder(m_root / "installed")
        , resources(bundle + "/Contents/Resources")
    {
        std::filesystem::create_directories(resources);
        std::filesystem::create_directories(bundle + "/Contents/MacOS");
        std::filesystem::create_directories(m_root / "home");
    }
    // The flow makes the bundle's folder current: the test's own current folder comes back.
    ~YTestBundle()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_current, ignored);
    }
    YTestBundle(const YTestBundle&) = delete;
    YTestBundle& operator=(const YTestBundle&) = delete;
    // Gives the application the bundle path and the arguments.
    void Use(YSetupApplication& application, const std::vector<std::string>& arguments) const
    {
        application.Path = YString::FromUTF8(bundle.c_str());
        for (const std::string& argument : arguments)
            application.Arguments.Add(YString::FromUTF8(argument.c_str()));
    }
    const YTemporaryFolder& Root() const { return m_root; }

private:
    std::filesystem::path m_current = std::filesystem::current_path();
    YTemporaryFolder m_root;
    YScopedEnvironment m_home;
    YScopedEnvironment m_user;
    YScopedEnvironment m_global;
    // A test run under sudo keeps the test's HOME: no invoking user to take over.
    YScopedEnvironment m_pkexecUser;
    YScopedEnvironment m_sudoUser;

public:
    const std::string bundle;
    const std::string folder;
    const std::string resources;
};
