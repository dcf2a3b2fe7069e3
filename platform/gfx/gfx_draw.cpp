// The drawing state and the primitives: rectangles, ovals, lines, points and polygons.
#include <algorithm>
#include <cmath>

#include "platform/gfx/gfx_internal.h"

namespace eg {

using gfx::S;

// Holds the setters of the shared drawing state S() and turns shapes into quads of the white
// texture. A primitive reads the state when it is called, so colour, transform and handle must be
// set before it. Rectangles, lines and points go through SolidQuad as one quad; ovals and polygons
// become a list of window-pixel points that SolidFan splits into quads.
void SetColor(int r, int g, int b) {
    S().r = r;
    S().g = g;
    S().b = b;
}
void GetColor(int& r, int& g, int& b) {
    r = S().r;
    g = S().g;
    b = S().b;
}
void SetAlpha(float alpha) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    S().alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}
float GetAlpha() { return S().alpha; }
void SetDimming(float amount) {
    const float a = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    S().dimming = a;
    // Taking the dimming off again leaves a clear already dimmed as it is.
    if (a > 0)
        gfx::DimPendingClear(a);
}
float GetDimming() { return S().dimming; }
void SetDrawingUnseen(bool unseen) { S().unseen = unseen; }
void SetBlend(int blend) {
    // A mode out of range is ignored and the one set before stays.
    if (blend >= MASKBLEND && blend <= SHADEBLEND)
        S().blend = blend;
}
int GetBlend() { return S().blend; }
void SetScale(float sx, float sy) {
    S().scaleX = sx;
    S().scaleY = sy;
    // Scale and rotation need the matrix rebuilt; the handle does not, as the primitives subtract
    // it from their local corners.
    gfx::UpdateMatrix();
}
void GetScale(float& sx, float& sy) {
    sx = S().scaleX;
    sy = S().scaleY;
}
void SetRotation(float degrees) {
    S().rotation = degrees;
    gfx::UpdateMatrix();
}
float GetRotation() { return S().rotation; }
void SetHandle(float x, float y) {
    S().handleX = x;
    S().handleY = y;
}
// Negative widths and NaN become 0, which DrawLine widens to one pixel.
void SetLineWidth(float width) { S().lineWidth = width > 0 ? width : 0; }
float GetLineWidth() { return S().lineWidth; }

namespace {

// A quad of local corners under the current transform, drawn with the white texture.
void SolidQuad(const gfx::Xform& m, const float lx[4], const float ly[4]) {
    gfx::Vertex* v = gfx::AddQuad(gfx::WhiteTexture());
    if (!v)
        return;
    const uint32_t c = gfx::CurrentColor();
    for (int i = 0; i < 4; i++)
        gfx::Put(v[i], m, lx[i], ly[i], 0.5f, 0.5f, c);
}

// A convex fan (points in window pixels) as quads: each quad carries two fan triangles.
void SolidFan(const std::vector<float>& px) {
    // Points are x, y pairs, and every triangle shares point 0, so a concave outline would fill
    // wrongly. Five points give the quads 0,1,2,3 and 0,3,4,4; the last repeats a corner, leaving
    // its second triangle empty.
    const int n = int(px.size() / 2);
    if (n < 3)
        return;
    const uint32_t c = gfx::CurrentColor();
    // The points are transformed already, so the identity keeps them from being transformed twice.
    const gfx::Xform id{1, 0, 0, 1, 0, 0};
    for (int i = 1; i + 1 < n; i += 2) {
        gfx::Vertex* v = gfx::AddQuad(gfx::WhiteTexture());
        if (!v)
            return;
        const int k = std::min(i + 2, n - 1);
        gfx::Put(v[0], id, px[0], px[1], 0.5f, 0.5f, c);
        gfx::Put(v[1], id, px[2 * i], px[2 * i + 1], 0.5f, 0.5f, c);
        gfx::Put(v[2], id, px[2 * i + 2], px[2 * i + 3], 0.5f, 0.5f, c);
        gfx::Put(v[3], id, px[2 * k], px[2 * k + 1], 0.5f, 0.5f, c);
    }
}

}  // namespace

void DrawRect(float x, float y, float width, float height) {
    const gfx::State& s = S();
    const float x0 = -s.handleX, y0 = -s.handleY, x1 = x0 + width, y1 = y0 + height;
    const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
    SolidQuad(gfx::CurrentXform(x, y), lx, ly);
}

