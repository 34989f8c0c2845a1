#pragma once
// The numbers of the skin objects, as the description gives them and within their ranges: what
// a painter computes with besides the pictures. The skin objects of the engine carry them
// beside their pictures.
#include "FrameGeometry.h"
#include "components/Colors.h"

struct TSkinObjectNumbers {
    // The unscaled borders of the frame. The title object keeps its text shifts here, the menu
    // bar the widths of its left and right pieces.
    int LeftWidth = 0;
    int TopHeight = 0;
    int RightWidth = 0;
    int BottomHeight = 0;
    int Trans = 0;  // non-zero: magenta is transparent
    // Image objects: 0 stretches the centre, 1 tiles it. The borders keep their "Stretch" here
    // (1 stretch, anything else tile), the menu bar its "TileMenu".
    int Tile = 0;
    int Frame = 0;  // frames in the strip
    int Style = 0;
    int NormalColour = -1;  // -1: not given
    int MouseOverColour = -1;
    int PressedColour = -1;
    TColor NormalColour2 = clBtnText;  // text colours of the states
    TColor MouseOverColour2 = clBtnText;
    TColor PressedColour2 = clBtnText;

    TFrameMargins Margins() const { return TFrameMargins{LeftWidth, TopHeight, RightWidth, BottomHeight}; }
};

// How the title text is placed and coloured (the margins hold TextShift, TextShiftVert,
// TextRightClip and 0).
struct TTitleNumbers {
    int TextAlignment = 0;
    int Textbackground = 0;
    int FontHeight = 14;
    int TXTBackleft = 0;
    int TXTBackRight = 0;
    TColor ActiveText = clNone;  // clNone (0x1FFFFFFF) while the skin gives none
    TColor InActiveText = clNone;
};

// The check and radio marks of the push buttons.
struct TButtonNumbers {
    int RadioButtonFrame = 0;
    int CheckButtonFrame = 0;
    // Whether the skin gave the text colours of the states.
    bool HasNormalColour2 = false;
    bool HasMouseOverColour2 = false;
    bool HasPressedColour2 = false;
};

// A title-bar button: what it does, where it sits and when it shows.
struct TTitleButtonNumbers {
    int Action = 0;
    int Align = 0;
    int Xcoord = 0;
    int Ycoord = 0;
    int CombineOp = -1;
    int Visibility = 0;
    int Visibility1 = 0;
};

// How the group box's caption background is placed.
struct TBoxLabelNumbers {
    int BackgroundLeftShift = 0;
    int BackgroundRightShift = 0;
    int BackgroundAlignment = 0;
};
