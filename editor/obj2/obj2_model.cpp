// The OBJ2 data model: the banks and mode globals, their defaults, and the object allocation.
#include "editor/obj2/obj2_model.hpp"

#include <cstdlib>
#include <cstring>

#include "editor/obj2/obj2_state.hpp"

// Keeps the mode's shared state as globals, with the lookup tables that turn size modes and zooms
// into dots and pixels. obj2_main_initial and obj2_backup_initial only set values, while
// OBJ2MainInitial allocates the object blocks that OBJ2MainFree releases. The static obj2dt can
// stand in for a heap block, so the freeing code compares against it first.
const int o2objsize[12] = {1, 2, 1, 4, 1, 8, 2, 4, 2, 8, 4, 8};
const int o2vmode[2] = {1, 2};
const int o2zoomdotw[3] = {2, 4, 8}, o2zoomdoth[3] = {2, 4, 8};
const int o2zoomchrw[3] = {16, 32, 64}, o2zoomchrh[3] = {16, 32, 64};
// Characters times pixels per character is constant over the zooms: a small view spans 256 pixels
// (16 x 16, 8 x 32, 4 x 64) and the big one 512.
const int o2objwchrsuu[3] = {16, 8, 4}, o2objhchrsuu[3] = {16, 8, 4};
const int o2objbwchrsuu[3] = {32, 16, 8}, o2objbhchrsuu[3] = {32, 16, 8};
// Each limit is 16 characters less half the view, so scrolling stops at the outermost grid line:
// at zoom 1 a small view shows 8, giving 16 - 4 = 12.
const int o2minimumxp[3] = {-8, -12, -14}, o2maximumxp[3] = {8, 12, 14};
const int o2minimumyp[3] = {-8, -12, -14}, o2maximumyp[3] = {8, 12, 14};
const int o2bminimumxp[3] = {0, -8, -12}, o2bmaximumxp[3] = {0, 8, 12};
const int o2bminimumyp[3] = {0, -8, -12}, o2bmaximumyp[3] = {0, 8, 12};
const int o2chrhsuu[2] = {16, 32}, o2chrheight[2] = {256, 512}, o2chrstheight[2] = {284, 540};

Obj2BankData OBJ2Data[kBanks];
Obj2BankRecord obj2param[kBanks];
Obj2View obj2param2[5];
int32_t centp_stack[5][3][2];
int OBJ2Bank;
int OBJ2MainMode;
int OBJ2SurfaceSW;
int OBJ2GroupSW;
int OBJ2CharModeSW;
int OBJ2KataFlag;
int OBJ2ShiftType;
int OBJ2CharPutMD;
int OBJ2SizeMode;
int OBJ2AtrNum;
int OBJ2PrioNum;
int OBJ2Angle;
int OBJ2ShiftSize;
int OBJ2SEQPage;
int OBJ2SEQPos;
int OBJ2OBJBigSW;
int OBJ2OBJGroupNumber;
int32_t O2PutChr[4];
int32_t o2ccp[3];
int OBJ2ChrChangeTop, OBJ2ChrChangeEnd;
int OBJ2MoveMD;
int OBJ2RecoverFlag;
int obj2_initpass_flag;
Obj2Object obj2dt;
Obj2Backup backupOBJ2 = {0, &obj2dt};
Sequence backupOBJ2SEQ;
Obj2MoveArea obj2mvarea;
Obj2SeqMove o2seqmove;

void obj2_part_size(int sizemode, int vmode, int large, int* width, int* height) {
    // Adding 6 before the second modulo also brings negative modes into range: -1 becomes 5.
    int s = ((sizemode % 6) + 6) % 6;
    // Size mode 3 with the large bit reads entry 7, which is 4 characters: 32 dots wide, and 16
    // high under V mode 1.
    int n = o2objsize[s * 2 + (large & 1)];
    *width = n * 8;
    *height = n * 8 / o2vmode[vmode & 1];
}

void obj2_main_initial() {
    OBJ2Bank = 0;
    OBJ2MainMode = OBJ2PutMode;
    OBJ2SurfaceSW = 1;
    OBJ2GroupSW = 1;
    OBJ2CharModeSW = 0;
    OBJ2OBJBigSW = 0;
    OBJ2OBJGroupNumber = 0;
    OBJ2AtrNum = 0;
    OBJ2PrioNum = 0;
    OBJ2Angle = 900;
    OBJ2KataFlag = 0;
    OBJ2ShiftSize = 1;
    OBJ2ShiftType = 0;
    OBJ2SEQPage = 0;
    OBJ2SEQPos = 0;
    OBJ2CharPutMD = 0;
    OBJ2SizeMode = 0;
    for (int32_t& v : O2PutChr) v = 0;
    o2ccp[0] = 0;
    o2ccp[1] = 4095;
    o2ccp[2] = 0;
    OBJ2ChrChangeTop = 0;
    OBJ2ChrChangeEnd = 0;
    for (int i = 0; i < 5; ++i) {
        // Views 0-3 start on objects 0-3 and view 4 on object 0 again, all with frames on and
        // pixels off.
        obj2param2[i] = {0, 1, 0, i % 4, 0, 0, i};
        for (auto& pair : centp_stack[i]) pair[0] = pair[1] = 0;
    }
}

void obj2_backup_initial() {
    for (Obj2BankRecord& r : obj2param) r = {0, 0, 1, 0, 0};
}

int OBJ2MainInitial() {
    OBJ2MainFree();  // a second call starts the banks afresh instead of losing the old blocks
    for (int b = 0; b < kBanks; ++b) {
        Obj2BankData& bank = OBJ2Data[b];
        for (int k = 0; k < kObj2Objects; ++k) {
            // Whole blocks are zeroed: no part used, centre (0, 0).
            auto* o = static_cast<Obj2Object*>(std::calloc(1, sizeof(Obj2Object)));
            // Blocks already allocated stay in their banks and the remaining pointers are null, so
            // a later OBJ2MainFree can still release them.
            if (!o) return -1;
            bank.obj[k] = o;
        }
        std::memset(bank.seq, 0, sizeof bank.seq);
        for (int i = 0; i < kSequences; ++i) bank.disp[i] = static_cast<uint8_t>(0x80 + i);
    }
    return 1;
}

// Leaves every object pointer null, so OBJ2MainInitial must run before objects are used again.
// Each heap block may be held in one place only, or it would be freed twice.
void OBJ2MainFree() {
    for (Obj2BankData& bank : OBJ2Data)
        for (Obj2Object*& o : bank.obj) {
            if (o != &obj2dt) std::free(o);
            o = nullptr;
        }
    if (backupOBJ2.data != &obj2dt) std::free(backupOBJ2.data);
    backupOBJ2.data = &obj2dt;
}
