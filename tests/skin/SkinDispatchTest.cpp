// The choice of control skin for every control of a skinned window: the console's kinds of
// control on one form, the skin data's lines for other libraries' classes and its switches,
// the disable tag, the application's own choice, and the child windows no component made.
#include <map>
#include <set>

#include "GuardedHeap.h"
#include "GuiTestSupport.h"
#include "SkinControl.h"
#include "SkinControlFactory.h"
#include "SkinControlSupport.h"
#include "SkinBitButton.h"
#include "SkinMessages.h"
#include "DataSkinObject.h"
#include "components/TMainMenu.h"
#include "components/TMenuItem.h"
#include "components/TButton.h"
#include "components/TClassInfo.h"
#include "components/TCustomCheckBox.h"
#include "components/TCustomComboBox.h"
#include "components/TCustomEdit.h"
#include "components/TCustomGroupBox.h"
#include "components/TCustomLabel.h"
#include "components/TCustomListBox.h"
#include "components/TCustomListView.h"
#include "components/TCustomMemo.h"
#include "components/TCustomPanel.h"
#include "components/TCustomStatusBar.h"
#include "components/TGraphicControl.h"
#include "components/TPageControl.h"
#include "components/TRadioButton.h"
#include "components/TTabSheet.h"
#include "components/TToolBar.h"
#include "components/TToolButton.h"

namespace {

// The skins asked for, by the control they were asked for (the first request counts), and how
// many times each control was asked for.
struct TRequests {
    // Keyed by owner; emplace leaves an existing entry alone, so a repeated request for the same
    // control never overwrites the skin class, mode or attach way of its first request.
    std::map<TComponent*, TSkinRequest> First;
    // Counts every request, repeats included, so a test can prove a control was asked for exactly
    // once even when it was offered again.
    std::map<TComponent*, int> Count;
    // Owners in the order of their first request, each once; Place reads positions from it to tell
    // which of two controls was skinned first.
    std::vector<TComponent*> Order;

    // Only the first request for an owner appends to Order, but every request bumps Count. For
    // example, requests for A, B and then A give Order {A, B}, Count[A] = 2 and Count[B] = 1.
    void Note(const TSkinRequest& request) {
        if (First.emplace(request.Owner, request).second) Order.push_back(request.Owner);
        ++Count[request.Owner];
    }
    // An owner with no request yields "(none)", the same text the tests use as the expectation for
    // a control that must stay unskinned.
    std::string ClassOf(TComponent* owner) const {
        const auto found = First.find(owner);
        return found == First.end() ? "(none)" : found->second.SkinClass;
    }
    // Both use at(), which throws std::out_of_range for an owner never requested, so callers first
    // make sure a request exists (see the row check, which skips these when the class is "(none)"
    // or differs).
    int ModeOf(TComponent* owner) const { return First.at(owner).Mode; }
    TSkinAttachWay AttachOf(TComponent* owner) const { return First.at(owner).Attach; }
    // Index of the owner in Order, or Order.size() when it was never requested, which ranks it
    // after every requested control. With Order {radio, group}: radio is 0, group is 1, anything
    // else is 2.
    std::size_t Place(TComponent* owner) const {
        return static_cast<std::size_t>(std::find(Order.begin(), Order.end(), owner) - Order.begin());
    }
};

// Turns an attach way into text so EXPECT_STREQ prints a readable name on failure; "?" covers a
// value outside the listed enumerators.
const char* AttachName(TSkinAttachWay attach) {
    switch (attach) {
    case TSkinAttachWay::Control: return "flag 0";
    case TSkinAttachWay::ControlInSkinColour: return "flag 1";
    case TSkinAttachWay::Scrollbars: return "scroll bars";
    case TSkinAttachWay::Handle: return "by handle";
    case TSkinAttachWay::Own: return "its own";
    }
    return "?";
}

// Listens to the dispatch and gives the shared skin data back as it was.
class SkinDispatch : public SkinWindowTest {
protected:
    // Filled by the probe installed in SetUp; Dispatched empties it, while forms shown with
    // ShowForm add to what earlier forms left.
    TRequests Requests;

