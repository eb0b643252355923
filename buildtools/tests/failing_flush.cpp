// Put before the C library in a tool's run (LD_PRELOAD): every flush to the disk fails as a
// failing disk's does, with EIO.
#include <cerrno>

extern "C" int fsync(int) { errno = EIO; return -1; }
extern "C" int fdatasync(int) { errno = EIO; return -1; }
