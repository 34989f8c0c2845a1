#pragma once
// The ranges the numbers of a skin description are kept in, each as it is read. A description
// may say anything; what the painters get is always something they can compute with: a margin
// no larger than its picture, a frame count a strip can be cut into, a position within a few
// screens of the window.
#include <algorithm>
#include <cstddef>

#include "SkinValues.h"

// The most frames a strip is cut into: far above the 23 of the largest strip a painter uses.
constexpr int MaxSkinFrameCount = 64;
// Positions and shifts (title buttons, title text, group-box captions), either way.
constexpr int MaxSkinOffset = MaxSkinPictureSide;
// The largest font height a title may ask for.
constexpr int MaxSkinFontHeight = 256;
// The most the pictures of one skin take once decoded, all together: far above any real skin's
// few hundred kilobytes. A skin whose pictures would take more is refused whole.
constexpr std::size_t MaxSkinPictureBytes = std::size_t{64} << 20;

// A margin of a picture: from none to the picture's whole width or height.
inline int ClampMargin(int value, int extent) { return std::clamp(value, 0, std::max(extent, 0)); }
// A frame count as read: at most the most a strip is cut into. Counts below 1 keep their meaning
// (0: work it out, where a reader does) and are taken as 1 by the painters.
inline int ClampFrameCount(int value) { return std::clamp(value, -1, MaxSkinFrameCount); }
inline int ClampOffset(int value) { return std::clamp(value, -MaxSkinOffset, MaxSkinOffset); }
inline int ClampFontHeight(int value) { return std::clamp(value, 0, MaxSkinFontHeight); }
