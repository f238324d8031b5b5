#!/usr/bin/env bash
# The native builder makes the same installer as the Windows builder: the example project
# (examples/hello) is built by parcelkit-build and by parcelkit.exe in batch mode under Wine,
# from one copy of its files with fixed file times and with the same parcelkit.exe as the
# stub, and the two installers are compared byte for byte.
#
#   native-build-compare.sh SOURCE_DIR PARCELKIT_EXE PARCELKIT_BUILD WORK_DIR
#
# PK_WINE_DIR names the Wine session (the test run's). Drives E: and O: of its prefix are the
# copy of examples/ and the Wine builder's output folder while the test runs; parcelkit-build
# gets the same drives with --map. The natively built installer is left in
# WORK_DIR/native-out/hello/HELLO-SETUP.EXE for the installation test.
#
# The fields that may differ between the two (README, "Build in CI") are not in play here: the
# project names its output folder, its files' times are fixed above, both builders run on the
# same file system without a settings file beside them. So the installers must be equal to the
# byte; the reports beside them differ only in their "Created  at:" line, which is shown.
set -u
src=$1
exe=$2
native=$3
work=$4
fail() { echo "native-build-compare: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/examples" "$work/native-out" "$work/wine-out" "$work/bin" || fail "cannot make $work"
cp -r "$src/examples/hello" "$work/examples/" || fail "cannot copy the example"
# A copy of the program, so that no builder settings file another test left beside it is read.
cp "$exe" "$work/bin/parcelkit.exe" || fail "cannot copy $exe"

# Every file and folder of the example gets the same old times; reading each file once then
# settles its access time, so that neither build changes what the other one reads.
find "$work/examples" -exec touch -d '2024-05-06 07:08:09' {} +
find "$work/examples" -type f -exec cat {} + >/dev/null

echo "== parcelkit-build"
[ -x "$native" ] || fail "no $native: scripts/build makes it (the linux tree)"
"$native" --stub "$work/bin/parcelkit.exe" --map "E:=$work/examples" --map "O:=$work/native-out" \
  "$work/examples/hello/hello.pkt" || fail "parcelkit-build failed"

echo "== parcelkit.exe in batch mode under Wine"
prefix=$PK_WINE_DIR/prefix
[ -d "$prefix/dosdevices" ] || fail "no Wine prefix in $PK_WINE_DIR"
ln -sfn "$work/examples" "$prefix/dosdevices/e:"
ln -sfn "$work/wine-out" "$prefix/dosdevices/o:"
trap 'rm -f "$prefix/dosdevices/e:" "$prefix/dosdevices/o:"' EXIT
printf 'E:\\hello\\hello.pkt\r\n' >"$work/list.pkt"
timeout 120 "$(dirname "$0")/../../scripts/wine-exec" "$work/bin/parcelkit.exe" "$work/list.pkt"
code=$?
[ $code -eq 0 ] || fail "the Wine builder's batch run ended with $code"

a=$work/native-out/hello/HELLO-SETUP.EXE
b=$work/wine-out/hello/HELLO-SETUP.EXE
[ -f "$a" ] || fail "no native installer $a"
[ -f "$b" ] || fail "no Wine installer $b"
echo "== compare: $(stat -c %s "$a") and $(stat -c %s "$b") bytes"
if ! cmp "$a" "$b"; then
  echo "differing bytes (offset, native, Wine; octal):" >&2
  cmp -l "$a" "$b" | head -n 40 >&2
  fail "the installers differ"
fi
# The reports beside them agree too, but for the lines that name the time of creation.
ra=$work/native-out/hello/Hello\ Parcelkit-RPT.TXT
rb=$work/wine-out/hello/Hello\ Parcelkit-RPT.TXT
echo "== same installers; reports:"
diff <(tr -d '\r' <"$ra") <(tr -d '\r' <"$rb") || true
echo "1 passed, 0 failed"
