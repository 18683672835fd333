// YClipboardManagerT: copy, paste, load and save of one stored object through caption buttons.
#pragma once

#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "core/files/YFileList.h"
#include "core/sync/YERWLock.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "gui/files/YFileDialog.h"
#include "gui/files/YFileSelector.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

// Moves the stored form of one object of type T (its store operation, both directions on an XML item)
// between the object and the clipboard or a file. The clipboard holds, under the format of the id, a
// document whose root item is named by the id; a file holds the same document deflated. Paste and Load
// hand the loaded object to `Validate` (when set) before anyone else sees it, re-lay the window out when
// asked, and post OnChange. Copy and Save hold the window's lock for reading, Paste and Load for writing.
// The object and the window must outlive the manager. Main thread.
template <typename T>
class YClipboardManagerT : public YEventTarget
{
public:
    using StoreFunction = void (*)(T& object, YStoreContext& context);
    // Standard icons of the four buttons.
    enum : int32_t
    {
        IconLoad = 39,
        IconSave = 40,
        IconCopy = 69,
        IconPaste = 70,
    };

    YClipboardManagerT() = default;
    YClipboardManagerT(const YClipboardManagerT&) = delete;
    YClipboardManagerT& operator=(const YClipboardManagerT&) = delete;

    // The object and its store operation, the id (clipboard format, root item name, file dialog id
    // prefix), the file type's description and extensions (";"-separated), the dialogs' titles (empty:
    // "Load", "Save") and whether the window is laid out again after a paste or a load.
    void Setup(T* object, StoreFunction store, const YString& id, const YString& description,
               const YString& extensions, const YString& loadTitle, const YString& saveTitle, bool relayout)
    {
        m_object = object;
        m_store = store;
        m_id = id;
        m_description = description;
        m_extensions = extensions;
        m_loadTitle = loadTitle;
        m_saveTitle = saveTitle;
        m_relayout = relayout;
    }

    // Adds the "copy" and "paste" and/or the "load" and "save" caption buttons to the window; the last
    // one added gets the caption gap flag.
    void AddButtons(YControl* window, bool copyPaste, bool loadSave)
    {
        m_window = window;
        YCaptionButton* last = nullptr;
        if (copyPaste)
        {
            copyButton = last = AddButton("copy", IconCopy, &YClipboardManagerT::OnCopy);
            pasteButton = last = AddButton("paste", IconPaste, &YClipboardManagerT::OnPaste);
        }
        if (loadSave)
        {
            loadButton = last = AddButton("load", IconLoad, &YClipboardManagerT::OnLoad);
            saveButton = last = AddButton("save", IconSave, &YClipboardManagerT::OnSave);
        }
        if (last != nullptr)
            last->flags.Set(YCaptionButton::StyleOption);
    }

    // The format, resolved from the id on first use.
    const YString& GetFormat()
    {
        if (m_format.EqualsNoCase(YString("0")))
            m_format = YClipboard::GetFormat(m_id);
        return m_format;
    }

    // Puts the object's stored form on the clipboard. Failures pass to the caller.
    void Copy()
    {
        YControlLocker locker(m_window, YERWLock::ModeRead);
        YXmlItem item(m_id);
        StoreInto(item);
        YClipboard::SetXml(GetFormat(), item);
    }
    // Loads the object from the clipboard's document of the format. Failures (no such document, text
    // that is no XML) pass to the caller and leave the object unchanged.
    void Paste()
    {
        {
            YControlLocker locker(m_window, YERWLock::ModeWrite);
            YXmlItem item(m_id);
            YClipboard::GetXml(GetFormat(), item);
            LoadFrom(item);
        }
        Finish();
    }
    // Loads the object from a file (deflated or plain); a YException shows "Error loading file ...".
    void LoadFile(const YString& path)
    {
        try
        {
            YXmlItem item(m_id);
            item.LoadCompressedFromFile(path);
            {
                YControlLocker locker(m_window, YERWLock::ModeWrite);
                LoadFrom(item);
            }
            Finish();
        }
        catch (const YException&)
        {
            ShowError("Error loading file \"{0}\".", path);
        }
    }
    // Writes the object's stored form to a file, deflated; a YException shows "Error saving file ...".
    void SaveFile(const YString& path)
    {
        YControlLocker locker(m_window, YERWLock::ModeRead);
        try
        {
            YXmlItem item(m_id);
            StoreInto(item);
            item.SaveCompressedToFile(path, YString("utf-8"));
        }
        catch (const YException&)
        {
            ShowError("Error saving file \"{0}\".", path);
        }
    }
    // The file dialog's id: the id followed by "io".
    YString GetDialogId() const { return m_id + YString("io"); }
    // The title of the load or the save dialog.
    YString GetDialogTitle(bool save) const
    {
        const YString& own = save ? m_saveTitle : m_loadTitle;
        return own.IsEmpty() ? YTranslate(YString(save ? "Save" : "Load")) : own;
    }

    // Called with the object after every paste or load, before OnChange (e.g. to clamp what came in).
    void (*Validate)(T& object) = nullptr;
    // Posted after the object was replaced from the clipboard or a file.
    YOnNotifyEvent OnChange;
    YCaptionButton* copyButton = nullptr;
    YCaptionButton* pasteButton = nullptr;
    YCaptionButton* loadButton = nullptr;
    YCaptionButton* saveButton = nullptr;

private:
    template <typename TMethod>
    YCaptionButton* AddButton(const char* id, int32_t icon, TMethod method)
    {
        YContent content;
        content.Edit().SetIcon(icon);
        auto* button = new YCaptionButton(YString(id), content, false);
        button->OnClick.AddHandler(this, method);
        m_window->AddCaptionButton(button);
        return button;
    }
    void OnCopy(YOnItemParams<YCaptionButton*>*) { Copy(); }
    void OnPaste(YOnItemParams<YCaptionButton*>*) { Paste(); }
    void OnLoad(YOnItemParams<YCaptionButton*>*) { RunDialog(false); }
    void OnSave(YOnItemParams<YCaptionButton*>*) { RunDialog(true); }

    void RunDialog(bool save)
    {
        YFile::FileFilter filter(m_description, m_extensions);
        YFile::FileFilterList filters;
        filters.Add(&filter);
        YFileDialog dialog(GetDialogId(), save, GetDialogTitle(save), &filters, YString("/"),
                           YFileSelector::kDefaultFlags);
        if (dialog.ShowModal(m_window) != 1)
            return;
        if (save)
            SaveFile(dialog.GetFullPath());
        else
            LoadFile(dialog.GetFullPath());
    }
    void StoreInto(YXmlItem& item)
    {
        YStoreContext context{1, &item};
        m_store(*m_object, context);
    }
    void LoadFrom(YXmlItem& item)
    {
        YStoreContext context{0, &item};
        m_store(*m_object, context);
        if (Validate != nullptr)
            Validate(*m_object);
    }
    void Finish()
    {
        if (m_relayout && m_window != nullptr)
            m_window->RecomputeLayout();
        OnChange.Post({nullptr, m_object});
    }
    void ShowError(const char* format, const YString& path)
    {
        const YString text = YStringFormatter(YTranslate(YString(format))).AppendString(path);
        YShowErrorMessage(text, nullptr);
    }

    YString m_format{"0"};
    T* m_object = nullptr;
    StoreFunction m_store = nullptr;
    YControl* m_window = nullptr;
    YString m_id;
    YString m_description;
    YString m_extensions;
    YString m_loadTitle;
    YString m_saveTitle;
    bool m_relayout = false;
};
