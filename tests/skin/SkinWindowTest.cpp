// A skinned window's procedure: the engine's private messages and their answers, what it does
// before its frame is laid out, its messages passed on once and unchanged, a caption change
// handled without running anything else in between, and the window given back whole.
#include "GuiTestSupport.h"
#include "SkinMessages.h"
#include "SkinWindowSupport.h"
#include "components/TButton.h"
#include "components/TMemoryStream.h"
#include "components/TPopupMenu.h"
#include "components/TTimer.h"

namespace {

using SkinWindow = SkinWindowTest;

// A message number in the range Windows leaves to applications, so neither the system nor the
// engine gives it a meaning; posted to the counting form, it shows whether queued messages were
// dispatched while the caption changed.
constexpr UINT WM_TESTNOTE = WM_APP + 7;

// A form that counts what its own procedure gets.
class TCountingForm : public TForm {
public:
    using TForm::TForm;
    // How many WM_TESTNOTE messages reached the form's own procedure; it stays 0 for as long as
    // the posted note waits in the queue.
    int Notes = 0;
    // Counts WM_NCCALCSIZE, which the system sends whenever the frame is laid out again; a rise
    // after SetCaption shows that the caption change measured the frame anew.
    int FrameMeasures = 0;

protected:
    // Counts first and then always passes the message on to TForm::WndProc, so counting changes
    // nothing the form does.
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_TESTNOTE) ++Notes;
        if (m.Msg == WM_NCCALCSIZE) ++FrameMeasures;
        TForm::WndProc(m);
    }
};

// gtest's ASSERT macros cannot be used in a function that returns a value, so a failed wait is
// only recorded and the form is still returned to the test.
std::unique_ptr<TCountingForm> ShowCountingForm() {
    auto form = std::make_unique<TCountingForm>(nullptr);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    EXPECT_TRUE(WaitSkinned(form->Handle()));
    return form;
}

// What skinning may change on a window and unskinning must restore; the rectangles are compared
// with EqualRect because RECT has no == of its own.
struct TWindowLook {
    LONG_PTR Procedure, Style, ExStyle;
    RECT Window, Client;
    int RegionKind;
    bool operator==(const TWindowLook& o) const {
        return Procedure == o.Procedure && Style == o.Style && ExStyle == o.ExStyle && EqualRect(&Window, &o.Window) &&
               EqualRect(&Client, &o.Client) && RegionKind == o.RegionKind;
    }
};

// The region field keeps only the result kind GetWindowRgn reports, ERROR when the window has no
// region, not the region's shape.
TWindowLook LookOf(HWND window) {
    TWindowLook look{GetWindowLongPtrA(window, GWLP_WNDPROC), GetWindowLongPtrA(window, GWL_STYLE),
                     GetWindowLongPtrA(window, GWL_EXSTYLE), {}, {}, 0};
    GetWindowRect(window, &look.Window);
    GetClientRect(window, &look.Client);
    // GetWindowRgn copies into an existing region, so an empty one is made to receive it and
    // deleted straight after.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    look.RegionKind = GetWindowRgn(window, region);
    DeleteObject(region);
    return look;
}

}  // namespace

// WM_SKINQUERY answers 1 on a skinned window, and WM_SKINPROBE echoes the key but answers 1 for
// any other value such as 5.
TEST_F(SkinWindow, ASkinnedWindowAnswersTheEnginesMessages) {
    const auto form = ShowForm();
    HWND window = form->Handle();
    EXPECT_EQ(SendMessageA(window, WM_SKINQUERY, 0, 0), 1);
    EXPECT_EQ(SendMessageA(window, WM_SKINPROBE, 0, SkinAnswerKey), SkinAnswerKey);
    EXPECT_EQ(SendMessageA(window, WM_SKINPROBE, 0, 5), 1);
    EXPECT_EQ(SendMessageA(window, WM_SKINPAINTFRAMETO, 0, 5), 0) << "paints only when asked with the key";

    // The menu loop now open: the window's system menu, or any other menu.
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSystemMenu(window, FALSE)), MAKELPARAM(0, TRUE));
    // A high word of TRUE in WM_INITMENUPOPUP's lParam marks the system menu; the second send,
    // with 0, is taken as an ordinary menu.
    EXPECT_EQ(SkinManager->MenuContext, mcSystemMenu);
    HMENU menu = CreatePopupMenu();
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(SkinManager->MenuContext, mcMenu);
    DestroyMenu(menu);
    // MenuContext belongs to the manager, which outlives the test, so it is put back to mcNone for
    // what runs next.
    SkinManager->MenuContext = mcNone;
}

