// How long the main window's commands take to fill the message box, against
// a plain SetWindowTextA of the same text into the same kind of box: the box
// lays out every line (word wrap) and that dominates, so a command should
// cost little more than the plain call. Runs under Wine (scripts/bench.sh).
//
//   morvane_message_box_bench.exe OUT.json [REPETITIONS]
//
// Each repetition times the command's steps and the plain call on fresh
// boxes, in alternating order, in this thread's CPU time; OUT.json gets the
// medians and the median of the per-repetition ratios (command / plain).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "byte_text.h"
#include "framework.h"
#include "image_layout.h"
#include "whole_file.h"

namespace {

// The message box of dialog template 102: 218 x 133 dialog units of
// MS Sans Serif 8, multi-line with word wrap, no text limit.
class BenchBox {
public:
    explicit BenchBox(HWND parent, HFONT font) {
        m_hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "",
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP |
                                     WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                                 162, 187, 327, 216, parent, nullptr, nullptr, nullptr);
        SendMessageA(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageA(m_hwnd, EM_SETLIMITTEXT, 0, 0);
    }
    ~BenchBox() { DestroyWindow(m_hwnd); }
    HWND Handle() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

double ThreadSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// CPU seconds of `fill` on a fresh box, painted once as the window would be.
double TimeFill(HWND parent, HFONT font, const std::function<void(HWND)>& fill, size_t length) {
    BenchBox box(parent, font);
    Pump();
    const double start = ThreadSeconds();
    fill(box.Handle());
    UpdateWindow(box.Handle());
    const double seconds = ThreadSeconds() - start;
    if (static_cast<size_t>(GetWindowTextLengthA(box.Handle())) != length) {
        std::fprintf(stderr, "the box holds %d characters, expected %u\n",
                     GetWindowTextLengthA(box.Handle()), static_cast<unsigned>(length));
        ExitProcess(2);
    }
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Row {
    std::string name;
    double ours, plain, ratio;
};

Row Compare(const std::string& name, HWND parent, HFONT font, int repetitions,
            const std::string& text, const std::function<void(HWND)>& ours) {
    auto plain = [&](HWND box) { SetWindowTextA(box, text.c_str()); };
    std::vector<double> oursTimes, plainTimes, ratios;
    for (int i = 0; i < repetitions; ++i) {
        double a, b;
        if (i % 2) {
            b = TimeFill(parent, font, plain, text.size());
            a = TimeFill(parent, font, ours, text.size());
        } else {
            a = TimeFill(parent, font, ours, text.size());
            b = TimeFill(parent, font, plain, text.size());
        }
        oursTimes.push_back(a);
        plainTimes.push_back(b);
        ratios.push_back(b > 0 ? a / b : 1.0);
        std::printf("  %s, repetition %d: command %.3f s, plain %.3f s\n", name.c_str(), i + 1, a,
                    b);
        std::fflush(stdout);
    }
    return {name, Median(oursTimes), Median(plainTimes), Median(ratios)};
}

// Text in lines of about 60 characters ending in CR LF, or one line without a break.
std::string MakeMessage(size_t length, bool oneLine) {
    std::string text;
    text.reserve(length);
    unsigned state = 12345;
    size_t column = 0;
    while (text.size() < length) {
        state = state * 1103515245u + 12345u;
        if (!oneLine && column >= 60) {
            text += "\r\n";
            column = 0;
        } else if ((state >> 16) % 7 == 0) {
            text += ' ';
            ++column;
        } else {
            text += static_cast<char>('a' + (state >> 8) % 26);
            ++column;
        }
    }
    text.resize(length);
    text.back() = '.';  // a revealed message loses trailing blanks and line breaks
    return text;
}

std::string TempPath(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// Load text's steps once its dialog has closed: the file read whole, the
// text up to its first zero byte, the box filled by data exchange.
void LoadTextSteps(HWND box, const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) ExitProcess(2);
    BYTE* bytes = nullptr;
    int length = 0;
    if (ReadWholeFile(file, bytes, length) != WholeFileResult::Read) ExitProcess(2);
    const void* zero = std::memchr(bytes, 0, static_cast<size_t>(length));
    const int textLength = zero ? static_cast<int>(static_cast<const BYTE*>(zero) - bytes) : length;
    CString text(reinterpret_cast<LPCSTR>(bytes), textLength);
    delete[] bytes;
    CWnd(box).SetWindowText(text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: morvane_message_box_bench OUT.json [REPETITIONS]\n");
        return 2;
    }
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    HWND parent = CreateWindowExA(0, "#32770", "Morvane", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0,
                                  560, 450, nullptr, nullptr, nullptr, nullptr);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                             0, "MS Sans Serif");
    Pump();
    std::vector<Row> rows;

    // Load text of 2 MB in lines, and of one line of 23,880 bytes.
    for (const auto& shape :
         {std::make_pair(size_t{2} << 20, false), std::make_pair(size_t{23880}, true)}) {
        const std::string text = MakeMessage(shape.first, shape.second);
        const std::string path = TempPath("morvane-bench-message.txt");
        CFile out;
        if (!out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
            return 2;
        out.Write(text.data(), static_cast<UINT>(text.size()));
        out.Close();
        rows.push_back(Compare(shape.second ? "load_text_long_line" : "load_text_lines", parent,
                               font, repetitions, text,
                               [&](HWND box) { LoadTextSteps(box, path); }));
        DeleteFileA(path.c_str());
    }

    // Reveal of a 2 MB message: the record read out of the image, the box
    // filled by data exchange.
    {
        const std::string text = MakeMessage(size_t{2} << 20, false);
        std::vector<unsigned char> image(text.size() * 8 + 4096, 0x80);
        if (!HideMessage(image.data(), static_cast<int32_t>(image.size()),
                         MakePasswordToken("bench-password"), text))
            return 2;
        rows.push_back(Compare("reveal_lines", parent, font, repetitions, text, [&](HWND box) {
            CString message =
                FromBytes(ReadMessageRecord(image.data(), static_cast<int32_t>(image.size())));
            CWnd(box).SetWindowText(message);
        }));
    }

    FILE* json = std::fopen(argv[1], "w");
    if (!json) return 2;
    std::fprintf(json, "{\"repetitions\": %d, \"rows\": [\n", repetitions);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::fprintf(json,
                     "  {\"name\": \"%s\", \"command_s\": %.4f, \"plain_s\": %.4f, "
                     "\"ratio\": %.4f}%s\n",
                     rows[i].name.c_str(), rows[i].ours, rows[i].plain, rows[i].ratio,
                     i + 1 < rows.size() ? "," : "");
    }
    std::fprintf(json, "]}\n");
    std::fclose(json);
    for (const Row& row : rows)
        std::printf("%s: command %.3f s, plain %.3f s, ratio %.2f\n", row.name.c_str(), row.ours,
                    row.plain, row.ratio);
    return 0;
}
