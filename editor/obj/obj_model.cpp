// The object editor's part geometry, part list, selection, edits, rotation, undo and field steps.
#include "editor/obj/obj_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "editor/cge/cge_state.hpp"

// Edits objects held as lists of kObjParts pointers, in which a higher slot lies on top and a part
// with cleared flags is free. Part positions are signed bytes relative to the panel's origin;
// window positions are divided by the zoom to reach them. Selection and clipboard are matched by
// slot number, so reordering a list makes an earlier selection stale. Most part edits first copy
// the whole bank to a spare one, which also sets the switches for recover and automatic
// transmission. Changes to the list move the pointers around and never drop one.
const int objmenu_num[17] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 130, 132, 137, 139, 21, 22};

namespace {

// The mask wraps the panel number to 0 to 3, so an index outside that range still lands in the
// array.
ObjPanel& panel(int p) { return objpara[p & 3]; }

// Wraps to the signed byte a part position is stored in: 130 becomes -126, and -130 becomes 126.
int8_t to_byte(int v) { return static_cast<int8_t>(static_cast<uint8_t>(v & 0xff)); }

// Copies every field of a clipboard entry but the position and the spare byte.
void take_look(ObjPart& to, const ObjPart& from)
{
    // The flags hold the in-use bit besides the size bit, so taking the look of a free entry frees
    // the target too.
    to.flags = from.flags;
    to.flip = from.flip;
    to.priority = from.priority;
    to.palette = from.palette;
    to.group = from.group;
    to.character = from.character;
}

// Palette bits (4-6 of pixel 0) of OBJ character n of the current bank.
uint8_t char_palette(int n)
{
    const ObjBankRecord& r = objbk[obj_bank & 3];
    // Characters 0 to 255 come from the first name base, those from 256 up from the second.
    int page = n >= 256 ? r.namebase2 : r.namebase1;
    // A character bank has 1024 characters in four pages of 256. With charbank 1 and namebase2 2,
    // character 0x123 is entry 1024 + 512 + 35 = 1571.
    const Character* c = chars[(r.charbank & 3) * 1024 + (page & 3) * 256 + (n & 0xff)];
    return static_cast<uint8_t>((c->dot[0] & 0x70) >> 4);
}

int sel_count()
{
    int n = 0;
    for (uint8_t s : obj_sel) n += s != 0;
    return n;
}

}  // namespace

// ---- geometry --------------------------------------------------------------------------------

ObjRect obj_part_rect(int p, const ObjPart& q)
{
    const ObjPanel& r = panel(p);
    int z = obj_zoom(p), s = obj_part_pixels(q);
    // Position and size are scaled by the zoom, and obj_vdiv reduces only the height. With origin
    // 128, zoom 2 and a 16-pixel part at x = -8, left is 112 and width 32; a divisor of 2 gives
    // height 16.
    return {r.origin_x + z * q.x, r.origin_y + z * q.y, z * s, z * (s / obj_vdiv())};
}

bool obj_part_contains(int p, const ObjPart& q, int x, int y)
{
    ObjRect b = obj_part_rect(p, q);
    // The right and bottom edges are left out, so a point on the border of two adjacent parts
    // belongs to just one of them.
    return b.left <= x && x < b.left + b.width && b.top <= y && y < b.top + b.height;
}

void obj_origin_clamp_x(int p)
{
    ObjPanel& r = panel(p);
    // The zoom doubles as the index for the limits and is clamped so that a bad value cannot pick
    // one that does not exist.
    int zi = std::clamp(r.zoom, 0, 2);
    if (r.origin_x > obj_origin_max(zi))
        r.origin_x = obj_origin_max(zi);
    else if (r.origin_x < obj_origin_min(zi))
        r.origin_x = obj_origin_min(zi);
}

void obj_origin_clamp_y(int p)
{
    ObjPanel& r = panel(p);
    int zi = std::clamp(r.zoom, 0, 2);
    if (r.origin_y > obj_origin_max(zi))
        r.origin_y = obj_origin_max(zi);
    else if (r.origin_y < obj_origin_min(zi))
        r.origin_y = obj_origin_min(zi);
}

// ---- part list -------------------------------------------------------------------------------

void obj_part_copy(ObjPart& to, const ObjPart& from)
{
    // Used in place of a plain assignment so that the spare byte of the target stays as it was.
    take_look(to, from);
    to.x = from.x;
    to.y = from.y;
}

void obj_part_delete(ObjPart** list, int i)
{
    // The freed pointer goes to the last slot, as the list must keep all its storage. Parts above
    // i move down by one, so slot numbers held by the caller no longer fit.
    ObjPart* gone = list[i];
    for (int k = i; k < kObjParts - 1; ++k) list[k] = list[k + 1];
    list[kObjParts - 1] = gone;
    gone->flags = 0;
}

void obj_part_to_end(ObjPart** list, int i)
{
    // Brings a part to the top of the others. With A, B, C in use, moving A gives B, C, free
    // slots, A, and compacting then closes the gap to B, C, A.
    ObjPart* moved = list[i];
    for (int k = i; k < kObjParts - 1; ++k) list[k] = list[k + 1];
    list[kObjParts - 1] = moved;
    obj_part_compact(list);
}

