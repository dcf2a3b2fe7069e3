#pragma once
// How the rest of the engine and the game load and draw pictures: image urls turned into image
// assets through the texture cache or into grid cells, drawing and size calls that accept a null
// image, and helpers that copy colour, transform and font records into the drawing layer.
//
// An image url is a file path (logical or real), or that path, "|" and the name of a part of the
// atlas described beside the file. The load-later switch is 0 to load the pixels at once.
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/assets/imagepack.h"

namespace eg {

class TRGB;
class TTFR;
class TAppFont;

// Null for an empty url, for a part the atlas does not hold and, loading at once, for a file that
// cannot be loaded. Letter case does not matter anywhere in the url.
Ref<TAppImage> LoadAppImage(const std::string& url, int flags = -1, int loadLater = 0, float scaleX = 1.0f,
                            float scaleY = 1.0f);
// All parts of an atlas, in description order. The url is a real path (not resolved here).
std::vector<Ref<TAppImage>> LoadAppImageTexture(const std::string& url, int flags, int loadLater, float scaleX,
                                                float scaleY);
Ref<TAppImagePack> LoadAppImagePack(const std::string& url, int cols, int rows, int flags, int loadLater,
                                    float scaleX, float scaleY);
std::vector<Ref<TAppImage>> LoadAppImageArray(const std::string& url, int cols, int rows, int flags, int loadLater,
                                              float scaleX, float scaleY);
// A frame strip of width × height pixels in all, cut into cols × rows frames.
std::vector<Ref<TAppImage>> LoadAppImageFrames(const std::string& url, int width, int height, int cols, int rows,
                                               int flags, int loadLater, float scaleX, float scaleY);
std::vector<Ref<TAppImage>> LoadAppImageFramesFromTexture(const std::string& url, int unused1, int unused2, int cols,
                                                          int rows);
// The play list: entries "index[,ms]" separated by blanks; an entry without a time takes the last one.
Ref<TAppImageAnim> LoadAppImageAnim(const std::string& url, int cols, int rows, const std::string& playList,
                                    int flags, int loadLater, float scaleX, float scaleY);

int DrawAppImage(const Ref<TAppImage>& image, float x, float y, int a = 0, int b = 0);
int DrawSubAppImageRect(const Ref<TAppImage>& image, float x, float y, float w, float h, float sx, float sy,
                        float sw, float sh, int hx, int hy);
int MidHandleAppImage(const Ref<TAppImage>& image);
int SetAppImageHandle(const Ref<TAppImage>& image, int x, int y);
int AppImageWidth(const Ref<TAppImage>& image, int raw = 0);
int AppImageHeight(const Ref<TAppImage>& image, int raw = 0);

// Drawing colour from a colour record; the alpha stays as it is.
int SetColorRGB(const Ref<TRGB>& colour);
// Colour and then alpha from a colour record.
int SetRGB(const Ref<TRGB>& colour);
// Scale and then rotation from a transform record.
int SetTFR(const Ref<TTFR>& tfr);
// The font's image font becomes current (an empty one selects the built-in font); nothing for none.
int SetAppFont(const Ref<TAppFont>& font);
int IncTFR(const Ref<TTFR>& tfr);
int IncRotation(float degrees);
int IncScale(float x, float y);
int MultiplyTFR(const Ref<TTFR>& tfr);
int MultiplyRotation(float factor);
int MultiplyScale(float x, float y);

}  // namespace eg
