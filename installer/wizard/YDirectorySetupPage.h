// YDirectorySetupPage: the installation folders: a row per "directory" with its edit and "Browse" button.
#pragma once

#include "installer/app/YSetupPage.h"

#include <vector>

class YButton;
class YEdit;
class YXmlItem;

// Lets the user choose a folder for every directory the chosen components need. Rows exist for the
// "directory" items on this platform (and, for "x64" ones, when the window's 64-bit flag was set at
// construction). Every arrival proposes the folders again (an earlier installation for "destination",
// else the first usable default) and writes "Available"; the page is passed over when no row is needed;
// Next writes every edit's folder as "path". Throws the required-attribute error for a directory without
// "id" or "name". Main thread.
class YDirectorySetupPage : public YSetupPage
{
public:
    YDirectorySetupPage(YSetupWindow* window, const YString& name);
    ~YDirectorySetupPage() override;

    bool IsSkipped(bool backwards) override;
    bool OnNext() override;
    // Writes "Available" and enables the rows; true when no directory is needed.
    virtual bool UpdateDirectoryAvailability();

    // Fills every edit with its proposed folder.
    void LoadDirectories();
    // The "Browse" button of a row: the folder dialog from the row's folder.
    void OnBrowse(YButton* button);

    const std::vector<YEdit*>& GetEdits() const { return m_edits; }
    const std::vector<YButton*>& GetButtons() const { return m_buttons; }

private:
    void OnBrowseClick(YOnClickParams* params);
    // The proposal for one directory item.
    YString ProposeFolder(YXmlItem& directory);

    std::vector<YEdit*> m_edits;
    std::vector<YButton*> m_buttons;
    // The "directory" item of each edit, same order.
    std::vector<YXmlItem*> m_items;
};
