// Which rectangle of which frame goes where, for every way a frame is drawn.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "FrameGeometry.h"

namespace {

// Gathers the rectangles ForEachCopy hands out, in its order, so that tests can count them and
// pick the first or the last.
std::vector<TPixelRect> CopiesOf(const TFramePiece& piece) {
    std::vector<TPixelRect> copies;
    ForEachCopy(piece, [&](const TPixelRect& r) { copies.push_back(r); });
    return copies;
}

// Finds a piece by its destination alone, so that checks do not depend on piece order; nullptr
// when no piece goes there.
const TFramePiece* PieceAt(const std::vector<TFramePiece>& pieces, const TPixelRect& dest) {
    for (const TFramePiece& p : pieces)
        if (p.Dest == dest) return &p;
    return nullptr;
}

// Frames are numbered from 1. A strip 100 wide in 5 frames gives 100 / 5 = 20 per frame: frame 1
// covers 0..20 and frame 5 covers 80..100. At 103 wide, integer division still gives 20. A strip
// 64 tall in 4 frames gives 16 per frame, so frame 3 covers 32..48.
TEST(FrameRect, CutsFramesOutOfHorizontalAndVerticalStrips) {
    EXPECT_EQ(FrameRect(100, 30, false, 5, 1), (TPixelRect{0, 0, 20, 30}));
    EXPECT_EQ(FrameRect(100, 30, false, 5, 5), (TPixelRect{80, 0, 100, 30}));
    EXPECT_EQ(FrameRect(103, 30, false, 5, 5), (TPixelRect{80, 0, 100, 30})) << "the leftover columns are never drawn";
    EXPECT_EQ(FrameRect(16, 64, true, 4, 3), (TPixelRect{0, 32, 16, 48}));
}

// An index past the count, such as 9 of 5, gives the last frame, and 0 gives the first. A strip 3
// wide in 5 frames has 3 / 5 = 0 columns per frame.
TEST(FrameRect, CountsBelowOneCountAsOneAndIndexesStayInTheStrip) {
    EXPECT_EQ(FrameRect(100, 30, false, 0, 1), (TPixelRect{0, 0, 100, 30}));
    EXPECT_EQ(FrameRect(100, 30, true, -4, 1), (TPixelRect{0, 0, 100, 30}));
    EXPECT_EQ(UsableFrameCount(0), 1);
    EXPECT_EQ(UsableFrameCount(-1), 1);
    EXPECT_EQ(FrameRect(100, 30, false, 5, 9), (TPixelRect{80, 0, 100, 30}));
    EXPECT_EQ(FrameRect(100, 30, false, 5, 0), (TPixelRect{0, 0, 20, 30}));
    EXPECT_EQ(FrameRect(3, 30, false, 5, 2), (TPixelRect{0, 0, 0, 30})) << "a strip narrower than its count has empty frames";
}

// Destination columns are 0..2, 2..46 and 46..50 (50 - 4), and rows are 0..3, 3..35 and 35..40 (40
// - 5). Source columns are 20..22, 22..36 and 36..40, and rows 0..3, 3..25 and 25..30. The
// expected list also fixes the order in which the pieces come.
TEST(NineGrid, KeepsBordersAndStretchesTheRest) {
    // Frame 2 of a strip of 20 x 30 frames, into 50 x 40, margins 2, 3, 4, 5.
    const TPixelRect frame{20, 0, 40, 30};
    const auto pieces = NineGridPieces(frame, 50, 40, TFrameMargins{2, 3, 4, 5}, false);
    ASSERT_EQ(pieces.size(), 9u);
    const std::vector<std::pair<TPixelRect, TPixelRect>> expected = {
        {{0, 0, 2, 3}, {20, 0, 22, 3}},      // top-left
        {{0, 35, 2, 40}, {20, 25, 22, 30}},  // bottom-left
        {{46, 0, 50, 3}, {36, 0, 40, 3}},    // top-right
        {{0, 3, 2, 35}, {20, 3, 22, 25}},    // left edge
        {{2, 0, 46, 3}, {22, 0, 36, 3}},     // top edge
        {{2, 3, 46, 35}, {22, 3, 36, 25}},   // centre
        {{46, 35, 50, 40}, {36, 25, 40, 30}},  // bottom-right
        {{46, 3, 50, 35}, {36, 3, 40, 25}},  // right edge
        {{2, 35, 46, 40}, {22, 25, 36, 30}},  // bottom edge
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pieces[i].Dest, expected[i].first) << "piece " << i;
        EXPECT_EQ(pieces[i].Source, expected[i].second) << "piece " << i;
        EXPECT_FALSE(pieces[i].Repeated());
    }
}

