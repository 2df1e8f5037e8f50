#!/usr/bin/env bash
# The per-user install as a new user gets it, and the release tool publishing it as an update:
#   installtree.sh BUILD-FOLDER LM-RELEASE
set -euo pipefail
build=$1
release=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A whole install into a fresh home folder.
HOME=$home XDG_DATA_HOME= cmake --install "$build" --prefix "$home/.local/opt/lumetra" >/dev/null
program=$home/.local/opt/lumetra
for exe in LmEditor LmFacebookLogin LmUpdate; do
    [ -x "$program/$exe" ] || fail "$exe is not installed as a program"
done
entry=$home/.local/share/applications/lumetra.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx "Exec=\"$program/LmEditor\"" "$entry" || fail "the desktop entry does not start the installed editor"
grep -qx 'Name\[ko\]=루메트라' "$entry" || fail "the desktop entry has no Korean name"
for size in 16 24 32 48 64 128 256; do
    icon=$home/.local/share/icons/hicolor/${size}x${size}/apps/lumetra.png
    [ -f "$icon" ] || fail "no ${size}px icon"
    file "$icon" | grep -q "$size x $size" || fail "the ${size}px icon has another size"
done
launcher=$home/.local/bin/lumetra
[ -x "$launcher" ] || fail "no lumetra launcher"
grep -q "exec \"$program/LmEditor\"" "$launcher" || fail "the launcher does not start the installed editor"

# The program folder alone, as the release tool packs it.
tree=$home/tree
cmake --install "$build" --component program --prefix "$tree" >/dev/null
[ "$(cd "$tree" && find . -type f | sort | tr '\n' ' ')" = "./LmEditor ./LmFacebookLogin ./LmUpdate " ] \
    || fail "the program component holds more than the programs"

# A key pair and a signed update of that tree for the reference service's data folder.
"$release" keygen "$home/maker" >"$home/public.txt"
[ "$(stat -c %a "$home/maker.secret")" = 600 ] || fail "the secret key is readable by others"
[ "$(cat "$home/public.txt")" = "$(cat "$home/maker.public")" ] || fail "keygen printed another public key"
"$release" pack "$tree" 1209260 "$home/maker.secret" "$home/data" >/dev/null
archive=$home/data/updates/lumetra-1209260.zip
ini=$home/data/version_user.ini
grep -q $'^Version=1209260\r$' "$ini" || fail "the version file names no version"
grep -q $'^URL=http://{host}/updates/lumetra-1209260.zip\r$' "$ini" || fail "the version file names no archive"
grep -q "^Size=$(stat -c %s "$archive")"$'\r$' "$ini" || fail "the version file names another size"
grep -qE $'^Signature=[0-9a-f]{128}\r$' "$ini" || fail "the version file carries no signature"
[ "$(cmake -E tar tf "$archive" | sort | tr '\n' ' ')" = "LmEditor LmFacebookLogin LmUpdate_new " ] \
    || fail "the archive does not hold the programs, the updater waiting"
if "$release" pack "$tree" 12a "$home/maker.secret" "$home/data" 2>/dev/null; then
    fail "a version that is no number was published"
fi
echo "install and release: ok"
