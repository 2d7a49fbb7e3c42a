#include "png_file.h"

#include <algorithm>

#include "byte_order.h"

namespace {

void PutBigEndian32(Bytes& out, uint32_t value) {
    out.resize(out.size() + 4);
    StoreBigEndian32(value, out.data() + out.size() - 4);
}

uint32_t GetBigEndian32(const Bytes& bytes, size_t at) {
    return LoadBigEndian32(bytes.data() + at);
}

// Bit by bit, as the PNG and zlib documents give it (no table).
uint32_t Crc32(const unsigned char* bytes, size_t length) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

uint32_t Adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (unsigned char byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Deflate's bit order: fields least significant bit first, Huffman codes
// most significant bit first.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : m_out(out) {}
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            Bit((value >> i) & 1);
        }
    }
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            Bit((code >> i) & 1);
        }
    }
    void Flush() {
        if (m_used > 0) {
            m_out.push_back(m_byte);
            m_byte = 0;
            m_used = 0;
        }
    }

private:
    void Bit(uint32_t bit) {
        m_byte |= static_cast<unsigned char>(bit << m_used);
        if (++m_used == 8) {
            Flush();
        }
    }
    Bytes& m_out;
    unsigned char m_byte = 0;
    int m_used = 0;
};

}  // namespace

uint32_t PngChannels(uint8_t colourType) {
    switch (colourType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

PngImage RandomPngImage(uint32_t width, uint32_t height, uint8_t colourType, uint32_t seed,
                        bool interlaced) {
    PngImage image;
    image.width = width;
    image.height = height;
    image.colourType = colourType;
    image.interlaced = interlaced;
    image.samples = RandomBytes(size_t{width} * height * PngChannels(colourType), seed);
    return image;
}

Bytes PngChunk(const std::string& type, const Bytes& data) {
    Bytes chunk;
    PutBigEndian32(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    PutBigEndian32(chunk, Crc32(chunk.data() + 4, data.size() + 4));
    return chunk;
}

Bytes PngIhdr(const PngImage& image) {
    Bytes data;
    PutBigEndian32(data, image.width);
    PutBigEndian32(data, image.height);
    data.push_back(image.bitDepth);
    data.push_back(image.colourType);
    data.push_back(0);  // deflate
    data.push_back(0);  // adaptive filtering
    data.push_back(image.interlaced ? 1 : 0);
    return data;
}

Bytes ZlibStored(const Bytes& data) {
    Bytes out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t length = std::min<size_t>(data.size() - at, 65535);
        const bool last = at + length == data.size();
        out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00, then byte-aligned
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), data.begin() + at, data.begin() + at + length);
        at += length;
    } while (at < data.size());
    PutBigEndian32(out, Adler32(data));
    return out;
}

Bytes ZlibZeros(uint64_t count) {
    Bytes out = {0x78, 0x01};
    BitWriter bits(out);
    bits.Bits(1, 1);  // BFINAL
    bits.Bits(1, 2);  // fixed Huffman codes
    uint64_t left = count;
    if (left > 0) {
        bits.Code(0x30, 8);  // literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        bits.Code(0xc5, 8);  // length 258 (symbol 285)
        bits.Code(0, 5);     // distance 1
    }
    for (; left > 0; --left) {
        bits.Code(0x30, 8);
    }
    bits.Code(0, 7);  // end of block
    bits.Flush();
    // Adler-32 of zeros: the first sum stays 1, the second adds 1 a byte.
    PutBigEndian32(out, static_cast<uint32_t>(count % 65521) << 16 | 1);
    return out;
}

Bytes PngScanlines(const PngImage& image) {
    const size_t channels = PngChannels(image.colourType);
    struct Pass {
        uint32_t x0, y0, dx, dy;
    };
    const std::vector<Pass> passes =
        image.interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                         : std::vector<Pass>{{0, 0, 1, 1}};
    Bytes out;
    for (const Pass& pass : passes) {
        if (pass.x0 >= image.width || pass.y0 >= image.height) {
            continue;  // an empty pass has no rows at all
        }
        for (uint32_t y = pass.y0; y < image.height; y += pass.dy) {
            out.push_back(0);
            for (uint32_t x = pass.x0; x < image.width; x += pass.dx) {
                const size_t at = (size_t{y} * image.width + x) * channels;
                out.insert(out.end(), image.samples.begin() + at,
                           image.samples.begin() + at + channels);
            }
        }
    }
    return out;
}

namespace {

Bytes Assemble(const PngImage& image, const Bytes& zlibStream, size_t idatBytes,
               const std::vector<Bytes>& before, const std::vector<Bytes>& after) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto add = [&file](const Bytes& chunk) { file.insert(file.end(), chunk.begin(), chunk.end()); };
    add(PngChunk("IHDR", PngIhdr(image)));
    for (const Bytes& chunk : before) {
        add(chunk);
    }
    for (size_t at = 0; at < zlibStream.size(); at += idatBytes) {
        const size_t length = std::min(idatBytes, zlibStream.size() - at);
        add(PngChunk("IDAT", Bytes(zlibStream.begin() + at, zlibStream.begin() + at + length)));
    }
    for (const Bytes& chunk : after) {
        add(chunk);
    }
    add(PngChunk("IEND", {}));
    return file;
}

}  // namespace

Bytes PngFile(const PngImage& image, const std::vector<Bytes>& before,
              const std::vector<Bytes>& after, size_t idatBytes) {
    return Assemble(image, ZlibStored(PngScanlines(image)), idatBytes, before, after);
}

Bytes PngFileWithImageData(const PngImage& image, const Bytes& zlibStream,
                           const std::vector<Bytes>& before, const std::vector<Bytes>& after) {
    return Assemble(image, zlibStream, 1 << 16, before, after);
}

std::vector<std::string> PngChunkTypes(const Bytes& file) {
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = GetBigEndian32(file, at);
        if (length > file.size() - at - 12) {
            break;
        }
        types.emplace_back(file.begin() + at + 4, file.begin() + at + 8);
        at += size_t{length} + 12;
    }
    return types;
}

size_t FindPngChunk(const Bytes& file, const std::string& type) {
    for (size_t at = 8; at + 12 <= file.size();) {
        if (std::string(file.begin() + at + 4, file.begin() + at + 8) == type) {
            return at;
        }
        at += size_t{GetBigEndian32(file, at)} + 12;
    }
    return 0;
}

void FixPngCrc(Bytes& file, size_t offset) {
    const uint32_t length = GetBigEndian32(file, offset);
    StoreBigEndian32(Crc32(file.data() + offset + 4, size_t{length} + 4),
                     file.data() + offset + 8 + length);
}
