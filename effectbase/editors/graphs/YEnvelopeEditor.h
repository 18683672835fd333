// YEnvelopeEditor: the window that edits an envelope, with presets, the clipboard, OK and Cancel.
#pragma once

#include "effectbase/editors/YEnvelopeGraph.h"
#include "gui/graphs/YAxisRendererPercents.h"
#include "gui/widgets/YDialogHelpers.h"

class YCaptionButtonEnable;
class YGraphEditor;

// A top-level window around a YGraphEditor "EnvelopeEditorGraph" (at least 400 x 400) over the caller's
// envelope (not owned; it outlives the window), with percent axes, the "yenvelope" preset bar, Copy and
// Paste caption buttons, OK and Cancel. Cancel restores the envelope as it was when the window was built
// and posts the window's OnChange; every change of the graph fires the window's OnChange (sender the
// window), which is the event other editors attach to. Opened by its caller (shown or run modally) and
// deleted by it. Main thread.
class YEnvelopeEditor : public YWindow
{
public:
    YEnvelopeEditor(const YString& id, const YString& caption, YEnvelope& envelope);
    ~YEnvelopeEditor() override;

    // An "Enable" caption button bound to `flag` (a private flag when null) that enables the graph
    // editor; its clicks fire the window's and the graph's OnChange.
    void AddEnableButton(bool* flag, const YContent& content);
    // Click handlers of "okbutton" (nothing of its own) and "cancelbutton" (restores the saved envelope
    // under the data lock, then PostOnChange).
    void OnOk(YOnClickParams* params);
    void OnCancel(YOnClickParams* params);

    YEnvelopeGraph& GetGraph() { return *graph; }
    YGraphEditor* GetGraphEditor() const { return graphEditor; }

    YDialogButtons buttons;
    // The envelope as it was when the window was built.
    YEnvelope saved;
    YAxisRendererPercents axisX;
    YAxisRendererPercents axisY;
    YEnvelopeGraph* graph;
    YEnvelopeGraph embeddedGraph;
    YGraphEditor* graphEditor = nullptr;
    YEnvelopeGraphPresetManager presets;
    YCaptionButtonEnable* enableButton = nullptr;

private:
    void OnGraphChange(YOnNotifyParams* params);
    void OnEnableClick(YOnItemParams<YCaptionButton*>* params);

    bool m_privateEnable = true;
};
