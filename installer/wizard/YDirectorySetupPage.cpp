// YDirectorySetupPage: the directory rows, their proposals, which are needed, and browsing.
#include "installer/wizard/YDirectorySetupPage.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/text/YEdit.h"
#include "installer/app/YSetupDefinition.h"
#include "installer/app/YSetupWindow.h"
#include "installer/engine/YInstallationRecords.h"
#include "installer/wizard/YSetupBrowse.h"
#include "installer/wizard/YStaticHeader.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Lets the user set a folder for each "directory" item and records it as the item's "path". The
// constructor makes one row per usable item and keeps its edit, button and item at the same index
// of m_edits, m_buttons and m_items. On each arrival IsSkipped fills the edits with proposals,
// then works out which directories the enabled "files" and "copy" items refer to. That has to
// happen on arrival because the component page changes "enabled" after the rows may have been
// built. OnNext finally writes the folders back.
constexpr uint8_t kWrappingText = 8;
constexpr int32_t kEditMinimalWidth = 300;

// The folder of a default text: macros expanded, normalised.
YString DefaultFolder(const YSetupPage& page, const YString& text)
{
    return YFile::GetAbsolutePath(page.ExpandMacros(text));
}

// Whether the item's (platform) destination names the macro.
bool UsesMacro(YXmlItem& item, const YString& macro)
{
    // An item without "enabled" counts as disabled. Returning here also means that "destination"
    // is demanded only of enabled items.
    if (YSetupInteger(item, "enabled", 0) == 0)
        return false;
    // The macro may stand anywhere in the destination and in any case: "{Destination}/bin" uses
    // "{destination}".
    return YSetupRequiredPlatformAttribute(item, "destination").FindNoCase(macro) >= 0;
}
} // namespace

YDirectorySetupPage::YDirectorySetupPage(YSetupWindow* window, const YString& name)
    : YSetupPage(window, name)
{
    auto* header = new YStaticHeader(
        this, YString("header"), YTranslate(YString("Specify installation directories, then click Next.")));
    (new YLayoutTop(this))->AddControl(header);
    auto* grid = new YLayoutGrid(this, 3, 0);
    // Rows are placed by index: a row's explanation stands under its edit and button.
    int32_t row = 0;

    YXmlItem& root = GetDefinition();
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        YXmlItem& item = *root.GetSubItemAt(i);
        if (!YSetupNameIs(item, "directory"))
            continue;
        // Written before the filters below, so a directory that gets no row ends up as
        // unavailable.
        item.SetAttributeInt(YString("Available"), 0);
        if (!YSetupOnThisPlatform(item))
            continue;
        if (YSetupInteger(item, "x64", 0) != 0 && window->Is64BitFlag == 0)
            continue;
        // Provisional: UpdateDirectoryAvailability replaces it once the needed items are known.
        item.SetAttributeInt(YString("Available"), 1);
        const bool hidden = YSetupInteger(item, "Hidden", 0) != 0;
        const YString id = item.GetRequiredAttribute(YString("id"));

        auto* label = new YStatic(this, id + YString("label"),
                                  YContent::FromText(item.GetRequiredAttribute(YString("name"))), false);
        label->SetFont(int32_t(YStdFont::Bold));
        label->ComputeMinimalSize();
        grid->SetCell(0, row, label);

        // With the on-screen keyboard's button, as the framework's path fields have it.
        auto* edit = new YEdit(this, id, YString(), true);
        edit->MinimalClientSize.x = kEditMinimalWidth;
        // Hidden rows are recorded too, so they still get a proposal and a "path" although the
        // user cannot see them.
        m_edits.push_back(edit);
        m_items.push_back(&item);
        grid->SetCell(1, row, edit);

        auto* button = new YButton(this, id + YString("browse"), YContent(YTranslate(YString("Browse")), 24));
        button->LayoutRatio.x = 0;
        button->OnClick.AddHandler(this, &YDirectorySetupPage::OnBrowseClick);
        m_buttons.push_back(button);
        grid->SetCell(2, row, button);
        // A visible directory takes two grid rows and a hidden one takes one. If the first is
        // visible and the second hidden, they use rows 0 and 1, then row 2, and the third starts
        // at row 3.
        ++row;

        if (hidden)
        {
            label->SetVisible(false);
            edit->SetVisible(false);
            button->SetVisible(false);
            continue;
        }
        auto* info = new YStaticMultiLine(this, id + YString("info"), YString(), kWrappingText);
        info->SetContent(YStyledContent(YString("<i>") + item.GetText()));
        info->Flags.Set(Plastic, true);
        grid->SetCell(1, row, info);
        grid->SetSpan(info, 2, false);
        ++row;
    }
}

YDirectorySetupPage::~YDirectorySetupPage() = default;

bool YDirectorySetupPage::IsSkipped(bool)
{
    // The proposals replace whatever the edits held, so a folder typed on an earlier visit is not
    // kept in its edit. This runs even if the page turns out to be skipped, which leaves the edits
    // filled.
    LoadDirectories();
    return UpdateDirectoryAvailability();
}

