#!/usr/bin/env bash
# Makes sure CUPS runs and offers a PDF printer, so printing works (and is tested) on a machine
# without a real printer: starts the scheduler when none runs, adds the queue "PDF" (cups-pdf,
# which writes each job into ~/PDF of the user who printed) when it is missing, and makes it the
# default when the system has none. Changes nothing that is already set up; safe to run again.
set -euo pipefail

if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
    echo "CUPS is not installed (Debian packages cups and printer-driver-cups-pdf)." >&2
    exit 1
fi

scheduler_running() { lpstat -r 2>/dev/null | grep -q 'is running'; }

if ! scheduler_running; then
    cupsd
    for _ in $(seq 100); do
        scheduler_running && break
        sleep 0.1
    done
    if ! scheduler_running; then
        echo "The CUPS scheduler (cupsd) did not start." >&2
        exit 1
    fi
fi

if ! lpstat -v PDF >/dev/null 2>&1; then
    if ! lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd; then
        echo "Could not add the PDF printer; run this as root or as a member of the lpadmin group." >&2
        exit 1
    fi
fi

if ! lpstat -d 2>/dev/null | grep -q 'system default destination:'; then
    lpadmin -d PDF
fi
