// Tests of the generic parameter panel's arrangement: the scroller and the switch layout, the side areas,
// caption switches, action buttons, groups (icon, top level, horizontal, joined chains that collapse
// together and keep their state), the tab set's margin, the focus after a rebuild, and a picture of a
// panel with side areas, a scroller and caption switches (build/screenshots/plugin-parameters-panel.png).
#include "core/events/YEventProcessor.h"
#include "effectbase/editors/YPluginParameters.h"
#include "effectbase/editors/YPluginParametersTestSupport.h"
#include "graphics/YBitmap.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YScroller.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YStatic.h"
#include "plugin/YPlugin.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using Kind = YPluginParameterDescriptor::Kind;

// A panel in a window of the test style, attached to a block of eight descriptions the case fills.
struct PanelScene
{
    // The initialiser passes the address of `style` to `scope`, which works because `style` is
    // declared first and so is built first. The scope is declared before the window, so the test
    // style is already in place when the window and later the panel are made.
    PanelScene()
        : scope(&style)
    {
        window.MakeWindow();
        // Every description starts as a plain number row, ids P0 to P7 with the range 0 to 1. A
        // case overwrites just the indexes it is about and can rely on the others being ordinary
        // rows.
        for (int i = 0; i < 8; ++i)
            host[i].SetNumber("P", YString("P") + YString::FromInteger(i), "", "", nullptr, 0.0, 1.0, 0.0);
    }
    YTestStyle style;
    YDefaultStyleScope scope;
    YControl window{nullptr, YString("w")};
    // Declared after `window` and therefore destroyed before it, which is why a case detaches its
    // panel before the scene goes out of scope.
    YBlockHost host{8};
    // Storage for enable states. A group's `panel.state` points into this array, so it belongs to
    // the scene: a local of the `describe` step would be gone by the time `check` clicks the
    // switch.
    bool groupFlags[4] = {true, true, true, true};
    // Null until the test body has created the panel. `Control` dereferences it without a test, so
    // the panel has to be assigned before any lookup.
    YPluginParameters* panel = nullptr;

    // The description `i` becomes an unframed group; `extra` flag bits are added (the frame among them).
    void Group(int i, uint32_t extra = 0, bool joined = false)
    {
        // The fourth argument is the group's id, built from the index: `Group(4)` gives "g4",
        // which the collapse case finds again in the attribute "parameterg4Collapsed". No state
        // pointer is passed; the enable-switch case sets `panel.state` itself.
        host[i].SetSwitch(YString("Group ") + YString::FromInteger(i), "", joined,
                          YString("g") + YString::FromInteger(i), nullptr);
        // Clears the frame bit alone and then adds `extra`, so the other flags keep their values
        // and a group has a frame just when the caller passes `FlagFramed`.
        host[i].flags = (uint32_t(host[i].flags) & ~YPluginParameters::FlagFramed) | extra;
    }
    // The block's side-area bits; the split bit is set in a fresh block.
    void Areas(uint32_t bits)
    {
        // The split bit is cleared before `bits` is added, so the order matters: `Areas(0)` gives
        // side areas without a split, while `Areas(BlockSplit)` puts the bit back.
        host.info.flags =
            (host.info.flags & ~YPluginParameters::BlockSplit) | YPluginParameters::BlockSideAreas | bits;
    }
    // Looks up by the index of the description, not by the place on screen. The result is null for
    // a description that has no control of its own, as with a switch placed in a caption.
    YControl* Control(int i) const { return panel->FindControl(i); }
};

// The layout of `owner` that holds `control`; null when none.
YLayout* LayoutHolding(YControl* owner, YControl* control)
{
    // Compares pointers and searches just the layouts directly on `owner`, not those of nested
    // controls, so the caller has to name the right parent. A null result stays null through the
    // `dynamic_cast` of the callers and fails their check without a dereference. The returned
    // pointer is borrowed from the owner's list.
    for (const auto& layout : owner->Layouts)
        for (YControl* held : layout->GetControls())
            if (held == control)
                return layout.get();
    return nullptr;
}

