// Small pieces the shared dialogs have in common: the text height of a font, which is the X
// layer's (the layer's text writers place text by it too).
#pragma once

#include "editor/shell/xlayer/writers.hpp"