void obj_part_compact(ObjPart** list)
{
    // Each gap is filled with the next used part above it, which keeps the stacking order: A, -,
    // -, B, C becomes A, B, C, -, -.
    for (int i = 0; i < kObjParts - 1; ++i) {
        if (obj_used(*list[i])) continue;
        int j = i + 1;
        while (j < kObjParts && !obj_used(*list[j])) ++j;
        // Nothing in use is left above this gap, so the list is already closed up.
        if (j == kObjParts) return;
        std::swap(list[i], list[j]);
    }
}

int obj_free_slot(ObjPart** list)
{
    // Takes the lowest free slot. In a compacted list that is the one just above the top part, so
    // a new part ends up in front. A full list gives -1, which callers must test before indexing.
    for (int i = 0; i < kObjParts; ++i)
        if (!obj_used(*list[i])) return i;
    return -1;
}

// ---- undo ------------------------------------------------------------------------------------

void obj_backup_bank()
{
    // A value of 1 means that the spare copy holds parts, 2 that it holds sequences;
    // obj_recover_swap chooses by it. There is one level of undo, so this must run before the
    // edit, and each call replaces the previous copy.
    recovsw = 1;
    TransmitSW = 1;
    for (int k = 0; k < kObjObjects; ++k) {
        ObjPart** from = obj_object(obj_bank & 3, k);
        ObjPart** to = obj_object(4, k);
        for (int i = 0; i < kObjParts; ++i) obj_part_copy(*to[i], *from[i]);
    }
}

void obj_backup_seq()
{
    // Each bank owns 16 consecutive entries, so the four banks fill 0 to 63 and the copy starts at
    // 64. Bank 2 is read from entry 32 on.
    for (int s = 0; s < kSequences; ++s) *seqdata[64 + s] = *seqdata[16 * (obj_bank & 3) + s];
    recovsw = 2;
    TransmitSW = 1;
}

int obj_recover_swap()
{
    // Contents are exchanged and not copied back, so a second call brings the edit back. The
    // result is the kind that was swapped, or 0 if there is no backup.
    if (recovsw == 1) {
        for (int k = 0; k < kObjObjects; ++k) {
            ObjPart** a = obj_object(obj_bank & 3, k);
            ObjPart** b = obj_object(4, k);
            for (int i = 0; i < kObjParts; ++i) std::swap(*a[i], *b[i]);
        }
    } else if (recovsw == 2) {
        for (int s = 0; s < kSequences; ++s)
            std::swap(*seqdata[16 * (obj_bank & 3) + s], *seqdata[64 + s]);
    } else {
        return 0;
    }
    TransmitSW = 1;
    return recovsw;
}

void obj_bank_step(int d)
{
    // The mask wraps in both directions: from bank 0 a step of -1 leads to bank 3.
    const int bank = (obj_bank + d) & 3;
    // The copy belongs to the bank left: a recover here would put it into this one.
    if (bank != obj_bank) recovsw = 0;
    obj_bank = bank;
}

// ---- selection -------------------------------------------------------------------------------

int obj_select_band(int p, int x0, int y0, int x1, int y1, bool group)
{
    int z = obj_zoom(p);
    x0 = obj_snap(x0, z);
    y0 = obj_snap(y0, z);
    x1 = obj_snap(x1, z);
    y1 = obj_snap(y1, z);
    int left = std::min(x0, x1), top = std::min(y0, y1);
    // Both ends count, so a click without a drag still tests one point. At zoom 2, x from 10 to 16
    // gives width 7 and the samples 10, 12, 14 and 16.
    int width = std::abs(x1 - x0) + 1, height = std::abs(y1 - y0) + 1;
    ObjPart** list = obj_panel_object(p);
    std::memset(obj_sel, 0, sizeof obj_sel);
    for (int j = 0; j * z < height; ++j) {
        for (int i = 0; i * z < width; ++i) {
            int px = left + i * z, py = top + j * z;
            // Runs from the top part down, so with SurfaceSW on the break leaves only the
            // frontmost part at this point. With it off, the parts beneath are selected too.
            for (int k = kObjParts - 1; k >= 0; --k) {
                const ObjPart& q = *list[k];
                if (!obj_used(q) || !obj_part_contains(p, q, px, py)) continue;
                obj_sel[k] = 1;
                // Group 0 means ungrouped and must not spread, or a single loose part would select
                // every other loose one.
                if (group && q.group != 0)
                    for (int g = 0; g < kObjParts; ++g)
                        if (obj_used(*list[g]) && list[g]->group == q.group) obj_sel[g] = 1;
                if (SurfaceSW) break;
            }
        }
    }
    bool any = false;
    for (int k = 0; k < kObjParts; ++k) {
        if (!obj_sel[k]) continue;
        // The smallest x and y become the reference corner that obj_move_place subtracts. They
        // keep their old values if nothing was hit.
        if (!any || list[k]->x < obj_sel_minx) obj_sel_minx = list[k]->x;
        if (!any || list[k]->y < obj_sel_miny) obj_sel_miny = list[k]->y;
        any = true;
    }
    return any ? 1 : -1;
}

