// The product's editor and its host through the built library, in every format: every change a person
// makes in the editor reaches the host (a drag as one gesture, a switch, Random, a preset), opening the
// editor announces nothing, and no key leaves the editor dead. The host's changes have a file of their
// own (YEditorHostChangesXvfbTest.cpp); the formats are instantiated here for both. Needs an X display
// (label x11).
#include "formats/YEditorHostXvfbFixture.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace YEditorHostXvfb;

TEST_P(YEditorHostXvfbTest, EveryEditOfThePersonReachesTheHostAndOpeningAnnouncesNothing)
{
    m_processing = false;
    // Opening, laying out and painting the editor set and announce nothing.
    for (const HostCall& call : m_host->Take())
        ADD_FAILURE() << "opening the editor sent " << call.kind << " " << call.index;

    // A drag on Dry/wet: one gesture, with every value between its begin and its end.
    std::vector<double> before = Values();
    Drag(Control("Depth"), 40, 5);
    std::vector<HostCall> calls = m_host->Take();
    const std::set<int32_t> dragged = ExpectAnnounced(before, calls, "drag");
    ASSERT_EQ(1u, dragged.size());
    const int32_t dryWet = *dragged.begin();
    const std::string name = m_host->Name(dryWet);
    EXPECT_EQ("Dry/wet", name.substr(name.size() - std::min<size_t>(name.size(), 7)));
    EXPECT_LT(m_host->Get(dryWet), 0.95);
    EXPECT_EQ(1,
              std::count_if(calls.begin(), calls.end(), [](const HostCall& c) { return c.kind == "begin"; }));
    EXPECT_GE(std::count_if(calls.begin(), calls.end(), [](const HostCall& c) { return c.kind == "edit"; }),
              3)
        << "a drag in five steps sends its values as it goes";

    // A switch, the top bar's Random and the preset bar's next preset.
    const struct
    {
        const char* id;
        size_t least;
    } clicks[] = {{"Clipping", 1}, {"random", 2}, {"PresetNext", 2}};
    for (const auto& click : clicks)
    {
        const ControlRect control = Control(click.id);
        ASSERT_GT(control.width, 0) << "no " << click.id << " in the geometry";
        before = Values();
        Click(control);
        const std::set<int32_t> changed = ExpectAnnounced(before, m_host->Take(), click.id);
        EXPECT_GE(changed.size(), click.least) << click.id;
    }
}

TEST_P(YEditorHostXvfbTest, KeysLeaveTheEditorWorking)
{
    m_processing = false;
    // Keys the host offers are not taken: the host keeps its shortcuts.
    EXPECT_FALSE(m_host->OfferKey());
    // Keys typed over the editor: Escape first (the key that closed the editor under its host), then
    // other keys, Escape again.
    const ControlRect dryWet = Control("Depth");
    m_window->Pointer(m_width / 2, m_height / 2, 0);
    for (KeySym key : {XK_Escape, XK_Tab, XK_a, XK_Left, XK_Return, XK_space, XK_Escape})
    {
        m_window->Type(key);
        Run(2);
    }
    Run(4);
    m_host->Take();
    // A drag afterwards still changes Dry/wet and reaches the host as one gesture.
    const std::vector<double> before = Values();
    Drag(dryWet, 40, 4);
    const std::set<int32_t> changed = ExpectAnnounced(before, m_host->Take(), "drag after keys");
    ASSERT_EQ(1u, changed.size());
    EXPECT_LT(m_host->Get(*changed.begin()), 0.95);
}

INSTANTIATE_TEST_SUITE_P(Formats, YEditorHostXvfbTest, testing::Values("vst2", "vst3", "au", "aax"),
                         [](const testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param); });
} // namespace
