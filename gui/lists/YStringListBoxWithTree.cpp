// YStringListBoxWithTree and its window: categories through the path index, rows, selection, layout.
#include "gui/lists/YStringListBoxWithTree.h"

#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/sync/YERWLock.h"
#include "gui/widgets/YSplitter.h"

namespace
{
// Keeps a category tree and its item lists in step. AddItem turns a path into tree nodes plus a
// flat entry that points to its node. Actualise filters the entries by the tree's current node,
// fills both lists and records in m_shownEntries which entry each row stands for; reading the
// selection goes back from row to entry to id. Items are added before Initialize, which chooses
// between the splitter and the single list by whether the root has children.
constexpr uint8_t kStandardTextStyle = 24;
} // namespace

YStringListBoxWithTree::YStringListBoxWithTree(YControl* parent, const YString& id,
                                               const YString& rootCaption)
    : YContainer(parent, id)
{
    // The tree and the list side by side in the two columns of a splitter, whose bar the user drags.
    Splitter = new YSplitter(this, YString("splitter"), false);
    Splitter->SetGridSize({2, 1});
    SetClientControl(Splitter);

    Tree = new YTreeControl(Splitter, YString("tree"));
    YTreeControlItem* root = Tree->CreateRoot();
    root->Content = YContent(rootCaption, kStandardTextStyle);
    Tree->Flags.Set(ShowRoot);
    Tree->MinimalClientSize = {200, 200};
    Tree->OnSelect.AddHandler(this, &YStringListBoxWithTree::OnTreeSelect);

    List = new YStringListBox(Splitter, YString("list"));
    // Actualise uses Items of both lists without a null test, so the item lists are set up here.
    List->EnsureItemList();
    List->MinimalClientSize = {200, 200};

    // A child of this control and not of the splitter, so Initialize can hide the splitter with
    // its tree and list and still show this one.
    SingleList = new YStringListBox(this, YString("listsingle"));
    SingleList->EnsureItemList();
    SingleList->MinimalClientSize = {300, 200};

    Splitter->SetControl({0, 0}, Tree);
    Splitter->SetControl({1, 0}, List);
}

YStringListBoxWithTree::~YStringListBoxWithTree() = default;

void YStringListBoxWithTree::AddItem(YStringList& path, uint64_t id)
{
    if (path.IsEmpty())
        return;
    const YString name = path[path.GetCount() - 1];
    path.RemoveAt(path.GetCount() - 1);
    YTreeControlItem* parent = Tree->GetRoot();
    const YString key = path.Join(YString("#"));
    // With no levels left the key is empty and the entry stays on the root.
    if (!key.IsEmpty())
    {
        const int32_t known = CategoryIndex.Find(key);
        if (known >= 0)
            parent = m_categories[size_t(known)];
        else
        {
            // Only a new path walks its levels, creating the ones still missing.
            YString partial;
            // For the levels A, B, C with only A known, partial grows through A, A#B and A#B#C:
            // the first lookup moves parent to A, the other two each create a node below the one
            // before.
            for (const YString& level : path)
            {
                if (!partial.IsEmpty())
                    partial += "#";
                partial += level;
                const int32_t found = CategoryIndex.Find(partial);
                if (found >= 0)
                {
                    parent = m_categories[size_t(found)];
                    continue;
                }
                auto* node = new YTreeControlItem(YContent(level, kStandardTextStyle));
                parent->AppendChild(node);
                // The size before push_back is the slot the new node is about to take; inserting
                // after the push would store an index one too high.
                CategoryIndex.Insert(partial, int32_t(m_categories.size()));
                m_categories.push_back(node);
                parent = node;
            }
        }
    }
    Entries.Add(YEntry{parent, name, id});
}

void YStringListBoxWithTree::AddItem(const YString& text, const YString& separator, uint64_t id)
{
    YStringList path;
    text.Split(separator, path);
    AddItem(path, id);
}

void YStringListBoxWithTree::SetSelectedItem(uint64_t id)
{
    const YEntry* entry = nullptr;
    for (const YEntry& e : Entries)
        if (e.id == id)
        {
            entry = &e;
            break;
        }
    if (entry == nullptr)
        YThrow(YString("Unknown item to set."), 0);
    const YString name = entry->name;
    // The category must be current before Actualise, which picks the rows by it, and the rows must
    // exist before they are searched by name. No selection event comes from this call, so the
    // rebuild is made directly.
    Tree->SetSelectedItem(entry->category, false);
    Actualise();
    for (YStringListBox* list : {List, SingleList})
    {
        const int32_t row = list->FindItemByText(name);
        if (row >= 0)
            list->SetCurrentItem(row, false);
    }
}

