// YLicenceSetupPage: the licence agreement page: the terms from the package and the "I agree" box.
#pragma once

#include "installer/app/YSetupPage.h"

class YCheckBox;
class YMultiLineEdit;
class YXmlItem;

// Shows the package entry the "licence" item describes, read-only, and lets the wizard go on only while
// the agree box ("licenceagree", caption "agreetext" or the translated default) is checked. Throws the
// package's error when the entry cannot be read. Main thread.
class YLicenceSetupPage : public YSetupPage
{
public:
    YLicenceSetupPage(YSetupWindow* window, const YString& name, YXmlItem& licence);
    ~YLicenceSetupPage() override;

    // True while the agree box is checked.
    bool CanGoNext() override;

    YMultiLineEdit* GetText() const { return m_text; }
    YCheckBox* GetAgreeBox() const { return m_agree; }

private:
    void OnAgreeChange(YOnNotifyParams* params);

    YMultiLineEdit* m_text = nullptr;
    YCheckBox* m_agree = nullptr;
};
