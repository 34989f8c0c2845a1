// Reading a skin description into the skin objects: every section and key with its default and
// its limits, in the order the objects depend on each other.
#include "WinSkinData.h"

#include <algorithm>

#include "ImgUtil.h"
#include "SkinDescription.h"
#include "SkinObjectRules.h"
#include "SkinRead.h"
#include "SkinValues.h"
#include "WinSkinIni.h"
#include "components/BitmapFile.h"
#include "components/Graphics.h"
#include "components/SysUtils.h"
#include "components/TCanvas.h"

namespace {

// Section of the skin description that holds each border picture under the border's own name, and
// also the title's TextBack and the menu bar's "menuBar" key.
const char* const Personality = "Personality";
// The looks of the combo button: normal, pressed, disabled, hot.
constexpr int ComboButtonFrames = 4;

// A picture of 24 bits a pixel, as the copies made from the skin's pictures are.
std::size_t Bytes24(int width, int height) {
    // Each row of 24-bit pixels takes width × 3 bytes, rounded up to a multiple of 4, and negative
    // sizes count as zero. For example, 10 × 5 gives 30 bytes, rounded to 32, times 5 rows, which
    // is 160.
    return ((static_cast<std::size_t>(std::max(width, 0)) * 3 + 3) & ~std::size_t{3}) * static_cast<std::size_t>(std::max(height, 0));
}

// The part of the strip from column `left`, `width` wide, as a picture of its own.
void CopyColumns(TBitmap& source, int left, int width, TBitmap& target) {
    // The format is set before the size so that the target is allocated at 24 bits. Its height
    // always follows the source.
    target.SetPixelFormat(pf24bit);
    target.SetSize(width, source.Height());
    // Copies `width` columns starting at column `left` of the source to column 0 of the target, at
    // full height.
    BitBlt(target.Canvas()->Handle(), 0, 0, width, source.Height(), source.Canvas()->Handle(), left, 0, SRCCOPY);
}

}  // namespace

