/*
 * Snapshots what the window shows and compares two snapshots to find the rectangles to repaint. A
 * box that changed adds both its old and its new area, so the old place is erased and the new one
 * drawn. Spare balls, the score strip and the intro labels add their fixed areas when they change.
 */
#include "classic/game/model/playfieldpicture.h"

#include "classic/game/model/gameintro.h"

#include <cmath>

namespace jx::game {

namespace {

bool sameBox(const Box& a, const Box& b) {
    // Two hidden shapes count as the same.
    if (a.visible != b.visible) return false;
    // A hidden shape is not drawn, wherever it stands.
    return !a.visible ||
           (a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height);
}

void boxChanged(const Box& before, const Box& after, std::vector<PixelRect>& areas) {
    if (sameBox(before, after)) return;
    // The old area is cleared and the new one is drawn.
    if (before.visible) areas.push_back(pixelsOf(before));
    if (after.visible) areas.push_back(pixelsOf(after));
}

} // namespace

void takePicture(const Controls& controls, const GameIntro& intro, PlayfieldPicture& p) {
    p.blocks = controls.BLK;
    p.paddle = controls.PNL;
    p.ball = controls.BLL;
    p.spareBalls = controls.BLLS;
    p.score = controls.SCOR;
    p.bonus = controls.BNUS;
    p.intro1 = intro.I1;
    p.intro2 = intro.I2;
    p.introGrey = intro.grey;
}

PixelRect pixelsOf(const Box& box) {
    // A 9-pixel block at (16, 32) gives x 15, y 31, and a width and height of 11.
    const int left = static_cast<int>(std::floor(box.left)) - 1;
    const int top = static_cast<int>(std::floor(box.top)) - 1;
    const int right = static_cast<int>(std::ceil(box.left + box.width)) + 1;
    const int bottom = static_cast<int>(std::ceil(box.top + box.height)) + 1;
    return {left, top, right - left, bottom - top};
}

std::vector<PixelRect> changedAreas(const PlayfieldPicture& before, const PlayfieldPicture& after) {
    std::vector<PixelRect> areas;
    for (int i = 0; i < BlockCount; ++i)
        boxChanged(before.blocks[i], after.blocks[i], areas);
    boxChanged(before.paddle, after.paddle, areas);
    boxChanged(before.ball, after.ball, areas);
    for (int i = 0; i < MaxSpareBalls; ++i) {
        if (before.spareBalls[i] == after.spareBalls[i]) continue;
        // A spare ball's place is fixed by its index, so only its flag is compared.
        areas.push_back(pixelsOf({spareBallLeft(i), SpareBallTop, BallSize, BallSize, true}));
    }
    // SCOR and BNUS share one strip, so a change to either repaints both.
    if (before.score != after.score || before.bonus != after.bonus) areas.push_back(ScoreStrip);
    const bool grey = before.introGrey != after.introGrey;
    // An empty label shows nothing in any colour.
    if (before.intro1 != after.intro1 || (grey && !after.intro1.empty()))
        areas.push_back(IntroLine1);
    if (before.intro2 != after.intro2 || (grey && !after.intro2.empty()))
        areas.push_back(IntroLine2);
    return areas;
}

} // namespace jx::game
