// YPlatformReport: collecting, sending and recording the platform report, and the thread that runs it.
#include "effectbase/YPlatformReport.h"

#include "core/YException.h"
#include "core/containers/YAttribute.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "presets/YPresetManagerBase.h"
#include "text/codecs/YMD5Stream.h"
#include "text/locale/YDateTime.h"
#include "text/net/YHTTPStream.h"
#include "text/xml/YXmlItem.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace
{
// A reply line longer than this is no "OK" anyway.
constexpr int64_t kMaxReplyBody = 4096;

std::atomic<YPlatformReport::StyleProvider> gStyleProvider{nullptr};

// The one report thread of the process. Its destruction, when the library unloads, stops and joins a
// report that still runs, so that no thread runs code of an unloaded library.
struct ReportRunner
{
    // Guards the thread pointer. Stop holds it while joining, so StartWith and IsReportRunning
    // wait on other threads until the report has ended.
    std::mutex mutex;
    std::unique_ptr<YPlatformReportThread> thread;

    ~ReportRunner() { Stop(); }

    void Stop()
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (thread)
            thread->StopAndJoin();
        thread.reset();
    }
};

ReportRunner& GetRunner()
{
    // Built on first use, which the language makes safe against two threads arriving together, and
    // destroyed with the library's statics, when the destructor joins a remaining report.
    static ReportRunner runner;
    return runner;
}
} // namespace

void YPlatformReport::SetStyleProvider(StyleProvider provider)
{
    gStyleProvider.store(provider);
}

// Fills the values step by step, so after false or an exception they may be partly set and must
// not be used. The code width and the network limits are not touched and keep the defaults of the
// structure.
bool YPlatformReport::CollectValues(const YAudioPlugin& plugin, YPlatformReportValues& values)
{
    if (YAudioPluginConfiguration::LoadPlatformReportSetting() != 1)
        return false;
    const YString address = YAudioPluginConfiguration::LoadPlatformReportServer();
    YString path;
    YHTTPStream::SplitURL(address, values.serverHost, path, values.serverPort);
    values.serverHost.Trim();
    // A blank address, or one that leaves only spaces as its host, counts as no service. The path
    // split from the address is dropped, since the request uses ServicePath.
    if (values.serverHost.IsEmpty())
        return false;

    YModule* module = YGetModuleInstance();
    if (module == nullptr)
        YThrow("The module has not been initialized.");
    values.filePath = module->GetDataPath_File_User(FileName, true);
    // Comes after the checks for agreement and service address, so no installation identifier is
    // made for a user who has not allowed the report.
    values.machineNumber = ComputeMachineNumber(YAudioPluginConfiguration::LoadInstallationID());
    values.host = plugin.hostName;
    values.host.RemoveNonAlphanumeric();
    values.interfaceIndex = plugin.GetHostFormatIndex();
    values.product = plugin.productName;
    // The pointer is loaded once, so the test and the call use the same provider even if another
    // is installed in between.
    if (StyleProvider provider = gStyleProvider.load())
    {
        const Style style = provider();
        values.editorMode = style.editorMode;
        values.style = style.name;
    }
    return true;
}

// Host "Host", interface 1, bits 1, editor mode 2 and style "Dark Blue" give
// "Host_1_1_2_DarkBlue". The host is used as it stands, so it must already be reduced to letters
// and digits, as CollectValues does. The product takes no part in the key.
YString YPlatformReport::GetCombinationKey(const YPlatformReportValues& values)
{
    // The key is an attribute name of the report file: a style name with blanks or markup characters
    // would make the file unreadable, so only its letters and digits take part.
    YString style = values.style;
    style.RemoveNonAlphanumeric();
    return values.host + "_" + YString::FromInteger(values.interfaceIndex) + "_" +
           YString::FromInteger(values.bits) + "_" + YString::FromInteger(values.editorMode) + "_" + style;
}

uint32_t YPlatformReport::ComputeMachineNumber(const YString& identifier)
{
    // The cast keeps the low 32 bits, so a digest ending in 0000002a gives 42.
    return uint32_t(YGetMD5Text(identifier).ToInteger(16));
}

