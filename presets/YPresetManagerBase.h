// YPresetManagerBase: the preset family, its presets file and the operations on preset trees that every
// preset manager shares.
#pragma once

#include "core/containers/YList.h"
#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "presets/YPresetBase.h"
#include "text/locale/YDateTime.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <functional>

class YControl;
class YException;
class YPresetManagerCaptionButton;
class YStream;
class YStringList;

// What merging does with a source preset whose name the destination folder already holds.
enum class YPresetDuplicates : int32_t
{
    Keep = 0,    // the destination's preset stays, the source preset is dropped
    Replace = 1, // the source preset takes the destination's place (the installer's updates of presets)
    Add = 2,     // the source preset is added beside it
};

// Limits of the online exchange's two HTTP requests.
struct YPresetExchangeLimits
{
    // Milliseconds to connect, and to wait for each read and write.
    int32_t connectTimeout = 10000;
    int32_t ioTimeout = 10000;
    // Milliseconds the whole reply header may take.
    int32_t headerTimeLimit = 30000;
    // Largest reply body in bytes (its inflated document is capped by the XML reader, 64 MiB).
    int64_t maxBodySize = int64_t(16) << 20;
};

// The part of every YPresetManagerT that does not depend on the managed type: the family, the preset store
// kept in step with the family's presets file, the current preset, the caption, and the operations on
// preset trees (packing, order and paths, merging, folders, export and import, random names, the authors
// report, the online exchange).
//
// A preset tree is a root (the store, a folder of it, or a document from outside) holding "preset"
// elements and "Directory" folders (attribute "Name") nested without limit; a stored preset carries
// "name", "info" (when not empty), "compressed" = "1", the attributes set on it after packing
// ("Favourite", "ExchangeIndex", "SharedAttribute" + n) and, as text, its packed XML document.
//
// Every change to the store is saved at once. A presets file that exists but does not read is never
// written: the store keeps what it had and every save throws "The presets file \"{0}\" is damaged and
// was not changed." until the file reads again. Main thread only; no lock. Failures are YExceptions with
// the system's messages; nothing here runs on the audio thread.
class YPresetManagerBase : public YEventTarget
{
public:
    using NotifyEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;

    // The extension of exported preset folders.
    static constexpr const char* kExportExtension = "ypresets";
    // Folders directly under the root that hold the presets of random settings; stepping and random
    // presets leave them out.
    static constexpr const char* kRandomizerFolder = "Randomizer";
    static constexpr const char* kRandomizerMultiFolder = "Randomizer Multi";

    // No family, an empty store, file stamp 0 bytes at 1980-01-01 00:00:00, the current-preset record
    // pointing at the manager's own.
    YPresetManagerBase();
    ~YPresetManagerBase() override;
    YPresetManagerBase(const YPresetManagerBase&) = delete;
    YPresetManagerBase& operator=(const YPresetManagerBase&) = delete;

    // The preset family: the prefix of the presets file's name and of a new store's root element, the
    // clipboard document's element name and the exchange's "id".
    YString FamilyId;
    // Appended to "Probability" to name the weight attribute of random settings; empty.
    YString ProbabilitySuffix;
    // After a preset was applied, this control (not owned; may be null) is laid out again.
    YControl* RelayoutControl = nullptr;
    // The exchange service of the automatic exchange; empty: none.
    YString ExchangeUrl;
    // Days between automatic exchanges.
    int32_t ExchangeIntervalDays = 7;
    // Network limits of PerformOnlineExchange.
    YPresetExchangeLimits ExchangeLimits;
    // The caption button of the preset bar showing this family (not owned; null when there is none).
    YPresetManagerCaptionButton* CaptionButton = nullptr;
    // Called at once after a preset was applied (sender: the owner), after random settings changed the
    // owner (sender: the manager), after a random preset was loaded (sender: the manager).
    NotifyEvent OnPresetLoaded;
    NotifyEvent OnRandomSettings;
    NotifyEvent OnRandomPreset;
    // The manager's own current-preset record, and the record every operation reads and writes (the
    // owner's settings store it through this pointer).
    YCurrentPreset CurrentPreset;
    YCurrentPreset* CurrentPresetRef;
    // The preset store: the presets file's root element with every folder and preset.
    YXmlItem Root;
    // The presets file (set by every load) and its size and modification time (whole seconds) at the
    // last load or save.
    YString FilePath;
    YDateTime FileTime;
    int64_t FileSize = 0;

