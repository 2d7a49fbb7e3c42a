// Seal (text page) and Unseal (image page): the window's side of sealed
// messages. The message is encrypted under the whole pass phrase and spread
// over the picture's samples (docs/sealed-format.md), in a bitmap or a PNG;
// the files are the ones morvane-cli seal and unseal write and read. The
// message travels as UTF-8, so every character of the message box survives.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "code_page_text.h"
#include "command_messages.h"
#include "file_choice.h"
#include "morvane_dlg.h"
#include "pass_phrase_dlg.h"
#include "platform_crypto.h"
#include "png_codec.h"
#include "resource_ids.h"
#include "safe_save.h"
#include "sealed_carrier.h"
#include "utf8_text.h"

const char kMsgNothingToSeal[] = "There is no text to seal.";
const char kMsgCannotCarrySealed[] =
    "This picture cannot carry a sealed message. A sealed message needs a PNG picture or an "
    "uncompressed 24- or 32-bit bitmap.";
const char kMsgPngLayoutUnwritable[] =
    "Windows cannot write PNG pictures in greyscale with alpha. Convert the picture to RGB "
    "with alpha, then seal it.";
const char kMsgSealedTooLong[] =
    "The message is too long for this picture: it seals at most %s bytes.";
const char kMsgCryptoFailed[] = "The system's cryptography failed. Nothing was changed.";
const char kMsgSealedNotWritten[] = "Could not encode the sealed PNG picture. Nothing was saved.";

namespace {

const char kBitmapFilter[] = "Bitmap Files (*.bmp)|*.bmp||";
const char kPngFilter[] = "PNG pictures (*.png)|*.png||";
constexpr DWORD kFileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Puts the image buffer into `carrier`. False, after saying why, when the
// picture cannot carry a sealed message (for sealing: also when this
// platform cannot write it again).
bool LoadCarrier(const BYTE* image, int length, bool toSeal, SealedCarrier& carrier) {
    const size_t size = static_cast<size_t>(length);
    if (FormatOfPicture(image, size) == PictureFormat::kPng) {
        if (!carrier.TakePng(image, size).Ok()) {
            AfxMessageBox(kMsgCannotCarrySealed, MB_OK, 0);
            return false;
        }
        if (toSeal && !PngEncoderWrites(carrier.Png().layout)) {
            AfxMessageBox(kMsgPngLayoutUnwritable, MB_OK, 0);
            return false;
        }
    } else {
        carrier.TakeBitmap(std::vector<unsigned char>(image, image + size));
    }
    if (carrier.SampleCount() == 0) {
        AfxMessageBox(kMsgCannotCarrySealed, MB_OK, 0);
        return false;
    }
    return true;
}

}  // namespace

void CMorvaneDlg::OnSeal() {
    std::string message = Utf8FromUtf16(WindowTextUtf16(GetDlgItem(IDC_MESSAGE).m_hWnd));
    if (message.empty()) {
        AfxMessageBox(kMsgNothingToSeal, MB_OK, 0);
        return;
    }
    // The picture is judged before the pass phrase is asked for, so that
    // Cancel and a refusal cost nothing.
    SealedCarrier carrier;
    if (!LoadCarrier(m_pImageBuffer, m_nImageLength, true, carrier)) return;
    const uint64_t largest = SealedCapacityOf(carrier.SampleCount()).largest;
    if (message.size() > largest) {
        AfxMessageBox(WithPath(kMsgSealedTooLong, std::to_string(largest).c_str()), MB_OK, 0);
        return;
    }

    CPassPhraseDlg passPhrase(true);
    if (passPhrase.DoModal() != IDOK) return;
    SealStatus sealed;
    bool encoded = false;
    {
        CWaitCursor wait;  // deriving the key takes about half a second, seconds under Wine
        sealed = carrier.Seal(message, passPhrase.m_passPhrase,
                              SealServices{PlatformCrypto(), PlatformRandom(), {}});
        WipeText(passPhrase.m_passPhrase);
        WipeText(message);
        encoded = sealed == SealStatus::kSealed && carrier.Encode().Ok();
    }
    if (sealed != SealStatus::kSealed) {
        // The picture, the message and the pass phrase were judged above.
        AfxMessageBox(kMsgCryptoFailed, MB_OK, 0);
        return;
    }
    if (!encoded) {
        AfxMessageBox(kMsgSealedNotWritten, MB_OK, 0);
        return;
    }

    // As after Hide, the image buffer holds what is saved (or offered for saving).
    const std::vector<unsigned char>& file = carrier.File();
    BYTE* buffer = new BYTE[file.size()];
    std::copy(file.begin(), file.end(), buffer);
    delete[] m_pImageBuffer;
    m_pImageBuffer = buffer;
    m_nImageLength = static_cast<int>(file.size());

    // The saved file keeps the picture's format.
    const bool png = carrier.Format() == PictureFormat::kPng;
    CFileDialog dialog(FALSE, png ? ".png" : ".bmp", m_strImagePath, kFileDialogFlags,
                       png ? kPngFilter : kBitmapFilter);
    if (!ChooseFile(dialog)) return;
    m_strSavePath = dialog.GetPathName();
    // A failed save says so and why; a file already there keeps its bytes,
    // and the image buffer keeps the sealed picture.
    DWORD error = ERROR_SUCCESS;
    if (SaveFileSafely(m_strSavePath, m_pImageBuffer, static_cast<DWORD>(m_nImageLength), error) !=
        SafeSaveResult::Saved)
        AfxMessageBox(WithPathAndReason(kMsgSaveFailed, m_strSavePath, error), MB_OK, 0);
}

void CMorvaneDlg::OnUnseal() {
    SealedCarrier carrier;
    if (!LoadCarrier(m_pImageBuffer, m_nImageLength, false, carrier)) return;

    std::string message;
    bool failed = false;
    CPassPhraseDlg passPhrase(false);
    passPhrase.m_tryOpen = [&](const std::string& phrase) {
        CWaitCursor wait;  // the key derivation, as for Seal
        const UnsealStatus status = carrier.Unseal(phrase, PlatformCrypto(), {}, message);
        failed = status == UnsealStatus::kPlatformFailure || status == UnsealStatus::kNotACarrier;
        // A failure of the platform ends the dialog too, to be reported below.
        return status != UnsealStatus::kNothingOpens;
    };
    if (passPhrase.DoModal() != IDOK) return;  // Cancel: the message box keeps its text
    if (failed) {
        AfxMessageBox(kMsgCryptoFailed, MB_OK, 0);
        return;
    }
    // Into the message box, as Reveal does; the page stays as it is.
    SetWindowTextUtf16(GetDlgItem(IDC_MESSAGE).m_hWnd, Utf16FromUtf8(message));
    WipeText(message);
    GetDlgItem(IDC_MESSAGE).GetWindowText(m_strMessage);
}