void YPlatformReport::SendPlatformReport(const YPlatformReportValues& values)
{
    YXmlItem root("PlatformReport");
    // A damaged file does not stop the report, but it blocks the save at the end. No date is then
    // recorded, and the combination is sent again on the next start.
    const bool writable =
        YPresetManagerBase::ReadPresetsFile(values.filePath, root) != YPresetManagerBase::FileState::Damaged;

    const YDateTime now = YDateTime::GetCurrent();
    const YString key = GetCombinationKey(values);
    if (root.HasAttribute(key))
    {
        // Stays true only if the recorded text parses as a date. An age of 518400 seconds (six
        // days) ends the report here, while exactly 604800 lets it go on.
        bool readable = true;
        YDateTime last;
        try
        {
            last.FromText(root.GetAttribute());
        }
        catch (const YException&)
        {
            readable = false;
        }
        catch (...)
        {
            YReportSystemException("Parse last submission date & time");
            readable = false;
        }
        // A date in the future (a clock set back) counts as recent as well.
        if (readable && now.GetSeconds() - last.GetSeconds() < RepeatSeconds)
            return;
    }
    // Changes only the tree in memory. The date reaches the file with the save below, so a failed
    // request leaves the combination due.
    root.SetAttribute(key, now.ToText());

    YHTTPStream::PairList fields;
    fields.Add(new YAttribute("hw", YString::FromUnsigned(values.machineNumber)));
    fields.Add(new YAttribute("os", "1"));
    fields.Add(new YAttribute("host", values.host));
    fields.Add(new YAttribute("sw", values.product));
    fields.Add(new YAttribute("bit", YString::FromInteger(values.bits)));
    fields.Add(new YAttribute("interface", YString::FromInteger(values.interfaceIndex)));
    fields.Add(new YAttribute("editormode", YString::FromInteger(values.editorMode)));
    // The style is sent in full here; only the key uses its reduced form.
    fields.Add(new YAttribute("style", values.style));

    YHTTPStream http;
    http.SetConnectTimeout(values.connectTimeout);
    http.SetReadTimeout(values.ioTimeout);
    http.SetWriteTimeout(values.ioTimeout);
    http.SetHeaderTimeLimit(values.headerTimeLimit);
    http.SetMaxBodySize(kMaxReplyBody);
    http.OpenPost(values.serverHost, ServicePath, &fields, values.serverPort);
    const bool succeeded = http.PerformRequest(1);
    const YString line = http.LoadLine();
    // All three conditions must hold before the date is saved. Any other reply ends the report
    // without an exception and without a record.
    if (succeeded && writable && YString::CompareNoCase(line, "OK") == 0)
        root.SaveToFile(values.filePath, false, "utf-8");
}

bool YPlatformReport::Start(const YAudioPlugin& plugin)
{
    return YGuard("YPlatformReport::Start", false,
                  [&]
                  {
                      YPlatformReportValues values;
                      return CollectValues(plugin, values) && StartWith(values);
                  });
}

bool YPlatformReport::StartWith(const YPlatformReportValues& values)
{
    // IsReportRunning locks the runner's mutex itself, so it has to be called before the guard
    // below; a std::mutex must not be locked twice by one thread.
    if (IsReportRunning())
        return false;
    ReportRunner& runner = GetRunner();
    std::lock_guard<std::mutex> guard(runner.mutex);
    // A finished report's thread is joined here before the next one starts.
    runner.thread.reset();
    // The thread object copies the values, so the caller's may go out of scope as soon as this
    // returns.
    runner.thread = std::make_unique<YPlatformReportThread>(values);
    runner.thread->Start();
    return true;
}

bool YPlatformReport::IsReportRunning()
{
    ReportRunner& runner = GetRunner();
    std::lock_guard<std::mutex> guard(runner.mutex);
    return runner.thread && runner.thread->GetExitCode() == YThread::kExitCodeRunning;
}

void YPlatformReport::StopRunningReport()
{
    GetRunner().Stop();
}

YPlatformReportThread::YPlatformReportThread(const YPlatformReportValues& values)
    : m_values(values)
{
}

YPlatformReportThread::~YPlatformReportThread()
{
    // Joining belongs in this destructor, not only in the base class: Run reads m_values, which is
    // destroyed right after this body. After ReportRunner::Stop it is a second call on a thread
    // already joined.
    StopAndJoin();
}

int32_t YPlatformReportThread::Run()
{
    YPlatformReport::SendPlatformReport(m_values);
    return 0;
}
