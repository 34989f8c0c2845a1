// The skin data component as a form carries it: its published properties, the package streamed
// in and out through "SkinStream", what Loaded starts, the property setters, the questions it
// answers for the manager, and damaged packages that never stop the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "GuiTestSupport.h"
#include "SkinDataSupport.h"
#include "SkinLimits.h"
#include "SkinObjectRules.h"
#include "WinSkinDlg.h"
#include "components/PropertyAccess.h"
#include "components/SysUtils.h"
#include "components/TClassInfo.h"
#include "components/TApplication.h"
#include "components/TTimer.h"
#include "components/TWriter.h"
#include "components/TypeInfo.h"

namespace {

class SkinData : public ::testing::Test {
protected:
    // The manager outlives each test, so its request fields are cleared here. A test can then tell
    // exactly what its own reads and setters asked for.
    void SetUp() override {
        PrepareApplication();
        package = FileBytes(SkinPackagePath());
        // The manager lives for the process: each test starts from a quiet one.
        if (SkinManager) {
            SkinManager->RunState = 0;
            SkinManager->Active = false;
            SkinManager->PendingAction = 0;
            SkinManager->ActionSkinData = nullptr;
            SkinManager->Timer->SetEnabled(false);
        }
    }

    TBytes package;
};

// Checks one control type's bit in the set built with SkinControlBit.
bool Has(TSkinControlTypes controls, TSkinControlType type) { return (controls & SkinControlBit(type)) != 0; }

}  // namespace

TEST_F(SkinData, PublishesItsPropertiesInOrderWithTheirDefaults) {
    std::vector<std::string> names;
    // OwnProperties is compared as a sequence, so the order of publication is tested along with
    // the names.
    for (const TPropInfo& p : TSkinData::StaticClass().OwnProperties()) names.push_back(p.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Active", "DisableTag", "SkinControls", "Options", "Skin3rd", "SkinFile",
                                               "SkinStore", "SkinFormtype", "Version", "MenuUpdate", "MenuMerge",
                                               "OnFormSkin", "OnSkinChanged", "OnSkinControl"}));

    TSkinData skin(nullptr);
    EXPECT_FALSE(skin.Active());
    EXPECT_EQ(skin.DisableTag(), 99);
    // The default set has every bit but those of xcMenuItem and xcFastReport, as the next two
    // checks confirm.
    EXPECT_EQ(skin.SkinControls(), 0x1FFFFBu);
    EXPECT_FALSE(Has(skin.SkinControls(), xcMenuItem));
    EXPECT_FALSE(Has(skin.SkinControls(), xcFastReport));
    EXPECT_EQ(skin.Options(), 0x48u);
    EXPECT_EQ(skin.SkinFormtype(), sfMainform);
    EXPECT_EQ(skin.Version(), "3.97.02.16");
    EXPECT_TRUE(skin.MenuUpdate());
    EXPECT_FALSE(skin.MenuMerge());
    EXPECT_TRUE(skin.SkinEmpty());
    // These are the sizes of the name tables behind the SkinControls and Options set properties.
    EXPECT_EQ(SkinControlTypeType.Names.size(), 22u);
    EXPECT_EQ(SkinOptionType.Names.size(), 9u);

    // The third-party classes: 116 lines, three of them twice.
    ASSERT_EQ(skin.Skin3rd()->Count(), 116);
    // Indexes 46 and 47 hold the same line: duplicates are kept, and the count of 116 includes
    // them.
    EXPECT_EQ(skin.Skin3rd()->Get(0), "TPngBitBtn=pngbitbtn");
    EXPECT_EQ(skin.Skin3rd()->Get(46), "TDBCheckboxEh=Checkbox");
    EXPECT_EQ(skin.Skin3rd()->Get(47), "TDBCheckboxEh=Checkbox");
    EXPECT_EQ(skin.Skin3rd()->Get(115), "TOVCDBNUMERICFIELD=Edit");
    // Values looks up a line by the name before '=' and gives the text after it.
    EXPECT_EQ(skin.Skin3rd()->Values("TcxButton"), "bitbtn");

    // Version and SkinStore cannot be set; the store reads "(none)" in a running program.
    SetPropValue(&skin, "Version", "1.0");
    // Both assignments are ignored, so the getters below give the fixed values.
    SetPropValue(&skin, "SkinStore", "(Good)");
    EXPECT_EQ(GetPropValue(&skin, "Version"), "3.97.02.16");
    EXPECT_EQ(GetPropValue(&skin, "SkinStore"), "(none)");
    // A set property is written as bracketed, comma-separated names.
    SetPropValue(&skin, "SkinControls", "[xcMainMenu,xcTab]");
    EXPECT_EQ(skin.SkinControls(), SkinControlBit(xcMainMenu) | SkinControlBit(xcTab));
}

