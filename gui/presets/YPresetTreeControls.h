// YPresetManagerT's folder node, folder tree control and preset list control.
#pragma once

#include "gui/lists/YListBox.h"
#include "gui/lists/YTreeControlT.h"
#include "gui/presets/YPresetListing.h"
#include "presets/YPresetManagerT.h"

#include <memory>
#include <optional>
#include <vector>

// One folder of the store in the preset window's tree: the store root (name empty) or a "Directory"
// element, its sub-folders as owned children sorted by name, and its two captions (the selected one
// bold). The element is not owned.
template <typename T>
class YPresetManagerT<T>::PresetTree
{
public:
    using ChildList = YList<PresetTree, YItemType::Owned>;

    PresetTree() = default;
    PresetTree(const PresetTree&) = delete;
    PresetTree& operator=(const PresetTree&) = delete;

    // The caption the tree paints: the bold one while the row is the selected one.
    YContent GetContent() const
    {
        const std::optional<YContent>& caption = (Flags & YItemSelected) != 0 ? SelectedCaption : Caption;
        return caption.has_value() ? *caption : YContent();
    }
    YString GetIdentifier() const { return Name; }
    void ReadChildren() {}
    bool IsEmpty() const { return Children.IsEmpty(); }
    bool IsOpen() const { return (Flags & YItemOpen) != 0; }
    void SetOpen(bool open) { Flags = open ? uint8_t(Flags | YItemOpen) : uint8_t(Flags & ~YItemOpen); }
    void ResetChildren() {}
    // Appends a child (owned from now on) and links it after the last one.
    PresetTree* AppendChild(PresetTree* child)
    {
        child->Parent = this;
        child->Level = Level + 1;
        child->Next = nullptr;
        child->Previous = Children.IsEmpty() ? nullptr : Children[Children.GetCount() - 1];
        if (child->Previous != nullptr)
            child->Previous->Next = child;
        Children.Add(child);
        return child;
    }
    // Appends `count` new children, linked after the last one in order, and answers the first's index.
    int AppendNewChildren(int count)
    {
        const int first = Children.GetCount();
        // The places are made at once (null until filled); a failed allocation takes back those left.
        Children.GrowTo(first + count);
        int made = first;
        try
        {
            for (; made < first + count; ++made)
            {
                PresetTree* child = new PresetTree();
                Children[made] = child;
                child->Parent = this;
                child->Level = Level + 1;
                child->Previous = made > 0 ? Children[made - 1] : nullptr;
                if (child->Previous != nullptr)
                    child->Previous->Next = child;
            }
        }
        catch (...)
        {
            Children.Truncate(made);
            throw;
        }
        return first;
    }
    // Unlinks and deletes a child of this node.
    void RemoveChild(PresetTree* child)
    {
        const int index = Children.IndexOf(child);
        if (index < 0)
            return;
        if (child->Previous != nullptr)
            child->Previous->Next = child->Next;
        if (child->Next != nullptr)
            child->Next->Previous = child->Previous;
        Children.RemoveAt(index);
    }

    uint8_t Flags = YItemHasCheckBox | YItemOpen | YItemEnabled;
    PresetTree* Parent = nullptr;
    PresetTree* Next = nullptr;
    PresetTree* Previous = nullptr;
    int32_t Level = 0;
    ChildList Children;
    YString Name;
    YXmlItem* Element = nullptr;
    // Made when the captions are filled (a folder tree of hundreds of nodes is built before that).
    std::optional<YContent> Caption;
    std::optional<YContent> SelectedCaption;
};

// The folder tree of a preset window. Besides the tree template it takes a preset dragged from its own
// window's preset list onto a folder (the list's current preset moves to the end of that folder) and,
// in auto-open mode, opens only the clicked folder's branch.
template <typename T>
class YPresetManagerT<T>::PresetTreeControl : public YTreeControlT<PresetTree>
{
public:
    using Base = YTreeControlT<PresetTree>;

    PresetTreeControl(YControl* parent, const YString& id, PresetWindow* owner)
        : Base(parent, id)
        , OwnerWindow(owner)
    {
    }

    // Only a drag from the owner window's preset list is taken: the folder under the pointer becomes the
    // selected node without notification.
    bool DragOver(YControl* source, YVector2DT<int> point) override;
    // Moves the list's current preset into the folder under the pointer and saves the store.
    bool Drop(YControl* source, YVector2DT<int> point) override;
    // After the saved item states, auto-open mode closes every folder again.
    void LoadState(YXmlItem& item) override;

    // Auto-open mode (the template's single-path mode): a click on a folder closes the others.
    void SetAutoOpen(bool on) { this->Flags.Set(SinglePath, on); }
    bool IsAutoOpen() const { return this->Flags.Get(SinglePath); }

    PresetWindow* OwnerWindow;
};

// The preset element a preset list row stands for (not owned).
struct YPresetRowElement : public YObject
{
    YXmlItem* element = nullptr;
};

// The preset list of a preset window: one row per listed preset, its user data the preset element (not
// owned). Its rows can be dragged onto the folder tree.
template <typename T>
class YPresetManagerT<T>::PresetListBox : public YListBox
{
public:
    PresetListBox(YControl* parent, const YString& id, PresetWindow* owner);

    // A drop taken by the tree forgets the pending row move; then the list's own end of drag; then the
    // window shows its listed folder again.
    void DragDropFinished(YControl* target, YVector2DT<int> point, bool accepted) override;

    // A row showing `content` for the preset element, not yet in the list.
    // Its row element is kept by the list (rows refer to it without owning it) until rows are made for
    // the list while it is empty again.
    std::unique_ptr<YListBoxItem> MakePresetRow(const YContent& content, YXmlItem* element)
    {
        if (GetItemCount() == 0 && m_rowElementCount != 0 && !m_makingRows)
            m_rowElementCount = 0;
        m_makingRows = true;
        const size_t chunk = m_rowElementCount / kRowElementChunk;
        if (chunk == m_rowElements.size())
            m_rowElements.push_back(std::make_unique<YPresetRowElement[]>(kRowElementChunk));
        YPresetRowElement& rowElement = m_rowElements[chunk][m_rowElementCount % kRowElementChunk];
        ++m_rowElementCount;
        rowElement.element = element;
        auto row = std::make_unique<YListBoxItem>(content);
        row->userObject = &rowElement;
        row->userObjectKind = 1;
        return row;
    }
    // Appends rows made by MakePresetRow (owned from now on). The list is not actualised: whoever fills
    // it calls Actualise once at the end (a list of thousands of rows would otherwise be laid out again
    // after every row).
    void AddPresetRows(std::vector<std::unique_ptr<YListBoxItem>>& rows)
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        EnsureItemList();
        for (auto& row : rows)
            Items->Add(row.release());
        rows.clear();
        m_makingRows = false;
    }
    // The element of a row; null outside the list.
    YXmlItem* GetElement(int32_t row) const
    {
        if (!IsValidIndex(row) || GetItem(row)->userObject == nullptr)
            return nullptr;
        return static_cast<YPresetRowElement*>(GetItem(row)->userObject)->element;
    }

    PresetWindow* OwnerWindow;

private:
    static constexpr size_t kRowElementChunk = 256;
    // The rows' elements in chunks that never move; the first m_rowElementCount are in use.
    std::vector<std::unique_ptr<YPresetRowElement[]>> m_rowElements;
    size_t m_rowElementCount = 0;
    // Rows are being made for AddPresetRows: the elements in use are not reused before the rows join.
    bool m_makingRows = false;
};
