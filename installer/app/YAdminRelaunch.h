// The administrator relaunch of the installer: pkexec, the relayed output and the invoking user.
#pragma once

#include "core/containers/YStringList.h"
#include "text/strings/YString.h"

#include <cstdint>

// The one launcher of the relaunch, at its fixed path (never looked up along PATH).
inline constexpr const char* kPkexecPath = "/usr/bin/pkexec";

// The argument vector of the relaunch: "/usr/bin/pkexec", the program's absolute path, the argument, then
// "--display" and the display and "--xauthority" and the authority file (each pair only when the value is
// given and not empty). pkexec clears the environment, so the display travels as arguments that the
// privileged copy reads itself (YTakeRelaunchDisplay): no path or value can be taken for anything else,
// whatever characters it holds ('=' included).
YStringList YBuildAdminRelaunchArguments(const YString& program, const YString& argument, const char* display,
                                         const char* xauthority);

// The privileged copy's side of the vector: when the first argument is "root", the pairs "--display"
// <value> and "--xauthority" <value> after it are taken out of the list and become DISPLAY and XAUTHORITY
// of the process (a pair without its value is taken out and ignored). Other lists are left alone.
void YTakeRelaunchDisplay(YStringList& arguments);

// Runs the argument vector (its first entry an absolute path) without a shell, passes its output on to
// outputFd in reads of 128 bytes until it closes it, and returns then (a program that runs on after
// closing its output is not waited for; YPosixSpawnRelayingOutput). Throws YException (empty context,
// code 0, not translated): "Cannot run " + the program (the second argument, or the first when there
// are fewer than two) when it cannot be started, and "Cannot get admin rights." when it ends with
// status 126 or 127 (pkexec's refusal: dismissed, not authorised, or no agent) having relayed nothing.
void YRelayPrivileged(const YStringList& arguments, int outputFd);

// Runs the program with administrator rights and the one argument through pkexec, relaying its output to
// the standard output until it ends. Throws "Cannot get admin rights." when pkexec is missing or refuses,
// and "Cannot run " + the program when it cannot be started.
void YExecuteWithAdminRights(const YString& program, const char* argument);

// The process runs with the effective user id 0.
bool YHasAdminRights();

// In a process with administrator rights started for a user (PKEXEC_UID, else SUDO_UID, a decimal user
// id), that user's id; false otherwise.
bool YGetInvokingUserId(uint32_t& uid);

// In a process with administrator rights started for a user (PKEXEC_UID, else SUDO_UID, a decimal user
// id), the home folder of that user from the password database; empty otherwise (no such variable, a
// value that is no user id, or a user without a home).
YString YGetInvokingUserHome();

// Sets HOME to YGetInvokingUserHome when that is not empty, so that "~" and the user's folders resolve to
// the user who started the installer, not to the administrator.
void YAdoptInvokingUser();
