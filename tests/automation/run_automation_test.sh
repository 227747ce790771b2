#!/bin/bash
# Runs the client test on a private session bus with a private home, so that registration and
# activation touch nothing of the user's. Exit 77: no dbus-run-session or python3-dbus.
set -u
veltrix=$1 cli=$2 model=$3
command -v dbus-run-session >/dev/null && /usr/bin/python3 -c 'import dbus' 2>/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_DATA_HOME/dbus-1/services" "$XDG_RUNTIME_DIR" "$work/models"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/automation_client_test.py" "$veltrix" "$cli" "$model" \
    "$work/models"
