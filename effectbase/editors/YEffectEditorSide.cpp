// YEffectEditorSide: the editor side of a plug-in object behind its editor seam, and the plug-in's factory.
#include "effectbase/editors/YEffectEditorSide.h"

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/detail/YSubObjectComposite.h"
#include "effectbase/editors/YActivePresetsPanel.h"
#include "effectbase/editors/YEditorWindow.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/parameters/ParameterADSRT.h"

#include <cassert>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

std::unique_ptr<YEffectEditorSeam> Adapter::CreateEditorSeam()
{
    return std::make_unique<YEffectEditorSide>(*this);
}

YEffectEditorSide::YEffectEditorSide(Adapter& plugin)
    : m_plugin(plugin)
{
}

// Defaulted here and not in the header, which only forward-declares YActivePresetsPanel: the
// unique_ptr needs the complete type to delete the panel.
YEffectEditorSide::~YEffectEditorSide() = default;

YEffectEditorSide& YEffectEditorSide::Of(Adapter& plugin)
{
    // Every plug-in class's seam is made here or by a class derived from this one.
    YEffectEditorSeam& seam = plugin.GetEditorSeam();
    // The downcast below is unchecked in builds with NDEBUG, so a plug-in class whose seam does
    // not derive from YEffectEditorSide must never reach this method.
    assert(dynamic_cast<YEffectEditorSide*>(&seam) != nullptr);
    return static_cast<YEffectEditorSide&>(seam);
}

YActivePresetsPanel& YEffectEditorSide::GetActivePresetsPanel()
{
    // The one place that makes the panel. The query and update methods below test the pointer
    // instead, so calling them never builds a panel.
    if (m_activePresetsPanel == nullptr)
        m_activePresetsPanel = std::make_unique<YActivePresetsPanel>(m_plugin);
    return *m_activePresetsPanel;
}

bool YEffectEditorSide::CanShowEditors() const
{
    return YEditorWindow::CanShowEditors();
}

int YEffectEditorSide::GetDisplayDescriptor() const
{
    return YEditorWindow::GetDisplayDescriptor();
}

std::unique_ptr<YEffectEditorWindow> YEffectEditorSide::CreateEditorWindow()
{
    return std::make_unique<YEditorWindow>(m_plugin);
}

void YEffectEditorSide::RegisterEditorControls()
{
    YSignalGeneratorEditor::RegisterWithLoader();
}

void YEffectEditorSide::PublishEnvelopeGraph(YAudioEffectPlugin* effect, const YPluginSubObject& record,
                                             const YString& groupText, bool secondSet)
{
    // Makes the parameter object with YEnvelopeGraph as its special control type, then copies the
    // record's extra value into it; the pointer is not kept here.
    MakeSubObjectComposite<ParameterEnvelopeT<ParameterSpecialBase<YEnvelopeGraph>>>(m_plugin, effect, record,
                                                                                     groupText, secondSet, 0)
        ->extra = record.extra;
}

bool YEffectEditorSide::IsEasyScreenBuilt() const
{
    // Both steps are needed: the panel object can exist while its EasyPanel is still null.
    return m_activePresetsPanel != nullptr && m_activePresetsPanel->EasyPanel != nullptr;
}

void YEffectEditorSide::UpdateActivePresetsPanel()
{
    // Before the editor build has asked for the panel there is nothing to refresh, so the call
    // does nothing.
    if (m_activePresetsPanel != nullptr)
        m_activePresetsPanel->Update();
}

void YEffectEditorSide::ActualiseActivePresetSelector()
{
    if (m_activePresetsPanel != nullptr)
        m_activePresetsPanel->ActualiseSelector();
}