// The raw window is shown without pumping messages, so the engine has attached to it but its start
// is still waiting; a WM_NCPAINT sent in that state returns 0 and never reaches the window's own
// procedure.
TEST_F(SkinWindow, UntilItsFrameIsLaidOutTheSystemPaintsNoFrame) {
    const auto raw = CreateRawWindow("SkinTestEarly");
    ShowWindow(raw->Handle, SW_SHOWNORMAL);
    TWinSkinForm* skin = SkinOf(raw->Handle);
    ASSERT_NE(skin, nullptr) << "taken on when it was activated";
    ASSERT_EQ(skin->State, wsAttached) << "its start is still queued";
    // Taken just before the send, so the comparison sees only what the send itself delivered.
    const int painted = raw->Count(WM_NCPAINT);
    EXPECT_EQ(SendMessageA(raw->Handle, WM_NCPAINT, 1, 0), 0);
    EXPECT_EQ(raw->Count(WM_NCPAINT), painted);
    ASSERT_TRUE(WaitSkinned(raw->Handle));
    EXPECT_EQ(skin->State, wsSkinned);
}

// A single SetWindowPos resize must give exactly one WM_SIZE; a message forwarded twice through
// the skin would show as two.
TEST_F(SkinWindow, MessagesReachTheWindowOnceAndTextsUnchanged) {
    const auto raw = CreateRawWindow("SkinTestSizes");
    Activate(raw->Handle);
    ASSERT_TRUE(WaitSkinned(raw->Handle));
    const int sized = raw->Count(WM_SIZE);
    SetWindowPos(raw->Handle, nullptr, 0, 0, 333, 222, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(raw->Count(WM_SIZE), sized + 1);

    // A Unicode window keeps its texts: they pass through the skin in the wide form.
    const auto wide = CreateRawWindow("SkinTestWide", true);
    Activate(wide->Handle);
    ASSERT_TRUE(WaitSkinned(wide->Handle));
    ASSERT_TRUE(SkinOf(wide->Handle)->IsUnicode);
    // Wide characters given by escapes, followed by ASCII; the whole string must come back
    // unchanged from the wide text functions.
    const std::wstring title = L"\x6570\x636E\x4E2D\x5FC3 Sablink";
    SetWindowTextW(wide->Handle, title.c_str());
    wchar_t text[64] = {0};
    GetWindowTextW(wide->Handle, text, 64);
    EXPECT_EQ(std::wstring(text), title);
}

// The caption is changed with the window's drawing held and the frame painted again; nothing
// waiting in the queue runs in between.
TEST_F(SkinWindow, ACaptionChangeRunsNothingElseAndRepaintsTheFrame) {
    // Each pass builds its own form; the maximised pass pumps 50 ms so that the maximise is
    // handled before the caption is set.
    for (bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximised" : "normal");
        const auto form = ShowCountingForm();
        if (maximized) {
            form->SetWindowState(wsMaximized);
            PumpMessages(50);
        }
        // Posted, not sent, so the note waits in the queue; had SetCaption pumped messages, Notes
        // would already be 1 at the check that follows.
        PostMessageA(form->Handle(), WM_TESTNOTE, 0, 0);
        const int measured = form->FrameMeasures;
        form->SetCaption(maximized ? "Maximised" : "Normal");
        EXPECT_EQ(form->Notes, 0) << "the queued message waits";
        EXPECT_GT(form->FrameMeasures, measured) << "the frame was laid out and painted again";
        MSG stray{};
        // A window handle of -1 makes PeekMessage look only at messages posted with a null window,
        // and PM_REMOVE takes any such message away so that the later pump cannot dispatch it.
        EXPECT_FALSE(PeekMessageA(&stray, reinterpret_cast<HWND>(-1), WM_SKINMDIREDRAW, WM_SKINMDIREDRAW, PM_REMOVE))
            << "no redraw posted to a client window that is not there";
        // Only this pump dispatches the note, so it arrives exactly once.
        PumpMessages(20);
        EXPECT_EQ(form->Notes, 1);
        wchar_t text[32] = {0};
        GetWindowTextW(form->Handle(), text, 32);
        EXPECT_EQ(std::wstring(text), maximized ? L"Maximised" : L"Normal");
    }
}

// The manager is switched off before Show so that the form is first seen unskinned; switching the
// skin off and on again then applies it to the forms already shown.
TEST_F(SkinWindow, UnskinningGivesTheWindowBackAsItWas) {
    // Shown unskinned, then skinned as the skin data asks for every shown form.
    SkinManager->Active = false;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 300, 200);
    form->SetColor(clWindow);
    form->Show();
    SetForegroundWindow(form->Handle());
    const TWindowLook before = LookOf(form->Handle());
    ASSERT_EQ(SkinOf(form->Handle()), nullptr);
    TestSkin()->SetActive(false);
    TestSkin()->SetActive(true);
    PumpMessages(400);
    ASSERT_TRUE(WaitSkinned(form->Handle()));
    EXPECT_EQ(form->Color(), TestSkin()->Colours().ButtonFace);
    // The look is compared as a whole here; after unskinning, each field is checked on its own so
    // that a failure names the field.
    EXPECT_FALSE(LookOf(form->Handle()) == before);

    TestSkin()->SetActive(false);
    PumpMessages(400);
    EXPECT_EQ(SkinOf(form->Handle()), nullptr);
    EXPECT_EQ(SendMessageA(form->Handle(), WM_SKINQUERY, 0, 0), 0);
    const TWindowLook after = LookOf(form->Handle());
    EXPECT_EQ(after.Procedure, before.Procedure);
    EXPECT_EQ(after.Style, before.Style);
    EXPECT_EQ(after.ExStyle, before.ExStyle);
    EXPECT_TRUE(EqualRect(&after.Window, &before.Window));
    EXPECT_TRUE(EqualRect(&after.Client, &before.Client));
    // ERROR from GetWindowRgn means the window has no region at all.
    EXPECT_EQ(after.RegionKind, ERROR) << "no region";
    EXPECT_EQ(form->Color(), clWindow);
    // The shared test skin is switched on again so that later tests find it active, as they did at
    // the start.
    TestSkin()->SetActive(true);
    PumpMessages(400);
}