void TSkinData::ReadSkinIni() {
    // The section names are gathered first because ReadColours and ReadTitleButtons walk
    // FSections. They are cleared again at the end, since they are only needed while reading.
    TStringList sections;
    FIni->ReadSections(sections);
    FSections.clear();
    for (int i = 0; i < sections.Count(); ++i) FSections.push_back(sections.Get(i));
    // A missing key leaves the skin name empty.
    FSkinName = FIni->ReadString("TitlebarSkin", "SkinName", "");

    ReadBorders();
    ReadColours();
    ReadTitleButtons();
    ReadButtons();
    ReadTitle(*Objects.Title, Personality);

    // The progress bar's picture is under the key "Bitmap", not "Image".
    ReadBitmapObject(Objects.Progress, "Progress");
    ReadImageObject(Objects.ProgressChunk, "Progress.Chunk");
    ReadMenuBar(Objects.MenuBar, Personality);
    ReadImageObject(Objects.GroupBoxEdge, "GroupBoxEdge");
    ReadGroupBox(Objects.GroupBox, "GroupBox");
    ReadImageObjectEx(Objects.Tabs, "Tabs", "Border");
    ReadImageObject(Objects.StatusBarEdges, "StatusBarEdges");
    ReadImageObject(Objects.TabPane, "Tab.Pane");
    // Only the four border widths are clamped; a value of 6 becomes 4, while 4 or less is kept.
    // Nothing happens when the section has no picture.
    if (TDataSkinObject* pane = Objects.TabPane.get()) {
        // The pane's borders are drawn inside the page: wider ones would cover its controls.
        for (int* margin : {&pane->LeftWidth, &pane->TopHeight, &pane->RightWidth, &pane->BottomHeight})
            if (*margin > 4) *margin = 4;
    }
    ReadImageObject(Objects.ToolBars, "ToolBars");
    // Whatever picture the extra key loads into Image2 is replaced below by the mirrored copy
    // whenever the button has an image.
    ReadImageObjectEx(Objects.ComboButton, "ComboButton", "****");
    ReadImageObject(Objects.SunkEdge, "SunkEdge");
    if (TDataSkinBorder* combo = Objects.ComboButton.get(); combo && combo->HasImage()) {
        // The button as it stands on the left of a right-to-left combo box; each look turned
        // where it stands, so that frame n is still look n.
        ChargePictureBytes(Bytes24(combo->Image.Width(), combo->Image.Height()));
        combo->Image2.Assign(&combo->Image);
        combo->Image2.SetPixelFormat(pf24bit);
        // Each of the four frames is mirrored within its own quarter of the strip, so the order of
        // the frames stays the same.
        MirrorFrames(&combo->Image2, ComboButtonFrames);
    }

    ReadImageObject(Objects.ExtraImages, "ExtraImages");
    ReadImageObject(Objects.Headerbar, "Headerbar");
    ReadImageObject(Objects.MenuItem, "MenuItem");
    ReadImageObject(Objects.MenuBackground, "MenuBackground");
    ReadImageObject(Objects.Scrollbar, "Scrollbar");
    ReadImageObject(Objects.HorzScroll, "HorzScroll");
    ReadImageObject(Objects.VertScroll, "VertScroll");
    ReadImageObject(Objects.HorzScrollThumb, "HorzScrollThumb");
    ReadImageObject(Objects.VertScrollThumb, "VertScrollThumb");
    ReadImageObject(Objects.ThumbHorz, "Trackbar.ThumbHorz");
    ReadImageObject(Objects.ThumbVert, "Trackbar.ThumbVert");
    ReadImageObject(Objects.ThumbLeft, "Trackbar.ThumbLeft");
    ReadImageObject(Objects.ThumbRight, "Trackbar.ThumbRight");
    ReadImageObject(Objects.ThumbUp, "Trackbar.ThumbUp");
    ReadImageObject(Objects.ThumbDown, "Trackbar.ThumbDown");
    ReadImageObjectEx(Objects.UpDownHorz, "UpDown.Horz", "GlyphImage");
    ReadImageObjectEx(Objects.UpDownVert, "UpDown.Vert", "GlyphImage");
    ReadImageObject(Objects.Track, "Track");
    // The vertical channel's section name is upper case, and the same name is used for the
    // resource fallback below.
    ReadImageObject(Objects.TrackVert, "TRACKVERT");
    // Only a missing section leads to the built-in resource; a section whose picture fails to load
    // keeps its object.
    if (!Objects.Track) ReadTrackFallback(Objects.Track, "TRACK");
    if (!Objects.TrackVert) ReadTrackFallback(Objects.TrackVert, "TRACKVERT");

    // The fixed frame counts must be in place before the builders run, and the pass that follows
    // brings every object's count, including those just set, through KeptFrameCount.
    FixFrameCounts();
    BuildComboButton();
    BuildComboArrow();
    BuildToolbarBackground();
    for (TDataSkinObject* object : Objects.All()) object->Frame = KeptFrameCount(object->Frame);

    // The background is sampled only after all pictures are loaded.
    FSampledBackground = SampleBackground();
    // The old brush is deleted first, so reading a skin again does not leave a second GDI brush
    // behind.
    if (FFaceBrush) DeleteObject(FFaceBrush);
    FFaceBrush = CreateSolidBrush(ColorToRGB(FColours.ButtonFace));

    FSections.clear();
    // The skin now counts as loaded for the manager, which skips data whose SkinEmpty is set.
    FSkinEmpty = false;
}

// ---- values -----------------------------------------------------------------------------------

void TSkinData::LoadBitmap(TBitmap& bitmap, const std::string& value) {
    // The bitmap is cleared first, so every early return below leaves it empty rather than holding
    // the previous picture.
    bitmap.Assign(nullptr);
    const std::string entry = ImageEntryName(value);
    // Without an entry name or a reader, the bitmap stays empty.
    if (entry.empty() || !FReader) return;
    FReader->ExtractFile(entry, *FEntry);
    // A damaged entry is no picture, as a missing one is; so is a picture too large to paint
    // with, known from its header before its pixels take any memory.
    TBitmapFileLayout layout;
    const auto size = static_cast<std::size_t>(FEntry->Size());
    // The header is checked in the extracted bytes. An empty or unreadable entry stops here,
    // before any pixels are loaded.
    if (size == 0 || !ReadBitmapFileLayout(FEntry->Memory(), size, layout)) return;
    if (!IsSkinPictureSize(layout.Width, layout.Height)) return;
    // The pixel bytes named by the header are charged before loading, so a picture is counted even
    // if TryLoadFromStream then fails.
    ChargePictureBytes(layout.PixelSize);
    bitmap.TryLoadFromStream(*FEntry);
}

void TSkinData::ReadImage(TBitmap& bitmap, const std::string& section, const std::string& key) {
    // A missing key reads as an empty string and goes through the same path as a written value.
    LoadBitmap(bitmap, FIni->ReadString(section, key, ""));
}

