// YPresetManagerBase: the family, the presets file and its packed presets, the current preset and caption.
#include "presets/YPresetManagerBase.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/files/YFileLock.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "presets/YPresetManagerView.h"
#include "presets/detail/YPresetTreeWalk.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Tests for a prefix without regard to case. With allowEqual false the text must be longer than
// the prefix: "SharedAttribute0" passes and a bare "SharedAttribute" does not, while "Probability"
// passes its own test because it is called with true.
bool StartsWithNoCase(const YString& text, const YString& start, bool allowEqual)
{
    return (text.GetLength() > start.GetLength() || (allowEqual && text.GetLength() == start.GetLength())) &&
           YString::CompareNoCase(text, 0, start, 0, start.GetLength()) == 0;
}

// The attributes a packed preset keeps on its stored element besides "name" and "info": they are set
// on the stored element after packing and must survive a later repacking. The weights of random
// settings ("Probability" and its suffixed forms) are read from the stored element, so they stay too.
bool KeptOnPackedPreset(const YString& attribute)
{
    static const YString kShared("SharedAttribute");
    static const YString kWeight("Probability");
    return attribute.EqualsNoCase("Favourite") || attribute.EqualsNoCase("ExchangeIndex") ||
           StartsWithNoCase(attribute, kShared, false) || StartsWithNoCase(attribute, kWeight, true);
}

// Replaces an element's content by its own compressed document. The document is written before
// Clear, so it still holds every attribute and sub-item; whatever must stay readable on the
// element without unpacking is copied out first and set again afterwards.
void PackPreset(YXmlItem& preset)
{
    const YString name = preset.GetAttribute("name", YString());
    const YString info = preset.GetAttribute("info", YString());
    // Holds copies, not pointers, because Clear removes the attributes from the element before
    // they are set again.
    YList<YAttribute> kept;
    for (const YAttribute* attribute : preset.GetAttributes())
        if (KeptOnPackedPreset(attribute->name))
            kept.Add(*attribute);

    YMemoryStream packed;
    preset.SaveCompressedToStream(packed, "utf-8");
    preset.Clear();
    preset.SetAttribute("name", name);
    if (!info.IsEmpty())
        preset.SetAttribute("info", info);
    preset.SetAttribute("compressed", "1");
    for (const YAttribute& attribute : kept)
        preset.SetAttribute(attribute.name, attribute.value);
    preset.SetBinaryData(packed, false);
}
} // namespace

YPresetManagerBase::YPresetManagerBase()
    : CurrentPresetRef(&CurrentPreset)
{
}

YPresetManagerBase::~YPresetManagerBase() = default;

void YPresetManagerBase::SetFamilyId(const YString& family)
{
    // A name that differs only in case or accents changes nothing, so FamilyId keeps its old
    // spelling too.
    if (YString::CompareNoCase(family, FamilyId) == 0)
        return;
    FamilyId = family;
    CurrentPresetRef->Name.Clear();
    CurrentPresetRef->ID.Clear();
    // The store, its file and its stamp belong to the old family.
    Root.Clear();
    Root.SetName(FamilyId + "presets");
    // The empty path makes the next SavePresetsFile work out the new family's path and test the
    // file there before it writes.
    FilePath.Clear();
    FileSize = 0;
    FileTime = YDateTime();
    m_fileDamaged = false;
    // If the old base stayed, the next merge would take the old family's presets for ones that
    // another writer had deleted and would remove presets of the same names from the new store.
    m_lastFileContent.Clear();
}

YString YPresetManagerBase::GetPresetsFileName(const YPresetManagerBase& manager)
{
    return manager.FamilyId + "presets.xml";
}

YString YPresetManagerBase::GetPresetsFilePath(const YPresetManagerBase& manager)
{
    YModule* module = YGetModuleInstance();
    if (module == nullptr)
        YThrow("The module has not been initialized.");
    return module->GetDataPath_File_User(GetPresetsFileName(manager), true);
}

