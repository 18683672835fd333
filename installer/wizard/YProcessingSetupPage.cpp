// YProcessingSetupPage: preparing the folders, running the installation and showing its progress.
#include "installer/wizard/YProcessingSetupPage.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YStatic.h"
#include "installer/app/YSetupDefinition.h"
#include "installer/app/YSetupWindow.h"
#include "installer/engine/YInstallationRun.h"
#include "installer/wizard/YStaticHeader.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

namespace
{
constexpr int32_t kSpaceHeight = 24;
constexpr double kPercent = 100.0;

double Percent(uint64_t value, uint64_t maximum)
{
    return maximum == 0 ? 0.0 : kPercent * double(value) / double(maximum);
}
} // namespace

YProcessingSetupPage::YProcessingSetupPage(YSetupWindow* window, const YString& name)
    : YSetupPage(window, name)
    , m_mainPath(YFile::GetSystemFolder(0))
{
    auto* header = new YStaticHeader(
        this, YString("header"), YTranslate(YString("Setup is now installing the software, please wait.")));
    (new YLayoutTop(this))->AddControl(header);
    auto* grid = new YLayoutGrid(this, 2, 0);
    (void)grid;

    m_action = new YStatic(this, YString("Info"), YContent::FromText(YString()), true);
    AddLabeledControl(YContent::FromText(YTranslate(YString("Actually performing"))), m_action);
    m_action->SetFont(int32_t(YStdFont::Bold));
    m_file = new YStatic(this, YString("FileInfo"), YContent::FromText(YString()), true);
    AddLabeledControl(YContent::FromText(YString()), m_file);

    auto* space = new YPanel(this, YString("space"), false);
    space->LayoutRatio = {0, 0};
    space->MinimalClientSize.y = kSpaceHeight;
    grid->AddControl(space);
    grid->NextCell();

    m_total = new YProgressBar(this, YString("TotalProgess"), 0, 100);
    AddLabeledControl(YContent::FromText(YTranslate(YString("Total progress"))), m_total);
    m_fileProgress = new YProgressBar(this, YString("OpProgress"), 0, 100);
    AddLabeledControl(YContent::FromText(YTranslate(YString("File progress"))), m_fileProgress);
}

YProcessingSetupPage::~YProcessingSetupPage() = default;

bool YProcessingSetupPage::IsSkipped(bool)
{
    YSetupWindow& window = GetSetupWindow();
    YXmlItem& root = GetDefinition();
    bool first = true;
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        YXmlItem& directory = *root.GetSubItemAt(i);
        if (!YSetupNameIs(directory, "directory") || YSetupInteger(directory, "Available", 1) == 0)
            continue;
        try
        {
            const YString path = directory.GetRequiredAttribute(YString("path"));
            if (first)
                m_mainPath = path;
            first = false;
            window.AddPathMacro(directory.GetRequiredAttribute(YString("id")), path);
            YFile::CreatePath(path);
        }
        catch (const YException& e)
        {
            YShowErrorMessage(YContent::FromText(e.message), this);
        }
    }
    RecomputeLayout();
    return false;
}

void YProcessingSetupPage::OnActivate()
{
    YSetupWindow& window = GetSetupWindow();
    YInstallationRunSettings settings;
    settings.root = &GetDefinition();
    settings.package = &window.GetPackage();
    settings.macros = &window.GetPathMacros();
    settings.mainFolder = m_mainPath;
    settings.adminRights = window.AdminRightsFlag != 0;
    settings.installerBundle = window.GetInstallerBundle();
    settings.progress = this;
    try
    {
        YRunInstallation(settings);
        if (!settings.installerBundle.IsEmpty())
            window.InstalledSetupPath = YFile::CombinePath(m_mainPath, "setup.app");
    }
    catch (const YException& e)
    {
        YShowErrorMessage(YContent::FromText(e.message), this);
        SetVisible(false);
        if (window.ErrorPage)
            window.ErrorPage->Activate(false);
        else
            window.Finish(2);
        return;
    }
    SetVisible(false);
    if (NextPage)
        NextPage->Activate(false);
    else
        window.Finish(1);
}

bool YProcessingSetupPage::CanGoNext()
{
    return false;
}

bool YProcessingSetupPage::CanGoBack()
{
    return false;
}

bool YProcessingSetupPage::CanExit()
{
    return false;
}

void YProcessingSetupPage::SetPhase(const YString& text)
{
    m_action->SetContent(YContent::FromText(text));
}

void YProcessingSetupPage::SetItem(const YString& text)
{
    m_file->SetContent(YContent::FromText(text));
}

void YProcessingSetupPage::SetFileProgress(uint64_t value, uint64_t maximum)
{
    m_fileProgress->SetValue(Percent(value, maximum));
}

void YProcessingSetupPage::SetTotalProgress(uint64_t value, uint64_t maximum)
{
    m_total->SetValue(Percent(value, maximum));
}

void YProcessingSetupPage::PumpEvents()
{
    GetSetupWindow().PumpEvents();
}
