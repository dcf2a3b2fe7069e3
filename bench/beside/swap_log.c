/* swap_log.c - an LD_PRELOAD shim that logs every SDL_GL_SwapWindow of the program it is loaded into,
 * so that two programs that report nothing of themselves can be timed the same way from outside.
 *
 * Per swap it writes one line: the frame number, the milliseconds since the shim's constructor ran
 * (CLOCK_MONOTONIC), the process CPU milliseconds, an FNV-1a hash of the back buffer read with
 * glReadPixels just before the real swap, the size read, and what the read-back cost. The header
 * line carries the constructor's CLOCK_MONOTONIC time, so a driver can count from its own launch.
 * Optionally it saves frames as 4x-downscaled PPMs: the first, every Nth and every one whose hash
 * changed, within the first seconds only.
 *
 *   SWAP_LOG_OUT      log file                           (default /tmp/swap_log.txt)
 *   SWAP_LOG_FRAMES   folder for the PPMs                (default: none saved)
 *   SWAP_LOG_EVERY    save every Nth frame               (default 10)
 *   SWAP_LOG_SECONDS  save only this long after start    (default 20)
 *   SWAP_LOG_NO_READ  if set, no read-back (hash 0), to see what the shim itself costs
 *
 *   cc -O2 -shared -fPIC -o swap_log.so swap_log.c -ldl
 *   LD_PRELOAD=./swap_log.so SWAP_LOG_OUT=log.txt some-sdl-program
 * beside.py builds and uses it; see there.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void SDL_Window;
typedef unsigned int GLenum;
typedef int GLint;
typedef int GLsizei;
typedef unsigned int GLuint;

#define GL_RGBA 0x1908
#define GL_UNSIGNED_BYTE 0x1401
#define GL_PACK_ALIGNMENT 0x0D05
#define GL_PIXEL_PACK_BUFFER 0x88EB
#define GL_PIXEL_PACK_BUFFER_BINDING 0x88ED
#define GL_READ_FRAMEBUFFER 0x8CA8
#define GL_READ_FRAMEBUFFER_BINDING 0x8CAA
#define GL_VIEWPORT 0x0BA2

static struct timespec t0;
static FILE *out;
static const char *frame_dir;
static int every = 10;
static double save_seconds = 20;
static int no_read;
static unsigned long frame;
static uint64_t prev_hash;
static unsigned char *buf;
static size_t buf_size;

static void (*real_swap)(SDL_Window *);
static void *(*get_proc)(const char *);
static void (*get_drawable)(SDL_Window *, int *, int *);
static void (*gl_read_pixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void *);
static void (*gl_get_integerv)(GLenum, GLint *);
static void (*gl_pixel_storei)(GLenum, GLint);
static void (*gl_bind_buffer)(GLenum, GLuint);
static void (*gl_bind_framebuffer)(GLenum, GLuint);
static GLenum (*gl_get_error)(void);

static double ms_between(const struct timespec *a, const struct timespec *b)
{
    return (b->tv_sec - a->tv_sec) * 1e3 + (b->tv_nsec - a->tv_nsec) / 1e6;
}

__attribute__((constructor)) static void swap_log_start(void)
{
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const char *path = getenv("SWAP_LOG_OUT");
    out = fopen(path ? path : "/tmp/swap_log.txt", "w");
    frame_dir = getenv("SWAP_LOG_FRAMES");
    if (getenv("SWAP_LOG_EVERY")) every = atoi(getenv("SWAP_LOG_EVERY"));
    if (every < 1) every = 1;
    if (getenv("SWAP_LOG_SECONDS")) save_seconds = atof(getenv("SWAP_LOG_SECONDS"));
    no_read = getenv("SWAP_LOG_NO_READ") != NULL;
    if (out) {
        fprintf(out, "# pid=%d ctor_mono_ns=%lld\n", getpid(), (long long)t0.tv_sec * 1000000000LL + t0.tv_nsec);
        fprintf(out, "# frame wall_ms cpu_ms hash w h readback_ms saved\n");
        fflush(out);
    }
}

/* GL entry points only exist once the program has a context, so they are looked up at the first swap. */
static void resolve(void)
{
    if (!get_proc) {
        get_proc = dlsym(RTLD_DEFAULT, "SDL_GL_GetProcAddress");
        get_drawable = dlsym(RTLD_DEFAULT, "SDL_GL_GetDrawableSize");
    }
    if (!gl_read_pixels && get_proc) {
        gl_read_pixels = get_proc("glReadPixels");
        gl_get_integerv = get_proc("glGetIntegerv");
        gl_pixel_storei = get_proc("glPixelStorei");
        gl_bind_buffer = get_proc("glBindBuffer");
        gl_bind_framebuffer = get_proc("glBindFramebuffer");
        gl_get_error = get_proc("glGetError");
    }
}

