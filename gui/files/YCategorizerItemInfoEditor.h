// YCategorizerItemInfoEditor: author, web address, e-mail and info text of a saved file.
#pragma once

#include "gui/widgets/YPanel.h"
#include "presets/YCategorizer.h"

class YEdit;
class YStaticLink;

// Edits (or, read-only, shows) a YCategorizerItemInfo: its own record, or an outside one it is bound to.
// In the editable form every change of a field is copied into the record at once; the read-only form
// shows the web and e-mail addresses as links, hidden while empty. Main thread.
class YCategorizerItemInfoEditor : public YContainer
{
public:
    YCategorizerItemInfoEditor(YControl* parent, const YString& id, bool editable);

    // Binds the editor to an outside record (not owned; null returns to the editor's own), then shows it.
    void BindInfo(YCategorizerItemInfo* record);
    // Copies the texts into the record in use when any differs, then shows it.
    void SetInfo(const YCategorizerItemInfo& info);
    // The record in use.
    YCategorizerItemInfo& GetInfo() { return *m_info; }
    // The record in use receives the texts of the four fields.
    void CopyFromEdits();
    void OnEditChange(YOnNotifyParams* params);

    YEdit* GetAuthorEdit() const { return m_author; }
    YEdit* GetWebEdit() const { return m_web; }
    YEdit* GetEmailEdit() const { return m_email; }
    YEdit* GetInfoEdit() const { return m_infoEdit; }
    YStaticLink* GetWebLink() const { return m_webLink; }
    YStaticLink* GetEmailLink() const { return m_emailLink; }

private:
    void Show();

    YCategorizerItemInfo m_own;
    YCategorizerItemInfo* m_info = &m_own;
    YEdit* m_author = nullptr;
    YEdit* m_web = nullptr;
    YEdit* m_email = nullptr;
    YEdit* m_infoEdit = nullptr;
    YStaticLink* m_webLink = nullptr;
    YStaticLink* m_emailLink = nullptr;
};
