// The terminal list: an owner-data list view whose rows and cell texts come from the rows the
// console keeps, changed row by row as terminals come and go, the same as a full rebuild, with
// the chosen terminal kept chosen and detached from its row.
#include "ConsoleFixture.h"

#include <commctrl.h>

#include "components/SysUtils.h"

namespace {

// Every test begins with a console created and its service running, so terminals can log in at
// once.
class TerminalList : public ConsoleTest {
protected:
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE stops SetUp when the base set-up or console creation fails,
        // since a fatal assert inside them returns only from that function.
        ASSERT_NO_FATAL_FAILURE(ConsoleTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(CreateConsole());
        StartService();
    }

    HWND List() { return form->ListView1->Handle(); }
    // Asks the window itself rather than the Items() wrapper, so the two counts can be compared
    // against each other.
    int WindowRows() { return static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0)); }

    // What the list view's window shows, row by row, every column.
    std::vector<std::string> Shown() {
        std::vector<std::string> rows;
        for (int row = 0; row < WindowRows(); ++row) {
            std::string line;
            // There are six columns, laid out as in the first test's expected row: id, address,
            // port, login time, local address, local port.
            for (int column = 0; column < 6; ++column) {
                char text[128] = {0};
                LVITEMA item{};
                item.iSubItem = column;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                // On an owner-data list, LVM_GETITEMTEXTA makes the control ask its owner for the
                // cell, so this reads what the console supplies for that row.
                SendMessageA(List(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
                line += (column ? "|" : "") + std::string(text);
            }
            rows.push_back(line);
        }
        return rows;
    }

    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (int i = 0; i < form->ListView1->Items()->Count(); ++i) ids.push_back(form->ListView1->Items()->Item(i)->Caption());
        return ids;
    }

    // Starting at -1 searches from the first row; the result is -1 when no row is selected.
    int SelectedRow() { return static_cast<int>(SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }

    void LogOut(DtuTerminal& terminal, int rowsAfter) {
        ASSERT_TRUE(terminal.sendLogout());
        // The logout reaches the console through messages pumped while waiting, so the row count
        // is polled until it equals rowsAfter.
        ASSERT_TRUE(PumpUntil([&] { return WindowRows() == rowsAfter; })) << "logout of " << terminal.id();
    }

    // Every terminal reports port 7000, which is the third cell the expected rows check.
    std::unique_ptr<DtuTerminal> Login(const std::string& id, std::uint32_t address) { return LoginTerminal(id, address, 7000); }
};

}  // namespace

TEST_F(TerminalList, TheWindowKeepsNoRowsAndShowsTheCellsOfTheRowsKept) {
    EXPECT_TRUE(GetWindowLongA(List(), GWL_STYLE) & LVS_OWNERDATA);
    auto a = Login("13800000001", 0x0A000001);
    auto b = Login("13800000002", 0xC0A80102);
    ASSERT_EQ(WindowRows(), 2);
    TListItem* row = form->ListView1->Items()->Item(1);
    // The login time is taken from the row itself, so the expected line does not depend on the
    // clock.
    const std::string loginTime = row->SubItems()->Get(2);
    EXPECT_EQ(loginTime.size(), 19u);
    EXPECT_EQ(Shown()[1], "13800000002|192.168.1.2|7000|" + loginTime + "|127.0.0.1|" + std::to_string(b->localPort()));
    EXPECT_EQ(Shown()[0].substr(0, 21), "13800000001|10.0.0.1|");
    // The caption plus sub-items 0 to 4 fill the six columns, so index 5 reaches a value that the
    // window has no column for.
    EXPECT_EQ(form->ListView1->Items()->Item(0)->SubItems()->Get(5), "0") << "the seventh value";
    // Only two rows exist, so index 2 throws EListError instead of returning an empty row.
    EXPECT_THROW(form->ListView1->Items()->Item(2), EListError);
}

TEST_F(TerminalList, RowsChangedOneByOneMatchAFullRebuild) {
    std::vector<std::unique_ptr<DtuTerminal>> terminals;
    for (int i = 0; i < 5; ++i) terminals.push_back(Login("1380000000" + std::to_string(i), 0x0A000001u + static_cast<unsigned>(i)));
    LogOut(*terminals[1], 4);
    // Slots 1 and 3 are now free, with three rows shown.
    LogOut(*terminals[3], 3);
    // A new terminal takes a slot freed in the middle; one coming again keeps its place.
    auto late = Login("13900000009", 0x0A0000FF);
    ASSERT_EQ(WindowRows(), 4);
    // Terminal 2 logs in while it is already listed. The row count does not change, so the wait
    // counts its two login memo lines instead.
    ASSERT_TRUE(terminals[2]->sendLogin());
    ASSERT_TRUE(PumpUntil([&] {
        int logins = 0;
        for (const std::string& line : MemoLines()) logins += line.find("用户 ID: 13800000002 登录") == 0;
        return logins == 2;
    }));

    const auto incremental = Shown();
    // Calling the timer handler directly forces the full rebuild, whose rows must equal those
    // changed one by one.
    form->Timer1Timer(form->Timer1);
    EXPECT_EQ(Shown(), incremental) << "what the 30-second refresh finds";
    // Slot 0 is kept, the late terminal fills freed slot 1, slot 2 stays, and empty slot 3 is
    // skipped before slot 4.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"13800000000", "13900000009", "13800000002", "13800000004"})) << "in slot order";
}

TEST_F(TerminalList, TheChosenTerminalStaysChosenAsRowsMoveAndIsDetachedFromItsRow) {
    auto a = Login("13800000001", 0x0A000001);
    auto b = Login("13800000002", 0x0A000002);
    auto c = Login("13800000003", 0x0A000003);
    form->ListView1->Items()->Item(2)->SetSelected(true);
    // Selecting the row does not choose the terminal by itself; the click handler copies its
    // caption into Edit2.
    form->ListView1Click(form->ListView1);
    EXPECT_EQ(form->Edit2->Text(), "13800000003");

    LogOut(*a, 2);
    // With a gone from row 0, c moves from row 2 to row 1, and the selection must follow it.
    EXPECT_EQ(SelectedRow(), 1) << "the chosen terminal moved up a row";
    ASSERT_NE(form->ListView1->Selected(), nullptr);
    EXPECT_EQ(form->ListView1->Selected()->Caption(), "13800000003");

    auto d = Login("13800000004", 0x0A000004);  // takes the first slot, before the chosen one
    // d takes slot 0 ahead of c, pushing c down a row, yet the selection still names c.
    EXPECT_EQ(form->ListView1->Selected()->Caption(), "13800000003");

    ClickControl(form->ToolButton3);
    verrin::Frame close;
    // Waits up to 2000 ms for the Close frame, which shows that the console told the chosen
    // terminal c to go.
    ASSERT_TRUE(c->receiveType(verrin::FrameType::Close, close, 2000));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"13800000004", "13800000002"}));
    EXPECT_EQ(SelectedRow(), -1) << "the detached row took its choice with it";
    EXPECT_EQ(form->ListView1->Selected(), nullptr);
}

TEST_F(TerminalList, StoppingEmptiesTheListAndASecondStartListsAgain) {
    auto a = Login("13800000001", 0x0A000001);
    StopService();
    // Stopping empties both the window's count and the Items() view.
    EXPECT_EQ(WindowRows(), 0);
    EXPECT_EQ(form->ListView1->Items()->Count(), 0);
    StartService();
    auto b = Login("13800000002", 0x0A000002);
    // Only the terminal that logged in after the restart is listed.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"13800000002"}));
}
