// Seeds of the animation viewer's frames: the SGI pictures of every channel count and storage;
// the widest frame it takes and one past it (refused), a file of the least size its frame needs
// and one byte short of it.
#include "animtool/frames.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

Files anim_frames() {
    Files out = pictures_sgi();
    out.push_back(sgi_picture(false, kFrameMaxSide, 1, 1));
    out.push_back(sgi_with(sgi_picture(false, 4, 1, 1), 3, kFrameMaxSide + 1));
    const std::string rgb = sgi_picture(false, 4, 2, 3);
    out.push_back(rgb.substr(0, 512 + 4 * 2));
    out.push_back(rgb.substr(0, 512 + 4 * 2 - 1));
    return out;
}

}  // namespace seeds
