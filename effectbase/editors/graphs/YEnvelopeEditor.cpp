// YEnvelopeEditor: construction, Cancel, the enable button and the forwarded change.
#include "effectbase/editors/graphs/YEnvelopeEditor.h"

#include "core/sync/YLocker.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YButton.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"

// Builds a window that edits the caller's envelope in place and keeps a copy to put back. The
// graph works directly on the attached envelope, so OK has nothing to store, while Cancel writes
// the copy back under the graph's data lock. Changes from the graph and clicks on the enable
// button both pass through the graph's OnChange, whose handler fires the window's own event.
YEnvelopeEditor::YEnvelopeEditor(const YString& id, const YString& caption, YEnvelope& envelope)
    : YWindow(nullptr, id, caption, 1)
    , saved(envelope)
    , axisX(envelope.minX, envelope.maxX)
    , axisY(envelope.minY, envelope.maxY)
    , graph(&embeddedGraph)
{
    // The pointer is declared before the embedded graph, so the initializer list may only take its
    // address; the first use has to wait for the body.
    graph->AttachData(&envelope, false);
    Flags.Clear(SaveSubcontrolState);
    SetCaptionType(int32_t(YCaptionType::Normal));
    SetCaptionButtons(8);
    graph->OnChange.AddHandler(this, &YEnvelopeEditor::OnGraphChange);

    graphEditor = new YGraphEditor(this, YString("EnvelopeEditorGraph"));
    graphEditor->SetHelp(YTranslate(YString("<name>Graph editor</name> lets you edit the envelope graph.")));
    graphEditor->AddGraph(graph, true);
    graphEditor->MinimalClientSize = {400, 400};
    graphEditor->AxisRendererX = &axisX;
    graphEditor->AxisRendererY = &axisY;
    SetClientControl(graphEditor);

    YDialogButtons::Create(buttons, this, true);
    buttons.ok->OnClick.AddHandler(this, &YEnvelopeEditor::OnOk);
    buttons.cancel->OnClick.AddHandler(this, &YEnvelopeEditor::OnCancel);

    presets.Initialize(graph, this);
    presets.CreatePresetBar(this, 1, false);
    presets.CreateClipboardBar(this);
}

// The graph leaves the editor, and the children (which point at the axes and the graph) go, before the
// members.
YEnvelopeEditor::~YEnvelopeEditor()
{
    graphEditor->RemoveGraph(graph);
    DeleteChildren(0);
    ClearCaptionButtons();
}

// With a null flag the button is bound to m_privateEnable, which starts true. A caller's flag is
// bound by pointer, so it must live as long as the button.
void YEnvelopeEditor::AddEnableButton(bool* flag, const YContent& content)
{
    YValueRef<bool> value = flag != nullptr ? YValueRef<bool>(flag) : YValueRef<bool>(&m_privateEnable);
    enableButton = new YCaptionButtonEnable(value, graphEditor, false, content);
    enableButton->id = YString("Enable");
    enableButton->OnClick.AddHandler(this, &YEnvelopeEditor::OnEnableClick);
    AddCaptionButton(enableButton);
}

void YEnvelopeEditor::OnOk(YOnClickParams*)
{
}

void YEnvelopeEditor::OnCancel(YOnClickParams*)
{
    {
        // The lock covers the copy alone; repainting and posting the change follow once it is
        // released.
        YLocker locker(graph->DataLock);
        *graph->GetEnvelope() = saved;
    }
    graphEditor->Invalidate();
    PostOnChange();
}

void YEnvelopeEditor::OnGraphChange(YOnNotifyParams*)
{
    ExecuteOnChange();
}

// The graph's change reaches the window's OnChange too: once each.
void YEnvelopeEditor::OnEnableClick(YOnItemParams<YCaptionButton*>*)
{
    graph->OnChange.Call(YOnNotifyParams{nullptr, graph});
}