void YPresetManagerBase::CheckFileWritable() const
{
    if (m_fileDamaged)
        ThrowFileDamaged(FilePath);
}

void YPresetManagerBase::ThrowFileDamaged(const YString& path)
{
    // Both cases reach the caller as Damaged, so the file's size is looked up again here to choose
    // the message.
    if (YFile::GetFileSize(path) > YXmlItem::DataFileLimits().maxSize)
        YThrowFormatted("The presets file \"{0}\" is too large and was not changed.", YException::CodeGeneral,
                        path);
    YThrowFormatted("The presets file \"{0}\" is damaged and was not changed.", YException::CodeGeneral,
                    path);
}

YPresetManagerBase::FileState YPresetManagerBase::ReadPresetsFile(const YString& path, YXmlItem& document)
{
    if (!YFile::PathExists(path))
        return FileState::Missing;
    // Parsing goes into a local item, so a file that fails halfway leaves the caller's document,
    // often the live store, as it was.
    YXmlItem fresh;
    try
    {
        fresh.LoadFromFile(path, YXmlItem::DataFileLimits());
    }
    catch (const YException& e)
    {
        // A file that went away meanwhile is missing, not damaged.
        if (!YFile::PathExists(path))
            return FileState::Missing;
        YTraceMessage(e.message);
        return FileState::Damaged;
    }
    // A file without any element (empty, blanks only) holds no presets that a save could lose.
    if (fresh.GetName().IsEmpty())
        return FileState::Missing;
    document = fresh;
    return FileState::Read;
}

void YPresetManagerBase::LoadPresetsFile(bool exchange, YControl* parent)
{
    FilePath = GetPresetsFilePath(*this);
    // The stamp counts only for a store with content; an empty one is read from the file on each
    // load.
    if (Root.GetAttributeCount() > 0 || Root.GetSubItemCount() > 0)
    {
        // Stays false when the size or time cannot be read, so a failed check leads to a reload
        // instead of keeping a store that may be out of date.
        bool unchanged = false;
        try
        {
            int64_t size = YFile::GetFileSize(FilePath);
            YDateTime time;
            YFile::GetFileTime(FilePath, nullptr, &time, nullptr);
            // A negative size counts as 0, just as RememberFileStamp records it; otherwise the two
            // could never match.
            unchanged = (size < 0 ? 0 : size) == FileSize && time.Compare(FileTime) == 0;
        }
        catch (const YException&)
        {
        }
        catch (...)
        {
            YReportSystemException("LoadXML test cache");
        }
        if (unchanged)
            return;
    }

    Root.SetName(FamilyId + "presets");
    const FileState state = ReadPresetsFile(FilePath, Root);
    m_fileDamaged = state == FileState::Damaged;
    // The merge base is taken before packing and before later edits, so that it shows what the
    // file held and not what this store made of it.
    if (state == FileState::Read)
        m_lastFileContent = Root;
    // Writing back is only an improvement of the file: the store is already complete, so a failed
    // save must not make the load fail.
    if (state == FileState::Read && CompressPresets(Root) > 0)
        YGuard("YPresetManagerBase::LoadPresetsFile", [&] { SavePresetsFile(); });
    // Also runs after a damaged read, so that a store with content does not parse the same bad
    // file on each load; a changed size or time triggers the next attempt.
    RememberFileStamp();
    if (exchange && !ExchangeUrl.IsEmpty())
        RunAutomaticExchange(parent);
}

