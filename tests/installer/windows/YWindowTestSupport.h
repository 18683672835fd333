// Test support of the installer's windows: the headless windows with the build's style, answers to the
// message boxes as they come (from the main thread or the update worker), and the current folder kept.
#pragma once

#include "core/events/YEventProcessor.h"
#include "core/events/YEventTarget.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Answers the next message boxes, in order, by pressing the given button of each (0 is "Yes" of a
// question and the only button of a message), and records their texts. It looks at the innermost modal
// window once in every drain of the event queue (each round of a modal loop) until every answer is given.
class YBoxAnswers : public YEventTarget, public YDeferredPoster
{
public:
    YBoxAnswers(YHeadlessWindows& gui, std::vector<int32_t> buttons)
        : m_gui(gui)
        , m_script(gui)
        , m_buttons(std::move(buttons))
    {
        m_event.AddHandler(this, &YBoxAnswers::Check);
        YEventProcessor::GetGlobal().AddPoster(this);
    }
    ~YBoxAnswers() { YEventProcessor::GetGlobal().RemovePoster(this); }
    YBoxAnswers(const YBoxAnswers&) = delete;
    YBoxAnswers& operator=(const YBoxAnswers&) = delete;

    void PostDeferred() noexcept override
    {
        if (!Done())
            m_event.Post(YOnNotifyParams());
    }

    // Whether every answer has been given.
    bool Done() const { return texts.size() == m_buttons.size(); }

    std::vector<std::string> texts;

private:
    void Check(YOnNotifyParams*)
    {
        auto* box = dynamic_cast<YMessageDialogWindow*>(YModalScript::FindModalWindow());
        const uint64_t native = box != nullptr ? uint64_t(m_gui.system->GetNativeWindow(box)) : 0;
        if (box != nullptr && native != m_lastNative)
        {
            m_lastNative = native;
            texts.push_back(YTestText(static_cast<YStatic*>(box->GetInfoLabel())->GetContentRef().GetText()));
            if (YButton* button = box->GetButton(m_buttons[texts.size() - 1]))
                m_script.Click(*button);
        }
    }

    YHeadlessWindows& m_gui;
    YModalScript m_script;
    std::vector<int32_t> m_buttons;
    uint64_t m_lastNative = 0;
    YOnNotifyEvent m_event;
};

// Acts on the modal windows as they come up: step i runs on the i-th innermost modal window not seen
// before (looked at once in every drain of the event queue, as YBoxAnswers).
class YModalSteps : public YEventTarget, public YDeferredPoster
{
public:
    using Step = std::function<void(YControl& window)>;

    YModalSteps(YHeadlessWindows& gui, std::vector<Step> steps)
        : m_gui(gui)
        , m_steps(std::move(steps))
    {
        m_event.AddHandler(this, &YModalSteps::Check);
        YEventProcessor::GetGlobal().AddPoster(this);
    }
    ~YModalSteps() { YEventProcessor::GetGlobal().RemovePoster(this); }
    YModalSteps(const YModalSteps&) = delete;
    YModalSteps& operator=(const YModalSteps&) = delete;

    void PostDeferred() noexcept override
    {
        if (done < m_steps.size())
            m_event.Post(YOnNotifyParams());
    }

    size_t done = 0;

private:
    void Check(YOnNotifyParams*)
    {
        YControl* window = YModalScript::FindModalWindow();
        const uint64_t native = window != nullptr ? uint64_t(m_gui.system->GetNativeWindow(window)) : 0;
        if (window == nullptr || !m_seen.insert(native).second || done >= m_steps.size())
            return;
        m_steps[done++](*window);
    }

    YHeadlessWindows& m_gui;
    std::vector<Step> m_steps;
    std::set<uint64_t> m_seen;
    YOnNotifyEvent m_event;
};

// Makes a folder current for its lifetime.
class YCurrentFolder
{
public:
    explicit YCurrentFolder(const std::string& folder) { std::filesystem::current_path(folder); }
    ~YCurrentFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
    }
    YCurrentFolder(const YCurrentFolder&) = delete;
    YCurrentFolder& operator=(const YCurrentFolder&) = delete;

private:
    std::filesystem::path m_previous = std::filesystem::current_path();
};
