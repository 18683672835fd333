// Tests of copying a modulator to the clipboard and pasting it into another.
#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/YStoreContext.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YLFO.h"
#include "presets/YPresetTestSupport.h"
#include "text/streams/YBuffer.h"

#include <gtest/gtest.h>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The modulator's record (targets and enabled state included) as compact text.
std::string Record(Adapter::YLFO& m)
{
    // Comparing the stored text covers whatever Store writes, so the tests need no list of fields
    // to compare.
    YXmlItem item("Modulator");
    YStoreContext context{1, &item};
    m.Store(context, true);
    return YCompactXml(item);
}

class YLFOClipboardTest : public YConfiguredPluginTest
{
protected:
    void SetUp() override
    {
        // The clipboard is reached through a static accessor and can still hold another test's
        // data. The first paste of the second test relies on finding it empty.
        YClipboard::GetBackend().Clear();
        YConfiguredPluginTest::SetUp();
    }
    Adapter::YLFO& LFO(int index) { return *Plugin().LFOs[index]; }
};
} // namespace

TEST_F(YLFOClipboardTest, APastedModulatorReproducesTheCopiedOne)
{
    Adapter::YLFO& source = LFO(0);
    source.Enabled.boolean.value = true;
    source.Mode = Adapter::YLFOMode::Random;
    source.Frequency.number.value = 0.37;
    source.RandomMode = Adapter::YLFORandomMode::Steps;
    source.PitchShiftSemitones.integer.value = 5;
    // The first target is bound through the plugin's parameter, the second below is given by name
    // alone, so the copy has to carry both kinds.
    Adapter::SetTargetParameter(source.GetFirstTarget(), mix, Plugin());
    source.GetFirstTarget().ParameterEnabled = true;
    source.AddTarget().ParameterName = "Cutoff - Filter - Cutoff";
    source.CopyToClipboard();

    Adapter::YLFO& target = LFO(2);
    // Without this difference the comparison after pasting would pass even if the paste did
    // nothing.
    ASSERT_NE(Record(source), Record(target));
    target.PasteFromClipboard();
    EXPECT_EQ(Record(source), Record(target));
    EXPECT_TRUE(target.IsEnabled());
    EXPECT_EQ(2, target.GetTargetCount());
}

TEST_F(YLFOClipboardTest, PastingWithoutModulatorDataChangesNothing)
{
    Adapter::YLFO& m = LFO(1);
    // A mode set by the test makes a reset to defaults during a failed paste visible in the
    // record.
    m.Mode = Adapter::YLFOMode::Pitch;
    const std::string before = Record(m);
    EXPECT_THROW(m.PasteFromClipboard(), YException); // empty clipboard
    YClipboard::SetText("no modulator here");
    EXPECT_THROW(m.PasteFromClipboard(), YException); // other data only
    const char words[] = "plain words";
    // The format is the modulator's own but the content is not. The length leaves out the
    // terminating null: 11 bytes of the array's 12.
    YClipboard::SetData(Adapter::YLFO::ClipboardFormat, YBuffer(words, int32_t(sizeof(words) - 1)));
    EXPECT_THROW(m.PasteFromClipboard(), YException); // no element in the text
    EXPECT_EQ(before, Record(m));
}
