#!/usr/bin/env bash
# Sets everything up, builds, and starts the game: zuno in its 1280x720 window, or zuno-console in this
# terminal where no window can open.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh build >/dev/null

console() {
    echo "$1: starting the console game zuno-console instead."
    exec ./build/zuno-console
}

if [ -z "${DISPLAY:-}" ]; then
    console "No display (DISPLAY is empty)"
fi
if [ ! -x build/zuno ]; then
    console "The graphical game was not built (SDL 1.2 not found)"
fi
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    console "The display $DISPLAY cannot be opened"
fi
# Without SDL_VIDEODRIVER zuno opens only a real window (never the game drawn as text in this terminal),
# or says in one line that it cannot and ends with status 3.
status=0
env -u SDL_VIDEODRIVER ./build/zuno || status=$?
# 1 and 3 are zuno's own "cannot start SDL" and "cannot open the window".
if [ "$status" -eq 1 ] || [ "$status" -eq 3 ]; then
    console "The window could not open on $DISPLAY"
fi
exit "$status"
