// Holds what the core shows through its message sink while a command runs,
// so that the command can fold it into its own single error line instead of
// printing two lines for one failure.
#pragma once

#include <string>

class HeldCoreMessages {
public:
    // Points the core's message sink here for this object's lifetime.
    HeldCoreMessages();
    // Restores the previous sink; any text not taken is printed to stderr,
    // so that nothing the core says is lost.
    ~HeldCoreMessages();
    HeldCoreMessages(const HeldCoreMessages&) = delete;
    HeldCoreMessages& operator=(const HeldCoreMessages&) = delete;

    // Every text held since the last Take or Discard, joined by "; ", and
    // forgets them. The empty text when the core said nothing.
    std::string Take();

    // Forgets the held texts (for answers that are not failures).
    void Discard();
};
