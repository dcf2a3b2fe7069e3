// jpeg_from_png IN.png OUT.jpg: writes the picture as a JPEG of high quality (the picture-swap
// board and the launcher's background are read from JPEG files). Exit status 1 when the picture
// cannot be read or written.
#include <cstdio>

#include "platform/image/pixmap.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jpeg_from_png IN.png OUT.jpg\n");
        return 2;
    }
    auto pm = eg::LoadPixmap(argv[1]);
    if (!pm) return 1;
    return eg::SavePixmapJPeg(*pm, argv[2], 92) ? 0 : 1;
}
