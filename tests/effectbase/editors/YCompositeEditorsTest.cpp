// Tests of YCompositeEditors: host changes of composites reach their open editors at the next editor timer,
// and edits in an envelope graph, an ADSR editor or a generator editor send the composite's values, through
// one link however often it attaches.
#include "effectbase/editors/YCompositeEditors.h"

#include "effectbase/YEffectTestDSPObject.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "effectbase/editors/graphs/YADSREditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/parameters/ParameterADSRT.h"
#include "gui/graphs/YGraphEditor.h"
#include "plugin/YPluginTestDoubles.h"

#include <gtest/gtest.h>

namespace
{
using DspADSR = ParameterADSRT<ParameterSpecialBase<YADSR>>;
using DspEnvelope = ParameterEnvelopeT<ParameterSpecialBase<YEnvelope>>;
using DspEnvelopeGraph = ParameterEnvelopeT<ParameterSpecialBase<YEnvelopeGraph>>;

// The refresh hook is a plain function pointer without a context argument, so the recorder keeps
// its results in globals. A test using it has to reset the count first.
int g_adsrRefreshes = 0;
void* g_adsrEditor = nullptr;
void RecordADSRRefresh(void* editor)
{
    ++g_adsrRefreshes;
    g_adsrEditor = editor;
}

// A recording plug-in with the composites' editor functions installed.
struct Fixture
{
    // The editor functions are installed before a test registers any composite, and the host is
    // connected so that sent values land in its automation list.
    Fixture()
    {
        YInstallCompositeEditors();
        plugin.adapter = &host;
    }
    // The refresher, the attacher and the hook table are global. Clearing them keeps a hook
    // replaced by one test, such as the ADSR recorder, from being called in the next.
    ~Fixture()
    {
        YSetCompositeEditorRefresher(nullptr);
        YSetCompositeEditorAttacher(nullptr);
        YGetCompositeEditorHooks() = YCompositeEditorHooks();
    }
    // The plug-in holds a pointer to the host, so the host is declared first and destroyed after
    // it.
    YRecordingHost host;
    YCountingPlugin plugin;
    YEffectTestDSPObject dsp;
};
} // namespace

TEST(YCompositeEditorsTest, AHostChangeOfTheADSRReachesItsEditorAfterTheNextEditorTimer)
{
    Fixture f;
    g_adsrRefreshes = 0;
    // The replacement must follow the fixture's construction, which installs the regular
    // functions. As the recorder just stores the address, a plain int can serve as the editor.
    YGetCompositeEditorHooks().refreshADSR = &RecordADSRRefresh;
    DspADSR adsr;
    adsr.dsp = &f.dsp;
    adsr.object = &f.dsp.adsr;
    adsr.owned = false;
    int editorObject = 0;
    void* editor = &editorObject;
    // The parameter gets the address of the editor pointer, not the pointer's value. Setting the
    // local variable to null later therefore acts as closing the editor, with no further call.
    adsr.editorLocation = &editor;
    f.plugin.AddAutomationAdapter(&adsr);
    f.plugin.FinishAutomationAdapters();
    adsr.SetValue(1, false, 0.3); // "Attack"
    // The host change itself must not touch the editor; the refresh waits until OnEditorTimer
    // runs.
    EXPECT_EQ(g_adsrRefreshes, 0);
    f.plugin.OnEditorTimer();
    EXPECT_EQ(g_adsrRefreshes, 1);
    EXPECT_EQ(g_adsrEditor, &editorObject);
    // With the editor closed nothing is queued.
    editor = nullptr;
    adsr.SetValue(1, false, 0.4);
    f.plugin.OnEditorTimer();
    EXPECT_EQ(g_adsrRefreshes, 1);
}

TEST(YCompositeEditorsTest, EnvelopeGraphEditsSendTheCompositeThroughOneLink)
{
    Fixture f;
    YControl holder(nullptr, YString("holder"));
    auto* graphEditor = new YGraphEditor(&holder, YString("graph"));
    YEnvelopeGraph graph;
    graph.AttachData(&f.dsp.curve, false);
    graphEditor->AddGraph(&graph, true);
    DspEnvelope envelope;
    envelope.dsp = &f.dsp;
    envelope.object = &f.dsp.curve;
    envelope.owned = false;
    // Here the graph itself is registered as the editor, unlike the sub-object test below, where
    // the graph editor is.
    void* editor = &graph;
    envelope.editorLocation = &editor;
    f.plugin.AddAutomationAdapter(&envelope);
    f.plugin.FinishAutomationAdapters();
    // Attaching sends every value once; attaching again replaces the handlers rather than adding some.
    envelope.AttachEditor();
    EXPECT_EQ(f.host.automation.size(), size_t(DspEnvelope::Count));
    envelope.AttachEditor();
    // Whatever the second attachment sent is discarded, so the next count comes from the edit
    // alone. Two handlers would give twice Count.
    f.host.automation.clear();
    graph.NotifyChanged();
    EXPECT_EQ(f.host.automation.size(), size_t(DspEnvelope::Count));
    // A closed editor drops the link.
    editor = nullptr;
    // Clearing the pointer does not remove the handlers by itself; AttachEditor has to run again
    // to see the null and drop the link.
    envelope.AttachEditor();
    f.host.automation.clear();
    graph.NotifyChanged();
    EXPECT_TRUE(f.host.automation.empty());
    // The graph is a local declared after the holder and so is destroyed first. Removing it keeps
    // the graph editor from holding a pointer to a destroyed graph.
    graphEditor->RemoveGraph(&graph);
}