namespace {

// The binary property as written, without its line breaks and indents.
std::string WrittenSkinStream(TSkinData* skin) {
    // The text runs from the property's name to the first '>', which closes its hex block.
    // Whitespace is removed so that line wrapping does not change the comparison.
    std::string text = TWriter().WriteRoot(skin);
    text = text.substr(text.find("SkinStream"));
    text = text.substr(0, text.find('>') + 1);
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               text.end());
    return text;
}

}  // namespace

TEST_F(SkinData, SkinStreamIsWrittenAsItsSizeAndItsBytes) {
    TSkinData empty(nullptr);
    empty.SetName("SkinData1");
    // An empty stream is still written: its size, 0, written in hex with no bytes after it.
    EXPECT_EQ(WrittenSkinStream(&empty), "SkinStream=<00000000>") << "always written, an empty one as size 0";

    const TSkinForm form = ReadSkinForm(package);
    // The stream read back holds exactly the package's bytes, and it is written again as
    // SkinStreamHex gives them, once its line breaks are removed.
    EXPECT_EQ(BytesOf(form->SkinStream()), package);
    std::string hex = SkinStreamHex(package);
    hex.erase(std::remove(hex.begin(), hex.end(), '\n'), hex.end());
    EXPECT_EQ(WrittenSkinStream(form.Skin), "SkinStream=<" + hex + ">");
}

TEST_F(SkinData, ReadingTheFormLoadsTheSkinAndLoadedAsksForTheFirstPass) {
    const TSkinForm form = ReadSkinForm(package);
    EXPECT_FALSE(form->SkinEmpty());
    EXPECT_EQ(form->SkinName(), "Sablink");
    EXPECT_TRUE(form->Active());

    ASSERT_NE(SkinManager, nullptr);
    const auto& registered = SkinManager->SkinDatas();
    // Reading registers the component with the manager and makes it the default.
    EXPECT_NE(std::find(registered.begin(), registered.end(), form.Skin), registered.end());
    EXPECT_EQ(SkinManager->DefaultSkinData, form.Skin);
    // The request is left pending on the manager's 250 ms timer rather than carried out, so
    // RunState stays 0.
    EXPECT_EQ(SkinManager->PendingAction, saSkinAll);
    EXPECT_EQ(SkinManager->Timer->Interval(), 250u);
    EXPECT_EQ(SkinManager->ActionSkinData, nullptr) << "Loaded asks without naming itself";
    EXPECT_EQ(SkinManager->RunState, 0);
}

TEST_F(SkinData, AnEmptySkinStreamLeavesTheSkinEmptyAndSwitchesActiveOff) {
    // No bytes at all: the component stays empty, switches itself off and asks the manager for
    // nothing.
    const TSkinForm form = ReadSkinForm({});
    EXPECT_TRUE(form->SkinEmpty());
    EXPECT_FALSE(form->Active());
    EXPECT_EQ(SkinManager->PendingAction, 0);
    EXPECT_EQ(form->SkinStream().Size(), 0);
}