namespace {

bool HasValue(const TQuickIni& ini, const std::string& section, const std::string& key) {
    // A key that is present but empty counts as absent, so the object is not created.
    return !ini.ReadString(section, key, "").empty();
}

TColor ReadColour(const TQuickIni& ini, const std::string& section, const std::string& key, TColor fallback) {
    // An absent key reaches ColourTextToColor as an empty text, together with the fallback.
    return ColourTextToColor(ini.ReadString(section, key, ""), fallback);
}

TPictureSize SizeOf(const TBitmap& picture) { return TPictureSize{picture.Width(), picture.Height()}; }

}  // namespace

// A new description is built on each call from the ini and the ButtonText colour read so far.
TSkinDescription TSkinData::Description() const { return TSkinDescription(*FIni, FColours.ButtonText); }

// ---- the object readers: the picture first, then the numbers kept within it ------------------

void TSkinData::ReadImageObject(std::unique_ptr<TDataSkinObject>& slot, const std::string& section) {
    // The slot is emptied first, so a section without an "Image" key leaves it null. The object
    // only reaches the slot once its numbers are read, with the picture's size as their limits.
    slot.reset();
    if (!HasValue(*FIni, section, "Image")) return;
    auto object = std::make_unique<TDataSkinObject>(section);
    ReadImage(object->Image, section, "Image");
    Description().ImageObject(section, SizeOf(object->Image), *object);
    slot = std::move(object);
}

void TSkinData::ReadImageObjectEx(std::unique_ptr<TDataSkinBorder>& slot, const std::string& section,
                                  const std::string& extraKey) {
    slot.reset();
    if (!HasValue(*FIni, section, "Image")) return;
    auto object = std::make_unique<TDataSkinBorder>(section);
    ReadImage(object->Image, section, "Image");
    // The second picture is loaded from `extraKey`, but only the main picture's size is passed as
    // the limit.
    ReadImage(object->Image2, section, extraKey);
    Description().ImageObjectEx(section, SizeOf(object->Image), *object);
    slot = std::move(object);
}

void TSkinData::ReadBitmapObject(std::unique_ptr<TDataSkinBorder>& slot, const std::string& section) {
    slot.reset();
    if (!HasValue(*FIni, section, "Bitmap")) return;
    auto object = std::make_unique<TDataSkinBorder>(section);
    ReadImage(object->Image, section, "Bitmap");
    // The same pattern as ReadImageObject, keyed on "Bitmap".
    Description().BitmapObject(section, SizeOf(object->Image), *object);
    slot = std::move(object);
}

void TSkinData::ReadGroupBox(std::unique_ptr<TDataSkinBoxLabel>& slot, const std::string& section) {
    slot.reset();
    if (!HasValue(*FIni, section, "Image")) return;
    auto object = std::make_unique<TDataSkinBoxLabel>(section);
    ReadImage(object->Image, section, "Image");
    // The group box object is passed twice, filling both sets of numbers it carries.
    Description().GroupBox(section, SizeOf(object->Image), *object, *object);
    slot = std::move(object);
}

void TSkinData::ReadMenuBar(std::unique_ptr<TDataSkinObject>& slot, const std::string& section) {
    slot.reset();
    // The menu bar is present only when the section has a non-empty "menuBar" key.
    if (!HasValue(*FIni, section, "menuBar")) return;
    auto object = std::make_unique<TDataSkinObject>(section);
    ReadImage(object->Image, section, "menuBar");
    Description().MenuBar(section, SizeOf(object->Image), *object);
    slot = std::move(object);
}

void TSkinData::ReadBorders() {
    // The border objects already exist and are dereferenced without a check. Each keeps its object
    // even when its picture is missing.
    for (const auto& slot : Objects.Borders) {
        TDataSkinBorder& border = *slot;
        ReadImage(border.Image, Personality, border.Name);
        Description().Border(border.Name, SizeOf(border.Image), border);
    }
}

