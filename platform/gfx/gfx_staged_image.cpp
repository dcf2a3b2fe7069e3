// Images made a share at a time: the pixels are made ready where the picture is decoded, the
// drawing thread uploads rows of its levels frame by frame, and the image takes the texture whole.
// A picture staged for a fit that shrinks it is resampled there first, to the pixels it covers.
#include <algorithm>
#include <cmath>

#include "platform/gfx/gfx_internal.h"

namespace eg {

struct StagedImage::Impl {
    int flags = 0;
    int width = 0, height = 0;          // of the texture
    int pictureW = 0, pictureH = 0;     // of the picture
    bool fitted = false;                // resampled for `fit`, the corners as in `corners`
    PictureFit fit;
    gfx::FittedPixels corners;
    Ref<Pixmap> small;                // a picture for a page, made whole by the first step
    std::vector<PixelBuffer> levels;  // still to upload, level 0 first; emptied as they go up
    gfx::Sampling sampling;
    Ref<gfx::Texture> tex;
    int level = 0, row = 0;  // the next row to upload
    int64_t left = 0;
    bool done = false, failed = false;
};

StagedImage::StagedImage(Ref<Pixmap> pixmap, int flags) : StagedImage(std::move(pixmap), flags, PictureFit{}) {}

StagedImage::StagedImage(Ref<Pixmap> pixmap, int flags, const PictureFit& fit) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.flags = gfx::ImageFlags(flags);
    if (!pixmap || pixmap->width <= 0 || pixmap->height <= 0 ||
        pixmap->pixels.size() != size_t(pixmap->width) * pixmap->height) {
        m.done = m.failed = true;
        return;
    }
    m.width = m.pictureW = pixmap->width;
    m.height = m.pictureH = pixmap->height;
    m.left = int64_t(m.width) * m.height;
    if (gfx::FitsPage(m.width, m.height)) {
        m.small = std::move(pixmap);
        return;
    }
    PixelBuffer px = std::move(pixmap->pixels);
    pixmap.reset();
    if (gfx::MasksBlack(px, m.flags))
        gfx::MakeBlackTransparent(px);
    if (gfx::FitPrepares(fit, m.width, m.height, m.flags)) {
        m.corners = gfx::ResampleForFit(px, m.width, m.height, fit);
        px = std::move(m.corners.px);
        m.corners.px = PixelBuffer();
        m.fitted = true;
        m.fit = fit;
        m.width = m.corners.width;
        m.height = m.corners.height;
        m.left = int64_t(m.width) * m.height;
    }
    Levels(std::move(px));
}

StagedImage::StagedImage(gfx::FittedPixels fitted, int pictureW, int pictureH, int flags, const PictureFit& fit)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.flags = gfx::ImageFlags(flags);
    m.pictureW = pictureW;
    m.pictureH = pictureH;
    m.width = fitted.width;
    m.height = fitted.height;
    m.left = int64_t(m.width) * m.height;
    m.fitted = true;
    m.fit = fit;
    PixelBuffer px = std::move(fitted.px);
    m.corners = std::move(fitted);
    Levels(std::move(px));
}

void StagedImage::Levels(PixelBuffer px) {
    Impl& m = *impl_;
    m.sampling = gfx::PictureSampling(px, m.flags);
    m.levels.push_back(std::move(px));
    if (m.flags & MIPMAPPEDIMAGE) {
        for (int w = m.width, h = m.height; w > 1 || h > 1;) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            m.levels.push_back(gfx::NextLevel(m.levels.back(), w, h, nw, nh));
            m.left += int64_t(nw) * nh;
            w = nw;
            h = nh;
        }
    }
}

StagedImage::~StagedImage() = default;

int64_t StagedImage::TexelsLeft() const { return impl_->left; }
bool StagedImage::Failed() const { return impl_->failed; }

bool StagedImage::Step(Image& image, int64_t texels) {
    Impl& m = *impl_;
    if (m.done)
        return true;
    if (m.small || !gfx::ContextReady()) {
        // Without a context the pixels wait in a texture of their own until one exists.
        Pixmap whole(0, 0);
        if (!m.small) {
            whole.width = m.width;
            whole.height = m.height;
            whole.pixels = std::move(m.levels[0]);
        }
        m.failed = !FillImageFromPixmap(image, m.small ? *m.small : whole, m.flags);
        if (!m.failed && m.fitted)
            gfx::MarkFitted(image, m.pictureW, m.pictureH, m.fit, m.corners);
        m.small.reset();
        m.levels.clear();
        m.left = 0;
        m.done = true;
        return true;
    }
    const int64_t start = gfx::ThreadCpuNs();
    if (!m.tex) {
        m.tex = gfx::AllocateTexture(m.width, m.height, m.flags, int(m.levels.size()), m.sampling.minAlpha);
        if (!m.tex->id) {
            m.failed = m.done = true;
            m.levels.clear();
            m.tex.reset();
            return true;
        }
    }
    while (texels > 0 && m.level < int(m.levels.size())) {
        const int w = std::max(1, m.width >> m.level), h = std::max(1, m.height >> m.level);
        const int rows = int(std::clamp<int64_t>(texels / w, 1, h - m.row));
        m.tex->FillRows(m.level, m.row, rows, &m.levels[size_t(m.level)][size_t(m.row) * w]);
        texels -= int64_t(rows) * w;
        m.left -= int64_t(rows) * w;
        m.row += rows;
        if (m.row == h) {
            m.levels[size_t(m.level)] = PixelBuffer();
            m.level++;
            m.row = 0;
        }
    }
    m.done = m.level == int(m.levels.size());
    if (m.done) {
        gfx::SetImageTexture(image, std::move(m.tex), m.sampling, m.flags);
        image.width = m.width;
        image.height = m.height;
        if (m.fitted)
            gfx::MarkFitted(image, m.pictureW, m.pictureH, m.fit, m.corners);
        m.levels.clear();
        gfx::uploads++;
    }
    gfx::uploadNs += gfx::ThreadCpuNs() - start;
    return m.done;
}

}  // namespace eg

namespace eg {

std::unique_ptr<StagedImage> StagePictureFile(PictureFile& file, int flags, const PictureFit& fit) {
    const int f = gfx::ImageFlags(flags);
    long w = 0, h = 0;
    // A picture resampled for its fit is made as its rows come, so that it is never held whole;
    // one whose black may turn transparent must be seen whole first.
    if ((f & MASKEDIMAGE) || !gfx::DeclaredSize(file.bytes, w, h) || !gfx::FitPrepares(fit, int(w), int(h), f)) {
        DecodePictureFile(file);
        return file.pixmap ? std::make_unique<StagedImage>(std::move(file.pixmap), flags, fit) : nullptr;
    }
    std::unique_ptr<gfx::FitResampler> resampler;
    int pictureW = 0, pictureH = 0;
    const bool decoded = gfx::DecodeImageRows(
        file.bytes, file.error, gfx::maxTextureSide.load(),
        [&](int width, int height, bool) {
            // The header told the truth, else the fit is not the one judged above.
            if (width != w || height != h)
                return false;
            pictureW = width;
            pictureH = height;
            resampler = std::make_unique<gfx::FitResampler>(width, height, fit);
            return true;
        },
        [&](const uint32_t* row) { resampler->Row(row); });
    file.bytes = std::string();
    if (!decoded)
        return nullptr;
    return std::make_unique<StagedImage>(resampler->Take(), pictureW, pictureH, flags, fit);
}

}  // namespace eg
