// Test support for the file controls: a temporary folder tree, a window to hold the controls, names.
#pragma once

#include "core/containers/YStringList.h"
#include "core/files/YFileList.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

inline YString YFilesText(const std::string& text)
{
    return YString::FromUTF8(text.data(), int(text.size()));
}

// A temporary folder as the home and the data folders, a headless display and a window for controls.
struct YFilesFixture
{
    YFilesFixture()
        : home("HOME", folder / "home")
        , user("YQ_USER_DATA_HOME", folder / "data")
        , global("YQ_GLOBAL_DATA_HOME", folder / "global")
    {
        window = gui.MakeWindow({0, 0}, {400, 300});
    }
    // Makes the files (paths relative to the folder, "x/" for a folder) with a few bytes each.
    void Make(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            const std::string path = folder / name;
            if (path.back() == '/')
                std::filesystem::create_directories(path);
            else
            {
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                YTemporaryFolder::WriteFile(path, "data");
            }
        }
    }
    YString Path(const std::string& name) const { return YFilesText(folder / name); }

    YTemporaryFolder folder;
    YScopedEnvironment home;
    YScopedEnvironment user;
    YScopedEnvironment global;
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
};

// Waits for the next message box of a modal run (looking once per round of event delivery, so it sees
// the box once its own modal run is up), records its caption and message and closes it with `result`.
class YMessageBoxCatcher : public YEventTarget, public YDeferredPoster
{
public:
    explicit YMessageBoxCatcher(int32_t result = 1)
        : m_result(result)
    {
        m_event.AddHandler(this, &YMessageBoxCatcher::Look);
        YEventProcessor::GetGlobal().AddPoster(this);
    }
    ~YMessageBoxCatcher() { YEventProcessor::GetGlobal().RemovePoster(this); }
    // Looks from the next round on.
    void Arm() { m_armed = true; }
    void PostDeferred() noexcept override
    {
        if (m_armed)
            m_event.Post(YOnNotifyParams{});
    }

    std::string caption;
    std::string message;
    // The index of the default button, -1 when none.
    int defaultButton = -1;
    int seen = 0;
    // With a name given, the box is photographed as build/screenshots/<name>.png before it closes.
    YHeadlessWindows* gui = nullptr;
    std::string shot;

private:
    void Look(YOnNotifyParams*);

    YOnNotifyEvent m_event;
    int32_t m_result;
    bool m_armed = false;
};

// Filters owned by the test, handed out as the list the controls take.
struct YTestFilters
{
    void Add(const char* description, const char* extensions)
    {
        owned.push_back(std::make_unique<YFile::FileFilter>(YString(description), YString(extensions)));
        list.Add(owned.back().get());
    }
    std::vector<std::unique_ptr<YFile::FileFilter>> owned;
    YFile::FileFilterList list;
};

inline void YMessageBoxCatcher::Look(YOnNotifyParams*)
{
    auto* box = dynamic_cast<YMessageDialogWindow*>(YModalScript::FindModalWindow());
    if (!m_armed || box == nullptr || box->ModalResult != 0)
        return;
    m_armed = false;
    ++seen;
    caption = YTestText(box->Caption);
    defaultButton = -1;
    for (int32_t i = 0; i < box->GetButtonCount(); ++i)
        if (box->GetButton(i)->Flags.Get(ButtonDefault))
            defaultButton = i;
    if (gui != nullptr && !shot.empty())
        YShootDialog(*gui, *box, shot);
    if (auto* info = dynamic_cast<YStatic*>(box->GetInfoLabel()))
        message = YTestText(info->GetContentRef().GetText());
    box->CloseWindow(m_result);
}
