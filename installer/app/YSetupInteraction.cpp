// YSetupInteraction: the windows the installer shows before its wizard: progress, questions, messages.
#include "installer/app/YSetupInteraction.h"

#include "core/module/YModule.h"

// Supplies the answers for a run without a screen: progress calls and the text box do nothing,
// while questions and messages are passed to YModule::ShowMessage, so no call here waits for a
// user.
YSetupInteraction::~YSetupInteraction() = default;

void YSetupInteraction::ShowProgress(const YString&, int64_t, const YString&)
{
}

void YSetupInteraction::SetProgressText(const YString&)
{
}

void YSetupInteraction::SetProgressStatistics(const YString&)
{
}

void YSetupInteraction::SetProgress(int64_t)
{
}

void YSetupInteraction::AddProgress(int64_t)
{
}

void YSetupInteraction::CloseProgress()
{
}

bool YSetupInteraction::AskQuestion(const YString& question)
{
    // The question is reported before the refusal; in the package check this false closes the
    // package and ends the start.
    YModule::ShowMessage(question + YString("\nAnswered \"No\": there is no screen to ask on."));
    return false;
}

void YSetupInteraction::ShowMessage(const YString& text)
{
    YModule::ShowMessage(text);
}

void YSetupInteraction::ShowErrorMessage(const YString& text)
{
    YModule::ShowMessage(YString("Error: ") + text);
}

void YSetupInteraction::AskText(const YString&, const YString&)
{
}
