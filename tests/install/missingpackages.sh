#!/usr/bin/env bash
# The package step of the two commands, run by a user who cannot install packages: it must name
# the missing packages and the one command that installs them, not fail inside sudo.
#   missingpackages.sh SOURCE-FOLDER
set -euo pipefail
source_folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A checkout whose package list names one package no system has, beside one every system has.
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_folder/scripts/setup.sh" "$work/tree/scripts/"
printf '# test list\nbash\nlumetra-no-such-package\n' >"$work/tree/scripts/debian-packages.txt"

# The tools the step needs, without sudo, and an id that says "not root".
for tool in bash dirname grep dpkg-query cat; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
chmod +x "$work/bin/id"

run_step() {
    PATH=$work/bin bash "$work/tree/scripts/setup.sh" --packages-only >"$work/out" 2>&1
}
expect_explained() {
    local case=$1
    run_step && fail "$case: the step succeeded without the package"
    grep -q "command not found" "$work/out" && fail "$case: a command was not found: $(cat "$work/out")"
    grep -q "missing.*lumetra-no-such-package" "$work/out" || fail "$case: the missing package is not named"
    grep -q "missing.*bash" "$work/out" && fail "$case: an installed package is named as missing"
    grep -qF "apt-get install -y --no-install-recommends lumetra-no-such-package'" "$work/out" ||
        fail "$case: no command that installs it: $(cat "$work/out")"
}

expect_explained "no sudo"

# sudo exists but refuses this user.
printf '#!/bin/sh\necho "sudo: user is not in the sudoers file" >&2\nexit 1\n' >"$work/bin/sudo"
chmod +x "$work/bin/sudo"
expect_explained "sudo refused"

# Nothing missing: nothing to say, nothing to install.
printf 'bash\n' >"$work/tree/scripts/debian-packages.txt"
run_step || fail "nothing missing: the step failed: $(cat "$work/out")"
[ -s "$work/out" ] && fail "nothing missing: the step printed: $(cat "$work/out")"
echo "PASS"
