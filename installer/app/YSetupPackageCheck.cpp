// YSetupApplication: locating the package, its integrity check and the MD5 mode.
#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/app/YSetupApplication.h"
#include "text/codecs/YMD5Stream.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <memory>

namespace
{
// The longest first line of a ".md5" file that is read: the digest's 32 digits and a line end fit.
constexpr int32_t kDigestLineLimit = 256;

// The first line of the file, at most kDigestLineLimit bytes: a carriage return is skipped, the line
// ends at a line feed or at the end. An empty file throws "Could not load a line from stream.".
YString ReadDigestLine(const YString& path)
{
    YFileStream file(path, YFileStream::ModeRead);
    char bytes[kDigestLineLimit];
    int32_t got = file.Read(bytes, kDigestLineLimit);
    file.Close();
    if (got <= 0)
        YThrow("Could not load a line from stream.", YException::CodeStreamData);
    YString line;
    for (int32_t i = 0; i < got && bytes[i] != '\n'; ++i)
        if (bytes[i] != '\r')
            line += char16_t(uint8_t(bytes[i]));
    return line;
}

// The MD5 of the stream's bytes from its position to its end, as 32 upper-case hexadecimal digits.
YString DigestText(YStream& stream)
{
    YMD5Stream md5;
    YStream::CopyStream(stream, md5);
    md5.Finish();
    return YGetDigestText(md5);
}

// The path inside the bundle's resources when it exists, else the name beside the bundle.
YString LocatePackageFile(const YString& bundle, const char* name)
{
    YString inside = bundle + "/Contents/Resources/" + name;
    if (YFile::PathExists(inside))
        return inside;
    return YFile::CombinePath(YFile::GetParentPath(bundle), name);
}
} // namespace

void YWritePackageDigestFile(const YString& path, const YString& digest)
{
    YFileStream out(path + ".md5", YFileStream::ModeWrite | YFileStream::ModeCreate);
    out.WriteLine(digest);
    out.Close();
}

YString YWritePackageDigestFile(const YString& path)
{
    YFileStream file(path, YFileStream::ModeRead);
    const YString digest = DigestText(file);
    file.Close();
    YWritePackageDigestFile(path, digest);
    return digest;
}

bool YSetupApplication::CheckAndOpenPackage()
{
    YSetupInteraction& screen = GetInteraction();
    const YString package = LocatePackageFile(Path, "setup.dat");
    if (YFile::FileExists(package))
    {
        bool shown = false;
        try
        {
            const YString expected = ReadDigestLine(package + ".md5");
            PackageFile.Open(package, YFileStream::ModeRead);
            const int64_t size = PackageFile.GetSize();
            screen.ShowProgress(YTranslate("Checking installer integrity..."), size);
            shown = true;
            YMD5Stream md5;
            std::unique_ptr<char[]> block(new char[1 << 20]);
            for (;;)
            {
                int32_t got = PackageFile.Read(block.get(), 1 << 20);
                if (got <= 0)
                    break;
                md5.Write(block.get(), got);
                screen.SetProgress(PackageFile.GetPosition());
            }
            screen.CloseProgress();
            shown = false;
            md5.Finish();
            if (YString::CompareNoCase(YGetDigestText(md5), expected) != 0 &&
                !screen.AskQuestion(
                    YTranslate("We are very sorry, but the installer is corrupt. It is strongly "
                               "recommended to download it again.\n\nDo you want to try to "
                               "install the software anyway?")))
            {
                PackageFile.Close();
                return true;
            }
        }
        catch (const YException&)
        {
            // No usable ".md5" file: the package is used unchecked.
            if (shown)
                screen.CloseProgress();
        }
        catch (...)
        {
            if (shown)
                screen.CloseProgress();
            YReportSystemException("No md5 is available.");
        }
        PackageFile.Open(package, YFileStream::ModeRead);
        PackageStream = &PackageFile;
        return false;
    }

    const YString list = LocatePackageFile(Path, "setup.multi");
    MultiFile.Open(list);
    const int32_t parts = MultiFile.GetPartCount();
    screen.ShowProgress(YTranslate("Checking installer integrity..."), parts);
    YString corrupt;
    try
    {
        for (int32_t i = 0; i < parts; ++i)
        {
            if (!MultiFile.CheckPart(i))
            {
                if (!corrupt.IsEmpty())
                    corrupt += "\n";
                corrupt += MultiFile.GetPart(i)->GetName();
            }
            screen.AddProgress(1);
        }
    }
    catch (...)
    {
        screen.CloseProgress();
        throw;
    }
    screen.CloseProgress();
    if (!corrupt.IsEmpty())
    {
        YString question =
            YString("We are very sorry, but following files are corrupt:\n ") + corrupt +
            "\nPlease check your internet connection and redownload the corrupt files again.Note "
            "that it is highly recommended to use a downloader application instead of your "
            "browser if you are using a problematic browser such as Safari.\n\nDo you want to try "
            "to install the software anyway?";
        if (!screen.AskQuestion(YTranslate(question)))
            return true;
    }
    // The check left the parts at their ends: the stream starts again at its first byte.
    if (parts > 0)
        MultiFile.Seek(0, YStream::SeekBegin);
    PackageStream = &MultiFile;
    return false;
}

void YSetupApplication::RunMD5Mode()
{
    YSetupInteraction& screen = GetInteraction();
    bool shown = false;
    try
    {
        Console.WriteLine("Generate MD5");
        const YString input = Arguments.GetCount() >= 2 ? Arguments[1] : YString("setup.dat");
        Console.WriteLine(input);
        YFileStream file(input, YFileStream::ModeRead);
        Console.WriteLine("Processing...");
        screen.ShowProgress(YTranslate("Generating MD5..."), 1);
        shown = true;
        const YString digest = DigestText(file);
        file.Close();
        screen.CloseProgress();
        shown = false;
        Console.WriteLine(YString("Resulting hash: ") + digest);
        YWritePackageDigestFile(input, digest);
        try
        {
            YClipboard::SetText(digest);
        }
        catch (const YException&)
        {
            // The file holds the digest; a clipboard that refuses it changes nothing.
        }
        screen.AskText("Resulting MD5 hash is", digest);
    }
    catch (const YException& e)
    {
        if (shown)
            screen.CloseProgress();
        screen.ShowErrorMessage(e.message);
    }
}
