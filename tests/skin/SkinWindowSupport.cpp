/*
 * Support for the skinned-window tests. The fixture reads the test skin once, sets the global skin
 * manager running with its timer off, and fails if a window from an earlier test is still skinned.
 * ShowForm and CreateRawWindow make the windows under test, and WaitSkinned holds each one until
 * the manager has a started skin for it that answers WM_SKINQUERY with 1. Raw windows count every
 * message their class procedure gets in one map keyed by handle, which the destructor clears.
 * PaintFrame has the skin draw the frame into a bitmap pre-filled with Untouched, so pixels it
 * leaves alone stay that colour.
 */
#include "SkinWindowSupport.h"

#include <map>

#include "GuiTestSupport.h"
#include "SkinMessages.h"
#include "components/TTimer.h"

TSkinData* TestSkin() {
    // The function-local static reads the package on the first call only; every later call returns
    // the same skin data.
    static const TSkinForm holder = ReadSkinForm(FileBytes(SkinPackagePath()));
    return holder.Skin;
}

void SkinWindowTest::SetUp() {
    PrepareApplication();
    TestSkin();
    ASSERT_NE(SkinManager, nullptr);
    ASSERT_NE(SkinManager->HookHandle, nullptr);
    SkinManager->Timer->SetEnabled(false);
    SkinManager->ActionSkinData = nullptr;
    SkinManager->RunState = rsRunning;
    SkinManager->Active = true;
    SkinManager->PurgeDeadForms();
    ASSERT_TRUE(SkinManager->Forms().empty()) << "a window of an earlier test is still skinned";
    // Set only when every assertion passed, because a failed ASSERT returns from SetUp here and
    // TearDown must then do nothing.
    FReady = true;
}

void SkinWindowTest::TearDown() {
    if (!FReady) return;
    PumpMessages(20);
    SkinManager->PurgeDeadForms();
}

TWinSkinForm* SkinOf(HWND window) { return SkinManager ? SkinManager->FindForm(window) : nullptr; }

bool WaitSkinned(HWND window, int timeoutMs) {
    // Polls every 10 ms and checks before pumping, so a window already skinned returns at once; a
    // timeout of 100 gives 11 checks.
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        TWinSkinForm* skin = SkinOf(window);
        // All three must hold: the manager finds a skin, that skin has started, and the window
        // itself answers the query with 1.
        if (skin && skin->Started && SendMessageA(window, WM_SKINQUERY, 0, 0) == 1) return true;
        PumpMessages(10);
    }
    return false;
}

std::unique_ptr<TForm> ShowForm(const std::function<void(TForm&)>& setUp) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 300, 200);
    // Runs before Show, so bounds and border icons set here are in place when the window first
    // appears.
    if (setUp) setUp(*form);
    form->Show();
    SetForegroundWindow(form->Handle());
    EXPECT_TRUE(WaitSkinned(form->Handle()));
    return form;
}

namespace {

std::map<HWND, std::map<UINT, int>>& Counts() {
    static std::map<HWND, std::map<UINT, int>> counts;
    return counts;
}

LRESULT CALLBACK CountingProcA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // operator[] creates a zero entry for a new window or message, so the first message counts as
    // 1.
    ++Counts()[window][msg];
    return DefWindowProcA(window, msg, wParam, lParam);
}

LRESULT CALLBACK CountingProcW(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    ++Counts()[window][msg];
    return DefWindowProcW(window, msg, wParam, lParam);
}

}  // namespace

int TRawWindow::Count(UINT msg) const {
    const auto window = Counts().find(Handle);
    if (window == Counts().end()) return 0;
    const auto count = window->second.find(msg);
    return count == window->second.end() ? 0 : count->second;
}

TRawWindow::~TRawWindow() {
    if (IsWindow(Handle)) DestroyWindow(Handle);
    // Erased after DestroyWindow, so messages sent while the window is destroyed cannot leave a
    // stale count for a later window with the same handle.
    Counts().erase(Handle);
}

std::unique_ptr<TRawWindow> CreateRawWindow(const std::string& className, bool unicode, HINSTANCE instance) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    auto window = std::make_unique<TRawWindow>();
    const DWORD style = WS_OVERLAPPEDWINDOW;
    if (unicode) {
        // Widens one char at a time, so the class name must be plain ASCII.
        const std::wstring name(className.begin(), className.end());
        WNDCLASSW wc{};
        // CS_GLOBALCLASS lets CreateWindowEx find the class when a different instance is passed
        // than the module it was registered to.
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = CountingProcW;
        wc.hInstance = module;
        wc.lpszClassName = name.c_str();
        RegisterClassW(&wc);
        window->Handle = CreateWindowExW(0, name.c_str(), L"", style, 120, 120, 260, 180, nullptr, nullptr,
                                         instance ? instance : module, nullptr);
    } else {
        WNDCLASSA wc{};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = CountingProcA;
        wc.hInstance = module;
        wc.lpszClassName = className.c_str();
        RegisterClassA(&wc);
        window->Handle = CreateWindowExA(0, className.c_str(), "", style, 120, 120, 260, 180, nullptr, nullptr,
                                         instance ? instance : module, nullptr);
    }
    return window;
}

void Activate(HWND window) {
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    PumpMessages(20);
}

std::unique_ptr<TBitmap> PaintFrame(HWND window) {
    const SIZE size = WindowSize(window);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(size.cx, size.cy);
    // The pre-fill makes every pixel the skin does not paint keep the Untouched colour.
    bitmap->Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(Untouched.R, Untouched.G, Untouched.B)));
    bitmap->Canvas()->FillRect(TRect{0, 0, size.cx, size.cy});
    // The skin handler returns the key it is given, so an equal answer shows the skin, not the
    // default procedure, painted.
    const LRESULT answer = SendMessageA(window, WM_SKINPAINTFRAMETO, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()), SkinAnswerKey);
    EXPECT_EQ(answer, SkinAnswerKey);
    return bitmap;
}

SIZE WindowSize(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}
