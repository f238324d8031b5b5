# Shared by bench/creation and bench/install: the NSIS peer, run as a black box (Debian's
# `nsis` package; scripts/setup installs it for the benchmarks only).
#
#     nsis_script <corpus> <installer path> <script path>   writes the peer's script: every
#                                                          file of the corpus, zlib, no pages
#     nsis_wine <session> <program> [args...]              runs a Windows program in the
#                                                          session without wine-exec's path
#                                                          rewriting (the peer's /S and /D=);
#                                                          exported for /usr/bin/time's bash -c
nsis_script() {
  cat >"$3" <<NSI
Name "Bench Product"
OutFile "$2"
InstallDir "C:\\bench-nsis"
RequestExecutionLevel user
SetCompressor zlib
Section
  SetOutPath "\$INSTDIR"
  File /r "$1/*"
SectionEnd
NSI
}

nsis_wine() {
  local session=$1
  shift
  env WINEPREFIX="$session/prefix" WINEARCH=win32 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d" DISPLAY="$(cat "$session/display")" \
    wine "$@" </dev/null >/dev/null 2>&1
}
export -f nsis_wine
