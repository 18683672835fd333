// YConfigurationSetupPage: building the configuration choices and applying the chosen one.
#include "installer/wizard/YConfigurationSetupPage.h"

#include "core/YException.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutSide.h"
#include "installer/app/YSetupDefinition.h"
#include "installer/app/YSetupWindow.h"
#include "installer/wizard/YStaticHeader.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Offers one box for each configuration on this platform and hands the chosen one to the setup
// window. The constructor puts every box into the group m_choices and stores box and item at the
// same index of m_boxes and m_items, which is how ItemOf gets from the selected box back to its
// definition item. A change of selection refreshes the wizard's buttons through CanGoNext's
// condition. OnNext stores the id and flags in the window, where the component page reads
// ConfigurationId and SetupFlag and the directory page reads Is64BitFlag.
constexpr int32_t kChoiceRatio = 100;
constexpr int32_t kChoiceMinimalWidth = 400;
} // namespace

YConfigurationSetupPage::YConfigurationSetupPage(YSetupWindow* window, const YString& name)
    : YSetupPage(window, name)
{
    auto* header = new YStaticHeader(
        this, YString("header"), YTranslate(YString("Click the type of setup you prefer, then click Next.")));
    (new YLayoutTop(this))->AddControl(header);
    auto* column = new YLayoutVertical(this);

    YXmlItem& root = GetDefinition();
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        YXmlItem* item = root.GetSubItemAt(i);
        if (!YSetupNameIs(*item, "configuration") || !YSetupOnThisPlatform(*item))
            continue;
        YContent content = YStyledContent(YStringFormatter(YString("<b>{0}</b><justify>{1}"))
                                              .AppendString(item->GetRequiredAttribute(YString("name")))
                                              .AppendString(item->GetText())
                                              .GetResult());
        content.SetAlignment(uint8_t(YAlignment::LeftCenter));
        // The configuration's "id" doubles as the name of the control.
        auto* box =
            new YCheckBox(this, item->GetRequiredAttribute(YString("id")), content, YValueRef<char>(char(1)));
        box->OnChange.AddHandler(this, &YConfigurationSetupPage::OnChoiceChange);
        box->Flags.Set(Plastic, true);
        box->LayoutRatio.y = kChoiceRatio;
        box->MinimalClientSize = {kChoiceMinimalWidth, 0};
        box->Flags.Set(AutoDetectMinimalSize, false);
        m_choices.Add(box);
        column->AddControl(box);
        ++m_count;
        // The box and its item must be appended together, since ItemOf relies on equal indexes.
        // Configurations filtered out above appear in neither vector.
        m_boxes.push_back(box);
        m_items.push_back(item);
        // A disabled box still belongs to the group and counts as a choice in m_count.
        if (YSetupInteger(*item, "x64", 0) != 0 && !m_is64BitSystem)
            box->SetEnabled(false);
    }
}

YConfigurationSetupPage::~YConfigurationSetupPage() = default;

YXmlItem* YConfigurationSetupPage::ItemOf(YCheckBox* box) const
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i] == box)
            return m_items[i];
    // Also the result for a null box, which is what OnNext passes when nothing is selected.
    return nullptr;
}

void YConfigurationSetupPage::OnChoiceChange(YOnNotifyParams*)
{
    UpdateButtons();
}

bool YConfigurationSetupPage::IsSkipped(bool)
{
    // With no choice or a single one there is nothing to ask.
    return m_count < 2;
}

bool YConfigurationSetupPage::CanGoNext()
{
    return m_choices.GetSelected() != nullptr;
}

bool YConfigurationSetupPage::OnNext()
{
    YXmlItem* item = ItemOf(m_choices.GetSelected());
    // Without a selection the window keeps its id and flags, and the wizard may move on.
    if (!item)
        return true;
    YSetupWindow& window = GetSetupWindow();
    window.ConfigurationId = item->GetRequiredAttribute(YString("id"));
    window.SetupFlag = int32_t(YSetupInteger(*item, "setup", 1));
    // "setupmac" wins over "setup" when present: setup="1" with setupmac="0" gives a SetupFlag of
    // 0, and the component page is then passed over. If both are absent the flag is 1.
    if (item->HasAttribute("setupmac"))
        window.SetupFlag = int32_t(YSetupInteger(*item, "setupmac", 1));
    window.Is64BitFlag = int32_t(YSetupInteger(*item, "x64", 0));
    if (window.Is64BitFlag == 0 || m_is64BitSystem)
    {
        // The macros are rebuilt after the id and flags are stored, so that the rebuild can see
        // the new choice.
        window.CreatePathMacros();
        return true;
    }
    YShowErrorMessage(YContent::FromText(YTranslate(YString("This configuration does not support 32-bit "
                                                            "operating system."))),
                      this);
    // The user has already seen the message, so the exception carries empty texts; it leaves
    // OnNext without returning true.
    throw YException(YString(), YString(), 0);
}
