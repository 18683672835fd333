// Test support for the preset managers: private data folders with a module, a managed test object and a
// view that records what the managers show.
#pragma once

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "presets/YPresetManagerT.h"
#include "presets/YPresetManagerView.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// User and global data folders in a temporary folder, and a module named "YQuandel" installed for the
// life of the object, so presets files land in "<folder>/user/Vornaxis/YQuandel/".
class YPresetDataFolders
{
public:
    YPresetDataFolders()
        : m_user("YQ_USER_DATA_HOME", m_folder / "user")
        , m_global("YQ_GLOBAL_DATA_HOME", m_folder / "global")
        , m_previous(YGetModuleInstance())
    {
        m_module.Name = "YQuandel";
        YSetModuleInstance(&m_module);
    }
    ~YPresetDataFolders() { YSetModuleInstance(m_previous); }

    // A file of the product's user data folder.
    std::string UserFile(const std::string& name) const
    {
        return m_folder / ("user/Vornaxis/YQuandel/" + name);
    }
    // A file of the product's all-users data folder (made with its folders).
    std::string GlobalFile(const std::string& name) const
    {
        std::filesystem::create_directories(m_folder / "global/Vornaxis/YQuandel");
        return m_folder / ("global/Vornaxis/YQuandel/" + name);
    }
    void WriteUserFile(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(m_folder / "user/Vornaxis/YQuandel");
        YTemporaryFolder::WriteFile(UserFile(name), bytes);
    }
    std::string ReadUserFile(const std::string& name) const
    {
        return YTemporaryFolder::ReadFile(UserFile(name));
    }
    const YTemporaryFolder& Folder() const { return m_folder; }

private:
    YTemporaryFolder m_folder;
    YScopedEnvironment m_user;
    YScopedEnvironment m_global;
    YModule m_module;
    YModule* m_previous;
};

// A managed object with one number: its presets hold "value" (and a "Data" element with the same value),
// it records what it was given, and it can be told to refuse or to throw.
class YTestPresetOwner
{
public:
    bool SavePreset(YXmlItem& preset, int32_t index, YControl*, bool silent)
    {
        lastSaveIndex = index;
        lastSaveSilent = silent;
        if (throwOnSave)
            YThrow("save failed");
        if (refuseSave)
            return false;
        preset.SetAttribute("value", YString::FromInteger(value));
        preset.GetOrAddSubItem("Data")->SetAttribute("value", YString::FromInteger(value));
        return true;
    }
    bool LoadPreset(YXmlItem& preset, YControl*)
    {
        loaded.push_back(preset);
        if (throwOnLoad)
            YThrow("load failed");
        if (refuseLoad)
            return false;
        value = int(preset.GetAttribute("value", "0").ToInteger());
        return true;
    }

    int value = 0;
    bool refuseSave = false;
    bool throwOnSave = false;
    bool refuseLoad = false;
    bool throwOnLoad = false;
    int32_t lastSaveIndex = -1;
    bool lastSaveSilent = false;
    // Copies of the elements LoadPreset was given, in order.
    std::vector<YXmlItem> loaded;
};

// Installs itself as the preset view and records captions, re-layouts and progress.
class YRecordingPresetView : public YPresetManagerView
{
public:
    YRecordingPresetView() { m_previous = Install(this); }
    ~YRecordingPresetView() override { Install(m_previous); }

    void RecomputeLayout(YControl* control) override { relayouts.push_back(control); }
    void ShowCaption(YPresetManagerCaptionButton*, const YString& text, int32_t icon) override
    {
        captions.push_back(YTestText(text) + "|" + std::to_string(icon));
    }
    std::unique_ptr<YPresetProgress> OpenProgress(YControl*, double maximum, const YString& info) override
    {
        progress.push_back("open " + std::to_string(int(maximum)) + " " + YTestText(info));
        return std::make_unique<Progress>(*this);
    }

    std::vector<YControl*> relayouts;
    std::vector<std::string> captions;
    // "open <max> <text>", "info <text>", "level <n>", "close".
    std::vector<std::string> progress;

private:
    class Progress : public YPresetProgress
    {
    public:
        explicit Progress(YRecordingPresetView& view)
            : m_view(view)
        {
        }
        ~Progress() override { m_view.progress.push_back("close"); }
        void SetInfo(const YString& text) override { m_view.progress.push_back("info " + YTestText(text)); }
        void SetProgress(double value) override
        {
            m_view.progress.push_back("level " + std::to_string(int(value)));
        }
        void CheckCancelled() override {}

    private:
        YRecordingPresetView& m_view;
    };

    YPresetManagerView* m_previous = nullptr;
};

// Parses a document text into a new item (the test's own input, so failures fail the test).
inline YXmlItem YParsePresetXml(const std::string& text)
{
    YXmlItem item;
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    stream.Seek(0, YStream::SeekBegin);
    item.Parse(stream);
    return item;
}

// object.Store with a loading context over the document `text` (the test's own input); further arguments
// go to Store after the context.
template <class TObject, class... TArguments>
void YLoadFromText(TObject& object, const std::string& text, TArguments... arguments)
{
    YXmlItem item = YParsePresetXml(text);
    YStoreContext context{0, &item};
    object.Store(context, arguments...);
}

// The item as a compact document without its declaration line, for comparisons.
inline std::string YCompactXml(const YXmlItem& item)
{
    YMemoryStream stream;
    item.SaveToStream(stream, true, "utf-8");
    std::string text(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    const size_t start = text.find("?>");
    text = start == std::string::npos ? text : text.substr(start + 2);
    std::string out;
    for (char c : text)
        if (c != '\n')
            out += c;
    return out;
}
