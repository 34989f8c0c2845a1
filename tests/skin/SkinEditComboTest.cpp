// Edits, combo boxes and date-time pickers skinned on a skinned form: their borders and
// buttons in each look against the colour plan of the console's skin, the pieces that follow
// them (an edit's up-down, a combo box's edit, a picker's arrow button), and the console's own
// edits and combo boxes as the screen shows them.
#include "ArrowButton.h"
#include "GuardedHeap.h"
#include "GuiTestSupport.h"
#include "SkinComBox.h"
#include "SkinDateTime.h"
#include "SkinEdit.h"
#include "SkinMessages.h"
#include "SkinUpDown.h"
#include "SkinValueSupport.h"
#include "components/TCustomComboBox.h"
#include "components/TCustomEdit.h"

namespace {

using SkinEditCombo = SkinWindowTest;

// Image numbers given to Plan for the combo box tests. ExpectComboLook reads the first with the
// third argument 3 and the other two with 4.
enum { SunkEdgeImage = 19, ComboButtonImage = 20, ExtraImage = 21 };

// Every look of a combo box shows the edge, the button and the arrow of the same frame.
void ExpectComboLook(TBitmap& picture, int look, const char* why) {
    const int w = picture.Width();
    const int h = picture.Height();
    // For a look, the left column at half height must be the sunk edge's colour. The rightmost 22
    // columns must hold at least one pixel of the button image and one of the extra image. For a
    // 120-wide box that strip is x 98 to 119.
    EXPECT_EQ(RgbAt(picture, 0, h / 2), Plan(SunkEdgeImage, look, 3)) << why;
    EXPECT_GT(CountColour(picture, TRect{w - 22, 0, w, h}, Plan(ComboButtonImage, look, 4)), 0) << why;
    EXPECT_GT(CountColour(picture, TRect{w - 22, 0, w, h}, Plan(ExtraImage, look, 4)), 0) << why;
}

// Gives a 120 x 21 box. The 22-pixel button strip and the clicks at (110, 10) in later tests rely
// on that size.
TComboBox* PlaceCombo(TWinControl& form, TComboBoxStyle style) {
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(style);
    combo->SetBounds(10, 10, 120, 21);
    // Creates the window now, so tests can read Handle() and its child edit before any skin is
    // attached.
    combo->HandleNeeded();
    combo->Items()->Add("串口");
    combo->Items()->Add("网络");
    return combo;
}

// Any pixel of the rectangle that is none of the colours: something the control drew itself.
bool HasOtherPixels(TBitmap& picture, const TRect& r, std::initializer_list<TRgb> colours) {
    // Scans rows Top to Bottom-1 and columns Left to Right-1, and stops at the first pixel missing
    // from the list. An empty rectangle finds nothing and gives false.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const TRgb pixel = RgbAt(picture, x, y);
            if (std::find(colours.begin(), colours.end(), pixel) == colours.end()) return true;
        }
    return false;
}

}  // namespace

// ---- edits -------------------------------------------------------------------------------------

