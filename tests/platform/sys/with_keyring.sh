#!/bin/sh
# Runs a command on a private session bus with an unlocked keyring of its own, so the keychain's
# Secret Service form can be tested without touching the user's keyring. With --no-default first,
# the Secret Service answers but has no default collection, so it stores nothing. Without the
# tools the command runs as it is (its Secret Service tests then skip, saying why).
set -eu
unlock=yes
if [ "${1:-}" = "--no-default" ]; then
    unlock=no
    shift
fi
export RAVO_KEYRING_UNLOCK="${RAVO_KEYRING_UNLOCK:-$unlock}"
# No display for the bus and what it starts: a keyring with no default collection would put up
# a prompt on the tests' virtual display (there for the web engine) and wait for an answer.
unset DISPLAY WAYLAND_DISPLAY
if [ "${1:-}" != "--inside" ]; then
    if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
        echo "with_keyring: dbus-run-session or gnome-keyring-daemon missing (scripts/bootstrap installs them)"
        exec "$@"
    fi
    exec dbus-run-session -- "$0" --inside "$@"
fi
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -m 700 "$dir/run"
export HOME="$dir" XDG_RUNTIME_DIR="$dir/run"
if [ "$RAVO_KEYRING_UNLOCK" = yes ]; then
    eval "$(printf 'test-keyring' | gnome-keyring-daemon --unlock --components=secrets)"
else
    eval "$(gnome-keyring-daemon --start --components=secrets </dev/null)"
fi
export GNOME_KEYRING_CONTROL
"$@"
