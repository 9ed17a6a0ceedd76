#!/bin/sh
# Runs a command on a private session bus with an unlocked keyring of its own, so the keychain's
# Secret Service form can be tested without touching the user's keyring. With --no-default first,
# the Secret Service answers but has no default collection, so it stores nothing. With --locked
# first, the default collection exists but is locked. With --prompt after either, the display
# stays: the keyring then puts up its prompt (to create a collection, or to unlock one) on the
# tests' virtual display, where nobody answers it. Without the tools the command runs as it is
# (its Secret Service tests then skip, saying why).
set -eu
unlock=yes
lock=no
if [ "${1:-}" = "--no-default" ]; then
    unlock=no
    shift
elif [ "${1:-}" = "--locked" ]; then
    lock=yes
    shift
fi
if [ "${1:-}" = "--prompt" ]; then
    shift
elif [ "${1:-}" != "--inside" ]; then
    # No display for the bus and what it starts, so no prompt is put up.
    unset DISPLAY WAYLAND_DISPLAY
fi
export RAVO_KEYRING_UNLOCK="${RAVO_KEYRING_UNLOCK:-$unlock}" RAVO_KEYRING_LOCK="${RAVO_KEYRING_LOCK:-$lock}"
if [ "${1:-}" != "--inside" ]; then
    if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1 ||
        ! command -v gdbus >/dev/null 2>&1; then
        echo "with_keyring: dbus-run-session, gnome-keyring-daemon or gdbus missing (scripts/bootstrap installs them)"
        exec "$@"
    fi
    # The home goes once the bus and what it started (the keyring, its prompter) have gone: they
    # may still write there when the command ends. The command's status is the test's.
    dir=$(mktemp -d)
    status=0
    dbus-run-session -- "$0" --inside "$dir" "$@" || status=$?
    rm -rf "$dir" 2>/dev/null || true
    exit "$status"
fi
dir=$2
shift 2
mkdir -m 700 "$dir/run"
export HOME="$dir" XDG_RUNTIME_DIR="$dir/run"
if [ "$RAVO_KEYRING_UNLOCK" = yes ]; then
    eval "$(printf 'test-keyring' | gnome-keyring-daemon --unlock --components=secrets)"
else
    eval "$(gnome-keyring-daemon --start --components=secrets </dev/null)"
fi
export GNOME_KEYRING_CONTROL
if [ "$RAVO_KEYRING_LOCK" = yes ]; then
    # The collection the unlock made is the default one.
    gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets \
        --method org.freedesktop.Secret.Service.Lock "[objectpath '/org/freedesktop/secrets/collection/login']" \
        >/dev/null
fi
"$@"
