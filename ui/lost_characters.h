// Characters of a text that the system's 8-bit code page cannot hold: they
// would become question marks. The window names them before it goes on, so
// that nobody hides or loads a text that silently differs from the one
// typed. Free of platform headers for the native tests.
#pragma once

#include <cstddef>
#include <set>
#include <string>

// "Morvane cannot keep these characters of the text: %s. ..."
extern const char kMsgCharactersLost[];

class LostCharacters {
public:
    // How many different characters the warning names; more are shown as "...".
    static constexpr size_t kListed = 12;

    // Notes the character of `units` UTF-16 units (2 for a surrogate pair)
    // at `character`. A character already noted is not noted again.
    void Add(const char16_t* character, size_t units);

    bool Any() const { return !seen_.empty(); }
    // Different characters noted.
    size_t Count() const { return seen_.size(); }

    // kMsgCharactersLost with the characters listed, in the order first met.
    std::u16string WarningText() const;

private:
    std::set<std::u16string> seen_;
    std::u16string listed_;
};
