// Test support for the preset screens: a managed test object's manager over private data folders, the
// store's text, the list's rows, the presets file's contents and a recorder of error boxes.
#pragma once

#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using YTestPresetManager = YPresetManagerT<YTestPresetOwner>;

// A manager of YTestPresetOwner named "Test" over the presets file `presets` (none when empty), with the
// word list of random names when asked for. `headless` starts the headless window system, so that the
// window is shown and dialogs run modally (a YModalScript answers them).
struct YPresetScreensFixture
{
    explicit YPresetScreensFixture(const std::string& presets, bool wordList = false, bool headless = false)
    {
        if (!presets.empty())
            folders.WriteUserFile("Testpresets.xml", presets);
        if (wordList)
            folders.WriteUserFile("!wordlist.txt", "alpha\nbravo\ncharlie\n");
        if (headless)
        {
            gui = std::make_unique<YHeadlessWindows>();
            script = std::make_unique<YModalScript>(*gui);
        }
        manager.SetFamily(&owner, YString("Test"), nullptr);
    }
    ~YPresetScreensFixture()
    {
        // The window goes before the window system.
        manager.Window.reset();
    }
    YTestPresetManager::PresetWindow& Open()
    {
        YTestPresetManager::PresetWindow* window = manager.OpenPresetWindow(nullptr, false);
        if (gui != nullptr)
            gui->Tick();
        return *window;
    }
    // The presets file's contents.
    std::string File() const { return folders.ReadUserFile("Testpresets.xml"); }

    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
    YPresetDataFolders folders;
    std::unique_ptr<YHeadlessWindows> gui;
    std::unique_ptr<YModalScript> script;
    YTestPresetOwner owner;
    YTestPresetManager manager;
};

// Acts on a chain of modal windows, one step per window: each round of the event loop, the innermost
// modal window, while no result ends it, is given to the next step (every step ends its window). For commands
// that run several dialogs one after the other (a file dialog, a question, a message).
class YModalSteps : public YEventTarget, public YDeferredPoster
{
public:
    YModalSteps()
    {
        m_event.AddHandler(this, &YModalSteps::Look);
        YEventProcessor::GetGlobal().AddPoster(this);
    }
    ~YModalSteps() { YEventProcessor::GetGlobal().RemovePoster(this); }
    void Add(std::function<void(YControl& window)> step) { m_steps.push_back(std::move(step)); }
    void PostDeferred() noexcept override
    {
        if (!m_steps.empty())
            m_event.Post(YOnNotifyParams{});
    }
    // Closes the window with `result`, first noting a message box's text in `messages`.
    static void Close(YControl& window, int32_t result, std::vector<std::string>* messages = nullptr)
    {
        if (auto* box = dynamic_cast<YMessageDialogWindow*>(&window); box != nullptr && messages != nullptr)
            messages->push_back(
                YTestText(static_cast<YStatic*>(box->GetInfoLabel())->GetContentRef().GetText()));
        window.CloseWindow(result);
    }
    bool Done() const { return m_steps.empty(); }

private:
    void Look(YOnNotifyParams*)
    {
        YControl* window = YModalScript::FindModalWindow();
        if (m_steps.empty() || window == nullptr || window->ModalResult != 0)
            return;
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step(*window);
    }

    YOnNotifyEvent m_event;
    std::deque<std::function<void(YControl& window)>> m_steps;
};

// Records the error boxes shown while it lives.
struct YErrorBoxRecorder
{
    YErrorBoxRecorder()
    {
        messages().clear();
        previous = YSetShowErrorMessageHook(&Record);
    }
    ~YErrorBoxRecorder() { YSetShowErrorMessageHook(previous); }
    static void Record(const YString& message, YControl*, const YString&)
    {
        messages().push_back(YTestText(message));
    }
    static std::vector<std::string>& messages()
    {
        static std::vector<std::string> list;
        return list;
    }
    YShowErrorMessageHook previous;
};

// A presets file of the test type around `body`.
inline std::string YTestPresetStore(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Testpresets>" + body + "</Testpresets>";
}

// The texts of the window's list rows.
template <typename TWindow>
std::vector<std::string> YPresetRows(TWindow& window)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < window.PresetList->GetItemCount(); ++i)
        rows.push_back(YTestText(window.PresetList->GetItem(i)->GetText()));
    return rows;
}

// Every element of the presets file below its root, depth first, as "preset name|info|Favourite" or
// "Directory Name".
inline std::vector<std::string> YSavedEntries(const std::string& file)
{
    YXmlItem root = YParsePresetXml(file);
    std::vector<std::string> entries;
    auto walk = [&](auto& self, YXmlItem& folder) -> void
    {
        for (YXmlItem* item : folder.GetSubItems())
            if (YString::CompareNoCase(item->GetName(), YString("Directory")) == 0)
            {
                entries.push_back("Directory " + YTestText(item->GetAttribute("Name", YString())));
                self(self, *item);
            }
            else if (YString::CompareNoCase(item->GetName(), YString("preset")) == 0)
                entries.push_back("preset " + YTestText(item->GetAttribute("name", YString())) + "|" +
                                  YTestText(item->GetAttribute("info", YString())) + "|" +
                                  YTestText(item->GetAttribute("Favourite", YString())));
    };
    walk(walk, root);
    return entries;
}
