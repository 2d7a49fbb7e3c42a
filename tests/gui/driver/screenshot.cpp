#include "screenshot.h"

#include <vector>

#include "files.h"
#include "input.h"
#include "run_paths.h"
#include "test_registry.h"
#include "wait.h"

namespace gui {
namespace {

bool SaveBmp(const std::string& path, HDC screen, const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as .bmp files store rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) return false;
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, dib);
    BOOL copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((width * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * height;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    info.bmiHeader.biSizeImage = imageSize;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), imageSize);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(dib);
    return copied && WriteWholeFile(path, bytes);
}

// Whether the window or one of its children still has an area to repaint
// (the update regions are kept by the window manager, so this asks nothing
// of the program itself).
bool HasPendingPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && HasPendingPaint(child)) return true;
    }
    return false;
}

}  // namespace

std::string Screenshot(const std::string& name, HWND window) {
    const std::string folder = RunPaths().screenshots;
    if (folder.empty() || !MakeFolders(folder)) return "";
    RECT rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window) {
        BringToFront(window);
        WaitUntil([&] { return !HasPendingPaint(window); }, kUiTimeoutMs,
                  "the window to finish painting");
        GetWindowRect(window, &rect);
    }
    const std::string path = JoinPath(folder, name + ".bmp");
    HDC screen = GetDC(nullptr);
    bool saved = SaveBmp(path, screen, rect);
    ReleaseDC(nullptr, screen);
    if (!saved) {
        Note("screenshot " + path + " could not be saved");
        return "";
    }
    return path;
}

}  // namespace gui