/* A quarter of the size in each direction keeps a few hundred frames cheap to write and to compare. */
static void save_ppm(int w, int h)
{
    char path[1024];
    snprintf(path, sizeof path, "%s/%05lu.ppm", frame_dir, frame);
    FILE *f = fopen(path, "wb");
    if (!f) return;
    int ow = w / 4, oh = h / 4;
    fprintf(f, "P6\n%d %d\n255\n", ow, oh);
    unsigned char *row = malloc((size_t)ow * 3);
    for (int y = 0; y < oh; y++) {
        for (int x = 0; x < ow; x++) {
            unsigned sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 4; dy++) {
                /* GL rows run bottom-up */
                const unsigned char *p = buf + ((size_t)(h - 1 - (y * 4 + dy)) * w + x * 4) * 4;
                for (int dx = 0; dx < 4; dx++, p += 4) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            for (int c = 0; c < 3; c++) row[x * 3 + c] = sum[c] / 16;
        }
        fwrite(row, 3, ow, f);
    }
    free(row);
    fclose(f);
}

/* Reads the default framebuffer whatever the program has bound, and puts its bindings back. */
static uint64_t read_back(int w, int h)
{
    size_t need = (size_t)w * h * 4;
    if (need > buf_size) {
        free(buf);
        buf = malloc(need);
        buf_size = need;
    }
    if (gl_get_error) while (gl_get_error() != 0) {}
    GLint pbo = 0, read_fb = 0, pack = 4;
    gl_get_integerv(GL_PIXEL_PACK_BUFFER_BINDING, &pbo);
    gl_get_integerv(GL_READ_FRAMEBUFFER_BINDING, &read_fb);
    gl_get_integerv(GL_PACK_ALIGNMENT, &pack);
    if (gl_get_error) while (gl_get_error() != 0) {} /* either query may not exist on an old context */
    if (pbo && gl_bind_buffer) gl_bind_buffer(GL_PIXEL_PACK_BUFFER, 0);
    if (read_fb && gl_bind_framebuffer) gl_bind_framebuffer(GL_READ_FRAMEBUFFER, 0);
    if (gl_pixel_storei) gl_pixel_storei(GL_PACK_ALIGNMENT, 4);
    memset(buf, 0, need);
    gl_read_pixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buf);
    GLenum err = gl_get_error ? gl_get_error() : 0;
    if (gl_pixel_storei) gl_pixel_storei(GL_PACK_ALIGNMENT, pack);
    if (read_fb && gl_bind_framebuffer) gl_bind_framebuffer(GL_READ_FRAMEBUFFER, read_fb);
    if (pbo && gl_bind_buffer) gl_bind_buffer(GL_PIXEL_PACK_BUFFER, pbo);
    if (err && out) fprintf(out, "# glReadPixels error 0x%x at frame %lu\n", err, frame);
    /* FNV-1a over 32-bit words: enough to tell frames apart, and cheap */
    uint64_t hash = 1469598103934665603ULL;
    const uint32_t *word = (const uint32_t *)buf;
    for (size_t i = 0; i < need / 4; i++) {
        hash ^= word[i];
        hash *= 1099511628211ULL;
    }
    return hash;
}

void SDL_GL_SwapWindow(SDL_Window *win)
{
    if (!real_swap) real_swap = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    struct timespec t1, cpu, t2;
    clock_gettime(CLOCK_MONOTONIC, &t1);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    frame++;
    resolve();
    uint64_t hash = 0;
    int w = 0, h = 0, saved = 0;
    double read_ms = 0;
    if (!no_read && gl_read_pixels && gl_get_integerv) {
        if (win && get_drawable) get_drawable(win, &w, &h);
        if (w <= 0 || h <= 0) {
            GLint vp[4] = {0, 0, 0, 0};
            gl_get_integerv(GL_VIEWPORT, vp);
            w = vp[2];
            h = vp[3];
        }
        if (w > 0 && h > 0) {
            hash = read_back(w, h);
            if (frame_dir && ms_between(&t0, &t1) < save_seconds * 1e3 &&
                (frame == 1 || frame % every == 0 || hash != prev_hash)) {
                save_ppm(w, h);
                saved = 1;
            }
            prev_hash = hash;
        }
        clock_gettime(CLOCK_MONOTONIC, &t2);
        read_ms = ms_between(&t1, &t2);
    }
    if (out) {
        fprintf(out, "%lu %.2f %.2f %016llx %d %d %.2f %d\n", frame, ms_between(&t0, &t1),
                cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6, (unsigned long long)hash, w, h, read_ms, saved);
        fflush(out);
    }
    real_swap(win);
}
