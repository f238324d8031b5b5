#!/usr/bin/env bash
# Takes the README's screenshots from a real run: the builder window with the example project
# open (docs/builder-window.png) and the welcome screen of the installer that scripts/run made
# from it (docs/installer-welcome.png). Needs ImageMagick's import and convert; installs the
# package when they are missing (as root, apt).
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
root=${PK_BUILD_ROOT:-$top/build}
case $root in /*) ;; *) root="$top/$root" ;; esac

if ! command -v import >/dev/null || ! command -v convert >/dev/null; then
  apt-get install -y -qq --no-install-recommends imagemagick >/dev/null || exit 1
fi

# The installer of the example project, made by the main job itself.
env -u DISPLAY PK_BUILD_ROOT="$root" "$top/scripts/run" || exit 1
installer=$root/run-output/hello/HELLO-SETUP.EXE

session=$root/screenshot-wine
"$top/scripts/wine-session" start "$session" >/dev/null || exit 1
trap '"$top/scripts/wine-session" stop "$session" >/dev/null' EXIT
ln -sfn "$top/examples" "$session/prefix/dosdevices/e:"
display=$(cat "$session/display")

# Shoots the screen and cuts it to what differs from the desktop's plain background.
shoot() {
  DISPLAY=$display import -window root "$1.full.png" &&
    convert "$1.full.png" -trim +repage "$1" &&
    rm -f "$1.full.png"
}

# The builder with the example project: opened from the command line once its opening
# animation has ended.
PK_WINE_DIR=$session "$top/scripts/wine-exec" "$root/win32/parcelkit.exe" 'E:\hello\hello.pkt' &
builder=$!
sleep "${PK_SHOT_WAIT:-12}"
shoot "$top/docs/builder-window.png"
kill "$builder" 2>/dev/null
WINEPREFIX=$session/prefix wineserver -k >/dev/null 2>&1
sleep 1

# The installer: a copy of the program with the example's payload; its welcome screen.
setsid wineserver -p </dev/null >/dev/null 2>&1 &
sleep 1
cp "$installer" "$session/HELLO-SETUP.EXE"
PK_WINE_DIR=$session "$top/scripts/wine-exec" "$session/HELLO-SETUP.EXE" &
setup=$!
sleep "${PK_SHOT_WAIT:-12}"
shoot "$top/docs/installer-welcome.png"
kill "$setup" 2>/dev/null
echo "screenshots: $top/docs/builder-window.png $top/docs/installer-welcome.png"