TEST_F(SkinEditCombo, ABorderedEditGetsAFlatShadowBorderPaintedOrPrintedAndABorderlessOneIsLeftAlone) {
    const auto form = ShowForm();
    auto* edit = PlaceControl<TEdit>(*form, 10, 10, 100, 24);
    AttachSkin<TSkinEdit>(*form, edit);
    auto picture = PaintWindow(edit->Handle());
    // (0,0) and (99,12) lie on the outer ring of the 100 x 24 edit. (1,1) and (2,12) lie just
    // inside it, so the border is one shadow pixel wide with white within.
    EXPECT_EQ(RgbAt(*picture, 0, 0), ShadowRgb());
    EXPECT_EQ(RgbAt(*picture, 99, 12), ShadowRgb());
    EXPECT_EQ(RgbAt(*picture, 1, 1), White);
    EXPECT_EQ(RgbAt(*picture, 2, 12), White);

    // Printed, with the inner line in the DC's brush.
    picture = BlankBitmap(100, 24);
    // WM_PRINT with PRF_NONCLIENT makes the skin draw the frame into the bitmap's DC rather than
    // the window's.
    SendMessageA(edit->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(picture->Canvas()->Handle()), PRF_NONCLIENT | PRF_CLIENT);
    EXPECT_EQ(RgbAt(*picture, 0, 0), ShadowRgb());
    // Untouched means the blank bitmap's own pixel survived at the inner line.
    EXPECT_EQ(RgbAt(*picture, 50, 1), Untouched);
    // Asked with the key, the edit paints into the DC given.
    picture = BlankBitmap(100, 24);
    EXPECT_EQ(SendMessageA(edit->Handle(), WM_SKINPAINTTO, reinterpret_cast<WPARAM>(picture->Canvas()->Handle()), SkinAnswerKey),
              SkinAnswerKey);
    // Fewer than all 2400 pixels untouched means the edit drew something into the given DC.
    EXPECT_LT(CountColour(*picture, TRect{0, 0, 100, 24}, Untouched), 100 * 24);
    // A wrong key (5) with no DC must not be answered with the key.
    EXPECT_NE(SendMessageA(edit->Handle(), WM_SKINPAINTTO, 0, 5), SkinAnswerKey);

    auto* bare = PlaceControl<TEdit>(*form, 10, 40, 100, 24);
    // bsNone is set before the skin is attached. The check below then finds no shadow pixel
    // anywhere in the edit.
    bare->SetBorderStyle(bsNone);
    AttachSkin<TSkinEdit>(*form, bare);
    picture = PaintWindow(bare->Handle());
    EXPECT_EQ(CountColour(*picture, TRect{0, 0, 100, 24}, ShadowRgb()), 0);
}

TEST_F(SkinEditCombo, TheConsolesEditShowsItsSkinnedBorderAroundItsTextOnTheScreen) {
    const auto form = ShowForm();
    auto* edit = PlaceControl<TEdit>(*form, 10, 10, 120, 24);
    AttachSkin<TSkinEdit>(*form, edit);
    edit->SetText("192.168.1.10");
    edit->SetFocus();
    // Lets focus and painting settle before the screen is read.
    PumpMessages(30);
    auto screen = ScreenOf(edit->Handle());
    EXPECT_EQ(RgbAt(*screen, 0, 0), ShadowRgb());
    EXPECT_EQ(RgbAt(*screen, 119, 23), ShadowRgb());
    EXPECT_EQ(RgbAt(*screen, 1, 12), White);
    // Pixels inside the border that are neither white nor shadow can only be the drawn text.
    EXPECT_TRUE(HasOtherPixels(*screen, TRect{3, 3, 117, 21}, {White, ShadowRgb()})) << "the text";
    // Typing repaints the text; the border stays the skin's.
    edit->SetSelStart(12);
    SendMessageA(edit->Handle(), WM_CHAR, '5', 0);
    screen = ScreenOf(edit->Handle());
    // The left edge is read after the WM_CHAR repaint, so the edit's own text drawing did not
    // overwrite the skin's border.
    EXPECT_EQ(RgbAt(*screen, 0, 12), ShadowRgb());
    EXPECT_EQ(edit->Text(), "192.168.1.105");
}

