// Shared-memory images (MIT-SHM) for the canvas puts, with a plain fallback.
#include "editor/shell/xlayer/shared_image.hpp"

#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

#include "editor/shell/xlayer/xlayer_state.hpp"

namespace {

// A slot holds an image only while its segment is attached.
struct SharedSlot {
    XImage* image = nullptr;
    XShmSegmentInfo info{};
};
// The editor keeps a handful of such images at most.
constexpr int kSlots = 8;
SharedSlot slots[kSlots];

bool attach_failed = false;
int note_attach_error(Display*, XErrorEvent*) {
    attach_failed = true;
    return 0;
}

SharedSlot* slot_of(XImage* image) {
    for (SharedSlot& s : slots)
        if (image && s.image == image) return &s;
    return nullptr;
}

// Tries a shared segment for `s`; on any failure leaves nothing attached.
bool make_shared(SharedSlot& s, int width, int height) {
    int major, minor;
    Bool pixmaps;
    if (!XShmQueryVersion(display, &major, &minor, &pixmaps)) return false;
    XImage* image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &s.info, width, height);
    if (!image) return false;
    if (image->bytes_per_line != width) {  // callers address the pixels as width-byte rows
        XDestroyImage(image);
        return false;
    }
    size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
    s.info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.info.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    void* addr = shmat(s.info.shmid, nullptr, 0);
    if (addr == reinterpret_cast<void*>(-1)) {
        shmctl(s.info.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        return false;
    }
    s.info.shmaddr = image->data = static_cast<char*>(addr);
    s.info.readOnly = True;
    // A server on another host refuses the attach with an X error, which must not reach the
    // editor's crash exit.
    XSync(display, False);
    attach_failed = false;
    XErrorHandler previous = XSetErrorHandler(note_attach_error);
    Status ok = XShmAttach(display, &s.info);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Marked for removal now: the segment goes away with the last detach, even after a crash.
    shmctl(s.info.shmid, IPC_RMID, nullptr);
    if (!ok || attach_failed) {
        shmdt(s.info.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        return false;
    }
    std::memset(image->data, 0, bytes);
    s.image = image;
    return true;
}

}  // namespace

XImage* Imagecreate_shared(int width, int height) {
    SharedSlot* s = nullptr;
    for (SharedSlot& free_slot : slots)
        if (!free_slot.image) {
            s = &free_slot;
            break;
        }
    if (s && make_shared(*s, width, height)) return s->image;
    XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, width, height, 8, 0);
    if (!image) return nullptr;
    image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line),
                                                 static_cast<size_t>(height)));
    if (!image->data) {
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

void Imagedestroy_shared(XImage* image) {
    if (!image) return;
    if (SharedSlot* s = slot_of(image)) {
        XShmDetach(display, &s->info);
        XSync(display, False);
        shmdt(s->info.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        *s = SharedSlot{};
        return;
    }
    XDestroyImage(image);  // frees the calloc'd buffer with it
}

bool Imageput_shared(Drawable d, GC g, XImage* image, int sx, int sy, int dx, int dy, int width,
                     int height) {
    SharedSlot* s = slot_of(image);
    if (!s || image->data != s->info.shmaddr) return false;
    XShmPutImage(display, d, g, image, sx, sy, dx, dy, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
    XSync(display, False);
    return true;
}
