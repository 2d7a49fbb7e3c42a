// The steps of Morvane's commands as a user takes them: open an image, give a
// password, hide and save, reveal. Each step waits until the program has
// finished it (and fails the case when it does not), so a case reads as the
// user's story.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "driver/driver.h"
#include "morvane_session.h"

namespace morvane {

// The core's messages, shown by the window with its caption.
constexpr const char* kImageTooSmall = "Image is very small.";
constexpr const char* kNoCurtainedData = "Image does not contain curtained data ..";

// A bitmap that holds no hidden message: MakeBitmap's pixels, with the
// length fields of both records (the lowest bits of bytes 68..99 and
// 288..319) set to 0.
std::string PlainImage(int width, int height, uint32_t seed);

// The page buttons; each waits until every control of the page has its state.
void ShowTextPage(HWND main);
void ShowImagePage(HWND main);

// Open image: clicks the button, types `path` into the open dialog, presses
// Open and waits until the command has ended (any message box it shows is
// then open).
void OpenImage(Session& s, const std::string& path);
// OpenImage, and requires the image to have been read: Reveal and Hide enabled.
void OpenReadableImage(Session& s, const std::string& path);

// Load text: chooses `path` in the open dialog and waits until the command has ended.
void LoadText(Session& s, const std::string& path);

// Waits for the password dialog.
HWND WaitForPasswordDialog(Session& s);
// Types into the password box and, when `confirm` is given, the confirm box,
// then presses OK.
void SubmitPassword(HWND dialog, const std::string& password, const char* confirm = nullptr);
// Requires the message box `text` (caption "Morvane"), answers it with OK.
void ExpectMessage(Session& s, const std::string& text, const std::string& when);
// Requires that the program has finished what it was doing and shows no
// message box and no dialog besides the main window.
void ExpectNothingOpen(Session& s, const std::string& when);

// Hide on the text page, up to the save dialog: puts `message` into the
// message box (unless null), clicks Hide, gives `password` twice and returns
// the save dialog.
HWND HideUpToSaveDialog(Session& s, const char* message, const std::string& password);
// Chooses `path` in the save dialog; answers Yes when it asks whether to
// replace an existing file. Waits until the command has ended.
void SaveAs(Session& s, HWND saveDialog, const std::string& path);
// Both of the above.
void HideAndSave(Session& s, const char* message, const std::string& password,
                 const std::string& path);

// Reveal with `password` (accepted at the first try); returns the message
// box's text afterwards.
std::string RevealWith(Session& s, const std::string& password);

// The control's SS_BITMAP image (null when it holds none).
HBITMAP PictureBitmap(HWND main);

// morvane-cli.exe of the same build, and a run of it that takes its password
// from a file.
std::string CliPath();
// Its standard output and the password file live in a scratch folder of
// their own, so they never show up among a case's files.
gui::ProgramResult RunCli(const std::string& arguments, const std::string& password);

// The cases with characters outside the 8-bit code page pick them for the
// Western one, 1252 (Wine's for an English or C locale): the case ends
// unless the prefix uses it.
void RequireWesternCodePage();
// UTF-16 text in UTF-8, to show and compare it.
std::string Utf8(const std::wstring& text);
// A message box's text in UTF-16.
std::wstring MessageBoxTextUtf16(HWND box);

// `text` with its "%s" replaced by `path`, and a second "%s" by the
// system's sentence for `error` ("Access denied.").
std::string WithPathAndReason(const char* text, const std::string& path, DWORD error = 0);

// Every byte of `after` equals the byte of `before` in its upper seven bits;
// bytes 0..67 are equal whole. Empty when so, else what differs.
std::string OnlyLowBitsDiffer(const std::string& before, const std::string& after);

}  // namespace morvane