TEST_F(SkinEditCombo, AnUpDownInsideAnEditIsSkinnedWithItOnlyWhenSpinButtonsAreSkinned) {
    const auto form = ShowForm();
    const auto spinEdit = [&](int top) {
        auto* edit = PlaceControl<TEdit>(*form, 10, top, 100, 24);
        // The up-down is made a child of the edit before the skin is attached, so attaching finds
        // it. Its window sits 80 pixels in, on the edit's right.
        CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE, 80, 0, 16, 20, edit->Handle(), nullptr, nullptr, nullptr);
        auto* skin = AttachSkin<TSkinEdit>(*form, edit);
        PaintWindow(edit->Handle());
        return skin;
    };
    TSkinEdit* skin = spinEdit(10);
    ASSERT_NE(skin->UpDown(), nullptr);
    EXPECT_TRUE(skin->UpDown()->EditBuddyMode);
    // WM_SKINQUERY answering 1 is how the tests tell that a window carries a skin.
    EXPECT_EQ(SendMessageA(skin->UpDown()->Handle, WM_SKINQUERY, 0, 0), 1);
    DestroyWindow(skin->UpDown()->Handle);
    // PurgeDeadControls drops skins whose windows are gone, and clears the edit skin's UpDown
    // pointer.
    SkinOf(form->Handle())->PurgeDeadControls();
    EXPECT_EQ(skin->UpDown(), nullptr) << "its skin went with its window";

    const TSkinControlTypes types = TestSkin()->SkinControls();
    TestSkin()->SetSkinControls(types & ~SkinControlBit(xcSpin));
    skin = spinEdit(40);
    // The control types are put back right after the one attach, before anything is checked. Later
    // steps and tests then see the original set.
    TestSkin()->SetSkinControls(types);
    EXPECT_EQ(skin->UpDown(), nullptr);
}

// ---- combo boxes -------------------------------------------------------------------------------

TEST_F(SkinEditCombo, AComboBoxShowsEachOfItsLooks) {
    const auto form = ShowForm();
    // Keeps the real cursor off the box, so only the CM_MOUSEENTER and CM_MOUSELEAVE sent here
    // change the hot state.
    ParkCursor();
    auto* combo = PlaceCombo(*form, csDropDownList);
    auto* skin = AttachSkin<TSkinComBox>(*form, combo);
    // The form takes the focus so the first look is 1. A focused box shows look 4, as checked
    // below.
    form->SetFocus();
    PumpMessages(20);
    auto picture = PaintWindow(combo->Handle());
    ExpectComboLook(*picture, 1, "normal");

    combo->Perform(CM_MOUSEENTER);
    ExpectComboLook(*PaintWindow(combo->Handle()), 4, "hot");
    combo->Perform(CM_MOUSELEAVE);
    ExpectComboLook(*PaintWindow(combo->Handle()), 1, "left again");

    // (110, 10) lies inside the button strip at x 98 to 119.
    SendMessageA(combo->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 10));
    ExpectComboLook(*PaintWindow(combo->Handle()), 2, "pressed");
    SendMessageA(combo->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(110, 10));
    EXPECT_FALSE(skin->MouseState & msPressed);
    // Closes the list the click may have opened, so it does not disturb the focus checks.
    combo->SetDroppedDown(false);

    combo->SetFocus();
    PumpMessages(20);
    // Stops the test if the focus did not arrive, since look 4 would otherwise be checked on a box
    // without focus.
    ASSERT_EQ(GetFocus(), combo->Handle());
    ExpectComboLook(*PaintWindow(combo->Handle()), 4, "focused");
    form->SetFocus();

    combo->SetEnabled(false);
    ExpectComboLook(*PaintWindow(combo->Handle()), 3, "disabled");
    combo->Perform(CM_MOUSEENTER);
    // A disabled box ignores the mouse entering: MouseState gets no hot bit.
    EXPECT_EQ(skin->MouseState & msHot, 0u) << "a disabled box does not light up";
}

TEST_F(SkinEditCombo, TheConsolesComboBoxLightsUpOnTheScreenWhileTheMouseIsOverIt) {
    const auto form = ShowForm();
    ParkCursor();
    auto* combo = PlaceCombo(*form, csDropDownList);
    // A chosen item gives the box text. The check below finds it as pixels that are none of the
    // three colours.
    combo->SetItemIndex(1);
    auto* skin = AttachSkin<TSkinComBox>(*form, combo);
    auto screen = ScreenOf(combo->Handle());
    ExpectComboLook(*screen, 1, "on the screen");
    EXPECT_TRUE(HasOtherPixels(*screen, TRect{4, 4, 80, 17}, {White, Magenta, FaceRgb()})) << "its text";

    POINT over{40, 10};
    ClientToScreen(combo->Handle(), &over);
    // Moves the real cursor over the box, so the system's own mouse messages make it hot.
    // PumpMessages gives them time to arrive.
    SetCursorPos(over.x, over.y);
    PumpMessages(60);
    ExpectComboLook(*ScreenOf(combo->Handle()), 4, "under the mouse");
    // The system tells of the mouse leaving on its own time.
    ParkCursor();
    // Ten seconds of room for that note under a busy wine server.
    PumpMessagesUntil([&] { return !(skin->MouseState & msHot); }, 10000);
    ExpectComboLook(*ScreenOf(combo->Handle()), 1, "the mouse gone");
}

