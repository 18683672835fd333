// YLicenceSetupPage: reading the terms from the package and the agree box.
#include "installer/wizard/YLicenceSetupPage.h"

#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/text/YEdit.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "installer/app/YSetupWindow.h"
#include "installer/wizard/YStaticHeader.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

YLicenceSetupPage::YLicenceSetupPage(YSetupWindow* window, const YString& name, YXmlItem& licence)
    : YSetupPage(window, name)
{
    YLargeResourceLibrary& package = window->GetPackage();
    YLargeResourceLibraryStream* stream = package.OpenEntry(licence);
    YString terms;
    try
    {
        terms = stream->ReadAllText(true);
    }
    catch (...)
    {
        package.CloseEntry(licence, stream);
        throw;
    }
    package.CloseEntry(licence, stream);

    auto* header =
        new YStaticHeader(this, YString("header"),
                          YTranslate(YString("Please read the following Licence Agreement. Use the "
                                             "scrollbar to view the rest of the agreement.")));
    (new YLayoutTop(this))->AddControl(header);
    // Created with the on-screen keyboard's button, which stays hidden while the terms are read-only.
    m_text = new YMultiLineEdit(this, YString("licenceedit"), terms, true);
    m_text->SetReadOnly(true);
    SetClientControl(m_text);

    const YString caption = licence.HasAttribute("agreetext")
                                ? licence.GetAttribute(YString("agreetext"), YString())
                                : YTranslate(YString("I agree to the licence terms."));
    m_agree =
        new YCheckBox(this, YString("licenceagree"), YContent::FromText(caption), YValueRef<char>(char(0)));
    (new YLayoutBottom(this))->AddControl(m_agree);
    m_agree->OnChange.AddHandler(this, &YLicenceSetupPage::OnAgreeChange);
}

YLicenceSetupPage::~YLicenceSetupPage() = default;

bool YLicenceSetupPage::CanGoNext()
{
    return m_agree->GetStateValue() != 0;
}

void YLicenceSetupPage::OnAgreeChange(YOnNotifyParams*)
{
    UpdateButtons();
}
