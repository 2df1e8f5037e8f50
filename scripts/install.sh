#!/usr/bin/env bash
# Installs what is missing, builds, and installs Lumetra for the current user: the programs into
# ~/.local/opt/lumetra, the desktop entry and icons into ~/.local/share, the "lumetra" launcher
# into ~/.local/bin. Run it as the user who will use the program (packages come through sudo, or
# it names the missing ones and the command that installs them).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cmake --install "$LUMETRA_BUILD"
