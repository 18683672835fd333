// YDirectoryTreeControl: the folder tree: folders read as they open, folder buttons, places and drives.
#include "gui/files/YDirectoryTreeControl.h"

#include "core/YException.h"
#include "core/files/YFileList.h"
#include "core/sync/YERWLock.h"
#include "graphics/YBitmap.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/files/YFileControlHelpers.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YCharacterFilter.h"
#include "text/xml/YEntityTable.h"
#include "text/xml/YXmlItem.h"

template class YTreeControlT<YDirectoryTreeDynamic>;

namespace
{
// The places of the root "/": system folder (21 the root itself), caption, standard icon.
struct Place
{
    int32_t folder;
    const char* caption;
    int32_t icon;
};
constexpr Place kPlaces[] = {
    {21, "Root", 102},     {2, "Home", 139},      {4, "Documents", 53},  {12, "Desktop", 134},
    {15, "Downloads", 43}, {16, "My Music", 107}, {17, "My Video", 106}, {18, "My Pictures", 25},
};
constexpr int32_t kDriveIcon = 40;

YString Trimmed(YString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

YContent RootLabel(const YString& text)
{
    YContent content(text, 24);
    content.SetFont(2);
    return content;
}
} // namespace

YDirectoryTreeControl::YDirectoryTreeControl(YControl* parent, const YString& id, const YString& rootPath,
                                             bool showFiles, bool showIcons)
    : YTreeControlT<YDirectoryTreeDynamic>(parent, id)
{
    if (showIcons)
        SetItemHeight(ItemHeight > 18 ? ItemHeight : 18);
    auto* root = new YDirectoryTreeDynamic(rootPath, showFiles, showIcons);
    root->RootContent = std::make_unique<YContent>(RootLabel(YTranslate(YString("Root"))));
    SetRoot(root);
}

YDirectoryTreeControl::~YDirectoryTreeControl() = default;

bool YDirectoryTreeControl::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YTreeControlT<YDirectoryTreeDynamic>::SaveState(item);
    item.SetAttribute(YString("RootPath"), GetRootPath());
    return true;
}

void YDirectoryTreeControl::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item.HasAttribute(YString("RootPath")))
        SetRootPath(item.GetAttribute(), true, true);
    YTreeControlT<YDirectoryTreeDynamic>::LoadState(item);
}

YString YDirectoryTreeControl::GetPath(const YDirectoryTreeDynamic* item) const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (item != nullptr)
        return item->GetPath();
    return GetRootPath();
}

YString YDirectoryTreeControl::GetRelativePath(const YDirectoryTreeDynamic* item) const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return item == nullptr ? YString() : item->GetRelativePath();
}

YString YDirectoryTreeControl::GetRootPath() const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return Root == nullptr ? YString() : Root->Name;
}

void YDirectoryTreeControl::SetRootPath(const YString& path, bool notify, bool labelFromPath)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const bool showFiles = Root != nullptr && Root->ShowFiles;
    const bool showIcons = Root != nullptr && Root->ShowIcons;
    auto* root = new YDirectoryTreeDynamic(path, showFiles, showIcons);
    const bool rootLabel = !labelFromPath || path == YString("/");
    root->RootContent = std::make_unique<YContent>(RootLabel(rootLabel ? YTranslate(YString("Root")) : path));
    SetRoot(root);
    Invalidate();
    Actualise();
    if (notify)
    {
        PostOnChange();
        OnSelect.Post(YOnNotifyParams{nullptr, this});
    }
}

YDirectoryTreeDynamic* YDirectoryTreeControl::FindItem(const YString& relativePath, bool keepDeepest)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YDirectoryTreeDynamic* item = Root;
    if (item == nullptr)
        return nullptr;
    YStringList pieces;
    YString text = relativePath;
    text.Replace(YString("\\"), YString("/"));
    text.Split(u'/', pieces);
    item->ReadChildren();
    for (const YString& piece : pieces)
    {
        if (piece.IsEmpty())
            continue;
        YDirectoryTreeDynamic* found = nullptr;
        for (YDirectoryTreeDynamic* child : item->Children)
            if (YString::CompareNoCase(child->Name, piece) == 0)
            {
                found = child;
                break;
            }
        if (found == nullptr)
            return keepDeepest ? item : nullptr;
        item = found;
        item->ReadChildren();
    }
    return item;
}

void YDirectoryTreeControl::SelectPath(const YString& relativePath, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YDirectoryTreeDynamic* item = FindItem(relativePath, true);
    if (item == nullptr)
        return;
    OpenParents(item, true, true);
    EnsureVisible(item);
    SetSelectedItem(item, notify);
}

void YDirectoryTreeControl::SelectFullPath(const YString& path, bool notify)
{
    SelectPath(YFile::GetRelativePath(path, GetRootPath()), notify);
}

