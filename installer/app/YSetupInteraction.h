// YSetupInteraction: the windows the installer shows before its wizard: progress, questions, messages.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// What the installer application asks of the screen outside its wizard: the progress window of the
// integrity check and the MD5 mode, its questions, its messages and the text box of the MD5 mode. The
// base answers as a run without a screen must: no progress is shown, every question is answered "No"
// (so a corrupt package is not installed) and written with that answer to the standard error output (so
// that whoever started the run sees why it ended), messages and errors go there too, and the text box
// shows nothing. The window system replaces it with its windows; tests with a recorder. Main
// thread.
class YSetupInteraction
{
public:
    virtual ~YSetupInteraction();

    // Shows the progress window with the text and one bar from 0 to maximum, under the title (empty: the
    // window's own "Wait please...").
    virtual void ShowProgress(const YString& text, int64_t maximum, const YString& title = YString());
    // Replaces the text of the progress window shown (nothing when none is shown).
    virtual void SetProgressText(const YString& text);
    // The progress window's own figures beside its times (a download's speed and sizes).
    virtual void SetProgressStatistics(const YString& text);
    // Sets the bar.
    virtual void SetProgress(int64_t value);
    // Advances the bar.
    virtual void AddProgress(int64_t delta);
    // Closes the progress window (nothing when none is shown).
    virtual void CloseProgress();
    // Asks a question with "Yes" and "No"; true for "Yes". Base: the question and "Answered \"No\": there
    // is no screen to ask on." on the standard error output, and false.
    virtual bool AskQuestion(const YString& question);
    // Shows a message. Base: the standard error output.
    virtual void ShowMessage(const YString& text);
    // Shows an error message. Base: "Error: " and the text on the standard error output.
    virtual void ShowErrorMessage(const YString& text);
    // Shows an editable text under a prompt, for the user to read and copy. Base: nothing.
    virtual void AskText(const YString& prompt, const YString& text);
};
