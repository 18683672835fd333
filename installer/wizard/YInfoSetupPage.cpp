// YInfoSetupPage: the information pages' texts, check boxes and "execute" items.
#include "installer/wizard/YInfoSetupPage.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YCheckBox.h"
#include "installer/app/YSetupDefinition.h"
#include "installer/app/YSetupWindow.h"
#include "installer/engine/YPathMacros.h"
#include "installer/wizard/YSetupExecute.h"
#include "installer/wizard/YStaticHeader.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

#ifndef YQ_MAKER_WEB_ADDRESS
// Shows the "info" texts of one definition item in turn and runs the "execute" items lying between
// them. NextInfo is the single walker: it moves m_index forward, runs what it passes and stops at
// the next "info". IsSkipped resets the index and shows the first text through OnNext, later calls
// of OnNext show the following ones, and OnExit walks the rest for its programs alone. The check
// boxes influence the walk only through the "enabled" attribute, which NextInfo reads when it
// reaches an item.
#define YQ_MAKER_WEB_ADDRESS "www.vornaxis.com"
#endif

namespace
{
constexpr uint8_t kWrappingText = 8;
constexpr int32_t kInfoMinimalSize = 400;
constexpr int32_t kBoxAreaBottom = 64;
} // namespace

YInfoSetupPage::YInfoSetupPage(YSetupWindow* window, const YString& name, YXmlItem* item, bool offerUpdate)
    : YSetupPage(window, name)
    , m_item(item)
{
    m_header = new YStaticHeader(this, YString("title"), YString());
    (new YLayoutTop(this))->AddControl(m_header);
    m_info = new YStaticMultiLine(this, YString("info"), YString(), kWrappingText);
    m_info->MinimalClientSize = {kInfoMinimalSize, kInfoMinimalSize};
    m_info->Flags.Set(Plastic, true);
    SetClientControl(m_info);

    std::vector<YXmlItem*> executes;
    if (m_item)
        for (int i = 0; i < m_item->GetSubItemCount(); ++i)
        {
            YXmlItem* sub = m_item->GetSubItemAt(i);
            // An "execute" without text gets no box, so its own "enabled" alone decides whether it
            // runs.
            if (YSetupNameIs(*sub, "execute") && !sub->GetText().IsEmpty())
                executes.push_back(sub);
        }
    // Items A, B and C give boxes in the order C, B, A, each docked to the bottom in turn.
    // m_boxItems is filled in step, so an index means the same item in both vectors.
    for (auto it = executes.rbegin(); it != executes.rend(); ++it)
    {
        auto* box =
            new YCheckBox(this, YString(), YStyledContent((*it)->GetText()), YValueRef<char>(char(1)));
        m_boxes.push_back(box);
        m_boxItems.push_back(*it);
    }
    if (offerUpdate)
    {
        YXmlItem* update = GetDefinition().GetOrAddSubItem(YString("executeupdate"));
        // The update is offered only if the definition enables it; a newly added item has no
        // "enabled" and counts as 0.
        if (YSetupInteger(*update, "enabled", 0) != 0)
        {
            auto* box = new YCheckBox(this, YString(),
                                      YStyledContent(YTranslate(YString(
                                          "<b>Search for updates</b><p>The sofware supports automatic update "
                                          "management. It is highly recommended to update it now."))),
                                      YValueRef<char>(char(0)));
            // The box starts unchecked, so the item is switched off to match; only ticking the box
            // turns it on again.
            update->SetAttributeInt(YString("enabled"), 0);
            m_boxes.push_back(box);
            m_boxItems.push_back(update);
        }
    }
    for (YCheckBox* box : m_boxes)
    {
        // The starting state is the baseline that OnCheckBoxChange compares with, so it is
        // recorded before the handler is attached.
        m_boxStates.push_back(box->GetStateValue() ? 1 : 0);
        box->OnChange.AddHandler(this, &YInfoSetupPage::OnCheckBoxChange);
        box->Flags.Set(Plastic, true);
        box->LayoutRatio.y = 0;
        (new YLayoutBottom(this))->AddControl(box);
    }
    if (!m_boxes.empty())
        new YLayoutOccupyBorder(this, 0, 0, 0, kBoxAreaBottom);
}

YInfoSetupPage::~YInfoSetupPage() = default;

