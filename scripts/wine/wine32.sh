#!/bin/sh
# Starts a 32-bit Windows program the way Wine starts one itself: its 32-bit
# loader through the preloader, which hands it to qemu. Needs qelvo_wine_env's
# environment (scripts/wine/lib.sh) with the i686 architecture.
exec "$QELVO_WINE32_LOADER/wine-preloader" "$QELVO_WINE32_LOADER/wine" "$@"
