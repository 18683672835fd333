// YCategorizerItemInfoEditor: author, web address, e-mail and info text of a saved file.
#include "gui/files/YCategorizerItemInfoEditor.h"

#include "gui/widgets/YStatic.h"
#include "gui/widgets/text/YEdit.h"
#include "text/locale/YTranslationDictionary.h"

namespace
{
// Shows one record in its author, web, e-mail and info fields and, in the editable form, writes it
// back. m_info points to the record in use; Show copies it into the controls and CopyFromEdits
// copies the texts back when a field reports a change. The constructor settles the form: m_web and
// m_email exist only in the editable one, the links only in the read-only one, so m_web being
// non-null serves as the test.
YContent LabelText(const char* text)
{
    return YContent(YTranslate(YString(text)), 24);
}
} // namespace

YCategorizerItemInfoEditor::YCategorizerItemInfoEditor(YControl* parent, const YString& id, bool editable)
    : YContainer(parent, id)
{
    m_author = new YEdit(this, YString("Author"), YString(), true);
    AddLabeledControl(LabelText("Author"), m_author);
    m_author->MinimalClientSize.x = 150;
    if (editable)
    {
        m_author->OnChange.AddHandler(this, &YCategorizerItemInfoEditor::OnEditChange);
        m_web = new YEdit(this, YString("WWW"), YString(), true);
        AddLabeledControl(LabelText("WWW"), m_web);
        m_email = new YEdit(this, YString("EMail"), YString(), true);
        AddLabeledControl(LabelText("E-mail"), m_email);
        m_web->OnChange.AddHandler(this, &YCategorizerItemInfoEditor::OnEditChange);
        m_email->OnChange.AddHandler(this, &YCategorizerItemInfoEditor::OnEditChange);
        m_infoEdit = new YMultiLineEdit(this, YString("Info"), YString(), true);
        SetClientControl(m_infoEdit);
        m_infoEdit->OnChange.AddHandler(this, &YCategorizerItemInfoEditor::OnEditChange);
        return;
    }
    m_author->SetReadOnly(true);
    m_webLink = new YStaticLink(this, YString("WWW"), YString());
    AddLabeledControl(LabelText("WWW"), m_webLink);
    m_emailLink = new YStaticLink(this, YString("EMail"), YString());
    AddLabeledControl(LabelText("E-mail"), m_emailLink);
    m_infoEdit = new YMultiLineEdit(this, YString("Info"), YString(), false);
    m_infoEdit->SetReadOnly(true);
    SetClientControl(m_infoEdit);
}

void YCategorizerItemInfoEditor::BindInfo(YCategorizerItemInfo* record)
{
    // m_info is never null, which lets the other methods use it untested. An outside record must
    // outlive its binding; bind null before it goes.
    m_info = record != nullptr ? record : &m_own;
    Show();
}

void YCategorizerItemInfoEditor::SetInfo(const YCategorizerItemInfo& info)
{
    // Writes to the record in use, so a bound outside record is overwritten here and the binding
    // stays.
    if (m_info->Compare(info) != 0)
        *m_info = info;
    Show();
}

void YCategorizerItemInfoEditor::Show()
{
    // Setting a field's text raises no change, so the record is not written back half shown.
    const YCategorizerItemInfo& shown = *m_info;
    m_author->SetText(shown.author);
    if (m_web != nullptr)
    {
        m_web->SetText(shown.www);
        m_email->SetText(shown.email);
    }
    else
    {
        m_webLink->SetLink(shown.www);
        m_webLink->SetVisible(!shown.www.IsEmpty());
        m_emailLink->SetLink(shown.email);
        m_emailLink->SetVisible(!shown.email.IsEmpty());
    }
    m_infoEdit->SetText(shown.info);
}

void YCategorizerItemInfoEditor::CopyFromEdits()
{
    m_info->author = m_author->GetText();
    // In the read-only form the record keeps its web and e-mail addresses, as links have no edited
    // text to read back.
    if (m_web != nullptr)
    {
        m_info->www = m_web->GetText();
        m_info->email = m_email->GetText();
    }
    m_info->info = m_infoEdit->GetText();
}

void YCategorizerItemInfoEditor::OnEditChange(YOnNotifyParams*)
{
    // Copies all the fields, whichever changed. After changing a bound record directly, show it
    // again through BindInfo, or the next edit puts the old texts back.
    CopyFromEdits();
}
