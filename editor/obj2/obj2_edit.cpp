// The OBJ2 edit modes as plain code: part-list operations, hit tests, undo copies and the
// changes each tool makes to the object of a view.
#include "editor/obj2/obj2_edit.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "editor/obj2/obj2_state.hpp"

namespace {

// Brings the stored mode into 0 to 5 even if it is negative: -1 % 6 is -1 in C++, and adding 6
// makes it 5. The size table can then be indexed without a further test.
int sizemode_now() { return ((obj2_current_record().sizemode % 6) + 6) % 6; }
int vmode_now() { return obj2_current_record().vmode & 1; }

// The right and lower edges don't belong to the part, so two parts that touch never both cover a
// dot on their common border. Unused slots cover nothing.
bool covers(const Obj2Part& p, int x, int y, int sm, int vm) {
    if (!p.used()) return false;
    int s = obj2_part_s(p, sm), h = obj2_part_h(p, sm, vm);
    return x >= p.x() && x < p.x() + s && y >= p.y() && y < p.y() + h;
}

// Marks part i and, with the group switch on, every part of its group.
void mark(const Obj2Part* parts, int i, Obj2AreaSelection* s) {
    // Marks are set and never cleared here, so results add up over many calls. Group 0 means no
    // group, hence a part with 0 brings no others along.
    s->selected[i] = 1;
    int g = parts[i].group();
    if (OBJ2GroupSW && g != 0)
        for (int k = 0; k < kObj2Parts; ++k)
            if (parts[k].used() && parts[k].group() == g) s->selected[k] = 1;
}

// Walks the list from the front, or from the back with back set, and marks the parts under one
// dot. With surface set it stops at the first part met, so a lower index hides a higher one in a
// forward walk.
int hit(const Obj2Part* parts, int x, int y, Obj2AreaSelection* s, bool back, bool surface) {
    int found = 0;
    for (int n = 0; n < kObj2Parts; ++n) {
        int i = back ? kObj2Parts - 1 - n : n;
        if (!covers(parts[i], x, y, sizemode_now(), vmode_now())) continue;
        mark(parts, i, s);
        found = 1;
        if (surface) break;
    }
    return found;
}

// Builds a part from zero, so what isn't set below starts cleared. In b[0], bit 0x80 marks the
// slot as used and bit 0x40 the large size.
Obj2Part new_part(int large, int character, int x, int y, int palette) {
    Obj2Part p{};
    p.b[0] = static_cast<uint8_t>(0x80 | ((large & 1) << 6));
    p.set_character(character);
    p.set_x(x);
    p.set_y(y);
    p.set_palette(palette);
    return p;
}

// The palette comes from bits 4 to 6 of the character's first dot: 0x35 gives 3. A character that
// isn't loaded gives palette 0.
int first_pixel_palette(int character) {
    const Character* c = chars[character & 0xfff];
    return c ? (c->dot[0] >> 4) & 7 : 0;
}

// Shared take-out-and-reinsert of Prit and Drag: the marked parts, in index order, go to the
// front in that order.
void to_front(Obj2Object* o, const uint8_t* marks) {
    Obj2Part list[kObj2Parts];
    int n = 0;
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!marks[i] || !o->part[i].used()) continue;
        list[n++] = o->part[i];
        // Clearing the slots before the reinsertion makes room for exactly as many parts as were
        // taken out, so the inserts below can't push a part off the end.
        o->part[i].b[0] = 0;
        o->part[i].b[5] = 0;
    }
    OBJ2PackParts(o->part);
    // Inserting backwards restores the order. From A B C D with B and D marked, packing leaves A
    // C; D goes in first, then B, giving B D A C.
    for (int k = n - 1; k >= 0; --k) {
        OBJ2InsertFront(o->part);
        o->part[0] = list[k];
    }
}

}  // namespace

// Sorts a button into group 1 or 2, with 0 for neither. Button 2 is in group 1 on a tablet but in
// group 2 on a mouse, so the two can't share one table.
int obj2_button_group(int button, int tablet) {
    if (tablet) return (button == 1 || button == 2) ? 1 : (button == 3 || button == 4) ? 2 : 0;
    return button == 1 ? 1 : (button == 2 || button == 3) ? 2 : 0;
}

