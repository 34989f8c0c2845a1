// A skinned window's frame from its border pictures, its client area and its title buttons' boxes,
// for the sizes skins have and for the ends of an int.
#include <gtest/gtest.h>

#include <climits>

#include "WindowFrameGeometry.h"

TEST(WindowFrame, BordersAreAFrameOfTheirPicturesAndTheTitleBarIsBounded) {
    // Side strips split their width by the frame count (10 / 2 = 5), while the top and bottom
    // strips split their height (52 / 2 = 26 and 10 / 2 = 5).
    const TFrameBorders usual = SkinFrameBorders(TBorderStrip{{10, 200}, 2}, TBorderStrip{{10, 200}, 2},
                                                 TBorderStrip{{300, 52}, 2}, TBorderStrip{{300, 10}, 2});
    EXPECT_EQ(usual.Left, 5);
    EXPECT_EQ(usual.Right, 5);
    EXPECT_EQ(usual.Top, 26);
    EXPECT_EQ(usual.Bottom, 5);

    // A title picture of 4096 pixels in two frames would be a title bar of 2048.
    const TFrameBorders tall = SkinFrameBorders(TBorderStrip{{4096, 10}, 1}, TBorderStrip{{4096, 10}, -3},
                                                TBorderStrip{{4096, 4096}, 2}, TBorderStrip{{10, 4096}, 0});
    EXPECT_EQ(tall.Top, MaxSkinTitleHeight);
    EXPECT_EQ(tall.Left, MaxSkinBorderWidth);
    EXPECT_EQ(tall.Right, MaxSkinBorderWidth);
    EXPECT_EQ(tall.Bottom, MaxSkinBorderWidth);
    EXPECT_EQ(SkinFrameBorders({}, {}, {}, {}).Top, 0);
}

TEST(WindowFrame, TheClientAreaLiesInsideTheFrameAndIsNeverInverted) {
    const TFrameBorders borders{5, 26, 5, 5};
    // The client rectangle runs from 100 + 5 = 105 across to 400 - 5 = 395, and from 100 + 26 + 19
    // = 145 for the menu bar down to 300 - 5 = 295.
    EXPECT_EQ(ClientInsideFrame(100, 100, 300, 200, borders, 19), (TPixelRect{105, 145, 395, 295}));
    // A 6 x 6 window is smaller than its borders, so its client area shrinks to an empty rectangle
    // at the frame's inner corner instead of turning inside out.
    EXPECT_EQ(ClientInsideFrame(100, 100, 6, 6, borders, 0), (TPixelRect{105, 126, 105, 126})) << "smaller than its frame";
    const TPixelRect far = ClientInsideFrame(INT_MAX, INT_MAX, INT_MAX, INT_MAX, borders, 19);
    EXPECT_EQ(far.Left, INT_MAX);
    EXPECT_FALSE(far.Inverted());
    EXPECT_FALSE(ClientInsideFrame(INT_MIN, INT_MIN, INT_MIN, INT_MIN, borders, 19).Inverted());
}

TEST(WindowFrame, TitleButtonsArePlacedByTheirAlignmentWithinAnInt) {
    TTitleBarLayout layout;
    layout.WindowWidth = 300;
    layout.Borders = TFrameBorders{5, 26, 5, 5};
    layout.MenuBarHeight = 20;
    layout.MenuBarMargin = 3;
    TTitleButtonNumbers button;
    button.Xcoord = 22;
    button.Ycoord = 5;
    button.Align = 1;
    // Align 1 measures Xcoord from the right, so the button's left edge is 300 - 22 = 278; Align 0
    // measures it from the left edge, at 22.
    EXPECT_EQ(TitleButtonBox(button, 16, 16, layout), (TPixelRect{278, 5, 294, 21}));
    button.Align = 0;
    EXPECT_EQ(TitleButtonBox(button, 16, 16, layout), (TPixelRect{22, 5, 38, 21}));
    button.Align = 100;
    // Vertically, the button sits in the menu bar below the 26-high title: 26 + (20 - 10) / 2 =
    // 31.
    EXPECT_EQ(TitleButtonBox(button, 16, 10, layout), (TPixelRect{270, 31, 286, 41})) << "centred in the menu bar";
    layout.RightToLeft = true;
    EXPECT_EQ(TitleButtonBox(button, 16, 10, layout).Left, 30);

    button.Align = 1;
    button.Xcoord = INT_MIN;
    layout.WindowWidth = INT_MAX;
    // An Xcoord of INT_MIN on a window INT_MAX wide must still give a box that is not inverted.
    const TPixelRect far = TitleButtonBox(button, 4096, 4096, layout);
    EXPECT_FALSE(far.Inverted());
    EXPECT_EQ(far.Height(), MaxTitleButtonHeight) << "a picture taller than a title bar is squeezed into one";
}
