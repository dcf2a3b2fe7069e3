#pragma once
// Which pictures are resident. Textures loaded while a screen or pop-up is set up leave their
// pixels for later: a screen or pop-up about to be shown has its pictures decoded (on worker
// threads, one a core and at most four, never more than 64 MB of pixels ahead of the uploads) and
// uploaded (on the drawing thread); once the screen before it is left (before the new one is
// prepared), and again after the change, the pictures no shown screen or pop-up holds go, least
// recently drawn first, while the resident ones take more than the budget. A picture drawn while
// not resident is loaded then.
#include <cstdint>
#include <vector>

namespace eg {

class TAppTexture;

// The screen or pop-up being set up (null when none): the textures it loads are held by it.
void SetSettingUpFor(const void* holder);
const void* SettingUpFor();
// Records the screen or pop-up being set up as a holder of the texture.
void NoteHolder(TAppTexture& texture);

// Starts decoding the pictures `holder` holds that are not resident, on worker threads.
void BeginPictures(const void* holder);
// Makes the pictures `holder` holds resident now, waiting for any decode begun.
void PreparePictures(const void* holder);
// Uploads every picture whose decode has begun, waiting for them.
void FinishPictures();
// Makes the picture whose decode has begun resident now, waiting for it (and uploading those
// decoded before it); a resident picture being prepared again is not waited for.
void FinishPicture(TAppTexture& texture);
// Waits until the workers have decoded every picture they may take before more are uploaded,
// uploading none: frames driven by a test then see the uploads come at a pace of their own.
void WaitForDecodes();
// Holds the workers from taking another picture (true) until let go (false): a test driving the
// clock then decides when the decodes come, as if each took that long.
void HoldDecodes(bool hold);
// Uploads the pictures decoded so far, waiting for none (once a frame); a picture kept by the view
// goes up a slice a frame, so that none holds up a frame while its screen is shown.
void UploadDecodedPictures();
// A picture kept by how near its widget is to the view: asked for (decoded on a worker) as it
// comes near, let go when it is far. The pictures of a screen about to be shown that were near the
// view when it was last shown are decoded with its others. Of those outside the view (judged in
// this or the last frame, `viewRank`), at most kMostOutsideView are resident or on their way: the
// ones wanted are asked for at the next frame's start (UploadDecodedPictures), the most needed
// first, each in the place of the one needed least (behind the view first, then the farthest
// ahead) when that one is needed less, else in a later frame.
void WantPicture(TAppTexture& texture);
void DropPicture(TAppTexture& texture);
// How much the view needs such a picture in this frame (`viewRank`), judged before it is wanted.
void RankPicture(TAppTexture& texture, float rank);
constexpr int kMostOutsideView = 2;
// How long before it is needed a picture kept by the view is asked for, in milliseconds of the
// clock: half as long again as such a picture lately took from being asked for to being whole in
// its texture (decoded, prepared and uploaded a slice a frame), and at least kLeastLeadMs.
int PictureLeadMs();
constexpr int kLeastLeadMs = 150;
// Such a picture, resident but prepared for another fit than its texture's (the window was
// resized, or it first went up before it was drawn), is decoded and prepared again on a worker;
// it is drawn as it is until the new one is up in its place.
void RefitPicture(TAppTexture& texture);
// Releases pictures held by none of `shown` and not drawn in this or the last frame, least
// recently drawn first, until the resident pictures fit the budget. Those held by one of `left` (a
// screen and its pop-ups just left, which are drawn no more) go though drawn in the last frame.
void ReleasePictures(const std::vector<const void*>& shown, const std::vector<const void*>& left = {});

// The memory the resident pictures loaded on demand take, and its budget.
int64_t ResidentPictureBytes();
void SetPictureBudget(int64_t bytes);  // 0 or less: the default
int64_t PictureBudget();
constexpr int64_t kDefaultPictureBudget = int64_t(16) << 20;

}  // namespace eg