// A target 10 wide is narrower than the margins' 6 + 6 = 12, so the side columns are dropped and
// each row is stretched across the frame's full width. At 11 x 7, both ways fall short (12 and 8),
// which leaves the whole frame in one piece.
TEST(NineGrid, ATargetTooSmallForItsBordersStretchesTheWholeFrameThatWay) {
    const TPixelRect frame{0, 0, 30, 30};
    const auto pieces = NineGridPieces(frame, 10, 40, TFrameMargins{6, 4, 6, 4}, false);
    ASSERT_EQ(pieces.size(), 3u) << "top edge, centre and bottom edge only";
    EXPECT_EQ(pieces[0].Dest, (TPixelRect{0, 0, 10, 4}));
    EXPECT_EQ(pieces[0].Source, (TPixelRect{0, 0, 30, 4}));
    EXPECT_EQ(pieces[1].Dest, (TPixelRect{0, 4, 10, 36}));
    EXPECT_EQ(pieces[1].Source, (TPixelRect{0, 4, 30, 26}));
    EXPECT_EQ(pieces[2].Dest, (TPixelRect{0, 36, 10, 40}));

    const auto both = NineGridPieces(frame, 11, 7, TFrameMargins{6, 4, 6, 4}, false);
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].Dest, (TPixelRect{0, 0, 11, 7}));
    EXPECT_EQ(both[0].Source, frame);
}

// The 6 x 6 centre source fills a destination of 16 x 12. Across, ceil(16 / 6) = 3 copies start at
// 2, 8 and 14; down, 12 / 6 = 2. The last copy ends at 20, two past the centre's right edge at 18.
TEST(NineGrid, ATiledCentreRepeatsAtItsOwnSizeAndIsCutBackByTheEdgesAfterIt) {
    const TPixelRect frame{0, 0, 10, 10};  // centre 6 x 6 with margins of 2
    const auto pieces = NineGridPieces(frame, 20, 16, TFrameMargins{2, 2, 2, 2}, true);
    const TFramePiece* centre = PieceAt(pieces, TPixelRect{2, 2, 18, 14});
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->Repeated());
    EXPECT_EQ(centre->Source, (TPixelRect{2, 2, 8, 8}));
    const auto copies = CopiesOf(*centre);
    ASSERT_EQ(copies.size(), 6u) << "three across, two down";
    EXPECT_EQ(copies.front(), (TPixelRect{2, 2, 8, 8}));
    EXPECT_EQ(copies.back(), (TPixelRect{14, 8, 20, 14})) << "the last copy runs past the centre";

    const size_t centreAt = static_cast<size_t>(centre - pieces.data());
    const TFramePiece* rightEdge = PieceAt(pieces, TPixelRect{18, 2, 20, 14});
    ASSERT_NE(rightEdge, nullptr);
    // Pieces are drawn in list order, so the right edge, coming after the centre, paints over the
    // columns the centre ran past.
    EXPECT_GT(static_cast<size_t>(rightEdge - pieces.data()), centreAt) << "the right edge covers what ran past";
}

