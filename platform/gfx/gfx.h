#pragma once
// The 2D drawing layer over OpenGL. All positions are virtual (logical) coordinates, top-left
// origin, unless a function says "window pixels". Consecutive draws from one texture with the same
// state are batched into one draw call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/object.h"
#include "platform/image/pixmap.h"

namespace eg {

namespace gfx {
struct FittedPixels;
}

// ---- Graphics modes ----
// depth 0 opens a window; any other depth opens full screen at that size. hz paces the flip (0: no
// pacing). Opening a mode first closes the open one; false (and nothing open) when it cannot be
// opened. One GL context lives through mode switches, so images and fonts stay drawable.
// A new mode starts with the virtual resolution and viewport of its own size, origin 0, 0, colour
// white, alpha 1, no dimming, MASKBLEND, scale 1, rotation 0, handle 0, 0 and line width 1.
bool Graphics(int width, int height, int depth = 0, int hz = 60);
void EndGraphics();
// Why no window can be opened at all ("" while one can): the video system failed to start, or no
// display was found and no headless driver was asked for (SDL_VIDEODRIVER).
std::string VideoUnavailable();
bool GraphicsOpen();
// Window pixels of the open mode; a window follows the player's resizing and maximising.
int GraphicsWidth();
int GraphicsHeight();
int GraphicsDepth();
bool GraphicsFullscreen();
void SetWindowTitle(const std::string& title);
int DesktopWidth();
int DesktopHeight();
int DesktopHz();
// The desktop's area left free by its panels and docks; the desktop's size when the system does
// not say.
int DesktopUsableWidth();
int DesktopUsableHeight();

// ---- Room for a window ----
// A window (not full screen) may be resized and maximised by the player. When its size has
// changed, the listener runs with the virtual resolution as it was, so that the layer above can
// fit its picture to the new size. One listener; null for none.
void SetWindowResizeListener(void (*listener)());
struct ScreenArea {
    int x = 0, y = 0, w = 0, h = 0;
};
// What the window manager puts around a window's own pixels, on each side.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};
ScreenArea DesktopUsableArea();
// The frame of the windows the program opened, once the system has told it; until then an
// allowance for a title bar and thin borders.
WindowFrame WindowFrameSize();
// The largest size of a window's own pixels that lies whole on the area with its frame.
void RoomForWindow(const ScreenArea& area, const WindowFrame& frame, int& width, int& height);
// Where a window of width × height puts its own top-left corner so that it lies centred on the
// area with its frame; one too big for the area keeps its frame's top-left corner on it, so its
// title bar can be reached.
void PlaceWindow(const ScreenArea& area, const WindowFrame& frame, int width, int height, int& x, int& y);
// RoomForWindow on the desktop's usable area with the windows' frame.
int WindowRoomWidth();
int WindowRoomHeight();

// ---- Virtual resolution, origin, viewport ----
// Drawing coordinates are stretched per axis from width × height onto the window. The viewport is
// left as it is (still in virtual coordinates).
void SetVirtualResolution(float width, float height);
float VirtualResolutionWidth();
float VirtualResolutionHeight();
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
// Clipping rectangle in virtual coordinates (the origin does not move it). Cls clears only inside.
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);

// ---- Frame ----
void SetClsColor(int r, int g, int b);
void GetClsColor(int& r, int& g, int& b);
void Cls();
// Shows the back buffer; sync paces to the mode's refresh rate (60 Hz). Never paced while the
// environment variable EG_TEST is set, so tests do not sleep.
void Flip(bool sync = true);
// Sends the batched draws to GL now (GrabPixmap and Flip do it themselves).
void FlushDrawing();

