// YEnvelopeEditorControl: a panel that shows and edits an envelope in a graph editor with percent axes
// and envelope presets.
#pragma once

#include "effectbase/editors/YEnvelopeGraph.h"
#include "gui/controls/YControlContainer.h"
#include "gui/graphs/YAxisRendererPercents.h"

class YGraphEditor;

// A container filled by a YGraphEditor "EnvelopeEditorGraph" over an envelope graph, with percent marks
// of the envelope's ranges and the "yenvelope" preset bar in its caption. The envelope belongs to the
// caller and outlives the control; without one the control is disabled and edits an envelope of its
// own. Every change of the graph fires the control's OnChange (sender the control). Main thread.
class YEnvelopeEditorControl : public YControlContainer
{
public:
    // `size` above 0 gives the graph editor a minimal client size of size x size.
    YEnvelopeEditorControl(YControl* parent, const YString& id, YEnvelope* envelope, int32_t size);
    ~YEnvelopeEditorControl() override;

    // Shows `envelope` (not owned) and enables the control, or an own empty envelope and disables it;
    // the axes follow the envelope's ranges.
    void SetEnvelope(YEnvelope* envelope);
    YEnvelopeGraph& GetGraph() { return graph; }
    YGraphEditor* GetGraphEditor() const { return graphEditor; }

    YAxisRendererPercents axisX{0, 100, 20};
    YAxisRendererPercents axisY{0, 100, 20};
    YEnvelopeGraph graph;
    YGraphEditor* graphEditor = nullptr;
    YEnvelopeGraphPresetManager presets;

private:
    void OnGraphChange(YOnNotifyParams* params);
};
