#pragma once
// Between the picture library and the drawing layer, which makes textures of its pictures: the
// decoders and encoders, the size limits and the cost of decoding. Not for the engine.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/files/files.h"
#include "platform/image/pixmap.h"

namespace eg::gfx {

// The CPU time this thread has used, in nanoseconds; and the running totals of the decodes in
// PictureCostSoFar.
int64_t ThreadCpuNs();
extern std::atomic<int64_t> decodedPictures, decodeNs;

// ---- Decoding and encoding ----
struct Decoded {
    Ref<Pixmap> pixmap;
    bool hasAlpha = false;
};
// PNG, JPEG or BMP by content. On failure pixmap is null and `error` says why.
// maxSide (when positive) also bounds each side: pictures that become textures pass the renderer's.
Decoded DecodeImage(const std::string& bytes, std::string& error, long maxSide = 0);
// The same picture's rows, top first, as the pixels' own words, handed to `row` one at a time
// (each valid only during the call) once `begin` has taken its size (answering false refuses it,
// an error then): a PNG not interlaced is decoded a row at a time and never held whole, the others
// are decoded whole first. False, with `error`, when it cannot be decoded.
bool DecodeImageRows(const std::string& bytes, std::string& error, long maxSide,
                     const std::function<bool(int w, int h, bool hasAlpha)>& begin,
                     const std::function<void(const uint32_t* row)>& row);
// The size a PNG, JPEG or BMP header declares, nothing decoded; false when it does not tell.
bool DeclaredSize(const std::string& bytes, long& w, long& h);
bool EncodePNG(const Pixmap& pixmap, std::string& out);
bool EncodeJPEG(const Pixmap& pixmap, int quality, std::string& out);

// ": " and why a file could not be read, for a message that names it.
inline std::string ReadFailureReason(const std::string& path) {
    std::string why = FileFailure(path);
    return why.empty() ? ": file not found" : ": " + why;
}

// Reads a whole file through the platform's file layer.
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& bytes, const std::string& path);

// Largest side of a picture we accept.
constexpr int kMaxPictureSide = 16384;
// Whether a picture of that size may be decoded: sides within kMaxPictureSide and maxSide (when
// positive), pixels within the budget. Checked from the header, before any pixel is decoded.
bool PictureSizeOk(long w, long h, long maxSide, std::string& error);

}  // namespace eg::gfx
