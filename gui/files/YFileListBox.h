// YFileListBox: the files (and optionally the sub-folders) of one folder as rows of a list box.
#pragma once

#include "core/files/YFile.h"
#include "graphics/YBitmap.h"
#include "gui/lists/YListBoxT.h"
#include "text/YContent.h"
#include "text/strings/YString.h"

#include <cstdint>

class YException;
class YLayout;

// One row of the file list: the entry's name (its identity in lookups and saved state), the text shown,
// whether it is a folder and its folder icon. The content is built each time it is painted; names read
// from disk are shown as plain text.
class YFileListBoxItem
{
public:
    // A row for `name` in `folder`; folders (and, with `showIcons`, every row) try a ".directoryicon".
    YFileListBoxItem(const YString& folder, bool showIcons, const YString& name, const YString& text,
                     bool isFolder);
    YFileListBoxItem(const YFileListBoxItem&) = delete;
    YFileListBoxItem& operator=(const YFileListBoxItem&) = delete;

    YContent GetContent() const;
    YString GetText() const { return Name; }
    // Files before folders, then by text ignoring case and accents.
    static int Compare(const YFileListBoxItem* a, const YFileListBoxItem* b);

    uint8_t Flags = 36;
    YString Name;
    YString Text;
    bool IsFolder = false;
    YBitmap Icon;
};

extern template class YListBoxT<YFileListBoxItem>;

// The entries of one folder: sub-folders (when asked for) and the files whose extension passes the
// caller's filters, files first, sorted by the text shown. Under filters that name exactly one extension
// the rows show names without it. Optional "rename" and "delete" buttons act on the current file row
// (never on a folder row) with a prompt, a question and an error box. Every operation takes the
// window's lock; the prompts run with none held. Main thread.
class YFileListBox : public YListBoxT<YFileListBoxItem>
{
public:
    YFileListBox(YControl* parent, const YString& id, bool showFolders, bool showIcons);
    ~YFileListBox() override;

    // Refills the rows from `path` under `filters` (not owned, may be null: every file); the current
    // index stays, clamped to the new rows. A folder that cannot be read gives no rows.
    void SetPath(const YString& path, const YFile::FileFilterList* filters);
    const YString& GetPath() const { return Path; }
    // The current row, null without rows.
    YFileListBoxItem* GetCurrentItem();
    // The current row's name when it is a file, else empty.
    YString GetSelectedFileName();
    // The folder joined with GetSelectedFileName; empty when that is empty.
    YString GetSelectedFilePath();
    // The current row's text; empty without rows.
    YString GetSelectedText();
    // The first row named `name` ignoring case and accents; -1 when none.
    int32_t FindItem(const YString& name);
    // Makes the row named `name` current (OnSelect posted when `post`); nothing when there is none.
    void SelectFile(const YString& name, bool post);
    // What a row shows: a file's name without its extension when the filters name exactly one.
    YString GetDisplayText(const YFileListBoxItem* item) const;
    // Whether the filters name exactly one extension altogether.
    bool HasSingleExtension() const;
    static bool NamesSingleExtension(const YFile::FileFilterList* filters);
    // Adds "rename" and "delete" to `layout` (a new bottom layout when null); `flat` without background.
    void CreateButtons(YLayout* layout, bool flat);

    // The button handlers (posted click events).
    void OnRename(YOnClickParams* params);
    void OnDelete(YOnClickParams* params);

    YString Path;
    bool ShowFolders = false;
    bool ShowIcons = false;
    const YFile::FileFilterList* Filters = nullptr;

private:
    void ShowError(const YException& error);
};