int obj2_button_step(int button, int tablet) {
    int g = obj2_button_group(button, tablet);
    return g == 1 ? 1 : g == 2 ? -1 : 0;
}

// The edge of a part in dots: the table gives it in cells of 8 dots, chosen by size mode and the
// part's own large bit.
int obj2_part_s(const Obj2Part& p, int sizemode) {
    int sm = ((sizemode % 6) + 6) % 6;
    return 8 * o2objsize[sm * 2 + p.large()];
}

// The height is the edge divided by the V mode's divisor, so a part can be less high than wide.
// Hit tests, flips and rotations must use this height and not the edge.
int obj2_part_h(const Obj2Part& p, int sizemode, int vmode) {
    return obj2_part_s(p, sizemode) / o2vmode[vmode & 1];
}

// Prepares a selection from a press. The point is clamped into the window, and the release point
// starts at the same place, so a click without a drag selects at a single point.
void obj2_selection_begin(Obj2AreaSelection* s, const Obj2View& v, int width, int height,
                          int press_x, int press_y) {
    int z = v.zoom < 0 || v.zoom > 2 ? 0 : v.zoom;
    s->width = width;
    s->height = height;
    s->px = press_x < 0 ? 0 : press_x >= width ? width - 1 : press_x;
    s->py = press_y < 0 ? 0 : press_y >= height ? height - 1 : press_y;
    s->rx = s->px;
    s->ry = s->py;
    // The screen position of the object's origin: the middle of the window moved by the scroll,
    // which is scaled with the zoom. The functions that turn screen points into dots subtract this
    // value.
    s->ox = width / 2 + o2zoomchrw[z] * v.scroll_x;
    s->oy = height / 2 + o2zoomchrh[z] * v.scroll_y;
    s->dw = o2zoomdotw[z];
    s->dh = o2zoomdoth[z];
    std::memset(s->selected, 0, sizeof s->selected);
}

// Turns a screen position into a dot of the object. With ox 100 and dw 4, screen x 121 gives 21 /
// 4 = 5.
int obj2_dot_x(const Obj2AreaSelection& s, int screen_x) { return (screen_x - s.ox) / s.dw; }
int obj2_dot_y(const Obj2AreaSelection& s, int screen_y) { return (screen_y - s.oy) / s.dh; }

// Gives -1 when the list is full. Code that adds a part asks here first, because OBJ2InsertFront
// drops the last slot without looking at it.
int OBJ2FreePart(const Obj2Part* parts) {
    for (int i = 0; i < kObj2Parts; ++i)
        if (!parts[i].used()) return i;
    return -1;
}

// Searches from index 0, so where parts overlap the frontmost one is returned; -1 means the dot is
// empty.
int OBJ2FindPart(const Obj2Part* parts, int x, int y, int sizemode, int vmode) {
    for (int i = 0; i < kObj2Parts; ++i)
        if (covers(parts[i], x, y, sizemode, vmode)) return i;
    return -1;
}

// Moves each part one slot back and loses the last one, so the list should be packed with a free
// slot at its end. Slot 0 still holds the old first part until the caller overwrites it.
void OBJ2InsertFront(Obj2Part* parts) {
    std::memmove(parts + 1, parts, sizeof(Obj2Part) * (kObj2Parts - 1));
}

// Closes the gaps in place and keeps the order. The write index never passes the read index, so no
// part is overwritten before it has been moved.
void OBJ2PackParts(Obj2Part* parts) {
    int n = 0;
    for (int i = 0; i < kObj2Parts; ++i)
        if (parts[i].used()) parts[n++] = parts[i];
    for (; n < kObj2Parts; ++n) {
        parts[n].b[0] = 0;
        parts[n].b[5] = 0;
    }
}

int OBJ2HitAll(const Obj2Part* p, int x, int y, Obj2AreaSelection* s) {
    return hit(p, x, y, s, false, false);
}
int OBJ2HitSurface(const Obj2Part* p, int x, int y, Obj2AreaSelection* s) {
    return hit(p, x, y, s, false, true);
}
int OBJ2HitAllBack(const Obj2Part* p, int x, int y, Obj2AreaSelection* s) {
    return hit(p, x, y, s, true, false);
}
int OBJ2HitSurfaceBack(const Obj2Part* p, int x, int y, Obj2AreaSelection* s) {
    return hit(p, x, y, s, true, true);
}

