// A skinned window's system menu as a keyboard user has it, with real keys and clicks: Alt+Space
// and the window icon open the window's own skinned copy whatever was clicked before, the
// window stays the active one while it is open and after, and the items' letters choose them.
#include "GuiTestSupport.h"
#include "SkinInputSupport.h"
#include "components/TCustomEdit.h"
#include "components/TPopupMenu.h"

namespace {

using SystemMenu = SkinWindowTest;

// Room for what the system and the program do with one key or click on a loaded machine.
constexpr DWORD InputRoomMs = 5000;

// An open menu, as a timer running inside its loop saw it.
struct TMenuSeen {
    HMENU Menu = nullptr;
    RECT Place{};
    HWND Active = nullptr;
    HWND Foreground = nullptr;
    bool EndedByKey = false;  // closed after the key was pressed in it, not ended by force
    bool Followed = false;    // the menu loop went on after it (another menu opened)
};

struct TMenuVisit {
    TMenuSeen Seen;
    BYTE Key = 0;
    DWORD Start = 0;
    DWORD KeyAt = 0;
    bool Done = false;
    UINT_PTR Timer = 0;
};
TMenuVisit* visit = nullptr;

// The menu of the open menu window of this thread; nullptr when none is open.
HMENU OpenMenu(RECT* place = nullptr) {
    HWND menuWindow = FindThreadWindow("#32768");
    if (!menuWindow) return nullptr;
    if (place) GetWindowRect(menuWindow, place);
    return reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
}

void CALLBACK WatchMenu(HWND, UINT, UINT_PTR, DWORD) {
    TMenuVisit& v = *visit;
    const DWORD now = GetTickCount();
    if (!v.KeyAt) {
        if (HMENU open = OpenMenu(&v.Seen.Place)) {
            v.Seen.Menu = open;
            v.Seen.Active = GetActiveWindow();
            v.Seen.Foreground = GetForegroundWindow();
            PressKey(v.Key);
            v.KeyAt = now;
        } else if (now - v.Start > InputRoomMs) {
            v.Done = true;
        }
        return;
    }
    HMENU open = OpenMenu();
    if (open != v.Seen.Menu) {
        // Closed; nothing else is to open from the same keys: another menu, or a menu mode
        // with no menu shown, is noted and ended.
        v.Seen.EndedByKey = v.Seen.EndedByKey || !v.Done;
        v.Done = true;
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        if (open || (GetGUIThreadInfo(GetCurrentThreadId(), &gui) && (gui.flags & GUI_INMENUMODE))) {
            v.Seen.Followed = true;
            EndMenu();
        }
    } else if (!v.Done && now - v.KeyAt > InputRoomMs) {
        EndMenu();
        v.Done = true;
    }
}

// Does what opens a menu; once a menu is open, notes it and presses the key in it. Returns when
// that menu's loop is over (or no menu came) and the input is handled.
TMenuSeen OpenMenuAndPress(const std::function<void()>& open, BYTE key) {
    TMenuVisit v;
    v.Key = key;
    v.Start = GetTickCount();
    visit = &v;
    v.Timer = SetTimer(nullptr, 0, 20, WatchMenu);
    open();
    EXPECT_TRUE(PumpMessagesUntil([&v] { return v.Done; }, 3 * InputRoomMs));
    EXPECT_TRUE(HandleQueuedInput(InputRoomMs));
    KillTimer(nullptr, v.Timer);
    visit = nullptr;
    return v.Seen;
}

void AltSpace() { PressKey(VK_SPACE, true); }

struct TEditForm {
    std::unique_ptr<TForm> Form;
    TEdit* Edit = nullptr;
};

TEditForm ShowEditForm() {
    TEditForm made;
    made.Form = ShowForm([&made](TForm& form) {
        form.SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
        made.Edit = new TEdit(&form);
        made.Edit->SetParent(&form);
        made.Edit->SetBounds(20, 40, 200, 24);
    });
    PumpMessages(50);
    return made;
}

}  // namespace