void DrawOval(float x, float y, float width, float height) {
    const gfx::State& s = S();
    const gfx::Xform m = gfx::CurrentXform(x, y);
    const float rx = width / 2, ry = height / 2;
    const float cx = -s.handleX + rx, cy = -s.handleY + ry;
    // Enough segments that the edge looks round at the drawn size.
    const float pixels = std::max(std::fabs(rx) * std::hypot(m.ix, m.jx), std::fabs(ry) * std::hypot(m.iy, m.jy));
    // A radius of 40 pixels gives 60 segments; below 8 pixels the minimum of 12 holds.
    const int segs = std::clamp(int(pixels * 1.5f), 12, 256);
    std::vector<float> pts;
    pts.reserve(size_t(segs + 2) * 2);
    auto add = [&](float lx, float ly) {
        pts.push_back(lx * m.ix + ly * m.iy + m.tx);
        pts.push_back(lx * m.jx + ly * m.jy + m.ty);
    };
    add(cx, cy);
    // Runs to segs inclusive, so the rim ends where it began and the fan closes; with the centre
    // that makes segs + 2 points.
    for (int i = 0; i <= segs; i++) {
        const double a = 2 * M_PI * i / segs;
        add(cx + rx * float(std::cos(a)), cy + ry * float(std::sin(a)));
    }
    SolidFan(pts);
}

void DrawLine(float x1, float y1, float x2, float y2) {
    const gfx::State& s = S();
    const gfx::Xform m = gfx::CurrentXform(x1, y1);
    // The transform is placed at the first end, so the second is given as an offset from it.
    const float lx0 = -s.handleX, ly0 = -s.handleY, lx1 = x2 - x1 - s.handleX, ly1 = y2 - y1 - s.handleY;
    // Ends in window pixels, through pixel centres; the width is in window pixels.
    const float ax = lx0 * m.ix + ly0 * m.iy + m.tx + 0.5f, ay = lx0 * m.jx + ly0 * m.jy + m.ty + 0.5f;
    const float bx = lx1 * m.ix + ly1 * m.iy + m.tx + 0.5f, by = lx1 * m.jx + ly1 * m.jy + m.ty + 0.5f;
    float dx = bx - ax, dy = by - ay;
    const float len = std::hypot(dx, dy);
    const float half = std::max(s.lineWidth, 1.0f) / 2;
    if (len <= 0) {
        dx = 1;
        dy = 0;
    } else {
        dx /= len;
        dy /= len;
    }
    // The unit direction turned a quarter and scaled to half the width: a horizontal line of width
    // 3 reaches 1.5 pixels to either side.
    const float nx = -dy * half, ny = dx * half;
    const float lx[4] = {ax + nx, bx + nx, bx - nx, ax - nx}, ly[4] = {ay + ny, by + ny, by - ny, ay - ny};
    SolidQuad(gfx::Xform{1, 0, 0, 1, 0, 0}, lx, ly);
}

void Plot(float x, float y) {
    // One window pixel: the one holding the point.
    const gfx::Xform m = gfx::CurrentXform(x, y);
    // Floor, not a cast, so that -0.5 falls in pixel -1; 10.7 gives the pixel from 10 to 11.
    const float px = std::floor(m.tx), py = std::floor(m.ty);
    const float lx[4] = {px, px + 1, px + 1, px}, ly[4] = {py, py, py + 1, py + 1};
    SolidQuad(gfx::Xform{1, 0, 0, 1, 0, 0}, lx, ly);
}

void DrawPoly(const std::vector<float>& xy) {
    // Six numbers are three points, the fewest that enclose an area; an odd number at the end is
    // dropped.
    if (xy.size() < 6)
        return;
    const gfx::State& s = S();
    const gfx::Xform m = gfx::CurrentXform(0, 0);
    std::vector<float> pts;
    pts.reserve(xy.size());
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        const float lx = xy[i] - s.handleX, ly = xy[i + 1] - s.handleY;
        pts.push_back(lx * m.ix + ly * m.iy + m.tx);
        pts.push_back(lx * m.jx + ly * m.jy + m.ty);
    }
    SolidFan(pts);
}

}  // namespace eg
