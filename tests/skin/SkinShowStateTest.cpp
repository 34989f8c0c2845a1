// A skinned window through maximise, minimise and restore in every order, by system commands and
// by its title buttons as a user clicks them: where it stands and how large it is, as the system
// has it, and its frame and region once it is back.
#include "GuiTestSupport.h"
#include "SkinInputSupport.h"
#include "WinSysButton.h"

namespace {

using ShowStates = SkinWindowTest;

// Image numbers and places of the colour plan's title buttons.
enum { Maximise = 46, Restore = 47, Minimise = 48 };
enum { MaximiseX = 40, MinimiseX = 58 };

RECT WindowRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ") " + std::to_string(r.right - r.left) + " x " +
           std::to_string(r.bottom - r.top);
}

// Where the system's own bookkeeping says the window goes, as a user would expect it.
struct TExpectedState {
    int State = ssNormal;
    bool BackToMaximised = false;  // a minimised window that was maximised comes back so

    void Apply(WPARAM command) {
        switch (command) {
        case SC_MAXIMIZE: State = ssMaximized; break;
        case SC_MINIMIZE:
            if (State != ssMinimized) BackToMaximised = State == ssMaximized;
            State = ssMinimized;
            break;
        case SC_RESTORE: State = State == ssMinimized && BackToMaximised ? ssMaximized : ssNormal; break;
        default: break;
        }
    }
};

const char* Name(WPARAM command) {
    switch (command) {
    case SC_MAXIMIZE: return "maximise";
    case SC_MINIMIZE: return "minimise";
    default: return "restore";
    }
}

// The whole window shows (no region), as it must while it fills the screen.
bool ShownWhole(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool whole = GetWindowRgn(window, region) == ERROR;
    DeleteObject(region);
    return whole;
}

bool RegionHolds(HWND window, int x, int y) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool inside = GetWindowRgn(window, region) != ERROR && PtInRegion(region, x, y);
    DeleteObject(region);
    return inside;
}

std::unique_ptr<TForm> ShowNormalForm() {
    return ShowForm([](TForm& f) {
        f.SetBounds(120, 90, 544, 444);
        f.SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    });
}

// The window as it stood before: same place and size, same client area, its corners cut again
// and its frame painted for the normal state.
void ExpectBackToNormal(HWND window, const RECT& normal, const RECT& normalClient, const std::string& order) {
    ASSERT_FALSE(IsIconic(window)) << order;
    ASSERT_FALSE(IsZoomed(window)) << order;
    EXPECT_EQ(SkinOf(window)->ShowState, ssNormal) << order;
    EXPECT_EQ(Describe(WindowRectOf(window)), Describe(normal)) << order;
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(Describe(client), Describe(normalClient)) << order;
    const int w = normal.right - normal.left;
    EXPECT_FALSE(RegionHolds(window, 0, 0)) << order << ": the corner is cut";
    EXPECT_TRUE(RegionHolds(window, w / 2, 0)) << order;
    EXPECT_TRUE(RegionHolds(window, w - 4, 0)) << order;
    const auto frame = PaintFrame(window);
    const POINT maximise = TitleButton(window, MaximiseX);
    EXPECT_EQ(RgbAt(*frame, maximise.x, maximise.y), Plan(Maximise, 1, 4)) << order;
    EXPECT_EQ(RgbAt(*frame, w / 2, (normal.bottom - normal.top) - 2), Plan(4, 1, 4)) << order << ": the bottom border";
}

}  // namespace