// ---- Drawing state ----
// MASKBLEND: texels under half alpha are left out, the rest drawn opaque. SOLIDBLEND: drawn opaque.
// ALPHABLEND: mixed by alpha. LIGHTBLEND: added, scaled by alpha. SHADEBLEND: multiplied.
enum BlendMode { MASKBLEND = 1, SOLIDBLEND = 2, ALPHABLEND = 3, LIGHTBLEND = 4, SHADEBLEND = 5 };
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);  // clamped to 0..1
float GetAlpha();
void SetBlend(int blend);  // other numbers are ignored
int GetBlend();
// Everything drawn from here on looks as if black of alpha `amount` (clamped to 0..1) were drawn
// over it: a fade in one fill instead of two. So does the frame's clear while nothing is drawn on
// it yet, and it stays dimmed when the dimming is taken off. Multiplied (SHADEBLEND) draws are left
// as they are, as the darkness beneath them already carries it. 0 (the default) draws as is.
void SetDimming(float amount);
float GetDimming();
// While on, draws make their pictures ready (uploaded) and add nothing to the frame, nor does a
// clear: a screen drawn once before it is shown, to have its pictures ready, costs no fill under
// what covers it.
void SetDrawingUnseen(bool unseen);
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);
float GetRotation();
// Handle of rectangles, ovals and text (images carry their own).
void SetHandle(float x, float y);
void SetLineWidth(float width);  // in window pixels
float GetLineWidth();

// ---- Pixel maps and the screen ----
// What turning files into textures has cost this process so far: the CPU time of the threads
// that decoded pictures and of the uploads (with their mip-maps), for benchmarks.
struct PictureCost {
    int64_t pictures = 0, decodeNs = 0, uploads = 0, uploadNs = 0;
};
PictureCost PictureCostSoFar();
// A rectangle of the back buffer in window pixels.
Ref<Pixmap> GrabPixmap(int x, int y, int width, int height);

// ---- Images ----
// MASKEDIMAGE: a picture with no transparent pixel of its own gets pure black (0, 0, 0) as its
// transparent colour. FILTEREDIMAGE: smooth scaling. MIPMAPPEDIMAGE: smooth shrinking.
enum ImageFlags { MASKEDIMAGE = 1, FILTEREDIMAGE = 2, MIPMAPPEDIMAGE = 4, DYNAMICIMAGE = 8 };
// Flags used where a loader is given -1: filtered and mip-mapped.
int GetDefaultImageFlags();

class Image : public Object {
public:
    ~Image() override;
    int width = 0, height = 0;  // of one frame
    float handleX = 0, handleY = 0;
    int flags = 0;
    int FrameCount() const;
    struct Impl;
    Impl* impl = nullptr;
};
// null (and an error line naming the file) when the file is missing, truncated or corrupt.
Ref<Image> LoadImage(const std::string& path, int flags = -1);
// Cuts the picture into frames of cellWidth × cellHeight, row by row, from frame first; null when
// the picture has fewer than first + count cells.
Ref<Image> LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int first, int count,
                         int flags = -1);
