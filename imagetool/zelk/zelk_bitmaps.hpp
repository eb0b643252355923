// The toolkit's 16x16 bitmaps: scroll arrows, the pixmap view's buttons and handles, the sort marks.
#pragma once

extern const unsigned char zelk_up_bits[32];  // solid triangle pointing up
extern const unsigned char zelk_down_bits[32];  // the up arrow upside down
extern const unsigned char zelk_left_bits[32];  // solid triangle pointing left
extern const unsigned char zelk_right_bits[32];  // the left arrow mirrored
extern const unsigned char zelk_small_square_bits[32];  // the maximise button while not maximised
extern const unsigned char zelk_big_square_bits[32];  // the maximise button while maximised
extern const unsigned char zelk_diamond_bits[32];  // title-row decoration
extern const unsigned char zelk_bar_bits[32];  // title-row decoration
extern const unsigned char zelk_width_handle_bits[32];  // two bars with a left and a right arrow between them
extern const unsigned char zelk_height_handle_bits[32];  // two bars with a down and an up arrow between them
extern const unsigned char zelk_corner_handle_bits[32];  // two corner brackets with a diagonal double arrow
extern const unsigned char zelk_compass_bits[32];  // four arrowheads round a checkered patch
extern const unsigned char zelk_ring_bits[32];  // the mark of the active sort order
extern const unsigned char zelk_cross_bits[32];  // the mark of the other order
