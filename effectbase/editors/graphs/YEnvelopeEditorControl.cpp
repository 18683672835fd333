// YEnvelopeEditorControl: construction, the envelope it shows and the forwarded change.
#include "effectbase/editors/graphs/YEnvelopeEditorControl.h"

#include "gui/graphs/YGraphEditor.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"

// Wraps a graph editor, its axes and a preset bar into a panel that can be pointed at one envelope
// after another. The constructor creates the graph editor first and then goes through SetEnvelope,
// the same path a later switch of envelope takes. Edits travel from the graph's OnChange through
// OnGraphChange to the control's own event.
YEnvelopeEditorControl::YEnvelopeEditorControl(YControl* parent, const YString& id, YEnvelope* envelope,
                                               int32_t size)
    : YControlContainer(parent, id)
{
    if (envelope != nullptr)
    {
        axisX.SetRange(envelope->minX, envelope->maxX);
        axisY.SetRange(envelope->minY, envelope->maxY);
    }
    graphEditor = new YGraphEditor(this, YString("EnvelopeEditorGraph"));
    graphEditor->SetHelp(YTranslate(YString("<name>Graph editor</name> lets you edit the envelope graph.")));
    graphEditor->ControlType = int32_t(YControlType::NoBackground);
    if (size > 0)
        graphEditor->MinimalClientSize = {size, size};
    if (envelope != nullptr)
    {
        graphEditor->AxisRendererX = &axisX;
        graphEditor->AxisRendererY = &axisY;
    }
    SetClientControl(graphEditor);
    SetEnvelope(envelope);
    // Attached after the first SetEnvelope, so nothing the graph may report while taking that
    // envelope reaches the control's listeners.
    graph.OnChange.AddHandler(this, &YEnvelopeEditorControl::OnGraphChange);
    graphEditor->AddGraph(&graph, true);
    presets.Initialize(&graph, this);
    presets.CreatePresetBar(this, 0, false);
}

// The graph leaves the editor, and the editor (which points at the axes) goes, before the members.
YEnvelopeEditorControl::~YEnvelopeEditorControl()
{
    graphEditor->RemoveGraph(&graph);
    DeleteChildren(0);
}

void YEnvelopeEditorControl::SetEnvelope(YEnvelope* envelope)
{
    // A null envelope gives the graph one of its own, so it no longer depends on the caller's. The
    // axes keep their last ranges in that case, because there are no new limits to read.
    if (envelope != nullptr)
    {
        graph.AttachData(envelope, false);
        axisX.SetRange(envelope->minX, envelope->maxX);
        axisY.SetRange(envelope->minY, envelope->maxY);
    }
    else
        graph.CreateOwnEnvelope();
    SetEnabled(envelope != nullptr);
    if (graphEditor != nullptr)
        graphEditor->Invalidate();
}

void YEnvelopeEditorControl::OnGraphChange(YOnNotifyParams*)
{
    ExecuteOnChange();
}
