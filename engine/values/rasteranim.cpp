/*
 * Keeps frame sequences, turns them to and from one line of text, and computes the alphas that
 * fade a row of images in. An animation's text splits at "|" into number, name and frame list, the
 * list splits at spaces, and each frame splits at "D". Frames are matched by object, not by
 * content.
 */
#include "engine/values/rasteranim.h"

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"

namespace eg {

namespace {
// A decimal integer from the start of the piece; 0 when it does not begin with one.
int LeadingInt(const std::string& s) { return TextToInt(s); }
}  // namespace

Ref<TRasterAnimFrame> TRasterAnimFrame::Copy() const {
    auto f = New<TRasterAnimFrame>();
    f->ImageIndex = ImageIndex;
    f->FrameTime = FrameTime;
    f->DrawDir = DrawDir;
    return f;
}

// Image 3 for 120 ms in direction 1 becomes 3D120D1.
std::string TRasterAnimFrame::Save() const {
    return std::to_string(ImageIndex) + "D" + std::to_string(FrameTime) + "D" + std::to_string(DrawDir);
}

// Values are taken at each "D" and DrawDir from what follows the last one, so a text of just 5
// sets DrawDir and leaves the other two as they were.
int TRasterAnimFrame::Load(const std::string& text) {
    std::string piece;
    int count = 0;
    for (char c : text) {
        if (c != 'D') {
            piece += c;
            continue;
        }
        if (count == 0) ImageIndex = LeadingInt(piece);
        else if (count == 1) FrameTime = LeadingInt(piece);
        ++count;
        piece.clear();
    }
    DrawDir = LeadingInt(piece);
    return 0;
}

Ref<TRasterAnim> TRasterAnim::Copy() const {
    auto a = New<TRasterAnim>();
    a->Id = Id;
    a->Name = Name;
    // Frames are copied too, so editing the copy's frames leaves this animation alone.
    for (auto& f : Frames) a->Frames.push_back(f ? f->Copy() : nullptr);
    return a;
}

int TRasterAnim::GetFrameIndex(const Ref<TRasterAnimFrame>& frame) const {
    for (size_t i = 0; i < Frames.size(); ++i)
        if (Frames[i] == frame) return static_cast<int>(i);
    return 0;
}

int TRasterAnim::SwapFramesIndex(int first, int second) {
    int n = static_cast<int>(Frames.size());
    // An index outside the sequence leaves the order as it is.
    if (first < 0 || second < 0 || first >= n || second >= n) return 0;
    std::swap(Frames[static_cast<size_t>(first)], Frames[static_cast<size_t>(second)]);
    return 0;
}

int TRasterAnim::SwapFrames(const Ref<TRasterAnimFrame>& first, const Ref<TRasterAnimFrame>& second) {
    return SwapFramesIndex(GetFrameIndex(first), GetFrameIndex(second));
}

int TRasterAnim::AddFrame(const Ref<TRasterAnimFrame>& frame) {
    Frames.push_back(frame);
    return 0;
}

int TRasterAnim::RemoveFrame(const Ref<TRasterAnimFrame>& frame) {
    for (auto it = Frames.begin(); it != Frames.end(); ++it)
        if (*it == frame) {
            Frames.erase(it);
            break;
        }
    return 0;
}

int TRasterAnim::RemoveFrameIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Frames.size())) return 0;
    Ref<TRasterAnimFrame> f = Frames[static_cast<size_t>(index)];
    return RemoveFrame(f);
}

std::string TRasterAnim::Save() const {
    std::string frames;
    for (auto& f : Frames)
        if (f) frames += f->Save() + " ";
    size_t a = frames.find_first_not_of(' ');
    // Drops the space after the last frame; with no frames find_first_not_of gives npos and the
    // part stays empty, as in 7|walk|.
    frames = a == std::string::npos ? std::string() : frames.substr(a, frames.find_last_not_of(' ') - a + 1);
    return std::to_string(Id) + "|" + Name + "|" + frames;
}

int TRasterAnim::LoadFrames(const std::string& text) {
    std::vector<Ref<TRasterAnimFrame>> frames;
    for (auto& piece : ExplodeText(text, " ", "", "")) {
        auto f = New<TRasterAnimFrame>();
        f->Load(piece);
        frames.push_back(f);
    }
    Frames = std::move(frames);
    return 0;
}

// Pieces that are absent leave their fields unchanged; a "|" inside Name would shift the frame
// list out of the third piece.
int TRasterAnim::Load(const std::string& text) {
    auto piece = ExplodeText(text, "|", "", "");
    if (piece.size() > 0) Id = LeadingInt(piece[0]);
    if (piece.size() > 1) Name = piece[1];
    if (piece.size() > 2) LoadFrames(piece[2]);
    return 0;
}

int UpdateAnimationAlpha(float progress, std::vector<float>& alphas, int crossFade) {
    size_t n = alphas.size();
    if (n == 0) return 0;
    // At exactly 1, np would equal n and name no image, so the end state is set directly: the last
    // image alone.
    if (progress == 1.0f) {
        for (size_t k = 0; k + 1 < n; ++k) alphas[k] = 0;
        alphas[n - 1] = 1;
        return 0;
    }
    if (progress == 0.0f) {
        for (auto& a : alphas) a = 0;
        return 0;
    }
    // With 4 images and progress 0.6, np = 2.4: image 2 gets alpha 0.4, and image 0 gets 0.6 with
    // crossFade or 0 without.
    float np = static_cast<float>(n) * progress;
    int i = static_cast<int>(np);
    float f = np - static_cast<float>(i);
    // A progress outside 0 to 1 names no image of the sequence.
    if (i >= 0 && static_cast<size_t>(i) < n) alphas[static_cast<size_t>(i)] = f;
    // Slots other than these two keep their values, so the same array has to be passed on from
    // step to step.
    if (i >= 2 && static_cast<size_t>(i - 2) < n) alphas[static_cast<size_t>(i - 2)] = crossFade ? 1 - f : 0;
    return 0;
}

void RegisterRasterAnimClasses() {
    ClassInfo& frame = RegisterClassOf<TRasterAnimFrame>("TRasterAnimFrame", "");
    EG_FIELD(frame, TRasterAnimFrame, ImageIndex);
    EG_FIELD(frame, TRasterAnimFrame, FrameTime);
    EG_FIELD(frame, TRasterAnimFrame, DrawDir);
    ClassInfo& anim = RegisterClassOf<TRasterAnim>("TRasterAnim", "");
    EG_FIELD(anim, TRasterAnim, Id);
    EG_FIELD(anim, TRasterAnim, Name);
}

}  // namespace eg
