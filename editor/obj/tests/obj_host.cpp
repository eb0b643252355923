// A small program for the object editor's GUI tests: the editor's start-up and mode loop, begun
// in the object editor with a known pattern in the character pool, the OBJ sends recorded on
// standard output instead of sent to a board, and the parts of OBJ bank 0 written to a file
// whenever the object editor is left for the character editor.
//   obj_host [pool=PATH] [delay=MS]
//     pool=PATH  the file the 64 x 128 parts of bank 0 are written to (10 bytes each, as held);
//                PATH.seq gets bank 0's 16 sequences (128 bytes each) and the 16 display slots
//     delay=MS   switches the automatic transmission on with that idle delay
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/obj/obj_window_state.hpp"
#include "editor/obj/tests/obj_host_pattern.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

namespace {

std::string pool_path;
void (*cge_entry)() = nullptr;

int record(int bank)
{
    std::printf("send obj %d %ld\n", bank, now_ms());
    std::fflush(stdout);
    return 0;
}

void dump_parts_then_cge()
{
    if (!pool_path.empty()) {
        std::string tmp = pool_path + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
            for (int k = 0; k < kObjObjects; ++k)
                for (int i = 0; i < kObjParts; ++i) {
                    const ObjPart& q = *objchr[k][i];
                    uint8_t b[10] = {q.flags, q.flip, q.priority, q.palette, q.group,
                                     static_cast<uint8_t>(q.y), static_cast<uint8_t>(q.x), q.spare,
                                     static_cast<uint8_t>(q.character >> 8),
                                     static_cast<uint8_t>(q.character & 0xff)};
                    std::fwrite(b, 1, 10, f);
                }
            std::fclose(f);
        }
        std::string seq = pool_path + ".seq";
        if (FILE* f = std::fopen(seq.c_str(), "wb")) {
            for (int s = 0; s < kSequences; ++s) std::fwrite(seqdata[s]->step, 2, kSeqSteps, f);
            for (int v : OBJZEFDispSW) std::fputc(v & 0xff, f);
            std::fclose(f);
        }
        std::rename(tmp.c_str(), pool_path.c_str());
    }
    std::printf("left obj\n");
    std::fflush(stdout);
    cge_entry();
}

}  // namespace

int main(int argc, char** argv)
{
    int delay = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("pool=", 0) == 0) pool_path = a.substr(5);
        if (a.rfind("delay=", 0) == 0) delay = std::atoi(a.c_str() + 6);
    }
    char* args[] = {argv[0], nullptr};
    if (initialize(1, args) < 0) return 1;
    for (int b = 0; b < kBanks; ++b)
        for (int n = 0; n < kCharsPerBank; ++n)
            for (int i = 0; i < 64; ++i) chars[b * kCharsPerBank + n]->dot[i] = obj_host_pattern(n, i);
    if (delay >= 0) {
        AutoTransmitSW = 1;
        optparam.delay = delay;
    } else {
        AutoTransmitSW = 0;
    }
    obj_send_bank = record;
    cge_entry = mode_entry[0];
    mode_entry[0] = dump_parts_then_cge;
    modeno0 = 2;
    std::printf("ready\n");
    std::fflush(stdout);
    mode_loop();
    free_fonts();
    free_pools();
    free_pixmaps();
    Close_display();
    return 0;
}