// Marks the parts touched by the rectangle between press and release. It gives -1 for a release
// outside the window, which leaves the marks as they were, 0 for nothing hit and 1 for a hit.
int obj2_select_marks(Obj2AreaSelection* s, const Obj2Part* parts, int back) {
    if (s->rx < 0 || s->ry < 0 || s->rx >= s->width || s->ry >= s->height) return -1;
    int x0 = obj2_dot_x(*s, s->px < s->rx ? s->px : s->rx);
    int x1 = obj2_dot_x(*s, s->px < s->rx ? s->rx : s->px);
    int y0 = obj2_dot_y(*s, s->py < s->ry ? s->py : s->ry);
    int y1 = obj2_dot_y(*s, s->py < s->ry ? s->ry : s->py);
    std::memset(s->selected, 0, sizeof s->selected);
    using Hit = int (*)(const Obj2Part*, int, int, Obj2AreaSelection*);
    Hit fn = back ? (OBJ2SurfaceSW ? OBJ2HitSurfaceBack : OBJ2HitAllBack)
                  : (OBJ2SurfaceSW ? OBJ2HitSurface : OBJ2HitAll);
    int any = 0;
    // Each dot of the rectangle is tested by itself. In surface mode this picks the parts visible
    // somewhere in the area, while a part wholly covered by others stays unmarked.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) any |= fn(parts, x, y, s);
    return any;
}

// Points into the bank's own data, so changes through it take effect at once. It follows OBJ2Bank,
// and the mask keeps the object number within 0 to 63.
Obj2Object* obj2_view_object(const Obj2View& v) {
    return OBJ2Data[OBJ2Bank & 3].obj[v.object & 63];
}

const Obj2BankRecord& obj2_current_record() { return obj2param[OBJ2Bank & 3]; }

// Must run before an edit changes the object. It keeps one object only, so each new backup
// replaces the one before, and the flag makes the undo button choose the object routine.
void OBJ2OBJBackup(const Obj2View& v) {
    TransmitSW = 1;
    OBJ2RecoverFlag = 1;
    backupOBJ2.object = v.object & 63;
    std::memcpy(backupOBJ2.data, obj2_view_object(v), sizeof(Obj2Object));
}

void OBJ2SEQBackup() {
    TransmitSW = 1;
    OBJ2RecoverFlag = 2;
    backupOBJ2SEQ = OBJ2Data[OBJ2Bank & 3].seq[OBJ2SEQPage & 15];
}

// Both hooks may stay null: the undo routines test them first and then restore the data without
// repainting.
void (*obj2_views_repaint)() = nullptr;
void (*obj2_sequence_repaint)() = nullptr;

void OBJ2RecoverNone() {}

void OBJ2RecoverObject() {
    TransmitSW = 1;
    // A swap instead of a copy, so the backup now holds the undone state and a second undo brings
    // it back. The target is looked up in the current bank, so the flag must be reset when the
    // bank changes.
    std::swap(OBJ2Data[OBJ2Bank & 3].obj[backupOBJ2.object & 63], backupOBJ2.data);
    if (obj2_views_repaint) obj2_views_repaint();
}

void OBJ2RecoverSequence() {
    TransmitSW = 1;
    std::swap(OBJ2Data[OBJ2Bank & 3].seq[OBJ2SEQPage & 15], backupOBJ2SEQ);
    if (obj2_sequence_repaint) obj2_sequence_repaint();
}

// Indexed by OBJ2RecoverFlag, so the order has to match the values that the backup functions set:
// 1 for an object, 2 for a sequence.
void (*const obj2_recover_table[3])() = {OBJ2RecoverNone, OBJ2RecoverObject,
                                         OBJ2RecoverSequence};