TEST(YCompositeEditorsTest, AnEnvelopeGraphSubObjectIsEditedThroughItsGraphWhileItsGraphEditorIsOpen)
{
    Fixture f;
    YControl holder(nullptr, YString("holder"));
    auto* graphEditor = new YGraphEditor(&holder, YString("graph"));
    graphEditor->AddGraph(&f.dsp.graph, true);
    DspEnvelopeGraph envelope;
    envelope.dsp = &f.dsp;
    envelope.object = &f.dsp.graph;
    envelope.owned = false;
    // The object's editor is the graph editor; the graph itself carries the point event.
    void* editor = graphEditor;
    envelope.editorLocation = &editor;
    f.plugin.AddAutomationAdapter(&envelope);
    f.plugin.FinishAutomationAdapters();
    envelope.AttachEditor();
    envelope.AttachEditor();
    f.host.automation.clear();
    f.dsp.graph.NotifyChanged();
    EXPECT_EQ(f.host.automation.size(), size_t(DspEnvelopeGraph::Count));
    // A host change of "Point 2 Y" moves the graph's envelope and queues the graph editor's refresh.
    envelope.SetValue(5, false, 0.5);
    // Value index 5 lands in the y of curve element 1, as the points count from zero there. The
    // data changes at once, before the timer runs.
    EXPECT_DOUBLE_EQ(f.dsp.graphCurve[1].y, 0.5);
    // The graph editor is still open here, so the queued refresh runs through the installed
    // function rather than a recorder.
    f.plugin.OnEditorTimer();
    editor = nullptr;
    envelope.AttachEditor();
    f.host.automation.clear();
    f.dsp.graph.NotifyChanged();
    EXPECT_TRUE(f.host.automation.empty());
    graphEditor->RemoveGraph(&f.dsp.graph);
}

TEST(YCompositeEditorsTest, AnADSREditorChangeSendsTheCompositeThroughOneLink)
{
    Fixture f;
    YControl holder(nullptr, YString("holder"));
    auto* adsrEditor = new YADSREditor(&holder, YString("ADSR"), &f.dsp.adsr, 0, nullptr);
    DspADSR adsr;
    adsr.dsp = &f.dsp;
    adsr.object = &f.dsp.adsr;
    adsr.owned = false;
    void* editor = adsrEditor;
    adsr.editorLocation = &editor;
    f.plugin.AddAutomationAdapter(&adsr);
    f.plugin.FinishAutomationAdapters();
    adsr.AttachEditor();
    adsr.AttachEditor();
    // Both attachments are finished by now, so a single change must yield exactly one set of Count
    // values.
    f.host.automation.clear();
    adsrEditor->ExecuteOnChange();
    EXPECT_EQ(f.host.automation.size(), size_t(DspADSR::Count));
    editor = nullptr;
    adsr.AttachEditor();
}

// The families are attached directly, without an editor location. An ADSR parameter serves for all
// three because just the number of values sent is checked, which is its Count whatever the family.
TEST(YCompositeEditorsTest, EachGeneratorFamilyHearsTheEventsOfItsOwnPanel)
{
    Fixture f;
    YControl holder(nullptr, YString("holder"));
    auto* generator = new YSignalGeneratorEditor(&holder, YString("Generator"), &f.dsp.signal, 0, 0);
    DspADSR parameter;
    parameter.dsp = &f.dsp;
    parameter.object = &f.dsp.adsr;
    parameter.owned = false;
    f.plugin.AddAutomationAdapter(&parameter);
    f.plugin.FinishAutomationAdapters();
    const struct
    {
        YCompositeFamily family;
        bool main; // OnMainChange is heard
        bool step; // OnStepChange is heard
        bool bars; // OnHarmonicLevelChange is heard
    } cases[] = {
        {YCompositeFamily::SignalGenerator, true, false, false},
        {YCompositeFamily::StepSequencer, false, true, false},
        {YCompositeFamily::Harmonics, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.family));
        // The link belongs to one pass and ends with it. If the signal generator's link survived
        // into the step sequencer's pass, OnMainChange would still send and the expected zero
        // would fail.
        std::unique_ptr<YEventTarget> link;
        YAttachCompositeEditor(generator, c.family, parameter, link);
        ASSERT_NE(link, nullptr);
        const size_t sent = size_t(DspADSR::Count);
        // Each count starts from an empty list, so values sent while attaching or by the previous
        // event are not mistaken for those of the next one.
        f.host.automation.clear();
        YOnNotifyParams notify;
        generator->OnMainChange.Call(notify);
        EXPECT_EQ(f.host.automation.size(), c.main ? sent : 0u);
        f.host.automation.clear();
        YOnItemParams<int> item;
        item.item = 3;
        generator->OnStepChange.Call(item);
        EXPECT_EQ(f.host.automation.size(), c.step ? sent : 0u);
        f.host.automation.clear();
        generator->OnHarmonicLevelChange.Call(item);
        EXPECT_EQ(f.host.automation.size(), c.bars ? sent : 0u);
        // No result is checked here; the call just has to work for each family on a live
        // generator.
        YRefreshCompositeEditor(generator, c.family);
    }
}
