#!/usr/bin/env bash
# Renders zandrelo.svg into the PNG sizes installed with the application and
# the 16 x 16 RGBA pixels of the window icon (../shell/src/window_icon.cpp).
# Run by hand after changing the artwork; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/render.c" <<'C'
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <stdio.h>
int main(int argc, char** argv) {
  GError* error = NULL;
  for (int i = 3; i < argc; ++i) {
    int size = atoi(argv[i]);
    GdkPixbuf* p = gdk_pixbuf_new_from_file_at_size(argv[1], size, size, &error);
    if (!p) { fprintf(stderr, "%s\n", error->message); return 1; }
    char name[64];
    snprintf(name, sizeof name, "zandrelo-%d.png", size);
    if (!gdk_pixbuf_save(p, name, "png", &error, NULL)) { fprintf(stderr, "%s\n", error->message); return 1; }
    if (size == 16) {
      FILE* out = fopen(argv[2], "w");
      const guint8* px = gdk_pixbuf_read_pixels(p);
      int stride = gdk_pixbuf_get_rowstride(p), channels = gdk_pixbuf_get_n_channels(p);
      fprintf(out, "// The 16 x 16 window icon, RGBA rows from the top: zandrelo.svg rendered by\n"
                   "// apps/desktop/app/icons/render.sh. Do not edit.\n"
                   "#include \"zandrelo/shell/configuration.hpp\"\n\nnamespace zandrelo::shell {\n\n"
                   "const WindowIconPixels& window_icon_pixels() {\n  static constexpr WindowIconPixels kPixels = {{");
      for (int y = 0; y < 16; ++y) {
        fprintf(out, "\n     ");
        for (int x = 0; x < 16; ++x)
          for (int c = 0; c < 4; ++c)
            fprintf(out, " %d,", c < channels ? px[y * stride + x * channels + c] : 255);
      }
      fprintf(out, "\n  }};\n  return kPixels;\n}\n\n}  // namespace zandrelo::shell\n");
      fclose(out);
    }
    g_object_unref(p);
  }
  return 0;
}
C
cc -o "$work/render" "$work/render.c" $(pkg-config --cflags --libs gdk-pixbuf-2.0)
"$work/render" zandrelo.svg ../shell/src/window_icon.cpp 16 32 48 128 256