// Places the block chosen on the character sheet at the press point, one part for each n by n
// cells. With OBJ2CharPutMD set it replaces the character of a part already lying there; otherwise
// it adds new parts on an 8-dot grid. Returns nonzero if something was written.
int obj2_put(const Obj2View& v, const Obj2AreaSelection& s) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    const int bw = O2PutChr[2], bh = O2PutChr[3];
    if (bh < 1) return 0;
    const int large = OBJ2SizeMode & 1;
    Obj2Part probe{};
    probe.set_large(large);
    const int sz = obj2_part_s(probe, sizemode_now()), n = sz / 8;
    const int vm = vmode_now();
    // The distance between rows of cells. It is halved together with the part height in V mode, so
    // stacked parts stay joined.
    const int down = vm ? 4 : 8;
    const bool over = OBJ2CharPutMD != 0;
    int x0, y0;
    // Replacing needs the exact dot to find the part under the pointer. Adding rounds down to a
    // multiple of 8, also below zero: -3 & ~7 is -8.
    if (over) {
        x0 = (s.px - s.ox) / s.dw;
        y0 = (s.py - s.oy) / s.dh;
    } else {
        x0 = ((s.px - s.ox + 1) / s.dw) & ~7;
        y0 = ((s.py - s.oy + 1) / s.dh) & ~7;
    }
    int written = 0;
    // The steps are whole parts, so a block that isn't a multiple of n is rounded up: width 3 with
    // n 2 places parts at columns 0 and 2.
    for (int r = 0; r < bh; r += n) {
        for (int c = 0; c < bw; c += n) {
            int R = O2PutChr[1] + r, K = O2PutChr[0] + c;
            // Row and column each give four low bits, and their next two bits pick the sheet
            // section. For R 18 and K 37 this is 1024 + 512 + 32 + 5 = 1573.
            int character = (((R >> 4) & 3) << 10) | (((K >> 4) & 3) << 8) | ((R & 15) << 4) |
                            (K & 15);
            int pal = first_pixel_palette(character);
            int cx = x0 + 8 * c, cy = y0 + down * r;
            if (over) {
                int j = OBJ2FindPart(o->part, cx, cy, sizemode_now(), vm);
                if (j >= 0) {
                    Obj2Part& p = o->part[j];
                    Obj2Part q = new_part(large, character, 0, 0, pal);
                    // These bytes carry size, character and palette. The position is left out, so
                    // the replaced part stays where it was.
                    p.b[0] = q.b[0];
                    p.b[1] = q.b[1];
                    p.b[4] = q.b[4];
                    ++written;
                    continue;
                }
                // A full list ends this row but not the whole put, because later rows may still
                // meet parts that can be replaced without a free slot.
                if (OBJ2FreePart(o->part) < 0) break;  // the rest of this row
                OBJ2InsertFront(o->part);
                o->part[0] = new_part(large, character, cx & ~7, cy & ~7, pal);
                ++written;
            } else {
                // Here each cell needs a new slot, so once the list is full nothing more can be
                // placed and the put ends.
                if (OBJ2FreePart(o->part) < 0) return written > 0;
                OBJ2InsertFront(o->part);
                o->part[0] = new_part(large, character, cx, cy, pal);
                ++written;
            }
        }
    }
    return written > 0;
}

// Frees the marked slots and then packs the list, since inserting at the front relies on the free
// slots being at the end.
int obj2_clear_selected(const Obj2View& v, const Obj2AreaSelection& s) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    for (int i = 0; i < kObj2Parts; ++i)
        if (s.selected[i]) o->part[i].b[0] = o->part[i].b[5] = 0;
    OBJ2PackParts(o->part);
    return 1;
}

int obj2_clear_all(const Obj2View& v) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    for (Obj2Part& p : o->part) p.b[0] = p.b[5] = 0;
    return 1;
}

// Copies the marked parts into the shared move buffer, relative to their upper left corner: x
// values of -16 and 8 are stored as 0 and 24. The 0 returned fits the fact that the object itself
// is unchanged.
int obj2_copy_selected(const Obj2View& v, const Obj2AreaSelection& s) {
    const Obj2Object* o = obj2_view_object(v);
    int minx = 1000, miny = 1000;
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!s.selected[i]) continue;
        if (o->part[i].x() < minx) minx = o->part[i].x();
        if (o->part[i].y() < miny) miny = o->part[i].y();
    }
    int n = 0;
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!s.selected[i]) continue;
        Obj2Part p = o->part[i];
        p.set_x(p.x() - minx);
        p.set_y(p.y() - miny);
        obj2mvarea.part[n++] = p;
    }
    obj2mvarea.count = n;
    // An empty selection sets the count to 0 but leaves the move mode alone. Mode 1 stands for a
    // buffer of selected parts, and obj2_move_all uses 2 for a whole object.
    if (n) OBJ2MoveMD = 1;
    return 0;
}