    // --- The family and its presets file ---------------------------------------------------------------

    // Names the family. Another family (ignoring case and accents) empties the current-preset record and
    // the store, so that one family's presets never reach another's file.
    void SetFamilyId(const YString& family);
    // FamilyId + "presets.xml".
    static YString GetPresetsFileName(const YPresetManagerBase& manager);
    // The user data path of that file in the product's data folder (YModule::GetDataPath_File_User,
    // which first copies the all-users file there when the user has none). Throws YException "The module
    // has not been initialized." when there is no module.
    static YString GetPresetsFilePath(const YPresetManagerBase& manager);

    // Brings the store in line with the presets file: nothing when the store is not empty and the file's
    // size and modification time equal the stamp; otherwise the file is parsed (a missing file keeps the
    // store; a damaged one keeps it and marks the family damaged), its unpacked presets are packed and,
    // when there were any, the file is written again. With `exchange` and an ExchangeUrl, also runs the
    // automatic exchange when the last one is more than ExchangeIntervalDays old. Throws nothing but the
    // path's failure.
    void LoadPresetsFile(bool exchange, YControl* parent);
    // Packs the store and writes it to FilePath (temporary name, then renamed), then remembers the stamp.
    // The writers of one file take turns under an advisory lock on FilePath + ".lock", and each first
    // merges what the file gained or lost since this store last read or wrote it
    // (MergeConcurrentChanges), so that instances saving at once lose nothing. Throws the damaged-file
    // message, the lock's and the file stream's messages.
    void SavePresetsFile();
    // SavePresetsFile; when it fails, the store becomes `before` again (a change that did not reach the
    // file is not kept for the next save) and the failure passes on.
    void SaveOrRestore(const YXmlItem& before);
    // Reads the size and modification time of FilePath into the stamp; failures leave it.
    void RememberFileStamp();

    // True while the family's presets file exists but did not read at the last load.
    bool IsFileDamaged() const { return m_fileDamaged; }
    // Throws the damaged-file message for a damaged file; changing operations call it before they change
    // the store.
    void CheckFileWritable() const;
    // Throws "The presets file \"{0}\" is damaged and was not changed.".
    [[noreturn]] static void ThrowFileDamaged(const YString& path);

    // How ReadPresetsFile ended.
    enum class FileState
    {
        Read,    // `document` holds the file's tree
        Missing, // no file, or a file without any element: `document` is unchanged
        Damaged, // the file exists but does not read or parse: `document` is unchanged
    };
    // Parses the plain XML file into `document` (replacing its name and content) only when the whole
    // file parses; the reader's depth and size limits apply.
    static FileState ReadPresetsFile(const YString& path, YXmlItem& document);

    // Packs every preset of the tree below `tree` (not the tree itself) that has a "name" and no
    // "compressed": its whole element as a compact UTF-8 document, deflated at level 9, as upper-case
    // hexadecimal text; then only "name", "info" (when not empty), "compressed" = "1", "Favourite",
    // "ExchangeIndex", the shared attributes and the random-settings weights ("Probability...") stay on it.
    // Empty "preset" elements are deleted. A non-empty preset without "name" stops the walk and the result is
    // 0 (what was packed stays packed). Otherwise returns how many presets it packed.
    static int32_t CompressPresets(YXmlItem& tree);
    // The unpacked form of a preset element in `target`: a packed one decoded and inflated, a plain one
    // copied whole. Throws the decoder's and parser's messages for a damaged packed preset.
    static void UnpackPreset(YXmlItem* element, YXmlItem& target);
    // Copies "SharedAttribute" + n, n = 0, 1, ... onto the unpacked preset: the element's own value, else
    // its parent folder's, stopping at the first number found on neither.
    static void ApplySharedAttributes(YXmlItem* element, YXmlItem& unpacked);

    // --- Current preset and caption --------------------------------------------------------------------

    // LoadPresetsFile, then the store's presets in preset order into `list`; false when there are none.
    bool LoadAndCollectPresets(YList<YXmlItem*>& list, bool skipRandomizer);
    // The index in `list` of the preset the current-preset record names, or -1.
    int32_t FindCurrentPreset(const YList<YXmlItem*>& list);

