// The X connection, the main window with its size hints and title, and the fonts and GCs that
// all drawing code shares.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/terminal_text.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

constexpr int kMainWidth = 1260;
constexpr int kMainHeight = 985;
constexpr int kHostNameBytes = 64;

// An installed font of the same pixel size and charset as an XLFD name, or none.
std::string same_size_and_charset(const char* name) {
    // Fields after the leading '-': 0 foundry ... 6 pixel size ... 12 registry, 13 encoding.
    std::string fields[14];
    int n = 0;
    const char* p = name;
    if (*p != '-') return {};
    ++p;
    while (n < 14) {
        const char* e = strchr(p, '-');
        if (!e) {
            fields[n++] = p;
            break;
        }
        fields[n++] = std::string(p, e - p);
        p = e + 1;
    }
    if (n < 14) return {};
    // Same weight and slant first, then any.
    const std::string tail = "-" + fields[6] + "-*-*-*-*-*-" + fields[12] + "-" + fields[13];
    const std::string patterns[] = {"-*-*-" + fields[2] + "-" + fields[3] + "-*-*" + tail,
                                    "-*-*-*-*-*-*" + tail};
    for (const std::string& pattern : patterns) {
        int count = 0;
        char** names = XListFonts(display, pattern.c_str(), 1, &count);
        std::string found = count > 0 ? names[0] : "";
        if (names) XFreeFontNames(names);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace

int parse_display_options(int argc, char** argv, char** name) {
    int matched = 0;
    for (int i = 1; i < argc; ++i) {
        for (const AppOption& o : app_options) {
            if (strcmp(argv[i], o.option) == 0) {
                // The value is examined as an option in its turn, so the loop does not skip it.
                *name = i + 1 < argc ? argv[i + 1] : nullptr;
                matched = 1;
                break;
            }
        }
    }
    return matched;
}

const char* default_display_name(char* buf, int cap) {
    // The host's own ":0.0" would go over TCP, on which the servers here do not listen.
    const char* env = getenv("DISPLAY");
    if (env && *env) return nullptr;
    char host[kHostNameBytes + 1] = {};
    if (gethostname(host, kHostNameBytes) != 0) return nullptr;
    host[kHostNameBytes] = '\0';
    snprintf(buf, cap, "%s:0.0", host);
    return buf;
}

void Open_m_window(int argc, char** argv) {
    char* option_name = nullptr;
    const char* name = nullptr;
    char host_display[kHostNameBytes + 8];
    if (parse_display_options(argc, argv, &option_name)) {
        AppDisplay_name = option_name;
        name = AppDisplay_name;
    } else {
        name = default_display_name(host_display, sizeof host_display);
    }
    display = XOpenDisplay(name);
    if (!display) {
        const char* shown = name ? name : getenv("DISPLAY");
        fprintf(stderr, term_text("kiv: ディスプレイ %s を開けません\n"), shown ? shown : term_text("(なし)"));
        exit(1);
    }
    int screen = DefaultScreen(display);
    // Every colour the editor shows is a cell of its private colormap, which only an 8-bit
    // PseudoColor visual gives; on any other the first colormap would fail as an X error.
    if (DefaultDepth(display, screen) != 8 || DefaultVisual(display, screen)->c_class != PseudoColor) {
        fprintf(stderr,
                "kiv: display %s is not 8-bit PseudoColor, which kiv needs: start it with run-kiv "
                "(scripts/run-kiv.sh in the source tree), which nests an 8-bit Xephyr on this display\n",
                DisplayString(display));
        exit(1);
    }
    Root = RootWindow(display, screen);
    visual = DefaultVisual(display, screen);
    depth = DefaultDepth(display, screen);
    XSetCloseDownMode(display, DestroyAll);

    m_window = XCreateSimpleWindow(display, Root, 0, 0, kMainWidth, kMainHeight, 0, fore, back);
    XSelectInput(display, m_window, ButtonPressMask | OwnerGrabButtonMask);
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PMinSize | PMaxSize;
    hints.x = 0;
    hints.y = 0;
    hints.width = hints.min_width = hints.max_width = kMainWidth;
    hints.height = hints.min_height = hints.max_height = kMainHeight;
    XSetWMNormalHints(display, m_window, &hints);
    GC_set();
    store_name("KIV-TOOL Ver 1.50 95/02/17 : 11:25:21");
    // Until the icons are made the main window shows the standard wait cursor.
    Displaycursor(m_window, Fontcursor(150));
    XMapRaised(display, m_window);
}

void GC_set() {
    static const char dash0[] = {2, 2};
    static const char dash1[] = {2, 4};
    font_gc_load(&font0, &gc, "12x24");
    XSetDashes(display, gc, 0, dash0, 2);
    font_gc_load(&font1, &gc1, "-*-fixed-medium-r-normal--24-*-75-75-c-240-jisx0208.1983-0");
    XSetDashes(display, gc1, 0, dash1, 2);
    font_gc_load(&f8x13b, &gc813b, "8x13bold");
    font_gc_load(&f6x13b, &gc613b, "6x13bold");
    font_gc_load(&f_i24, &gc_i24, "-*-times-bold-i-normal--24-*-75-75-p-128-iso8859-1");

    XGCValues v{};
    v.function = GXxor;
    v.plane_mask = 1;
    v.foreground = fore;
    v.background = back;
    v.line_width = 4;
    v.subwindow_mode = IncludeInferiors;
    unsigned long mask =
        GCFunction | GCPlaneMask | GCForeground | GCBackground | GCLineWidth | GCSubwindowMode;
    xorgc = XCreateGC(display, m_window, mask, &v);
    v.line_style = LineSolid;
    rgc = XCreateGC(display, m_window, mask | GCLineStyle, &v);
}

void font_load(XFontStruct** font, const char* name) {
    *font = XLoadQueryFont(display, name);
    if (*font) return;
    fprintf(stderr, term_text("FONT %s がありません!!\n"), name);
    std::string other = same_size_and_charset(name);
    if (!other.empty()) *font = XLoadQueryFont(display, other.c_str());
    if (!*font) *font = XLoadQueryFont(display, "fixed");
    if (!*font) {
        fputs(term_text("kiv: 代わりのフォントもありません\n"), stderr);
        exit(1);
    }
}

void font_gc_load(XFontStruct** font, GC* g, const char* name) {
    font_load(font, name);
    gc_create(g);
    Fontset(*g, (*font)->fid);
}

void gc_create(GC* g) { *g = XCreateGC(display, m_window, 0, nullptr); }

void Fontset(GC g, Font id) { XSetFont(display, g, id); }

void free_font(XFontStruct* font) {
    if (font) XFreeFont(display, font);
}

void free_gc(GC g) {
    if (g) XFreeGC(display, g);
}

void flush() { XFlush(display); }

void Close_display() {
    if (display) XCloseDisplay(display);
    display = nullptr;
}
