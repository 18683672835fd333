// YCategorizerItemSelector: a state editor used as a filter beside the list of the files that match it.
#pragma once

#include "gui/files/YCategorizerStateEditor.h"
#include "gui/lists/YListBoxT.h"
#include "text/YContent.h"

// A row of the item selector: the file's name without folder and extension, and its record (not owned).
class YCategorizerItemRow
{
public:
    YCategorizerItemRow(const YString& text, YCategorizer::FileRecord* record)
        : Text(text)
        , Record(record)
    {
    }
    YContent GetContent() const { return YContent(Text, 24); }
    YString GetText() const { return Text; }

    uint8_t Flags = 36;
    YString Text;
    YCategorizer::FileRecord* Record = nullptr;
};

extern template class YListBoxT<YCategorizerItemRow>;

// The category buttons choose which of the categorizer's files the list ("ListBox") shows: after every
// change the categorizer marks the files that match the state and the list is filled with them. Clicks
// and double-clicks of the list are relayed as OnItemClick. Main thread.
class YCategorizerItemSelector : public YCategorizerStateEditor
{
public:
    YCategorizerItemSelector(YControl* parent, const YString& id, YCategorizer* categorizer, uint64_t* state);

    // The control's initialisation, then Actualise.
    void Initialize() override;
    // The buttons, OnChange, then the list of the matching files (nothing more without a state).
    void Actualise() override;
    // Makes the row of that file (name without folder and extension) current, without notification.
    void SelectFile(const YString& path);
    // The current row's file name relative to the categorizer's folder; empty without a current row.
    YString GetSelectedItemName();
    YListBoxT<YCategorizerItemRow>* GetListBox() const { return m_list; }

    YOnNotifyEvent OnItemClick;
    void OnListClick(YOnClickParams* params);

private:
    YListBoxT<YCategorizerItemRow>* m_list = nullptr;
};
