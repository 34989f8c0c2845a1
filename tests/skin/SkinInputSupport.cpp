/*
 * Drives skinned test windows with non-client input. Window-relative points become screen
 * coordinates for mouse messages sent straight to the window. Real key and mouse input is injected
 * through the system, and pixels are read back from the window's device context. It also builds a
 * form with a fixed menu bar and keeps pointers to its items for the tests.
 */
#include "SkinInputSupport.h"

#include "GuiTestSupport.h"

LPARAM ScreenPointOf(HWND window, int x, int y) {
    RECT r{};
    GetWindowRect(window, &r);
    // MAKELPARAM keeps the low 16 bits of each coordinate. With the window's left edge at 100, x
    // 20 gives screen x 120.
    return MAKELPARAM(r.left + x, r.top + y);
}

LRESULT SendMouse(HWND window, UINT msg, int x, int y, WPARAM hit) {
    return SendMessageA(window, msg, hit, ScreenPointOf(window, x, y));
}

void ClickAt(HWND window, int x, int y) {
    SendMouse(window, WM_NCLBUTTONDOWN, x, y);
    SendMouse(window, WM_NCLBUTTONUP, x, y);
    // Pumps for 150 ms so the messages the click leads to are handled before the caller checks
    // anything.
    PumpMessages(150);
}

TRgb ScreenPixel(HWND window, int x, int y) {
    HDC dc = GetWindowDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return TRgb{GetRValue(c), GetGValue(c), GetBValue(c)};
}

void PressKey(BYTE key, bool withAlt) {
    const auto send = [](BYTE k, DWORD flags) { keybd_event(k, static_cast<BYTE>(MapVirtualKeyA(k, 0)), flags, 0); };
    if (withAlt) send(VK_MENU, 0);
    send(key, 0);
    send(key, KEYEVENTF_KEYUP);
    if (withAlt) send(VK_MENU, KEYEVENTF_KEYUP);
}

void ClickWithTheMouse(HWND window, int x, int y) {
    RECT r{};
    GetWindowRect(window, &r);
    INPUT input[3]{};
    // Every event moves to the point, so the press and the release both land there.
    for (INPUT& i : input) {
        i.type = INPUT_MOUSE;
        // Absolute input is scaled to 0..65535 across the screen. On a 1920-wide screen, screen x
        // 959 gives 959*65535/1919 = 32750.
        i.mi.dx = (r.left + x) * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        i.mi.dy = (r.top + y) * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        i.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    input[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, input, sizeof input[0]);
}

bool HandleQueuedInput(int timeoutMs) {
    // Handling a message handles every message waiting after it as well.
    return PumpMessagesUntil([] { return HIWORD(GetQueueStatus(QS_INPUT)) == 0; }, timeoutMs);
}

TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const std::string& caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

TMenuForm ShowMenuForm() {
    TMenuForm made;
    made.Form = ShowForm([&made](TForm& form) {
        form.SetBounds(100, 100, 400, 260);
        made.Menu = new TMainMenu(&form);
        TMenuItem* root = made.Menu->Items();
        made.File = AddItem(&form, root, "&File");
        AddItem(&form, made.File, "&Open");
        AddItem(&form, made.File, "&Save");
        made.Recent = AddItem(&form, made.File, "&Recent");
        AddItem(&form, made.Recent, "One");
        made.Edit = AddItem(&form, root, "&Edit");
        // "-" captions make separators, so Edit has separators leading, trailing and side by side
        // around Cut and Paste.
        for (const char* caption : {"-", "-", "Cu&t", "-", "-", "&Paste", "-"}) AddItem(&form, made.Edit, caption);
        AddItem(&form, root, "");
        made.Help = AddItem(&form, root, "&Help");
        made.About = AddItem(&form, made.Help, "&About");
        form.SetMenu(made.Menu);
    });
    return made;
}

// For a width of 400 and xcoord 30, x is 400-30+8 = 378. The y is fixed at 13.
POINT TitleButton(HWND window, int xcoord) { return POINT{WindowSize(window).cx - xcoord + 8, 13}; }
