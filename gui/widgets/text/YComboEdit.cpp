// YComboEdit: its list rows, the menu button, the description, the keys and the help.
#include "gui/widgets/text/YComboEdit.h"

#include "core/containers/YStringList.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

// Keeps a drop-down list of preset texts beside an editable text. SetItems, called directly or by
// LoadXml, fills the list; a click on the button or an arrow key leads to OnMenuButton, which
// shows it without waiting for an answer. The choice therefore arrives later, through the OnClose
// handler registered while the button is made, and OnMenuClose copies the row's text into the
// edit.
template class YListBoxT<YComboEdit::MenuItem>;
template class YMenuT<YComboEdit::MenuItem>;

YComboEdit::MenuItem::MenuItem(const YString& text)
    : YMenuItem(text, -1, 0)
    , Text(text)
{
    Content = YContent(text, 24);
}

YComboEdit::MenuItem::~MenuItem() = default;

YComboEdit::YComboEdit(YControl* parent, const YString& id, const YString& text)
    : YEdit(parent, id, text, true)
    , Menu(nullptr, YString())
{
    // Menu is a member built by the initialiser list, so the close handler can be attached to it
    // here.
    CreateMenuButton();
}

YComboEdit::~YComboEdit() = default;

void YComboEdit::CreateMenuButton()
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString("downtriangle")));
    MenuButton = new YButton(this, YString("Menu"), content, this, &YComboEdit::OnMenuButton);
    MenuButton->Flags.Set(UseParentHelp);
    (new YLayoutRight(this))->AddControl(MenuButton);
    Menu.OnClose.AddHandler(this, &YComboEdit::OnMenuClose);
}

void YComboEdit::SetItems(const YStringList& texts)
{
    // Items is dereferenced on the next line, so the list has to exist first.
    Menu.EnsureItemList();
    Menu.Items->Clear();
    for (int i = 0; i < texts.GetCount(); ++i)
        Menu.Items->Add(new MenuItem(texts[i]));
}

void YComboEdit::OnMenuButton(YOnClickParams* /*params*/)
{
    Menu.ShowModeless(this);
}

void YComboEdit::OnMenuClose(YOnNotifyParams* /*params*/)
{
    if (Menu.ChosenId == YMenuItem::kNoId || Menu.ChosenItem == nullptr)
        return;
    SetText(Menu.ChosenItem->Text);
}

void YComboEdit::LoadXml(YXmlItem& item)
{
    YEdit::LoadXml(item);
    YStringList texts;
    if (YXmlItem* items = item.FindSubItem(YString("items")))
    {
        // Sub-items of another name are skipped: item, note, item gives two rows.
        for (int i = 0; i < items->GetSubItemCount(); ++i)
        {
            YXmlItem* row = items->GetSubItemAt(i);
            if (row->GetName() == YString("item"))
                texts.Add(row->GetAttribute(YString("text"), YString()));
        }
    }
    else
        item.GetOrAddSubItem(YString("items"));
    SetItems(texts);
}

void YComboEdit::GenerateHelp(YXmlItem& item)
{
    // The base call writes the same two attributes, so the combo edit's own values must be set
    // after it.
    YEdit::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Combo-edit")));
    item.SetAttribute(
        YString("control"),
        YTranslate(YString("Combo-edit control is editable like normal editor, however you can use "
                           "button located on the right side to show a menu containing "
                           "predefined values ")));
    item.AddSubItem(YString("controlitem"))
        ->SetText(
            YTranslate(YString("<control>Up, Down or Space key</control> or a click on the button shows "
                               "the menu.")));
}

int32_t YComboEdit::ProcessMessage(YControlMessage* message)
{
    const bool arrow = message->key == YKeyUp || message->key == YKeyDown;
    if (arrow && message->type == YControlMessageType::KeyDown)
    {
        // Null will do, because OnMenuButton does not read its parameter.
        OnMenuButton(nullptr);
        return 1;
    }
    if (arrow && message->type == YControlMessageType::KeyUp)
        return 1;
    return YEdit::ProcessMessage(message);
}
