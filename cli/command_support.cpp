#include "command_support.h"

#include <cstdio>
#include <cstring>

#include "image_layout.h"

void PrintError(const std::string& line) {
    std::fprintf(stderr, "morvane-cli: %s\n", line.c_str());
}

void PrintWarning(const std::string& line) {
    std::fprintf(stderr, "morvane-cli: warning: %s\n", line.c_str());
}

bool IsWellFormedToken(const std::string& token) {
    const size_t padLength = std::strlen(kPasswordPad);
    return token.size() == 16 && token.compare(16 - padLength, padLength, kPasswordPad) == 0;
}

void WipeSecret(std::string& secret) {
    volatile char* p = secret.empty() ? nullptr : &secret[0];
    for (size_t i = 0; i < secret.size(); ++i) {
        p[i] = 0;
    }
    secret.clear();
}