    // Makes the element the current preset: its path in `list` and its "name" (empty when missing).
    void SetCurrentPreset(YXmlItem* element, const YList<YXmlItem*>& list);
    // Shows the current preset's name on CaptionButton, or the translated "Presets" with the presets
    // icon when none is current; nothing without a caption button.
    void UpdateCaption();
    // Calls OnPresetLoaded with `owner` as sender, then lays out RelayoutControl.
    void NotifyPresetLoadedBy(void* owner);

    // --- Order and paths -------------------------------------------------------------------------------

    // Appends the presets under `node` in preset order: its direct presets in document order, then its
    // folders sorted by "Name" (ignoring case and accents, not stable), each collected the same way.
    // With `skipRandomizer` the first "Randomizer" and "Randomizer Multi" folders directly under `node`
    // are left out (deeper ones never are). The list does not own the elements.
    static void CollectPresets(YXmlItem* node, YList<YXmlItem*>& list, bool skipRandomizer);
    // The index in `list` of the preset a path names, or -1: "~" + n names list[n] (a value that is
    // negative or not below the count names none; text without digits reads as 0); otherwise the folder
    // names from `root` down and the preset's name, split at '~' (empty pieces dropped), each matched
    // ignoring case to the first element of that name.
    static int32_t FindPresetIndex(YXmlItem* root, const YList<YXmlItem*>& list, const YString& path);
    // The path of a preset: its folders' "Name"s from the top and its "name" joined by '~'; "~" + its
    // index in `list` (-1 when absent) for an element without a name.
    static YString GetNodePath(YXmlItem* element, const YList<YXmlItem*>& list);
    // The index `step` (-1 or +1) away from `index` (-1: none) among `count` (> 0) presets, wrapping.
    static int32_t StepIndex(int32_t index, int32_t step, int32_t count);

    // --- Merging ---------------------------------------------------------------------------------------

    // Merges the presets and folders of `source` into `destination` and returns how many presets it
    // added or replaced. Presets are matched by "name", folders by "Name" (same name ignoring case and
    // accents); matched folders are merged in turn, others copied whole. A duplicate preset is dropped
    // (Keep), put in the destination's place (Replace) or added (Add). With `exchangeIndex` >= 0 every added
    // preset carries it as "ExchangeIndex". With `categorize`, the source's folder names are first replaced
    // by their category (the source changes). A preset without "name" or a folder without "Name" on either
    // side throws "Could not find required attribute ({0})."; the destination then holds what was merged
    // before, so callers merge into a copy.
    static int32_t MergePresets(YXmlItem* destination, YXmlItem* source, int32_t exchangeIndex,
                                YPresetDuplicates duplicates, bool categorize);
    // Sets "ExchangeIndex" = `indexText` on the presets of `node` and of all its folders (only on those
    // without one unless `overwrite`); returns how many it set.
    static int32_t StampExchangeIndex(YXmlItem* node, bool overwrite, const YString& indexText);
    // Brings into `ours` what another writer changed in the file since this store last read or wrote
    // it: `base` is the store as it was then (null: an empty one), `theirs` the file as it is now.
    // Presets ("name") and folders ("Name") that `theirs` holds and `base` did not are added to `ours`
    // unless it has them; those `base` held and `theirs` no longer does are removed from `ours`; folders
    // on all sides are merged in turn. Names compare ignoring case and accents.
    static void MergeConcurrentChanges(YXmlItem* ours, const YXmlItem* base, const YXmlItem* theirs);

    // --- Folders of the store (each change is saved at once) ---------------------------------------------
    // A save that fails passes on and keeps the change in memory: the next save that goes through
    // writes it.

    // Appends a "Directory" named `name` (as given) to the folder element, without saving; returns it.
    static YXmlItem* AppendFolder(YXmlItem* folder, const YString& name);
    // AppendFolder, then the store is saved; returns the new folder.
    YXmlItem* AddFolder(YXmlItem* folder, const YString& name);
    // Renames a folder element of the store (also to the same name: the store is saved all the same).
    void RenameFolder(YXmlItem* folder, const YString& name);
    // Deletes a folder element of the store with everything below it; false (nothing done) for the
    // store's root.
    bool DeleteFolder(YXmlItem* folder);

    // --- Export and import of preset folders -------------------------------------------------------------