TEST_F(SkinData, LoadedSkinsMenusAsAWholeBarOrItemByItem) {
    {
        // Asked for both, the whole bar wins: {MainMenu, MenuItem, SystemMenu} becomes {MainMenu,
        // SystemMenu}. Without xcMainMenu the items are kept and xcSystemMenu goes: {MenuItem,
        // SystemMenu, Tab} becomes {MenuItem, Tab}.
        const TSkinForm form = ReadSkinForm(package, "SkinControls = [xcMainMenu, xcMenuItem, xcSystemMenu]");
        EXPECT_EQ(form->SkinControls(), SkinControlBit(xcMainMenu) | SkinControlBit(xcSystemMenu));
    }
    {
        const TSkinForm form = ReadSkinForm(package, "SkinControls = [xcMenuItem, xcSystemMenu, xcTab]");
        EXPECT_EQ(form->SkinControls(), SkinControlBit(xcMenuItem) | SkinControlBit(xcTab));
    }
}

TEST_F(SkinData, SystemsWithoutTheNewerUser32CallsLoseWhatNeedsThem) {
    TUser32Entries& entries = User32Entries();
    ASSERT_NE(entries.GetScrollBarInfo, nullptr) << "the system has GetScrollBarInfo";
    ASSERT_NE(entries.TrackMouseEvent, nullptr);
    ASSERT_NE(entries.GetComboBoxInfo, nullptr);
    // The entries are cleared for the first read, as on a system without them, then restored so
    // later reads and tests see the real ones.
    const TUser32Entries saved = entries;
    entries = TUser32Entries();
    {
        const TSkinForm form = ReadSkinForm(package);
        EXPECT_FALSE(Has(form->SkinControls(), xcScrollbar));
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        EXPECT_FALSE(form->GetScrollBarInfoSafe(form.Form->Handle(), OBJID_VSCROLL, info));
        form->TrackMouseLeave(form.Form->Handle());  // nothing to call, nothing happens
    }
    entries = saved;
    const TSkinForm form = ReadSkinForm(package);
    EXPECT_TRUE(Has(form->SkinControls(), xcScrollbar));
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // Either object id is accepted; the call only has to succeed once the entries are back.
    EXPECT_TRUE(form->GetScrollBarInfoSafe(form.Form->Handle(), OBJID_CLIENT, info) ||
                form->GetScrollBarInfoSafe(form.Form->Handle(), OBJID_VSCROLL, info));
}

TEST_F(SkinData, ActiveAsksTheManagerToSkinOrUnskinEverything) {
    // Read switched off, the form leaves nothing pending; the setter calls below are what ask.
    TSkinForm form = ReadSkinForm(package, "Active = False");
    EXPECT_EQ(SkinManager->PendingAction, 0);

    form->SetActive(true);
    EXPECT_EQ(SkinManager->ActionSkinData, form.Skin);
    EXPECT_EQ(SkinManager->PendingAction, saSkinAll);
    // Switching on names this component, asks for saSkinAll and sets RunState to 1.
    EXPECT_EQ(SkinManager->RunState, 1);

    form->SetActive(false);
    EXPECT_EQ(SkinManager->PendingAction, saUnskinAll);

    // An empty skin cannot be switched on: the property reads True, nothing is asked for.
    const TSkinForm empty = ReadSkinForm({}, "Active = False");
    // Clears what the earlier calls in this test left, so the checks below see only the empty
    // skin's call.
    SkinManager->PendingAction = 0;
    SkinManager->ActionSkinData = nullptr;
    empty->SetActive(true);
    EXPECT_TRUE(empty->Active());
    EXPECT_EQ(SkinManager->PendingAction, 0);
    EXPECT_EQ(SkinManager->ActionSkinData, nullptr);

    // A component for its own form only names itself even when it cannot act.
    const TSkinForm own = ReadSkinForm({}, "Active = False SkinFormtype = sfOnlyThisForm");
    // An sfOnlyThisForm component records itself as ActionSkinData even with no skin, yet asks for
    // no action.
    own->SetActive(true);
    EXPECT_EQ(SkinManager->ActionSkinData, own.Skin);
    EXPECT_EQ(SkinManager->PendingAction, 0);
}

