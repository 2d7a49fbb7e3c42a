// The four commands of the main window: Open image and Reveal (image page),
// Load text and Hide (text page). Files are moved whole: an image file is the
// image buffer byte for byte, a text file is the message text.
#include "morvane_dlg_commands.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "bitmap_fit.h"
#include "byte_text.h"
#include "carrier_question.h"
#include "code_page_text.h"
#include "command_messages.h"
#include "file_choice.h"
#include "image_layout.h"
#include "morvane_dlg.h"
#include "password_dlg.h"
#include "picture_preview.h"
#include "resource_ids.h"
#include "safe_save.h"
#include "top_down_picture.h"
#include "utf16_text.h"
#include "whole_file.h"

namespace {

const char kImageFilter[] = "Bitmap Files (*.bmp)|*.bmp||";
// Open image also takes PNG pictures, which Seal and Unseal work on.
const char kOpenImageFilter[] = "Bitmap Files (*.bmp)|*.bmp|PNG pictures (*.png)|*.png||";
const char kImageExtension[] = ".bmp";
const char kTextFilter[] = "text (*.txt)|*.txt|";
const char kTextExtension[] = "txt";
// The file dialogs hide the read-only box and ask before replacing a file;
// they do not insist that the chosen file exists.
constexpr DWORD kFileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// An image is opened for writing too, although it is only read: a file that
// cannot be written (read-only, held by another program) is not read at all.
constexpr UINT kOpenImageAccess = CFile::modeReadWrite | CFile::typeBinary;
constexpr UINT kLoadTextAccess = CFile::modeRead | CFile::typeBinary;

// The picture shows every image stretched to this size, in pixels.
constexpr int kPictureWidth = 330;
constexpr int kPictureHeight = 218;
constexpr UINT kPictureLoadFlags = LR_CREATEDIBSECTION | LR_LOADFROMFILE;

// The picture of the bitmap file at `path`, stretched to the picture's size;
// null when the file holds no bitmap whose pixels lie within it (the
// platform's loader trusts the headers and could read past the file). A
// top-down bitmap is drawn from its rows, which the loader shows all black.
HBITMAP LoadPictureBitmap(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return nullptr;
    unsigned char head[kBitmapHeadBytes];
    const ULONGLONG size = file.GetLength();
    const UINT got = file.Read(head, sizeof head);
    TopDownRows rows;
    if (FindTopDownRows(head, got, size, rows))
        return StretchTopDownRows(file, rows, kPictureWidth, kPictureHeight);
    if (!BitmapFitsInFile(head, got, size)) return nullptr;
    file.Close();
    return static_cast<HBITMAP>(::LoadImageA(AfxGetApp()->m_hInstance, path, IMAGE_BITMAP,
                                             kPictureWidth, kPictureHeight, kPictureLoadFlags));
}

// Puts the bitmap of the file at `path` (or none) into the picture and
// deletes the bitmap it replaces. The static control may keep a copy of a
// bitmap with an alpha channel instead of the bitmap itself; then the copy
// is what it hands back later, and the loaded original is deleted at once.
void LoadPicture(CStatic& picture, const CString& path) {
    HBITMAP loaded = LoadPictureBitmap(path);
    if (!loaded) loaded = PngPreviewOfFile(path, kPictureWidth, kPictureHeight);
    HBITMAP previous = picture.SetBitmap(loaded);
    if (previous && previous != loaded) ::DeleteObject(previous);
    if (loaded && picture.GetBitmap() != loaded) ::DeleteObject(loaded);
}

// Opens the image at `path` for reading and writing, or says why it cannot.
bool OpenImageFile(CFile& file, const CString& path) {
    if (file.Open(path, kOpenImageAccess)) return true;
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        AfxMessageBox(WithPath(kMsgImageReadOnly, path), MB_OK, 0);
    else
        AfxMessageBox(WithPathAndReason(kMsgOpenFailed, path, error), MB_OK, 0);
    return false;
}

}  // namespace

void RemoveMessageBoxTextLimit(CWnd& dialog) {
    dialog.GetDlgItem(IDC_MESSAGE).SendMessage(EM_SETLIMITTEXT, 0, 0);
}

void CMorvaneDlg::OnOpenImage() {
    CFileDialog dialog(TRUE, kImageExtension, m_strImagePath, kFileDialogFlags, kOpenImageFilter);
    if (!ChooseFile(dialog)) return;

    // A file that cannot be opened is named with the reason, and the window
    // keeps the image, picture and path it had.
    CFile file;
    if (!OpenImageFile(file, dialog.GetPathName())) return;
    m_strImagePath = dialog.GetPathName();
    CWaitCursor wait;  // a large image takes a while to read and to scale

    delete[] m_pImageBuffer;
    m_pImageBuffer = nullptr;
    m_nImageLength = 0;

    WholeFileResult result = ReadWholeFile(file, m_pImageBuffer, m_nImageLength);
    file.Close();
    // Once the file is closed: the picture's loader opens it again.
    LoadPicture(m_picture, m_strImagePath);
    if (result != WholeFileResult::Read) {
        ReportWholeFileFailure(result, m_strImagePath);
        return;
    }

    GetDlgItem(IDC_REVEAL).EnableWindow(TRUE);
    GetDlgItem(IDC_HIDE).EnableWindow(TRUE);
    GetDlgItem(IDC_UNSEAL).EnableWindow(TRUE);
    GetDlgItem(IDC_SEAL).EnableWindow(TRUE);
    ShowControl(IDC_PICTURE, TRUE);
}

