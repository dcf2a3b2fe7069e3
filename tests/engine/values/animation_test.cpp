/*
 * Checks animations that change values through curves, frame animations kept as text, and the
 * fading between the images of a sequence. A named animation changes the variables handed to it by
 * reference: the track adds to a position, the transform multiplies the scale and adds to the
 * rotation, and the gradient replaces the colour. A missing curve leaves its values untouched.
 * Frames are written as numbers joined by D, and an animation as id, name and frames joined by
 * bars.
 */
#include <gtest/gtest.h>

#include "engine/values/values.h"

namespace eg {
namespace {

TEST(NamedAnimations, Applying) {
    auto none = CreateAppAnim(1, "Idle");
    EXPECT_EQ(none->StandardPlayTime, 1000);
    float x = 100, y = 100, sx = 2, sy = 3, rot = 10, a = 0.4f;
    int r = 1, g = 2, b = 3;
    // Without curves the calls change nothing at the start, the middle or the end, so the same
    // variables can serve the second half of the test.
    for (float p : {0.0f, 0.5f, 1.0f}) {
        none->PutXY(x, y, p);
        none->PutScaleAndRotation(sx, sy, rot, p);
        none->PutRGB(r, g, b, a, p);
    }
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(rot, 10);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(a, 0.4f);

    auto anim = CreateAppAnim(4, "Hop");
    anim->Track = CreateOneDimTrack(5, -2);
    anim->Transform = CreateSimpleTransform(0, 90, 1, 2, 1, 2);
    anim->Gradient = CreateRedBlueGradient();
    anim->PutXY(x, y, 0.5f);
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 98);
    // At the end of the transform the factors are 2 and the turn is 90: the scale goes from 2 and
    // 3 to 4 and 6, and the rotation from 10 to 100.
    anim->PutScaleAndRotation(sx, sy, rot, 1);
    EXPECT_EQ(sx, 4);
    EXPECT_EQ(sy, 6);
    EXPECT_EQ(rot, 100);
    // The gradient overwrites, so the alpha of 0.4 becomes 1 instead of being multiplied.
    anim->PutRGB(r, g, b, a, 0.5f);
    EXPECT_EQ(r, 127);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 127);
    EXPECT_EQ(a, 1);

    auto copy = anim->Copy();
    EXPECT_EQ(copy->Id, 4);  // the copy keeps the number
    EXPECT_EQ(copy->Name, "Hop");
    EXPECT_EQ(copy->StandardPlayTime, 1000);
    EXPECT_NE(copy->Track, anim->Track);
    EXPECT_EQ(copy->Track->ToString(), anim->Track->ToString());
    EXPECT_EQ(copy->Transform->ToString(), anim->Transform->ToString());
    EXPECT_EQ(copy->Gradient->ToString(), anim->Gradient->ToString());
    // Changing a point of the copy must not reach the original, so the curves are copied in depth.
    copy->Track->dim[0]->x = 50;
    EXPECT_EQ(anim->Track->dim[0]->x, 5);
    EXPECT_EQ(none->Copy()->Track, nullptr);
}

