#include "file_choice.h"

#include "code_page_text.h"

const char kMsgPathTooLong[] =
    "The path of the chosen file is too long. Morvane can use paths of up to 259 characters: "
    "choose a shorter name, or a folder nearer the top of the drive.";
const char kMsgNameNotUsable[] =
    "Morvane cannot use the name %s: it holds characters that the system's code page for older "
    "programs lacks. Rename the file or its folder, or choose another file.";

bool ChooseFile(CFileDialog& dialog) {
    if (dialog.DoModal() != IDOK) {
        if (dialog.PathTooLong()) AfxMessageBox(kMsgPathTooLong, MB_OK, 0);
        return false;
    }
    if (!dialog.PathFitsCodePage()) {
        ShowMessageWithName(kMsgNameNotUsable, dialog.GetPathNameUtf16());
        return false;
    }
    return true;
}
