// YStringListBoxWithTree: a chooser of named items grouped in nested categories: a tree beside a list.
#pragma once

#include "core/containers/YList.h"
#include "core/containers/YStringHashMap.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YTreeControl.h"
#include "gui/widgets/YDialogHelpers.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSplitter.h"

#include <cstdint>
#include <vector>

class YStringList;

// Items carry a caller's id and a path of category levels. The tree ("tree", its root shown with the
// root caption) and the list share a splitter ("splitter", two columns with a bar between them). The tree
// holds the categories in the order their first item came; the list ("list") beside it
// shows the items of the tree's current category. When no item has a category, one wider list
// ("listsingle") shows the root's items instead. Categories are found by their path key (levels
// joined with "#", compared ignoring case and accents) through a 32-bucket index. Items are added
// before the control is shown. Main thread; the tree and lists take the window's lock.
class YStringListBoxWithTree : public YContainer
{
public:
    // One added item: its category node (the root for none; not owned), its name and id.
    struct YEntry
    {
        YTreeControlItem* category = nullptr;
        YString name;
        uint64_t id = 0;
    };

    YStringListBoxWithTree(YControl* parent, const YString& id, const YString& rootCaption);
    ~YStringListBoxWithTree() override;

    // The path's last string is the name, the strings before it its category levels (created where
    // missing); the path loses its last string. An empty path adds nothing. Shown at the next Actualise.
    void AddItem(YStringList& path, uint64_t id);
    // Splits `text` at every `separator` and adds the pieces as a path.
    void AddItem(const YString& text, const YString& separator, uint64_t id);
    // Makes the first entry with `id` current in the tree and the lists (no events); throws YException
    // "Unknown item to set." and changes nothing when no entry has it.
    void SetSelectedItem(uint64_t id);
    // The id of the current row of the list on screen (the single list when visible, else the list);
    // 0 when no row is current.
    uint64_t GetSelectedItem();
    // The same three for callers whose entries carry an int32 value (a parameter index, for example).
    void AddItem(const YString& text, const YString& separator, int32_t value);
    // Throws YException "Unknown item to set." when no entry carries `value`.
    void SetCurrentValue(int32_t value);
    // The value of the current row of the list on screen; 0 when no row is current.
    int32_t GetCurrentValue();
    // The layout by whether any category exists, then Actualise and the base's Initialize.
    void Initialize() override;
    // Rebuilds both lists' rows from the tree's current category (none current: empty lists).
    void Actualise() override;

    // The tree's selection event: the lists follow the category.
    void OnTreeSelect(YOnNotifyParams* params);

    YSplitter* Splitter = nullptr;
    YTreeControl* Tree = nullptr;
    YStringListBox* List = nullptr;
    YStringListBox* SingleList = nullptr;
    YList<YEntry> Entries;
    // Category path key to an index into m_categories.
    YStringHashMap CategoryIndex;

protected:
    // The list that is on screen: the single list when visible, else the list.
    YStringListBox* GetShownList();
    // The entry a row of the shown lists stands for, -1 when the row is not valid.
    int32_t EntryOfRow(int32_t row) const;

private:
    std::vector<YTreeControlItem*> m_categories;
    // Entry index of each row the lists show, in row order.
    std::vector<int32_t> m_shownEntries;
};

// The chooser as a modal dialog window with OK and Cancel; a double-click on a row confirms (result 1).
class YStringListBoxWithTreeWindow : public YStringListBoxWithTree
{
public:
    YStringListBoxWithTreeWindow(const YString& id, const YString& title, const YString& rootCaption);
    ~YStringListBoxWithTreeWindow() override;

    // Closes the window with 1 when the list on screen has a current row.
    void OnListDoubleClick(YOnClickParams* params);

    YDialogButtons Buttons;
};
