#include "bitmap_file.h"

uint32_t BitmapRowBytes(int32_t width, uint16_t bitsPerPixel) {
    return static_cast<uint32_t>((static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32 * 4);
}

Bytes BitmapFile(const BitmapShape& shape) {
    const uint64_t palette = shape.bitsPerPixel <= 8 && shape.colours == 0
                                 ? uint64_t{1} << shape.bitsPerPixel
                                 : shape.colours;
    const uint64_t offset = kBitmapHeaderBytes + palette * 4;
    const uint64_t rows = shape.height < 0 ? uint64_t{0} - static_cast<uint64_t>(shape.height)
                                           : static_cast<uint64_t>(shape.height);
    const uint64_t pixelBytes = BitmapRowBytes(shape.width, shape.bitsPerPixel) * rows;
    Bytes file(offset + pixelBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittleEndian(file, 2, file.size(), 4);
    PutLittleEndian(file, 10, offset, 4);
    PutLittleEndian(file, 14, 40, 4);  // the info header's size
    PutLittleEndian(file, 18, static_cast<uint32_t>(shape.width), 4);
    PutLittleEndian(file, 22, static_cast<uint32_t>(shape.height), 4);
    PutLittleEndian(file, 26, 1, 2);  // planes
    PutLittleEndian(file, 28, shape.bitsPerPixel, 2);
    PutLittleEndian(file, 34, pixelBytes, 4);
    PutLittleEndian(file, 38, 2835, 4);  // 72 dpi, as pixels per metre
    PutLittleEndian(file, 42, 2835, 4);
    PutLittleEndian(file, 46, shape.colours, 4);
    return file;
}
