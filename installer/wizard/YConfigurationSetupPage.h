// YConfigurationSetupPage: the choice of the setup type among the definition's configurations.
#pragma once

#include "gui/widgets/YCheckBox.h"
#include "installer/app/YSetupPage.h"

#include <vector>

class YXmlItem;

// One radio-style box per "configuration" of the definition on this platform (a bold name and a
// justified description), the first selected. Next applies the choice to the window: its configuration
// id, setup flag ("setupmac", else "setup") and 64-bit flag, and rebuilds the path macros. Passed over
// (and still applied) with fewer than two choices. Throws the required-attribute error for a
// configuration without "id" or "name". Main thread.
class YConfigurationSetupPage : public YSetupPage
{
public:
    YConfigurationSetupPage(YSetupWindow* window, const YString& name);
    ~YConfigurationSetupPage() override;

    bool IsSkipped(bool backwards) override;
    // True when a choice is selected.
    bool CanGoNext() override;
    bool OnNext() override;

    YRadioGroup& GetChoices() { return m_choices; }
    int32_t GetChoiceCount() const { return m_count; }

private:
    void OnChoiceChange(YOnNotifyParams* params);
    // The configuration item of a box, or null.
    YXmlItem* ItemOf(YCheckBox* box) const;

    YRadioGroup m_choices;
    int32_t m_count = 0;
    // Every program of this build can run: the system is taken as 64-bit.
    bool m_is64BitSystem = true;
    std::vector<YCheckBox*> m_boxes;
    std::vector<YXmlItem*> m_items;
};