void CMorvaneDlg::OnLoadText() {
    CFileDialog dialog(TRUE, kTextExtension, nullptr, kFileDialogFlags, kTextFilter);
    if (!ChooseFile(dialog)) return;
    CString path = dialog.GetPathName();
    // Reading, converting and above all laying out a long text in the
    // message box take a while.
    CWaitCursor wait;

    CFile file;
    if (!file.Open(path, kLoadTextAccess)) {
        AfxMessageBox(WithPathAndReason(kMsgOpenFailed, path, ::GetLastError()), MB_OK, 0);
        return;
    }
    BYTE* read = nullptr;
    int length = 0;
    WholeFileResult result = ReadWholeFile(file, read, length);
    if (result != WholeFileResult::Read) {
        ReportWholeFileFailure(result, path);
        return;
    }
    std::unique_ptr<BYTE[]> bytes(read);

    CString text;
    try {
        const Utf16Order order = Utf16ByteOrder(bytes.get(), static_cast<size_t>(length));
        if (order != Utf16Order::kNone) {
            // Notepad's "Unicode": read up to its first zero byte, such a
            // text would keep one character.
            std::u16string units =
                ReadUtf16Units(bytes.get(), static_cast<size_t>(length), order).units;
            bytes.reset();
            LostCharacters lost;
            text = FromBytes(ToCodePage(units, lost));
            if (!GoOnDespiteLostCharacters(lost)) return;
            wait.Restore();
        } else {
            // A text ends at its first zero byte.
            const void* zero = std::memchr(bytes.get(), 0, static_cast<size_t>(length));
            int textLength =
                zero ? static_cast<int>(static_cast<const BYTE*>(zero) - bytes.get()) : length;
            text = CString(reinterpret_cast<LPCSTR>(bytes.get()), textLength);
        }
    } catch (const std::bad_alloc&) {
        // The text needs a second copy of its bytes; without room for it the
        // message box keeps what it held.
        ReportWholeFileFailure(WholeFileResult::NoMemory, path);
        return;
    }
    m_strMessage = std::move(text);
    UpdateData(FALSE);
}

void CMorvaneDlg::OnHide() {
    // The box is read as UTF-16, so that a character the code page cannot
    // hold is named to the user instead of silently becoming a look-alike.
    LostCharacters lost;
    m_strMessage = FromBytes(ToCodePage(WindowTextUtf16(GetDlgItem(IDC_MESSAGE).m_hWnd), lost));
    if (m_strMessage.IsEmpty()) {
        AfxMessageBox(kMsgEmptyMessageBox, MB_OK, 0);
        return;
    }
    if (!GoOnDespiteLostCharacters(lost)) return;
    // Asked before the password, so that Cancel costs nothing.
    const CarrierAnswer carrier =
        AskBeforeHiding(m_pImageBuffer, m_nImageLength,
                        static_cast<size_t>(m_strMessage.GetLength()), m_strImagePath);
    if (carrier == CarrierAnswer::kStop) return;

    CPasswordDlg password;
    password.m_nMode = 1;
    if (password.DoModal() != IDOK) return;
    CWaitCursor wait;  // a long message, or a large image to copy and scan

    // The picture shown stays; the buffer, and so the saved file, becomes
    // the plain bitmap.
    if (carrier == CarrierAnswer::kPlainCopy) MakeImagePlain(m_pImageBuffer, m_nImageLength);

    // From here on the image buffer holds what HideMessage wrote, saved or not.
    if (!HideMessage(m_pImageBuffer, m_nImageLength, ToBytes(password.m_strToken),
                     ToBytes(m_strMessage))) {
        AfxMessageBox(kMsgOperationAborted, MB_OK, 0);
        return;
    }

    CFileDialog dialog(FALSE, kImageExtension, m_strImagePath, kFileDialogFlags, kImageFilter);
    if (!ChooseFile(dialog)) return;
    m_strSavePath = dialog.GetPathName();
    wait.Restore();  // a large image to write

    // A failed save says so and why; a file already there keeps its bytes,
    // and the image buffer keeps the new records.
    DWORD error = ERROR_SUCCESS;
    if (SaveFileSafely(m_strSavePath, m_pImageBuffer, static_cast<DWORD>(m_nImageLength), error) !=
        SafeSaveResult::Saved)
        AfxMessageBox(WithPathAndReason(kMsgSaveFailed, m_strSavePath, error), MB_OK, 0);
}

void CMorvaneDlg::OnReveal() {
    CPasswordDlg password;
    password.m_nMode = 0;
    // The core shows its own message, if any, before any dialog opens.
    password.m_strToken = FromBytes(ReadPasswordRecord(m_pImageBuffer, m_nImageLength));
    if (password.m_strToken.IsEmpty()) return;
    if (password.DoModal() != IDOK) return;

    // A long message takes a while to read out and to lay out in the box.
    CWaitCursor wait;
    m_strMessage = FromBytes(ReadMessageRecord(m_pImageBuffer, m_nImageLength));
    UpdateData(FALSE);  // replaces the message box's text, also with the empty text
}
