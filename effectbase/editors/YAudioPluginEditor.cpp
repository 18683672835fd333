// YAudioPlugin::YEditor: the root control of a plug-in's editor, between the editor window and its content.
#include "effectbase/editors/YAudioPluginEditor.h"

#include "core/module/YStartup.h"
#include "effectbase/editors/YCompositeEditors.h"
#include "gui/YWindowsModule.h"
#include "gui/controls/YStyle.h"
#include "gui/styles/YWindowsStyles.h"

namespace
{
// The editors' shared style owner while one of them lives.
std::weak_ptr<YWindowsStyles> gSharedStyles;

// The module tick's handler: runs the owner's deferred update while the host shows the editor.
class UpdateHandler : public YEventTarget
{
public:
    explicit UpdateHandler(YAudioPlugin& owner)
        : m_owner(owner)
    {
    }
    void OnTick(YOnNotifyParams*)
    {
        if (m_owner.editorOpen)
            m_owner.ProcessUpdate();
    }

private:
    YAudioPlugin& m_owner;
};
} // namespace

YAudioPlugin::YEditor::YEditor(YControl* parent, const YString& id, YAudioPlugin& owner)
    : YControl(parent, id)
    , m_owner(owner)
    , m_update(std::make_unique<UpdateHandler>(owner))
{
    SetStateFlag(ContentEnabled);
    Flags.Set(DocProductTitle);
    // From now on host changes of composites reach their open editors, and edits there reach the host.
    YInstallCompositeEditors();
    if (parent != nullptr)
        parent->SetClientControl(this);
    if (auto* module = dynamic_cast<YWindowsModule*>(YGetModuleInstance()))
        module->OnTimerEvent.AddHandler(static_cast<UpdateHandler*>(m_update.get()), &UpdateHandler::OnTick);
}

YAudioPlugin::YEditor::~YEditor() = default;

std::shared_ptr<YWindowsStyles> YAudioPlugin::YEditor::ShareStyle(const YXmlItem* fallback)
{
    std::shared_ptr<YWindowsStyles> styles = gSharedStyles.lock();
    if (styles != nullptr || YGetDefaultStyle() != nullptr)
        return styles;
    styles = std::make_shared<YWindowsStyles>();
    styles->CreateStyle(nullptr, fallback);
    gSharedStyles = styles;
    return styles;
}

void YAudioPlugin::YEditor::Initialize()
{
    YControl::Initialize();
    m_owner.OnEditorInitialized();
}

void YAudioPlugin::YEditor::ResetToDefault()
{
    YControl::ResetToDefault();
    m_owner.ResetEditorForDocumentation();
}

void YAudioPlugin::YEditor::GenerateDoc(YDocumentationContext* context)
{
    m_owner.GenerateEditorDoc(context);
}