TEST_F(SkinEditCombo, DisabledLosesToFocusAndHotOnlyInThePlainLook) {
    const auto form = ShowForm();
    auto* combo = PlaceCombo(*form, csDropDownList);
    auto* skin = AttachSkin<TSkinComBox>(*form, combo);
    combo->SetEnabled(false);
    // LookState reads the style from the skin's Style field. It is copied by hand after disabling,
    // so the skin sees WS_DISABLED.
    skin->Style = GetWindowLongPtrA(combo->Handle(), GWL_STYLE);
    skin->MouseState = msHot;
    // With the box disabled and the mouse state hot, false gives the disabled look 3. True lets
    // hot win and gives 4.
    EXPECT_EQ(skin->LookState(false), 3);
    EXPECT_EQ(skin->LookState(true), 4);
    skin->MouseState = 0;
    // Without the hot bit, true also gives 3.
    EXPECT_EQ(skin->LookState(true), 3);

    // The plain look: a shadow line around the box in place of the skin's edge.
    TDataSkinBorder* button = TestSkin()->Objects.ComboButton.get();
    const int style = button->Style;
    // Style 1 is used for one paint only. It is put back before the checks, so a failed check
    // cannot leave the skin's combo button changed.
    button->Style = 1;
    auto picture = PaintWindow(combo->Handle());
    button->Style = style;
    EXPECT_EQ(RgbAt(*picture, 0, 10), ShadowRgb());
    EXPECT_EQ(RgbAt(*picture, 60, 0), ShadowRgb());
}

TEST_F(SkinEditCombo, ARightToLeftBoxHasItsButtonOnTheLeftAndSeparateImagesLeaveTheTextAlone) {
    const auto form = ShowForm();
    ParkCursor();
    auto* combo = PlaceCombo(*form, csDropDownList);
    // WS_EX_LEFTSCROLLBAR is added before the skin is attached, so the skin lays the box out with
    // the button on the left.
    SetWindowLongPtrA(combo->Handle(), GWL_EXSTYLE, GetWindowLongPtrA(combo->Handle(), GWL_EXSTYLE) | WS_EX_LEFTSCROLLBAR);
    AttachSkin<TSkinComBox>(*form, combo);
    auto picture = PaintWindow(combo->Handle());
    const int w = picture->Width();
    // Button pixels must sit in x 0 to 21 and be absent from the right-hand 22 columns.
    EXPECT_GT(CountColour(*picture, TRect{0, 0, 22, 21}, Plan(ComboButtonImage, 1, 4)), 0);
    EXPECT_EQ(CountColour(*picture, TRect{w - 22, 0, w, 21}, Plan(ComboButtonImage, 1, 4)), 0);
    EXPECT_EQ(RgbAt(*picture, w - 1, 10), Plan(SunkEdgeImage, 1, 3)) << "the edge's left side turned over";
    // Separate edge and button images leave the text area to the box.
    auto* plain = PlaceCombo(*form, csDropDownList);
    plain->SetItemIndex(0);
    AttachSkin<TSkinComBox>(*form, plain);
    TDataSkinBorder* button = TestSkin()->Objects.ComboButton.get();
    const int style = button->Style;
    button->Style = 0;
    picture = PaintWindow(plain->Handle());
    button->Style = style;
    // With f the scroll bar width, the text area runs from x 2 to 120-f-4 and the arrow from
    // 120-f-2 to 117. For an f of 17 those are 2 to 98 and 101 to 117.
    const int f = GetSystemMetrics(SM_CXHSCROLL);
    EXPECT_TRUE(HasOtherPixels(*picture, TRect{2, 2, 120 - f - 4, 19}, {Untouched})) << "the box's own text area";
    EXPECT_GT(CountColour(*picture, TRect{120 - f - 2, 0, 118, 21}, Plan(ExtraImage, 1, 4)), 0) << "the arrow";
}