TEST_F(SkinData, ComponentsOfOtherFormTypesSwitchTheManagerOnAtOnce) {
    // The manager may not exist before the first read, so 0 is taken as the earlier RunState.
    const int before = SkinManager ? SkinManager->RunState : 0;
    const TSkinForm form = ReadSkinForm(package, "SkinFormtype = sfOnlyThisForm");
    EXPECT_TRUE(SkinManager->Active);
    EXPECT_EQ(SkinManager->RunState, before + 1);
    EXPECT_NE(SkinManager->DefaultSkinData, form.Skin) << "only a main-form component is the default";
}

TEST_F(SkinData, ASkinFileIsLoadedAndReappliedWhenItExists) {
    TSkinForm form = ReadSkinForm({}, "Active = False");
    // RunState is 1 when the file is set; under it, the expected request is saReapply, naming this
    // component.
    SkinManager->RunState = 1;
    form->SetSkinFile(SkinVariantPath("shortmarks.skn"));
    EXPECT_FALSE(form->SkinEmpty());
    // 4 is the value this variant file gives, which shows the file's own description was read.
    EXPECT_EQ(form->Objects.Button->CheckButtonFrame, 4);
    EXPECT_EQ(SkinManager->ActionSkinData, form.Skin);
    EXPECT_EQ(SkinManager->PendingAction, saReapply);

    form->SetSkinFile(SkinVariantPath("no such skin.skn"));
    // A missing file still leaves its path in SkinFile.
    EXPECT_TRUE(form->SkinEmpty()) << "a missing file leaves the skin marked empty";
    EXPECT_EQ(form->SkinFile(), SkinVariantPath("no such skin.skn"));
}

TEST_F(SkinData, WindowsAreAskedAboutByClassName) {
    TSkinData skin(nullptr);
    const auto ask = [&](const std::string& className) {
        bool doSkin = true;
        // The handle is only recorded, as the AskedWindow check shows. doSkin starts true, so a
        // false result means the component changed it.
        skin.DoFormSkin(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234)), className, doSkin);
        return doSkin;
    };
    EXPECT_FALSE(ask("SysMonthCal32"));
    EXPECT_TRUE(ask("TfrPreviewForm")) << "print previews only with xcFastReport";
    EXPECT_EQ(skin.AskedWindow(), reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234)));
    skin.SetSkinControls(skin.SkinControls() | SkinControlBit(xcFastReport));
    EXPECT_FALSE(ask("TfrPreviewForm"));
    // With xcFastReport on, TfrPreviewForm is refused, but the upper-case TFRPREVIEW is skinned.
    EXPECT_TRUE(ask("TFRPREVIEW")) << "the prefix compares with its letter case";
    EXPECT_TRUE(ask("TForm1"));

    std::string asked;
    // Once a handler is set, its answer replaces the built-in one: SysMonthCal32 is skinned and
    // TForm1 is not.
    skin.OnFormSkin = [&](TObject* sender, const std::string& name, bool& doSkin) {
        EXPECT_EQ(sender, &skin);
        asked = name;
        doSkin = name == "SysMonthCal32";
    };
    EXPECT_TRUE(ask("SysMonthCal32")) << "the handler decides alone";
    EXPECT_FALSE(ask("TForm1"));
    EXPECT_EQ(asked, "TForm1");
}

