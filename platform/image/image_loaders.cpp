// Picture decoding (PNG, JPEG, BMP, told apart by their first bytes) and encoding (PNG, JPEG).
// Every decoder checks sizes and recovers from the libraries' errors, so a truncated or corrupt
// file gives an error, never a crash.
#include <SDL2/SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <bit>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ctime>
#include <string>

#include "platform/image/image_internal.h"

namespace eg::gfx {

namespace {
std::atomic<int64_t> pixelLimit{kDefaultPicturePixelLimit};
// The side limit of the decode running on this thread (textures are bounded by the renderer).
thread_local long decodeSide = 0;

bool SizeOk(long w, long h) {
    std::string unused;
    return PictureSizeOk(w, h, decodeSide, unused);
}
}  // namespace

bool PictureSizeOk(long w, long h, long maxSide, std::string& error) {
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        error = "picture size out of range";
        return false;
    }
    if (maxSide > 0 && (w > maxSide || h > maxSide)) {
        error = std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than the renderer's largest texture (" +
                std::to_string(maxSide) + ")";
        return false;
    }
    if (int64_t(w) * h > pixelLimit.load()) {
        error = std::to_string(w) + "x" + std::to_string(h) + " pixels, past the budget of " +
                std::to_string(pixelLimit.load()) + " pixels";
        return false;
    }
    return true;
}

namespace {

uint32_t Argb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// Why a picture of that size is refused, into a buffer that outlives a long jump ("" when it is not).
void SizeRefusal(long w, long h, char* out, size_t size) {
    std::string why;
    out[0] = '\0';
    if (!PictureSizeOk(w, h, decodeSide, why))
        std::snprintf(out, size, "%s", why.c_str());
}

// ---- PNG ----

struct PngReader {
    const unsigned char* data;
    size_t size, pos;
    char message[200];
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (n > r->size - r->pos)
        png_error(png, "file is truncated");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

void PngError(png_structp png, png_const_charp msg) {
    auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(r->message, sizeof r->message, "%s", msg);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transforms that give rows of the pixels' own words (0xAARRGGBB);
// a size past the limits is refused through png_error. Whether it is interlaced.
bool PngPixelWords(png_structp png, png_infop info, png_uint_32& w, png_uint_32& h, bool& hasAlpha) {
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
    // The reason is copied out first: png_error jumps past the destructors of the caller's frame.
    char refusal[200] = "";
    SizeRefusal(long(w), long(h), refusal, sizeof refusal);
    if (refusal[0])
        png_error(png, refusal);
    hasAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Rows come out as the pixels' own words (0xAARRGGBB), straight into the picture.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "unexpected pixel layout");
    return interlace != PNG_INTERLACE_NONE;
}

Decoded DecodePNG(const std::string& bytes, std::string& error) {
    Decoded out;
    PngReader reader{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, PngError, PngWarning);
    if (!png) {
        error = "out of memory";
        return out;
    }
    png_infop info = png_create_info_struct(png);
    // Everything the longjmp may skip over lives outside this frame's automatic variables.
    Ref<Pixmap> pm;
    std::vector<png_bytep> rows;
    if (!info || setjmp(png_jmpbuf(png))) {
        error = reader.message[0] ? reader.message : "not a valid PNG file";
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return Decoded{};
    }
    png_set_read_fn(png, &reader, PngRead);
    png_uint_32 w = 0, h = 0;
    PngPixelWords(png, info, w, h, out.hasAlpha);
    pm = std::make_shared<Pixmap>(int(w), int(h), Pixmap::Uncleared{});
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; y++)
        rows[y] = reinterpret_cast<png_bytep>(pm->pixels.data() + size_t(y) * w);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.pixmap = pm;
    return out;
}

struct PngWriter {
    std::string* out;
};

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* w = static_cast<PngWriter*>(png_get_io_ptr(png));
    w->out->append(reinterpret_cast<const char*>(data), n);
}
void PngFlush(png_structp) {}

// ---- JPEG ----

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegExit(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    longjmp(e->jump, 1);
}
// libjpeg reports missing or damaged data as warnings and fills the gap with grey; a picture like
// that is not what the file was meant to hold, so a warning fails the load.
void JpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0)
        JpegExit(cinfo);
}

