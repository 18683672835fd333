// YMenuBarT: the menu bar: a strip of overlapping entries that open menus below the bar.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"
#include "gui/controls/YControl.h"
#include "text/YContent.h"

#include <cstdint>

// Set on the bar while one of its menus is shown.
enum YMenuBarFlag : int
{
    MenuBarMenuShown = 88,
};

// What OnMenu carries: the bar, the menu (null for an entry without one) and the chosen row of that
// menu, or the bar's entry when the menu is null.
template <typename TMenu>
struct YOnMenuParamsT
{
    YEventProcessor* processor = nullptr;
    void* sender = nullptr;
    TMenu* menu = nullptr;
    void* item = nullptr;
};

// A plain control (never a window) of entries in display order, neighbours overlapping by the style's
// "menubaroverlapsize". States: idle (no active entry), hot (an entry active) and open (MenusOpen: the
// active entry's menu is shown below it). The bar is its menus' notify control: they report their end
// with a PopupResult message and the bar hides them. Main thread.
template <typename TMenu>
class YMenuBarT : public YControl
{
public:
    // The tag under which a menu keeps the corrector of the entry that points to it: "MbIC".
    static constexpr uint32_t kCorrectorTag = 0x4349624D;

    // One entry: content, menu (may be null), Flags bit 0 owns the menu, bit 1 enabled.
    class Item : public YObject
    {
    public:
        Item(const YContent& content, TMenu* menu, bool ownsMenu, bool enabled);
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;
        // Deletes an owned menu; a menu it does not own forgets the entry.
        ~Item() override;

        YContent Content;
        TMenu* Menu = nullptr;
        uint8_t Flags = 0;
        int32_t Width = 0;
        int32_t Height = 0;
        int32_t UserValueKind = 1;
        YObject* UserValue = nullptr;
        YOnNotifyEvent OnClick;
    };

    // Kept in a menu's tag set: when the menu dies first, its entry's Menu becomes null.
    class ItemCorrector : public YObject
    {
    public:
        explicit ItemCorrector(Item* item)
            : item(item)
        {
        }
        ~ItemCorrector() override
        {
            if (item != nullptr)
                item->Menu = nullptr;
        }
        Item* item;
    };

    using Params = YOnMenuParamsT<TMenu>;
    using MenuEvent = YEvent<Params, YHandlerNoAdditionals>;

    YMenuBarT(YControl* parent, const YString& id);
    ~YMenuBarT() override;

    // Sum of the entries' widths with their side sizes, less the overlaps; the tallest entry.
    YVector2DT<int> GetContentSize() override;
    void Initialize() override;
    // Every entry, the active one last (on top of its neighbours' overlaps).
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    // "link" over an enabled entry.
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    // Paints an entry's content in the bar's state.
    virtual void PaintItemContent(YDrawer& drawer, Item* item, const YRectT<int>& rect);

    // Appends an entry (owned from now on); no repaint.
    void AddItem(Item* item);
    int32_t GetItemCount() const { return Items.GetCount(); }
    // Measures every entry's content at least `height` high.
    void LayoutItems(int32_t height);
    YRectT<int> GetItemRect(int32_t index);
    YRectT<int> GetItemContentRect(int32_t index);
    // The first entry containing the point (control coordinates), -1 when none.
    int32_t GetItemAtPoint(YVector2DT<int> point);
    void SetActiveItem(int32_t index);
    void OpenItemMenu(int32_t index);
    void CloseItemMenu(int32_t index);
    // Shows `menu` as a plain window at (x, y) with `styleSource`'s style and `notify` as its notify control.
    static void ShowMenuAt(TMenu* menu, int32_t x, int32_t y, YControl* styleSource, YControl* notify);

    YList<Item, YItemType::Owned> Items;
    int32_t ActiveItem = -1;
    bool MenusOpen = false;
    MenuEvent OnMenu;

private:
    bool IsEnabledItem(int32_t index) const
    {
        return index >= 0 && index < Items.GetCount() && (Items[index]->Flags & 2) != 0;
    }
};

#include "gui/menus/YMenuBarTImpl.h"