// A component that goes is never used again by the manager, as its default or as the one that
// asked for the pending action.
TEST_F(SkinData, AComponentThatGoesIsForgottenByTheManager) {
    // Held in a unique_ptr so it can be destroyed in the middle of the test; it is read first, so
    // it is the default.
    auto first = std::make_unique<TSkinForm>(ReadSkinForm(package));
    const TSkinForm second = ReadSkinForm(package);
    ASSERT_EQ(SkinManager->DefaultSkinData, first->Skin);
    // Switching it off makes it the component that asked for the pending action.
    first->Skin->SetActive(false);
    ASSERT_EQ(SkinManager->ActionSkinData, first->Skin);

    // Destroying the first must clear both of the manager's references to it, leaving the second
    // registered exactly once.
    first.reset();
    EXPECT_EQ(SkinManager->ActionSkinData, nullptr);
    EXPECT_EQ(SkinManager->DefaultSkinData, second.Skin) << "the next main-form component takes its place";
    const auto& registered = SkinManager->SkinDatas();
    EXPECT_EQ(std::count(registered.begin(), registered.end(), second.Skin), 1);
    EXPECT_EQ(registered.size(), 1u);
}

// Damaged and foreign packages are refused or read as far as they go; the form is read to its
// end in every case.
TEST_F(SkinData, DamagedPackagesNeverStopTheForm) {
    // Loads says whether the variant gives a skin; Boxes counts the message boxes the read shows.
    // Only two variants show one.
    const struct {
        const char* File;
        bool Loads;
        int Boxes;
    } variants[] = {
        {"empty.skn", false, 1},       {"oldmagic.skn", false, 1},  {"hugelength.skn", false, 0},
        {"truncated.skn", true, 0},    {"badindex.skn", false, 0},  {"manyentries.skn", false, 0},
        {"badbitmap.skn", true, 0},    {"zeroframes.skn", true, 0}, {"noini.skn", true, 0},
        {"shortmarks.skn", true, 0},   {"negativelength.skn", false, 0}, {"negativenames.skn", false, 0},
        {"longnames.skn", false, 0},   {"negativesize.skn", false, 0},   {"wrappingsizes.skn", false, 0},
        {"thousandentries.skn", true, 0}, {"bigpictures.skn", true, 0},   {"manysections.skn", true, 0},
        {"hugenumbers.skn", true, 0},  {"talltitle.skn", true, 0},  {"bigeverywhere.skn", false, 0},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.File);
        TSkinForm form;
        std::string text;
        // The read runs while any message boxes are answered; the count and the text of the boxes
        // shown come back.
        const int boxes = AnswerBoxesDuring([&] { form = ReadSkinForm(FileBytes(SkinVariantPath(v.File))); }, &text);
        ASSERT_NE(form.Skin, nullptr);
        EXPECT_EQ(!form->SkinEmpty(), v.Loads);
        // Active follows whether the package loaded: a refused package always leaves the component
        // switched off.
        EXPECT_EQ(form->Active(), v.Loads);
        EXPECT_EQ(boxes, v.Boxes);
        if (v.Boxes) {
            // The message's two lines are separated by a bare \r.
            EXPECT_EQ(text, "This is Older Skin File\rPlease update to new version !");
        }
    }
}

TEST_F(SkinData, DamagedBitmapEntriesAreEmptyPictures) {
    const TSkinForm form = ReadSkinForm(FileBytes(SkinVariantPath("badbitmap.skn")));
    const TDataSkinButton& button = *form->Objects.Button;
    EXPECT_TRUE(button.Image.Empty()) << "a header of impossible sizes";
    EXPECT_TRUE(button.CheckButton.Empty()) << "cut short";
    EXPECT_TRUE(button.RadioButton.Empty()) << "not a bitmap";
    // The frame count comes from the description even though the picture is unusable.
    EXPECT_EQ(button.RadioButtonFrame, 8) << "as the description says";
    EXPECT_EQ(button.Trans, 1);
    EXPECT_FALSE(form->Objects.MenuItem->Image.Empty()) << "the other pictures are read";
}

