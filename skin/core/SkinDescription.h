#pragma once
// The numbers of a skin description read section by section, each kept in its range as it is
// read (SkinLimits.h), with the defaults and rules of each kind of object. The pictures are the
// caller's: it loads the picture a section names first and says how large it came out, so that
// the margins can be kept within it.
#include <string>

#include "SkinObjectNumbers.h"

class TQuickIni;

// The size of a loaded picture; 0 x 0 for none.
struct TPictureSize {
    int Width = 0;
    int Height = 0;
};

class TSkinDescription {
public:
    // State texts default to buttonText, the skin's own button text colour once it is read.
    TSkinDescription(const TQuickIni& ini, TColor buttonText) : FIni(ini), FButtonText(buttonText) {}

    // An image object ("Image"): style, margins, frame count, transparency, tiling (above 1
    // reads as 0) and state colours.
    void ImageObject(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const;
    // The same without a frame count: an object with a second picture.
    void ImageObjectEx(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const;
    // A bitmap object ("Bitmap"): style, margins, transparency, tiling (above 1 reads as 1).
    void BitmapObject(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const;
    void GroupBox(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object, TBoxLabelNumbers& label) const;
    // The menu bar ("menuBar" of the section): its tiling and the widths of its end pieces.
    void MenuBar(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const;
    // A border of the window ("Left", "Right", "Top", "Bottom" of "Personality"). The side borders
    // run down the window and keep their end pieces' heights as top and bottom margins, the top
    // and bottom borders run across and keep them as left and right margins.
    void Border(const std::string& name, TPictureSize picture, TSkinObjectNumbers& object) const;
    // The push buttons ("Buttons"); the check and radio marks' frame counts as given.
    void Buttons(TPictureSize picture, TSkinObjectNumbers& object, TButtonNumbers& marks) const;
    // The title text's place, font and colours (section "Personality", the font from "Fonts").
    void Title(const std::string& section, TSkinObjectNumbers& object, TTitleNumbers& title) const;
    // A title-bar button's place and rules; its frame count as given (0: work it out).
    TTitleButtonNumbers TitleButton(const std::string& section) const;
    int TitleButtonFrame(const std::string& section) const;
    // The frame count of a scroll-bar thumb ("FrameCount", 3 when not given).
    int ThumbFrameCount(const std::string& section) const;

private:
    int Code(const std::string& section, const std::string& key, int fallback) const;
    int Offset(const std::string& section, const std::string& key, int fallback) const;
    int FrameCount(const std::string& section, const std::string& key, int fallback) const;
    int Tile(const std::string& section, const std::string& key, int fallback, int aboveOne) const;
    void Margins(const std::string& section, TPictureSize picture, TSkinObjectNumbers& object) const;
    void StateColours(const std::string& section, TSkinObjectNumbers& object) const;

    const TQuickIni& FIni;
    TColor FButtonText;
};