void YPresetManagerBase::RunAutomaticExchange(YControl* parent)
{
    // A store without this attribute has no recorded exchange, so one is due at once.
    if (Root.HasAttribute("LastOnlineExchange"))
    {
        // An unreadable date counts as due rather than stopping the load.
        YDateTime last;
        bool readable = true;
        try
        {
            last.FromText(Root.GetAttribute());
        }
        catch (const YException&)
        {
            readable = false;
        }
        const int64_t elapsed = YDateTime::GetCurrent().GetSeconds() - last.GetSeconds();
        // With 7 days the limit is 604800 seconds: exactly that much is not yet due, one second
        // more is. A recorded date in the future gives a negative value and also waits. The factor
        // is widened before multiplying so that a large interval cannot overflow 32 bits.
        if (readable && elapsed <= int64_t(ExchangeIntervalDays) * 86400)
            return;
    }
    YGuard("YPresetManagerBase::LoadPresetsFile",
           [&]
           {
               // The exchange works on the file and not on Root, so the store is read again when
               // presets were added.
               if (PerformOnlineExchange(*this, YString(ExchangeUrl), parent) > 0)
               {
                   const FileState state = ReadPresetsFile(FilePath, Root);
                   if (state == FileState::Damaged)
                       m_fileDamaged = true;
                   else if (state == FileState::Read)
                       m_lastFileContent = Root;
               }
           });
}

// Packs the store, then under the lock reads the file again, merges and writes. Merge base and
// stamp are renewed only after the write has succeeded, so a failed save still compares with the
// last known file content next time.
void YPresetManagerBase::SavePresetsFile()
{
    if (FilePath.IsEmpty())
    {
        // Never loaded: a file that is there must read before the store may replace it.
        FilePath = GetPresetsFilePath(*this);
        YXmlItem existing;
        m_fileDamaged = ReadPresetsFile(FilePath, existing) == FileState::Damaged;
    }
    // Comes before packing, so a save refused because of a damaged file leaves the store
    // untouched.
    CheckFileWritable();
    CompressPresets(Root);
    // Must be taken before the file is read and held until it is written; a writer slipping in
    // between would have its presets overwritten.
    YFileLock lock(FilePath + ".lock");
    YXmlItem current;
    const FileState state = ReadPresetsFile(FilePath, current);
    if (state == FileState::Damaged)
    {
        m_fileDamaged = true;
        ThrowFileDamaged(FilePath);
    }
    // If the base held A and B, the file now holds A and C, and this store has A, B and D, the
    // result is A, C and D. A missing file skips the merge, since an empty tree would look as if
    // another writer had deleted everything.
    if (state == FileState::Read)
        MergeConcurrentChanges(&Root, &m_lastFileContent, &current);
    Root.SaveToFile(FilePath, false, "utf-8");
    m_lastFileContent = Root;
    RememberFileStamp();
}

void YPresetManagerBase::SaveOrRestore(const YXmlItem& before)
{
    try
    {
        SavePresetsFile();
    }
    catch (...)
    {
        // Also takes back the packing and merging that the failed save had already done to the
        // store.
        Root = before;
        throw;
    }
}

void YPresetManagerBase::RememberFileStamp()
{
    try
    {
        const int64_t size = YFile::GetFileSize(FilePath);
        FileSize = size < 0 ? 0 : size;
        YDateTime time;
        YFile::GetFileTime(FilePath, nullptr, &time, nullptr);
        FileTime = time;
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        YReportSystemException("LoadXML test cache");
    }
}

int32_t YPresetManagerBase::CompressPresets(YXmlItem& tree)
{
    int32_t count = 0;
    const bool complete = YWalkElements(tree,
                                        [&](YXmlItem* item)
                                        {
                                            if (!YIsPresetElement(item))
                                                return YPresetWalk::Next;
                                            if (!item->HasAttribute("name"))
                                            {
                                                const bool empty = item->GetAttributeCount() == 0 &&
                                                                   item->GetSubItemCount() == 0;
                                                // A nameless element with content cannot be packed
                                                // without losing track of it, so the walk ends
                                                // there; an empty one holds nothing worth keeping.
                                                return empty ? YPresetWalk::Delete : YPresetWalk::Stop;
                                            }
                                            // Packing twice would wrap the packed text in a second
                                            // document, while UnpackPreset undoes a single layer.
                                            if (!item->HasAttribute("compressed"))
                                            {
                                                PackPreset(*item);
                                                ++count;
                                            }
                                            return YPresetWalk::Next;
                                        });
    // A stopped walk reports 0 even if some presets were packed before it, so LoadPresetsFile does
    // not rewrite the file then.
    return complete ? count : 0;
}

