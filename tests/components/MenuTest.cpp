// Menus: owner drawing through the item events, short-cuts, pop-up menus and the letters of
// their owner-drawn items, items going away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "components/TButton.h"
#include "components/TCanvas.h"
#include "components/TMainMenu.h"
#include "components/TPopupMenu.h"

namespace {

class Menus : public FormFixture {
protected:
    // Each test starts with a shown form whose menu bar holds File, with Open at position 0, then
    // a separator and Exit.
    void SetUp() override {
        FormFixture::SetUp();
        menu = new TMainMenu(form.get());
        top = Item("&File", menu->Items());
        open = Item("&Open", top);
        line = Item("-", top);
        quit = Item("E&xit", top);
        form->SetMenu(menu);
        form->Show();
    }

    TMenuItem* Item(const std::string& caption, TMenuItem* parent) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }

    TMainMenu* menu = nullptr;
    TMenuItem *top = nullptr, *open = nullptr, *line = nullptr, *quit = nullptr;
};

TEST_F(Menus, OwnerDrawnItemsAreMeasuredAndDrawnByTheirEvents) {
    menu->SetOwnerDraw(true);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE | MIIM_DATA;
    // Owner drawing marks each item MFT_OWNERDRAW and puts the TMenuItem pointer in its item data,
    // which the measure and draw messages below carry back.
    GetMenuItemInfoA(top->Handle(), 0, TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    EXPECT_EQ(reinterpret_cast<TMenuItem*>(info.dwItemData), open);

    open->OnMeasureItem = [](TObject*, TCanvas* canvas, int& width, int& height) {
        EXPECT_NE(canvas, nullptr);
        width = 123;
        height = 21;
    };
    TMenuItem* drawn = nullptr;
    bool selected = false;
    open->OnDrawItem = [&](TObject* sender, TCanvas*, TRect r, bool isSelected) {
        drawn = static_cast<TMenuItem*>(sender);
        selected = isSelected;
        EXPECT_EQ(r.Width(), 40);
    };
    // The form answers 1 once Open's event has filled in the size, which is read back from the
    // same structure.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, static_cast<UINT>(open->Command()), 0, 0, info.dwItemData};
    EXPECT_EQ(SendMessageA(form->Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), 1);
    EXPECT_EQ(measure.itemWidth, 123u);
    EXPECT_EQ(measure.itemHeight, 21u);

    HDC dc = GetDC(form->Handle());
    // A 40-wide rect and ODS_SELECTED must reach the event as r.Width() 40 and isSelected true.
    DRAWITEMSTRUCT draw{ODT_MENU, 0, static_cast<UINT>(open->Command()), ODA_DRAWENTIRE, ODS_SELECTED, reinterpret_cast<HWND>(top->Handle()), dc,
                        RECT{0, 0, 40, 20}, info.dwItemData};
    SendMessageA(form->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    ReleaseDC(form->Handle(), dc);
    EXPECT_EQ(drawn, open);
    EXPECT_TRUE(selected);

    // Item data that is no live item of these menus is left to the window's own handling.
    MEASUREITEMSTRUCT stranger{ODT_MENU, 0, 1, 0, 0, 0x1234};
    EXPECT_EQ(SendMessageA(form->Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&stranger)), 0);
}

TEST_F(Menus, ShortCutsClickTheirItemsFromTheKeyboard) {
    int opened = 0;
    // Of the three queries, only the first matches an enabled Ctrl+O, and that match clicks the
    // item, so opened ends at 1.
    open->SetShortCut('O' | scCtrl);
    open->OnClick = [&](TObject*) { ++opened; };
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    EXPECT_TRUE(form->IsShortCut('O', ssCtrl));
    EXPECT_FALSE(form->IsShortCut('O', 0));
    open->SetEnabled(false);
    EXPECT_FALSE(form->IsShortCut('O', ssCtrl)) << "a disabled item takes no short-cut";
    EXPECT_EQ(opened, 1);
    char text[64] = {0};
    // The menu text gets the short-cut's name after a tab.
    GetMenuStringA(top->Handle(), 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Open\tCtrl+O");
}

TEST_F(Menus, FreedItemsLeaveTheirMenuAndTheirCommand) {
    // The command is read first, because the item can no longer be asked once it is deleted.
    const int command = quit->Command();
    delete quit;
    // Freeing an item takes it out of its parent and out of the Windows menu, so 3 items become 2,
    // and its command then finds and dispatches nothing.
    EXPECT_EQ(top->Count(), 2);
    EXPECT_EQ(GetMenuItemCount(top->Handle()), 2);
    EXPECT_EQ(menu->FindItemByCommand(command), nullptr);
    EXPECT_FALSE(menu->DispatchCommand(static_cast<WORD>(command)));
    EXPECT_EQ(menu->FindItemByHandle(top->Handle()), top);
    delete top;  // with its items
    EXPECT_EQ(GetMenuItemCount(menu->Handle()), 0);
}

TEST_F(Menus, APopupMenuRunsTheChosenItem) {
    auto* popup = new TPopupMenu(form.get());
    auto* copy = new TMenuItem(form.get());
    copy->SetCaption("Copy");
    popup->Items()->Add(copy);
    int copies = 0;
    copy->OnClick = [&](TObject*) { ++copies; };
    bool announced = false;
    popup->OnPopup = [&](TObject*) { announced = true; };
    // The action runs from a timer inside Popup's modal loop. #32768 is the window class of open
    // menus, and Down then Enter choose Copy.
    RunLater([] {
        // The menu loop runs inside Popup; choosing the first entry by keyboard ends it.
        HWND menuWindow = FindWindowA("#32768", nullptr);
        if (menuWindow) {
            PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
            PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
        }
    }, 100);
    // Both checks rely on Popup returning after the menu loop ends.
    popup->Popup(100, 100);
    EXPECT_TRUE(announced);
    EXPECT_EQ(copies, 1);
}

// The system reads no letters in owner-drawn items and asks their window: a letter of one item
// chooses it; a letter of several runs none of them (the system moves the selection on, where it
// can).
TEST_F(Menus, OwnerDrawnPopupItemsAreChosenByTheirLetters) {
    auto* popup = new TPopupMenu(form.get());
    popup->SetOwnerDraw(true);
    popup->SetPopupComponent(form.get());
    std::vector<std::string> clicked;
    for (const char* caption : {"&Copy", "C&ut", "&Paste", "&Cancel"}) {
        TMenuItem* item = Item(caption, popup->Items());
        item->OnClick = [&clicked, caption](TObject*) { clicked.push_back(caption); };
    }
    // Each call pops the menu up, posts the keys 100 ms later and returns when the menu closes.
    const auto popUpAndType = [&](const std::vector<std::pair<UINT, WPARAM>>& keys) {
        RunLater([keys] {
            HWND menuWindow = FindWindowA("#32768", nullptr);
            for (const auto& [message, key] : keys) PostMessageA(menuWindow, message, key, 0);
        }, 100);
        // A menu the letters left open is ended, as the failure it is.
        const auto over = std::make_shared<bool>(false);
        // The flag is shared, so the fallback timer, firing after a menu that closed normally,
        // finds it true and ends nothing.
        RunLater([over] {
            if (!*over) EndMenu();
        }, 10000);
        popup->Popup(100, 100);
        *over = true;
    };
    // The letter 'p' matches only &Paste, which runs and closes the menu.
    popUpAndType({{WM_CHAR, 'p'}});
    // The letter 'c' matches &Copy and &Cancel, so neither runs and Escape closes the menu,
    // leaving Paste as the only click recorded.
    popUpAndType({{WM_CHAR, 'c'}, {WM_KEYDOWN, VK_ESCAPE}});
    EXPECT_EQ(clicked, std::vector<std::string>{"&Paste"});
}

}  // namespace