YStringListBox* YStringListBoxWithTree::GetShownList()
{
    // Both lists hold the same rows, but each has its own current row, so the selection has to be
    // read from the one the user sees.
    return SingleList->IsVisibleOnScreen() ? SingleList : List;
}

int32_t YStringListBoxWithTree::EntryOfRow(int32_t row) const
{
    // Row numbers match m_shownEntries only because Actualise fills both in the same order; rows
    // changed elsewhere would map to the wrong entry.
    if (row < 0 || size_t(row) >= m_shownEntries.size())
        return -1;
    return m_shownEntries[size_t(row)];
}

uint64_t YStringListBoxWithTree::GetSelectedItem()
{
    YStringListBox* list = GetShownList();
    const int32_t row = list->GetCurrentItem();
    if (!list->IsValidIndex(row))
        return 0;
    const int32_t entry = EntryOfRow(row);
    return entry >= 0 ? Entries[entry].id : 0;
}

// An int32 value is kept as the 32 bits of the id, so that negative values come back as they went in.
void YStringListBoxWithTree::AddItem(const YString& text, const YString& separator, int32_t value)
{
    // The step through uint32_t stops sign extension: -1 is stored as 4294967295, with the upper
    // 32 bits zero.
    AddItem(text, separator, uint64_t(uint32_t(value)));
}

void YStringListBoxWithTree::SetCurrentValue(int32_t value)
{
    // Ids are compared on all 64 bits, so this conversion must stay the same as in AddItem.
    SetSelectedItem(uint64_t(uint32_t(value)));
}

int32_t YStringListBoxWithTree::GetCurrentValue()
{
    // Takes the low 32 bits, so 4294967295 comes back as -1. A 0 can be an entry's own value or
    // mean that no row is current.
    return int32_t(uint32_t(GetSelectedItem()));
}

void YStringListBoxWithTree::Initialize()
{
    const bool categories = !Tree->GetRoot()->Children.IsEmpty();
    Splitter->SetVisible(categories);
    SingleList->SetVisible(!categories);
    SetClientControl(categories ? static_cast<YControl*>(Splitter) : SingleList);
    Actualise();
    YControl::Initialize();
}

void YStringListBoxWithTree::Actualise()
{
    const YTreeControlItem* current = Tree->GetSelectedItem();
    m_shownEntries.clear();
    // Only entries directly in the current category match; an item under A#B does not show while A
    // is current.
    for (int32_t i = 0; i < Entries.GetCount(); ++i)
        if (current != nullptr && Entries[i].category == current)
            m_shownEntries.push_back(i);
    // Each list keeps rows of its own; both show the same entries in the same order.
    for (YStringListBox* list : {List, SingleList})
    {
        {
            // The inner block ends the write lock before the list's own Actualise runs.
            YControlLocker locker(list, YERWLock::ModeWrite);
            list->Items->Clear(false, false);
            for (int32_t entry : m_shownEntries)
                list->Items->Add(
                    new YStringListBoxItem(Entries[entry].name, YItemEnabled | YItemHasCheckBox));
        }
        list->Actualise();
    }
}

void YStringListBoxWithTree::OnTreeSelect(YOnNotifyParams* /*params*/)
{
    Actualise();
}

YStringListBoxWithTreeWindow::YStringListBoxWithTreeWindow(const YString& id, const YString& title,
                                                           const YString& rootCaption)
    : YStringListBoxWithTree(nullptr, id, rootCaption)
{
    InitWindow(nullptr, title, 1, {0, 0}, {1, 1}, false);
    Flags.Clear(SaveSubcontrolState);
    SetCaptionButtons(uint8_t(CaptionButtonFlags & ~8u));
    // Which list is on screen is settled only in Initialize, so both get the handler.
    List->OnDoubleClick.AddHandler(this, &YStringListBoxWithTreeWindow::OnListDoubleClick);
    SingleList->OnDoubleClick.AddHandler(this, &YStringListBoxWithTreeWindow::OnListDoubleClick);
    YDialogButtons::Create(Buttons, this, true);
}

YStringListBoxWithTreeWindow::~YStringListBoxWithTreeWindow() = default;

void YStringListBoxWithTreeWindow::OnListDoubleClick(YOnClickParams* /*params*/)
{
    YStringListBox* list = GetShownList();
    if (list->IsValidIndex(list->GetCurrentItem()))
        CloseWindow(1);
}
