// Test support of the installation wizard: packages from XML, answers to message boxes, and the wizard's
// modal run driven by clicks on the headless display.
#pragma once

#include "core/events/YEventProcessor.h"
#include "core/events/YEventTarget.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "installer/app/YSetupPage.h"
#include "installer/app/YSetupWindow.h"
#include "installer/engine/YEngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// An opened package whose definition is the XML: every item with a "content" attribute gets that text
// as its package entry (the attribute itself is removed).
class YWizardPackage
{
public:
    explicit YWizardPackage(const std::string& definitionXml)
    {
        YXmlItem definition;
        YParseXml(definition, definitionXml);
        YMemoryStream out;
        YPackageWriter writer(out, YPackageOptions{});
        AddEntries(definition, writer);
        writer.Finish(definition);
        m_bytes.assign(static_cast<const char*>(out.GetData()), size_t(out.GetSize()));
        m_stream.Attach(m_bytes.data(), int32_t(m_bytes.size()));
        Library.Open(&m_stream);
    }
    YLargeResourceLibrary Library;

private:
    static void AddEntries(YXmlItem& item, YPackageWriter& writer)
    {
        for (int i = 0; i < item.GetSubItemCount(); ++i)
        {
            YXmlItem& child = *item.GetSubItemAt(i);
            if (child.HasAttribute("content"))
            {
                YCHARBuffer text = child.GetAttribute("content", YString()).ToUTF8(true);
                child.RemoveAttribute("content");
                const std::string bytes = text.GetData() ? text.GetData() : "";
                writer.AddEntry(child, bytes.data(), int64_t(bytes.size()));
            }
            AddEntries(child, writer);
        }
    }
    std::string m_bytes;
    YMemoryStream m_stream;
};

// Answers the next message boxes in order by pressing the given button of each (0: "Yes" of a question,
// the only button of a message) and records their texts; looks at the innermost modal window in every
// drain of the event queue.
class YWizardBoxAnswers : public YEventTarget, public YDeferredPoster
{
public:
    YWizardBoxAnswers(YHeadlessWindows& gui, std::vector<int32_t> buttons)
        : m_gui(gui)
        , m_script(gui)
        , m_buttons(std::move(buttons))
    {
        m_event.AddHandler(this, &YWizardBoxAnswers::Check);
        YEventProcessor::GetGlobal().AddPoster(this);
    }
    ~YWizardBoxAnswers() { YEventProcessor::GetGlobal().RemovePoster(this); }
    YWizardBoxAnswers(const YWizardBoxAnswers&) = delete;
    YWizardBoxAnswers& operator=(const YWizardBoxAnswers&) = delete;

    void PostDeferred() noexcept override
    {
        if (texts.size() < m_buttons.size())
            m_event.Post(YOnNotifyParams());
    }

    std::vector<std::string> texts;

private:
    void Check(YOnNotifyParams*)
    {
        auto* box = dynamic_cast<YMessageDialogWindow*>(YModalScript::FindModalWindow());
        if (box == nullptr || box == m_last || texts.size() >= m_buttons.size())
            return;
        m_last = box;
        texts.push_back(YTestText(static_cast<YStatic*>(box->GetInfoLabel())->GetContentRef().GetText()));
        if (YButton* button = box->GetButton(m_buttons[texts.size() - 1]))
            m_script.Click(*button);
    }

    YHeadlessWindows& m_gui;
    YModalScript m_script;
    std::vector<int32_t> m_buttons;
    YMessageDialogWindow* m_last = nullptr;
    YOnNotifyEvent m_event;
};

// What a test sees of the wizard: the current page and the buttons' visible and enabled states, as
// "<page> prev:<v><e> next:<v><e> exit:<v>" with v/- for visible and e/- for enabled.
inline std::string YWizardState(YSetupWindow& window)
{
    auto flags = [](YButton* button, bool withEnabled)
    {
        std::string text = button->Flags.Get(Visible) ? "v" : "-";
        if (withEnabled)
            text += button->Flags.Get(Enabled) ? "e" : "-";
        return text;
    };
    std::string page = window.CurrentPage ? YTestText(window.CurrentPage->Id) : "none";
    return page + " prev:" + flags(window.GetPreviousButton(), true) +
           " next:" + flags(window.GetNextButton(), true) + " exit:" + flags(window.GetExitButton(), false);
}

// Runs the wizard modally; `steps` acts inside the run (clicking through YWizardClick). Returns the modal
// result. A run the steps leave open is closed with 0.
inline int32_t YRunWizard(YHeadlessWindows& gui, YSetupWindow& window, const std::function<void()>& steps)
{
    YModalScript script(gui);
    script.Arm(
        [&](YControl&)
        {
            steps();
            if (window.Flags.Get(InDialogRun))
                window.CloseWindow(0);
        });
    return window.ShowModal(nullptr);
}

// A left click on the control, then the events it caused.
inline void YWizardClick(YHeadlessWindows& gui, YControl& control)
{
    YModalScript script(gui);
    script.Click(control);
    gui.Pump();
}