// Places the buffer with its corner on the 8-dot grid at the press point. When the list fills up
// the rest is left out, and the parts placed so far stay.
int obj2_paste(const Obj2View& v, const Obj2AreaSelection& s) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    int ax = ((s.px - s.ox) / s.dw) & ~7, ay = ((s.py - s.oy) / s.dh) & ~7;
    int placed = 0;
    for (int k = 0; k < obj2mvarea.count && k < kObj2Parts; ++k) {
        if (OBJ2FreePart(o->part) < 0) break;
        OBJ2InsertFront(o->part);
        Obj2Part p = obj2mvarea.part[k];
        p.set_x(ax + static_cast<int8_t>(p.b[2]));
        p.set_y(ay + static_cast<int8_t>(p.b[3]));
        o->part[0] = p;
        ++placed;
    }
    return placed > 0;
}

// Pastes by matching: each buffered part hands its size, character and attribute bytes to the
// nearest overlapping part of the object, and those without a partner are added as new parts.
// Positions of matched parts don't change.
int obj2_paste_matching(const Obj2View& v, const Obj2AreaSelection& s) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    const int sm = sizemode_now(), vm = vmode_now(), div = o2vmode[vm];
    int ax = ((s.px - s.ox) / s.dw) & ~7, ay = ((s.py - s.oy) / s.dh) & ~7;
    int at = OBJ2FindPart(o->part, ax, ay, sm, vm);
    // A part under the press point becomes the anchor, so the buffer lines up with it even if it
    // doesn't lie on the 8-dot grid.
    if (at >= 0) {
        ax = o->part[at].x();
        ay = o->part[at].y();
    }
    const int count = obj2mvarea.count < kObj2Parts ? obj2mvarea.count : kObj2Parts;
    bool taken[kObj2Parts] = {};
    bool matched[kObj2Parts] = {};
    int changed = 0;
    for (int k = 0; k < count; ++k) {
        const Obj2Part& e = obj2mvarea.part[k];
        int se = obj2_part_s(e, sm);
        // Centres are compared, not corners, so parts of different sizes can be matched.
        int tx = ax + e.x() + se / 2, ty = ay + e.y() + (se / div) / 2;
        int best = -1, bestd = 0;
        for (int j = 0; j < kObj2Parts; ++j) {
            const Obj2Part& p = o->part[j];
            if (!p.used() || taken[j]) continue;
            int sj = obj2_part_s(p, sm);
            int dx = std::abs(tx - (p.x() + sj / 2));
            int dy = std::abs(ty - p.y() - (sj / div) / 2);
            // Two parts overlap when their centres are closer than half the sum of their sizes:
            // for two 16-dot parts dx must be below 16. Among those, the smallest dx + dy wins,
            // and on a tie the lower index.
            if (dx < std::abs(sj / 2 + se / 2) && dy < std::abs((sj / div) / 2 + (se / div) / 2) &&
                (best < 0 || dx + dy < bestd)) {
                best = j;
                bestd = dx + dy;
            }
        }
        if (best < 0) continue;
        o->part[best].b[0] = e.b[0];
        o->part[best].b[1] = e.b[1];
        o->part[best].b[4] = e.b[4];
        // A part taken by one entry can't be changed again by a later one, so each buffered part
        // needs a partner of its own.
        taken[best] = matched[k] = true;
        ++changed;
    }
    // New parts wait until the matching is done. An insert during the first pass would shift the
    // slots and make taken[] point at the wrong parts.
    for (int k = 0; k < count; ++k) {
        if (matched[k]) continue;
        if (OBJ2FreePart(o->part) < 0) break;
        // Insertion shifts the indices of the parts already taken; they are not looked at again.
        OBJ2InsertFront(o->part);
        Obj2Part p = obj2mvarea.part[k];
        p.set_x(ax + p.x());
        p.set_y(ay + p.y());
        o->part[0] = p;
        ++changed;
    }
    return changed > 0;
}