    // When the base fixture is not ready, nothing is saved and no probe is installed; TearDown
    // makes the same check before restoring, so it never writes back unsaved values.
    void SetUp() override {
        SkinWindowTest::SetUp();
        if (!Ready()) return;
        FControls = TestSkin()->SkinControls();
        FLines = TestSkin()->Skin3rd()->Text();
        // The probe captures this fixture; it has to be cleared before the fixture goes away,
        // which TearDown does first.
        SkinRequestProbe = [this](const TSkinRequest& request) { Requests.Note(request); };
    }
    void TearDown() override {
        // Cleared before the readiness check, so even a fixture that never became ready leaves no
        // probe pointing into it.
        SkinRequestProbe = nullptr;
        if (!Ready()) return;
        // Tests change the switches, the lines and the application hook on the shared skin; all
        // three go back before the base tear-down so the next test starts from the skin data's own
        // state.
        TestSkin()->SetSkinControls(FControls);
        TestSkin()->Skin3rd()->SetText(FLines);
        TestSkin()->OnSkinControl = nullptr;
        SkinWindowTest::TearDown();
    }
public:
    // Reads the current switch set and changes one bit only, so the other switches keep their
    // values. Turning a switch off that is already off leaves the set as it was.
    void Switch(TSkinControlType type, bool on) {
        const TSkinControlTypes all = TestSkin()->SkinControls();
        TestSkin()->SetSkinControls(on ? all | SkinControlBit(type) : all & ~SkinControlBit(type));
    }
    // A form set up by the caller, shown and skinned, with the requests of its dispatch alone.
    std::unique_ptr<TForm> Dispatched(const std::function<void(TForm&)>& setUp) {
        // Emptied before the form is shown, so ClassOf, Place and Count see only the requests this
        // form's dispatch made.
        Requests = TRequests();
        return ShowForm([&](TForm& f) {
            // A fixed 700 by 500 form gives every row room, although Put stacks most controls at
            // the same spot.
            f.SetBounds(0, 0, 700, 500);
            setUp(f);
        });
    }

protected:
    // Copies taken in SetUp and written back in TearDown.
    TSkinControlTypes FControls = 0;
    std::string FLines;
};

// A skinned control answers 1 to this message; the tests read any other answer as no skin
// attached, which tells a built and hooked skin apart from a mere request.
bool AnswersSkinQuery(TControl* control) { return control->Perform(WM_SKINQUERY) == 1; }

// ---- classes of other libraries, known to the dispatch only by name

const TEnumType ButtonKindType{"TcxButtonKind", {"cxbkStandard", "cxbkDropDownButton"}};

// Its Kind is published as an enum through the class info, so the dispatch can read it by property
// name; with Kind 1 the test expects a menu button skin.
class TcxButton : public TButton {
    DECLARE_CLASS(TcxButton, TButton)
public:
    using TButton::TButton;
    // Index into ButtonKindType's names: 0 is the standard kind, 1 the drop-down kind.
    int Kind = 0;
};

class TBitBtn : public TButton {
    DECLARE_CLASS(TBitBtn, TButton)
public:
    using TButton::TButton;
};

class TRzCheckGroup : public TCustomPanel {
    DECLARE_CLASS(TRzCheckGroup, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};

class TRzCheckBox : public TCheckBox {
    DECLARE_CLASS(TRzCheckBox, TCheckBox)
public:
    using TCheckBox::TCheckBox;
};

class TRadioGroup : public TCustomPanel {
    DECLARE_CLASS(TRadioGroup, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};

// Transparent is published as a Bool property; the test expects it false while track bars are
// switched off and true once a track bar skin is asked for.
class TTrackBar : public TWinControl {
    DECLARE_CLASS(TTrackBar, TWinControl)
public:
    using TWinControl::TWinControl;
    // Starts false so a true value can only come from the dispatch.
    bool Transparent = false;
};

class TRxSpeedButton : public TGraphicControl {
    DECLARE_CLASS(TRxSpeedButton, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
};

// A control of another library that the dispatch knows by its class name alone: a control of
// the base class reporting that name (and the base's properties), its window with the extra
// style.
template <class Base>
class TNamed : public Base {
public:
    // FClass is built from the given name with the base's class info as its parent, so each
    // instance reports the name passed in. An extraStyle of 0 leaves the base's window style
    // unchanged.
    TNamed(TComponent* owner, const std::string& name, DWORD extraStyle = 0)
        : Base(owner), FClass(name, &Base::StaticClass()), FExtraStyle(extraStyle) {}
    // Every class-name lookup on this control goes through this override, so the dispatch sees the
    // constructor's name.
    const TClassInfo& ClassType() const override { return FClass; }

protected:
    // The extra style is OR-ed in after the base has set its own, so the base's bits stay;
    // WS_BORDER and WS_VSCROLL rows rely on this.
    void CreateParams(TCreateParams& params) override {
        Base::CreateParams(params);
        params.Style |= FExtraStyle;
    }

private:
    TClassInfo FClass;
    DWORD FExtraStyle;
};

// Like TNamed without CreateParams, for a control of the graphic kind, which has no window style
// to add.
template <class Base>
class TNamedGraphic : public Base {
public:
    // The speed button row is built with this template.
    TNamedGraphic(TComponent* owner, const std::string& name) : Base(owner), FClass(name, &Base::StaticClass()) {}
    const TClassInfo& ClassType() const override { return FClass; }

private:
    TClassInfo FClass;
};

// An edit of another library with a number of buttons.
class TDCEdit : public TWinControl {
    DECLARE_CLASS(TDCEdit, TWinControl)
public:
    using TWinControl::TWinControl;
    // Published as an Int so the dispatch can read it: in the rows, 1 button gives a combo box
    // skin, 0 an edit skin attached by handle, and 2 no skin.
    int NumButtons = 0;
};

}  // namespace

// Kind is registered with ButtonKindType, so the property is read by name and its value maps to
// one of the two kind names.
const TClassInfo& TcxButton::StaticClass() {
    static const TClassInfo info =
        TClassBuilder<TcxButton>("TcxButton").Enum("Kind", ButtonKindType, &TcxButton::Kind).Build();
    return info;
}
const TClassInfo& TBitBtn::StaticClass() {
    static const TClassInfo info = TClassBuilder<TBitBtn>("TBitBtn").Build();
    return info;
}
const TClassInfo& TRzCheckGroup::StaticClass() {
    static const TClassInfo info = TClassBuilder<TRzCheckGroup>("TRzCheckGroup").Build();
    return info;
}
const TClassInfo& TRzCheckBox::StaticClass() {
    static const TClassInfo info = TClassBuilder<TRzCheckBox>("TRzCheckBox").Build();
    return info;
}
const TClassInfo& TRadioGroup::StaticClass() {
    static const TClassInfo info = TClassBuilder<TRadioGroup>("TRadioGroup").Build();
    return info;
}
// Registers Transparent by name so the dispatch can set it through the class info.
const TClassInfo& TTrackBar::StaticClass() {
    static const TClassInfo info =
        TClassBuilder<TTrackBar>("TTrackBar").Bool("Transparent", &TTrackBar::Transparent).Build();
    return info;
}
const TClassInfo& TRxSpeedButton::StaticClass() {
    static const TClassInfo info = TClassBuilder<TRxSpeedButton>("TRxSpeedButton").Build();
    return info;
}
const TClassInfo& TDCEdit::StaticClass() {
    // Registers NumButtons by name for the dispatch to read.
    static const TClassInfo info = TClassBuilder<TDCEdit>("TDCEdit").Int("NumButtons", &TDCEdit::NumButtons).Build();
    return info;
}

namespace {

// Builds a control of type T inside parent. With no owner given, the parent owns it. All controls
// land at 4,4 with size 80 by 24; tests that need room set their own bounds afterwards.
template <class T>
T* Put(TWinControl& parent, TComponent* owner = nullptr) {
    auto* control = new T(owner ? owner : &parent);
    control->SetParent(&parent);
    control->SetBounds(4, 4, 80, 24);
    return control;
}

// Builds one control of each console kind on one form, nested in containers, and checks the skin
// class asked for each one, a few modes and attach ways, and the order inside a group box.
TEST_F(SkinDispatch, EveryKindOfConsoleControlIsOfferedItsSkinClassAndContainersSkinTheirChildrenFirst) {
    std::map<TControl*, std::string> expected;
    TRadioButton* radio = nullptr;
    TGroupBox* group = nullptr;
    TButton* button = nullptr;
    TCheckBox* check = nullptr;
    TPageControl* pages = nullptr;
    // The tree is a tool bar holding a tool button, a group box holding a radio button, a panel
    // holding a button, and a page control whose tab sheet holds an edit, plus a row of loose
    // controls on the form.
    const auto form = ShowForm([&](TForm& f) {
        f.SetBounds(100, 100, 500, 400);
        auto* toolBar = Put<TToolBar>(f, &f);
        auto* toolButton = Put<TToolButton>(*toolBar, &f);
        group = Put<TGroupBox>(f, &f);
        group->SetBounds(0, 40, 200, 100);
        radio = Put<TRadioButton>(*group, &f);
        auto* panel = Put<TPanel>(f, &f);
        button = Put<TButton>(*panel, &f);
        check = Put<TCheckBox>(f, &f);
        pages = Put<TPageControl>(f, &f);
        pages->SetBounds(200, 40, 200, 150);
        // The sheet is owned by the form and put into the page control through SetPageControl
        // rather than through Put.
        auto* sheet = new TTabSheet(&f);
        sheet->SetPageControl(pages);
        auto* sheetEdit = Put<TEdit>(*sheet, &f);
        // Filled inside the set-up so every pointer exists before the form is shown; the "(none)"
        // entries assert that no request was made at all.
        expected = {{toolBar, "TSkinBox"},        {toolButton, "(none)"},         {group, "TSkinGroupBox"},
                    {radio, "TSkinRadioButton"},  {panel, "TSkinBox"},            {button, "TSkinButton"},
                    {check, "TSkinCheckBox"},     {pages, "TSkinTab"},            {sheet, "TSkinTabSheet"},
                    {sheetEdit, "TSkinEdit"},     {Put<TEdit>(f, &f), "TSkinEdit"}, {Put<TComboBox>(f, &f), "TSkinComBox"},
                    {Put<TMemo>(f, &f), "TSkinScrollbar"}, {Put<TListBox>(f, &f), "TSkinScrollbar"},
                    {Put<TListView>(f, &f), "TSkinListView"}, {Put<TStatusBar>(f, &f), "TSkinStatusBar"},
                    {Put<TLabel>(f, &f), "(none)"}};
    });
    // The control's class name in the message names the failing entry.
    for (const auto& [control, skinClass] : expected)
        EXPECT_EQ(Requests.ClassOf(control), skinClass) << control->ClassName();
    // Mode 2 is the same value the class-test table expects for a page control.
    EXPECT_EQ(Requests.ModeOf(pages), 2) << "a page control's tabs";
    EXPECT_EQ(Requests.AttachOf(group), TSkinAttachWay::ControlInSkinColour);
    EXPECT_EQ(Requests.AttachOf(button), TSkinAttachWay::Control);
    // Place compares first-request positions: the radio button inside must come before its group
    // box.
    EXPECT_LT(Requests.Place(radio), Requests.Place(group)) << "a group box skins its children first";
    // The button family is built: those controls carry their skins.
    for (TControl* control : {static_cast<TControl*>(radio), static_cast<TControl*>(button), static_cast<TControl*>(check)})
        EXPECT_TRUE(AnswersSkinQuery(control)) << control->ClassName();
}

// Checks a line of the skin data whose kind word decides the skin, and shows that a gated kind
// word with its switch off makes no request and skips the class tests.
TEST_F(SkinDispatch, TheKindWordOfALineDecidesAndEndsTheDispatchEvenWhenItsSwitchIsOff) {
    // A line with the kind word nil for TCheckBox makes no request, even though check boxes have a
    // class test of their own.
    TestSkin()->Skin3rd()->Add("TCheckBox=nil");
    // Buttons are off for the first form only; the second form turns them back on.
    Switch(xcButton, false);
    TcxButton* cx = nullptr;
    TBitBtn* bit = nullptr;
    TCheckBox* never = nullptr;
    const auto form = ShowForm([&](TForm& f) {
        cx = Put<TcxButton>(f);
        bit = Put<TBitBtn>(f);
        never = Put<TCheckBox>(f);
    });
    EXPECT_EQ(Requests.ClassOf(cx), "(none)") << "the line's kind needs buttons switched on; no class test runs";
    EXPECT_EQ(Requests.ClassOf(never), "(none)");
    EXPECT_FALSE(AnswersSkinQuery(never));
    EXPECT_EQ(Requests.ClassOf(bit), "(none)") << "buttons are switched off";

    // The second form is shown with ShowForm, so Requests still holds the first form's entries;
    // the new controls are read by their new pointers.
    Switch(xcButton, true);
    TcxButton* dropDown = nullptr;
    const auto second = ShowForm([&](TForm& f) {
        cx = Put<TcxButton>(f);
        dropDown = Put<TcxButton>(f);
        // Kind is set inside the set-up, before the form is shown and dispatched, so the dispatch
        // sees the drop-down kind.
        dropDown->Kind = 1;
        bit = Put<TBitBtn>(f);
    });
    // With buttons on, the same line now gives a bit button skin for the standard kind.
    EXPECT_EQ(Requests.ClassOf(cx), "TSkinBitButton");
    EXPECT_EQ(Requests.ClassOf(dropDown), "TSkinMenuButton");
    EXPECT_EQ(Requests.ClassOf(bit), "TSkinButton") << "no line names it: a button by its class";
    for (TControl* control : {static_cast<TControl*>(cx), static_cast<TControl*>(dropDown), static_cast<TControl*>(bit)})
        EXPECT_TRUE(AnswersSkinQuery(control));
}

// Checks that lines match class names without regard to letter case, and that a line's switch
// stops its kind word from making a request.
TEST_F(SkinDispatch, LinesAreComparedWithoutLetterCaseAndTheirSwitchesGateThem) {
    // The skin data's own line "TRzCheckGroup=CheckGroup" selects the check-group rule.
    TestSkin()->Skin3rd()->Add("TTRACKBAR=TrackBar");
    // Track bars start off so the same line can be checked both gated and ungated.
    Switch(xcTrackBar, false);
    TRzCheckGroup* group = nullptr;
    TCheckBox* plain = nullptr;
    TRzCheckBox* own = nullptr;
    TTrackBar* track = nullptr;
    TRxSpeedButton* speed = nullptr;
    const auto form = ShowForm([&](TForm& f) {
        group = Put<TRzCheckGroup>(f);
        group->SetBounds(0, 0, 200, 100);
        // The plain check box and the library's own check box sit inside the check group, so the
        // order against the group can be compared.
        plain = Put<TCheckBox>(*group);
        own = Put<TRzCheckBox>(*group);
        track = Put<TTrackBar>(f);
        speed = Put<TRxSpeedButton>(f);
    });
    EXPECT_EQ(Requests.ClassOf(plain), "TSkinCheckBox");
    EXPECT_EQ(Requests.ClassOf(own), "TSkinObjImage");
    // Mode 1 is the value the class-test table gives to this check box class as well.
    EXPECT_EQ(Requests.ModeOf(own), 1);
    EXPECT_EQ(Requests.ClassOf(group), "TSkinGroupBox");
    EXPECT_LT(Requests.Place(plain), Requests.Place(group));
    EXPECT_EQ(Requests.ClassOf(track), "(none)") << "track bars are switched off";
    // Still false: with its switch off, nothing reached the track bar.
    EXPECT_FALSE(track->Transparent);
    EXPECT_EQ(Requests.ClassOf(speed), "TSkinSpeedButton");
    EXPECT_TRUE(AnswersSkinQuery(speed)) << "hooked through its WindowProc";

    Switch(xcTrackBar, true);
    // A new form with the switch on; the track bar now gets its skin and its Transparent flag.
    const auto second = ShowForm([&](TForm& f) { track = Put<TTrackBar>(f); });
    EXPECT_EQ(Requests.ClassOf(track), "TSkinTrackBar");
    EXPECT_TRUE(track->Transparent);
}

// Checks that the skin's disable tag stops the tagged control, and the children of a tagged radio
// group, from being skinned.
TEST_F(SkinDispatch, TheDisableTagKeepsAControlAndTheChildrenOfItsGroupUnskinned) {
    // The tag value is read from the skin rather than written out, so the test follows whatever
    // the skin holds.
    const int disable = TestSkin()->DisableTag();
    TRadioGroup* group = nullptr;
    TRadioButton* inGroup = nullptr;
    TButton* tagged = nullptr;
    const auto form = ShowForm([&](TForm& f) {
        group = Put<TRadioGroup>(f, &f);
        group->SetBounds(0, 0, 200, 100);
        // Only the group is tagged; its radio button is not, until the dispatch copies the tag to
        // it, as the next check shows.
        group->SetTag(disable);
        inGroup = Put<TRadioButton>(*group, &f);
        tagged = Put<TButton>(f, &f);
        tagged->SetTag(disable);
    });
    EXPECT_EQ(inGroup->Tag(), disable);
    // None of the three may get a request or answer the skin query.
    for (TControl* control : {static_cast<TControl*>(group), static_cast<TControl*>(inGroup), static_cast<TControl*>(tagged)}) {
        EXPECT_EQ(Requests.ClassOf(control), "(none)") << control->ClassName();
        EXPECT_FALSE(AnswersSkinQuery(control));
    }
}

// Checks the application's hook: a skin it returns is used as it is, and a component that is not a
// skin is ignored so the normal dispatch goes on.
TEST_F(SkinDispatch, TheApplicationMayChooseTheSkinAndAnythingElseItAnswersIsIgnored) {
    std::vector<std::string> asked;
    TComponent* notASkin = nullptr;
    // The hook gets the class name and an out parameter; leaving chosen untouched means the
    // application makes no choice.
    TestSkin()->OnSkinControl = [&](TComponent*, TSkinData*, TControl*, TControl* control, const std::string& name,
                                    TComponent*& chosen) {
        asked.push_back(name);
        // A button skin for a panel, which the dispatch would never choose, so the panel's skin
        // class proves that the application's skin was taken.
        if (name == "TPANEL") chosen = NewSkinButton(control);
        // A plain component owned by the check box is not a skin; the pointer is kept to prove the
        // hook ran.
        if (name == "TCHECKBOX") chosen = notASkin = new TComponent(control);
    };
    TPanel* panel = nullptr;
    TCheckBox* check = nullptr;
    TButton* inPanel = nullptr;
    const auto form = ShowForm([&](TForm& f) {
        panel = Put<TPanel>(f, &f);
        panel->SetBounds(0, 0, 200, 100);
        inPanel = Put<TButton>(*panel, &f);
        check = Put<TCheckBox>(f, &f);
    });
    EXPECT_NE(std::find(asked.begin(), asked.end(), "TCHECKBOX"), asked.end()) << "asked with the upper-cased class";
    // A skin the application supplies goes through no request, so the probe never sees the panel.
    EXPECT_EQ(Requests.ClassOf(panel), "(none)") << "the application's skin is taken as it is";
    // The panel's skin is found through the form's window skin by the panel's window handle.
    TSkinControl* panelSkin = SkinOf(form->Handle())->FindControlByHandle(panel->Handle());
    ASSERT_NE(panelSkin, nullptr);
    EXPECT_EQ(panelSkin->ClassName(), "TSkinButton");
    // The application's skin must appear once in the window skin's list, not once for the hook and
    // again for the dispatch.
    EXPECT_EQ(std::count(SkinOf(form->Handle())->Controls.begin(), SkinOf(form->Handle())->Controls.end(), panelSkin), 1);
    EXPECT_TRUE(AnswersSkinQuery(inPanel)) << "a panel skinned by the application still skins its children";
    EXPECT_EQ(Requests.ClassOf(check), "TSkinCheckBox") << "an answer that is no skin changes nothing";
    EXPECT_NE(notASkin, nullptr);
}

// Checks that turning the skin off removes every control's skin and clears the drawing handlers
// the dispatch put on a tool bar.
TEST_F(SkinDispatch, UnskinningTakesEverySkinAndDrawingHandlerBackFromTheControls) {
    TToolBar* toolBar = nullptr;
    TButton* button = nullptr;
    auto form = ShowForm([&](TForm& f) {
        toolBar = Put<TToolBar>(f, &f);
        Put<TToolButton>(*toolBar, &f);
        button = Put<TButton>(f, &f);
        button->SetTop(40);
    });
    EXPECT_TRUE(AnswersSkinQuery(button));
    // Turning the skin off works through messages, so the queue is pumped before the window skin
    // is checked.
    TestSkin()->SetActive(false);
    PumpMessages(400);
    EXPECT_EQ(SkinOf(form->Handle()), nullptr);
    EXPECT_FALSE(AnswersSkinQuery(button));
    // The handlers convert to false once nothing is bound to them.
    EXPECT_FALSE(toolBar->OnCustomDraw) << "nothing of the freed window skin stays bound";
    EXPECT_FALSE(toolBar->OnCustomDrawButton);
    // A full repaint with all children after unskinning drives every control through painting with
    // the skins gone.
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The skin is switched back on and pumped so later tests start skinned.
    TestSkin()->SetActive(true);
    PumpMessages(400);
}

// ---- every row of the dispatch's tables

// One row: the control it is about, what the dispatch asks for it, and the switch that gates it.
struct TRow {
    // Label printed with every failure of the row.
    std::string What;
    // Builds the row's control on the given form and returns it so its request can be looked up.
    std::function<TControl*(TForm&)> Make;
    std::string Skin;  // "(none)": nothing is asked for
    // Mode and Attach are checked only when Skin is not "(none)".
    int Mode = 0;
    TSkinAttachWay Attach = TSkinAttachWay::Control;
    // Rows with -1 are never part of a switch-off pass, so they are always expected as written.
    int Gate = -1;  // a TSkinControlType; -1 for none
    // Rows marked here are expected unrequested in the pass without the tab image.
    bool TabImage = false;  // also needs the skin's tab image
};

// Builds T on the form with the form as owner.
template <class T>
std::function<TControl*(TForm&)> Plain() {
    return [](TForm& f) { return Put<T>(f, &f); };
}

// Base defaults to a plain windowed control; a row passes another base when the class test also
// depends on the base's type.
template <class Base = TWinControl>
std::function<TControl*(TForm&)> Named(const std::string& name, DWORD extraStyle = 0) {
    return [name, extraStyle](TForm& f) {
        auto* control = new TNamed<Base>(&f, name, extraStyle);
        control->SetParent(&f);
        control->SetBounds(4, 4, 80, 24);
        return static_cast<TControl*>(control);
    };
}

// NumButtons is set before the edit gets its parent and is shown, so the dispatch reads the row's
// value.
std::function<TControl*(TForm&)> DCEdit(const std::string& name, int buttons) {
    return [name, buttons](TForm& f) {
        auto* edit = new TNamed<TDCEdit>(&f, name);
        edit->NumButtons = buttons;
        edit->SetParent(&f);
        edit->SetBounds(4, 4, 80, 24);
        return static_cast<TControl*>(edit);
    };
}

// Every row on one form with every switch on; then, for each switch in turn, every row it
// gates on a form with that switch off (and the tab rows without the skin's tab image).
void SkinDispatchRows(SkinDispatch& test, TRequests& requests, const std::vector<TRow>& rows) {
    // One pass: builds every row on a fresh form, then expects "(none)" for rows the off predicate
    // picks and the row's own expectation for the rest.
    const auto check = [&](const std::function<bool(const TRow&)>& off) {
        std::vector<TControl*> made(rows.size());
        // Dispatched empties Requests, so each pass sees only the requests of its own form.
        const auto form = test.Dispatched([&](TForm& f) {
            for (std::size_t i = 0; i < rows.size(); ++i) made[i] = rows[i].Make(f);
        });
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TRow& row = rows[i];
            if (off(row)) {
                EXPECT_EQ(requests.ClassOf(made[i]), "(none)") << row.What << ", switched off";
                continue;
            }
            EXPECT_EQ(requests.ClassOf(made[i]), row.Skin) << row.What;
            // ModeOf and AttachOf call at() and would throw for a control with no request; a wrong
            // class has already failed above, so its mode and attach way are not compared.
            if (row.Skin == "(none)" || requests.ClassOf(made[i]) != row.Skin) continue;
            EXPECT_EQ(requests.ModeOf(made[i]), row.Mode) << row.What;
            EXPECT_STREQ(AttachName(requests.AttachOf(made[i])), AttachName(row.Attach)) << row.What;
            // Count is read with operator[], which is safe here because this line is reached only
            // for a control that was requested.
            EXPECT_EQ(requests.Count[made[i]], 1) << row.What << " is asked for once";
        }
    };
    // First pass: every switch on and nothing expected to be off.
    check([](const TRow&) { return false; });
    // The set holds each gate once, in ascending order, however many rows share it; the six button
    // rows of the kind-word table make one pass for the button switch.
    std::set<int> gates;
    for (const TRow& row : rows)
        if (row.Gate >= 0) gates.insert(row.Gate);
    for (int gate : gates) {
        SCOPED_TRACE("switch " + std::to_string(gate) + " off");
        // Only one switch is off at a time; it is switched back on before the next pass.
        test.Switch(static_cast<TSkinControlType>(gate), false);
        check([gate](const TRow& row) { return row.Gate == gate; });
        test.Switch(static_cast<TSkinControlType>(gate), true);
    }
    // The trace stays in scope until the function ends, so every failure of the last pass is
    // labelled.
    SCOPED_TRACE("no tab image");
    // The tab image is moved out, which leaves the skin without one, and is moved back after the
    // pass; an EXPECT failure does not return early, so the restore always runs.
    std::unique_ptr<TDataSkinBorder> tabs = std::move(TestSkin()->Objects.Tabs);
    check([](const TRow& row) { return row.TabImage; });
    TestSkin()->Objects.Tabs = std::move(tabs);
}

using Way = TSkinAttachWay;

// One row for each kind word a skin data line can name, built from classes known only by their
// line.
TEST_F(SkinDispatch, EachKindWordAsksForItsSkinWithItsModeAndAttachUnlessItsSwitchIsOff) {
    const std::vector<TRow> rows = {
        {"combobox", Named("TKindCombo"), "TSkinComBox", 0, Way::Control, xcCombo},
        {"edit with a border", Named("TKindEdit", WS_BORDER), "TSkinEdit", 0, Way::Control, xcEdit},
        {"edit without a border", Named("TKindBareEdit"), "(none)"},
        {"radiobutton", Named("TKindRadio"), "TSkinRadioButton", 0, Way::Control, xcRadioButton},
        {"panel", Named("TKindPanel"), "TSkinBox", 0, Way::ControlInSkinColour, xcPanel},
        {"trackbar", Named("TKindTrack"), "TSkinTrackBar", 0, Way::Control, xcTrackBar},
        {"button", Named("TKindButton"), "TSkinButton", 0, Way::Control, xcButton},
        {"datetimepicker", Named("TKindDate"), "TSkinDateTime", 0, Way::Control, xcCombo},
        {"mediaplayer", Named("TKindPlayer"), "TSkinMP", 0, Way::Control, xcButton},
        {"bitbtn", Named("TKindBitBtn"), "TSkinBitButton", 0, Way::Control, xcButton},
        {"pngbitbtn", Named("TKindPngBtn"), "TSkinBitButton", 0, Way::Control, xcButton},
        {"menubtn", Named("TKindMenuBtn"), "TSkinMenuButton", 0, Way::Control, xcButton},
        {"speedbutton",
         [](TForm& f) {
             auto* speed = new TNamedGraphic<TGraphicControl>(&f, "TKindSpeed");
             speed->SetParent(&f);
             speed->SetBounds(4, 4, 24, 24);
             return static_cast<TControl*>(speed);
         },
         "TSkinSpeedButton", 0, Way::Own, xcSpeedButton},
        {"tab", Named("TKindTab"), "TSkinTab", 0, Way::Control, xcTab, true},
        {"progress", Named("TKindProgress"), "TSkinProgress", 0, Way::Control, xcProgress},
        {"scrollbar", Named("TKindScroll"), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"singlescrollbar", Named("TKindSingle"), "TSkinScrollbar", 1, Way::Scrollbars, xcScrollbar},
        {"groupbox", Named("TKindGroup"), "TSkinGroupBox", 0, Way::ControlInSkinColour, xcGroupBox},
        {"advpagecontrol", Named("TKindAdvPage"), "TSkinAdvPage", 4, Way::ControlInSkinColour, xcTab},
        {"checkbox", Named("TKindCheck"), "TSkinCheckBox", 0, Way::Control, xcCheckBox},
        {"nil", Named<TButton>("TKindNil"), "(none)"},
        {"a word of no kind", Named<TButton>("TKindOther"), "(none)"},
        {"a button of no line", Named<TButton>("TKindNoLine"), "TSkinButton", 0, Way::Control, xcButton},
    };
    // SetText replaces all the lines, so only these decide; TearDown restores the skin data's own
    // text. The png line is written in mixed case.
    TestSkin()->Skin3rd()->SetText(
        "TKindCombo=combobox\nTKindEdit=edit\nTKindBareEdit=edit\nTKindRadio=radiobutton\nTKindPanel=panel\n"
        "TKindTrack=trackbar\nTKindButton=button\nTKindDate=datetimepicker\nTKindPlayer=mediaplayer\n"
        "TKindBitBtn=bitbtn\nTKindPngBtn=PngBitBtn\nTKindMenuBtn=menubtn\nTKindSpeed=speedbutton\nTKindTab=tab\n"
        "TKindProgress=progress\nTKindScroll=scrollbar\nTKindSingle=singlescrollbar\nTKindGroup=groupbox\n"
        "TKindAdvPage=advpagecontrol\nTKindCheck=checkbox\nTKindNil=nil\nTKindOther=whatever\n");
    SkinDispatchRows(*this, Requests, rows);

    // The png button reads its picture from another property.
    TControl* png = nullptr;
    // A separate form, checked apart from the table, for the property the png button skin reads
    // its picture from.
    const auto form = Dispatched([&](TForm& f) { png = Named("TKindPngBtn")(f); });
    // The cast gives null unless the skin built for the control's window is a bit button skin, and
    // the ASSERT then stops the test.
    auto* skin = dynamic_cast<TSkinBitButton*>(SkinOf(form->Handle())->FindControlByHandle(static_cast<TWinControl*>(png)->Handle()));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GraphicProperty, "PngImage");
}

// With the lines emptied, only the dispatch's class tests and window styles decide each row.
TEST_F(SkinDispatch, EachClassTestAsksForItsSkinWithItsModeAndAttachUnlessItsSwitchIsOff) {
    TestSkin()->Skin3rd()->SetText("");
    // Returns the tab sheet, not its page control, so the row checks the sheet's request; the page
    // control is also requested but is not checked here.
    const auto inPages = [](TForm& f) {
        auto* pages = Put<TPageControl>(f, &f);
        auto* sheet = new TTabSheet(&f);
        sheet->SetPageControl(pages);
        return static_cast<TControl*>(sheet);
    };
    // A form parented inside the form; its row has no gate, so no switch-off pass expects it
    // unskinned.
    const auto innerForm = [](TForm& f) {
        auto* inner = new TForm(&f);
        inner->SetParent(&f);
        inner->SetBounds(4, 4, 100, 60);
        return static_cast<TControl*>(inner);
    };
    const std::vector<TRow> rows = {
        {"a page control", Plain<TPageControl>(), "TSkinTab", 2, Way::Control, xcTab, true},
        {"TTabSet", Named("TTabSet"), "TSkinTab31", 0, Way::Control, xcTab, true},
        {"a tab sheet", inPages, "TSkinTabSheet", 0, Way::Control, xcTab, true},
        {"TTabbedNotebook", Named("TTabbedNotebook"), "TSkinTab", 0, Way::Control, xcTab, true},
        {"TMvcPanel", Named("TMvcPanel"), "(none)"},
        {"a check box", Plain<TCheckBox>(), "TSkinCheckBox", 0, Way::Control, xcCheckBox},
        {"TUpDown", Named("TUpDown"), "TSkinUpDown", 0, Way::Control, xcSpin},
        {"TSpinButton", Named("TSpinButton"), "TSkinUpDown", 0, Way::Control, xcSpin},
        {"TMediaPlayer", Named("TMediaPlayer"), "TSkinMP", 0, Way::Control, xcButton},
        {"TDBNavigator", Named("TDBNavigator"), "TSkinBox", 0, Way::ControlInSkinColour, xcPanel},
        {"TRzCheckBox", Named("TRzCheckBox"), "TSkinObjImage", 1, Way::ControlInSkinColour, xcCheckBox},
        {"TRzDBCheckBox", Named("TRzDBCheckBox"), "TSkinObjImage", 1, Way::ControlInSkinColour, xcCheckBox},
        {"TRzRadioButton", Named("TRzRadioButton"), "TSkinObjImage", 2, Way::ControlInSkinColour, xcRadioButton},
        {"TRzDBRadioButton", Named("TRzDBRadioButton"), "TSkinObjImage", 2, Way::ControlInSkinColour, xcRadioButton},
        {"TcxCheckBox", Named("TcxCheckBox"), "TSkinObjImage", 3, Way::ControlInSkinColour, xcCheckBox},
        {"TcxDBCheckBox", Named("TcxDBCheckBox"), "TSkinObjImage", 3, Way::ControlInSkinColour, xcCheckBox},
        {"a group box", Plain<TGroupBox>(), "TSkinGroupBox", 0, Way::ControlInSkinColour, xcPanel},
        {"a radio button", Plain<TRadioButton>(), "TSkinRadioButton", 0, Way::Control, xcRadioButton},
        {"a tool bar", Plain<TToolBar>(), "TSkinBox", 0, Way::Control, xcToolbar},
        {"a status bar", Plain<TStatusBar>(), "TSkinStatusBar", 0, Way::Control, xcStatusBar},
        {"TTntComboBox", Named("TTntComboBox"), "TSkinComBox", 0, Way::Control, xcCombo},
        {"a combo box", Plain<TComboBox>(), "TSkinComBox", 0, Way::Control, xcCombo},
        {"TRichEdit", Named("TRichEdit"), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"TwwDBRichEdit", Named("TwwDBRichEdit"), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"TdxDBMemo", Named("TdxDBMemo"), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"a panel", Plain<TPanel>(), "TSkinBox", 0, Way::ControlInSkinColour, xcPanel},
        {"TdxTreeList", Named("TdxTreeList"), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"TdxDBTreeList", Named("TdxDBTreeList"), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"TdxDBGrid", Named("TdxDBGrid"), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"a list view", Plain<TListView>(), "TSkinListView", 0, Way::Scrollbars, xcScrollbar},
        {"a memo", Plain<TMemo>(), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"a list box", Plain<TListBox>(), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"a window with a scroll bar", Named("TScrolledView", WS_VSCROLL), "TSkinScrollbar", 0, Way::Scrollbars, xcScrollbar},
        {"a button", Plain<TButton>(), "TSkinButton", 0, Way::Control, xcButton},
        {"an edit", Plain<TEdit>(), "TSkinEdit", 0, Way::Control, xcEdit},
        {"TDCEdit of one button", DCEdit("TDCEdit", 1), "TSkinComBox", 0, Way::Control, xcCombo},
        {"TDCDBEdit of no button", DCEdit("TDCDBEdit", 0), "TSkinEdit", 0, Way::Handle, xcEdit},
        {"TDCEdit of two buttons", DCEdit("TDCEdit", 2), "(none)"},
        {"a form inside the form", innerForm, "TSkinBox", 0, Way::ControlInSkinColour},
        {"TDBComboBoxEh", Named<TComboBox>("TDBComboBoxEh"), "(none)"},
        {"TfrDesignerPage", Named<TPanel>("TfrDesignerPage"), "(none)"},
        {"TfrPBox", Named<TPanel>("TfrPBox"), "(none)"},
        {"a plain window", Named("TSomething"), "(none)"},
    };
    SkinDispatchRows(*this, Requests, rows);
}

// Checks what the dispatch sets on a tool bar: flat style, its custom-draw handlers, and a draw
// handler on the tool button's menu item and on the items of the bar's menu.
TEST_F(SkinDispatch, ToolBarsAndToolButtonsGetTheSkinsDrawingOfTheirMenus) {
    TToolBar* bar = nullptr;
    TMenuItem* buttonItem = nullptr;
    TMenuItem* barItem = nullptr;
    // The menu items are attached inside the set-up, so they are in place when the dispatch runs.
    const auto form = Dispatched([&](TForm& f) {
        bar = Put<TToolBar>(f, &f);
        auto* button = Put<TToolButton>(*bar, &f);
        buttonItem = new TMenuItem(&f);
        button->SetMenuItem(buttonItem);
        auto* menu = new TMainMenu(&f);
        barItem = new TMenuItem(&f);
        menu->Items()->Add(barItem);
        bar->SetMenu(menu);
    });
    EXPECT_TRUE(bar->Flat());
    EXPECT_TRUE(bar->OnCustomDraw);
    EXPECT_TRUE(bar->OnCustomDrawButton);
    EXPECT_TRUE(buttonItem->OnDrawItem) << "the tool button's menu item";
    EXPECT_TRUE(barItem->OnDrawItem) << "the items of the bar's menu";
}

// Checks that containers pass a windowless child to the dispatch themselves, and in which order
// relative to their own skin.
TEST_F(SkinDispatch, ContainersDispatchTheirChildrenWhichTheTabOrderNeverReaches) {
    // A speed button has no window: it is skinned only when its container dispatches it.
    std::map<std::string, TControl*> children;
    std::map<std::string, TControl*> containers;
    // Sizes the container, puts a speed button in it, and records both under the same name.
    const auto holding = [&](const std::string& name, TWinControl* container) {
        containers[name] = container;
        container->SetBounds(4, 4, 120, 80);
        auto* speed = new TRxSpeedButton(container);
        speed->SetParent(container);
        speed->SetBounds(2, 2, 20, 20);
        children[name] = speed;
    };
    // Lines for the two named containers that get their kind from the skin data.
    TestSkin()->Skin3rd()->Add("TKindScroll=scrollbar");
    TestSkin()->Skin3rd()->Add("TKindContainer=container");
    const auto form = Dispatched([&](TForm& f) {
        // Named builds a plain windowed control, so the cast back to a windowed control is valid.
        for (const char* name : {"TMvcPanel", "TDBNavigator", "TKindScroll", "TKindContainer"})
            holding(name, static_cast<TWinControl*>(Named(name)(f)));
        holding("a group box", Put<TGroupBox>(f, &f));
        holding("a panel", Put<TPanel>(f, &f));
    });
    for (const auto& [name, child] : children) EXPECT_EQ(Requests.ClassOf(child), "TSkinSpeedButton") << name;
    // Group boxes and panels skin their children first; a navigator and a kind of scroll bars
    // after their own skin.
    for (const char* name : {"a group box", "a panel"})
        EXPECT_LT(Requests.Place(children[name]), Requests.Place(containers[name])) << name;
    for (const char* name : {"TDBNavigator", "TKindScroll"})
        EXPECT_GT(Requests.Place(children[name]), Requests.Place(containers[name])) << name;
    // These two containers get no skin of their own, yet their speed buttons are still skinned,
    // per the loop above.
    EXPECT_EQ(Requests.ClassOf(containers["TMvcPanel"]), "(none)");
    EXPECT_EQ(Requests.ClassOf(containers["TKindContainer"]), "(none)");
}

// Checks that children of containers offered again still end with one skin each, and that after
// unskinning they run on their own window procedures.
TEST_F(SkinDispatch, AControlOfferedAgainKeepsItsOneSkinAndIsWholeOnceUnskinned) {
    // Containers that get no skin of their own are offered again in tab order: a check group
    // without group boxes switched on, and a parent of controls with scroll bars.
    Switch(xcGroupBox, false);
    TestSkin()->Skin3rd()->Add("TKindEmbed=embedscrollbar");
    {
        // The inner block ends before TearDown; the form, declared later, is destroyed before the
        // guard.
        const TGuardedHeap guard;
        std::vector<TControl*> children;
        TControl* checks = nullptr;
        TControl* embed = nullptr;
        const auto form = Dispatched([&](TForm& f) {
            checks = Put<TRzCheckGroup>(f, &f);
            checks->SetBounds(0, 0, 200, 100);
            // Put takes the parent as a windowed control, so the check group is cast back from the
            // TControl pointer.
            children.push_back(Put<TCheckBox>(*static_cast<TWinControl*>(checks)));
            children.push_back(Put<TRzCheckBox>(*static_cast<TWinControl*>(checks)));
            embed = Named("TKindEmbed")(f);
            embed->SetBounds(210, 0, 200, 150);
            auto* memo = Put<TMemo>(*static_cast<TWinControl*>(embed));
            memo->SetScrollBars(ssVertical);
            children.push_back(memo);
        });
        TWinSkinForm* skin = SkinOf(form->Handle());
        ASSERT_NE(skin, nullptr);
        for (TControl* child : children) {
            // Exactly one skin in the window skin's list must point at each child, however many
            // times it was offered.
            EXPECT_EQ(std::count_if(skin->Controls.begin(), skin->Controls.end(),
                                    [child](TSkinControl* s) { return s->Control == child; }),
                      1)
                << child->ClassName();
            // One request per child as well.
            EXPECT_EQ(Requests.Count[child], 1) << child->ClassName();
        }
        EXPECT_EQ(Requests.ClassOf(checks), "(none)");
        EXPECT_EQ(Requests.ClassOf(embed), "(none)");

        // Unskinned, each control has its own procedure back: the first message after it goes
        // nowhere near a freed skin.
        TestSkin()->SetActive(false);
        PumpMessages(400);
        ASSERT_EQ(SkinOf(form->Handle()), nullptr);
        for (TControl* child : children) {
            // After the skin is gone, each child must not answer the skin query.
            EXPECT_NE(child->Perform(WM_SKINQUERY), 1) << child->ClassName();
            // A repaint sends messages through whatever procedure each child now has.
            child->Repaint();
        }
        // Switched back on and pumped inside the block, while the guard still lives.
        TestSkin()->SetActive(true);
        PumpMessages(400);
    }
}

// ---- windows no component made

HWND Child(HWND parent, const char* className, DWORD style) {
    // A visible 60 by 20 child at the parent's origin, with no menu or instance; only the class
    // and style vary between children.
    return CreateWindowExA(0, className, "x", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 20, parent, nullptr, nullptr,
                           nullptr);
}

TEST_F(SkinDispatch, RawChildWindowsAreSkinnedByTheirWindowClassAndStyle) {
    // A window no component made, so every skin comes from its window class and style.
    const auto raw = CreateRawWindow("SkinDispatchRaw");
    std::map<HWND, std::string> expected;
    const HWND parent = raw->Handle;
    expected[Child(parent, "BUTTON", BS_PUSHBUTTON)] = "TSkinButton";
    expected[Child(parent, "BUTTON", 8)] = "TSkinButton";
    expected[Child(parent, "BUTTON", BS_AUTOCHECKBOX)] = "TSkinCheckBox";
    expected[Child(parent, "BUTTON", 0xA)] = "TSkinCheckBox";
    expected[Child(parent, "BUTTON", BS_AUTO3STATE)] = "TSkinCheckBox";
    expected[Child(parent, "BUTTON", BS_AUTORADIOBUTTON)] = "TSkinRadioButton";
    expected[Child(parent, "BUTTON", BS_GROUPBOX)] = "(none)";
    expected[Child(parent, "BUTTON", BS_OWNERDRAW)] = "(none)";
    expected[Child(parent, "BUTTON", BS_PUSHBUTTON | BS_BITMAP)] = "(none)";
    expected[Child(parent, "COMBOBOX", CBS_DROPDOWNLIST)] = "TSkinComBox";
    expected[Child(parent, "COMBOBOX", CBS_SIMPLE)] = "(none)";
    expected[Child(parent, "EDIT", 0)] = "TSkinEdit";
    expected[Child(parent, "SysTabControl32", 0)] = "TSkinTab";
    expected[Child(parent, "SysTabControl32", 0x2000)] = "(none)";
    expected[Child(parent, "SysTreeView32", 0)] = "(none)";
    // Two children of the dialog class, each holding an edit; they differ only in WS_TABSTOP.
    const HWND page = Child(parent, "#32770", 0);
    Child(page, "EDIT", 0);
    const HWND control = Child(parent, "#32770", WS_TABSTOP);
    Child(control, "EDIT", 0);

    // Raw windows' skins are owned by the window's skin: they are counted by class here, and the
    // built ones are looked up by their window.
    std::map<std::string, int> requested;
    // Replaces the fixture's probe; TearDown still clears it. Every request for a raw window must
    // attach by handle.
    SkinRequestProbe = [&](const TSkinRequest& request) {
        ++requested[request.SkinClass];
        EXPECT_EQ(request.Attach, TSkinAttachWay::Handle) << request.SkinClass;
    };
    // ASSERT stops the test if the window never becomes skinned, so SkinOf below is not used on a
    // window that has no skin.
    Activate(parent);
    ASSERT_TRUE(WaitSkinned(parent));
    TWinSkinForm* skin = SkinOf(parent);
    // Only the button family is looked up by window; classes outside the two branches, such as the
    // combo box, are checked through the counts alone.
    for (const auto& [window, skinClass] : expected) {
        TSkinControl* found = skin->FindControlByHandle(window);
        if (skinClass == "TSkinButton" || skinClass == "TSkinCheckBox" || skinClass == "TSkinRadioButton") {
            ASSERT_NE(found, nullptr) << skinClass;
            EXPECT_EQ(found->ClassName(), skinClass);
        } else if (skinClass == "(none)") {
            EXPECT_EQ(found, nullptr);
        }
    }
    // The counts must match the children expected to get each class, the two dialog-class children
    // included.
    EXPECT_EQ(requested["TSkinButton"], 2);
    EXPECT_EQ(requested["TSkinCheckBox"], 3);
    EXPECT_EQ(requested["TSkinRadioButton"], 1);
    EXPECT_EQ(requested["TSkinComBox"], 1);
    EXPECT_EQ(requested["TSkinEdit"], 2) << "the edit on the page; the page with WS_TABSTOP is not walked";
    EXPECT_EQ(requested["TSkinTab"], 1);
    EXPECT_EQ(requested["TSkinBoxH"], 1);

    // A size grip made later in the skinned window gets its skin from the window.
    EXPECT_EQ(requested["TSkinSizer"], 0);
    // No messages are pumped before the next check, so the request must be made while the size
    // grip is being created.
    Child(parent, "SCROLLBAR", SBS_SIZEGRIP);
    EXPECT_EQ(requested["TSkinSizer"], 1);
}

}  // namespace