Ref<Image> LoadImageFromPixmap(const Pixmap& pixmap, int flags = -1);
// Gives an image the pixels of pixmap as LoadImageFromPixmap would make them, keeping its handle:
// a picture decoded beside the frame loop takes the place of the stand-in that held its size.
bool FillImageFromPixmap(Image& image, const Pixmap& pixmap, int flags = -1);
// Where a picture drawn upright lands on the window's pixels: how many window pixels one of its
// pixels spans across and down, and where its top-left corner falls within a window pixel (0 to
// 1). The identity fit ({1, 1, 0, 0}) is that of a picture's own pixels.
struct PictureFit {
    float scaleX = 1, scaleY = 1;
    float phaseX = 0, phaseY = 0;
};
// A picture made into an image a share at a time, so that a large one never holds up a frame. It
// is made on any thread, which does the work on its pixels (the masking, the scans, the mip-map
// levels); each Step, on the drawing thread, uploads about `texels` texels of it (a row at least),
// and the last one gives `image` the picture as FillImageFromPixmap would, keeping its handle.
// Until then the image draws as it did. A picture small enough for a shared page is made whole by
// its first step. Staged for a fit that shrinks it (below), a big smooth picture without mip-map
// levels is resampled to the window pixels it covers there: drawn so, it copies a texel a pixel
// instead of filtering, and it holds only as many texels as the window shows of it.
class StagedImage {
public:
    StagedImage(Ref<Pixmap> pixmap, int flags = -1);  // the pixmap's pixels move in
    StagedImage(Ref<Pixmap> pixmap, int flags, const PictureFit& fit);
    // Pixels already resampled for `fit` from a pictureW×pictureH picture (StagePictureFile).
    StagedImage(gfx::FittedPixels fitted, int pictureW, int pictureH, int flags, const PictureFit& fit);
    ~StagedImage();
    StagedImage(const StagedImage&) = delete;
    StagedImage& operator=(const StagedImage&) = delete;
    // True once finished, with the picture in `image` unless Failed().
    bool Step(Image& image, int64_t texels);
    int64_t TexelsLeft() const;  // to upload, mip-map levels included
    bool Failed() const;         // an empty picture, or no texture could be made
    struct Impl;

private:
    void Levels(PixelBuffer px);  // the first level and the mip-map levels below it
    std::unique_ptr<Impl> impl_;
};
// The texture storage a big staged picture let go leaves for the next of its size goes now (a new
// screen is coming, whose pictures want the memory); true when there was one.
bool DropSpareTexture();
// The fit of a picture drawn as DrawImage draws it at (x, y) with its handle at (handleX, handleY)
// (picture pixels), under the drawing state's scale times (drawScaleX, drawScaleY); the identity
// fit when it is turned or mirrored.
PictureFit FitOfDrawing(float x, float y, float handleX, float handleY, float drawScaleX = 1, float drawScaleY = 1);
// Whether an image's pixels are those of its picture staged for `drawn`: false once the window's
// size, or where the picture falls within a pixel, has changed since it was prepared (or when a
// picture loaded as it is is drawn shrunk on a fit that would prepare it).
bool ImageSuits(const Image* image, const PictureFit& drawn);
// The fit an image's pixels were prepared for (the identity fit: its picture's own pixels).
PictureFit ImageFit(const Image* image);
// The texels of an image's first frame's texture (0 without one).
int64_t ImageTexels(const Image* image);
// Moves (x, y) to the nearest point that lands on a whole window pixel under the current origin
// and virtual resolution: a picture prepared for where it lands within a pixel stays so however
// far it moves.
void SnapToPixels(float& x, float& y);
// A picture loaded in three steps, so that the decoding can run on a worker thread: the file is
// read on the drawing thread (ReadPictureFile reports a failure naming it), DecodePictureFile runs
// on any thread, and LoadDecodedImage, on the drawing thread again, reports a failed decode or
// makes the image, the decoded pixels moving into its texture.
struct PictureFile {
    std::string path, bytes;
    Ref<Pixmap> pixmap;
    std::string error;
};
bool ReadPictureFile(const std::string& path, PictureFile& file);
void DecodePictureFile(PictureFile& file);
// The read picture file decoded and staged for `fit`; a picture the fit resamples is made as its
// rows are decoded, never held whole. Null on failure, with the file's error.
std::unique_ptr<StagedImage> StagePictureFile(PictureFile& file, int flags, const PictureFit& fit);
Ref<Image> LoadDecodedImage(PictureFile& file, int flags = -1);
// The size a read picture file's header declares, nothing decoded; false when the header does not
// tell or the size is refused (its decode then says why).
bool PictureFileSize(const PictureFile& file, int& width, int& height);
Ref<Image> LoadAnimImageFromPixmap(const Pixmap& pixmap, int cellWidth, int cellHeight, int first,
                                   int count, int flags = -1);