// Copies or pastes the whole part list. Group 1 pastes once mode 2 says that the buffer holds a
// whole object; a buffer left by obj2_copy_selected (mode 1) is overwritten by a new copy instead.
int obj2_move_all(const Obj2View& v, int group) {
    Obj2Object* o = obj2_view_object(v);
    if (OBJ2MoveMD == 2 && group == 1) {
        OBJ2OBJBackup(v);
        o = obj2_view_object(v);
        std::memcpy(o->part, obj2mvarea.part, sizeof o->part);
        return 1;
    }
    if (OBJ2MoveMD == 2 && group == 0) return 0;  // a button of neither group
    std::memcpy(obj2mvarea.part, o->part, sizeof o->part);
    obj2mvarea.count = kObj2Parts;
    OBJ2MoveMD = 2;
    return 0;
}

namespace {
// Gives each button a distance from the current option value, so neighbouring values can be set
// without changing the option. -1 means the button has no value.
int base_offset(int button, int tablet) {
    static const int mouse[4] = {-1, 0, 1, 2};
    static const int tab[5] = {-1, 1, 0, 3, 2};
    if (tablet) return button >= 1 && button <= 4 ? tab[button] : -1;
    return button >= 1 && button <= 3 ? mouse[button] : -1;
}
}  // namespace

int obj2_attr_value(int button, int tablet) {
    int d = base_offset(button, tablet);
    // Wraps past the last palette: with OBJ2AtrNum 7, the middle mouse button has distance 1 and
    // gives 8 & 7 = 0.
    return d < 0 ? -1 : (OBJ2AtrNum + d) & 7;
}

int obj2_prio_value(int button, int tablet) {
    int d = base_offset(button, tablet);
    return d < 0 ? -1 : (OBJ2PrioNum + d) & 3;
}

// Null marks mean each slot of the object, otherwise only the marked ones. The undo copy is taken
// in either case, even if no mark is set.
int obj2_set_palette(const Obj2View& v, const uint8_t* marks, int palette) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    for (int i = 0; i < kObj2Parts; ++i)
        if (!marks || marks[i]) o->part[i].set_palette(palette);
    return 1;
}

int obj2_set_priority(const Obj2View& v, const uint8_t* marks, int priority) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    for (int i = 0; i < kObj2Parts; ++i)
        if (!marks || marks[i]) o->part[i].set_priority(priority);
    return 1;
}

// 0x40 mirrors left to right and 0x80 top to bottom. These are also the bits toggled in b[4], so
// the values can't be renumbered freely.
int obj2_flip_bits(int button, int tablet) {
    if (tablet) return (button == 1 || button == 3) ? 0x40 : (button == 2 || button == 4) ? 0x80 : 0;
    return button == 1 ? 0x80 : button == 2 ? 0x40 : button == 3 ? 0xC0 : 0;
}

// Mirrors the marked parts inside their common bounding box, so the box stays in place. With 8-dot
// parts at x 0 and 24 the box is 0 to 32 and cx is 16, so the parts change places: 32 - 0 - 8 = 24
// and 32 - 24 - 8 = 0.
int obj2_flip_selected(const Obj2View& v, const uint8_t* marks, int bits) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    const int sm = sizemode_now(), vm = vmode_now();
    bool any = false;
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!marks[i]) continue;
        const Obj2Part& p = o->part[i];
        int r = p.x() + obj2_part_s(p, sm), b = p.y() + obj2_part_h(p, sm, vm);
        if (!any || p.x() < left) left = p.x();
        if (!any || p.y() < top) top = p.y();
        if (!any || r > right) right = r;
        if (!any || b > bottom) bottom = b;
        any = true;
    }
    int cx = left + std::abs(right - left) / 2, cy = top + std::abs(bottom - top) / 2;
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!marks[i]) continue;
        Obj2Part& p = o->part[i];
        if (bits & 0x40) p.set_x(2 * cx - p.x() - obj2_part_s(p, sm));
        if (bits & 0x80) p.set_y(2 * cy - p.y() - obj2_part_h(p, sm, vm));
        // Toggled and not set, so a second flip of the same kind restores the part's own image.
        p.b[4] ^= static_cast<uint8_t>(bits);
    }
    return 1;
}

// Mirrors around the object's origin and not around a bounding box: a 16-dot part at x 8 goes to
// -8 - 16 = -24, which covers the mirrored dots.
int obj2_flip_all(const Obj2View& v, int bits) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    const int sm = sizemode_now(), vm = vmode_now();
    for (Obj2Part& p : o->part) {
        if (bits & 0x40) p.set_x(-p.x() - obj2_part_s(p, sm));
        if (bits & 0x80) p.set_y(-p.y() - obj2_part_h(p, sm, vm));
        p.b[4] ^= static_cast<uint8_t>(bits);
    }
    return 1;
}

