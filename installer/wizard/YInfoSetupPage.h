// YInfoSetupPage: the wizard's information pages: texts shown one after another, programs run on the way.
#pragma once

#include "installer/app/YSetupPage.h"

#include <vector>

class YCheckBox;
class YStaticHeader;
class YStaticMultiLine;
class YXmlItem;

// Walks the sub-items of its definition item ("onstart", "onsuccess", "onabort", "onerror"): each "info"
// is shown as a heading and a styled text, Next showing the next one; each "execute" passed runs (when
// its "enabled" is absent or non-zero) through YSetupExecute. Every arrival starts again at the first
// sub-item; a page without "info" is passed over. One check box per "execute" item with a text writes
// its "enabled"; the success page may offer "Search for updates", which writes the "enabled" of the
// root's "executeupdate". Main thread.
class YInfoSetupPage : public YSetupPage
{
public:
    // `item` may be null (a page without texts); `offerUpdate` for the success page of a definition
    // with "updateaddress".
    YInfoSetupPage(YSetupWindow* window, const YString& name, YXmlItem* item, bool offerUpdate);
    ~YInfoSetupPage() override;

    // Starts again at the first sub-item in both directions: true when no "info" remains.
    bool IsSkipped(bool backwards) override;
    // Shows the next "info" and stays (false), or lets the wizard move on (true).
    bool OnNext() override;
    // Runs the "execute" items after the text shown.
    void OnExit() override;

    // The next "info" sub-item, running "execute" items on the way; null at the end.
    YXmlItem* NextInfo();
    // The body text of an "info" item, and its title.
    YString GetTexts(YXmlItem& info, YString& title) const;

    YStaticHeader* GetHeader() const { return m_header; }
    YStaticMultiLine* GetInfoText() const { return m_info; }
    // The check boxes in creation order ("execute" items from the last to the first, then the update).
    const std::vector<YCheckBox*>& GetCheckBoxes() const { return m_boxes; }
    // The definition item of the box at the index.
    YXmlItem* GetCheckBoxItem(size_t index) const { return m_boxItems[index]; }
    // The styled text shown under the heading.
    const YString& GetShownText() const { return m_shownText; }

private:
    void OnCheckBoxChange(YOnNotifyParams* params);

    YStaticHeader* m_header = nullptr;
    YStaticMultiLine* m_info = nullptr;
    YXmlItem* m_item = nullptr;
    int32_t m_index = 0;
    YString m_shownText;
    std::vector<YCheckBox*> m_boxes;
    // The definition item of each box, same order.
    std::vector<YXmlItem*> m_boxItems;
    // The state each box last wrote (or started with).
    std::vector<char> m_boxStates;
};
