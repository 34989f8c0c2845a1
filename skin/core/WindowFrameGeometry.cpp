/*
 * Places a skinned window's frame parts in 64-bit arithmetic and saturates each result back to
 * int, so any skin numbers give clamped places rather than wrapped ones. SkinFrameBorders turns
 * the border pictures into border widths and a title-bar height. ClientInsideFrame takes those
 * borders off a window rectangle, and TitleButtonBox places a button box against a
 * TTitleBarLayout.
 */
#include "WindowFrameGeometry.h"

#include <algorithm>
#include <climits>

namespace {

using Wide = long long;

// A value of 3,000,000,000 becomes 2147483647 rather than a negative int.
int Saturate(Wide value) { return static_cast<int>(std::clamp<Wide>(value, INT_MIN, INT_MAX)); }

// A negative picture extent counts as 0, and the extent is divided by the usable frame count
// before the cap: a title 4096 high in 2 frames gives 2048, which is capped to 96.
int FrameExtent(int pictureExtent, int frames, int most) {
    return std::clamp(std::max(pictureExtent, 0) / UsableFrameCount(frames), 0, most);
}

}  // namespace

TFrameBorders SkinFrameBorders(const TBorderStrip& left, const TBorderStrip& right, const TBorderStrip& top,
                               const TBorderStrip& bottom) {
    return TFrameBorders{FrameExtent(left.Size.Width, left.Frames, MaxSkinBorderWidth),
                         FrameExtent(top.Size.Height, top.Frames, MaxSkinTitleHeight),
                         FrameExtent(right.Size.Width, right.Frames, MaxSkinBorderWidth),
                         FrameExtent(bottom.Size.Height, bottom.Frames, MaxSkinBorderWidth)};
}

TPixelRect ClientInsideFrame(int x, int y, int cx, int cy, const TFrameBorders& borders, int menuBarHeight) {
    const Wide left = Wide{x} + std::max(borders.Left, 0);
    const Wide top = Wide{y} + std::max(borders.Top, 0) + std::max(menuBarHeight, 0);
    // Right and bottom never fall below left and top. For example, a window at x 0 that is 50
    // wide, with borders of 40 and 40, gives left 40 and right max(40, 10) = 40, an empty width.
    const Wide right = std::max(left, Wide{x} + cx - std::max(borders.Right, 0));
    const Wide bottom = std::max(top, Wide{y} + cy - std::max(borders.Bottom, 0));
    return TPixelRect{Saturate(left), Saturate(top), Saturate(right), Saturate(bottom)};
}

TPixelRect TitleButtonBox(const TTitleButtonNumbers& button, int width, int height, const TTitleBarLayout& layout) {
    const Wide w = std::clamp(width, 0, MaxTitleButtonWidth), h = std::clamp(height, 0, MaxTitleButtonHeight);
    const Wide xcoord = button.Xcoord, ycoord = button.Ycoord;
    Wide x = 0, y = 0;
    switch (button.Align) {
    case 0: x = xcoord; y = ycoord; break;
    case 1: x = Wide{layout.WindowWidth} - xcoord; y = ycoord; break;
    case 2:
    case 8: x = Wide{layout.ReferenceA} - w - xcoord; y = ycoord; break;
    case 3:
    case 9: x = xcoord + layout.ReferenceB; y = ycoord; break;
    case 100:
        // The MDI child's buttons, in the MDI form's menu bar.
        y = (Wide{layout.MenuBarHeight} - h) / 2 + layout.Borders.Top;
        x = layout.RightToLeft ? xcoord + layout.MenuBarMargin + layout.Borders.Left
                               : Wide{layout.WindowWidth} - xcoord - layout.Borders.Right - layout.MenuBarMargin;
        break;
    default: break;
    }
    return TPixelRect{Saturate(x), Saturate(y), Saturate(x + w), Saturate(y + h)};
}
