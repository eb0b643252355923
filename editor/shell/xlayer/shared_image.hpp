// Images whose pixels live in memory shared with the X server, so that putting a whole canvas
// costs no copy through the connection. Where the server cannot share memory (a display on
// another host) the image is a plain one and puts go the ordinary way.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// An 8-bit ZPixmap image of width x height with its own zeroed pixel buffer in `image->data`;
// nullptr when not even a plain image can be made.
XImage* Imagecreate_shared(int width, int height);
// Frees the image and its buffer.
void Imagedestroy_shared(XImage* image);
// Puts a rectangle of an image made by Imagecreate_shared through shared memory and waits until
// the server has read it (the caller may then draw into the buffer again). Returns false, doing
// nothing, for any other image or when its data no longer points at the shared buffer.
bool Imageput_shared(Drawable d, GC g, XImage* image, int sx, int sy, int dx, int dy, int width,
                     int height);
