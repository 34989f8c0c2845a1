/*
 * Reads one skin description's numbers into the object records, each public reader calling the
 * private helpers in a fixed pattern. Code passes integers through as read, while Offset,
 * FrameCount and the margins go through the SkinLimits clamps. Tile folds values above 1 into one
 * given value. Margins are clamped against the picture size the caller passes, so that picture
 * must be loaded before its section is read. Colour texts are converted with a fallback colour.
 */
#include "SkinDescription.h"

#include "SkinLimits.h"
#include "WinSkinIni.h"

namespace {

// A missing key reads as empty text, and the fallback colour goes with it into the conversion.
TColor ReadColour(const TQuickIni& ini, const std::string& section, const std::string& key, TColor fallback) {
    return ColourTextToColor(ini.ReadString(section, key, ""), fallback);
}

// A key that is written but left empty counts as not given.
bool HasValue(const TQuickIni& ini, const std::string& section, const std::string& key) {
    return !ini.ReadString(section, key, "").empty();
}

}  // namespace

// A value that is only ever compared (a style, an action, a visibility rule): any number is one.
int TSkinDescription::Code(const std::string& section, const std::string& key, int fallback) const {
    return FIni.ReadInteger(section, key, fallback);
}

int TSkinDescription::Offset(const std::string& section, const std::string& key, int fallback) const {
    return ClampOffset(FIni.ReadInteger(section, key, fallback));
}

int TSkinDescription::FrameCount(const std::string& section, const std::string& key, int fallback) const {
    return ClampFrameCount(FIni.ReadInteger(section, key, fallback));
}

// A tile flag: values above 1 take the given one; the others are compared only.
int TSkinDescription::Tile(const std::string& section, const std::string& key, int fallback, int aboveOne) const {
    const int tile = FIni.ReadInteger(section, key, fallback);
    return tile > 1 ? aboveOne : tile;
}

