// PNG pixels through the Windows Imaging Component (windowscodecs.dll): its
// PNG decoder and encoder. Sizes are checked against the header before any
// buffer is allocated; rows go through WIC in strips, so the only whole
// picture in memory is the caller's.
#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "png_platform_codec.h"

namespace {

// Rows per CopyPixels or WritePixels call: strips of about 1 MiB.
constexpr size_t kStripBytes = 1 << 20;

template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (m_p != nullptr) {
            m_p->Release();
        }
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    T** Out() { return &m_p; }

private:
    T* m_p = nullptr;
};

// COM on this thread for the length of one call. A caller that already
// entered an apartment (the window's thread) keeps it: S_FALSE and
// RPC_E_CHANGED_MODE both leave COM usable.
class ComScope {
public:
    ComScope() : m_hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(m_hr)) {
            CoUninitialize();
        }
    }
    bool Usable() const { return SUCCEEDED(m_hr) || m_hr == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_hr;
};

std::string Hex(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(hr));
    return text;
}

PngResult Failed(PngStatus status, const std::string& what, HRESULT hr) {
    if (hr == E_OUTOFMEMORY) {
        return PngFailure(PngStatus::kPlatformFailure, "not enough memory for the PNG picture");
    }
    return PngFailure(status, what + " (" + Hex(hr) + ")");
}

// The WIC format whose bytes our layout's samples come from: BGR order, and
// grey with alpha as BGRA (WIC has no grey-with-alpha format).
const GUID& WicFormatOf(PictureLayout layout) {
    switch (layout) {
        case PictureLayout::kGrey:
            return GUID_WICPixelFormat8bppGray;
        case PictureLayout::kRgb:
            return GUID_WICPixelFormat24bppBGR;
        case PictureLayout::kGreyAlpha:
        case PictureLayout::kRgba:
            break;
    }
    return GUID_WICPixelFormat32bppBGRA;
}

uint32_t WicBytesPerPixel(PictureLayout layout) {
    return layout == PictureLayout::kGrey ? 1 : layout == PictureLayout::kRgb ? 3 : 4;
}

// WIC's pixels of `count` pixels to ours and back. Samples are 8 bits, so
// every conversion here is exact.
void FromWic(PictureLayout layout, const unsigned char* wic, unsigned char* ours, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        switch (layout) {
            case PictureLayout::kGrey:
                ours[i] = wic[i];
                break;
            case PictureLayout::kGreyAlpha:
                ours[2 * i] = wic[4 * i];  // B = G = R
                ours[2 * i + 1] = wic[4 * i + 3];
                break;
            case PictureLayout::kRgb:
                ours[3 * i] = wic[3 * i + 2];
                ours[3 * i + 1] = wic[3 * i + 1];
                ours[3 * i + 2] = wic[3 * i];
                break;
            case PictureLayout::kRgba:
                ours[4 * i] = wic[4 * i + 2];
                ours[4 * i + 1] = wic[4 * i + 1];
                ours[4 * i + 2] = wic[4 * i];
                ours[4 * i + 3] = wic[4 * i + 3];
                break;
        }
    }
}

void ToWic(PictureLayout layout, const unsigned char* ours, unsigned char* wic, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        switch (layout) {
            case PictureLayout::kGrey:
                wic[i] = ours[i];
                break;
            case PictureLayout::kGreyAlpha:
                break;  // no encoder (PlatformPngEncoderWrites)
            case PictureLayout::kRgb:
                wic[3 * i] = ours[3 * i + 2];
                wic[3 * i + 1] = ours[3 * i + 1];
                wic[3 * i + 2] = ours[3 * i];
                break;
            case PictureLayout::kRgba:
                wic[4 * i] = ours[4 * i + 2];
                wic[4 * i + 1] = ours[4 * i + 1];
                wic[4 * i + 2] = ours[4 * i];
                wic[4 * i + 3] = ours[4 * i + 3];
                break;
        }
    }
}

uint32_t StripRows(size_t rowBytes, uint32_t height) {
    return static_cast<uint32_t>(
        std::min<size_t>(height, std::max<size_t>(1, kStripBytes / rowBytes)));
}

bool CreateFactory(ComRef<IWICImagingFactory>& factory) {
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(factory.Out())));
}

PngResult NoWic() {
    return PngFailure(PngStatus::kPlatformFailure,
                      "the Windows Imaging Component (windowscodecs.dll) is not available");
}

}  // namespace