int ImageWidth(const Image* image);
int ImageHeight(const Image* image);
void SetImageHandle(Image* image, float x, float y);
void MidHandleImage(Image* image);
// Frame of an image at a point: the handle lands on (x, y); scale and rotation turn about it.
// Rotation is in degrees, clockwise on the screen. A frame number out of range draws nothing.
void DrawImage(const Image* image, float x, float y, int frame = 0);
// The whole frame stretched to width × height.
void DrawImageRect(const Image* image, float x, float y, float width, float height, int frame = 0);
// A source rectangle of the frame stretched into a target rectangle; the handle, in source pixels,
// lies at (x, y).
void DrawSubImageRect(const Image* image, float x, float y, float width, float height, float sx, float sy,
                      float sw, float sh, float hx = 0, float hy = 0, int frame = 0);

// ---- Sprite batches ----
// Many copies of one picture, each with its own place and look, without a state change per copy.
// The source is what DrawImage (the whole frame under the image's handle) or DrawSubImageRect (a
// part of the frame stretched to width × height under a handle in source pixels) would draw; an
// invalid source (no image, a frame out of range, an empty part) draws nothing.
struct SpriteSource {
    const Image* image = nullptr;
    int frame = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the corners at scale 1, relative to the handle
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of the corners
};
SpriteSource ImageSpriteSource(const Image* image, int frame = 0);
SpriteSource SubImageSpriteSource(const Image* image, float width, float height, float sx, float sy, float sw,
                                  float sh, float hx, float hy, int frame = 0);
// One copy: where its handle lands, its rotation (degrees) and scale, its colour (SpriteColor).
struct Sprite {
    float x, y;
    float rotation;
    float scaleX, scaleY;
    uint32_t rgba;
};
// A colour as SetColor and SetAlpha would make it (channels clamped to 0..255, alpha to 0..1).
uint32_t SpriteColor(int r, int g, int b, float alpha);
// Draws each sprite as the source would be drawn after SetRotation, SetScale, SetColor and SetAlpha
// with the sprite's values and SetBlend(blend), under the current origin, virtual resolution and
// viewport. The drawing state itself is left as it was. A long batch goes to the rasteriser in
// parts as it is made, so that its threads draw the first sprites while the rest are made.
void DrawSprites(const SpriteSource& source, int blend, const Sprite* sprites, size_t count);

// ---- Primitives ----
// Filled, in the current colour, under the handle, scale, rotation and origin.
void DrawRect(float x, float y, float width, float height);
void DrawOval(float x, float y, float width, float height);  // the ellipse inside the rectangle
void DrawLine(float x1, float y1, float x2, float y2);       // the line width across it
void Plot(float x, float y);  // the one window pixel at the point (origin added)
void DrawPoly(const std::vector<float>& xy);  // filled convex polygon, x0,y0,x1,y1,...

// ---- Fonts ----
enum FontStyle { BOLDFONT = 1, ITALICFONT = 2, SMOOTHFONT = 4 };
class ImageFont : public Object {
public:
    ~ImageFont() override;
    int size = 0;
    struct Impl;
    Impl* impl = nullptr;
};
// From a TrueType file (or "INCBIN::" + name); null and an error line naming the file on failure.
Ref<ImageFont> LoadImageFont(const std::string& path, int size, int style = SMOOTHFONT);
Ref<ImageFont> LoadImageFontFromMemory(const std::string& bytes, int size, int style = SMOOTHFONT);
// null selects the built-in default font (embedded in the executable).
void SetImageFont(const Ref<ImageFont>& font);
Ref<ImageFont> GetImageFont();  // the current font; never null (the default font when none is set)
Ref<ImageFont> DefaultFont();
// Text (UTF-8, one line) drawn under the current scale, rotation, colour, alpha and handle; (x, y)
// is the top left of the line.
void DrawText(const std::string& text, float x, float y);
float TextWidth(const std::string& text);   // unscaled: the sum of the glyphs' advances
float TextHeight(const std::string& text);  // unscaled line height of the current font

}  // namespace eg
