// YComponentSetupPage: collecting the optional components, preselecting them and writing the choices.
#include "installer/wizard/YComponentSetupPage.h"

#include "core/containers/YStringList.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YCheckBox.h"
#include "installer/app/YSetupDefinition.h"
#include "installer/app/YSetupWindow.h"
#include "installer/wizard/YStaticHeader.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

// Turns the definition's "files" and "copy" items into named entries and lets the user switch each
// entry on or off. The constructor passes the items to FillComponents, which either settles an
// item's "enabled" at once or joins it to an entry in m_list. The entries live in m_list in both
// display modes; when they are shown as check boxes, m_boxes[i] belongs to entry i, and an empty
// m_boxes means that the list's own item flags hold the states. ApplyConfiguration writes the
// preselection into whichever holder is in use, and OnNext reads it back into the items.
template class YListBoxT<YComponentListBoxItem>;

namespace
{
// More entries than this go into the list instead of check boxes.
constexpr int32_t kMaxBoxes = 8;
constexpr int32_t kBoxRatio = 100;
constexpr int32_t kBoxMinimalWidth = 400;
} // namespace

YComponentListBoxItem::YComponentListBoxItem(YXmlItem* item, const YString& name)
    : Name(name)
    , Description(item->GetText())
{
    // The first item stays at the front: its text is the description and its "configurations"
    // decides the preselection for the whole entry. It also means that Items is not empty after
    // construction.
    Items.push_back(item);
}

YContent YComponentListBoxItem::GetContent() const
{
    // The text is formatted once, so a change to Name or Description after the first call does not
    // show.
    if (!m_built)
    {
        m_content = YStyledContent(YStringFormatter(YString("<b>{0}</b><justify>{1}"))
                                       .AppendString(Name)
                                       .AppendString(Description)
                                       .GetResult());
        m_built = true;
    }
    return m_content;
}

YComponentSetupPage::YComponentSetupPage(YSetupWindow* window, const YString& name)
    : YSetupPage(window, name)
{
    auto* header =
        new YStaticHeader(this, YString("header"),
                          YTranslate(YString("Select components you want to install, then click Next.")));
    (new YLayoutTop(this))->AddControl(header);
    m_list = new YListBoxT<YComponentListBoxItem>(this, YString("componentpanel"));
    m_list->EnsureItemList();
    m_list->Flags.Set(ItemChecks, true);
    m_list->SetItemHeight(0);

    YXmlItem& root = GetDefinition();
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        YXmlItem& set = *root.GetSubItemAt(i);
        if (!YSetupNameIs(set, "files"))
            continue;
        // The set goes in before its copies, so the set's description comes first when they share
        // a name. Copies are visited even when the set itself was required or belongs to another
        // platform, and can then form an entry of their own.
        FillComponents(set);
        for (int j = 0; j < set.GetSubItemCount(); ++j)
            if (YSetupNameIs(*set.GetSubItemAt(j), "copy"))
                FillComponents(*set.GetSubItemAt(j));
    }

    auto* column = new YLayoutVertical(this);
    const int32_t count = m_list->GetItemCount();
    // Eight entries still become check boxes, nine go into the list. The early return leaves
    // m_boxes empty, which the other methods test to find the mode.
    if (count > kMaxBoxes)
    {
        column->AddControl(m_list);
        return;
    }
    // The list is only hidden, because it still holds the entries that the boxes stand for.
    m_list->SetVisible(false);
    for (int32_t i = 0; i < count; ++i)
    {
        YContent content = m_list->GetItem(i)->GetContent();
        content.SetAlignment(uint8_t(YAlignment::LeftCenter));
        auto* box = new YCheckBox(this, YString("CheckBox") + YString::FromInteger(i), content,
                                  YValueRef<char>(char(1)));
        column->AddControl(box);
        box->Flags.Set(Plastic, true);
        box->LayoutRatio.y = kBoxRatio;
        box->MinimalClientSize = {kBoxMinimalWidth, 0};
        box->Flags.Set(AutoDetectMinimalSize, false);
        m_boxes.push_back(box);
    }
}

YComponentSetupPage::~YComponentSetupPage() = default;

