// Seeds of the animation viewer's frames: the SGI pictures of every channel count and storage,
// and five channels in both (a fourth read, a fifth not); the widest frame it takes and one past it
// (refused), a file of the least size its frame needs and one byte short of it; frames of the most
// bytes preloaded (1,999,999 channel bytes) and one more, which are run-length files of few rows
// and many channels.
#include "animtool/frames.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

Files anim_frames() {
    Files out = pictures_sgi();
    out.push_back(sgi_picture(false, 3, 2, 5));
    out.push_back(sgi_picture(true, 3, 2, 5));
    out.push_back(sgi_picture(false, kFrameMaxSide, 1, 1));
    out.push_back(sgi_with(sgi_picture(false, 4, 1, 1), 3, kFrameMaxSide + 1));
    const std::string rgb = sgi_picture(false, 4, 2, 3);
    out.push_back(rgb.substr(0, 512 + 4 * 2));
    out.push_back(rgb.substr(0, 512 + 4 * 2 - 1));
    out.push_back(sgi_with(sgi_picture(true, 17, 71, 4), 5, 1657));  // 17 x 71 x 1,657
    out.push_back(sgi_with(sgi_picture(true, 1, 32, 4), 5, 62500));  // 1 x 32 x 62,500
    return out;
}

}  // namespace seeds