void TSkinData::ReadColours() {
    const char* const section = "Colours";
    TSkinColours& c = FColours;
    const auto read = [&](const char* key, TColor fallback) { return ReadColour(*FIni, section, key, fallback); };
    c.WindowText = read("WindowText", clWindowText);
    c.ButtonFace = read("ButtonFace", clBtnFace);
    c.Scrollbar = read("Scrollbar", clScrollBar);
    c.HilightText = read("HilightText", clHighlightText);
    c.Hilight = read("Hilight", clHighlight);
    // The menu bar defaults to the button face just read, so it must follow that line.
    c.Menubar = read("Menubar", c.ButtonFace);
    c.Menu = read("Menu", clMenu);
    c.MenuText = read("MenuText", clMenuText);
    c.ButtonText = read("ButtonText", clBtnText);
    c.ButtonHilight = read("ButtonHilight", clBtnHighlight);
    c.Buttonlight = read("Buttonlight", clBtnHighlight);
    c.ButtonShadow = read("ButtonShadow", clBtnShadow);
    c.ButtonDkShadow = read("ButtonDkShadow", cl3DDkShadow);
    c.MenuBarText = read("MenuBarText", clMenuText);
    c.TitleTextActive = read("TitleTextActive", clCaptionText);
    c.TitleTextNoActive = read("TitleTextNoActive", clInactiveCaptionText);

    // The table collects sections whose upper-cased name starts with "COLOUR", apart from
    // "COLOURS" itself, in section order. "Colour3" is kept, while "Colours" and "Colou" are not.
    FColourTable.clear();
    for (const std::string& name : FSections) {
        const std::string upper = UpperCase(name);
        if (upper.compare(0, 6, "COLOUR") == 0 && upper != "COLOURS")
            FColourTable.push_back(ReadColour(*FIni, name, "color", clWindowText));
    }
    // The number of custom colours is fixed by FCustomColours. They are read as Color0, Color1 and
    // so on, with white as the default.
    for (std::size_t i = 0; i < FCustomColours.size(); ++i)
        FCustomColours[i] = ReadColour(*FIni, "Customcolors", "Color" + IntToStr(static_cast<int>(i)), clWhite);
}

void TSkinData::ReadTitleButtons() {
    Objects.TitleButtons.clear();
    for (const std::string& name : FSections) {
        // The limit is checked before each section, so at most MaxTitleButtons come from the skin.
        // The three MDI buttons below are added beyond it.
        if (Objects.TitleButtons.size() == static_cast<std::size_t>(MaxTitleButtons)) break;
        if (!IsTitleButtonSection(name)) continue;
        const int action = FIni->ReadInteger(name, "Action", 0);
        // A button whose section has no Visibility key is judged with -1.
        if (!KeepsTitleButton(action, FIni->ReadInteger(name, "Visibility", -1))) continue;

        auto button = std::make_unique<TDataSkinSysButton>(UpperCase(name));
        // The numbers the description reads are assigned through the TTitleButtonNumbers base of
        // the button.
        static_cast<TTitleButtonNumbers&>(*button) = Description().TitleButton(name);
        const int frame = Description().TitleButtonFrame(name);
        ReadImage(button->Image, name, "ButtonImage");
        // The frame count depends on the written frame value, the picture's size and the action.
        // Some combinations then drop the picture altogether.
        button->Frame = TitleButtonFrameCount(frame, button->Image.Width(), button->Image.Height(), action);
        if (TitleButtonLosesImage(frame, action)) button->Image.Assign(nullptr);
        Objects.TitleButtons.push_back(std::move(button));
    }

    // The minimise, restore and close buttons of a maximised MDI child, in its frame's menu bar.
    const std::size_t firstMdi = Objects.TitleButtons.size();
    // These three always follow the skin's own buttons, with fixed numbers and four frames each.
    // Their position from firstMdi is what lets ReadMDIControls find them.
    for (int action : {7, 8, 9}) {
        auto button = std::make_unique<TDataSkinSysButton>("MDICONTROLS");
        button->Action = action;
        button->Align = 100;
        button->Visibility = 100;
        button->Visibility1 = 100;
        button->Frame = 4;
        Objects.TitleButtons.push_back(std::move(button));
    }
    ReadMDIControls(firstMdi);
}

// One strip of 12 frames: the three MDI buttons, four looks each.
void TSkinData::ReadMDIControls(std::size_t firstIndex) {
    TBitmap strip;
    ReadImage(strip, "MDICONTROLS", "Image");
    // Without the strip, the three buttons keep no picture.
    if (strip.Empty()) return;
    // A strip 192 wide gives a unit of 16. Button 0 takes columns 0–63, button 1 takes 64–127 and
    // button 2 takes 128–191. Any columns left over when the width is not a multiple of 12 are
    // unused.
    const int unit = strip.Width() / 12;
    for (int i = 0; i < 3; ++i) {
        TDataSkinSysButton& button = *Objects.TitleButtons[firstIndex + static_cast<std::size_t>(i)];
        ChargePictureBytes(Bytes24(4 * unit, strip.Height()));
        CopyColumns(strip, 4 * i * unit, 4 * unit, button.Image);
        // With a unit of 16, the buttons get Xcoord values of 60, 40 and 20.
        button.Xcoord = (unit + 4) * (3 - i);
    }
}

