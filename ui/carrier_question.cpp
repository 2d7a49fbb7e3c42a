#include "carrier_question.h"

#include <cstring>
#include <new>
#include <vector>

#include "byte_text.h"
#include "carrier_warning.h"
#include "plain_bitmap.h"

CarrierAnswer AskBeforeHiding(const BYTE* image, int length, size_t messageLength,
                              const CString& path) {
    const CarrierWarning warning = WarningBeforeHiding(
        image, length > 0 ? static_cast<size_t>(length) : 0, messageLength, ToBytes(path));
    switch (warning.question) {
        case CarrierQuestion::kNone:
            return CarrierAnswer::kAsItIs;
        case CarrierQuestion::kPlainCopy:
            switch (AfxMessageBox(warning.text.c_str(), MB_YESNOCANCEL | MB_ICONWARNING, 0)) {
                case IDYES:
                    return CarrierAnswer::kPlainCopy;
                case IDNO:
                    return CarrierAnswer::kAsItIs;
                default:
                    return CarrierAnswer::kStop;
            }
        case CarrierQuestion::kGoOn:
            // Cancel is the default: Enter alone does not harm the picture.
            return AfxMessageBox(warning.text.c_str(), MB_OKCANCEL | MB_DEFBUTTON2, 0) == IDOK
                       ? CarrierAnswer::kAsItIs
                       : CarrierAnswer::kStop;
    }
    return CarrierAnswer::kStop;
}

void MakeImagePlain(BYTE*& image, int& length) {
    std::vector<unsigned char> plain;
    // The same bytes passed the same check in AskBeforeHiding, and the copy
    // is never larger than the file: only memory can be missing here.
    if (MakePlainBitmap(image, length > 0 ? static_cast<size_t>(length) : 0, plain) !=
        PlainBitmapResult::kConverted)
        throw std::bad_alloc();
    BYTE* copy = new BYTE[plain.size()];
    std::memcpy(copy, plain.data(), plain.size());
    delete[] image;
    image = copy;
    length = static_cast<int>(plain.size());
}