// A picture past the largest a skin may hold is no picture, known before its pixels take memory;
// one as large as that is taken.
TEST_F(SkinData, PicturesPastTheLargestSizeAreEmpty) {
    const TSkinForm form = ReadSkinForm(FileBytes(SkinVariantPath("bigpictures.skn")));
    ASSERT_FALSE(form->SkinEmpty());
    const TSkinObjects& o = form->Objects;
    // 4096 by 4096 is accepted, while one pixel more in either direction gives an empty picture.
    EXPECT_EQ(o.Button->Image.Width(), 4096);
    EXPECT_EQ(o.Button->Image.Height(), 4096);
    EXPECT_TRUE(o.Borders[TSkinObjects::bTop]->Image.Empty()) << "4097 wide";
    EXPECT_TRUE(o.Button->CheckButton.Empty()) << "4097 high";
    EXPECT_FALSE(o.Borders[TSkinObjects::bLeft]->Image.Empty()) << "the other pictures are read";
}

// A small package can name its one largest picture in every picture key: each is read on its own,
// and together they would take hundreds of megabytes. Past 64 MB of pictures the skin is refused
// whole and what it had read is let go.
TEST_F(SkinData, ASkinWhosePicturesTakeTooMuchMemoryIsRefusedAndLetGo) {
    const TSkinForm form = ReadSkinForm(FileBytes(SkinVariantPath("bigeverywhere.skn")));
    EXPECT_TRUE(form->SkinEmpty());
    EXPECT_FALSE(form->Active());
    const TSkinObjects& o = form->Objects;
    // A skin refused whole keeps no object: MenuItem is null, there are no title buttons, and
    // every picture is empty.
    EXPECT_EQ(o.MenuItem, nullptr);
    EXPECT_TRUE(o.TitleButtons.empty());
    for (TDataSkinObject* object : o.All()) EXPECT_TRUE(object->Image.Empty()) << object->Name;
    EXPECT_TRUE(o.Button->CheckButton.Empty());
}

// Sizes, counts and places of 2147483647 and -2147483648 are kept within their pictures and
// ranges as they are read.
TEST_F(SkinData, NumbersAtTheEndsOfAnIntAreKeptInTheirRanges) {
    const TSkinForm form = ReadSkinForm(FileBytes(SkinVariantPath("hugenumbers.skn")));
    ASSERT_FALSE(form->SkinEmpty());
    const TSkinObjects& o = form->Objects;
    // Each extreme is expected at a limit: the picture's width or height, 0, plus or minus
    // MaxSkinOffset, or MaxSkinFrameCount.
    EXPECT_EQ(o.MenuItem->LeftWidth, o.MenuItem->Image.Width());
    EXPECT_EQ(o.MenuItem->RightWidth, o.MenuItem->Image.Width());
    EXPECT_EQ(o.MenuItem->TopHeight, 0);
    EXPECT_EQ(o.MenuItem->BottomHeight, o.MenuItem->Image.Height());
    EXPECT_EQ(o.Button->LeftWidth, o.Button->Image.Width());
    EXPECT_EQ(o.Button->CheckButtonFrame, MaxSkinFrameCount);
    const TDataSkinBorder& left = *o.Borders[TSkinObjects::bLeft];
    EXPECT_EQ(left.TopHeight, left.Image.Height());
    EXPECT_EQ(left.Frame, MaxSkinFrameCount);
    EXPECT_EQ(o.Borders[TSkinObjects::bTop]->LeftWidth, o.Borders[TSkinObjects::bTop]->Image.Width());
    EXPECT_EQ(o.Title->LeftWidth, MaxSkinOffset);
    EXPECT_EQ(o.Title->RightWidth, -MaxSkinOffset);
    EXPECT_EQ(o.MenuBar->LeftWidth, o.MenuBar->Image.Width());
    EXPECT_EQ(o.Headerbar->Frame, MaxSkinFrameCount);
    EXPECT_EQ(o.HorzScrollThumb->Frame, MaxSkinFrameCount);
    EXPECT_EQ(o.TitleButtons[0]->Xcoord, -MaxSkinOffset);
    EXPECT_EQ(o.TitleButtons[0]->Frame, MaxSkinFrameCount);
    EXPECT_EQ(o.TitleButtons[1]->Ycoord, MaxSkinOffset);
}

