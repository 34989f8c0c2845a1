// runner-probe: what the Wine runner's test asks of a Windows program.
//   runner-probe --window   makes a top-level window and ends: 0 when it could, 1 when not
//   runner-probe --crash    writes to an address no program owns
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--window") == 0) {
        HWND window = CreateWindowExA(0, "STATIC", "runner-probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!window) {
            std::printf("runner-probe: no window (error %lu)\n", GetLastError());
            return 1;
        }
        std::printf("runner-probe: a window\n");
        DestroyWindow(window);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--crash") == 0) {
        std::printf("runner-probe: crashing\n");
        std::fflush(stdout);
        *reinterpret_cast<volatile int*>(static_cast<UINT_PTR>(0x14)) = 1;
        return 0;
    }
    std::fprintf(stderr, "usage: runner-probe --window | --crash\n");
    return 2;
}