void YComponentSetupPage::FillComponents(YXmlItem& item)
{
    int64_t required = YSetupInteger(item, "required", 0);
    // "requiredmac" replaces "required" whenever it is present: required="1" with requiredmac="0"
    // leaves the item optional.
    if (item.HasAttribute("requiredmac"))
        required = YSetupInteger(item, "requiredmac", 0);
    // Required items are settled before the platform test and get no entry, so the user is not
    // asked about them.
    if (required != 0)
    {
        item.SetAttributeInt(YString("enabled"), 1);
        return;
    }
    if (!YSetupOnThisPlatform(item))
    {
        item.SetAttributeInt(YString("enabled"), 0);
        return;
    }
    YString name = item.GetAttribute(YString("name"), YString());
    // An item without its own "name" takes its parent's, so an unnamed "copy" joins the entry of
    // its "files" item. A "name" that is present is used as it stands, even if empty.
    if (!item.HasAttribute("name"))
        name = item.GetParent() ? item.GetParent()->GetRequiredAttribute(YString("name"))
                                : item.GetRequiredAttribute(YString("name"));
    YComponentListBoxItem* entry = nullptr;
    // Names are matched without regard to case, so "Tools" and "tools" share one entry, which
    // keeps the spelling seen first.
    for (int32_t i = 0; i < m_list->GetItemCount() && !entry; ++i)
        if (YString::CompareNoCase(m_list->GetItem(i)->Name, name) == 0)
            entry = m_list->GetItem(i);
    if (entry)
        entry->Items.push_back(&item);
    else
        m_list->AddItem(new YComponentListBoxItem(&item, name));
    // A starting value only: OnNext overwrites it with the state of the entry.
    item.SetAttributeInt(YString("enabled"), 1);
}

void YComponentSetupPage::ApplyConfiguration()
{
    const YString& id = GetSetupWindow().ConfigurationId;
    for (int32_t i = 0; i < m_list->GetItemCount(); ++i)
    {
        YComponentListBoxItem& entry = *m_list->GetItem(i);
        YXmlItem& first = *entry.Items.front();
        // An entry whose first item has no "configurations" is checked for every configuration.
        bool checked = true;
        if (first.HasAttribute("configurations"))
        {
            YStringList pieces;
            first.GetAttribute(YString("configurations"), YString()).Split(u',', pieces);
            checked = false;
            // With "typical,full" and the id "Full", the first piece fails and the second matches,
            // which ends the loop. Empty pieces are passed over, so an empty id cannot match one,
            // and an empty attribute leaves the entry unchecked.
            for (int p = 0; p < pieces.GetCount() && !checked; ++p)
                checked = !pieces[p].IsEmpty() && YString::CompareNoCase(pieces[p], id) == 0;
        }
        if (!m_boxes.empty())
            m_boxes[size_t(i)]->SetStateValue(YValueRef<char>(char(checked ? 1 : 0)));
        else
            entry.Flags = uint8_t((entry.Flags & ~YItemCheckMask) | (checked ? 1 : 0));
    }
    // The flags were written directly into the entries, so the list has to be told to repaint.
    if (m_boxes.empty())
        m_list->Invalidate();
}

bool YComponentSetupPage::IsSkipped(bool backwards)
{
    // Moving backwards leaves the states alone, so choices the user made earlier survive. The
    // preselection is made even when the page is then passed over.
    if (!backwards)
        ApplyConfiguration();
    return GetSetupWindow().SetupFlag == 0;
}

bool YComponentSetupPage::OnNext()
{
    for (int32_t i = 0; i < m_list->GetItemCount(); ++i)
    {
        YComponentListBoxItem& entry = *m_list->GetItem(i);
        // Both holders are reduced to 0 or 1, the values written into "enabled".
        const int32_t state = !m_boxes.empty() ? (m_boxes[size_t(i)]->GetStateValue() != 0 ? 1 : 0)
                                               : ((entry.Flags & YItemCheckMask) != 0 ? 1 : 0);
        for (YXmlItem* item : entry.Items)
            item->SetAttributeInt(YString("enabled"), state);
    }
    return true;
}