void YInfoSetupPage::OnCheckBoxChange(YOnNotifyParams*)
{
    // The box whose state changed writes it into its item.
    for (size_t i = 0; i < m_boxes.size(); ++i)
    {
        const char state = m_boxes[i]->GetStateValue() ? 1 : 0;
        // The handler does not ask which box sent the notice: it looks for boxes whose state
        // differs from the recorded one, so items of untouched boxes are not written.
        if (state == m_boxStates[i])
            continue;
        m_boxStates[i] = state;
        m_boxItems[i]->SetAttributeInt(YString("enabled"), state);
    }
}

YXmlItem* YInfoSetupPage::NextInfo()
{
    // A page built without an item has nothing to walk and ends at once.
    if (!m_item)
        return nullptr;
    while (m_index < m_item->GetSubItemCount())
    {
        YXmlItem* sub = m_item->GetSubItemAt(m_index);
        // Advanced before the item is handled, so an item that was shown, run or failed is not
        // visited again until IsSkipped resets the index.
        ++m_index;
        if (YSetupNameIs(*sub, "info"))
            return sub;
        if (!YSetupNameIs(*sub, "execute"))
            continue;
        // Read before the "enabled" test and outside the try block, so "destination" is demanded
        // even of a disabled item, and its absence is not reported as a failed start.
        const YString destination = ExpandMacros(sub->GetRequiredAttribute(YString("destination")));
        const bool wait = YSetupInteger(*sub, "wait", 0) != 0;
        if (YSetupInteger(*sub, "enabled", 1) == 0)
            continue;
        // A destination that is neither an existing path nor a URL is passed over without a
        // message.
        if (!YFile::PathExists(destination) && !YIsURL(destination))
            continue;
        try
        {
            YSetupExecute(destination, wait);
        }
        catch (const YException& e)
        {
            // A program that fails to start is reported and the walk goes on with the next
            // sub-item.
            YShowErrorMessage(YContent::FromText(e.message), this);
        }
    }
    return nullptr;
}

YString YInfoSetupPage::GetTexts(YXmlItem& info, YString& title) const
{
    const YString type = info.GetAttribute(YString("type"), YString());
    const YString& software = GetSetupWindow().GetSoftwareName();
    // The three known types, matched without regard to case, bring fixed title and text and ignore
    // those of the item; other types use the item's own.
    if (type.EqualsNoCase(YString("success")))
    {
        title = YString("Installation successfully finished.");
        // The address is a macro because adjacent string literals are joined at compile time,
        // which a named constant would not allow.
        return YStringFormatter(YString("<p>Thank you for choosing {0}. For more information about Vornaxis "
                                        "products see <cgreen>" YQ_MAKER_WEB_ADDRESS "</cgreen>."))
            .AppendString(software)
            .GetResult();
    }
    if (type.EqualsNoCase(YString("error")))
    {
        title = YString("Installation has not been completed.");
        return YString("An error occured during installation. It is usually caused by corrupt installation "
                       "files or insufficient rights.");
    }
    if (type.EqualsNoCase(YString("abort")))
    {
        title = YString("Installation has been aborted.");
        return YString("You have aborted the installation. Launch the installation wizard again to install "
                       "the software.");
    }
    title = info.GetAttribute(YString("title"), YString());
    return info.GetText();
}

bool YInfoSetupPage::OnNext()
{
    YXmlItem* info = NextInfo();
    // The end of the walk, reached after any trailing "execute" items have run.
    if (!info)
        return true;
    YString title;
    const YString text = GetTexts(*info, title);
    m_header->SetText(title);
    m_shownText = text;
    m_info->SetContent(YStyledContent(text));
    // False keeps the wizard here. With two "info" items, arrival shows the first, one Next shows
    // the second, and the Next after that returns true.
    return false;
}

bool YInfoSetupPage::IsSkipped(bool)
{
    // Since the walk restarts on each arrival, enabled "execute" items it passes run again.
    m_index = 0;
    // OnNext returns true when there was no text to show, which is exactly when the page should be
    // skipped.
    return OnNext();
}

void YInfoSetupPage::OnExit()
{
    // The texts returned are dropped; the calls matter for the programs they run. After a finished
    // walk the index is at the end, so nothing runs a second time.
    while (NextInfo())
    {
    }
}