PngResult PlatformDecodePng(const unsigned char* file, size_t length, const PngHeader& header,
                            unsigned char* samples) {
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    if (!com.Usable() || !CreateFactory(factory)) {
        return NoWic();
    }
    if (length > MAXDWORD) {
        return PngFailure(PngStatus::kTooLarge, "the PNG file is too large for WIC");
    }
    ComRef<IWICStream> stream;
    HRESULT hr = factory->CreateStream(stream.Out());
    if (SUCCEEDED(hr)) {
        // WIC only reads the file; the parameter is not const in its API.
        hr = stream->InitializeFromMemory(const_cast<BYTE*>(file), static_cast<DWORD>(length));
    }
    if (FAILED(hr)) {
        return Failed(PngStatus::kPlatformFailure, "WIC could not open the file in memory", hr);
    }
    const std::string damaged = "the PNG file is damaged: Windows' PNG decoder refuses it";
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    hr = factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.Out());
    if (FAILED(hr)) {
        return Failed(PngStatus::kPlatformFailure, "WIC has no PNG decoder", hr);
    }
    hr = decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand);
    if (SUCCEEDED(hr)) {
        hr = decoder->GetFrame(0, frame.Out());
    }
    if (FAILED(hr)) {
        return Failed(PngStatus::kDamaged, damaged, hr);
    }
    // The size WIC will deliver must be the size the header gave and the
    // caller allocated for.
    UINT width = 0, height = 0;
    hr = frame->GetSize(&width, &height);
    if (FAILED(hr) || width != header.width || height != header.height) {
        return PngFailure(PngStatus::kDamaged,
                          "the PNG file is damaged: Windows' PNG decoder reads another size");
    }

    const PictureLayout layout = LayoutOfHeader(header);
    const GUID& wanted = WicFormatOf(layout);
    WICPixelFormatGUID format;
    hr = frame->GetPixelFormat(&format);
    if (FAILED(hr)) {
        return Failed(PngStatus::kDamaged, damaged, hr);
    }
    ComRef<IWICBitmapSource> converted;
    IWICBitmapSource* source = frame.Get();
    if (format != wanted) {
        hr = WICConvertBitmapSource(wanted, frame.Get(), converted.Out());
        if (FAILED(hr)) {
            return Failed(PngStatus::kPlatformFailure, "WIC cannot convert the pixels", hr);
        }
        source = converted.Get();
    }

    const size_t wicRowBytes = size_t{width} * WicBytesPerPixel(layout);
    const size_t ourRowBytes = size_t{width} * ChannelsOf(layout);
    const uint32_t stripRows = StripRows(wicRowBytes, height);
    std::vector<unsigned char> strip(wicRowBytes * stripRows);
    for (uint32_t y = 0; y < height; y += stripRows) {
        const uint32_t rows = std::min(stripRows, height - y);
        const WICRect rect = {0, static_cast<INT>(y), static_cast<INT>(width),
                              static_cast<INT>(rows)};
        hr = source->CopyPixels(&rect, static_cast<UINT>(wicRowBytes),
                                static_cast<UINT>(wicRowBytes * rows), strip.data());
        if (FAILED(hr)) {
            return Failed(PngStatus::kDamaged, damaged, hr);
        }
        FromWic(layout, strip.data(), samples + size_t{y} * ourRowBytes, size_t{width} * rows);
    }
    return {};
}

PngResult PlatformEncodePng(const Picture& picture, std::vector<unsigned char>& encoded) {
    encoded.clear();
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    if (!com.Usable() || !CreateFactory(factory)) {
        return NoWic();
    }
    const std::string failed = "Windows' PNG encoder failed";
    ComRef<IStream> stream;
    ComRef<IWICBitmapEncoder> encoder;
    ComRef<IWICBitmapFrameEncode> frame;
    ComRef<IPropertyBag2> options;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.Out());
    if (SUCCEEDED(hr)) {
        hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out());
    }
    if (SUCCEEDED(hr)) {
        hr = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
    }
    if (SUCCEEDED(hr)) {
        hr = encoder->CreateNewFrame(frame.Out(), options.Out());
    }
    if (SUCCEEDED(hr)) {
        hr = frame->Initialize(options.Get());  // the defaults: no interlacing
    }
    if (SUCCEEDED(hr)) {
        hr = frame->SetSize(picture.width, picture.height);
    }
    const GUID& wanted = WicFormatOf(picture.layout);
    WICPixelFormatGUID format = wanted;
    if (SUCCEEDED(hr)) {
        hr = frame->SetPixelFormat(&format);
    }
    if (FAILED(hr)) {
        return Failed(PngStatus::kPlatformFailure, failed, hr);
    }
    if (format != wanted) {
        return PngFailure(PngStatus::kPlatformFailure,
                          "Windows' PNG encoder does not write this pixel format");
    }

    const size_t wicRowBytes = size_t{picture.width} * WicBytesPerPixel(picture.layout);
    const size_t ourRowBytes = picture.RowBytes();
    const uint32_t stripRows = StripRows(wicRowBytes, picture.height);
    std::vector<unsigned char> strip(wicRowBytes * stripRows);
    for (uint32_t y = 0; y < picture.height; y += stripRows) {
        const uint32_t rows = std::min(stripRows, picture.height - y);
        ToWic(picture.layout, picture.samples.data() + size_t{y} * ourRowBytes, strip.data(),
              size_t{picture.width} * rows);
        hr = frame->WritePixels(rows, static_cast<UINT>(wicRowBytes),
                                static_cast<UINT>(wicRowBytes * rows), strip.data());
        if (FAILED(hr)) {
            return Failed(PngStatus::kPlatformFailure, failed, hr);
        }
    }
    hr = frame->Commit();
    if (SUCCEEDED(hr)) {
        hr = encoder->Commit();
    }
    STATSTG stat = {};
    if (SUCCEEDED(hr)) {
        hr = stream->Stat(&stat, STATFLAG_NONAME);
    }
    HGLOBAL global = nullptr;
    if (SUCCEEDED(hr)) {
        hr = GetHGlobalFromStream(stream.Get(), &global);
    }
    if (FAILED(hr)) {
        return Failed(PngStatus::kPlatformFailure, failed, hr);
    }
    const size_t size = static_cast<size_t>(stat.cbSize.QuadPart);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(global));
    if (bytes == nullptr || size > GlobalSize(global)) {
        if (bytes != nullptr) {
            GlobalUnlock(global);
        }
        return PngFailure(PngStatus::kPlatformFailure, failed + " (no output)");
    }
    encoded.assign(bytes, bytes + size);
    GlobalUnlock(global);
    return {};
}

// WIC's PNG encoder has no greyscale-with-alpha format (it would write RGBA).
bool PlatformPngEncoderWrites(PictureLayout layout) { return layout != PictureLayout::kGreyAlpha; }

const char* PlatformPngCodecName() { return "WIC"; }