int obj2_bring_front(const Obj2View& v, const uint8_t* marks) {
    OBJ2OBJBackup(v);
    to_front(obj2_view_object(v), marks);
    return 1;
}

// Shifts characters within the inclusive range o2ccp[0] to o2ccp[1] by o2ccp[2]. Takes no undo
// copy itself, so a caller that wants one must make it before the call.
int obj2_change_chars(Obj2Object* o, const uint8_t* marks) {
    int changed = 0;
    for (int i = 0; i < kObj2Parts; ++i) {
        if (marks && !marks[i]) continue;
        Obj2Part& p = o->part[i];
        int n = p.character();
        if (n < o2ccp[0] || n > o2ccp[1]) continue;
        // Stays within 0 to 4095 for offsets of either sign: 4090 + 10 gives 4, and 3 - 5 gives
        // 4094.
        int m = ((n + o2ccp[2]) % 4096 + 4096) % 4096;
        p.set_character(m);
        changed |= m != n;
    }
    return changed;
}

int obj2_rota_action(int button, int tablet) {
    if (tablet) return button == 2 ? 1 : button == 4 ? 2 : (button == 1 || button == 3) ? 3 : 0;
    return button == 1 ? 1 : button == 3 ? 2 : button == 2 ? 3 : 0;
}

// Angles are in tenths of a degree. Quarter turns get exact values, because the library functions
// would leave tiny remainders in place of 0.
void obj2_cos_sin(int tenths, double* c, double* s) {
    switch (tenths) {
    case 900: *c = 0; *s = 1; return;
    case 1800: *c = -1; *s = 0; return;
    case 2700: *c = 0; *s = -1; return;
    default: break;
    }
    double r = tenths / 10.0 * 3.141592653589793 / 180.0;
    *c = std::cos(r);
    *s = std::sin(r);
}

// Moves the centre of each marked part around the object's centre, while the part's own image
// isn't turned. A centre at 16, 0 from the middle goes to 0, -16 at 900, which is upwards as y
// grows downwards.
void obj2_rotate_single(Obj2Object* o, const uint8_t* marks, double c, double s) {
    const int sm = sizemode_now(), vm = vmode_now();
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!marks[i]) continue;
        Obj2Part& p = o->part[i];
        int sz = obj2_part_s(p, sm), h2 = obj2_part_h(p, sm, vm) / 2;
        double m = p.x() + sz / 2 - o->cx, q = p.y() + h2 - o->cy;
        int r = static_cast<int>(std::nearbyint(m * c + q * s));
        int t = static_cast<int>(std::nearbyint(q * c - m * s));
        // The half sizes added to find the centre are taken off again, using the same rounded-down
        // values, so an unmoved centre gives back the old position.
        p.set_x(r + o->cx - sz / 2);
        p.set_y(t + o->cy - h2);
    }
}

// Turns each group as one block: the centre of its bounding box is rotated and its marked members
// move by the same amount, so their layout is kept. Parts without a group are collected and turned
// singly at the end.
void obj2_rotate_lumps(Obj2Object* o, const uint8_t* marks, double c, double s) {
    const int sm = sizemode_now(), vm = vmode_now();
    uint8_t singles[kObj2Parts] = {};
    bool done[256] = {};
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!marks[i]) continue;
        int g = o->part[i].group();
        if (g == 0) {
            singles[i] = 1;
            continue;
        }
        // The first marked member handles its whole group. Without this test a group would be
        // moved again for each further member.
        if (done[g]) continue;
        done[g] = true;
        int left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
        for (int k = 0; k < kObj2Parts; ++k) {
            const Obj2Part& p = o->part[k];
            if (!marks[k] || p.group() != g) continue;
            int r = p.x() + obj2_part_s(p, sm), b = p.y() + obj2_part_h(p, sm, vm);
            if (!any || p.x() < left) left = p.x();
            if (!any || p.y() < top) top = p.y();
            if (!any || r > right) right = r;
            if (!any || b > bottom) bottom = b;
            any = true;
        }
        int gx = left + (right - left) / 2, gy = top + (bottom - top) / 2;
        double mx = gx - o->cx, my = gy - o->cy;
        int nx = static_cast<int>(std::nearbyint(mx * c + my * s)) + o->cx;
        int ny = static_cast<int>(std::nearbyint(my * c - mx * s)) + o->cy;
        for (int k = 0; k < kObj2Parts; ++k) {
            Obj2Part& p = o->part[k];
            if (!marks[k] || p.group() != g) continue;
            p.set_x(p.x() + nx - gx);
            p.set_y(p.y() + ny - gy);
        }
    }
    obj2_rotate_single(o, singles, c, s);
}

