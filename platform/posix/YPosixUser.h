// The process's user: effective user id, the home folder of a user, and the current folder.
#pragma once

#include <cstdint>
#include <string>

// The effective user id of the process (0: the administrator).
uint32_t YPosixGetEffectiveUserId();

// The login name of the user with that id from the password database; empty when the user is unknown.
std::string YPosixGetUserName(uint32_t uid);

// The home folder of the user with that id from the password database; empty when the user is unknown.
std::string YPosixGetUserHome(uint32_t uid);

// The primary group of the user with that id; false when the user is unknown.
bool YPosixGetUserGroup(uint32_t uid, uint32_t& gid);

// Makes the path (zero-terminated UTF-8) the process's current folder; returns 0 or the errno value.
int YPosixChangeDirectory(const char* path);
