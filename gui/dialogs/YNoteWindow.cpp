// YNoteWindow: building the window, checking and posting the note form, and the service address.
#include "gui/dialogs/YNoteWindow.h"

#include "core/YException.h"
#include "core/containers/YAttribute.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/text/YEdit.h"
#include "text/codecs/YMD5Stream.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/net/YHTTPStream.h"

#include <mutex>

namespace
{
constexpr uint8_t kTextStyle = 24;
// A note service answers with an empty body or a short message; more is not read.
constexpr int64_t kMaxReplySize = 64 * 1024;

std::mutex& AddressLock()
{
    static std::mutex lock;
    return lock;
}

YString& Address()
{
    static YString address;
    return address;
}

YString TitleOrDefault(const YString& title)
{
    return title.IsEmpty() ? YTranslate(YString("Enter your note")) : title;
}
} // namespace

YNoteWindow::YNoteWindow(YControl* parent, const YString& id, const YString& title, const YContent* info)
    : YWindow(parent, id, TitleOrDefault(title), 1)
{
    if (info != nullptr)
    {
        auto* text = new YStaticMultiLine(this, YString("info"), YString(), kTextStyle);
        text->SetContent(*info);
        text->Flags.Set(PlasticAdaptSize);
        text->PlasticRatio = 2.0f;
        (new YLayoutTop(this))->AddControl(text);
    }
    new YLayoutGrid(this, 2, 0);
    EmailEdit = new YEdit(this, YString("email"), YString(), true);
    AddLabeledControl(YContent(YTranslate(YString("E-mail")), kTextStyle), EmailEdit);
    NoteEdit = new YMultiLineEdit(this, YString("text"), YString(), true);
    // The note is never kept in the window's state.
    NoteEdit->Flags.Clear(EnableSaveState);
    NoteEdit->MinimalClientSize = {300, 300};
    SetClientControl(NoteEdit);
    YDialogButtons::Create(Buttons, this, true);
}

YNoteWindow::~YNoteWindow() = default;

void YNoteWindow::SendNote(const YString& url, const YString& subject, const YString& checkText)
{
    if (NoteEdit->GetText().IsEmpty())
        YThrow(YString("You did not specify any note."), 0);
    PostNote(url, subject, checkText, NoteEdit->GetText(), EmailEdit->GetText(), YString(), YString(), false);
}

YString YNoteWindow::ComputeCheckHash(const YString& checkText, const YString& subject, const YString& email)
{
    YString input = checkText;
    input += subject;
    input += email;
    // Accented letters count as their base letters; every character is cut to its low byte.
    const YCHARBuffer bytes = input.ToCHARBuffer(false);
    YMD5Stream md5;
    md5.Write(bytes.GetData(), bytes.GetCount());
    md5.Finish();
    return md5.GetHashText();
}

void YNoteWindow::PostNote(const YString& url, const YString& subject, const YString& checkText,
                           const YString& note, const YString& email, const YString& attachmentName,
                           const YString& attachment, bool attachmentIsHex)
{
    if (url.IsEmpty())
        YThrow(YString("The note service address is not configured."), 0);
    YHTTPStream::PairList form;
    form.Add(new YAttribute(YString("email"), email));
    form.Add(new YAttribute(YString("text"), note));
    form.Add(new YAttribute(YString("subject"), subject));
    form.Add(new YAttribute(YString("hash"), ComputeCheckHash(checkText, subject, email)));
    if (!attachmentName.IsEmpty())
    {
        form.Add(new YAttribute(YString("attachementname"), attachmentName));
        form.Add(new YAttribute(YString(attachmentIsHex ? "attachementhex" : "attachement"), attachment));
    }
    YString host;
    YString path;
    uint32_t port = 80;
    YHTTPStream::SplitURL(url, host, path, port);
    YHTTPStream http;
    http.SetMaxBodySize(kMaxReplySize);
    http.OpenPost(host, path, &form, port);
    const bool accepted = http.PerformRequest(1);
    const YString reply = http.ReadAllText(false);
    if (!reply.IsEmpty())
        throw YException(YString(), reply, 0);
    // A status outside 2xx (a refusal, or a redirect beyond the one followed) is no acceptance, even
    // without a message.
    if (!accepted)
        YThrow(YString("The note service did not accept the note."), 0);
}

void YNoteWindow::SetServiceAddress(const YString& url)
{
    std::lock_guard<std::mutex> guard(AddressLock());
    Address() = url;
}

YString YNoteWindow::GetServiceAddress()
{
    std::lock_guard<std::mutex> guard(AddressLock());
    return Address();
}
