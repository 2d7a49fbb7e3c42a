// The rules a new password must pass, in the order they are tested. Shared
// by the password dialog and the command-line tool so both say the same.
#pragma once

#include <string>

extern const char kMsgPasswordTooShort[];  // "password  must be at least 8 chars"
extern const char kMsgPasswordTooLong[];   // "password is to long it must at most 16 chars"
extern const char kMsgPasswordMismatch[];  // "Password & Confirm Pw not match"
extern const char kMsgInvalidPassword[];   // "Invalid password try again"

constexpr size_t kMinPasswordLength = 8;
constexpr size_t kMaxPasswordLength = 16;

// nullptr when `password` and `confirm` make an acceptable new password;
// otherwise the message of the first rule that fails (length before match).
const char* CheckNewPassword(const std::string& password, const std::string& confirm);
