// YPresetManagerBase: the clipboard format and random preset names from the word list.
#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/YRandom.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "presets/YPresetManagerBase.h"
#include "text/streams/YFileStream.h"

YString YPresetManagerBase::GetClipboardFormat()
{
    return YClipboard::GetFormat("YPresetManager");
}

YString YPresetManagerBase::GetWordListPath()
{
    YModule* module = YGetModuleInstance();
    if (module == nullptr)
        YThrow("The module has not been initialized.");
    return module->GetDataPath_File_User("!wordlist.txt", true);
}

YString YPresetManagerBase::GenerateRandomName()
{
    YFileStream list(GetWordListPath(), YFileStream::ModeRead);
    const YString first = PickRandomWord(list);
    const YString second = PickRandomWord(list);
    list.Close();
    YString name = (first + " " + second).GetLowerCase();
    if (!name.IsEmpty() && name[0] >= u'a' && name[0] <= u'z')
        name = name.Left(1).GetUpperCase() + name.Mid(1);
    return name;
}

YString YPresetManagerBase::PickRandomWord(YStream& stream)
{
    const int64_t size = stream.GetSize();
    if (size <= 0)
        YThrow("The word list is empty.");
    stream.Seek(int64_t(YRandomBelow64(uint64_t(size))), YStream::SeekBegin);
    // The rest of the line the offset fell into is dropped; an offset in the last line wraps around.
    YString line;
    stream.ReadLine(line);
    if (!stream.ReadLine(line))
    {
        stream.Seek(0, YStream::SeekBegin);
        line = stream.LoadLine();
    }
    const int slash = line.Find(u'/');
    return slash < 0 ? line : line.Left(slash);
}
