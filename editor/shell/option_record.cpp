// The option record: its stored 36-byte form and its defaults.
#include "editor/shell/option_record.hpp"

#include <cstring>

namespace {
// Shifts make the stored order independent of the host's byte order: 254 is written as 00 00 00
// fe.
void put32(uint8_t* o, uint32_t v) {
    o[0] = static_cast<uint8_t>(v >> 24);
    o[1] = static_cast<uint8_t>(v >> 16);
    o[2] = static_cast<uint8_t>(v >> 8);
    o[3] = static_cast<uint8_t>(v);
}
uint32_t get32(const uint8_t* i) {
    // Each byte is widened to uint32_t before shifting; as a plain int, a first byte of 128 or
    // more would be shifted into the sign bit.
    return uint32_t{i[0]} << 24 | uint32_t{i[1]} << 16 | uint32_t{i[2]} << 8 | i[3];
}
}  // namespace

void optparam_to_bytes(const OptParam& p, uint8_t out[kOptParamBytes]) {
    std::memset(out, 0, kOptParamBytes);
    // Fields are copied one by one so that the struct's padding and byte order never reach the
    // stored form. The offsets cover all 36 bytes, spares included, so unknown spare contents
    // survive a load and save.
    out[0] = p.cursor;
    out[1] = p.list_order;
    std::memcpy(out + 2, p.spare0, 2);
    put32(out + 4, p.back_cell);
    std::memcpy(out + 8, p.back_rgb, 3);
    out[11] = p.spare1;
    put32(out + 12, p.fore_cell);
    std::memcpy(out + 16, p.fore_rgb, 3);
    out[19] = p.tablet;
    out[20] = p.obj_transmit;
    std::memcpy(out + 21, p.spare2, 3);
    put32(out + 24, static_cast<uint32_t>(p.delay));
    std::memcpy(out + 28, p.spare3, 8);
}

void optparam_from_bytes(const uint8_t in[kOptParamBytes], OptParam* p) {
    p->cursor = in[0];
    p->list_order = in[1];
    std::memcpy(p->spare0, in + 2, 2);
    p->back_cell = get32(in + 4);
    std::memcpy(p->back_rgb, in + 8, 3);
    p->spare1 = in[11];
    p->fore_cell = get32(in + 12);
    std::memcpy(p->fore_rgb, in + 16, 3);
    p->tablet = in[19];
    p->obj_transmit = in[20];
    std::memcpy(p->spare2, in + 21, 3);
    p->delay = static_cast<int32_t>(get32(in + 24));
    std::memcpy(p->spare3, in + 28, 8);
}

void default_optparam(OptParam* p) {
    // Sets the record only; the live fore and back are not touched here. The result is black in
    // cell 254 and white in cell 255.
    p->cursor = 0;
    p->list_order = 0;
    p->back_cell = 254;
    p->back_rgb[0] = p->back_rgb[1] = p->back_rgb[2] = 0;
    p->fore_cell = 255;
    p->fore_rgb[0] = p->fore_rgb[1] = p->fore_rgb[2] = 255;
    p->obj_transmit = 0;
}
