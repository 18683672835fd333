// Tests of meters and time graphs as data: settings in "Source", readouts, resets and history copies.
#include "effectbase/meters/YMeterBase.h"

#include "YMeterTestSignals.h"
#include "core/YStoreContext.h"
#include "effectbase/meters/YMeterSourceCrest.h"
#include "effectbase/meters/YMeterSourceInterval.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <vector>

// Checks what meters and time graphs keep and report without any control being created. A meter
// passes Store on to its source, whose settings live in a "Source" sub item, and it builds its
// readout from the source's maximum. A time graph sizes the history inside its source and offers
// copies of it, so resizing or resetting the graph changes the source's reading as well.
TEST(YMeterBaseTest, MetersKeepTheirSourcesSettingsInASourceItem)
{
    YMeters::YSourceCrest crest;
    YMeters::YMeterCrest meter(&crest, "Crest");
    YXmlItem item("MCrest");
    YStoreContext store{1, &item};
    meter.Store(store);
    ASSERT_TRUE(item.HasSubItem("Source"));
    // The fallback "absent" tells a missing attribute from a stored "0".
    EXPECT_EQ(item.GetSubItem()->GetAttribute("Prefiltering", "absent"), YString("0"));

    // Loading without a "Source" item leaves the source as it is.
    YXmlItem empty("MCrest");
    YStoreContext loadEmpty{0, &empty};
    meter.Store(loadEmpty);
    EXPECT_FALSE(crest.IsPrefiltering());
    EXPECT_FALSE(empty.HasSubItem("Source"));
    YXmlItem withSource("MCrest");
    withSource.GetOrAddSubItem("Source");
    YStoreContext load{0, &withSource};
    meter.Store(load);
    // The "Source" item has no "Prefiltering" attribute, and loading it still turns prefiltering
    // on: the value assumed on loading differs from the one a new source starts with.
    EXPECT_TRUE(crest.IsPrefiltering());

    YMeters::YSourceWaveform waveform;
    YMeters::YMeterInterval plain(&waveform);
    YXmlItem none("M");
    YStoreContext storeNone{1, &none};
    plain.Store(storeNone);
    EXPECT_EQ(none.GetSubItemCount(), 0);
}

TEST(YMeterBaseTest, ClassicMetersReadOutTheMaximumSinceReset)
{
    YMeterRig rig(1, 1000.0);
    auto* source = rig.Add<YMeters::YSourceSingleValueMaximize>();
    YMeters::YMeterClassic meter(source, "M");
    EXPECT_EQ(meter.GetName(), YString("M"));
    EXPECT_TRUE(meter.TwoColorMode);
    EXPECT_FALSE(meter.ThreeColorMode);
    EXPECT_EQ(meter.UpperBoundary, 8.0 / 9.0);
    const YMeterChannels block({{0.5f, 0.01f}});
    // The louder block comes first, so a readout of the latest value would fail: 20 * log10(0.5) =
    // -6.02 must outlast the 0.01 that follows.
    source->Process(block.Table(), 2, 1);
    const YMeterChannels quiet({{0.01f}});
    source->Process(quiet.Table(), 1, 1);
    EXPECT_EQ(meter.GetReadoutText(), YString("-6.02"));
    EXPECT_EQ(meter.GetValueText(0.01), YString("-40.0"));
    meter.Reset();
    EXPECT_EQ(meter.GetReadoutText(), YString("silence"));
}

TEST(YMeterBaseTest, TimeGraphsSizeAndCopyTheHistories)
{
    YMeterRig rig(1, 1000.0);
    rig.meters.SetSecondsPerPixel(0.001);
    rig.meters.SetStaticMode(false);
    auto* single = rig.Add<YMeters::YSourceSingleValueMaximize>();
    auto* interval = rig.Add<YMeters::YSourceWaveform>();
    YMeters::YTimeGraphSingle graph(single, "Graph");
    YMeters::YTimeGraphInterval band(interval, "Band");
    EXPECT_EQ(graph.DrawMode, 18);
    EXPECT_EQ(graph.Alpha, 0.8f);
    graph.SetLength(4);
    band.SetLength(4);
    const YMeterChannels block({{0.5f, -1.0f}});
    single->Process(block.Table(), 2, 1);
    interval->Process(block.Table(), 2, 1);
    // Shrinking from 4 to 3 keeps the newest values, oldest first: one empty column, then the two
    // samples. In the band 0.5 stands at (0.5 + 1) / 2 = 0.75 and -1.0 at 0.
    graph.SetLength(3);
    band.SetLength(3);
    EXPECT_EQ(std::vector<float>(graph.GetHistoryCopy().begin(), graph.GetHistoryCopy().end()),
              (std::vector<float>{0.0f, 0.5f, 0.0f}));
    EXPECT_EQ(graph.GetHistoryPosition(), 0);
    EXPECT_EQ(band.GetLowerCopy()[2], 0.0f);
    EXPECT_EQ(band.GetUpperCopy()[1], 0.75f);
    graph.Reset();
    EXPECT_EQ(single->GetReading().History[1], 0.0f);
}
