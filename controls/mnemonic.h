// Keyboard mnemonics of button captions: the letter after an '&', which the
// dialog manager presses on Alt+letter and screen readers announce. Portable
// (no platform headers), so the rule is tested natively.
#pragma once

#include <string>

// The character after the caption's mnemonic marker (an '&' that is not
// doubled: "&&" is a literal ampersand), or 0 when it has none.
char MnemonicOf(const std::string& caption);

// `caption` with an '&' before a letter or digit (ASCII) that is not in
// `taken` (the keys already used, in either case): the first such character
// that starts a word, else the first such character anywhere. A caption that has its own mnemonic,
// or has no free character, comes back unchanged.
std::string WithMnemonic(const std::string& caption, const std::string& taken);
