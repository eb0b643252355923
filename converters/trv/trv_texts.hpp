// The converter's own texts, held in UTF-8 here and drawn in EUC-JP through the font set.
#pragma once

#include <string>
#include <vector>

#include "converters/trvcore/window_text.hpp"

// Texts of message `n` with their positions in the message window.
struct MsgText {
    int x, y;
    std::string text;
    bool name = false;  // a file name, in the user's own encoding
};
std::vector<MsgText> message_texts(int n);