YString YDirectorySetupPage::ProposeFolder(YXmlItem& directory)
{
    YXmlItem& root = GetDefinition();
    if (directory.GetRequiredAttribute(YString("id")).EqualsNoCase(YString("destination")))
    {
        YString name = root.GetAttribute(YString("installationname"), YString());
        // "installationname" is the name looked up in the records when present; otherwise the root
        // must have a "name".
        if (!root.HasAttribute("installationname"))
            name = root.GetRequiredAttribute(YString("name"));
        try
        {
            // A recorded folder wins at once, without a test that it still exists. The lookup
            // reports a missing record by throwing, so the exception is an expected outcome here.
            return YInstallationRecords::GetSoftwareInstallationPath(name);
        }
        catch (const YException&)
        {
            // No earlier installation: the defaults follow.
        }
    }
    const YString proposal = DefaultFolder(*this, YSetupRequiredPlatformAttribute(directory, "default"));
    // The candidates are tried in two rounds: first for a folder that exists, then for one whose
    // parent exists. If the default "/A/App" is missing but the alternative "/B/App" exists,
    // "/B/App" is returned even when "/A" exists. Within each round the default comes before the
    // alternatives, which keep their definition order.
    if (YFile::PathExists(proposal))
        return proposal;
    std::vector<YString> alternatives;
    for (int i = 0; i < directory.GetSubItemCount(); ++i)
        if (YSetupNameIs(*directory.GetSubItemAt(i), "defaultmac"))
            alternatives.push_back(DefaultFolder(*this, directory.GetSubItemAt(i)->GetText()));
    for (const YString& alternative : alternatives)
        if (YFile::PathExists(alternative))
            return alternative;
    if (YFile::PathExists(YFile::GetParentPath(proposal)))
        return proposal;
    for (const YString& alternative : alternatives)
        if (YFile::PathExists(YFile::GetParentPath(alternative)))
            return alternative;
    // When not even a parent folder exists, the default is proposed all the same.
    return proposal;
}

void YDirectorySetupPage::LoadDirectories()
{
    // The macros must be current before the loop, because ProposeFolder expands them in the
    // default texts.
    GetSetupWindow().CreatePathMacros();
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->SetText(ProposeFolder(*m_items[i]));
}

bool YDirectorySetupPage::UpdateDirectoryAvailability()
{
    YXmlItem& root = GetDefinition();
    bool noneNeeded = true;
    for (size_t i = 0; i < m_edits.size(); ++i)
    {
        // The id is wrapped in braces to form the macro as destinations write it: "destination"
        // becomes "{destination}".
        const YString macro = YStringFormatter(YString("{{{0}}}"))
                                  .AppendString(m_items[i]->GetRequiredAttribute(YString("id")))
                                  .GetResult();
        bool needed = false;
        for (int s = 0; s < root.GetSubItemCount() && !needed; ++s)
        {
            YXmlItem& set = *root.GetSubItemAt(s);
            if (!YSetupNameIs(set, "files"))
                continue;
            needed = UsesMacro(set, macro);
            // Copies are tested on their own "enabled", so an enabled copy can need a directory
            // that its disabled set does not. The search stops at the first use.
            for (int c = 0; c < set.GetSubItemCount() && !needed; ++c)
                if (YSetupNameIs(*set.GetSubItemAt(c), "copy"))
                    needed = UsesMacro(*set.GetSubItemAt(c), macro);
        }
        m_items[i]->SetAttributeInt(YString("Available"), needed ? 1 : 0);
        m_edits[i]->SetEnabled(needed);
        m_buttons[i]->SetEnabled(needed);
        if (needed)
            noneNeeded = false;
    }
    // Stays true when there are no rows at all, so the page is then passed over.
    return noneNeeded;
}

bool YDirectorySetupPage::OnNext()
{
    // Every row is written, including hidden and disabled ones, each as an absolute path.
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_items[i]->SetAttribute(YString("path"), YFile::GetAbsolutePath(m_edits[i]->GetText()));
    return true;
}

void YDirectorySetupPage::OnBrowseClick(YOnClickParams* params)
{
    // The button may arrive as the sender or as the control, so both are compared; a null params
    // does nothing.
    for (YButton* button : m_buttons)
        if (params && (params->sender == button || params->control == button))
            OnBrowse(button);
}

void YDirectorySetupPage::OnBrowse(YButton* button)
{
    YEdit* edit = nullptr;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] == button)
            edit = m_edits[i];
    // A button that belongs to no row is ignored.
    if (!edit)
        return;
    const YString current = YFile::GetAbsolutePath(edit->GetText());
    YString chosen;
    // Without a chosen folder the edit keeps its text.
    if (!YSetupBrowseForFolder(this, YTranslate(YString("Select directory")), current, chosen))
        return;
    const YString last = YFile::GetFileName(current);
    // Keeps the program's own folder name under the picked place: "/Apps/Tool" with "/Data" chosen
    // gives "/Data/Tool", while choosing "/Data/tool" is taken as it is because the last names
    // match without regard to case. Nothing is appended when the current path has no last name.
    if (!last.IsEmpty() && YString::CompareNoCase(last, YFile::GetFileName(chosen)) != 0)
        chosen = YFile::CombinePath(chosen, last);
    edit->SetText(chosen);
}