// Borders of 6 on a 10-wide frame leave no middle, so in both tiled and stretched modes only the
// four corners remain, each with a source of some pixels.
TEST(NineGrid, MarginsThatLeaveNoMiddleSkipTheMiddle) {
    // A 10 x 10 frame whose borders of 6 overlap, drawn into a target large enough to keep them.
    const TPixelRect frame{0, 0, 10, 10};
    for (bool tile : {false, true}) {
        const auto pieces = NineGridPieces(frame, 300, 200, TFrameMargins{6, 6, 6, 6}, tile);
        ASSERT_EQ(pieces.size(), 4u) << "only the corners have pixels to copy";
        for (const TFramePiece& p : pieces) {
            EXPECT_GT(p.Source.Width(), 0);
            EXPECT_GT(p.Source.Height(), 0);
        }
    }
    // A frame 12 wide with side margins of 6 has a middle of 0 columns, so no piece is made for
    // it, while the left edge, whose source has pixels, is kept.
    const auto thin = NineGridPieces(TPixelRect{0, 0, 12, 10}, 300, 200, TFrameMargins{6, 2, 6, 2}, true);
    EXPECT_EQ(PieceAt(thin, TPixelRect{6, 2, 294, 198}), nullptr) << "a middle of no width";
    EXPECT_NE(PieceAt(thin, TPixelRect{0, 2, 6, 198}), nullptr) << "the left edge still has pixels";
}

TEST(NineGrid, NegativeMarginsCountAsNone) {
    // Every margin counts as 0, so the whole frame is stretched into the 20 x 20 target as one
    // piece.
    const auto pieces = NineGridPieces(TPixelRect{0, 0, 10, 10}, 20, 20, TFrameMargins{-3, -1, -5, -2}, false);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].Dest, (TPixelRect{0, 0, 20, 20}));
}

// Margins and sizes may be anything a skin writes: the pieces stay inside the frame and the
// target, and every edge is an int.
TEST(NineGrid, ValuesAtTheEndsOfAnIntGivePiecesInsideTheFrameAndTheTarget) {
    const TPixelRect frame{20, 0, 40, 30};
    const auto inside = [&](const std::vector<TFramePiece>& pieces, const TPixelRect& target) {
        for (const TFramePiece& p : pieces) {
            EXPECT_TRUE(p.Source.Left >= frame.Left && p.Source.Right <= frame.Right && p.Source.Top >= frame.Top &&
                        p.Source.Bottom <= frame.Bottom);
            EXPECT_TRUE(p.Dest.Left >= target.Left && p.Dest.Right <= target.Right && p.Dest.Top >= target.Top &&
                        p.Dest.Bottom <= target.Bottom);
        }
    };
    const TFrameMargins huge{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    // Margins past the frame are the frame's size: the corners alone fill a target that keeps them.
    const auto wide = NineGridPieces(frame, 544, 444, huge, false);
    EXPECT_EQ(wide.size(), 4u);
    inside(wide, TPixelRect{0, 0, 544, 444});
    for (bool tile : {false, true}) {
        // Huge and negative margins on a target of INT_MAX must not overflow past the target while
        // the pieces are being computed.
        inside(NineGridPieces(frame, INT_MAX, INT_MAX, TFrameMargins{3, 3, INT_MAX, INT_MIN}, tile),
               TPixelRect{0, 0, INT_MAX, INT_MAX});
        // A negative target size gives no pieces at all.
        EXPECT_TRUE(NineGridPieces(frame, INT_MIN, INT_MIN, huge, tile).empty());
    }
    inside(RepeatedMiddlePieces(frame, INT_MAX, 10, 2, INT_MAX), TPixelRect{0, 0, INT_MAX, 10});
    EXPECT_TRUE(RepeatedMiddlePieces(frame, INT_MIN, INT_MIN, INT_MAX, INT_MAX).empty());
    const TPixelRect edge{INT_MAX - 50, 0, INT_MAX, 20};
    const auto slices = SlicedPieces(frame, edge, INT_MAX, 4);
    inside(slices, edge);
    EXPECT_FALSE(slices.empty());
    // A target wider than an int keeps the slices whose width is one.
    const TPixelRect widest{INT_MIN, 0, INT_MAX, 20};
    const auto ends = SlicedPieces(frame, widest, 2, 2);
    EXPECT_EQ(ends.size(), 2u);
    inside(ends, widest);
    // The target is 2^32 - 1 wide, which no int can hold. The surplus is (2^32 - 1 - INT_MAX) / 2
    // = 2^30, so the left edge is INT_MIN + 2^30 and the right edge is that plus INT_MAX, which is
    // 2^30 - 1.
    EXPECT_EQ(CenteredRect(widest, INT_MAX, 4).Right, INT_MIN + (1 << 30) + INT_MAX);

    // Repeated copies running past the largest int end at it.
    const TFramePiece last{TPixelRect{INT_MAX - 10, 0, INT_MAX, 5}, TPixelRect{0, 0, 7, 5}, 7, 5};
    const auto copies = CopiesOf(last);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1], (TPixelRect{INT_MAX - 3, 0, INT_MAX, 5}));
}