// A raw window of this class is taken for a dialog. Its window width becomes 30 + the caption text
// width + 120, and its child controls move right by half of what the client area gained. For
// example, with a caption of 150 and a client right edge of 110, needed is 300 and the button
// moves from 10 to 10 + (300 - 120) / 2 = 100.
TEST_F(SkinWindow, ADialogNarrowerThanItsTitleIsWidenedWithItsControlsInTheMiddle) {
    const auto dialog = CreateRawWindow("TMessageForm");
    SetWindowTextA(dialog->Handle, "A title wider than the dialog is");
    SetWindowPos(dialog->Handle, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    HWND button = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24, dialog->Handle, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    RECT client{};
    // Read before skinning, so that the expected shift is measured from the dialog's original
    // client area.
    GetClientRect(dialog->Handle, &client);
    Activate(dialog->Handle);
    ASSERT_TRUE(WaitSkinned(dialog->Handle));
    TWinSkinForm* skin = SkinOf(dialog->Handle);
    EXPECT_TRUE(skin->IsDialog);
    EXPECT_EQ(skin->BorderKind, bkDialog);
    const int needed = 30 + skin->CaptionTextWidth + 120;
    EXPECT_GT(skin->CaptionTextWidth, 0);
    EXPECT_EQ(WindowSize(dialog->Handle).cx, needed);
    RECT r{};
    GetWindowRect(button, &r);
    // Converts the button's screen rectangle into the dialog's client coordinates, treating the
    // RECT as two POINTs.
    MapWindowPoints(nullptr, dialog->Handle, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 10 + (needed - (client.right + 10)) / 2);
}

// A form whose window is made anew is skinned anew; its menus are never left drawing through
// the skin object of the window that went.
TEST_F(SkinWindow, AWindowMadeAnewIsSkinnedAgainWithItsMenus) {
    // The popup and its item are owned by the form; SkinMenus makes the popup owner-drawn and
    // gives the item a draw handler bound to the first skin object.
    const auto form = ShowForm();
    auto* popup = new TPopupMenu(form.get());
    auto* item = new TMenuItem(form.get());
    item->SetCaption("Item");
    popup->Items()->Add(item);
    TWinSkinForm* first = SkinOf(form->Handle());
    first->SkinMenus(form.get(), true);
    ASSERT_TRUE(popup->OwnerDraw());
    ASSERT_TRUE(static_cast<bool>(item->OnDrawItem));

    form->SetBorderIcons(biSystemMenu);  // the window is destroyed and made again
    EXPECT_FALSE(static_cast<bool>(item->OnDrawItem)) << "handlers of the skin that went are taken back";
    SetForegroundWindow(form->Handle());
    ASSERT_TRUE(WaitSkinned(form->Handle()));
    // The fixture starts with no skinned windows, so a count of 1 means only the new window's skin
    // is left.
    EXPECT_EQ(SkinManager->Forms().size(), 1u) << "the skin of the window that went is purged";
    SkinOf(form->Handle())->SkinMenus(form.get(), true);
    TBitmap target;
    target.SetSize(120, 20);
    ASSERT_TRUE(static_cast<bool>(item->OnDrawItem));
    // Draws the item into a 120 x 20 bitmap; the pixel checked near its right end must show what
    // the new skin object draws.
    item->OnDrawItem(item, target.Canvas(), TRect{0, 0, 120, 20}, false);
    EXPECT_EQ(RgbAt(target, 118, 10), Plan(25, 1, 5)) << "drawn through the window's new skin";
}

TEST_F(SkinWindow, ANewSkinIsAppliedToTheWindowsSkinnedWithIt) {
    // This form's skin is set to skin only its own form, while `other` takes the shared test skin,
    // so a reapply must reach the first and leave the second alone.
    TSkinForm own = ReadSkinForm(FileBytes(SkinPackagePath()), "Active = True SkinFormtype = sfOnlyThisForm");
    own.Form->SetBounds(100, 100, 300, 200);
    own.Form->Show();
    ASSERT_TRUE(WaitSkinned(own.Form->Handle()));
    const auto other = ShowForm();
    const std::string file = TempPath("reapplied.skn");
    // Changes two keys in a copy of the package: the button face colour, and LeftTrans set to 0,
    // which decides the region checks below.
    const TBytes package = EditedSkinPackage([](std::string& ini) {
        SetIniKey(ini, "Colours", "ButtonFace", "7 8 9");
        SetIniKey(ini, "Personality", "LeftTrans", "0");
    });
    TMemoryStream out;
    out.WriteBuffer(package.data(), static_cast<std::int64_t>(package.size()));
    out.SaveToFile(file);
    own->SetSkinFile(file);
    // The file is deleted before Reapply, so the test relies on the new package having been read
    // in by SetSkinFile.
    DeleteFileA(file.c_str());
    own->Reapply();
    // The action timer runs 250 ms after it was set; ten seconds are room for a busy wine server.
    PumpMessagesUntil([] { return !SkinManager->Timer->Enabled(); }, 10000);

    // The ButtonFace of 7 8 9 written into the package shows up as the form's colour.
    EXPECT_EQ(own.Form->Color(), static_cast<TColor>(RGB(7, 8, 9)));
    EXPECT_EQ(other->Color(), TestSkin()->Colours().ButtonFace) << "a window of another skin keeps its own";
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(own.Form->Handle(), region);
    EXPECT_TRUE(PtInRegion(region, 0, 1)) << "the region made anew: the left border is opaque now";
    // Only the left side was changed, so the right border's pixel in row 1 still lies outside the
    // region.
    EXPECT_FALSE(PtInRegion(region, WindowSize(own.Form->Handle()).cx - 1, 1));
    DeleteObject(region);
    EXPECT_EQ(SkinOf(own.Form->Handle())->State, wsSkinned);
}

// A window deactivated while minimised draws its inactive look; a second main-form component
// finds the one window hook in place.
TEST_F(SkinWindow, AMinimisedWindowThatLosesTheActivationIsInactive) {
    // Two skinned forms, so that bringing `other` to the foreground takes the activation away from
    // the minimised `form`.
    const auto form = ShowForm();
    const auto other = ShowForm();
    SetForegroundWindow(form->Handle());
    PumpMessages(20);
    ASSERT_TRUE(SkinOf(form->Handle())->Active);
    ShowWindow(form->Handle(), SW_MINIMIZE);
    SetForegroundWindow(other->Handle());
    PumpMessages(50);
    EXPECT_EQ(SkinOf(form->Handle())->ShowState, ssMinimized);
    EXPECT_FALSE(SkinOf(form->Handle())->Active);

    // Reading a second main-form component must reuse the one hook the manager already holds
    // rather than install another.
    const HHOOK hook = SkinManager->HookHandle;
    // Kept alive to the end of the test, so the hook is checked while both components exist.
    const TSkinForm second = ReadSkinForm(FileBytes(SkinPackagePath()));
    EXPECT_EQ(SkinManager->HookHandle, hook);
}

TEST_F(SkinWindow, AnExceptionInTheSkinsWorkIsReportedAndNeverEndsTheProgram) {
    // What the skinning of the window's controls lets through, as a handler of the application's
    // or a bitmap the system refuses would raise it, inside the window's own procedure.
    ReportedErrors().clear();
    // Set before Show so that skinning the form's button calls the throwing handler; cleared right
    // after the pump because the test skin is shared by every test.
    TestSkin()->OnSkinControl = [](TComponent*, TSkinData*, TControl*, TControl*, const std::string&, TComponent*&) {
        throw std::runtime_error("no skin for this control");
    };
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 300, 200);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    form->Show();
    SetForegroundWindow(form->Handle());
    PumpMessages(200);
    TestSkin()->OnSkinControl = nullptr;
    // Exactly one report: the exception was caught and recorded once, and the window survived it.
    EXPECT_EQ(ReportedErrors(), std::vector<std::string>{"no skin for this control"});
    EXPECT_TRUE(IsWindow(form->Handle()));
    EXPECT_EQ(SendMessageA(form->Handle(), WM_SKINQUERY, 0, 0), 0) << "the skin that could not start is taken off";
}