TEST(FrameAnimations, FrameTexts) {
    struct Case {
        const char* text;
        int image, time, dir;
    };
    // The last piece is the direction whatever the count. The image needs at least two pieces and
    // the time at least three, so "3D120" reads 120 as a direction and "1D2D3D4" skips the 3. A
    // small d does not split, and a piece without a number reads as 0.
    const Case cases[] = {
        {"3D120D1", 3, 120, 1}, {"3D120", 3, -5, 120}, {"7", -5, -5, 7},    {"1D2D3D4", 1, 2, 4},
        {"4d5", -5, -5, 4},     {"", -5, -5, 0},       {"D9D", 0, 9, 0},    {"xD-3Dq", 0, -3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = New<TRasterAnimFrame>();
        // The value -5 marks the fields that loading did not touch.
        f->ImageIndex = f->FrameTime = -5;
        f->Load(c.text);
        EXPECT_EQ(f->ImageIndex, c.image);
        EXPECT_EQ(f->FrameTime, c.time);
        EXPECT_EQ(f->DrawDir, c.dir);
    }
    auto f = New<TRasterAnimFrame>();
    f->Load("3D120D1");
    EXPECT_EQ(f->Save(), "3D120D1");
    // The frame is used again, so the time of 120 is left over from the text before, and the 120
    // in this text goes to the direction.
    f->Load("3D120");
    EXPECT_EQ(f->Save(), "3D120D120");
    EXPECT_EQ(f->Copy()->Save(), f->Save());
}

TEST(FrameAnimations, AnimationTextsAndEditing) {
    auto a = New<TRasterAnim>();
    a->Load("2|Walk|0D100D0 1D100D0 2D100D1");
    EXPECT_EQ(a->Id, 2);
    EXPECT_EQ(a->Name, "Walk");
    ASSERT_EQ(a->Frames.size(), 3u);
    EXPECT_EQ(a->Save(), "2|Walk|0D100D0 1D100D0 2D100D1");
    a->Load("5|Run|");
    EXPECT_EQ(a->Frames.size(), 3u);  // no frame piece: the frames stay
    EXPECT_EQ(a->Save(), "5|Run|0D100D0 1D100D0 2D100D1");
    // The double space makes an empty piece between the two frames, which becomes a frame of
    // zeros.
    a->Load("2|Walk|0D100D0  1D100D0");
    ASSERT_EQ(a->Frames.size(), 3u);
    EXPECT_EQ(a->Frames[1]->Save(), "0D0D0");
    EXPECT_EQ(New<TRasterAnim>()->Save(), "0||");
    // Unlike Load with an empty frame piece, LoadFrames with an empty text removes the frames.
    a->LoadFrames("");
    EXPECT_TRUE(a->Frames.empty());

    a->Load("1|Swap|0D1D0 1D1D0 2D1D0");
    auto first = a->Frames[0], last = a->Frames[2];
    auto stranger = New<TRasterAnimFrame>();
    EXPECT_EQ(a->GetFrameIndex(last), 2);
    // An unknown frame gives 0, the same answer as the first frame, so the index alone does not
    // prove that a frame is in the list.
    EXPECT_EQ(a->GetFrameIndex(stranger), 0);
    a->SwapFrames(stranger, last);  // the stranger counts as the first frame
    EXPECT_EQ(a->Frames[0], last);
    EXPECT_EQ(a->Frames[2], first);
    // Removing goes by the frame itself and not by that index, so the first frame stays.
    a->RemoveFrame(stranger);
    EXPECT_EQ(a->Frames.size(), 3u);
    a->RemoveFrameIndex(0);
    EXPECT_EQ(a->Save(), "1|Swap|1D1D0 0D1D0");
    a->AddFrame(stranger);
    EXPECT_EQ(a->Save(), "1|Swap|1D1D0 0D1D0 0D0D0");

    auto copy = a->Copy();
    EXPECT_EQ(copy->Save(), a->Save());
    EXPECT_NE(copy->Frames[0], a->Frames[0]);
}

TEST(FrameAnimations, AlphaSequence) {
    std::vector<float> alphas(4, 0.0f);
    // With four images 0.6 lies at 2.4, so image 2 gets 0.4. As the last argument is 1, the
    // remaining 0.6 goes to image 0, two places before it.
    UpdateAnimationAlpha(0.6f, alphas, 1);
    EXPECT_NEAR(alphas[2], 0.4f, 1e-6);
    EXPECT_NEAR(alphas[0], 0.6f, 1e-6);
    EXPECT_EQ(alphas[1], 0);
    EXPECT_EQ(alphas[3], 0);
    // A value is planted so that the 0 below must have been written. With 0 as the last argument,
    // image 1 is cleared instead of getting the remaining 0.8.
    alphas[1] = 0.9f;
    UpdateAnimationAlpha(0.8f, alphas, 0);
    EXPECT_NEAR(alphas[3], 0.2f, 1e-6);
    EXPECT_EQ(alphas[1], 0);
    EXPECT_NEAR(alphas[2], 0.4f, 1e-6);  // the image before keeps its alpha
    UpdateAnimationAlpha(1, alphas, 1);
    EXPECT_EQ(alphas, (std::vector<float>{0, 0, 0, 1}));
    UpdateAnimationAlpha(0, alphas, 1);
    EXPECT_EQ(alphas, (std::vector<float>{0, 0, 0, 0}));
    std::vector<float> none;
    UpdateAnimationAlpha(0.5f, none, 1);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace eg