TEST_F(SkinEditCombo, TheEditOfADropDownBoxIsFollowedAndGivenBack) {
    const auto form = ShowForm();
    ParkCursor();
    auto* combo = PlaceCombo(*form, csDropDown);
    HWND edit = GetWindow(combo->Handle(), GW_CHILD);
    ASSERT_NE(edit, nullptr);
    // The edit's window procedure is read before the skin takes it over. This lets the test check
    // that RestoreColors puts it back.
    const LONG_PTR ownProc = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    auto* skin = AttachSkin<TSkinComBox>(*form, combo);
    EXPECT_EQ(skin->EditWindow, edit);

    // A click in the edit presses the box; the edit repainting leaves the skin on the screen.
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // A button-down on the child edit sets the box's pressed bit. The button-up clears it.
    EXPECT_TRUE(skin->MouseState & msPressed);
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(skin->MouseState & msPressed);
    SetWindowTextA(edit, "9600");
    // RDW_UPDATENOW makes the edit paint at once, so the screen read next shows the frame as it is
    // after the edit's own paint.
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    auto screen = ScreenOf(combo->Handle());
    ExpectComboLook(*screen, 1, "after the edit painted");
    EXPECT_TRUE(HasOtherPixels(*screen, TRect{4, 4, 80, 17}, {White, Magenta})) << "the text shows through";

    skin->RestoreColors();
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), ownProc);
    EXPECT_EQ(skin->EditWindow, nullptr);
}

TEST_F(SkinEditCombo, ASimpleComboBoxDrawsNoButtonAndItsListGetsSkinnedScrollBars) {
    const auto form = ShowForm();
    auto* combo = PlaceCombo(*form, csSimple);
    // A height of 80 gives the simple style's list room inside the box.
    combo->SetHeight(80);
    auto* skin = AttachSkin<TSkinComBox>(*form, combo);
    // The simple style's edit is not followed, unlike the csDropDown box in the previous test.
    EXPECT_EQ(skin->EditWindow, nullptr);
    auto picture = PaintWindow(combo->Handle());
    EXPECT_EQ(CountColour(*picture, TRect{0, 0, picture->Width(), picture->Height()}, Plan(ComboButtonImage, 1, 4)), 0);
    // The list checks need GetComboBoxInfo from user32. Without it the test ends after the button
    // check.
    if (!User32Entries().GetComboBoxInfo) return;
    // Its list is inside it, with the skin's scroll bars until the skin lets go.
    ASSERT_NE(skin->ListScrollbar(), nullptr);
    EXPECT_EQ(SendMessageA(skin->ListWindow, WM_SKINQUERY, 0, 0), 1);
    // RestoreColors removes the list's scroll bars and its skin. WM_SKINQUERY then answers 0.
    skin->RestoreColors();
    EXPECT_EQ(skin->ListScrollbar(), nullptr);
    EXPECT_EQ(SendMessageA(skin->ListWindow, WM_SKINQUERY, 0, 0), 0);
}

// ---- date-time pickers -------------------------------------------------------------------------

