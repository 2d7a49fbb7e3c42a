// What the tests expect of Morvane.exe: control ids, captions and texts, in
// one place so every case names them the same way. Texts are the program's
// own, spacing and spelling included.
#pragma once

namespace morvane {

// Main window (dialog template 102).
constexpr const char* kMainCaption = "Morvane";
constexpr int kClose = 2;  // IDCANCEL
constexpr int kPicture = 1000;
constexpr int kMessageBox = 1003;
constexpr int kOpenImage = 1005;
constexpr int kLoadText = 1010;
constexpr int kHide = 1011;
constexpr int kReveal = 1012;
constexpr int kSkinControl = 1019;
constexpr int kSplashControl = 1020;
constexpr int kImagePageButton = 1021;
constexpr int kTextPageButton = 1022;
constexpr int kAbout = 1023;
constexpr int kHelpButton = 1024;
constexpr int kSeal = 1026;    // text page
constexpr int kUnseal = 1027;  // image page

// Visible at start (the image page) and hidden at start.
constexpr int kVisibleAtStart[] = {kClose,         kOpenImage,       kReveal,
                                   kSplashControl, kImagePageButton, kTextPageButton,
                                   kAbout,         kHelpButton,      kUnseal};
constexpr int kHiddenAtStart[] = {kPicture, kMessageBox, kLoadText, kHide, kSkinControl, kSeal};

// System menu item of the about box.
constexpr unsigned kAboutMenuCommand = 0x0010;

// The named mutex that marks a running instance.
constexpr const char* kMutexName = "KestruneMorvane";

// Other windows.
constexpr const char* kPasswordCaption = "Password";
constexpr const char* kAboutCaption = "About Morvane";
// The splash control's popup window (shown for a moment at start-up).
constexpr const char* kSplashPopupClass = "MorvaneSplash";

// Password dialog (template 129).
constexpr int kPasswordBox = 1014;
constexpr int kConfirmBox = 1013;
constexpr int kConfirmLabel = 1015;
constexpr int kPasswordLabel = 1016;
constexpr int kPasswordCancel = 1025;

// Pass-phrase dialog of sealed messages (template 130).
constexpr const char* kPassPhraseCaption = "Pass phrase";
constexpr int kPassPhraseBox = 1030;
constexpr int kPassPhraseConfirm = 1031;
constexpr const char* kNoSealedMessageOpens = "No sealed message opens with this pass phrase.";
constexpr const char* kNothingToSeal = "There is no text to seal.";
constexpr const char* kCannotCarrySealed =
    "This picture cannot carry a sealed message. A sealed message needs a PNG picture or an "
    "uncompressed 24- or 32-bit bitmap.";
constexpr const char* kPassPhraseTooShort = "the pass phrase must be at least 10 bytes long";

// Resource files beside the executable.
constexpr const char* kResFolder = "res";
constexpr const char* kSkinFile = "Morvane.skn";
constexpr const char* kSplashFile = "Splash.spl";
constexpr const char* kHelpFile = "Help.chm";

// Messages.
constexpr const char* kNoTextToCurtain = "There is no text to curtain";
constexpr const char* kOperationAborted = "Operation aborted ..     ";
constexpr const char* kSkinFailed = "Could not load or apply the skin.";
constexpr const char* kPasswordTooShort = "password  must be at least 8 chars";
constexpr const char* kPasswordTooLong = "password is to long it must at most 16 chars";
constexpr const char* kPasswordMismatch = "Password & Confirm Pw not match";
constexpr const char* kInvalidPassword = "Invalid password try again";
constexpr const char* kPasswordCharacters =
    "The password holds characters that the system's code page for older programs lacks: each "
    "would count as a question mark. Choose a password without them.";
// Files that cannot be used; "%s" is the path, then the system's reason.
constexpr const char* kOpenFailed = "Could not open %s: %s Nothing was read.";
constexpr const char* kSaveFailed =
    "Could not save %s: %s The picture was not saved; Morvane still holds the hidden message.";
constexpr const char* kPathTooLong =
    "The path of the chosen file is too long. Morvane can use paths of up to 259 characters: "
    "choose a shorter name, or a folder nearer the top of the drive.";
constexpr const wchar_t* kNameNotUsable =
    L"Morvane cannot use the name %s: it holds characters that the system's code page for older "
    L"programs lacks. Rename the file or its folder, or choose another file.";

}  // namespace morvane