// libjpeg's errors and warnings end in a long jump to err.jump, with the message kept.
template <class Info> void UseJpegErrors(Info& cinfo, JpegError& err) {
    err.message[0] = 0;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegExit;
    err.mgr.emit_message = JpegMessage;
}

Decoded DecodeJPEG(const std::string& bytes, std::string& error) {
    Decoded out;
    jpeg_decompress_struct cinfo;
    JpegError err;
    UseJpegErrors(cinfo, err);
    std::vector<uint8_t> row;
    Ref<Pixmap> pm;
    if (setjmp(err.jump)) {
        error = err.message[0] ? err.message : "not a valid JPEG file";
        jpeg_destroy_decompress(&cinfo);
        return Decoded{};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    SizeRefusal(long(cinfo.image_width), long(cinfo.image_height), err.message, sizeof err.message);
    if (err.message[0])
        longjmp(err.jump, 1);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Colour rows come out as the pixels' own words (0xAARRGGBB, opaque), straight into the picture.
    constexpr J_COLOR_SPACE kWords = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    cinfo.out_color_space = cmyk ? JCS_CMYK : kWords;
    jpeg_start_decompress(&cinfo);
    const long w = long(cinfo.output_width), h = long(cinfo.output_height);
    if (!SizeOk(w, h) || cinfo.output_components != 4) {
        std::snprintf(err.message, sizeof err.message, "picture size out of range");
        longjmp(err.jump, 1);
    }
    pm = std::make_shared<Pixmap>(int(w), int(h), Pixmap::Uncleared{});
    if (cmyk)
        row.resize(size_t(w) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        const long y = long(cinfo.output_scanline);
        uint32_t* dst = &pm->pixels[size_t(y) * w];
        JSAMPROW r = cmyk ? row.data() : reinterpret_cast<JSAMPROW>(dst);
        if (jpeg_read_scanlines(&cinfo, &r, 1) != 1) {
            // Every row must be written: the picture's buffer starts out uncleared.
            std::snprintf(err.message, sizeof err.message, "file is truncated");
            longjmp(err.jump, 1);
        }
        if (cmyk) {
            for (long x = 0; x < w; x++) {
                // Adobe writes inverted CMYK.
                const unsigned c = row[x * 4], m = row[x * 4 + 1], yy = row[x * 4 + 2], k = row[x * 4 + 3];
                dst[x] = Argb(uint8_t(c * k / 255), uint8_t(m * k / 255), uint8_t(yy * k / 255), 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.pixmap = pm;
    return out;
}

// ---- BMP ----

// The size a BMP header declares.
bool BmpSize(const std::string& b, long& w, long& h, std::string& error) {
    auto u = [&](size_t at) { return uint32_t(uint8_t(b[at])); };
    auto u32 = [&](size_t at) { return u(at) | u(at + 1) << 8 | u(at + 2) << 16 | u(at + 3) << 24; };
    if (b.size() < 26) {
        error = "file is truncated";
        return false;
    }
    const uint32_t header = u32(14);
    if (header == 12) {
        w = long(u(18) | u(19) << 8);
        h = long(u(20) | u(21) << 8);
    } else {
        w = long(int32_t(u32(18)));
        const int32_t hh = int32_t(u32(22));
        h = hh == INT32_MIN ? 0 : long(hh < 0 ? -hh : hh);  // negative: rows top down
    }
    return true;
}

// SDL allocates the whole surface before it reads a row: the header's size is checked first.
bool BmpSizeOk(const std::string& b, std::string& error) {
    long w = 0, h = 0;
    return BmpSize(b, w, h, error) && PictureSizeOk(w, h, decodeSide, error);
}

// The size in a PNG's first chunk, which must be its header (IHDR, 13 bytes, sizes big-endian).
bool PngSize(const std::string& b, long& w, long& h, std::string& error) {
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
               uint32_t(uint8_t(b[at + 3]));
    };
    if (b.size() < 24) {
        error = "file is truncated";
        return false;
    }
    if (u32(8) != 13 || b.compare(12, 4, "IHDR") != 0) {
        error = "not a valid PNG file";
        return false;
    }
    w = long(u32(16));
    h = long(u32(20));
    return true;
}

bool JpegSize(const std::string& bytes, long& w, long& h, std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    UseJpegErrors(cinfo, err);
    if (setjmp(err.jump)) {
        error = err.message[0] ? err.message : "not a valid JPEG file";
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Bytes ending before the frame header read as a premature end, which fails the read.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    w = long(cinfo.image_width);
    h = long(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

Decoded DecodeBMP(const std::string& bytes, std::string& error) {
    Decoded out;
    if (!BmpSizeOk(bytes, error))
        return out;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* src = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!src) {
        error = SDL_GetError();
        if (error.empty())
            error = "not a valid BMP file";
        return out;
    }
    out.hasAlpha = src->format->Amask != 0;
    if (!SizeOk(src->w, src->h)) {
        SDL_FreeSurface(src);
        error = "picture size out of range";
        return out;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(src);
    if (!argb) {
        error = SDL_GetError();
        return out;
    }
    auto pm = std::make_shared<Pixmap>(argb->w, argb->h, Pixmap::Uncleared{});
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; y++)
        std::memcpy(&pm->pixels[size_t(y) * argb->w], static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                    size_t(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    out.pixmap = pm;
    return out;
}

}  // namespace

std::atomic<int64_t> decodedPictures{0}, decodeNs{0};

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

namespace {
// One decode: the side limit it is given for its span, and its count and processor time.
struct DecodeScope {
    long before = decodeSide;
    int64_t start = ThreadCpuNs();
    explicit DecodeScope(long maxSide) { decodeSide = maxSide; }
    ~DecodeScope() {
        decodeSide = before;
        decodedPictures++;
        decodeNs += ThreadCpuNs() - start;
    }
};
}  // namespace

Decoded DecodeImage(const std::string& bytes, std::string& error, long maxSide) {
    DecodeScope scope(maxSide);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 8 && png_sig_cmp(b, 0, 8) == 0)
        return DecodePNG(bytes, error);
    if (bytes.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return DecodeJPEG(bytes, error);
    if (bytes.size() >= 2 && b[0] == 'B' && b[1] == 'M')
        return DecodeBMP(bytes, error);
    error = bytes.empty() ? "file is empty" : "not a PNG, JPEG or BMP picture";
    return Decoded{};
}

namespace {

// A non-interlaced PNG a row at a time into `row` after `begin`; false with `error` on failure.
bool PngRows(const std::string& bytes, std::string& error, const std::function<bool(int, int, bool)>& begin,
             const std::function<void(const uint32_t*)>& row) {
    PngReader reader{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, PngError, PngWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Everything the longjmp may skip over lives outside this frame's automatic variables.
    std::vector<uint32_t> line;
    if (!info || setjmp(png_jmpbuf(png))) {
        error = reader.message[0] ? reader.message : "not a valid PNG file";
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, PngRead);
    png_uint_32 w = 0, h = 0;
    bool hasAlpha = false;
    if (PngPixelWords(png, info, w, h, hasAlpha))
        png_error(png, "interlaced");  // not reached: the caller decodes those whole
    if (!begin(int(w), int(h), hasAlpha))
        png_error(png, "picture refused");
    line.resize(w);
    for (png_uint_32 y = 0; y < h; y++) {
        png_read_row(png, reinterpret_cast<png_bytep>(line.data()), nullptr);
        row(line.data());
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Whether the bytes are a PNG whose rows come one after another (not interlaced).
bool SequentialPng(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // The header chunk comes first: its interlace byte stands 28 bytes in.
    return bytes.size() >= 33 && png_sig_cmp(b, 0, 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0 && b[28] == 0;
}

}  // namespace

bool DecodeImageRows(const std::string& bytes, std::string& error, long maxSide,
                     const std::function<bool(int w, int h, bool hasAlpha)>& begin,
                     const std::function<void(const uint32_t* row)>& row) {
    if (SequentialPng(bytes)) {
        DecodeScope scope(maxSide);
        return PngRows(bytes, error, begin, row);
    }
    Decoded whole = DecodeImage(bytes, error, maxSide);
    if (!whole.pixmap)
        return false;
    const Pixmap& pm = *whole.pixmap;
    if (!begin(pm.width, pm.height, whole.hasAlpha)) {
        error = "picture refused";
        return false;
    }
    for (int y = 0; y < pm.height; y++)
        row(&pm.pixels[size_t(y) * pm.width]);
    return true;
}

namespace {
// A picture's header lies at its start; a JPEG's frame header comes after its tables and
// metadata, which stay well within this in any real file.
constexpr size_t kPictureHeaderBytes = 1 << 20;
}  // namespace

// The size a picture's bytes declare, nothing decoded, by the kind its first bytes show.
bool SizeFromBytes(const std::string& bytes, long& w, long& h, std::string& why) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 8 && png_sig_cmp(b, 0, 8) == 0)
        return PngSize(bytes, w, h, why);
    if (bytes.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return JpegSize(bytes, w, h, why);
    if (bytes.size() >= 2 && b[0] == 'B' && b[1] == 'M')
        return BmpSize(bytes, w, h, why);
    why = bytes.empty() ? "file is empty" : "not a PNG, JPEG or BMP picture";
    return false;
}

bool PictureFileSize(const std::string& path, long& width, long& height, std::string& error) {
    std::unique_ptr<Stream> in = ReadStream(path);
    if (!in) {
        error = "Cannot read picture \"" + path + "\"" + ReadFailureReason(path);
        return false;
    }
    // Enough for the fixed headers of PNG and BMP; a JPEG is read on to its frame header.
    std::string bytes(64, '\0');
    bytes.resize(in->Read(bytes.data(), bytes.size()));
    if (bytes.size() == 64 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8) {
        bytes.resize(kPictureHeaderBytes);
        bytes.resize(64 + in->Read(bytes.data() + 64, bytes.size() - 64));
    }
    long w = 0, h = 0;
    std::string why;
    bool ok = SizeFromBytes(bytes, w, h, why);
    if (ok)
        ok = PictureSizeOk(w, h, 0, why);
    if (!ok) {
        error = "Cannot load picture \"" + path + "\": " + why;
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool DeclaredSize(const std::string& bytes, long& w, long& h) {
    std::string unused;
    return SizeFromBytes(bytes, w, h, unused);
}

bool EncodePNG(const Pixmap& pixmap, std::string& out) {
    if (!SizeOk(pixmap.width, pixmap.height) || pixmap.pixels.size() != size_t(pixmap.width) * pixmap.height)
        return false;
    PngReader errors{nullptr, 0, 0, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    PngWriter writer{&out};
    std::vector<uint8_t> row(size_t(pixmap.width) * 4);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &writer, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(pixmap.width), png_uint_32(pixmap.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixmap.height; y++) {
        const uint32_t* src = &pixmap.pixels[size_t(y) * pixmap.width];
        for (int x = 0; x < pixmap.width; x++) {
            row[x * 4] = uint8_t(src[x] >> 16);
            row[x * 4 + 1] = uint8_t(src[x] >> 8);
            row[x * 4 + 2] = uint8_t(src[x]);
            row[x * 4 + 3] = uint8_t(src[x] >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool EncodeJPEG(const Pixmap& pixmap, int quality, std::string& out) {
    if (!SizeOk(pixmap.width, pixmap.height) || pixmap.pixels.size() != size_t(pixmap.width) * pixmap.height)
        return false;
    jpeg_compress_struct cinfo;
    JpegError err;
    UseJpegErrors(cinfo, err);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    std::vector<uint8_t> row(size_t(pixmap.width) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(mem);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(pixmap.width);
    cinfo.image_height = JDIMENSION(pixmap.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* src = &pixmap.pixels[size_t(cinfo.next_scanline) * pixmap.width];
        for (int x = 0; x < pixmap.width; x++) {
            row[x * 3] = uint8_t(src[x] >> 16);
            row[x * 3 + 1] = uint8_t(src[x] >> 8);
            row[x * 3 + 2] = uint8_t(src[x]);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    out.assign(reinterpret_cast<const char*>(mem), memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return true;
}

}  // namespace eg::gfx

namespace eg {
bool ReadPictureSize(const std::string& path, int& width, int& height, std::string& error) {
    long w = 0, h = 0;
    if (!gfx::PictureFileSize(path, w, h, error))
        return false;
    width = int(w);
    height = int(h);
    return true;
}
void SetPicturePixelLimit(int64_t pixels) { gfx::pixelLimit = pixels > 0 ? pixels : kDefaultPicturePixelLimit; }
}  // namespace eg
