// YNoteWindow: the contact note window, and the post of a note to the maker's note service.
#pragma once

#include "gui/controls/YControl.h"
#include "gui/widgets/YDialogHelpers.h"

class YEdit;
class YMultiLineEdit;

// A modal window with an optional information text, an "E-mail" line, a large note edit and OK and
// Cancel. The caller runs it with ShowModal and, after OK (1), calls SendNote. PostNote, which
// SendNote uses, posts a note form to the note service as an HTTP/1.0 form post. The service's address
// is a setting of the process, empty until the product configures one: without it nothing is posted.
// Main thread; a post blocks until the service answered (bounded by the HTTP client's limits).
class YNoteWindow : public YWindow
{
public:
    // The window's title is `title`, or the translated "Enter your note" when it is empty; `info` (may
    // be null) shows above the fields.
    YNoteWindow(YControl* parent, const YString& id, const YString& title, const YContent* info);
    ~YNoteWindow() override;

    // Posts the note edit's text with the e-mail to `url`. An empty note throws "You did not specify
    // any note." (translated, code 0) and posts nothing; PostNote's failures pass on.
    void SendNote(const YString& url, const YString& subject, const YString& checkText);
    // Posts the note form ("email", "text", "subject", "hash" and, with an attachment name,
    // "attachementname" and "attachementhex" or "attachement") to `url` ("host[:port]/path", a leading
    // scheme dropped), following at most one redirect to the same host. "hash" is the MD5 of the check
    // text, subject and e-mail as 8-bit text (accents folded to their base letters), 32 upper-case hex
    // digits. Returns when the reply body is empty; a non-empty body is thrown as a YException with that
    // text, an empty one with a status outside 2xx as "The note service did not accept the note.". The
    // reply is read as plain text and at most 64 KiB of it. An empty `url` throws "The note service address
    // is not configured." before any connection; the HTTP client's failures pass on.
    static void PostNote(const YString& url, const YString& subject, const YString& checkText,
                         const YString& note, const YString& email, const YString& attachmentName,
                         const YString& attachment, bool attachmentIsHex);
    // The check hash of PostNote.
    static YString ComputeCheckHash(const YString& checkText, const YString& subject, const YString& email);

    // The note service's address that the contact form posts to; empty (no service) by default.
    static void SetServiceAddress(const YString& url);
    static YString GetServiceAddress();

    YEdit* EmailEdit = nullptr;
    YMultiLineEdit* NoteEdit = nullptr;
    YDialogButtons Buttons;
};