TEST(ThreeSlices, RepeatTheMiddleAtItsWidthAndStretchEveryPieceToTheHeight) {
    // The borders take 3 and 4 of the frame's 12 columns, leaving a 5-wide middle at source
    // 15..20.
    const TPixelRect frame{12, 0, 24, 8};  // frame 2 of 12-wide frames: middle of 12 - 3 - 4 = 5
    // In a target 20 wide, the borders go to 0..3 and 16..20, leaving 13 columns for the middle.
    // The middle is filled by copies 5 wide at 3, 8 and 13, and the third runs past 16. Every
    // piece is stretched from a height of 8 to 16.
    const auto pieces = RepeatedMiddlePieces(frame, 20, 16, 3, 4);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].Dest, (TPixelRect{0, 0, 3, 16}));
    EXPECT_EQ(pieces[0].Source, (TPixelRect{12, 0, 15, 8}));
    EXPECT_EQ(pieces[1].Source, (TPixelRect{15, 0, 20, 8}));
    const auto middle = CopiesOf(pieces[1]);
    ASSERT_EQ(middle.size(), 3u);
    EXPECT_EQ(middle[0], (TPixelRect{3, 0, 8, 16}));
    EXPECT_EQ(middle[2], (TPixelRect{13, 0, 18, 16}));
    EXPECT_EQ(pieces[2].Dest, (TPixelRect{16, 0, 20, 16}));
    EXPECT_EQ(pieces[2].Source, (TPixelRect{20, 0, 24, 8}));

    // A frame 7 wide with borders of 4 and 3 has no middle, so only the two border pieces are
    // made.
    EXPECT_EQ(RepeatedMiddlePieces(TPixelRect{0, 0, 7, 8}, 100, 16, 4, 3).size(), 2u) << "no middle: the borders alone";
}

TEST(Slices, StretchTheMiddleOrTheWholeFrameWhenTheTargetIsNarrower) {
    const TPixelRect frame{0, 10, 12, 20};
    // The 40-wide target at 5..45 takes the left 3 at 5..8 and the right 4 at 41..45, and
    // stretches source 3..8 over 8..41.
    const auto slices = SlicedPieces(frame, TPixelRect{5, 5, 45, 25}, 3, 4);
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].Dest, (TPixelRect{5, 5, 8, 25}));
    EXPECT_EQ(slices[1].Dest, (TPixelRect{8, 5, 41, 25}));
    EXPECT_EQ(slices[1].Source, (TPixelRect{3, 10, 8, 20}));
    EXPECT_EQ(slices[2].Dest, (TPixelRect{41, 5, 45, 25}));
    EXPECT_EQ(slices[2].Source, (TPixelRect{8, 10, 12, 20}));

    // A target 11 wide is narrower than the 12-wide frame, so the whole frame is stretched into it
    // as one piece.
    const auto narrow = SlicedPieces(frame, TPixelRect{0, 0, 11, 30}, 3, 4);
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_EQ(narrow[0].Source, frame);
    EXPECT_TRUE(SlicedPieces(frame, TPixelRect{10, 0, 5, 30}, 3, 4).empty()) << "inverted";
}

TEST(Centring, HalvesTheDifferenceTowardZeroAndDoesNotCut) {
    // A target 21 wide holding width 10 leaves 11, and 11 / 2 = 5 gives left 15; a target 10 tall
    // holding height 5 leaves 5, which gives top 22. In the second call the differences are -5 and
    // -3, halved toward zero to -2 and -1, so the box sticks out of its target rather than being
    // cut.
    EXPECT_EQ(CenteredRect(TPixelRect{10, 20, 31, 30}, 10, 5), (TPixelRect{15, 22, 25, 27}));
    EXPECT_EQ(CenteredRect(TPixelRect{0, 0, 10, 10}, 15, 13), (TPixelRect{-2, -1, 13, 12}));
}

}  // namespace
