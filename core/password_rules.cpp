#include "password_rules.h"

const char kMsgPasswordTooShort[] = "password  must be at least 8 chars";
const char kMsgPasswordTooLong[] = "password is to long it must at most 16 chars";
const char kMsgPasswordMismatch[] = "Password & Confirm Pw not match";
const char kMsgInvalidPassword[] = "Invalid password try again";

const char* CheckNewPassword(const std::string& password, const std::string& confirm) {
    // Only the password's own length is judged; the confirmation counts
    // only through the comparison, which is exact (case included).
    if (password.size() < kMinPasswordLength) {
        return kMsgPasswordTooShort;
    }
    if (password.size() > kMaxPasswordLength) {
        return kMsgPasswordTooLong;
    }
    if (password != confirm) {
        return kMsgPasswordMismatch;
    }
    return nullptr;
}