int obj_part_at(int p, int x, int y, bool lowest)
{
    int z = obj_zoom(p);
    x = obj_snap(x, z);
    y = obj_snap(y, z);
    ObjPart** list = obj_panel_object(p);
    for (int n = 0; n < kObjParts; ++n) {
        // With lowest set the search starts at the bottom of the stack, otherwise at the top. The
        // first hit is the answer.
        int k = lowest ? n : kObjParts - 1 - n;
        if (obj_used(*list[k]) && obj_part_contains(p, *list[k], x, y)) return k;
    }
    return -1;
}

// ---- put -------------------------------------------------------------------------------------

namespace {

bool put_common(int p, int x, int y, bool obj_form)
{
    // Without a picked block there is nothing to put, and the undo copy stays untouched.
    if (!obj_pick_set) return false;
    obj_backup_bank();
    const ObjPanel& r = panel(p);
    // The part size e is counted in characters, and both loops advance by it so that parts lie
    // edge to edge.
    int z = obj_zoom(p), e = objsize2[2 * obj_pair() + (putsub & 1)];
    // The object form starts on the 8-pixel grid of the window, the other form at the snapped
    // pointer. At zoom 2, x = 37 becomes 2 * 8 * 2 = 32.
    int x0 = obj_form ? (x / (8 * z)) * 8 * z : obj_snap(x, z);
    int y0 = obj_form ? (y / (8 * z)) * 8 * z : obj_snap(y, z);
    ObjPart** list = obj_panel_object(p);
    bool changed = false;
    for (int row = 0; row < obj_pick_height; row += e) {
        for (int col = 0; col < obj_pick_width; col += e) {
            int tx = x0 + 8 * z * col, ty = y0 + 8 * z * row;
            // The character sheet is 16 wide, so a row down adds 16: from 0x20, row 2 and column 2
            // give 0x42.
            uint16_t n = static_cast<uint16_t>((obj_pick_char + 16 * row + col) & 0xffff);
            uint8_t pal = char_palette(n);
            uint8_t flags = static_cast<uint8_t>(0x80 | (putsub & 1));
            if (!obj_form) {
                // In the block form the topmost part under the target corner is overwritten in
                // place. It keeps its position and group, and no slot is used up.
                int hit = -1;
                for (int k = kObjParts - 1; k >= 0 && hit < 0; --k)
                    if (obj_used(*list[k]) && obj_part_contains(p, *list[k], tx, ty)) hit = k;
                if (hit >= 0) {
                    ObjPart& q = *list[hit];
                    q.flags = flags;
                    q.flip = 0;
                    q.priority = 3;
                    q.palette = pal;
                    q.character = n;
                    changed = true;
                    continue;
                }
            }
            int slot = obj_free_slot(list);
            if (slot < 0) {
                // The loop goes on because later cells may still fall on an existing part, which
                // needs no free slot.
                if (!obj_form) continue;  // a full object drops what it cannot place
                // The object form always places its parts and gives up the lowest one for it. The
                // list has closed up by then, so the free slot is the last.
                obj_part_delete(list, 0);
                slot = obj_free_slot(list);
            }
            ObjPart& q = *list[slot];
            q.flags = flags;
            q.flip = 0;
            q.priority = 3;
            q.palette = pal;
            q.group = 0;
            if (obj_form) {
                q.y = to_byte((ty - r.origin_y) / z);
                q.x = to_byte((tx - r.origin_x) / z);
            } else {
                // The target is first rounded down to the 8-pixel grid, then turned into object
                // pixels. At zoom 2 with origin 16, ty = 37 becomes 32 and the stored y is 8.
                q.y = to_byte((ty - ty % (8 * z) - r.origin_y) / z);
                q.x = to_byte((tx - tx % (8 * z) - r.origin_x) / z);
            }
            q.character = n;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

bool obj_put_block(int p, int x, int y) { return put_common(p, x, y, false); }
bool obj_put_obj_block(int p, int x, int y) { return put_common(p, x, y, true); }

// ---- edits on the selection or the whole object ----------------------------------------------

void obj_clear_selected(int p)
{
    obj_backup_bank();
    ObjPart** list = obj_panel_object(p);
    // The group is cleared too, since obj_group_selected counts the numbers of free slots as
    // taken.
    for (int k = 0; k < kObjParts; ++k)
        if (obj_sel[k]) list[k]->flags = list[k]->group = 0;
    obj_part_compact(list);
}

void obj_clear_all_parts(int p)
{
    obj_backup_bank();
    ObjPart** list = obj_panel_object(p);
    for (int k = 0; k < kObjParts; ++k) list[k]->flags = list[k]->group = 0;
}

namespace {

// Expects obj_sel to match the current order of the list. The function may change a part but must
// not reorder the list, or the remaining marks would point at other parts.
template <class F>
void each_selected(int p, F f)
{
    ObjPart** list = obj_panel_object(p);
    for (int k = 0; k < kObjParts; ++k)
        if (obj_sel[k]) f(*list[k]);
}

// Visits free slots as well; their flags still decide whether they count as parts.
template <class F>
void each_slot(int p, F f)
{
    ObjPart** list = obj_panel_object(p);
    for (int k = 0; k < kObjParts; ++k) f(*list[k]);
}

}  // namespace

void obj_palette_selected(int p, int palette)
{
    obj_backup_bank();
    each_selected(p, [&](ObjPart& q) { q.palette = static_cast<uint8_t>(palette & 7); });
}

void obj_palette_all(int p, int palette)
{
    obj_backup_bank();
    each_slot(p, [&](ObjPart& q) { q.palette = static_cast<uint8_t>(palette & 7); });
}

void obj_priority_selected(int p, int priority)
{
    obj_backup_bank();
    each_selected(p, [&](ObjPart& q) { q.priority = static_cast<uint8_t>(priority & 3); });
}

void obj_priority_all(int p, int priority)
{
    obj_backup_bank();
    each_slot(p, [&](ObjPart& q) { q.priority = static_cast<uint8_t>(priority & 3); });
}

void obj_flip_selected(int p, int bits)
{
    obj_backup_bank();
    ObjPart** list = obj_panel_object(p);
    bool any = false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    for (int k = 0; k < kObjParts; ++k) {
        if (!obj_sel[k]) continue;
        const ObjPart& q = *list[k];
        int s = obj_part_pixels(q);
        if (!any || q.x < minx) minx = q.x;
        if (!any || q.x + s > maxx) maxx = q.x + s;
        if (!any || q.y < miny) miny = q.y;
        if (!any || q.y + s > maxy) maxy = q.y + s;
        any = true;
    }
    // The mirror axis is the middle of the box around the selection. Two 8-pixel parts at x = 0
    // and 16 span 0 to 24, so cx is 12 and they trade places: 24 - 0 - 8 = 16 and 24 - 16 - 8 = 0.
    int cx = minx + (maxx - minx) / 2, cy = miny + (maxy - miny) / 2;
    each_selected(p, [&](ObjPart& q) {
        int s = obj_part_pixels(q);
        // The bits are toggled along with the position, so the picture inside each part turns as
        // well.
        q.flip = static_cast<uint8_t>(q.flip ^ bits);
        if (bits & 1) q.x = to_byte(2 * cx - q.x - s);
        if (bits & 2) q.y = to_byte(2 * cy - q.y - s);
    });
}

void obj_flip_all_parts(int p, int bits)
{
    obj_backup_bank();
    each_slot(p, [&](ObjPart& q) {
        int s = obj_part_pixels(q);
        q.flip = static_cast<uint8_t>(q.flip ^ bits);
        // The whole object is mirrored about its origin and not about its box: an 8-pixel part at
        // 0 goes to -8, and one at -8 to 0.
        if (bits & 1) q.x = to_byte(-q.x - s);
        if (bits & 2) q.y = to_byte(-q.y - s);
    });
}

void obj_shift_selected(int p, int dx, int dy)
{
    obj_backup_bank();
    each_selected(p, [&](ObjPart& q) {
        // Positions wrap at the byte limits, so a part at 127 moved right by 1 appears at -128.
        q.x = to_byte(q.x + dx);
        q.y = to_byte(q.y + dy);
    });
}

void obj_shift_all_parts(int p, int dx, int dy)
{
    obj_backup_bank();
    each_slot(p, [&](ObjPart& q) {
        q.x = to_byte(q.x + dx);
        q.y = to_byte(q.y + dy);
    });
}

// ---- Move ------------------------------------------------------------------------------------

void obj_move_take_selected(int p)
{
    // Each part goes to the clip slot of its own number. obj_move_place reads the clip through
    // obj_sel again, so the selection must stay unchanged between the two calls.
    ObjPart** list = obj_panel_object(p);
    for (int k = 0; k < kObjParts; ++k)
        if (obj_sel[k]) obj_part_copy(obj_clip[k], *list[k]);
}

namespace {

void place_add(ObjPart** list, int i, int x, int y)
{
    int slot = obj_free_slot(list);
    // Room is made by giving up the lowest part, which leaves the last slot free.
    if (slot < 0) {
        obj_part_delete(list, 0);
        slot = obj_free_slot(list);
    }
    ObjPart& q = *list[slot];
    take_look(q, obj_clip[i]);
    q.y = to_byte(y);
    q.x = to_byte(x);
}

void place_merge(ObjPart** list, int i, int x, int y, int d, uint8_t* marks)
{
    if (obj_free_slot(list) < 0) obj_part_delete(list, 0);
    int g = obj_part_pixels(obj_clip[i]) / 2;
    int best = -1, best_dist = 0;
    for (int k = kObjParts - 1; k >= 0; --k) {
        const ObjPart& q = *list[k];
        if (!obj_used(q) || marks[k]) continue;
        int f = obj_part_pixels(q) / 2;
        // Compares centres. Two 16-pixel parts have f = g = 8 and overlap when their centres are
        // less than 16 apart across; vertically both halves are first divided by d.
        int dx = (x + g) - (q.x + f);
        int dy = (y + g / d) - (q.y + f / d);
        if (!(std::abs(dx) < std::abs(f + g) && std::abs(dy) < std::abs(f / d + g / d))) continue;
        int dist = std::abs(dx) + std::abs(dy);
        // The strict comparison lets the higher slot win when two parts are equally near.
        if (best < 0 || dist < best_dist) {
            best = k;
            best_dist = dist;
        }
    }
    if (best < 0) {
        place_add(list, i, x, y);
        return;
    }
    // The part found keeps its own position and takes over the rest. The mark stops a later clip
    // entry from overwriting it again.
    take_look(*list[best], obj_clip[i]);
    marks[best] = 1;
}

}  // namespace

bool obj_move_place(int p, int x, int y)
{
    const ObjPanel& r = panel(p);
    int z = obj_zoom(p);
    // Turns the pointer into object pixels, after rounding it down to a multiple of the zoom.
    int px = (z * (x / z) - r.origin_x) / z, py = (z * (y / z) - r.origin_y) / z;
    obj_backup_bank();
    uint8_t marks[kObjParts] = {};
    ObjPart** list = obj_panel_object(p);
    bool placed = false;
    for (int i = 0; i < kObjParts; ++i) {
        if (!obj_sel[i]) continue;
        // Keeps the layout of the selection relative to its corner, then drops each part to a
        // multiple of 8. A clip x of 20 with corner 12 and px 5 gives 13, stored as 8; -3 goes
        // down to -8.
        int nx = (obj_clip[i].x - obj_sel_minx + px) & ~7;
        int ny = (obj_clip[i].y - obj_sel_miny + py) & ~7;
        if (OBJMoveMode)
            place_merge(list, i, nx, ny, obj_vdiv(), marks);
        else
            place_add(list, i, nx, ny);
        placed = true;
    }
    return placed;
}

void obj_clip_take_all(int p)
{
    ObjPart** list = obj_panel_object(p);
    // Free slots are copied too, so obj_clip_put_all reproduces the whole object instead of adding
    // to it.
    for (int k = 0; k < kObjParts; ++k) obj_part_copy(obj_clip[k], *list[k]);
}

void obj_clip_put_all(int p)
{
    obj_backup_bank();
    ObjPart** list = obj_panel_object(p);
    for (int k = 0; k < kObjParts; ++k) obj_part_copy(*list[k], obj_clip[k]);
}

// ---- Drag and Priority Turn ------------------------------------------------------------------

void obj_drag_drop(int p, const int* outline_x, const int* outline_y)
{
    const ObjPanel& r = panel(p);
    int z = obj_zoom(p);
    ObjPart** list = obj_panel_object(p);
    ObjPart saved[kObjParts];
    int n = 0;
    for (int k = 0; k < kObjParts; ++k) {
        if (!obj_sel[k]) continue;
        // Saved before the flags are cleared, because they carry the in-use bit that has to come
        // back with the part. No undo copy is made here, so a caller that wants one must take it
        // beforehand.
        saved[n] = *list[k];
        saved[n].x = to_byte((outline_x[k] - r.origin_x) / z);
        saved[n].y = to_byte((outline_y[k] - r.origin_y) / z);
        list[k]->flags = 0;
        ++n;
    }
    // Closing the gaps first puts the free slots above the parts that stay. The dropped parts
    // therefore come out on top, in their former order among themselves.
    obj_part_compact(list);
    for (int i = 0; i < n; ++i) {
        int slot = obj_free_slot(list);
        if (slot < 0) break;
        obj_part_copy(*list[slot], saved[i]);
    }
}

bool obj_prio_turn_at(int p, int x, int y)
{
    obj_backup_bank();
    int k = obj_part_at(p, x, y, true);
    if (k < 0) return false;
    // As the lowest part at the point goes to the top, repeated clicks bring overlapping parts
    // forward in turn.
    obj_part_to_end(obj_panel_object(p), k);
    return true;
}

// ---- Group and Character Change --------------------------------------------------------------

bool obj_group_selected(int p, bool make_new)
{
    ObjPart** list = obj_panel_object(p);
    int g = 0;
    if (make_new) {
        bool taken[256] = {};
        for (int k = 0; k < kObjParts; ++k) taken[list[k]->group] = true;
        // Picks the smallest number from 1 up that no slot holds: with 0, 1 and 3 taken it is 2.
        // Number 0 is left for ungrouping, which is what the call does without make_new.
        for (g = 1; g < 256 && taken[g]; ++g) {
        }
        // All 255 numbers are in use, so nothing is changed.
        if (g == 256) return false;
    }
    each_selected(p, [&](ObjPart& q) { q.group = static_cast<uint8_t>(g); });
    return true;
}

namespace {

bool char_change(ObjPart& q)
{
    // Both ends of the range are included. The result wraps within 512 characters, so 0x1ff plus 1
    // becomes 0.
    if (q.character < OBJCharChangeStart || q.character > OBJCharChangeEnd) return false;
    q.character = static_cast<uint16_t>((q.character + OBJCharChangeData) & 0x1ff);
    return true;
}

}  // namespace

bool obj_char_change_selected(int p)
{
    obj_backup_bank();
    bool changed = false;
    // The |= evaluates its right side every time; a short-circuiting || would stop changing parts
    // after the first success.
    each_selected(p, [&](ObjPart& q) { changed |= char_change(q); });
    return changed;
}

bool obj_char_change_all_parts(int p)
{
    obj_backup_bank();
    bool changed = false;
    each_slot(p, [&](ObjPart& q) { changed |= char_change(q); });
    return changed;
}

// ---- rotation --------------------------------------------------------------------------------

void obj_cos_sin(int angle, double* c, double* s)
{
    // Angles are in tenths of a degree. The quarter turns are given exactly, since the computed
    // cosine of 90 degrees is a tiny value other than 0; the other angles go through radians, 450
    // being 45 degrees.
    if (angle == 900) {
        *c = 0;
        *s = 1;
    } else if (angle == 1800) {
        *c = -1;
        *s = 0;
    } else if (angle == 2700) {
        *c = 0;
        *s = -1;
    } else {
        double rad = (angle / 10.0) * M_PI / 180.0;
        *c = std::cos(rad);
        *s = std::sin(rad);
    }
}

void obj_rotate_part(ObjPart& q, int cx, int cy, double c, double s)
{
    // Turns the part's centre and leaves its picture as it is. With y growing downward the turn
    // runs counter-clockwise: an 8-pixel part centred at (8, 0) goes to (0, -8) at 90 degrees, so
    // its corner is stored as (-4, -12).
    int h = obj_part_pixels(q) / 2;
    double m = q.x + h - cx, t = q.y + h - cy;
    q.x = to_byte(static_cast<int>(std::rint(m * c + t * s)) + cx - h);
    q.y = to_byte(static_cast<int>(std::rint(t * c - m * s)) + cy - h);
}

namespace {

// Box of one group and the shift its parts share. While seen is false the other members mean
// nothing.
struct Lump {
    bool seen = false;
    int minx = 0, miny = 0, maxx = 0, maxy = 0;
    int dx = 0, dy = 0;
};

// Boxes of the groups: a group starts at its first part for which `starts` holds and extends
// over every later used part of that group.
template <class Starts>
void group_boxes(ObjPart** list, Lump* lumps, Starts starts)
{
    for (int k = 0; k < kObjParts; ++k) {
        const ObjPart& q = *list[k];
        if (q.group == 0 || !obj_used(q)) continue;
        Lump& l = lumps[q.group];
        int s = obj_part_pixels(q);
        if (!l.seen) {
            if (!starts(k)) continue;
            l = {true, q.x, q.y, q.x + s, q.y + s, 0, 0};
            continue;
        }
        l.minx = std::min(l.minx, static_cast<int>(q.x));
        l.miny = std::min(l.miny, static_cast<int>(q.y));
        l.maxx = std::max(l.maxx, q.x + s);
        l.maxy = std::max(l.maxy, q.y + s);
    }
}

void lump_shifts(Lump* lumps, int cx, int cy, double c, double s)
{
    for (int g = 1; g < 256; ++g) {
        Lump& l = lumps[g];
        if (!l.seen) continue;
        int hw = (l.maxx - l.minx) / 2, hh = (l.maxy - l.miny) / 2;
        double a = l.minx + hw - cx, b = l.miny + hh - cy;
        // Rotates the box centre as obj_rotate_part does, but keeps the difference to the old
        // corner. For a box from (8, -8) to (24, 8) turned by 90 degrees about (0, 0), the centre
        // goes from (16, 0) to (0, -16), and dx and dy are both -16.
        l.dx = static_cast<int>(std::rint(a * c + b * s)) + cx - hw - l.minx;
        l.dy = static_cast<int>(std::rint(b * c - a * s)) + cy - hh - l.miny;
    }
}

}  // namespace

int obj_rotate_parts(int p, double c, double s)
{
    // Leaves before the backup, so a call without a selection keeps the previous undo copy.
    if (sel_count() == 0) return -1;
    const ObjPanel& r = panel(p);
    obj_backup_bank();
    each_selected(p, [&](ObjPart& q) { obj_rotate_part(q, r.rot_x, r.rot_y, c, s); });
    return 1;
}

int obj_rotate_lumps(int p, double c, double s)
{
    if (sel_count() == 0) return -1;
    const ObjPanel& r = panel(p);
    obj_backup_bank();
    ObjPart** list = obj_panel_object(p);
    static Lump lumps[256];
    // The array is static and still holds the boxes of the last call, so it has to be reset.
    for (Lump& l : lumps) l = Lump{};
    group_boxes(list, lumps, [](int k) { return obj_sel[k] != 0; });
    lump_shifts(lumps, r.rot_x, r.rot_y, c, s);
    for (int k = 0; k < kObjParts; ++k) {
        if (!obj_sel[k]) continue;
        ObjPart& q = *list[k];
        if (q.group == 0) {
            obj_rotate_part(q, r.rot_x, r.rot_y, c, s);
        } else {
            // One shift for the whole group keeps the spacing between its parts, where turning
            // them singly would round each by itself. Only selected parts move, even if the box
            // covers more.
            q.x = to_byte(q.x + lumps[q.group].dx);
            q.y = to_byte(q.y + lumps[q.group].dy);
        }
    }
    return 1;
}

int obj_rotate_all_parts(int p, double c, double s)
{
    const ObjPanel& r = panel(p);
    obj_backup_bank();
    each_slot(p, [&](ObjPart& q) { obj_rotate_part(q, r.rot_x, r.rot_y, c, s); });
    return 1;
}

int obj_rotate_all_lumps(int p, double c, double s)
{
    const ObjPanel& r = panel(p);
    obj_backup_bank();
    ObjPart** list = obj_panel_object(p);
    static Lump lumps[256];
    for (Lump& l : lumps) l = Lump{};
    group_boxes(list, lumps, [](int) { return true; });
    lump_shifts(lumps, r.rot_x, r.rot_y, c, s);
    for (int k = 0; k < kObjParts; ++k) {
        ObjPart& q = *list[k];
        if (q.group == 0) {
            obj_rotate_part(q, r.rot_x, r.rot_y, c, s);
        } else if (lumps[q.group].seen) {
            q.x = to_byte(q.x + lumps[q.group].dx);
            q.y = to_byte(q.y + lumps[q.group].dy);
        }
    }
    return 1;
}

bool obj_set_centre(int p, int x, int y)
{
    ObjPanel& r = panel(p);
    int z = obj_zoom(p);
    int cx = (x - r.origin_x) / z, cy = (y - r.origin_y) / z;
    // The centre must fit the same signed byte range as part positions. Outside it the old centre
    // stays.
    if (cx < -128 || cx > 127 || cy < -128 || cy > 127) return false;
    r.rot_x = cx;
    r.rot_y = cy;
    return true;
}

// ---- button maps and field steps ------------------------------------------------------------

int obj_button_step(unsigned button)
{
    // Tablet and mouse number their buttons differently, hence the two maps. An unmapped button
    // gives 0, which means no step.
    if (obj_tablet()) return button == 1 || button == 2 ? 1 : button == 3 || button == 4 ? -1 : 0;
    return button == 1 ? 1 : button == 2 || button == 3 ? -1 : 0;
}

int obj_attr_value(unsigned button, int v)
{
    // Entry 0 only fills the place of a button number that does not occur. An entry of -1 means
    // the button does nothing, and it is kept apart from 0, which returns v as it is.
    static const int mouse[5] = {-1, 0, 1, 2, -1}, tablet[5] = {-1, 1, 0, 3, 2};
    if (button < 1 || button > 4) return -1;
    int add = obj_tablet() ? tablet[button] : mouse[button];
    return add < 0 ? -1 : (v + add) & 7;
}

int obj_prio_value(unsigned button, int v)
{
    int add = 0;
    if (obj_tablet())
        add = button == 1 ? 1 : button == 3 ? 3 : button == 4 ? 2 : 0;
    else
        add = button == 2 ? 1 : button == 3 ? 2 : 0;
    // Wraps within the four priorities: from 3, mouse button 3 adds 2 and gives 1.
    return (v + add) & 3;
}

int obj_flip_bits(unsigned button)
{
    // Bit 1 mirrors left to right and bit 2 top to bottom, as obj_flip_selected reads them. Mouse
    // button 3 does both at once.
    if (obj_tablet()) return button == 1 || button == 3 ? 1 : button == 2 || button == 4 ? 2 : 0;
    return button == 1 ? 2 : button == 2 ? 1 : button == 3 ? 3 : 0;
}

int obj_sizepair_step(int v, int d)
{
    v += d;
    if (v > 5) return 0;
    if (v < 0) return 5;
    return v;
}

// Steps the low four bits with wrap-around and keeps bit 7: 0x8F plus 1 gives 0x80.
int obj_cell_step(int slot, int step) { return ((slot + step) & 15) | (slot & 0x80); }

int obj_angle_step(int angle, int sign, int x, int width, int cw)
{
    int d = width / 2 - cw / 2;
    // The click position chooses the digit of the centred text that obj_angle_text makes. With
    // width 60 and cw 10, d is 25: below 15 steps by 1000, below 25 by 100, below 35 by 10, below
    // 45 is the point, and the rest steps by 5.
    int step = x < d - cw ? 1000 : x < d ? 100 : x < d + cw ? 10 : x < d + 2 * cw ? 0 : 5;
    if (step == 0 || sign == 0) return angle;
    angle += sign * step;
    // Wraps between 10 and 3595, so 0 is never produced: 3595 plus 5 becomes 10, and 500 less 1000
    // becomes 3595.
    if (angle > 3595) return 10;
    if (angle < 10) return 3595;
    return angle;
}

void obj_angle_text(int angle, char out[6])
{
    static const char digit[] = "0123456789";
    int a = (angle % 10000) / 1000, b = (angle % 1000) / 100;
    // Leading zeros become blanks, but a zero after a hundreds digit stays: 50 gives "  5.0" and
    // 1005 gives "100.5". The angle must not be negative, as the digits are array indices.
    out[0] = a ? digit[a] : ' ';
    out[1] = (a || b) ? digit[b] : ' ';
    out[2] = digit[(angle % 100) / 10];
    out[3] = '.';
    out[4] = digit[angle % 10];
    out[5] = 0;
}

void obj_readout_lines(const ObjPart& q, char lines[3][24])
{
    static const char hex[] = "0123456789ABCDEF";
    static const char* const flip[4] = {"  ", " H", "V ", "VH"};
    // Shown as the raw byte, so x = -8 reads F8.
    uint8_t x = static_cast<uint8_t>(q.x), y = static_cast<uint8_t>(q.y);
    // Twelve bits keep the first hex digit's index below 16.
    int n = q.character & 0xfff;
    std::snprintf(lines[0], 24, "N=%c%c%c(%s%c) ", hex[n >> 8], hex[(n >> 4) & 15], hex[n & 15],
                  flip[q.flip & 3], hex[q.flags & 1]);
    std::snprintf(lines[1], 24, "X=%c%c, Y=%c%c ", hex[x >> 4], hex[x & 15], hex[y >> 4],
                  hex[y & 15]);
    std::snprintf(lines[2], 24, "ATR=%c,PRI=%c", hex[q.palette & 15], hex[q.priority & 15]);
}

namespace {
int square_side(int zi) { return 32 >> std::clamp(zi, 0, 2); }
}  // namespace

int obj_pos_square(int origin, int zi, int size)
{
    int z = objzoom[std::clamp(zi, 0, 2)];
    // An origin of 128 centres the square, and every 8 * z beyond it moves the square 2 pixels the
    // other way. With size 64, zi 0 and a zoom factor of 1, origin 144 gives q = 2 and 32 - 4 - 16
    // = 12.
    int q = (origin - 128) / (8 * z);
    return size / 2 - 2 * q - square_side(zi) / 2;
}

int obj_pos_origin(int b, int zi, int size)
{
    int z = objzoom[std::clamp(zi, 0, 2)];
    // Inverse of obj_pos_square with b counted in steps of 2 pixels: in the same example b = 6
    // gives 128 + 8 * 2 = 144.
    return 128 + 8 * z * ((size / 2 - square_side(zi) / 2 - 2 * b) / 2);
}

// ---- sequences -------------------------------------------------------------------------------

void obj_seq_edit(int a, int b, int col, int dir)
{
    Sequence* s = obj_cur_seq();
    a = std::clamp(a, 0, kSeqSteps - 1);
    b = std::clamp(b, 0, kSeqSteps - 1);
    int lo = std::min(a, b), hi = std::max(a, b);
    if (col < 2) {
        // Times are set and not shifted: the whole range gets the new value of step a, so a must
        // be the step clicked. Column 0 changes the high hex digit and column 1 the low one, and
        // the byte wraps, 0xF8 plus 16 giving 0x08.
        uint8_t t = static_cast<uint8_t>(s->step[a].time + dir * (col == 0 ? 16 : 1));
        for (int i = lo; i <= hi; ++i) s->step[i].time = t;
    } else {
        // Object numbers move by the same amount and keep their differences, wrapping at 64: 60
        // plus 16 gives 12.
        int change = dir * (col == 2 ? 16 : 1);
        for (int i = lo; i <= hi; ++i)
            s->step[i].object = static_cast<uint8_t>((s->step[i].object + change) & 63);
    }
}

void obj_seq_range_copy(int a, int b, int top)
{
    // The rows a and b count from the first visible step, top, and may come in either order. With
    // top 10, a = 5 and b = 2, four steps from 12 on are copied; the count is cut at the end of
    // the sequence.
    int start = top + std::min(a, b);
    int count = std::min(std::abs(b - a) + 1, kSeqSteps - start);
    if (count < 0) count = 0;
    const Sequence* s = obj_cur_seq();
    for (int i = 0; i < count; ++i) seq_clip.step[i] = s->step[start + i];
    seq_clip.count = count;
    seq_clip_state = 1;
}

void obj_seq_range_paste(int a, int top)
{
    Sequence* s = obj_cur_seq();
    for (int i = 0; i < seq_clip.count; ++i) {
        int n = top + a + i;
        // Steps that would run past the end of the sequence are dropped.
        if (n > kSeqSteps - 1) break;
        s->step[n] = seq_clip.step[i];
    }
}

void obj_seq_all_copy()
{
    const Sequence* s = obj_cur_seq();
    for (int i = 0; i < kSeqSteps; ++i) seq_clip.step[i] = s->step[i];
    seq_clip.count = kSeqSteps;
    // The 2 tells a whole sequence from the range copy's 1.
    seq_clip_state = 2;
}

void obj_seq_all_paste()
{
    Sequence* s = obj_cur_seq();
    // Reads every step without looking at seq_clip.count, so the clip should come from
    // obj_seq_all_copy; after a range copy, the steps past the range would be older contents.
    for (int i = 0; i < kSeqSteps; ++i) s->step[i] = seq_clip.step[i];
}

void obj_seq_clear() { std::memset(obj_cur_seq(), 0, sizeof(Sequence)); }
