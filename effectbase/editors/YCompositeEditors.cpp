// YCompositeEditors: the refresher and the attacher of the composites' editors.
#include "effectbase/editors/YCompositeEditors.h"

#include "effectbase/editors/YEnvelopeGraph.h"
#include "gui/graphs/YGraphEditor.h"

YCompositeEditorHooks& YGetCompositeEditorHooks()
{
    static YCompositeEditorHooks hooks;
    return hooks;
}

void YRefreshCompositeEditor(void* editor, YCompositeFamily family)
{
    if (editor == nullptr)
        return;
    const YCompositeEditorHooks& hooks = YGetCompositeEditorHooks();
    switch (family)
    {
    case YCompositeFamily::Envelope:
        if (YGraphEditor* graphEditor = static_cast<YEnvelopeGraph*>(editor)->GetEditor())
            graphEditor->Invalidate();
        break;
    case YCompositeFamily::ADSR:
        if (hooks.refreshADSR != nullptr)
            hooks.refreshADSR(editor);
        break;
    default:
        if (hooks.refreshGenerator != nullptr)
            hooks.refreshGenerator(editor, family);
        break;
    }
}

void YAttachCompositeEditor(void* editor, YCompositeFamily family, YAudioPlugin::AutomationAdapter& parameter,
                            std::unique_ptr<YEventTarget>& link)
{
    // The earlier handlers go with the earlier link.
    link.reset();
    if (editor == nullptr)
        return;
    auto made = std::make_unique<YCompositeEditorLink>(parameter);
    const YCompositeEditorHooks& hooks = YGetCompositeEditorHooks();
    switch (family)
    {
    case YCompositeFamily::Envelope:
        static_cast<YEnvelopeGraph*>(editor)->OnChange.AddHandler(made.get(),
                                                                  &YCompositeEditorLink::OnEdited);
        break;
    case YCompositeFamily::ADSR:
        if (hooks.attachADSR == nullptr)
            return;
        hooks.attachADSR(editor, *made);
        break;
    default:
        if (hooks.attachGenerator == nullptr)
            return;
        hooks.attachGenerator(editor, family, *made);
        break;
    }
    parameter.SendAllAutomation();
    link = std::move(made);
}

void YInstallCompositeEditors()
{
    YSetCompositeEditorRefresher(&YRefreshCompositeEditor);
    YSetCompositeEditorAttacher(&YAttachCompositeEditor);
}
