// YAudioPlugin::YEditor: the root control of a plug-in's editor, between the editor window and its content.
#pragma once

#include "gui/controls/YControl.h"
#include "plugin/YAudioPlugin.h"

#include <memory>

class YWindowsStyles;
class YXmlItem;

// The root of a plug-in's control tree. It fills the editor window (its client control), forwards the
// control life to the owner's hooks and runs the owner's ProcessUpdate on every tick of the window
// system's timer work while the host shows the editor. Main thread.
class YAudioPlugin::YEditor : public YControl
{
public:
    // A child of `parent` (the editor window) that becomes its client control; registers the update
    // handler on the module tick (the library's module timer). Its documentation title is the product's
    // (DocProductTitle).
    YEditor(YControl* parent, const YString& id, YAudioPlugin& owner);
    // Detaches the update handler.
    ~YEditor() override;

    // The base operation, then the owner's OnEditorInitialized.
    void Initialize() override;
    // The base operation, then the owner's ResetEditorForDocumentation.
    void ResetToDefault() override;
    // The owner's GenerateEditorDoc with the generator's context.
    void GenerateDoc(YDocumentationContext* context) override;

    YAudioPlugin& GetOwner() const { return m_owner; }

    // The editors' shared style owner: while a library has no default style of its own, the plug-in
    // objects with an editor share one textured style loaded with `fallback` as its default settings,
    // made by the first caller and gone when the last share is given back. Null when a default style
    // exists already. Throws the style's YException when its resources cannot be loaded. Main thread.
    static std::shared_ptr<YWindowsStyles> ShareStyle(const YXmlItem* fallback);

private:
    YAudioPlugin& m_owner;
    // The module tick's handler (a target of its own, so the tick reaches no half-destroyed control).
    std::unique_ptr<YEventTarget> m_update;
};