// Of thousands of title-button sections the first few are kept, the skin's own among them; the
// rest are not read.
TEST_F(SkinData, TitleButtonsPastTheFewATitleBarShowsAreIgnored) {
    const TSkinForm form = ReadSkinForm(FileBytes(SkinVariantPath("manysections.skn")));
    ASSERT_FALSE(form->SkinEmpty());
    const auto& buttons = form->Objects.TitleButtons;
    // MaxTitleButtons sections are kept, with the three MDI buttons after them.
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(MaxTitleButtons) + 3) << "and the three MDI buttons";
    EXPECT_EQ(buttons.front()->Name, "BUTTON1");
    // The kept range starts with BUTTON1 and has a run of consecutive numbers beginning at
    // BUTTON1000, each with a picture. MDICONTROLS follows directly after.
    const auto kept = buttons.begin() + MaxTitleButtons;
    const auto added = std::find_if(buttons.begin(), kept, [](const auto& b) { return b->Name == "BUTTON1000"; });
    ASSERT_NE(added, kept);
    for (auto b = added; b != kept; ++b) {
        EXPECT_EQ((*b)->Name, "BUTTON" + std::to_string(1000 + (b - added)));
        EXPECT_FALSE((*b)->Image.Empty());
    }
    EXPECT_EQ((*kept)->Name, "MDICONTROLS");
}

TEST_F(SkinData, FrameCountsBelowOneFromTheDescriptionCountAsOne) {
    const TSkinForm form = ReadSkinForm(FileBytes(SkinVariantPath("zeroframes.skn")));
    const TSkinObjects& o = form->Objects;
    // Counts of 0 or below become 1, while counts of 2 and 3 are kept.
    EXPECT_EQ(o.Borders[TSkinObjects::bLeft]->Frame, 1);
    EXPECT_EQ(o.Borders[TSkinObjects::bTop]->Frame, 1);
    EXPECT_EQ(o.Borders[TSkinObjects::bRight]->Frame, 2) << "the others as given";
    EXPECT_EQ(o.Headerbar->Frame, 1);
    EXPECT_EQ(o.ProgressChunk->Frame, 1);
    EXPECT_EQ(o.Track->Frame, 1);
    EXPECT_EQ(o.TrackVert->Frame, 1);
    EXPECT_EQ(o.HorzScrollThumb->Frame, 1);
    EXPECT_EQ(o.VertScrollThumb->Frame, 3);
    EXPECT_EQ(o.TitleButtons.front()->Name, "BUTTON1");
    EXPECT_EQ(o.TitleButtons.front()->Frame, 1);
    // Every object has at least one frame, not only those checked by name.
    for (TDataSkinObject* object : o.All()) EXPECT_GE(object->Frame, 1) << object->Name;
    // The title bar's two stacked frames are now read as one: the sample is a third of the way
    // down the whole picture, inside its first frame.
    EXPECT_EQ(form->SampledBackground(), RGB(12, 10, 120));
}

