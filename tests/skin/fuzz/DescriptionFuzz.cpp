// Any description through the loaders' numbers and on into the geometry the painters and the
// window frame compute with them: the first 16 bytes give the sizes of eight pictures (each
// image value names one of them by its entry's name), the rest is the ini text. Every number
// must come out within its range, and every rectangle made from them within 32 bits and within
// what it is cut from.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FrameGeometry.h"
#include "SkinDescription.h"
#include "SkinLimits.h"
#include "SkinObjectRules.h"
#include "SkinValues.h"
#include "WinSkinIni.h"
#include "WindowFrameGeometry.h"
#include "components/SysUtils.h"
#include "components/TStringList.h"

namespace {

// A failed check traps at once, so the fuzzer records the input as a crash.
void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// Each side is picked by a byte taken modulo 16, e.g. byte 19 gives 19 % 16 = 3, which selects 3.
const int PictureSides[16] = {0, 1, 2, 3, 5, 8, 13, 16, 26, 40, 52, 100, 255, 1000, 4095, 4096};

struct TPictures {
    TPictureSize Sizes[8];
    const TQuickIni* Ini = nullptr;

    // Ini must be set before Of is called. Names that differ only in case share a size, since the
    // hash is taken over the lowered name.
    TPictureSize Of(const std::string& section, const std::string& key) const {
        const std::string entry = ImageEntryName(Ini->ReadString(section, key, ""));
        // No image value, or one naming no entry, gives a default-constructed size.
        if (entry.empty()) return TPictureSize{};
        return Sizes[std::hash<std::string>()(LowerCase(entry)) % 8];
    }
};

void CheckMargins(const TSkinObjectNumbers& n, TPictureSize picture) {
    Require(n.LeftWidth >= 0 && n.LeftWidth <= picture.Width && n.RightWidth >= 0 && n.RightWidth <= picture.Width);
    Require(n.TopHeight >= 0 && n.TopHeight <= picture.Height && n.BottomHeight >= 0 && n.BottomHeight <= picture.Height);
    Require(n.Frame >= -1 && n.Frame <= MaxSkinFrameCount);
}

// Edges may coincide, so a piece exactly filling its outer rectangle counts as within.
bool Within(const TPixelRect& inner, const TPixelRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

// What the painters make of an object: each frame of its strip, drawn into targets from none to
// the largest, with its margins, stretched, tiled and in slices.
void DrawEveryWay(const TSkinObjectNumbers& n, TPictureSize picture) {
    // Index 1 and index count test the first and last frame of the strip.
    const int count = KeptFrameCount(n.Frame);
    // The extremes of int push every sum and difference in the painters to the edge of 32 bits.
    const int targets[] = {0, 17, 544, INT_MAX, INT_MIN};
    for (bool vertical : {false, true}) {
        for (int index : {1, count}) {
            const TPixelRect frame = FrameRect(picture.Width, picture.Height, vertical, count, index);
            Require(frame.Left >= 0 && frame.Top >= 0 && frame.Right <= picture.Width && frame.Bottom <= picture.Height);
            for (int width : targets) {
                for (int height : {0, 26, INT_MAX}) {
                    for (bool tile : {false, true}) {
                        for (const TFramePiece& piece : NineGridPieces(frame, width, height, n.Margins(), tile)) {
                            Require(Within(piece.Source, frame));
                            // Only pieces that are not repeated must keep their destination inside
                            // the target.
                            if (!piece.Repeated()) Require(Within(piece.Dest, TPixelRect{0, 0, width, height}));
                            // Walking each copy only in targets up to 64 by 64 keeps the walk
                            // short; an INT_MAX-wide target would have far too many copies.
                            if (width <= 64 && height <= 64) ForEachCopy(piece, [](const TPixelRect& r) { Require(!r.Inverted()); });
                        }
                    }
                    for (const TFramePiece& piece : RepeatedMiddlePieces(frame, width, height, n.LeftWidth, n.RightWidth))
                        Require(Within(piece.Source, frame));
                }
                // A normal strip, a strip at the top end of the int range, and a rectangle
                // spanning the whole range, whose width does not fit in 32 bits.
                for (const TPixelRect& target : {TPixelRect{0, 0, width, 20}, TPixelRect{INT_MAX - 3, 0, INT_MAX, 1},
                                                 TPixelRect{INT_MIN, INT_MIN, width, INT_MAX}})
                    for (const TFramePiece& piece : SlicedPieces(frame, target, n.LeftWidth, n.RightWidth))
                        Require(Within(piece.Source, frame) && Within(piece.Dest, target));
                // The result is unused; the call itself must not trap on a target spanning the
                // full int range.
                CenteredRect(TPixelRect{INT_MIN, 0, INT_MAX, width}, frame.Width(), frame.Height());
            }
        }
    }
}

// The window's frame from the four borders, its client area at the ends of the screen's
// coordinates, and the title buttons placed in windows of every width.
void LayOutWindow(const TFrameBorders& borders, const std::vector<TTitleButtonNumbers>& buttons,
                  const std::vector<TPictureSize>& pictures) {
    Require(borders.Top >= 0 && borders.Top <= MaxSkinTitleHeight);
    for (int side : {borders.Left, borders.Right, borders.Bottom}) Require(side >= 0 && side <= MaxSkinBorderWidth);
    for (int x : {INT_MIN, -1, 0, INT_MAX})
        for (int cx : {INT_MIN, 0, 8, 544, INT_MAX}) {
            const TPixelRect client = ClientInsideFrame(x, x, cx, cx, borders, 19);
            Require(!client.Inverted());
        }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (int width : {INT_MIN, 0, 160, 544, INT_MAX}) {
            TTitleBarLayout layout;
            layout.WindowWidth = width;
            layout.Borders = borders;
            layout.MenuBarHeight = 19;
            // Only width 160 is laid out right to left, so both directions are run.
            layout.RightToLeft = width == 160;
            // pictures[i] belongs to buttons[i]; the two vectors are filled together.
            const TPixelRect box = TitleButtonBox(buttons[i], pictures[i].Width, pictures[i].Height, layout);
            Require(!box.Inverted() && box.Height() <= MaxTitleButtonHeight);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fewer than 16 bytes leave no sizes to read, so the input is skipped.
    if (size < 16) return 0;
    TQuickIni ini;
    ini.LoadFromText(std::string(reinterpret_cast<const char*>(data) + 16, size - 16));
    TPictures pictures;
    pictures.Ini = &ini;
    // Width comes from the even byte of each pair and height from the odd one.
    for (int i = 0; i < 8; ++i) pictures.Sizes[i] = TPictureSize{PictureSides[data[2 * i] % 16], PictureSides[data[2 * i + 1] % 16]};
    const TSkinDescription description(ini, 0x123456);

    TBorderStrip strips[4];
    const char* const borderNames[] = {"Left", "Right", "Top", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        TSkinObjectNumbers border;
        const TPictureSize picture = pictures.Of("Personality", borderNames[i]);
        description.Border(borderNames[i], picture, border);
        CheckMargins(border, picture);
        DrawEveryWay(border, picture);
        // Strips are kept in Left, Right, Top, Bottom order, the order SkinFrameBorders takes them
        // at the end.
        strips[i] = TBorderStrip{picture, border.Frame};
    }

    TStringList sections;
    ini.ReadSections(sections);
    std::vector<TTitleButtonNumbers> buttons;
    std::vector<TPictureSize> buttonPictures;
    // At most MaxTitleButtons buttons are kept, as many as layout receives.
    for (int s = 0; s < sections.Count() && static_cast<int>(buttons.size()) < MaxTitleButtons; ++s) {
        const std::string name = sections.Get(s);
        if (!IsTitleButtonSection(name)) continue;
        const TTitleButtonNumbers button = description.TitleButton(name);
        // A missing Visibility key reads as -1.
        if (!KeepsTitleButton(button.Action, ini.ReadInteger(name, "Visibility", -1))) continue;
        Require(button.Xcoord >= -MaxSkinOffset && button.Xcoord <= MaxSkinOffset);
        Require(button.Ycoord >= -MaxSkinOffset && button.Ycoord <= MaxSkinOffset);
        const TPictureSize picture = pictures.Of(name, "ButtonImage");
        const int frames = TitleButtonFrameCount(description.TitleButtonFrame(name), picture.Width, picture.Height, button.Action);
        // At least one frame is required, so the division below cannot be by zero, e.g. width 100
        // and 4 frames gives 25.
        Require(frames >= 1 && frames <= MaxSkinFrameCount);
        buttons.push_back(button);
        buttonPictures.push_back(TPictureSize{picture.Width / frames, picture.Height});
    }
    LayOutWindow(SkinFrameBorders(strips[0], strips[1], strips[2], strips[3]), buttons, buttonPictures);

    TSkinObjectNumbers object;
    TButtonNumbers marks;
    const TPictureSize buttonPicture = pictures.Of("Buttons", "Bitmap");
    description.Buttons(buttonPicture, object, marks);
    CheckMargins(object, buttonPicture);
    // 4096 / 13 is 315 in integer division.
    Require(MarkFrameCount(marks.CheckButtonFrame, 4096, 4096) <= 4096 / 13);

    TTitleNumbers title;
    // Title writes into the object Buttons filled; its margins are checked only as offsets.
    description.Title("Personality", object, title);
    Require(title.FontHeight >= 0 && title.FontHeight <= MaxSkinFontHeight);
    for (int offset : {object.LeftWidth, object.TopHeight, object.RightWidth, title.TXTBackleft, title.TXTBackRight})
        Require(offset >= -MaxSkinOffset && offset <= MaxSkinOffset);

    // Only the first 24 sections are read.
    for (int s = 0; s < sections.Count() && s < 24; ++s) {
        const std::string name = sections.Get(s);
        // Each reader into an object of its own, as the loaders make them.
        const auto read = [&](const char* key, const std::function<void(TPictureSize, TSkinObjectNumbers&)>& reader) {
            TSkinObjectNumbers numbers;
            const TPictureSize picture = pictures.Of(name, key);
            reader(picture, numbers);
            CheckMargins(numbers, picture);
            DrawEveryWay(numbers, picture);
        };
        // The same Image value feeds both ImageObject and GroupBox, each into a fresh object.
        read("Image", [&](TPictureSize p, TSkinObjectNumbers& n) { description.ImageObject(name, p, n); });
        read("Image", [&](TPictureSize p, TSkinObjectNumbers& n) {
            TBoxLabelNumbers label;
            description.GroupBox(name, p, n, label);
            // Only the left shift's lower bound and the right shift's upper bound are checked.
            Require(label.BackgroundLeftShift >= -MaxSkinOffset && label.BackgroundRightShift <= MaxSkinOffset);
        });
        read("Bitmap", [&](TPictureSize p, TSkinObjectNumbers& n) { description.BitmapObject(name, p, n); });
        read("menuBar", [&](TPictureSize p, TSkinObjectNumbers& n) { description.MenuBar(name, p, n); });
        Require(description.ThumbFrameCount(name) <= MaxSkinFrameCount);
    }
    return 0;
}