// Left and right widths are kept within the picture's width, and top and bottom heights within its
// height.
void TSkinDescription::Margins(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const {
    object.LeftWidth = ClampMargin(FIni.ReadInteger(section, "LeftWidth", 0), picture.Width);
    object.RightWidth = ClampMargin(FIni.ReadInteger(section, "RightWidth", 0), picture.Width);
    object.TopHeight = ClampMargin(FIni.ReadInteger(section, "TopHeight", 0), picture.Height);
    object.BottomHeight = ClampMargin(FIni.ReadInteger(section, "BottomHeight", 0), picture.Height);
}

// The first three colours are kept as raw codes, with -1 when not given. The second three are
// colour texts that fall back to the skin's button text colour.
void TSkinDescription::StateColours(const std::string& section, TSkinObjectNumbers& object) const {
    object.NormalColour = Code(section, "NormalColour", -1);
    object.MouseOverColour = Code(section, "MouseOverColour", -1);
    object.PressedColour = Code(section, "PressedColour", -1);
    object.NormalColour2 = ReadColour(FIni, section, "NormalColour2", FButtonText);
    object.MouseOverColour2 = ReadColour(FIni, section, "MouseOverColour2", FButtonText);
    object.PressedColour2 = ReadColour(FIni, section, "PressedColour2", FButtonText);
}

// Fills the same fields as ImageObjectEx, then adds the frame count (0 when not given) after the
// clamp.
void TSkinDescription::ImageObject(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const {
    ImageObjectEx(section, picture, object);
    object.Frame = FrameCount(section, "Frame", 0);
}

void TSkinDescription::ImageObjectEx(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const {
    object.Style = Code(section, "Style", 0);
    Margins(section, picture, object);
    object.Trans = Code(section, "Trans", 0);
    object.Tile = Tile(section, "Tile", 0, 0);
    StateColours(section, object);
}

// Leaves the frame count and state colours untouched, so whatever the record held before stays.
void TSkinDescription::BitmapObject(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const {
    object.Style = Code(section, "Style", 0);
    Margins(section, picture, object);
    object.Trans = Code(section, "Trans", 0);
    object.Tile = Tile(section, "Tile", 0, 1);
}

void TSkinDescription::GroupBox(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object,
                                TBoxLabelNumbers& label) const {
    ImageObjectEx(section, picture, object);
    label.BackgroundAlignment = Code(section, "BackgroundAlignment", 0);
    label.BackgroundLeftShift = Offset(section, "BackgroundLeftShift", 0);
    label.BackgroundRightShift = Offset(section, "BackgroundRightShift", 0);
}

// Writes only the tiling and the two end widths, each 1 when not given; the other fields keep
// their values.
void TSkinDescription::MenuBar(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const {
    object.Tile = Tile(section, "TileMenu", 1, 1);
    object.LeftWidth = ClampMargin(FIni.ReadInteger(section, "TileLeftMenu", 1), picture.Width);
    object.RightWidth = ClampMargin(FIni.ReadInteger(section, "TileRightMenu", 1), picture.Width);
}

// Example: name "Left" reads LeftTopHeight and LeftBotHeight as top and bottom margins within the
// picture's height and zeroes the left and right widths. Name "Top" reads TopTopHeight and
// TopBotHeight as left and right widths within its width. Frame, stretch and transparency all
// default to 1.
void TSkinDescription::Border(const std::string& name, TPictureSize picture, TSkinObjectNumbers& object) const {
    const char* const section = "Personality";
    const int first = FIni.ReadInteger(section, name + "TopHeight", 0);
    const int last = FIni.ReadInteger(section, name + "BotHeight", 0);
    const bool side = name == "Left" || name == "Right";
    object.TopHeight = side ? ClampMargin(first, picture.Height) : 0;
    object.BottomHeight = side ? ClampMargin(last, picture.Height) : 0;
    object.LeftWidth = side ? 0 : ClampMargin(first, picture.Width);
    object.RightWidth = side ? 0 : ClampMargin(last, picture.Width);
    object.Frame = FrameCount(section, name + "Frame", 1);
    object.Tile = Tile(section, name + "Stretch", 1, 1);
    object.Trans = Code(section, name + "Trans", 1);
}

// The Has flags record whether each second colour was written at all, since StateColours has
// already put the fallback into the colour fields either way.
void TSkinDescription::Buttons(TPictureSize picture, TSkinObjectNumbers& object, TButtonNumbers& marks) const {
    const char* const section = "Buttons";
    Margins(section, picture, object);
    object.Trans = Code(section, "Trans", 0);
    object.Tile = Tile(section, "Tile", 0, 0);
    StateColours(section, object);
    marks.RadioButtonFrame = FrameCount(section, "RadioButtonFrame", 0);
    marks.CheckButtonFrame = FrameCount(section, "CheckButtonFrame", 0);
    marks.HasNormalColour2 = HasValue(FIni, section, "NormalColour2");
    marks.HasMouseOverColour2 = HasValue(FIni, section, "MouseOverColour2");
    marks.HasPressedColour2 = HasValue(FIni, section, "PressedColour2");
}

// The margin fields carry the text's horizontal shift, vertical shift and right clip here rather
// than border sizes, and the bottom one is always 0.
void TSkinDescription::Title(const std::string& section, TSkinObjectNumbers& object, TTitleNumbers& title) const {
    object.LeftWidth = Offset(section, "TextShift", 0);
    object.TopHeight = Offset(section, "TextShiftVert", 0);
    object.RightWidth = Offset(section, "TextRightClip", 0);
    object.BottomHeight = 0;
    title.TextAlignment = Code(section, "TextAlignment", 0);
    title.Textbackground = Code(section, "Textbackground", 0);
    // The font height comes from the "Fonts" section whatever section is passed, 14 when not
    // given.
    title.FontHeight = ClampFontHeight(FIni.ReadInteger("Fonts", "FontHeight", 14));
    title.TXTBackleft = Offset(section, "TXTBackleft", 0);
    title.TXTBackRight = Offset(section, "TXTBackRight", 0);
    // A skin without title text colours leaves them to the system, also after one that had them.
    const auto readTriple = [&](const std::string& name, TColor& colour) {
        colour = clNone;
        ColourFromChannels(FIni.ReadInteger(section, name + "R", -1), FIni.ReadInteger(section, name + "G", -1),
                           FIni.ReadInteger(section, name + "B", -1), colour);
    };
    readTriple("ActiveText", title.ActiveText);
    readTriple("InActiveText", title.InActiveText);
}

TTitleButtonNumbers TSkinDescription::TitleButton(const std::string& section) const {
    TTitleButtonNumbers button;
    button.Action = Code(section, "Action", 0);
    button.Align = Code(section, "Align", 0);
    button.Xcoord = Offset(section, "Xcoord", 0);
    button.Ycoord = Offset(section, "Ycoord", 0);
    button.Visibility = Code(section, "Visibility", 0);
    // A button whose Action is -1 takes -1 as its Visibility1 default, and any other button takes
    // 0.
    button.Visibility1 = Code(section, "Visibility1", button.Action == -1 ? -1 : 0);
    button.CombineOp = Code(section, "CombineOp", -1);
    return button;
}

// The key is the lower-case "frame", and 0 is returned when it is missing.
int TSkinDescription::TitleButtonFrame(const std::string& section) const { return FrameCount(section, "frame", 0); }

// The given count passes through the frame-count clamp.
int TSkinDescription::ThumbFrameCount(const std::string& section) const { return FrameCount(section, "FrameCount", 3); }
