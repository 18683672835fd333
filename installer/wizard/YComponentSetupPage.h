// YComponentSetupPage: the choice of the optional file sets and copies of the installation.
#pragma once

#include "gui/lists/YListBoxT.h"
#include "installer/app/YSetupPage.h"

#include <vector>

class YCheckBox;
class YXmlItem;

// One entry of the component list: the "files" and "copy" items of one name (the first made it), shown as
// a bold name over the first item's justified description. Holds no definition item.
class YComponentListBoxItem
{
public:
    YComponentListBoxItem(YXmlItem* item, const YString& name);

    // "<b>name</b><justify>description" as styled text, built on the first request and kept.
    YContent GetContent() const;
    YString GetText() const { return Name; }

    // A new entry is enabled, has a check box and is unchecked.
    uint8_t Flags = YItemEnabled | YItemHasCheckBox;
    std::vector<YXmlItem*> Items;
    YString Name;
    YString Description;

private:
    mutable YContent m_content;
    mutable bool m_built = false;
};

extern template class YListBoxT<YComponentListBoxItem>;

// Offers the optional "files" items and their "copy" items (not required, on this platform; equal names
// form one entry): up to 8 entries as check boxes "CheckBox0" ..., more in the list "componentpanel".
// Arriving forwards preselects the entries of the window's configuration id; Next writes each entry's
// state into "enabled" of all its items. Required items get "enabled" "1", items of other platforms
// "0", while the page is built. Passed over when the window's setup flag is 0. Main thread.
class YComponentSetupPage : public YSetupPage
{
public:
    YComponentSetupPage(YSetupWindow* window, const YString& name);
    ~YComponentSetupPage() override;

    // Applies the configuration when moving forwards; true when the setup flag is 0.
    bool IsSkipped(bool backwards) override;
    bool OnNext() override;

    // Adds one "files" or "copy" item to the entries or decides it without the user.
    void FillComponents(YXmlItem& item);
    // Checks every entry whose first item's "configurations" names the window's configuration id.
    void ApplyConfiguration();

    YListBoxT<YComponentListBoxItem>* GetList() const { return m_list; }
    const std::vector<YCheckBox*>& GetBoxes() const { return m_boxes; }

private:
    YListBoxT<YComponentListBoxItem>* m_list = nullptr;
    std::vector<YCheckBox*> m_boxes;
};
