// YComboEdit: an edit with a button that opens a drop-down list of preset texts.
#pragma once

#include "gui/menus/YMenuItem.h"
#include "gui/menus/YMenuT.h"
#include "gui/widgets/text/YEdit.h"

class YStringList;

// An edit (with the keyboard button) whose "Menu" button, or the Up and Down keys, open a list of
// preset texts at the mouse; choosing one replaces the edit's text (no change event, and nothing when
// it equals the text ignoring case and accents). The text stays freely editable. Main thread.
class YComboEdit : public YEdit
{
public:
    // A row of the list: plain text (markup shown as it is), identifier 0, no submenu.
    class MenuItem : public YMenuItem
    {
    public:
        explicit MenuItem(const YString& text);
        ~MenuItem() override;

        // The text the edit takes when the row is chosen.
        YString Text;
        // A row of this list never opens a submenu (the list's own submenu type).
        YMenuT<MenuItem>* Submenu = nullptr;
    };

    YComboEdit(YControl* parent, const YString& id, const YString& text = YString());
    ~YComboEdit() override;

    // Replaces the rows by one per text, in order.
    void SetItems(const YStringList& texts);
    // Shows the list at the mouse without a modal loop.
    void OnMenuButton(YOnClickParams* params);
    // The list was hidden: a chosen row's text goes into the edit.
    void OnMenuClose(YOnNotifyParams* params);

    // The edit's attributes, then the rows from "items"/"item" ("text", empty when missing); without
    // "items" the list is emptied and an empty "items" is added to the description.
    void LoadXml(YXmlItem& item) override;
    void GenerateHelp(YXmlItem& item) override;
    // Up and Down open the list (their key ups are taken); everything else as the edit.
    int32_t ProcessMessage(YControlMessage* message) override;

    // The list, held for the combo edit's life; built before the button.
    YMenuT<MenuItem> Menu;
    YButton* MenuButton = nullptr;

private:
    void CreateMenuButton();
};

extern template class YListBoxT<YComboEdit::MenuItem>;
extern template class YMenuT<YComboEdit::MenuItem>;
