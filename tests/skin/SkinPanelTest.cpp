// Panel, tab and header skins on real controls of the component layer and raw windows, painted
// into memory bitmaps and read against the colour plan of the console's skin; the close marks
// of a page control and the form's say over them.
#include "GuardedHeap.h"
#include "GuiTestSupport.h"
#include "SkinBox.h"
#include "SkinBoxH.h"
#include "SkinControlFactory.h"
#include "SkinControlSupport.h"
#include "SkinGroupBox.h"
#include "SkinHeader.h"
#include "SkinMessages.h"
#include "SkinAdvPage.h"
#include "SkinObjImage.h"
#include "SkinTab31.h"
#include "components/TClassInfo.h"
#include "components/TStringList.h"
#include "SkinStatusBar.h"
#include "SkinTab.h"
#include "components/TCustomGroupBox.h"
#include "components/TCustomListView.h"
#include "components/TCustomPanel.h"
#include "components/TListColumn.h"
#include "components/TCustomStatusBar.h"
#include "components/TPageControl.h"
#include "components/TTabSheet.h"

namespace {

using PanelSkins = SkinWindowTest;

// Image indices into the console skin's colour plan, as Plan takes them: the tabs, the tab pane,
// the status bar edges, the header and the extra images.
enum { TabsImage = 12, TabPaneImage = 14, StatusEdgesImage = 15, HeaderImage = 16, ExtraImagesImage = 21 };

// Makes a Skin for the control, passing the extra arguments to its constructor, and attaches it to
// the form's window skin with the test skin and the form's shared canvas.
template <class Skin, class... Args>
Skin* Attach(TForm& form, TControl* control, bool useSkinColor, Args... args) {
    auto* skin = new Skin(control, args...);
    skin->AttachControl(SkinOf(form.Handle()), TestSkin(), SharedCanvas(form), useSkinColor);
    return skin;
}

// The test skin's button face as a colour to compare with pixels.
TRgb FaceColour() { return ToRgb(TestSkin()->Colours().ButtonFace); }

// True when at least one pixel in r has exactly the colour.
bool Holds(TBitmap& bitmap, const TRect& r, TRgb colour) { return CountColour(bitmap, r, colour) > 0; }

// A 260 by 160 page control at (10, 10) whose sheets, made with the form as owner, are captioned
// 页0, 页1 and so on.
TPageControl* PlacePages(TForm& form, int pageCount) {
    auto* pages = PlaceControl<TPageControl>(form, 10, 10, 260, 160);
    for (int i = 0; i < pageCount; ++i) {
        auto* page = new TTabSheet(&form);
        page->SetPageControl(pages);
        page->SetCaption("页" + std::to_string(i));
    }
    return pages;
}

// Asks the tab control for the item's rectangle; if that fails, the zeroed RECT comes back.
RECT TabRect(HWND tabs, int index) {
    RECT r{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

// Controls of other libraries, as far as the skins see them: their published properties.
class TTestTabSet : public TCustomControl {
    DECLARE_CLASS(TTestTabSet, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TStringList* Tabs() { return &FTabs; }
    // Published ints the tab set skin reads by name; with EndMargin 5, the last five columns of a
    // 120-pixel set, 115 to 119, are the margin the tab set test checks.
    int TabIndex = 0, StartMargin = 5, EndMargin = 5, FirstIndex = 0;

private:
    TStringList FTabs;
};

class TTestGlyphControl : public TCustomControl {
    DECLARE_CLASS(TTestGlyphControl, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TBitmap* CustomGlyphs() { return &FGlyphs; }
    int TransparentColor = 0;
    bool UseCustomGlyphs() const { return FUse; }
    // Every set is counted, whatever the value, so a test can see that the skin switched the
    // glyphs off and on.
    void SetUseCustomGlyphs(bool use) {
        FUse = use;
        ++Switches;
    }
    int Switches = 0;

private:
    TBitmap FGlyphs;
    bool FUse = false;
};

// A nested properties object: the skin reaches its Glyph through the owning control's Properties.
class TTestGlyphProperties : public TPersistent {
    DECLARE_CLASS(TTestGlyphProperties, TPersistent)
public:
    TBitmap* Glyph() { return &FGlyph; }

private:
    TBitmap FGlyph;
};

class TTestPropertiesCheckBox : public TCustomControl {
    DECLARE_CLASS(TTestPropertiesCheckBox, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TTestGlyphProperties* Properties() { return &FProperties; }

private:
    TTestGlyphProperties FProperties;
};

// Two published bitmaps the skin renders tab backgrounds into, one for the normal tabs and one for
// the active tab.
class TTestAdvPages : public TCustomControl {
    DECLARE_CLASS(TTestAdvPages, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TBitmap* TabBackGround() { return &FNormal; }
    TBitmap* TabBackGroundActive() { return &FActive; }

private:
    TBitmap FNormal, FActive;
};

}  // namespace

const TClassInfo& TTestTabSet::StaticClass() {
    // Built once, on the first call, and shared: each member is published under its name with its
    // accessor.
    static const TClassInfo info = TClassBuilder<TTestTabSet>("TTestTabSet")
        .Object("Tabs", &TTestTabSet::Tabs)
        .Int("TabIndex", &TTestTabSet::TabIndex)
        .Int("StartMargin", &TTestTabSet::StartMargin)
        .Int("EndMargin", &TTestTabSet::EndMargin)
        .Int("FirstIndex", &TTestTabSet::FirstIndex)
        .Build();
    return info;
}

const TClassInfo& TTestGlyphControl::StaticClass() {
    // UseCustomGlyphs is published with its setter, so a skin that sets it through the class info
    // goes through the Switches count.
    static const TClassInfo info = TClassBuilder<TTestGlyphControl>("TTestGlyphControl")
        .Object("CustomGlyphs", &TTestGlyphControl::CustomGlyphs)
        .Int("TransparentColor", &TTestGlyphControl::TransparentColor)
        .Bool("UseCustomGlyphs", &TTestGlyphControl::UseCustomGlyphs, &TTestGlyphControl::SetUseCustomGlyphs)
        .Build();
    return info;
}

const TClassInfo& TTestGlyphProperties::StaticClass() {
    static const TClassInfo info =
        TClassBuilder<TTestGlyphProperties>("TTestGlyphProperties").Object("Glyph", &TTestGlyphProperties::Glyph).Build();
    return info;
}

const TClassInfo& TTestPropertiesCheckBox::StaticClass() {
    static const TClassInfo info = TClassBuilder<TTestPropertiesCheckBox>("TTestPropertiesCheckBox")
        .Object("Properties", &TTestPropertiesCheckBox::Properties)
        .Build();
    return info;
}

const TClassInfo& TTestAdvPages::StaticClass() {
    static const TClassInfo info = TClassBuilder<TTestAdvPages>("TTestAdvPages")
        .Object("TabBackGround", &TTestAdvPages::TabBackGround)
        .Object("TabBackGroundActive", &TTestAdvPages::TabBackGroundActive)
        .Build();
    return info;
}

TEST_F(PanelSkins, AStatusBarDrawsEachPanelOnTheFrameOfItsBevelWithTheGrip) {
    const auto form = ShowForm();
    auto* bar = PlaceControl<TStatusBar>(*form, 0, 150, 290, 22);
    // Three 90-pixel panels, one per bevel, so panel i covers columns 90 i to 90 i + 90.
    for (TStatusPanelBevel bevel : {pbLowered, pbRaised, pbNone}) {
        TStatusPanel* panel = bar->Panels()->Add();
        panel->SetWidth(90);
        panel->SetBevel(bevel);
        panel->SetText("在线");
    }
    int drawn = 0;
    // The owner-draw handler only counts calls; the skin must still hand each panel to it after
    // painting that panel.
    bar->OnDrawPanel = [&](TCustomStatusBar*, TStatusPanel*, const TRect&) { ++drawn; };
    Attach<TSkinStatusBar>(*form, bar, false);

    const auto picture = PaintWindow(bar->Handle());
    const int y = picture->Height() / 2;
    EXPECT_TRUE(Holds(*picture, TRect{0, y, 90, y + 1}, Plan(StatusEdgesImage, 1, 4))) << "lowered: frame 1";
    EXPECT_TRUE(Holds(*picture, TRect{95, y, 180, y + 1}, Plan(StatusEdgesImage, 2, 4))) << "raised: frame 2";
    EXPECT_TRUE(Holds(*picture, TRect{185, y, 260, y + 1}, Plan(StatusEdgesImage, 3, 4))) << "none: frame 3";
    EXPECT_TRUE(Holds(*picture, TRect{0, 0, 90, picture->Height()}, TRgb{3, 6, 9})) << "text in the edges' colour";
    // The grip is looked for in the bottom-right 14 by 14 pixels.
    EXPECT_TRUE(Holds(*picture, TRect{picture->Width() - 14, picture->Height() - 14, picture->Width(), picture->Height()},
                      Plan(ExtraImagesImage, 5, 4)))
        << "the size grip";
    EXPECT_EQ(drawn, 3) << "the owner-drawn panels after the skin";
}

TEST_F(PanelSkins, TheSizeGripIsLeftOutWhileTheWindowIsMaximised) {
    const auto form = ShowForm();
    auto* bar = PlaceControl<TStatusBar>(*form, 0, 150, 290, 22);
    Attach<TSkinStatusBar>(*form, bar, false);
    const auto gripShown = [&] {
        const auto picture = PaintWindow(bar->Handle());
        return Holds(*picture, TRect{picture->Width() - 14, picture->Height() - 14, picture->Width(), picture->Height()},
                     Plan(ExtraImagesImage, 5, 4));
    };
    ASSERT_TRUE(gripShown());
    // Maximised through WM_SYSCOMMAND and pumped, so the form is zoomed before the bar is painted
    // again.
    SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpMessages(50);
    ASSERT_TRUE(IsZoomed(form->Handle()));
    EXPECT_FALSE(gripShown());
    SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpMessages(50);
    EXPECT_TRUE(gripShown());
}

TEST_F(PanelSkins, ASimpleStatusBarWithoutTextStillDrawsItsFrame) {
    const auto form = ShowForm();
    auto* bar = PlaceControl<TStatusBar>(*form, 0, 150, 290, 22);
    bar->SetSizeGrip(false);
    Attach<TSkinStatusBar>(*form, bar, false);
    const auto picture = PaintWindow(bar->Handle());
    // Without panels or a grip, more than half of the bar must still show frame 1 of the edges
    // image.
    EXPECT_GT(CountColour(*picture, TRect{0, 0, picture->Width(), picture->Height()}, Plan(StatusEdgesImage, 1, 4)),
              picture->Width() * picture->Height() / 2);
    EXPECT_FALSE(Holds(*picture, TRect{0, 0, picture->Width(), picture->Height()}, Plan(ExtraImagesImage, 5, 4)));
    EXPECT_EQ(SendMessageW(bar->Handle(), WM_ERASEBKGND, 0, 0), 1) << "nothing is erased under the skin";
}

TEST_F(PanelSkins, GroupBoxesGetARoundedShadowFrameWithTheCaptionOnTheFace) {
    const auto form = ShowForm();
    auto* box = PlaceControl<TGroupBox>(*form, 10, 10, 150, 80);
    box->SetCaption("端口设置");
    // Kind is 1 for this box of the component layer and 0 for the raw BUTTON group box below.
    auto* skin = Attach<TSkinGroupBox>(*form, box, true);
    EXPECT_EQ(skin->Kind, 1);
    const TRgb shadow = ToRgb(TestSkin()->Colours().ButtonShadow);
    auto picture = PaintWindow(box->Handle());
    EXPECT_EQ(RgbAt(*picture, 1, 40), shadow) << "the left side";
    EXPECT_EQ(RgbAt(*picture, 75, picture->Height() - 2), shadow) << "the bottom";
    EXPECT_NE(RgbAt(*picture, 1, picture->Height() - 2), shadow) << "the corner is rounded";
    EXPECT_TRUE(Holds(*picture, TRect{8, 0, 80, 14}, FaceColour())) << "the caption's background";

    // A raw group box: the system's etched frame is painted over.
    HWND raw = CreateWindowExW(0, L"BUTTON", L"原始", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 100, 150, 60, form->Handle(),
                               nullptr, nullptr, nullptr);
    // A raw window has no control to hang the skin on, so the skin is made on the window skin,
    // attached by handle and deleted before the window is destroyed.
    auto* rawSkin = new TSkinGroupBox(SkinOf(form->Handle()));
    rawSkin->AttachHandle(raw, TestSkin(), SharedCanvas(*form), SkinOf(form->Handle()));
    EXPECT_EQ(rawSkin->Kind, 0);
    picture = PaintWindow(raw);
    EXPECT_EQ(RgbAt(*picture, 1, 30), shadow);
    EXPECT_EQ(RgbAt(*picture, 0, 30), FaceColour()) << "the etched line is gone";
    delete rawSkin;
    DestroyWindow(raw);
}

TEST_F(PanelSkins, APanelTakesTheFaceColourUnhookedAndGivesItsOwnBack) {
    const auto form = ShowForm();
    auto* panel = PlaceControl<TPanel>(*form);
    // clAqua marks the panel's own colour, so RestoreColors can be seen giving it back.
    panel->SetColor(clAqua);
    auto* skin = Attach<TSkinBox>(*form, panel, true);
    // Attaching puts the face colour on the panel and clears ParentBackground; RestoreColors below
    // gives both back.
    EXPECT_EQ(panel->Color(), TestSkin()->Colours().ButtonFace);
    EXPECT_FALSE(panel->ParentBackground());
    EXPECT_EQ(SendMessageW(panel->Handle(), WM_SKINQUERY, 0, 0), 0) << "nothing hooked";
    // Though nothing is hooked, the window skin still finds the skin by the panel's handle.
    EXPECT_EQ(SkinOf(form->Handle())->FindControlByHandle(panel->Handle()), skin);
    skin->RestoreColors();
    EXPECT_EQ(panel->Color(), clAqua);
    EXPECT_TRUE(panel->ParentBackground());
    EXPECT_EQ(skin->State, scColorsRestored);
}

TEST_F(PanelSkins, APageControlDrawsItsTabsByFocusAndItsPaneFromTheSkin) {
    const auto form = ShowForm();
    TPageControl* pages = PlacePages(*form, 3);
    auto* skin = Attach<TSkinTab>(*form, pages, false, 2);
    EXPECT_EQ(skin->TabPosition, tpTop);
    // Without CloseMarkTag on the control, the skin draws no close marks.
    EXPECT_FALSE(skin->CloseMarks);
    pages->SetActivePageIndex(1);
    const auto picture = PaintWindow(pages->Handle());
    for (int i = 0; i < 3; ++i) {
        const RECT tab = TabRect(pages->Handle(), i);
        // 5 pixels in from each side, 6 from the top and 1 from the bottom, so only the tab's
        // inner face is checked.
        const TRect inside{tab.left + 5, tab.top + 6, tab.right - 5, tab.bottom - 1};
        // The active page 1 takes frame 2 and the others frame 1; 3 - frame names the other frame,
        // which must not show.
        const int frame = i == 1 ? 2 : 1;
        EXPECT_TRUE(Holds(*picture, inside, Plan(TabsImage, frame, 4))) << "tab " << i;
        EXPECT_FALSE(Holds(*picture, inside, Plan(TabsImage, 3 - frame, 4))) << "tab " << i;
    }
    EXPECT_TRUE(Holds(*picture, TRect{20, 60, 240, 150}, Plan(TabPaneImage, 1, 4))) << "the pane";
    // Rectangles are kept for all three tabs even with the marks off.
    EXPECT_TRUE(skin->CloseRects.size() == 3);
}

TEST_F(PanelSkins, ClosingAPageByItsMarkAsksTheFormWhichMayKeepIt) {
    const auto form = ShowForm();
    TPageControl* pages = PlacePages(*form, 3);
    pages->SetTag(CloseMarkTag);
    auto* skin = Attach<TSkinTab>(*form, pages, false, 2);
    ASSERT_TRUE(skin->CloseMarks);
    PaintWindow(pages->Handle());
    ASSERT_EQ(skin->CloseRects.size(), 3u);

    // What the form answers to WM_SKINTABCLOSE: nonzero keeps the page, zero lets it close.
    LRESULT answer = 1;
    int asked = 0;
    WPARAM askedFor = 0;
    LPARAM askedIndex = -1;
    // The form's window procedure is wrapped so that WM_SKINTABCLOSE is caught, counted and
    // answered while every other message goes on as before; it is put back before the test ends.
    const TWndMethod formProc = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        if (m.Msg != WM_SKINTABCLOSE) return formProc(m);
        ++asked;
        askedFor = m.WParam;
        askedIndex = m.LParam;
        m.Result = answer;
    };
    const TRect mark = skin->CloseRects[2];
    // Two pixels inside the third tab's mark.
    const LPARAM point = MAKELPARAM(mark.Left + 2, mark.Top + 2);
    const int selected = static_cast<int>(SendMessageW(pages->Handle(), TCM_GETCURSEL, 0, 0));
    SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    EXPECT_EQ(asked, 1);
    // WParam carries the page control's handle and LParam the tab index, 2.
    EXPECT_EQ(askedFor, reinterpret_cast<WPARAM>(pages->Handle()));
    EXPECT_EQ(askedIndex, 2);
    EXPECT_EQ(pages->PageCount(), 3) << "the form kept it";
    EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETCURSEL, 0, 0), selected) << "the click never reached the tabs";

    answer = 0;
    TTabSheet* last = pages->Pages(2);
    // With answer 0 the same click removes the third page; Pages(1) differing from the saved page
    // shows that it was that page that went.
    SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_NE(pages->Pages(1), last);
    form->WindowProc = formProc;

    // Tabs at the bottom get no marks.
    TPageControl* bottom = PlacePages(*form, 2);
    bottom->SetTag(CloseMarkTag);
    // TCS_BOTTOM is set on the window's style before the skin is attached.
    SetWindowLongPtrW(bottom->Handle(), GWL_STYLE, GetWindowLongPtrW(bottom->Handle(), GWL_STYLE) | TCS_BOTTOM);
    EXPECT_FALSE(Attach<TSkinTab>(*form, bottom, false, 2)->CloseMarks);
}

TEST_F(PanelSkins, AFormThatFreesThePagesWhenAskedToCloseOneLeavesTheirSkinAlone) {
    const auto form = ShowForm();
    const TGuardedHeap guard;
    TPageControl* pages = PlacePages(*form, 3);
    pages->SetTag(CloseMarkTag);
    auto* skin = Attach<TSkinTab>(*form, pages, false, 2);
    PaintWindow(pages->Handle());
    ASSERT_EQ(skin->CloseRects.size(), 3u);
    const TRect mark = skin->CloseRects[1];
    const TWndMethod formProc = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        if (m.Msg != WM_SKINTABCLOSE) return formProc(m);
        delete pages;  // and the skin with them; the answer asks for the page to go as well
        m.Result = 0;
    };
    // The handle is taken before the click, since pages is freed inside the handler and can't be
    // asked afterwards.
    HWND window = pages->Handle();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mark.Left + 2, mark.Top + 2));
    form->WindowProc = formProc;
    // IsWindow on the saved handle shows that the window went with the deleted control.
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(PanelSkins, TabsOnTheRightAreDrawnInATurnedStrip) {
    const auto form = ShowForm();
    HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | TCS_VERTICAL | TCS_BOTTOM | TCS_MULTILINE,
                                10, 10, 200, 160, form->Handle(), nullptr, nullptr, nullptr);
    // Index 10 is past the end, so each tab is appended.
    for (const wchar_t* text : {L"甲", L"乙"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(text);
        SendMessageW(tabs, TCM_INSERTITEMW, 10, reinterpret_cast<LPARAM>(&item));
    }
    auto* skin = new TSkinTab(SkinOf(form->Handle()), 0);
    skin->AttachHandle(tabs, TestSkin(), SharedCanvas(*form), SkinOf(form->Handle()));
    // TCS_VERTICAL with TCS_BOTTOM puts the tabs on the right, and the skin, attached by handle,
    // reads tpRight from that.
    EXPECT_EQ(skin->TabPosition, tpRight);
    const auto picture = PaintWindow(tabs);
    // TCM_ADJUSTRECT with FALSE turns the window rectangle into the display area; the strip lies
    // beyond its right edge.
    RECT display{0, 0, 200, 160};
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // A 4-pixel gap on each side of the display edge keeps border pixels out of the checks.
    EXPECT_TRUE(Holds(*picture, TRect{display.right + 4, 0, 200, 160}, Plan(TabsImage, 2, 4))) << "the strip is on the right";
    EXPECT_FALSE(Holds(*picture, TRect{0, 0, display.right - 4, 160}, Plan(TabsImage, 1, 4)));
    EXPECT_TRUE(Holds(*picture, TRect{20, 20, 150, 140}, Plan(TabPaneImage, 1, 4)));
    // The skin goes before the window it was attached to.
    delete skin;
    DestroyWindow(tabs);
}

TEST_F(PanelSkins, AHeaderFillsTheRoomAfterItsItemsAndShowsTheHotItem) {
    const auto form = ShowForm();
    auto* list = PlaceControl<TListView>(*form, 10, 10, 260, 120);
    list->SetViewStyle(vsReport);
    for (const char* caption : {"号码", "状态"}) {
        TListColumn* column = list->Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(80);
    }
    // The list view's own header window; the skin is attached to it by handle.
    HWND headerWindow = reinterpret_cast<HWND>(SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
    ASSERT_NE(headerWindow, nullptr);
    auto* header = new TSkinHeader(list);
    header->AttachHandle(headerWindow, TestSkin(), SharedCanvas(*form), SkinOf(form->Handle()));
    // -1 stands for no hot item.
    EXPECT_EQ(header->HotItem, -1);

    auto picture = PaintWindow(headerWindow);
    const int y = picture->Height() / 2;
    EXPECT_TRUE(Holds(*picture, TRect{5, y, 75, y + 1}, Plan(HeaderImage, 1, 4)));
    // After the two 80-pixel columns, from 170 on, the empty room takes frame 1 too.
    EXPECT_TRUE(Holds(*picture, TRect{170, y, picture->Width(), y + 1}, Plan(HeaderImage, 1, 4))) << "the rest";
    ASSERT_EQ(header->ItemRects.size(), 2u);
    EXPECT_EQ(header->ItemRects[1].Left, 83) << "stored 3 pixels in";

    // x = 120 lies in the second column, 80 to 160, which becomes hot and is drawn from frame 2.
    SendMessageW(headerWindow, WM_MOUSEMOVE, 0, MAKELPARAM(120, y));
    EXPECT_EQ(header->HotItem, 1);
    picture = PaintWindow(headerWindow);
    EXPECT_TRUE(Holds(*picture, TRect{85, y, 155, y + 1}, Plan(HeaderImage, 2, 4)));
    EXPECT_FALSE(Holds(*picture, TRect{5, y, 75, y + 1}, Plan(HeaderImage, 2, 4)));
    // WM_MOUSELEAVE clears the hot item again.
    SendMessageW(headerWindow, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(header->HotItem, -1);
}

// A report list of two columns, and its header skinned with the skin.
struct TSkinnedHeader {
    HWND Window = nullptr;
    TSkinHeader* Skin = nullptr;
};
// The skin is made on the list and attached to its header window with the given skin data, so a
// header can be tried with a skin other than the test skin.
TSkinnedHeader PlaceHeader(TForm& form, TSkinData* skinData) {
    auto* list = PlaceControl<TListView>(form, 10, 10, 260, 120);
    list->SetViewStyle(vsReport);
    for (const char* caption : {"号码", "状态"}) {
        TListColumn* column = list->Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(80);
    }
    TSkinnedHeader header;
    header.Window = reinterpret_cast<HWND>(SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
    header.Skin = new TSkinHeader(list);
    header.Skin->AttachHandle(header.Window, skinData, SharedCanvas(form), SkinOf(form.Handle()));
    return header;
}

// Pixels of a dark caption, smoothed or not, in the rectangle: every channel below the limit
// (no pixel of the header's picture is below 50: its red is 64).
int DarkPixels(TBitmap& bitmap, const TRect& r, int limit = 50) {
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const TRgb p = RgbAt(bitmap, x, y);
            // Untouched pixels are left out, so pixels the painting never reached are not counted.
            if (p != Untouched && p.R < limit && p.G < limit && p.B < limit) ++count;
        }
    return count;
}

// The header strip is cut into as many frames as its description says; without the picture the
// header is drawn the plain way, captions and all.
TEST_F(PanelSkins, AHeaderTakesItsFrameCountAsReadAndWithoutItsPictureIsDrawnPlain) {
    const auto form = ShowForm();
    const TSkinForm threeFrames =
        ReadSkinForm(EditedSkinPackage([](std::string& ini) { SetIniKey(ini, "Headerbar", "Frame", "3"); }), "Active = False");
    // The edited key is read back as the header's frame count.
    ASSERT_EQ(threeFrames->Objects.Headerbar->Frame, 3);
    TSkinnedHeader header = PlaceHeader(*form, threeFrames.Skin);
    auto picture = PaintWindow(header.Window);
    const int y = picture->Height() / 2;
    // Frame 1 of 3 holds the first of the five pictures drawn and the left of the second.
    EXPECT_TRUE(Holds(*picture, TRect{5, y, 75, y + 1}, Plan(HeaderImage, 1, 4)));
    EXPECT_TRUE(Holds(*picture, TRect{5, y, 75, y + 1}, Plan(HeaderImage, 2, 4)));

    const TSkinForm none = ReadSkinForm(EditedSkinPackage([](std::string& ini) { RemoveIniSection(ini, "Headerbar"); }),
                                        "Active = False");
    // Without the section, Headerbar is null and the header has no picture to draw from.
    ASSERT_EQ(none->Objects.Headerbar, nullptr);
    header = PlaceHeader(*form, none.Skin);
    picture = PaintWindow(header.Window);
    const int all = picture->Width() * picture->Height();
    // Fewer than half the pixels still Untouched shows that the header was painted at all.
    EXPECT_LT(CountColour(*picture, TRect{0, 0, picture->Width(), picture->Height()}, Untouched), all / 2) << "drawn";
    // A limit of 100 finds the caption's pixels in the first 80-pixel column.
    EXPECT_GT(DarkPixels(*picture, TRect{0, 0, 80, picture->Height()}, 100), 10) << "with its caption";
}

// A left-aligned caption begins after the item's image, not over it.
TEST_F(PanelSkins, AHeaderCaptionStandsBesideItsImage) {
    const auto form = ShowForm();
    const TSkinnedHeader header = PlaceHeader(*form, TestSkin());
    // One 16 by 16 image: a solid red square filled through a memory device context and added to
    // the list.
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP square = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(memory, square);
    HBRUSH red = CreateSolidBrush(RGB(200, 10, 10));
    const RECT all{0, 0, 16, 16};
    FillRect(memory, &all, red);
    // The square is taken out of the memory context before ImageList_Add, and the brush and bitmap
    // are deleted once it is added.
    SelectObject(memory, old);
    ImageList_Add(images, square, nullptr);
    for (HGDIOBJ made : {static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(square)}) DeleteObject(made);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    SendMessageW(header.Window, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    // Left-aligned with both a string and an image, so the image comes first and the caption after
    // it.
    item.fmt = HDF_LEFT | HDF_STRING | HDF_IMAGE;
    item.iImage = 0;
    SendMessageW(header.Window, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));

    const auto picture = PaintWindow(header.Window);
    const int h = picture->Height();
    // The image fills columns 3 to 18, and the caption is looked for from 19 to 75, inside the
    // first 80-pixel column.
    const TRect image{3, 0, 19, h}, caption{19, 0, 75, h};
    EXPECT_GT(CountColour(*picture, image, TRgb{200, 10, 10}), 100) << "the image from 3";
    EXPECT_EQ(CountColour(*picture, TRect{0, 0, 3, h}, TRgb{200, 10, 10}), 0);
    EXPECT_EQ(DarkPixels(*picture, image), 0) << "no caption over the image";
    EXPECT_GT(DarkPixels(*picture, caption), 10) << "the caption after it";
    // The image list is taken off the header before it is destroyed.
    SendMessageW(header.Window, HDM_SETIMAGELIST, 0, 0);
    ImageList_Destroy(images);
}

TEST_F(PanelSkins, GripsSheetsAndDialogPagesTakeTheFaceColour) {
    const auto form = ShowForm();
    TWinSkinForm* windowSkin = SkinOf(form->Handle());
    HWND grip = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, 10, 10, 20, 20, form->Handle(),
                                nullptr, nullptr, nullptr);
    // The sizer skin is made on the window skin, attached by handle and deleted before the grip
    // window.
    TSkinControl* sizer = NewSkinSizer(windowSkin);
    sizer->AttachHandle(grip, TestSkin(), SharedCanvas(*form), windowSkin);
    auto picture = PaintWindow(grip);
    // All 400 pixels of the 20 by 20 grip are in the face colour.
    EXPECT_EQ(CountColour(*picture, TRect{0, 0, 20, 20}, FaceColour()), 400);

    TPageControl* pages = PlacePages(*form, 1);
    TTabSheet* sheet = pages->Pages(0);
    // The sheet's skin is attached through the control, with useSkinColor false, and must fill the
    // whole sheet with the face colour.
    TSkinControl* sheetSkin = NewSkinTabSheet(sheet);
    sheetSkin->AttachControl(windowSkin, TestSkin(), SharedCanvas(*form), false);
    picture = PaintWindow(sheet->Handle());
    EXPECT_EQ(CountColour(*picture, TRect{0, 0, picture->Width(), picture->Height()}, FaceColour()),
              picture->Width() * picture->Height());

    // A child of the dialog class serving as a dialog page, with a static label on it.
    HWND page = CreateWindowExW(WS_EX_CONTROLPARENT, L"#32770", L"", WS_CHILD | WS_VISIBLE, 40, 10, 60, 40, form->Handle(),
                                nullptr, nullptr, nullptr);
    HWND label = CreateWindowExW(0, L"STATIC", L"文字", WS_CHILD | WS_VISIBLE, 0, 0, 40, 16, page, nullptr, nullptr, nullptr);
    TSkinControl* pageSkin = NewSkinBoxH(windowSkin);
    pageSkin->AttachHandle(page, TestSkin(), SharedCanvas(*form), windowSkin);
    auto erased = BlankBitmap(60, 40);
    // Erasing into a bitmap's device context lets the fill be read back: all 60 by 40 pixels in
    // the face colour.
    SendMessageW(page, WM_ERASEBKGND, reinterpret_cast<WPARAM>(erased->Canvas()->Handle()), 0);
    EXPECT_EQ(CountColour(*erased, TRect{0, 0, 60, 40}, FaceColour()), 60 * 40);
    HDC dc = GetDC(label);
    // For its label, the page answers WM_CTLCOLORSTATIC with the test skin's face brush.
    EXPECT_EQ(SendMessageW(page, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)),
              reinterpret_cast<LRESULT>(TestSkin()->FaceBrush()));
    ReleaseDC(label, dc);
    delete pageSkin;
    delete sizer;
    DestroyWindow(page);
    DestroyWindow(grip);
}

TEST_F(PanelSkins, ATabSetPassesOverATabTooWideAndDrawsTheNextThatFits) {
    const auto form = ShowForm();
    auto* tabSet = PlaceControl<TTestTabSet>(*form, 10, 10, 120, 20);
    tabSet->Tabs()->Add("甲");
    // The long second tab doesn't fit the 120-pixel set and is passed over; the third, selected
    // through TabIndex 2, is drawn in the room after the first.
    tabSet->Tabs()->Add("一个放不下的很长很长的标签");
    tabSet->Tabs()->Add("乙");
    tabSet->TabIndex = 2;
    auto* skin = Attach<TSkinTab31>(*form, tabSet, false);
    const auto picture = PaintWindow(tabSet->Handle());
    const int y = picture->Height() / 2;
    EXPECT_TRUE(Holds(*picture, TRect{5, y, 40, y + 1}, Plan(TabsImage, 1, 4))) << "the first tab";
    EXPECT_TRUE(Holds(*picture, TRect{5, y, 80, y + 1}, Plan(TabsImage, 2, 4))) << "the third, in the room left";
    // Column 117 lies in the 5-pixel end margin, 115 to 119, which keeps the face colour.
    EXPECT_EQ(RgbAt(*picture, 117, y), FaceColour()) << "the end margin";
    EXPECT_EQ(SendMessageW(tabSet->Handle(), WM_ERASEBKGND, 0, 0), 1);
    delete skin;
}

TEST_F(PanelSkins, GlyphStripsAreBuiltFromTheSkinsMarksAndHandedToTheControl) {
    const auto form = ShowForm();
    auto* check = PlaceControl<TTestGlyphControl>(*form);
    // The strip is built at attach time from the check image: nine cells of 13 pixels.
    auto* skin = Attach<TSkinObjImage>(*form, check, true, static_cast<int>(gmCheckBox));
    TBitmap* strip = check->CustomGlyphs();
    ASSERT_EQ(strip->Width(), 9 * 13);
    // The centre of a 13-pixel cell; cell i is read at 13 i + 6.
    const int middle = 6;
    EXPECT_EQ(RgbAt(*strip, 0 * 13 + middle, middle), Plan(CheckImage, 1, 4));
    EXPECT_EQ(RgbAt(*strip, 4 * 13 + middle, middle), Plan(CheckImage, 2, 4));
    EXPECT_EQ(RgbAt(*strip, 6 * 13 + middle, middle), Plan(CheckImage, 3, 4));
    EXPECT_EQ(RgbAt(*strip, 7 * 13 + middle, middle), Plan(CheckImage, 4, 4));
    EXPECT_EQ(RgbAt(*strip, 2 * 13 + middle, middle), Magenta) << "a 12-frame mark has no fifth for the third cell";
    // 0xFF00FF is the same magenta the unfilled cells show, handed to the control as its
    // transparent colour.
    EXPECT_EQ(check->TransparentColor, 0xFF00FF);
    EXPECT_TRUE(check->UseCustomGlyphs());
    EXPECT_EQ(check->Switches, 2) << "switched off and on, so the control reads them";
    // RestoreColors switches the custom glyphs off again.
    skin->RestoreColors();
    EXPECT_FALSE(check->UseCustomGlyphs());

    auto* radio = PlaceControl<TTestGlyphControl>(*form);
    Attach<TSkinObjImage>(*form, radio, true, static_cast<int>(gmRadioButton));
    // The radio strip has six cells; the last, cell 5, comes from frame 4 of the radio image.
    ASSERT_EQ(radio->CustomGlyphs()->Width(), 6 * 13);
    EXPECT_EQ(RgbAt(*radio->CustomGlyphs(), 5 * 13 + middle, middle), Plan(RadioImage, 4, 4));

    auto* boxed = PlaceControl<TTestPropertiesCheckBox>(*form);
    auto* boxedSkin = Attach<TSkinObjImage>(*form, boxed, true, static_cast<int>(gmPropertiesCheckBox));
    TBitmap* glyph = boxed->Properties()->Glyph();
    ASSERT_EQ(glyph->Width(), 6 * 13);
    EXPECT_EQ(RgbAt(*glyph, 3 * 13 + middle, middle), Plan(CheckImage, 1, 4));
    // The properties check box gets its strip in Glyph: six cells, not marked transparent, and
    // RestoreColors empties it.
    EXPECT_FALSE(glyph->Transparent());
    boxedSkin->RestoreColors();
    EXPECT_TRUE(glyph->Empty());
}

TEST_F(PanelSkins, AnAdvancedPageControlGetsItsTabBackgroundsRenderedFromTheSkin) {
    const auto form = ShowForm();
    auto* pages = PlaceControl<TTestAdvPages>(*form);
    // In PageModeTabBackgrounds the skin renders both tab bitmaps at 100 by 21, the normal one
    // from frame 1 of the tabs image and the active one from frame 2.
    auto* skin = Attach<TSkinAdvPage>(*form, pages, true, PageModeTabBackgrounds);
    ASSERT_EQ(pages->TabBackGround()->Width(), 100);
    ASSERT_EQ(pages->TabBackGround()->Height(), 21);
    EXPECT_EQ(RgbAt(*pages->TabBackGround(), 50, 10), Plan(TabsImage, 1, 4));
    EXPECT_EQ(RgbAt(*pages->TabBackGroundActive(), 50, 10), Plan(TabsImage, 2, 4));
    // RestoreColors empties both bitmaps again.
    skin->RestoreColors();
    EXPECT_TRUE(pages->TabBackGround()->Empty());
    EXPECT_TRUE(pages->TabBackGroundActive()->Empty());

    auto* other = PlaceControl<TTestAdvPages>(*form);
    Attach<TSkinAdvPage>(*form, other, true, 0);
    EXPECT_TRUE(other->TabBackGround()->Empty()) << "only page mode 4 takes the skin's tabs";
}