    // Writes the folder element with everything below it as an indented UTF-8 document (temporary name,
    // then renamed). The store is not saved. The file stream's messages pass on.
    static void ExportFolder(const YXmlItem& folder, const YString& path);
    // Parses a plain-text export file into `source` (replacing its content). Throws the file stream's and
    // the parser's messages, and "The XML does not contain any elements." for a file without an element.
    static void LoadImportFile(const YString& path, YXmlItem& source);
    // Puts the trimmed `infoText` + old "info" on every preset below `source`; nothing when the text is
    // empty.
    static void PrefixPresetInfo(YXmlItem& source, const YString& infoText);
    // Imports a loaded file into a folder element of the store and saves the store: `replace` swaps the
    // folder's content for the file's (the folder keeps its name and attributes); otherwise the file's
    // presets are added (duplicates too) and its folders merged by name. The Info text is put in front of
    // every imported preset's "info" first. Returns the number of presets the folder now holds (replace)
    // or the number added. A failing merge leaves the store unchanged.
    int32_t ImportIntoFolder(YXmlItem* folder, YXmlItem& source, bool replace, const YString& infoText);
    // Imports every export file under `directory` (CollectExportFiles) into a folder element of the store,
    // adding presets and merging folders by their category, then saves the store. A file that fails to
    // load or merge is handed to `onError` and adds nothing. Returns the number of presets added.
    int32_t ImportAllFiles(YXmlItem* folder, const YString& directory,
                           const std::function<void(const YString& path, const YException& error)>& onError);
    // The export files under `directory` at any depth (extension kExportExtension in any case), in the
    // order the file system lists them, a folder's files at its place. A folder that cannot be read
    // contributes nothing.
    static void CollectExportFiles(const YString& directory, YStringList& paths);
    // The translated result message of an import: "Contents have been replaced with {0} new presets." or
    // "{0} new presets have been added.".
    static YString ImportResultText(bool replaced, int32_t count);

    // --- Clipboard format and random names ---------------------------------------------------------------

    // The clipboard format of preset settings, "YPresetManager".
    static YString GetClipboardFormat();
    // The word list "!wordlist.txt" in the product's user data folder.
    static YString GetWordListPath();
    // Two random words of the word list joined by a blank, in lower case with a capital first letter.
    // Throws the file stream's message for a missing list and "The word list is empty." for an empty one.
    static YString GenerateRandomName();
    // One word of an open word list: the line after the one a random offset (the shared 64-bit state)
    // falls into, up to its first '/'; from the first line when the offset falls into the last one.
    static YString PickRandomWord(YStream& stream);

    // --- Authors report --------------------------------------------------------------------------------

    // "Total: {0}\nUndefined: {1}\n", a line feed, then one line "author: count" per author (sorted
    // ignoring case and accents, joined by line feeds) for the presets at any depth below `folder`. The
    // author is the text of "info" after the first "Author: " (any ASCII case) up to its line feed;
    // presets without one count as undefined; authors that differ only in ASCII case are one.
    static YString BuildAuthorsReport(YXmlItem& folder);

    // --- Online exchange -------------------------------------------------------------------------------

    // Trades the family's presets with the exchange service at `url` (HTTP/1.0 form posts to the URL's
    // host, port and path): receives the presets published since the last run, merges them into the
    // presets file (duplicates kept as they are), uploads the user's own presets that never took part,
    // and records the run in the file. Returns how many presets were added. Works on the file, not on the
    // loaded store (the next load sees the change). A progress window (YPresetManagerView) over `parent`
    // shows the steps. Throws the damaged-file message before any request; "Could not access the preset
    // exchange server." when the reply is missing or bad (only "LastOnlineExchange" is then written) or
    // the upload is refused (nothing written); the connection's messages when the upload cannot connect;
    // "Could not find required attribute ({0})." for an own preset without "name". Blocks the main thread
    // for the two requests.
    static int32_t PerformOnlineExchange(YPresetManagerBase& manager, const YString& url, YControl* parent);

private:
    // Runs the automatic exchange of LoadPresetsFile when it is due.
    void RunAutomaticExchange(YControl* parent);

    bool m_fileDamaged = false;
    // The store as the file held it at the last read or write: the base of MergeConcurrentChanges.
    YXmlItem m_lastFileContent;
};