int obj2_rotate(const Obj2View& v, const uint8_t* marks, int tenths) {
    // Whole turns leave before the backup, so a rotation by nothing doesn't replace the undo copy.
    if (tenths % 3600 == 0) return 0;
    OBJ2OBJBackup(v);
    double c, s;
    obj2_cos_sin(tenths, &c, &s);
    Obj2Object* o = obj2_view_object(v);
    if (OBJ2KataFlag)
        obj2_rotate_lumps(o, marks, c, s);
    else
        obj2_rotate_single(o, marks, c, s);
    return 1;
}

// Joining reuses the first group number found among the marked parts, otherwise the lowest one
// that no used part has. Without join, g stays 0 and the marked parts leave their groups.
int obj2_group(const Obj2View& v, const uint8_t* marks, int join) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    int g = 0;
    if (join) {
        for (int i = 0; i < kObj2Parts && !g; ++i)
            if (marks[i] && o->part[i].group() != 0) g = o->part[i].group();
        if (!g) {
            bool taken[256] = {};
            for (const Obj2Part& p : o->part)
                if (p.used()) taken[p.group()] = true;
            for (int k = 1; k < 256 && !g; ++k)
                if (!taken[k]) g = k;
            if (!g) return 0;  // all 255 numbers in use
        }
    }
    for (int i = 0; i < kObj2Parts; ++i)
        if (marks[i]) o->part[i].set_group(g);
    return 0;  // group numbers do not show in the view
}

// Unlike obj2_group, the number comes from the caller, so parts may be added to a group that
// exists already. It is cut to 0 to 255, and 0 means no group.
int obj2_group2(const Obj2View& v, const uint8_t* marks, int join, int number) {
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    for (int i = 0; i < kObj2Parts; ++i)
        if (marks[i]) o->part[i].set_group(join ? number & 255 : 0);
    return 0;
}

// Actions 1 to 4 are down, up, right and left as carried out by obj2_shift. Mouse button 3 gives
// 5, which obj2_shift doesn't take as a move, so the caller has to handle it.
int obj2_shift_action(int button, int tablet, int shift_type) {
    if (tablet) {
        static const int tab[5] = {0, 4, 2, 3, 1};
        return button >= 1 && button <= 4 ? tab[button] : 0;
    }
    if (button == 3) return 5;
    if (button == 1) return shift_type ? 3 : 1;
    if (button == 2) return shift_type ? 4 : 2;
    return 0;
}

int obj2_shift(const Obj2View& v, const uint8_t* marks, int action, int size) {
    // Other actions are turned away before the backup, so the earlier undo copy survives.
    if (action < 1 || action > 4) return 0;
    OBJ2OBJBackup(v);
    Obj2Object* o = obj2_view_object(v);
    for (int i = 0; i < kObj2Parts; ++i) {
        if (marks && !marks[i]) continue;
        Obj2Part& p = o->part[i];
        switch (action) {
        case 1: p.set_y(p.y() + size); break;
        case 2: p.set_y(p.y() - size); break;
        case 3: p.set_x(p.x() + size); break;
        case 4: p.set_x(p.x() - size); break;
        }
    }
    return 1;
}

// The dot arrays are indexed by slot, so the positions must be stored before to_front reorders the
// list. The dragged parts end up in front, in their old order among themselves.
void obj2_drag_finish(Obj2Object* o, const uint8_t* marks, const int* dot_x, const int* dot_y) {
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!marks[i]) continue;
        o->part[i].set_x(dot_x[i]);
        o->part[i].set_y(dot_y[i]);
    }
    to_front(o, marks);
}
