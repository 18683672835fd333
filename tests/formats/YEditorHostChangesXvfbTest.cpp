// The product's editor and its host through the built library, in every format (instantiated in
// YEditorHostXvfbTest.cpp): the editor follows the host's changes and a state the host loads within one
// editor tick, announcing none of them back, and the host's automation does not fight a drag. Needs an X
// display (label x11).
#include "formats/YEditorHostXvfbFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace YEditorHostXvfb;

TEST_P(YEditorHostXvfbTest, TheEditorShowsTheHostsValuesAndLoadsAtItsNextTicks)
{
    // Dry/wet, the first filter's frequency and resonance: value buttons whose bars show their values.
    const struct
    {
        const char* id;
        const char* name;
        double value;
    } rows[] = {{"Depth", "Dry/wet", 0.2}, {"F1", "Frequency", 0.9}, {"Q1", "Resonance", 0.7}};
    auto endsWith = [](const std::string& text, const std::string& end)
    { return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0; };
    std::vector<std::pair<int32_t, double>> changes;
    for (const auto& row : rows)
    {
        int32_t index = -1;
        for (int32_t i = 0; i < m_host->Count() && index < 0; ++i)
            if (endsWith(m_host->Name(i), row.name))
                index = i;
        ASSERT_GE(index, 0) << row.name;
        changes.emplace_back(index, row.value);
    }
    const std::vector<uint32_t> pixels = m_window->Pixels(m_width, m_height);
    // The values and bars before: what a load of the state saved now brings back.
    std::vector<std::pair<double, double>> before;
    for (size_t k = 0; k < changes.size(); ++k)
        before.emplace_back(m_host->Get(changes[k].first), BarShare(pixels, m_width, Control(rows[k].id)));
    const std::vector<uint8_t> state = m_host->SaveState();
    ASSERT_FALSE(state.empty());
    m_host->Take();
    std::vector<ControlRect> controls;
    std::vector<double> values;
    for (const auto& row : rows)
    {
        controls.push_back(Control(row.id));
        values.push_back(row.value);
    }
    // The host's changes come with a block; the editor tick (100 ms) and a paint follow.
    m_host->Process(changes);
    AwaitBars(controls, values);
    const std::vector<uint32_t> after = Picture("follows-host");
    for (size_t k = 0; k < changes.size(); ++k)
    {
        const ControlRect control = Control(rows[k].id);
        ASSERT_GT(control.width, 0) << "no " << rows[k].id << " in " << m_geometryPath << ":\n"
                                    << std::ifstream(m_geometryPath).rdbuf();
        EXPECT_NEAR(rows[k].value, m_host->Get(changes[k].first), 1e-6) << rows[k].name;
        EXPECT_NE(YHost::Region(pixels, m_width, control), YHost::Region(after, m_width, control))
            << rows[k].name;
        EXPECT_NEAR(rows[k].value, BarShare(after, m_width, control), 0.03) << rows[k].name;
    }
    // The host's changes are not announced back.
    for (const HostCall& call : m_host->Take())
        ADD_FAILURE() << "the host's change came back as " << call.kind << " " << call.index;

    // A state the host loads shows within an editor tick too, and is not announced as edits.
    ASSERT_TRUE(m_host->LoadState(state));
    std::vector<double> shares;
    for (const auto& [value, share] : before)
        shares.push_back(share);
    AwaitBars(controls, shares);
    const std::vector<uint32_t> loaded = Picture("follows-host-load");
    for (size_t k = 0; k < changes.size(); ++k)
    {
        const ControlRect control = Control(rows[k].id);
        EXPECT_NEAR(before[size_t(k)].first, m_host->Get(changes[k].first), 1e-6) << rows[k].name;
        EXPECT_NEAR(before[size_t(k)].second, BarShare(loaded, m_width, control), 0.03) << rows[k].name;
    }
    for (const HostCall& call : m_host->Take())
        EXPECT_EQ("values", call.kind) << "the host's load came back as " << call.kind << " " << call.index;
}

TEST_P(YEditorHostXvfbTest, TheHostsAutomationDoesNotFightTheUsersDrag)
{
    m_processing = false;
    const ControlRect dryWet = Control("Depth");
    const std::vector<double> before = Values();
    m_window->Pointer(dryWet.CentreX(), dryWet.CentreY(), 1);
    Run(2);
    m_window->Pointer(dryWet.CentreX(), dryWet.CentreY() + 10, 0);
    Run(4);
    int32_t index = -1;
    const std::vector<double> moved = Values();
    for (size_t k = 0; k < moved.size() && index < 0; ++k)
        if (std::fabs(moved[k] - before[k]) > 1e-6)
            index = int32_t(k);
    ASSERT_GE(index, 0) << "the drag moved nothing";
    // The host plays its automation of the parameter being dragged: refused while the drag lasts.
    m_host->Process({{index, 0.9}});
    Run(4);
    EXPECT_NEAR(moved[size_t(index)], m_host->Get(index), 1e-6);
    m_window->Pointer(dryWet.CentreX(), dryWet.CentreY() + 30, 0);
    Run(4);
    m_window->Pointer(dryWet.CentreX(), dryWet.CentreY() + 30, 2);
    Run(6);
    const double dragged = m_host->Get(index);
    EXPECT_LT(dragged, moved[size_t(index)]);
    // After the drag the host's changes count again.
    m_host->Process({{index, 0.9}});
    Run(2);
    EXPECT_NEAR(0.9, m_host->Get(index), 1e-6);
}
} // namespace