TEST_F(SkinEditCombo, ADatePickerGetsAFlatBorderAndTheSkinsArrowOverItsButton) {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_DATE_CLASSES};
    // Registers the date-time picker class before PlaceCommon creates a picker.
    InitCommonControlsEx(&init);
    const auto form = ShowForm();
    ParkCursor();
    auto* picker = PlaceCommon(*form, DATETIMEPICK_CLASSA, 0, 120, 22);
    auto* skin = AttachSkin<TSkinDateTime>(*form, picker);
    TArrowButton* arrow = skin->ArrowButton;
    ASSERT_NE(arrow, nullptr);
    const int size = GetSystemMetrics(SM_CXHSCROLL);
    EXPECT_EQ(GetParent(arrow->Handle()), picker->Handle());
    // The arrow is size wide and size+1 high, ending 4 pixels from the right. For a size of 17
    // that is {99, 0, 116, 18}.
    EXPECT_EQ(arrow->BoundsRect(), (TRect{120 - size - 4, 0, 120 - 4, size + 1}));
    // With WS_CLIPCHILDREN the picker's own painting leaves the arrow's area alone.
    EXPECT_TRUE(GetWindowLongPtrA(picker->Handle(), GWL_STYLE) & WS_CLIPCHILDREN);

    auto picture = PaintWindow(picker->Handle());
    EXPECT_EQ(RgbAt(*picture, 0, 0), ShadowRgb());
    EXPECT_EQ(RgbAt(*picture, 1, 11), White);

    picture = PaintWindow(arrow->Handle());
    EXPECT_GT(CountColour(*picture, TRect{0, 0, size, size + 1}, Plan(ExtraImage, 1, 4)), 0);
    arrow->Perform(CM_MOUSEENTER);
    picture = PaintWindow(arrow->Handle());
    EXPECT_GT(CountColour(*picture, TRect{0, 0, size, size + 1}, Plan(ExtraImage, 4, 4)), 0) << "lit under the mouse";
    arrow->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(arrow->Hot);
    // The picker is disabled only to check that the arrow ignores the mouse, then enabled again
    // for the click below.
    picker->SetEnabled(false);
    arrow->Perform(CM_MOUSEENTER);
    EXPECT_FALSE(arrow->Hot) << "not lit on a disabled picker";
    picker->SetEnabled(true);

    // A click on the arrow is the picker's: it opens its calendar.
    picker->Seen.clear();
    SendMessageA(arrow->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    EXPECT_EQ(picker->Seen[WM_LBUTTONDOWN], 1);
    HWND calendar = reinterpret_cast<HWND>(SendMessageA(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
    EXPECT_NE(calendar, nullptr) << "the picker opened its calendar";
    // Escape closes the calendar if it opened. The button-up and the pumping finish the click, so
    // the picker's drop-down is not left open for later tests.
    if (calendar) SendMessageA(calendar, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(picker->Handle(), WM_LBUTTONUP, 0, 0);
    PumpMessages(30);
}

TEST_F(SkinEditCombo, APickerUnskinnedByAClickOnItsArrowLeavesTheFreedArrowAlone) {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_DATE_CLASSES};
    InitCommonControlsEx(&init);
    const auto form = ShowForm();
    const TGuardedHeap guard;
    auto* picker = PlaceCommon(*form, DATETIMEPICK_CLASSA, 0, 120, 22);
    TArrowButton* arrow = AttachSkin<TSkinDateTime>(*form, picker)->ArrowButton;
    ASSERT_NE(arrow, nullptr);
    // The raw handle is kept because the arrow object goes away with the skin. IsWindow on the
    // handle is what shows it was destroyed.
    HWND arrowWindow = arrow->Handle();
    // The picker's press unskins the window (as the manager's timer may, in the calendar's
    // loop): the picker's skin goes, and the arrow with it.
    picker->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
        // Deactivating the skin and running the timer at once unskins the form from inside the
        // picker's handling of the forwarded press.
        TestSkin()->SetActive(false);
        SkinManager->TimerProc();
    };
    SendMessageA(arrowWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    // The handler is removed right after the one click, so later clicks do not unskin again.
    picker->OnMouseDown = nullptr;
    EXPECT_FALSE(IsWindow(arrowWindow));
    EXPECT_EQ(SkinOf(form->Handle()), nullptr);
    if (HWND calendar = reinterpret_cast<HWND>(SendMessageA(picker->Handle(), DTM_GETMONTHCAL, 0, 0)))
        SendMessageA(calendar, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(picker->Handle(), WM_LBUTTONUP, 0, 0);
    // The skin is switched back on and messages are pumped, so the shared test skin is active
    // again for the tests that follow.
    TestSkin()->SetActive(true);
    PumpMessages(400);
}