void TSkinData::ReadButtons() {
    const char* const section = "Buttons";
    // The button object already exists. Its three pictures are read before the description
    // receives the main picture's size.
    TDataSkinButton& button = *Objects.Button;
    ReadImage(button.Image, section, "Bitmap");
    ReadImage(button.CheckButton, section, "CheckButton");
    ReadImage(button.RadioButton, section, "RadioButton");
    Description().Buttons(SizeOf(button.Image), button, button);
}

void TSkinData::ReadTitle(TDataSkinTitle& title, const std::string& section) {
    ReadImage(title.Image, section, "TextBack");
    Description().Title(section, title, title);
}

// The program's own channel of a track bar, for skins that have none.
void TSkinData::ReadTrackFallback(std::unique_ptr<TDataSkinObject>& slot, const std::string& name) {
    auto object = std::make_unique<TDataSkinObject>(name);
    try {
        // The picture comes from a resource of the same name in the executable. If it cannot be
        // loaded, the picture is left empty and the object is still stored with fixed margins of
        // 3, Tile 0 and one frame.
        object->Image.LoadFromResourceName(GetModuleHandleA(nullptr), name);
    } catch (const Exception&) {
        object->Image.Assign(nullptr);
    }
    object->LeftWidth = object->TopHeight = object->RightWidth = object->BottomHeight = 3;
    object->Tile = 0;
    object->Frame = 1;
    slot = std::move(object);
}

// Most painters know how many looks their strip has; the description gives the count only for
// the strips whose length varies.
void TSkinData::FixFrameCounts() {
    TSkinObjects& o = Objects;
    const auto set = [](TDataSkinObject* object, int frames) {
        // Objects that were not read are skipped.
        if (object) object->Frame = frames;
    };
    set(o.Title.get(), 2);
    set(o.Button.get(), 5);
    set(o.Tabs.get(), 5);
    set(o.UpDownHorz.get(), 8);
    set(o.UpDownVert.get(), 8);
    set(o.SunkEdge.get(), 4);
    set(o.ExtraImages.get(), 5);
    set(o.ComboButton.get(), ComboButtonFrames);
    set(o.GroupBoxEdge.get(), 2);
    set(o.ToolBars.get(), 5);
    // A progress bar with a non-zero Style has one frame; otherwise it has two.
    if (o.Progress) o.Progress->Frame = o.Progress->Style != 0 ? 1 : 2;
    set(o.GroupBox.get(), 1);
    set(o.StatusBarEdges.get(), 3);
    set(o.TabPane.get(), 1);
    // A header bar keeps a non-zero count from the description and otherwise gets 5.
    if (o.Headerbar && o.Headerbar->Frame == 0) o.Headerbar->Frame = 5;
    set(o.MenuBar.get(), 2);
    set(o.MenuItem.get(), 5);
    set(o.MenuBackground.get(), 1);
    set(o.Scrollbar.get(), 23);
    set(o.HorzScroll.get(), 4);
    set(o.VertScroll.get(), 4);
    // The scroll thumbs are the only objects whose count the description gives, looked up by
    // section name.
    for (TDataSkinObject* thumb : {o.HorzScrollThumb.get(), o.VertScrollThumb.get()})
        if (thumb) thumb->Frame = Description().ThumbFrameCount(thumb->Name);
    for (TDataSkinObject* thumb : {o.ThumbHorz.get(), o.ThumbVert.get(), o.ThumbLeft.get(), o.ThumbRight.get(),
                                   o.ThumbUp.get(), o.ThumbDown.get()})
        set(thumb, 5);

    TDataSkinButton& button = *o.Button;
    // The radio and check marks get their counts from the written value and the size of their own
    // pictures.
    button.RadioButtonFrame =
        MarkFrameCount(button.RadioButtonFrame, button.RadioButton.Width(), button.RadioButton.Height());
    button.CheckButtonFrame =
        MarkFrameCount(button.CheckButtonFrame, button.CheckButton.Width(), button.CheckButton.Height());
}
