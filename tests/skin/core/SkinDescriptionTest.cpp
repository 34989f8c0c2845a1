// The description's numbers as the loaders read them: any value a skin writes comes out within
// its range, a margin within its picture.
#include <gtest/gtest.h>

#include <climits>

#include "SkinDescription.h"
#include "SkinLimits.h"
#include "WinSkinIni.h"

namespace {

// Builds an ini from text, so that each test writes its skin values inline.
TQuickIni Ini(const std::string& text) {
    TQuickIni ini;
    ini.LoadFromText(text);
    return ini;
}

// The 40 x 30 picture that every margin below is held within.
const TPictureSize Picture{40, 30};

}  // namespace

TEST(SkinDescription, MarginsStayWithinTheirPictureAndCountsAndPlacesWithinTheirRanges) {
    const TQuickIni ini = Ini(
        "[MenuItem]\nLeftWidth=2147483647\nRightWidth=-2147483648\nTopHeight=0x7FFFFFFF\nBottomHeight=12\nFrame=2147483647\n"
        "[Personality]\nLeftTopHeight=2147483647\nLeftBotHeight=-1\nTopTopHeight=2147483647\nTopBotHeight=7\n"
        "LeftFrame=99999\nTopFrame=-2147483648\nTextShift=2147483647\nTextRightClip=-2147483648\n"
        "menuBar=bar.bmp\nTileLeftMenu=2147483647\n"
        "[Fonts]\nFontHeight=2147483647\n"
        "[Button1]\nXcoord=-2147483648\nYcoord=2147483647\nframe=2147483647\n"
        "[Buttons]\nRadioButtonFrame=2147483647\n"
        "[GroupBox]\nBackgroundLeftShift=-2147483648\n"
        "[HorzScrollThumb]\nFrameCount=2147483647\n");
    // Across the width, INT_MAX becomes the picture's 40 and INT_MIN becomes 0. Down the height,
    // the hex value 0x7FFFFFFF becomes 30, so hex is read as a number too. A frame count of
    // INT_MAX is cut to MaxSkinFrameCount.
    const TSkinDescription description(ini, clBtnText);

    TSkinObjectNumbers item;
    description.ImageObject("MenuItem", Picture, item);
    EXPECT_EQ(item.LeftWidth, 40);
    EXPECT_EQ(item.RightWidth, 0);
    EXPECT_EQ(item.TopHeight, 30);
    EXPECT_EQ(item.BottomHeight, 12) << "a margin within its picture as given";
    EXPECT_EQ(item.Frame, MaxSkinFrameCount);
    TSkinObjectNumbers none;
    // An empty picture leaves no room at all, so every margin comes out as 0.
    description.ImageObject("MenuItem", TPictureSize{}, none);
    EXPECT_EQ(none.Margins().Left + none.Margins().Top + none.Margins().Right + none.Margins().Bottom, 0) << "no picture";

    // The side borders keep their end pieces down the picture, the top and bottom ones across it.
    TSkinObjectNumbers left, top;
    // On a side border, the end heights run down the 30-high picture, and a negative height of -1
    // becomes 0. On the top border, the end widths run across its 40-wide picture, and 7 stays 7.
    description.Border("Left", Picture, left);
    description.Border("Top", Picture, top);
    EXPECT_EQ(left.TopHeight, 30);
    EXPECT_EQ(left.BottomHeight, 0);
    EXPECT_EQ(left.Frame, MaxSkinFrameCount);
    EXPECT_EQ(top.LeftWidth, 40);
    EXPECT_EQ(top.RightWidth, 7);
    // A frame count of INT_MIN is raised only to -1; it is left for the painters to take as one
    // frame.
    EXPECT_EQ(top.Frame, -1) << "below one: taken as one by the painters";

    TSkinObjectNumbers bar;
    // TileLeftMenu of INT_MAX is read as the left width and held to the picture's 40, while the
    // right width, which the ini leaves out, defaults to 1.
    description.MenuBar("Personality", Picture, bar);
    EXPECT_EQ(bar.LeftWidth, 40);
    EXPECT_EQ(bar.RightWidth, 1) << "its default";

    TSkinObjectNumbers titleObject;
    TTitleNumbers title;
    description.Title("Personality", titleObject, title);
    EXPECT_EQ(titleObject.LeftWidth, MaxSkinOffset);
    EXPECT_EQ(titleObject.RightWidth, -MaxSkinOffset);
    EXPECT_EQ(title.FontHeight, MaxSkinFontHeight);

    // Title button places are held within plus or minus MaxSkinOffset.
    const TTitleButtonNumbers button = description.TitleButton("Button1");
    EXPECT_EQ(button.Xcoord, -MaxSkinOffset);
    EXPECT_EQ(button.Ycoord, MaxSkinOffset);
    EXPECT_EQ(description.TitleButtonFrame("Button1"), MaxSkinFrameCount);

    TSkinObjectNumbers buttons;
    TButtonNumbers marks;
    description.Buttons(Picture, buttons, marks);
    EXPECT_EQ(marks.RadioButtonFrame, MaxSkinFrameCount);
    TSkinObjectNumbers box;
    TBoxLabelNumbers label;
    description.GroupBox("GroupBox", Picture, box, label);
    EXPECT_EQ(label.BackgroundLeftShift, -MaxSkinOffset);
    EXPECT_EQ(description.ThumbFrameCount("HorzScrollThumb"), MaxSkinFrameCount);
}