bool YPresetManagerBase::LoadAndCollectPresets(YList<YXmlItem*>& list, bool skipRandomizer)
{
    LoadPresetsFile(false, nullptr);
    // Appends pointers to elements inside Root, so the list must not be used after the store is
    // reloaded. The caller passes an empty list, or the result is true even when the store has no
    // presets.
    CollectPresets(&Root, list, skipRandomizer);
    return !list.IsEmpty();
}

int32_t YPresetManagerBase::FindCurrentPreset(const YList<YXmlItem*>& list)
{
    // An unnamed preset's ID is an index, such as "~3", so the list must be collected with the
    // same skipRandomizer value as the one given to SetCurrentPreset; otherwise the index can name
    // another preset.
    return FindPresetIndex(&Root, list, YString(CurrentPresetRef->ID));
}

void YPresetManagerBase::UnpackPreset(YXmlItem* element, YXmlItem& target)
{
    if (!element->HasAttribute("compressed"))
    {
        target = *element;
        return;
    }
    YMemoryStream packed;
    element->GetBinaryData(packed, false);
    // Decoding leaves the stream positioned after the bytes it wrote, and the parser has to start
    // at the first one.
    packed.Seek(0, YStream::SeekBegin);
    // Packed text that decodes to no element at all is as damaged as text that does not decode.
    YXmlItem document;
    YXmlReadLimits limits = YXmlItem::DefaultReadLimits();
    limits.complete = true;
    document.LoadFromStream(packed, limits);
    if (document.GetName().IsEmpty())
        YThrow("The XML does not contain any elements.");
    // Assigned last, so a damaged preset throws with the target still unchanged.
    target = document;
}

void YPresetManagerBase::ApplySharedAttributes(YXmlItem* element, YXmlItem& unpacked)
{
    YXmlItem* folder = element->GetParent();
    // If the element has number 0 and its folder has 0, 1 and 3, the preset gets the element's 0
    // and the folder's 1; the gap at 2 ends the loop and 3 is not copied. Numbers run up to 99,
    // and only the direct parent is asked.
    for (int n = 0; n < 100; ++n)
    {
        const YString key = YString("SharedAttribute") + YString::FromInteger(n);
        if (element->HasAttribute(key))
            unpacked.SetAttribute(key, element->GetAttribute());
        else if (folder != nullptr && folder->HasAttribute(key))
            unpacked.SetAttribute(key, folder->GetAttribute());
        else
            return;
    }
}

void YPresetManagerBase::SetCurrentPreset(YXmlItem* element, const YList<YXmlItem*>& list)
{
    CurrentPresetRef->ID = GetNodePath(element, list);
    CurrentPresetRef->Name = element->GetAttribute("name", YString());
}

void YPresetManagerBase::UpdateCaption()
{
    if (CaptionButton == nullptr)
        return;
    // The name decides, not the ID, so a preset without a name shows the general caption as well.
    if (!CurrentPresetRef->Name.IsEmpty())
        YPresetManagerView::Get().ShowCaption(CaptionButton, CurrentPresetRef->Name, 0);
    else
        YPresetManagerView::Get().ShowCaption(CaptionButton, YTranslate("Presets"),
                                              YPresetManagerView::kPresetsIcon);
}

void YPresetManagerBase::NotifyPresetLoadedBy(void* owner)
{
    // Handlers run before the layout, so it takes in whatever they change; RelayoutControl is read
    // only afterwards, so a handler may also set or clear it.
    OnPresetLoaded.Call(YOnNotifyParams{nullptr, owner});
    if (RelayoutControl != nullptr)
        YPresetManagerView::Get().RecomputeLayout(RelayoutControl);
}
