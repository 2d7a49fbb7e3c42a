#include "lost_characters.h"

const char kMsgCharactersLost[] =
    "Morvane cannot keep these characters of the text: %s. Choose OK to go on with question marks "
    "in their place, or Cancel to stop.";

void LostCharacters::Add(const char16_t* character, size_t units) {
    if (!seen_.emplace(character, units).second) return;
    if (seen_.size() <= kListed) {
        if (!listed_.empty()) listed_ += u", ";
        listed_.append(character, units);
    } else if (seen_.size() == kListed + 1) {
        listed_ += u", ...";
    }
}

std::u16string LostCharacters::WarningText() const {
    std::u16string text;
    for (const char* c = kMsgCharactersLost; *c != '\0'; ++c) {
        if (c[0] == '%' && c[1] == 's') {
            text += listed_;
            ++c;
        } else {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
        }
    }
    return text;
}