TEST_F(SkinData, APackageWithoutDescriptionIsASkinOfDefaults) {
    // Without a description the package still loads, and names and colours fall back to the
    // defaults checked below.
    const TSkinForm form = ReadSkinForm(FileBytes(SkinVariantPath("noini.skn")));
    EXPECT_FALSE(form->SkinEmpty());
    EXPECT_EQ(form->SkinName(), "");
    EXPECT_EQ(form->Colours().ButtonFace, clBtnFace);
    EXPECT_EQ(form->Colours().Menubar, clBtnFace);
    EXPECT_TRUE(form->ColourTable().empty());
    EXPECT_EQ(form->CustomColours()[9], clWhite);
    // No menu item and no button picture, but the three MDI buttons are still added.
    EXPECT_EQ(form->Objects.MenuItem, nullptr);
    EXPECT_TRUE(form->Objects.Button->Image.Empty());
    EXPECT_EQ(form->Objects.TitleButtons.size(), 3u) << "the MDI buttons only";
    EXPECT_EQ(form->Objects.Borders[TSkinObjects::bLeft]->Frame, 1);
    EXPECT_EQ(form->Objects.Borders[TSkinObjects::bLeft]->Tile, 1);
    EXPECT_EQ(form->Objects.Borders[TSkinObjects::bLeft]->Trans, 1);
    EXPECT_EQ(form->Objects.Title->FontHeight, 14);
    EXPECT_EQ(form->Objects.Title->ActiveText, clNone);
    ASSERT_NE(form->Objects.Track, nullptr);
    // The track falls back to a 16-pixel-wide picture of the program's own.
    EXPECT_EQ(form->Objects.Track->Image.Width(), 16) << "the program's own channel";
    EXPECT_EQ(form->SampledBackground(), clBtnFace);
    ASSERT_NE(form->Objects.Toolbar, nullptr);
    EXPECT_EQ(form->Objects.Toolbar->Image.Height(), 40);
}

// Stored bytes that do not hold the size they begin with, or no whole size at all, are no skin,
// as a size of 0 is: the form is read on to its end, unskinned, and nothing is allocated for
// what is not there.
TEST_F(SkinData, ASkinStreamShorterThanItsSizeIsRefusedAndTheFormReadOn) {
    PrepareApplication();
    // Each of the three stored values is one of the cases named above. The form text gives Skin3rd
    // after the stream, so reading past the stream can be checked.
    for (const char* stored : {"FFFFFF7F 0102", "05000000 01020304", "0102"}) {
        SCOPED_TRACE(stored);
        TForm form(nullptr);
        // A short stream must not throw, or the rest of the form would go unread.
        ASSERT_NO_THROW(form.ReadFormText(std::string("TForm F {\n  TSkinData S {\n    Active = True\n    SkinStream = < ") +
                                              stored + " >\n    Skin3rd = nil\n  }\n}\n",
                                          "F"));
        auto* skin = dynamic_cast<TSkinData*>(form.FindComponent("S"));
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(skin->SkinEmpty());
        EXPECT_FALSE(skin->Active());
        EXPECT_EQ(skin->SkinStream().Size(), 0);
        // Skin3rd = nil was applied, so the form was read on past the refused stream.
        EXPECT_EQ(skin->Skin3rd()->Count(), 0) << "the properties after it are read";
    }
}

// The application's small icon on magenta, for title bars of windows without their own.
TEST_F(SkinData, LoadedDrawsTheApplicationsIconOnMagenta) {
    HWND application = Application->Handle();
    // A system icon is set as the application's small icon before the read and cleared after it,
    // so the read at the end finds none.
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32516));  // IDI_INFORMATION
    ASSERT_NE(icon, nullptr);
    SendMessageA(application, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    const TSkinForm form = ReadSkinForm(package);
    SendMessageA(application, WM_SETICON, ICON_SMALL, 0);
    TBitmap& bitmap = *form->AppIconBitmap();
    // The bitmap takes the system's small-icon size, with magenta as its transparent colour.
    ASSERT_EQ(bitmap.Width(), GetSystemMetrics(SM_CXSMICON));
    ASSERT_EQ(bitmap.Height(), GetSystemMetrics(SM_CYSMICON));
    EXPECT_TRUE(bitmap.Transparent());
    EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
    int magenta = 0, drawn = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) (RgbAt(bitmap, x, y) == Magenta ? magenta : drawn)++;
    EXPECT_GT(magenta, 0) << "around the icon";
    EXPECT_GT(drawn, 0) << "the icon";

    // Without an icon the bitmap stays as it was.
    const TSkinForm plain = ReadSkinForm(package);
    // Read after the icon was cleared, the bitmap stays empty.
    EXPECT_TRUE(plain->AppIconBitmap()->Empty());
}
