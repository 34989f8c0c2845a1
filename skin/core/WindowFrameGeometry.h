#pragma once
// Where a skinned window's frame puts things: the widths of its borders and the height of its
// title bar from the skin's border pictures, its client area inside them, and the boxes of its
// title-bar buttons. Any numbers give places that fit in 32 bits.
#include "FrameGeometry.h"
#include "SkinDescription.h"
#include "SkinObjectNumbers.h"

// The most a skinned frame takes: a title bar as high as a few system captions, borders as wide
// as a few system frames. A taller title picture is drawn squeezed into it, never over the
// screen.
constexpr int MaxSkinTitleHeight = 96;
constexpr int MaxSkinBorderWidth = 48;
// The largest title-bar button box; a larger picture is drawn squeezed into it.
constexpr int MaxTitleButtonWidth = 256;
constexpr int MaxTitleButtonHeight = MaxSkinTitleHeight;

// Left and right border widths, title bar height and bottom border height.
struct TFrameBorders {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// A border picture and the frame count of its strip.
struct TBorderStrip {
    TPictureSize Size;
    int Frames = 1;
};

// The side borders are as wide as a frame of their pictures (frames side by side), the title bar
// and the bottom border as high as a frame of theirs (frames stacked); each within its most.
TFrameBorders SkinFrameBorders(const TBorderStrip& left, const TBorderStrip& right, const TBorderStrip& top,
                               const TBorderStrip& bottom);

// The client area of a window at (x, y), cx x cy, inside the borders and under the menu bar;
// a window smaller than its frame has an empty one at the frame's inner corner, never an
// inverted one.
TPixelRect ClientInsideFrame(int x, int y, int cx, int cy, const TFrameBorders& borders, int menuBarHeight);

// What a title-bar button's box is placed against.
struct TTitleBarLayout {
    int WindowWidth = 0;
    TFrameBorders Borders;
    int MenuBarHeight = 0;
    int MenuBarMargin = 0;  // the menu bar's left piece, where the MDI buttons keep off
    bool RightToLeft = false;
    // The two points buttons of alignments 2, 8 and 3, 9 are placed against.
    int ReferenceA = 0;
    int ReferenceB = 0;
};

// The box of a button whose picture frame is width x height, by its alignment: 0 at its
// coordinates, 1 from the window's right edge, 2 and 8 left of point A, 3 and 9 right of point B,
// 100 (an MDI child's buttons) in the menu bar, any other at the corner.
TPixelRect TitleButtonBox(const TTitleButtonNumbers& button, int width, int height, const TTitleBarLayout& layout);
