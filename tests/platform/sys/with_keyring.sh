#!/bin/sh
# Runs a command on a private session bus with an unlocked keyring of its own, so the keychain's
# Secret Service form can be tested without touching the user's keyring. With --no-default first,
# the Secret Service answers but has no default collection, so it stores nothing. With --locked
# first, the default collection exists but is locked. With --hung first, the keyring is stopped
# before the command runs: it keeps its name on the bus and answers nothing. With --prompt after
# --no-default or --locked, the display stays: the keyring then puts up its prompt (to create a
# collection, or to unlock one) on the tests' virtual display, where nobody answers it. Without
# the tools the command runs as it is (its Secret Service tests then skip, saying why).
set -eu
unlock=yes
lock=no
hang=no
if [ "${1:-}" = "--no-default" ]; then
    unlock=no
    shift
elif [ "${1:-}" = "--locked" ]; then
    lock=yes
    shift
elif [ "${1:-}" = "--hung" ]; then
    hang=yes
    shift
fi
if [ "${1:-}" = "--prompt" ]; then
    shift
elif [ "${1:-}" != "--inside" ]; then
    # No display for the bus and what it starts, so no prompt is put up.
    unset DISPLAY WAYLAND_DISPLAY
fi
export RAVO_KEYRING_UNLOCK="${RAVO_KEYRING_UNLOCK:-$unlock}" RAVO_KEYRING_LOCK="${RAVO_KEYRING_LOCK:-$lock}" \
    RAVO_KEYRING_HANG="${RAVO_KEYRING_HANG:-$hang}"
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
# The keyring takes its name on the bus a moment after it has started. A call to the name before
# then would have the bus start another keyring, with the environment (and home) the bus has.
tries=0
until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets | grep -q true; do
    tries=$((tries + 1))
    if [ "$tries" -ge 300 ]; then
        echo "with_keyring: the keyring took no name on the bus within 30 s"
        exit 1
    fi
    sleep 0.1
done
if [ "$RAVO_KEYRING_LOCK" = yes ]; then
    # The collection the unlock made is the default one.
    gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets \
        --method org.freedesktop.Secret.Service.Lock "[objectpath '/org/freedesktop/secrets/collection/login']" \
        >/dev/null
fi
if [ "$RAVO_KEYRING_HANG" = yes ]; then
    # The bus tells the keyring's process ("(uint32 1234,)"). Stopped, the keyring cannot leave
    # with the bus, so it is ended here.
    pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.secrets |
        sed 's/^(uint32 \([0-9]*\),)$/\1/')
    kill -STOP "$pid"
    status=0
    "$@" || status=$?
    kill -KILL "$pid"
    exit "$status"
fi
"$@"