// The copy pops up over its own window: the application's hidden window, whose own system menu
// Alt+Space would open next, never becomes the active one.
TEST_F(SystemMenu, AltSpaceAndTheIconOpenTheWindowsOwnMenuAndTheWindowStaysActive) {
    const TEditForm made = ShowEditForm();
    HWND window = made.Form->Handle();
    TWinSkinForm* skin = SkinOf(window);
    ASSERT_EQ(GetForegroundWindow(), window);
    const auto expectOwnMenu = [&](const TMenuSeen& seen, const std::string& after) {
        ASSERT_NE(skin->SysMenuPopup, nullptr) << after;
        EXPECT_EQ(seen.Menu, skin->SysMenuPopup->Handle()) << after << ": the window's own copy";
        EXPECT_EQ(seen.Active, window) << after;
        EXPECT_EQ(seen.Foreground, window) << after;
        EXPECT_TRUE(seen.EndedByKey) << after;
        EXPECT_FALSE(seen.Followed) << after << ": no other menu after it";
        EXPECT_EQ(GetForegroundWindow(), window) << after << ": and once it has closed";
    };
    const auto atClientCorner = [window](const TMenuSeen& seen) {
        POINT corner{0, 0};
        ClientToScreen(window, &corner);
        return seen.Place.left == corner.x && seen.Place.top == corner.y;
    };

    const SIZE size = WindowSize(window);
    const TMenuSeen afterCaption = OpenMenuAndPress([&] {
        ClickWithTheMouse(window, size.cx / 2, 12);
        AltSpace();
    }, VK_ESCAPE);
    expectOwnMenu(afterCaption, "Alt+Space after a click on the title");
    EXPECT_TRUE(atClientCorner(afterCaption));

    const TMenuSeen again = OpenMenuAndPress(AltSpace, VK_ESCAPE);
    expectOwnMenu(again, "Alt+Space once more");
    EXPECT_TRUE(atClientCorner(again));

    RECT edit{};
    GetWindowRect(made.Edit->Handle(), &edit);
    RECT frame{};
    GetWindowRect(window, &frame);
    const TMenuSeen afterEdit = OpenMenuAndPress([&] {
        ClickWithTheMouse(window, (edit.left + edit.right) / 2 - frame.left, (edit.top + edit.bottom) / 2 - frame.top);
        AltSpace();
    }, VK_ESCAPE);
    expectOwnMenu(afterEdit, "Alt+Space after a click in an edit");
    EXPECT_EQ(GetFocus(), made.Edit->Handle()) << "the edit keeps the focus";

    const TMenuSeen fromIcon = OpenMenuAndPress([&] { ClickWithTheMouse(window, 13, 13); }, VK_ESCAPE);
    expectOwnMenu(fromIcon, "a click on the window icon");
    EXPECT_TRUE(IsWindowVisible(window));
}

// The copy's items are drawn by the skin, so the system cannot read their letters: the window
// answers for them, and each letter does what its item says to this window.
TEST_F(SystemMenu, TheItemsLettersChooseThem) {
    const TEditForm made = ShowEditForm();
    HWND window = made.Form->Handle();
    TWinSkinForm* skin = SkinOf(window);
    const auto choose = [](BYTE letter, const std::function<bool()>& done) {
        const TMenuSeen seen = OpenMenuAndPress(AltSpace, letter);
        return seen.EndedByKey && PumpMessagesUntil(done, InputRoomMs);
    };

    ASSERT_TRUE(choose('X', [window] { return IsZoomed(window) != FALSE; })) << "maximise";
    EXPECT_EQ(skin->ShowState, ssMaximized);
    ASSERT_TRUE(choose('R', [window] { return !IsZoomed(window); })) << "restore";
    EXPECT_EQ(skin->ShowState, ssNormal);
    ASSERT_TRUE(choose('N', [window] { return IsIconic(window) != FALSE; })) << "minimise";
    EXPECT_EQ(skin->ShowState, ssMinimized);
    ASSERT_TRUE(choose('R', [window] { return !IsIconic(window); })) << "restore, from the minimised window";
    ASSERT_TRUE(choose('C', [window] { return !IsWindowVisible(window); })) << "close";

    // A window of no component, whose own procedure knows nothing of the copy.
    const auto raw = CreateRawWindow("SkinTestSystemMenuKeys");
    Activate(raw->Handle);
    ASSERT_TRUE(WaitSkinned(raw->Handle));
    EXPECT_TRUE(choose('X', [&raw] { return IsZoomed(raw->Handle) != FALSE; }));
}
