#!/usr/bin/env bash
# Builds everything, starts the reference service on 127.0.0.1 with its demo seller (ID demo,
# password demo1234) and then the editor against it, over TLS when the build's version address is
# "https://" (the default), with a local certificate authority made on first use. The service stops when the last editor ends.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

editor="$LUMETRA_BUILD/bin/LmEditor"
service="$LUMETRA_BUILD/bin/lumetra-service"
data="$LUMETRA_BUILD/service-data"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'TEXT'
No display: LmEditor is a desktop program and needs an X11 or Wayland display to open its windows.
Start this from a terminal of a desktop session, over "ssh -X", or under a virtual display:
    xvfb-run -a bash scripts/run.sh
TEXT
    exit 1
fi

# Without a printer of its own, the seller can still print to PDF files in ~/PDF.
if ! bash "$LUMETRA_ROOT/scripts/pdfprinter.sh"; then
    echo "Printing is not set up; the editor starts without the PDF printer." >&2
fi

# The editor asks its built-in version address at every start; the service must answer there.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$LUMETRA_BUILD/CMakeCache.txt"; }
version_url=$(cache_value LUMETRA_VERSION_URL)
version=$(cache_value LUMETRA_EDITOR_VERSION)
if [[ ! $version_url =~ ^(https?)://127\.0\.0\.1:([0-9]+)/editor/version_user\.ini$ ]]; then
    echo "This build reads its version file at $version_url, not from a local reference service;" >&2
    echo "starting LmEditor without one." >&2
    exec "$editor" "$@"
fi
scheme=${BASH_REMATCH[1]}
port=${BASH_REMATCH[2]}

# The local authority and the service's certificate for 127.0.0.1, made once and kept.
tls="$data/tls"
tls_options=()
if [ "$scheme" = https ]; then
    if [ ! -s "$tls/service.pem" ]; then
        mkdir -p "$tls"
        openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Lumetra local CA" \
            -keyout "$tls/ca.key" -out "$tls/ca.pem" 2>/dev/null
        openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
            -keyout "$tls/service.key" -out "$tls/service.csr" 2>/dev/null
        printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n' > "$tls/service.ext"
        openssl x509 -req -in "$tls/service.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial \
            -days 825 -extfile "$tls/service.ext" -out "$tls/service.pem" 2>/dev/null
        chmod 600 "$tls/ca.key" "$tls/service.key"
    fi
    tls_options=(--cert "$tls/service.pem" --key "$tls/service.key")
fi

# A version file naming this build's own version, so the editor goes straight to the login.
mkdir -p "$data"
printf '[LmEditor]\r\nVersion=%s\r\nURL=%s://{host}/updates/lumetra-update.zip\r\n' "$version" "$scheme" \
    > "$data/version_user.ini"

service_out=$(mktemp)
"$service" --port "$port" --data "$data" "${tls_options[@]}" > "$service_out" &
service_pid=$!
stop_service() {
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
    rm -f "$service_out"
}
trap stop_service EXIT

# The service writes its port as its first line once it listens.
for _ in $(seq 100); do
    [ -s "$service_out" ] && break
    if ! kill -0 "$service_pid" 2>/dev/null; then
        echo "The reference service could not start on 127.0.0.1:$port (is the port in use?)." >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$service_out" ]; then
    echo "The reference service did not answer on 127.0.0.1:$port." >&2
    exit 1
fi

# Facebook is the service's stand-in, so that a save with Facebook ticked runs end to end here.
facebook="$scheme://127.0.0.1:$port/facebook"
ca_setting=""
[ "$scheme" = https ] && ca_setting="CAFile=$tls/ca.pem"
printf '[Setup]\nWebSite=%s://127.0.0.1:%s\n%s\n[Facebook]\nAppId=100000000000000\nLoginSuccessPage=%s\nWebBase=%s\nGraphBase=%s\nLookupBase=%s\nCaption=%s://127.0.0.1:%s\n' \
    "$scheme" "$port" "$ca_setting" "$facebook/connect/login_success.html" "$facebook" "$facebook" "$facebook" "$scheme" "$port" \
    > "$(dirname "$editor")/LmEditor.ini"

echo "Reference service on $scheme://127.0.0.1:$port (data in $data)."
echo "Log in as the demo seller: ID demo, password demo1234."
# Chromium, under the Facebook login window, cannot start its sandbox for root.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
status=0
"$editor" "$@" || status=$?
if [ "$status" -ge 128 ]; then
    echo "LmEditor stopped abnormally (status $status); can it open the display ${DISPLAY:-${WAYLAND_DISPLAY:-}}?" >&2
fi

# A logout starts a new editor and an update starts the updater, each as a process of its own;
# the service stays while any program of this build still runs.
programs=("$(readlink -f "$editor")" "$(readlink -f "$LUMETRA_BUILD/bin/LmUpdate")")
program_running() {
    local exe target
    for exe in /proc/[0-9]*/exe; do
        target=$(readlink "$exe" 2>/dev/null) || continue
        [ "$target" = "${programs[0]}" ] || [ "$target" = "${programs[1]}" ] && return 0
    done
    return 1
}
while program_running; do
    sleep 1
done
exit "$status"