// Returns the first layout of type `T`, or of a class derived from it, since `dynamic_cast`
// accepts both. Null means the control has no such layout, which the framed group's check relies
// on.
template <typename T>
T* LayoutOf(YControl* owner)
{
    for (const auto& layout : owner->Layouts)
        if (auto* found = dynamic_cast<T*>(layout.get()))
            return found;
    return nullptr;
}

// `Act` is a static function with no object to write to, so it records the call in static members.
// These outlive a case, which is why the action case sets `last` back to null before it clicks.
struct PanelActionLog
{
    static void Act(YPluginParameterDescriptor& description, int32_t index)
    {
        last = &description;
        lastIndex = index;
    }
    static inline YPluginParameterDescriptor* last = nullptr;
    static inline int32_t lastIndex = -1;
};

// Collects every index instead of the last one, so that a change reported twice shows up as two
// entries.
class PanelChangeLog : public YEventTarget
{
public:
    void OnChange(YOnPluginParameterChangeParams* params) { indexes.push_back(params->index); }
    std::vector<int32_t> indexes;
};
} // namespace

// Each table row gets a fresh scene. `describe` prepares the block, `SetPlugin` builds the panel
// from it, and `check` inspects the result, so nothing carries over from one row to the next
// except the static members of `PanelActionLog` and the static icon.
TEST(YPluginParametersPanelTest, EachPartOfThePanelIsBuiltFromTheBlockAndTheDescriptions)
{
    struct Case
    {
        const char* feature;
        bool withContainer;
        // Runs when the panel exists but is not yet attached, so it can set options on `s.panel`
        // as well as change the block and its descriptions.
        std::function<void(PanelScene&)> describe;
        // A failed ASSERT inside this function returns from the function alone. The loop then
        // still detaches the panel and goes on to the next row.
        std::function<void(PanelScene&)> check;
    };
    const Case cases[] = {
        {"a panel with container shows its rows in the vertical scroller \"container\"", true,
         [](PanelScene&) {},
         [](PanelScene& s)
         {
             YScroller* scroller = s.panel->GetScroller();
             ASSERT_NE(nullptr, scroller);
             EXPECT_EQ(YString("container"), scroller->Id);
             EXPECT_TRUE(scroller->Flags.Get(Visible));
             EXPECT_FALSE(scroller->GetHorizontalBar()->Flags.Get(Visible));
             // Both containers exist in a panel made with a container, and visibility tells which
             // one is in use. That is why the unused one is looked up and dereferenced here
             // instead of being expected to be null.
             EXPECT_FALSE(YFindById(s.panel, "fillcontainer")->Flags.Get(Visible));
             // The rows are children of the scroller's inner container, not of the scroller
             // itself. Code that adds or looks for rows has to go through `GetContentParent`.
             EXPECT_EQ(scroller->GetContainer(), s.panel->GetContentParent());
             EXPECT_EQ(scroller->GetContainer(), s.Control(0)->Parent);
         }},
        {"the no-scroller bit of the block shows the fill container instead", true,
         [](PanelScene& s) { s.host.info.flags |= YPluginParameters::BlockNoScroller; },
         [](PanelScene& s)
         {
             YControl* fill = YFindById(s.panel, "fillcontainer");
             EXPECT_TRUE(fill->Flags.Get(Visible));
             EXPECT_FALSE(s.panel->GetScroller()->Flags.Get(Visible));
             EXPECT_EQ(fill, s.Control(0)->Parent);
         }},
        {"side areas: rows in \"standard\", \"user\" beside it, \"right\" the client, empty areas hidden",
         false, [](PanelScene& s) { s.Areas(0); },
         [](PanelScene& s)
         {
             YControl* standard = s.panel->GetStandardArea();
             ASSERT_NE(nullptr, standard);
             EXPECT_EQ(YString("standard"), standard->Id);
             EXPECT_EQ(standard, s.Control(0)->Parent);
             EXPECT_EQ(0, standard->LayoutRatio.y);
             YControl* fill = s.panel->GetContentParent();
             EXPECT_EQ(YString("user"), s.panel->GetUserArea()->Id);
             EXPECT_EQ(s.panel->GetRightArea(), fill->ClientControl);
             EXPECT_NE(nullptr, dynamic_cast<YLayoutLeft*>(LayoutHolding(fill, s.panel->GetUserArea())));
             EXPECT_FALSE(s.panel->GetUserArea()->Flags.Get(Visible));
             EXPECT_FALSE(s.panel->GetRightArea()->Flags.Get(Visible));
             // The DSP object's own control in the user area shows it.
             new YButton(s.panel->GetUserArea(), "own");
             // The areas are judged again after the button was added: the user area now has a
             // child and is shown, while the right area is still empty and stays hidden.
             s.panel->UpdateSideAreas();
             EXPECT_TRUE(s.panel->GetUserArea()->Flags.Get(Visible));
             EXPECT_FALSE(s.panel->GetRightArea()->Flags.Get(Visible));
         }},
        {"vertical side areas: \"right\" at the right, \"standard\" over \"user\"", false,
         [](PanelScene& s) { s.Areas(YPluginParameters::BlockVertical); },
         [](PanelScene& s)
         {
             YControl* fill = s.panel->GetContentParent();
             EXPECT_NE(nullptr, dynamic_cast<YLayoutRight*>(LayoutHolding(fill, s.panel->GetRightArea())));
             YLayout* column = LayoutHolding(fill, s.panel->GetStandardArea());
             EXPECT_NE(nullptr, dynamic_cast<YLayoutVertical*>(column));
             // Comparing the layout objects proves that one column holds both areas. Two separate
             // vertical layouts would pass the cast above but fail here.
             EXPECT_EQ(column, LayoutHolding(fill, s.panel->GetUserArea()));
         }},
        {"split side areas with sliders: \"left\" (standard over user) and \"right\" side by side", false,
         [](PanelScene& s) { s.Areas(YPluginParameters::BlockSplit); },
         [](PanelScene& s)
         {
             // In the split arrangement `left` is a control around the two areas. They are its
             // children and no longer children of the content parent, so their `Parent` is checked
             // here.
             YControl* left = YFindById(s.panel, "left");
             ASSERT_NE(nullptr, left);
             EXPECT_EQ(left, s.panel->GetStandardArea()->Parent);
             EXPECT_EQ(left, s.panel->GetUserArea()->Parent);
             EXPECT_TRUE(left->Flags.Get(RatioFromMinimalSize));
             EXPECT_NE(nullptr, dynamic_cast<YLayoutHorizontal*>(
                                    LayoutHolding(s.panel->GetContentParent(), s.panel->GetRightArea())));
         }},
        {"the single-area option: one \"standard\" area and no side areas", false,
         [](PanelScene& s)
         {
             // The block still asks for side areas, so the case shows that the panel's own option
             // wins over the block's flags.
             s.Areas(0);
             s.panel->Flags.Set(YPluginParameters::OptionSingleArea);
         },
         [](PanelScene& s)
         {
             EXPECT_EQ(YString("standard"), s.panel->GetStandardArea()->Id);
             EXPECT_EQ(nullptr, s.panel->GetUserArea());
             EXPECT_EQ(nullptr, s.panel->GetRightArea());
             // The search by id also rules out an area that was built but is merely not reported
             // by `GetUserArea`.
             EXPECT_EQ(nullptr, YFindById(s.panel, "user"));
         }},
        {"an on/off caption switch goes into the framed group before it and switches its value", false,
         [](PanelScene& s)
         {
             s.Group(0, YPluginParameters::FlagFramed);
             s.host[1].SetBool("Bypass", "Bypass", "Skips it", false);
             s.host[1].boolean.captionSwitch = true;
         },
         [](PanelScene& s)
         {
             // The switch is a caption button and not a row, so its index has no control.
             // `FindCaptionSwitch` is the way to reach it by the same index.
             EXPECT_EQ(nullptr, s.Control(1));
             YCaptionButton* captionSwitch = s.panel->FindCaptionSwitch(1);
             ASSERT_NE(nullptr, captionSwitch);
             EXPECT_EQ(s.Control(0), captionSwitch->owner);
             EXPECT_EQ(YString("Bypass"), captionSwitch->id);
             EXPECT_EQ(YString("Skips it"), captionSwitch->help);
             PanelChangeLog log;
             s.panel->OnParameterChange.AddHandler(&log, &PanelChangeLog::OnChange);
             captionSwitch->Click(nullptr, true);
             EXPECT_TRUE(s.host[1].boolean.value);
             // The whole vector is compared: a single click has to report index 1 exactly once.
             EXPECT_EQ(std::vector<int32_t>{1}, log.indexes);
         }},
        {"without a framed group before it a caption switch is a check box row", false,
         [](PanelScene& s)
         {
             // No frame bit is passed, so a group does stand before the switch but not a framed
             // one. The description then falls back to a check box found under its ordinary index
             // 1.
             s.Group(0);
             s.host[1].SetBool("Bypass", "Bypass", "", false);
             s.host[1].boolean.captionSwitch = true;
         },
         [](PanelScene& s)
         {
             EXPECT_EQ(nullptr, s.panel->FindCaptionSwitch(1));
             EXPECT_NE(nullptr, dynamic_cast<YCheckBox*>(s.Control(1)));
         }},
        {"an action button calls the action function with its parameter index", false,
         [](PanelScene& s)
         {
             s.host[2].kind = Kind::Action;
             s.host[2].name = "Learn";
             s.host[2].action = &PanelActionLog::Act;
         },
         [](PanelScene& s)
         {
             auto* button = dynamic_cast<YButton*>(s.Control(2));
             ASSERT_NE(nullptr, button);
             // The id is made from the description's index, here 2, and not from its name "Learn".
             EXPECT_EQ(YString("Button2"), button->Id);
             PanelActionLog::last = nullptr;
             button->Click(0, 0);
             // Pending events are processed before the checks, so the action is also seen when the
             // click reaches it through the event queue.
             YEventProcessor::GetGlobal().ProcessEvents();
             // The pointers are compared: the action has to receive the host's own description and
             // not a copy of it.
             EXPECT_EQ(&s.host[2], PanelActionLog::last);
             EXPECT_EQ(2, PanelActionLog::lastIndex);
         }},
        {"a group's icon stands at its right", false,
         [](PanelScene& s)
         {
             // The description keeps the address of the bitmap, which is still needed after this
             // function has returned. `static` keeps it alive that long.
             static YBitmap icon(YVector2DT<int>{12, 12});
             s.Group(0);
             s.host[0].panel.icon = &icon;
         },
         [](PanelScene& s)
         {
             YControl* icon = YFindById(s.Control(0), "icon");
             ASSERT_NE(nullptr, icon);
             EXPECT_NE(nullptr, dynamic_cast<YLayoutRight*>(LayoutHolding(s.Control(0), icon)));
         }},
        {"bit 20: the groups after a horizontal group stand in it, side by side", false,
         [](PanelScene& s)
         {
             s.Group(0, YPluginParameters::FlagHorizontal);
             s.Group(2);
             s.Group(3, 0, true);
         },
         [](PanelScene& s)
         {
             EXPECT_EQ(s.Control(0), s.Control(2)->Parent);
             // Two layouts are at work: group 2 is held by a top layout inside group 0, while
             // group 0 itself is held by a horizontal layout of the standard area.
             YLayout* row = LayoutHolding(s.Control(0), s.Control(2));
             EXPECT_NE(nullptr, dynamic_cast<YLayoutTop*>(row));
             EXPECT_NE(nullptr, dynamic_cast<YLayoutHorizontal*>(
                                    LayoutHolding(s.panel->GetStandardArea(), s.Control(0))));
         }},
        {"the top-level flag takes a group back out of the horizontal group before it", false,
         [](PanelScene& s)
         {
             s.Group(0, YPluginParameters::FlagHorizontal);
             s.Group(2);
             s.host[2].panel.topLevel = true;
         },
         [](PanelScene& s) { EXPECT_EQ(s.panel->GetStandardArea(), s.Control(2)->Parent); }},
        {"joined groups collapse together, write bit 23 back and keep an 8-pixel band", false,
         [](PanelScene& s)
         {
             s.Group(0, YPluginParameters::FlagCollapsable | YPluginParameters::FlagFramed);
             s.Group(2, YPluginParameters::FlagCollapsable, true);
             s.Group(4, YPluginParameters::FlagCollapsable, true);
         },
         [](PanelScene& s)
         {
             // The links form a ring, 0 to 2 to 4 and back to 0, so a change that starts at any
             // member can reach the rest. The case collapses from the middle group and expands
             // from the first one to cover both.
             EXPECT_EQ(s.Control(2), s.Control(0)->CollapseLink);
             EXPECT_EQ(s.Control(4), s.Control(2)->CollapseLink);
             EXPECT_EQ(s.Control(0), s.Control(4)->CollapseLink);
             auto* band = LayoutOf<YLayoutOccupyBorder>(s.Control(2));
             ASSERT_NE(nullptr, band);
             // The band is at the left of a joined group without a frame; the other three sides
             // have to be zero.
             EXPECT_EQ(8, band->left);
             EXPECT_EQ(0, band->top + band->right + band->bottom);
             EXPECT_EQ(nullptr, LayoutOf<YLayoutOccupyBorder>(s.Control(0))) << "a framed group has none";
             s.Control(2)->SetCollapsed(true);
             for (int i : {0, 2, 4})
             {
                 EXPECT_TRUE(s.Control(i)->IsCollapsed()) << i;
                 // The state is written into each description's flags and not just into the
                 // control, so it is there for storing and for the next build.
                 EXPECT_TRUE(s.host[i].HasFlag(YPluginParameters::FlagCollapsed)) << i;
             }
             // The collapsed state is what the group stores.
             YXmlItem item("Settings");
             YPlugin::StoreParameter(item, s.host[4], false);
             // The attribute name is put together from "parameter", the group's id "g4" and
             // "Collapsed".
             EXPECT_EQ(YString("1"), item.GetAttribute("parameterg4Collapsed", YString()));
             // Expanding the first group has to clear the bit in the last description as well,
             // which again needs the links to carry the change through the chain.
             s.Control(0)->SetCollapsed(false);
             EXPECT_FALSE(s.host[4].HasFlag(YPluginParameters::FlagCollapsed));
         }},
        {"a stored collapsed state collapses the group at the next build", false,
         [](PanelScene& s)
         {
             // The flag is in the description before the panel is attached. Group 2 is not joined
             // to group 0, so it has to stay open.
             s.Group(0, YPluginParameters::FlagCollapsable | YPluginParameters::FlagCollapsed);
             s.Group(2);
         },
         [](PanelScene& s)
         {
             EXPECT_TRUE(s.Control(0)->IsCollapsed());
             EXPECT_FALSE(s.Control(2)->IsCollapsed());
         }},
        {"the collapsable-groups option makes every group collapsable", false,
         [](PanelScene& s)
         {
             s.Group(0);
             // The group was described without `FlagCollapsable`, so the control's property can
             // come from this option alone.
             s.panel->Flags.Set(YPluginParameters::OptionCollapsableGroups);
         },
         [](PanelScene& s) { EXPECT_TRUE(s.Control(0)->Flags.Get(Collapsable)); }},
        {"a group's enable switch carries the group as its link and the style's enable icon", false,
         [](PanelScene& s)
         {
             s.Group(0);
             s.host[0].panel.state = &s.groupFlags[0];
         },
         [](PanelScene& s)
         {
             YControl* group = s.Control(0);
             // Asserted and not just expected, because the next line takes element 0 of the list.
             ASSERT_EQ(1u, group->CaptionButtons.size());
             YCaptionButton& enable = *group->CaptionButtons[0];
             EXPECT_EQ(YString("enable"), enable.id);
             EXPECT_EQ(int32_t(YContentData::ImageStdIcon), enable.content.GetData().imageKind);
             EXPECT_EQ(52, enable.content.GetData().image.id);
             YTagBase* link = enable.tags.Find(YPluginParameters::ParameterLinkTag);
             ASSERT_NE(nullptr, link);
             // The tag holds the address of the group control as an integer, so the comparison
             // converts the pointer in the same way.
             EXPECT_EQ(reinterpret_cast<intptr_t>(group), intptr_t(link->GetValue()));
             enable.Click(nullptr, false);
             // The click writes through `panel.state` into the scene's array, where the value
             // started as true, and the group's content is disabled along with it.
             EXPECT_FALSE(s.groupFlags[0]);
             EXPECT_FALSE(group->Flags.Get(ContentEnabled));
         }},
        {"a tab set keeps an 8-pixel band above itself", false,
         [](PanelScene& s) { s.host[1].SetPanelMarker("Filter"); },
         [](PanelScene& s)
         {
             // The marker is description 1, so row P0 stands before the tab set. The band is found
             // among the layouts of the standard area, at its top.
             auto* band = LayoutOf<YLayoutOccupyBorder>(s.panel->GetStandardArea());
             ASSERT_NE(nullptr, band);
             EXPECT_EQ(8, band->top);
             EXPECT_EQ(0, band->left + band->right + band->bottom);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.feature);
        PanelScene scene;
        scene.panel = new YPluginParameters(&scene.window, "MainPluginParameters", false, c.withContainer);
        c.describe(scene);
        // The panel is built from the block during this call, so `describe` has to be finished by
        // now.
        scene.panel->SetPlugin(&scene.host, false);
        c.check(scene);
        // Detaches while block and panel both exist; the scene destroys `host` before `window`.
        scene.panel->SetPlugin(nullptr, false);
    }
}

TEST(YPluginParametersPanelTest, AFocusOnARemovedRowGoesToTheControlBeforeTheRows)
{
    PanelScene scene;
    // Created before the panel, so it comes ahead of the rows and is the control that the focus is
    // expected to fall back to.
    auto* before = new YButton(&scene.window, "before");
    scene.panel = new YPluginParameters(&scene.window, "MainPluginParameters", false, false);
    scene.panel->SetPlugin(&scene.host, false);
    YControl* row = scene.Control(3);
    ASSERT_NE(nullptr, row);
    row->SetFocus();
    ASSERT_TRUE(row->HasFocus());

    // Two descriptions give the indexes 0 and 1, so the focused row with index 3 has no
    // counterpart in the new block.
    YBlockHost other(2);
    other[0].SetNumber("Q", "Q0", "", "", nullptr, 0.0, 1.0, 0.0);
    other[1].SetNumber("Q", "Q1", "", "", nullptr, 0.0, 1.0, 0.0);
    // The second block replaces the first without a detach in between. The old rows are removed
    // here, so `row` must not be used after this call.
    scene.panel->SetPlugin(&other, false);
    EXPECT_TRUE(before->HasFocus());
    EXPECT_EQ(scene.window.NextInFocusChain != nullptr, true) << "the window's focus ring was made again";
    // `other` is declared after `scene` and is destroyed first, so the panel has to let go of it
    // here.
    scene.panel->SetPlugin(nullptr, false);
}

TEST(YPluginParametersPanelTest, APanelWithSideAreasAScrollerAndCaptionSwitchesIsPainted)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    YBlockHost host(12);
    // One group starts enabled and the other disabled. The descriptions take the addresses of
    // these flags, so the array has to outlive the attachment.
    bool on[2] = {true, false};
    host.info.flags = (host.info.flags & ~YPluginParameters::BlockSplit) | YPluginParameters::BlockSideAreas;
    host[0].SetSwitch("Filter", "", false, "Filter", &on[0]);
    host[1].SetBool("Bypass", "Bypass", "", false);
    host[1].boolean.captionSwitch = true;
    host[2].SetBool("Solo", "Solo", "", true);
    // Solo comes after another caption switch and not directly after the group's description, yet
    // it too has to end up in a caption.
    host[2].boolean.captionSwitch = true;
    host[3].SetNumber("Cutoff", "Cutoff", "", "", nullptr, 0.0, 1.0, 0.25);
    host[4].SetNumber("Resonance", "Resonance", "", "", nullptr, 0.0, 1.0, 0.5);
    host[5].SetInteger("Steps", "Steps", "", 1, 16, 4, "", nullptr);
    host[5].integer.showAsSwitcher = true;
    host[6].SetSwitch("Envelope", "", false, "Envelope", &on[1]);
    host[7].SetBool("Retrigger", "Retrigger", "", true);
    host[7].boolean.captionSwitch = true;
    // The offset of 7 makes the names and defaults start at one: index 8 is Stage 1 with id S8 and
    // default 0.1, index 11 is Stage 4 with id S11 and default 0.4.
    for (int i = 8; i < 12; ++i)
        host[i].SetNumber(YString("Stage ") + YString::FromInteger(i - 7),
                          YString("S") + YString::FromInteger(i), "", "", nullptr, 0.0, 1.0, 0.1 * (i - 7));
    std::unique_ptr<YWindow> window = gui.MakeWindow({0, 0}, {560, 300});
    auto* panel = new YPluginParameters(window.get(), "MainPluginParameters", false, true);
    window->SetClientControl(panel);
    // Which areas exist depends on the block's flags, so `GetUserArea` and `GetRightArea` are used
    // after the attachment.
    panel->SetPlugin(&host, false);
    // The DSP object's own controls in its two areas.
    auto* own = new YButton(panel->GetUserArea(), "own", YContent(YString("Analyse"), 24));
    (new YLayoutTop(panel->GetUserArea()))->AddControl(own);
    auto* note = new YStatic(panel->GetRightArea(), "note", YContent(YString("Right area"), 24));
    (new YLayoutTop(panel->GetRightArea()))->AddControl(note);
    // Empty areas are hidden, so this call comes after both controls were added and before the
    // window is laid out. Otherwise the areas could be left out of the layout and the picture.
    panel->UpdateSideAreas();
    window->LayoutWindow();
    window->ShowWindow();
    const YBitmap shot = YShootDialog(gui, *window, "plugin-parameters-panel");

    // The rows overflow the window: the scroller shows its vertical bar.
    YScroller* scroller = panel->GetScroller();
    ASSERT_NE(nullptr, scroller);
    EXPECT_TRUE(scroller->Flags.Get(Visible));
    EXPECT_TRUE(scroller->GetVerticalBar()->Flags.Get(Visible));
    // Both side areas are shown: the user area in the left column under the rows, the right area beside
    // them; the caption switches stand in their groups' captions.
    EXPECT_TRUE(own->IsVisibleOnScreen());
    EXPECT_TRUE(note->IsVisibleOnScreen());
    // Index 11 is the last row, so being below it means being below all the rows of the standard
    // area.
    EXPECT_GT(own->GetWindowRect().top, panel->FindControl(11)->GetWindowRect().bottom);
    EXPECT_GT(note->GetWindowRect().left, panel->FindControl(3)->GetWindowRect().right);
    for (int i : {1, 2, 7})
    {
        YCaptionButton* captionSwitch = panel->FindCaptionSwitch(i);
        ASSERT_NE(nullptr, captionSwitch) << i;
        // `shownButton` is dereferenced next, so a switch that exists but is not shown ends the
        // test here.
        ASSERT_NE(nullptr, captionSwitch->shownButton) << i;
        const YRectT<int> button = captionSwitch->shownButton->GetWindowRect();
        const YRectT<int> group = captionSwitch->owner->GetWindowRect();
        EXPECT_GE(button.top, group.top) << i;
        // A button counts as standing in the caption when it lies within the first 40 pixels of
        // its group: for a group whose top is at 100, the button's bottom has to be less than 140.
        EXPECT_LT(button.bottom, group.top + 40) << i;
    }
    // The picture is not one colour: the rows, frames and captions were painted.
    const YColor corner = shot.GetPixels()[0];
    int different = 0;
    for (int i = 0; i < shot.GetWidth() * shot.GetHeight(); ++i)
        different += shot.GetPixels()[i] != corner ? 1 : 0;
    // More than a twentieth of the pixels have to differ from the top left one. For a picture of
    // 560 by 300 that means more than 8400 of 168000.
    EXPECT_GT(different, shot.GetWidth() * shot.GetHeight() / 20);
    panel->SetPlugin(nullptr, false);
}