void YDirectoryTreeControl::CreateButtons(YLayout* layout, bool flat)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (layout == nullptr)
        layout = new YLayoutBottom(this);
    const struct
    {
        const char* id;
        const char* caption;
        void (YDirectoryTreeControl::*handler)(YOnClickParams*);
    } buttons[] = {{"create", "Create", &YDirectoryTreeControl::OnCreate},
                   {"rename", "Rename", &YDirectoryTreeControl::OnRename},
                   {"delete", "Delete", &YDirectoryTreeControl::OnDelete}};
    for (const auto& b : buttons)
        YAddFileButton(this, layout, YString(b.id), YContent(YTranslate(YString(b.caption)), 24), flat)
            ->OnClick.AddHandler(this, b.handler);

    if (GetRootPath() != YString("/"))
        return;
    m_volumeIcons.clear();
    m_places.Clear();
    auto* left = new YLayoutLeft(this);
    for (int32_t index = 0; index < int32_t(std::size(kPlaces)); ++index)
    {
        const Place& place = kPlaces[index];
        // The place's folder as it would be, without making it: a missing place still becomes the root.
        m_places.Add(place.folder == 21 ? YString("/") : YFile::GetSystemFolderPath(place.folder));
        YContent content(YString(place.caption), 24);
        content.Edit().SetIcon(place.icon);
        content.Edit().imagePosition = 1;
        YString id(place.caption);
        id.Replace(YString(" "), YString());
        YButton* button = YAddFileButton(this, left, id, content, flat);
        button->Tags.SetValue(0, index);
        button->Flags.Clear(UpperCaseText);
        button->OnClick.AddHandler(this, &YDirectoryTreeControl::OnPlace);
    }
    YContent drives(YString("Drives"), 24);
    drives.Edit().SetIcon(kDriveIcon);
    drives.Edit().imagePosition = 1;
    YAddFileButton(this, left, YString("Drives"), drives, flat)
        ->OnClick.AddHandler(this, &YDirectoryTreeControl::OnDrives);
}

void YDirectoryTreeControl::ShowError(const YException& error)
{
    YShowErrorMessage(YContent(error.message, 24), this);
}

void YDirectoryTreeControl::OnCreate(YOnClickParams*)
{
    YString name;
    if (!YAskText(YContent(YTranslate(YString("Enter new directory name")), 24), name, true, this, YString(),
                  &YCharFilter::gAll))
        return;
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Nothing selected: the new folder goes under the root, which is then the folder read again.
    YDirectoryTreeDynamic* folder = Selected != nullptr ? Selected : Root;
    const YString path = YFile::CombinePath(GetPath(folder), Trimmed(name));
    try
    {
        YFile::CreatePath(path);
    }
    catch (const YException& error)
    {
        ShowError(error);
    }
    if (folder != nullptr)
    {
        BeforeClosing(folder);
        folder->ResetChildren();
        // The selection and first row may have pointed into the forgotten children.
        if (Selected == nullptr)
            Selected = folder;
    }
    SelectFullPath(path, true);
    Actualise();
}

void YDirectoryTreeControl::OnRename(YOnClickParams*)
{
    YDirectoryTreeDynamic* item = Selected;
    // The root is the folder the tree shows, named by its whole path: it is neither renamed nor deleted.
    if (item == nullptr || item == Root)
        return;
    YString name = item->Name;
    const YString prompt = YFormatTranslated("Rename directory \"{0}\" to", item->Name);
    if (!YAskText(YContent(prompt, 24), name, true, this, YString(), &YCharFilter::gAll))
        return;
    name = Trimmed(name);
    const YString oldPath = item->GetPath();
    const YString newPath = YFile::CombinePath(YFile::GetParentPath(oldPath), name);
    try
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YFile::Rename(oldPath, newPath);
        item->Name = name;
        InvalidateItem(item);
    }
    catch (const YException& error)
    {
        ShowError(error);
    }
}

void YDirectoryTreeControl::OnDelete(YOnClickParams*)
{
    YDirectoryTreeDynamic* item = Selected;
    // Not the root either: deleting it would remove the very folder the tree was given.
    if (item == nullptr || item == Root)
        return;
    const YString question = YFormatTranslated(
        "Are you sure you want to delete directory \"{0}\" and all subdirectories?", item->Name);
    if (!YAskQuestion(YContent(question, 24), this, false))
        return;
    try
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YFile::RemoveDirectoryTree(item->GetPath());
        RemoveItem(item, false);
        Actualise();
        OnSelect.Post(YOnNotifyParams{nullptr, this});
    }
    catch (const YException& error)
    {
        ShowError(error);
    }
}

void YDirectoryTreeControl::OnPlace(YOnClickParams* params)
{
    auto* button = static_cast<YButton*>(params->sender);
    YTagBase* tag = button == nullptr ? nullptr : button->Tags.Find(0);
    const int64_t index = tag == nullptr ? -1 : tag->GetValue();
    if (index < 0 || index >= m_places.GetCount())
        return;
    SetRootPath(m_places[int(index)], true, true);
}

void YDirectoryTreeControl::OnDrives(YOnClickParams*)
{
    m_volumes.Clear();
    YFile::GetVolumes(m_volumes);
    if (m_volumes.IsEmpty())
        return;
    m_driveMenu = std::make_unique<YMenu>(this, YString());
    m_volumeIcons.clear();
    static const YEntityTable entities(YEntityTable::kMarkupEntities, 6);
    for (int32_t i = 0; i < m_volumes.GetCount(); ++i)
    {
        // A volume with a ".directoryicon" shows that picture, the others the drive icon.
        auto icon = std::make_unique<YBitmap>();
        YFile::LoadDirectoryIcon(m_volumes[i], *icon);
        if (icon->GetWidth() > 0 && icon->GetSize().y > 0)
        {
            auto* row = new YMenuItem(entities.Escape(m_volumes[i]), icon.get(), nullptr);
            row->Id = uint64_t(i);
            m_volumeIcons.push_back(std::move(icon));
            m_driveMenu->AddItem(row);
        }
        else
            m_driveMenu->AddItem(new YMenuItem(m_volumes[i], kDriveIcon, uint64_t(i)));
    }
    m_driveMenu->OnClose.AddHandler(this, &YDirectoryTreeControl::OnDriveChosen);
    m_driveMenu->ShowModeless(this);
}

void YDirectoryTreeControl::OnDriveChosen(YOnNotifyParams*)
{
    if (m_driveMenu == nullptr || m_driveMenu->ChosenId == YMenuItem::kNoId)
        return;
    const uint64_t index = m_driveMenu->ChosenId;
    if (index < uint64_t(m_volumes.GetCount()))
        SetRootPath(m_volumes[int(index)], true, true);
}