// The system keeps the size and place a window comes back to while it is maximised or
// minimised; the skin must leave that alone, whatever it does on the way.
TEST_F(ShowStates, EveryOrderOfSystemCommandsBringsTheWindowBackToItsNormalPlace) {
    const std::vector<std::vector<WPARAM>> orders{
        {SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE, SC_RESTORE},
        {SC_MINIMIZE, SC_RESTORE},
        {SC_MAXIMIZE, SC_RESTORE},
        {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE},
        {SC_MAXIMIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE},
        {SC_MINIMIZE, SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE, SC_RESTORE},
        {SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE, SC_MINIMIZE, SC_RESTORE, SC_RESTORE},
    };
    for (const auto& order : orders) {
        const auto form = ShowNormalForm();
        HWND window = form->Handle();
        const RECT normal = WindowRectOf(window);
        RECT normalClient{};
        GetClientRect(window, &normalClient);
        std::string walked;
        TExpectedState expected;
        for (WPARAM command : order) {
            walked += std::string(walked.empty() ? "" : ", ") + Name(command);
            SendMessageA(window, WM_SYSCOMMAND, command, 0);
            PumpMessages(50);
            expected.Apply(command);
            ASSERT_EQ(IsIconic(window) != FALSE, expected.State == ssMinimized) << walked;
            ASSERT_EQ(IsZoomed(window) != FALSE, expected.State == ssMaximized) << walked;
            EXPECT_EQ(SkinOf(window)->ShowState, expected.State) << walked;
            if (expected.State == ssMaximized) {
                EXPECT_TRUE(ShownWhole(window)) << walked;
            }
        }
        ExpectBackToNormal(window, normal, normalClient, walked);
    }
}

TEST_F(ShowStates, TheTitleButtonsAndADoubleClickOnTheMinimisedCaptionBringTheWindowBack) {
    const auto form = ShowNormalForm();
    HWND window = form->Handle();
    const RECT normal = WindowRectOf(window);
    RECT normalClient{};
    GetClientRect(window, &normalClient);
    const auto clickButton = [window](int xcoord) {
        const POINT p = TitleButton(window, xcoord);
        ClickAt(window, p.x, p.y);
    };

    // Maximise, minimise, a double click on the minimised caption (back to maximised), restore.
    clickButton(MaximiseX);
    ASSERT_TRUE(IsZoomed(window));
    clickButton(MinimiseX);
    ASSERT_TRUE(IsIconic(window));
    SendMouse(window, WM_NCLBUTTONDBLCLK, 75, 12);
    PumpMessages(100);
    ASSERT_TRUE(IsZoomed(window)) << "a window minimised from maximised comes back maximised";
    EXPECT_TRUE(ShownWhole(window));
    clickButton(MaximiseX);
    ExpectBackToNormal(window, normal, normalClient, "maximise, minimise, double click, restore");

    // Minimised, the caption shows the restore button where maximise stands, and it restores.
    clickButton(MaximiseX);
    clickButton(MinimiseX);
    ASSERT_TRUE(IsIconic(window));
    const POINT restore = TitleButton(window, MaximiseX);
    const auto minimised = PaintFrame(window);
    EXPECT_EQ(RgbAt(*minimised, restore.x, restore.y), Plan(Restore, 1, 4));
    ClickAt(window, restore.x, restore.y);
    ASSERT_TRUE(IsZoomed(window));
    clickButton(MaximiseX);
    ExpectBackToNormal(window, normal, normalClient, "maximise, minimise, restore, restore");

    clickButton(MinimiseX);
    ASSERT_TRUE(IsIconic(window));
    ClickAt(window, restore.x, restore.y);
    ExpectBackToNormal(window, normal, normalClient, "minimise, restore");
}

// A minimise button on a minimised window's title would restore it, as the restore button
// beside it does: it shows neither state, so it is neither drawn nor clicked there.
TEST_F(ShowStates, AMinimisedTitleHasNoMinimiseButton) {
    const auto form = ShowNormalForm();
    HWND window = form->Handle();
    const POINT normal = TitleButton(window, MinimiseX);
    ClickAt(window, normal.x, normal.y);
    ASSERT_TRUE(IsIconic(window));

    const POINT minimise = TitleButton(window, MinimiseX);
    const auto minimised = PaintFrame(window);
    EXPECT_NE(RgbAt(*minimised, minimise.x, minimise.y), Plan(Minimise, 1, 4));
    ClickWithTheMouse(window, minimise.x, minimise.y);
    ASSERT_TRUE(HandleQueuedInput(5000));
    EXPECT_TRUE(IsIconic(window)) << "a click where it stood restores nothing";
    EXPECT_EQ(SkinOf(window)->ShowState, ssMinimized);
}
