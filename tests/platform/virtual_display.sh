#!/bin/sh
# Starts or stops the one virtual display that the window tests of a test run share, so that
# parallel tests never race for a display of their own.
#   virtual_display.sh start|stop STATE_FILE
# start writes the display name into STATE_FILE; without Xvfb, or when the session has a
# display of its own, it writes nothing and the tests use what there is.
set -eu
action=$1
state=$2

case "$action" in
start)
    rm -f "$state"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
        exit 0
    fi
    number=90
    while [ "$number" -lt 190 ]; do
        if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
            Xvfb ":$number" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
            pid=$!
            tries=0
            while [ "$tries" -lt 100 ] && kill -0 "$pid" 2>/dev/null; do
                if [ -e "/tmp/.X11-unix/X$number" ]; then
                    echo ":$number $pid" >"$state"
                    exit 0
                fi
                sleep 0.05
                tries=$((tries + 1))
            done
            kill "$pid" 2>/dev/null || true
        fi
        # Taken, or another run won the race for it: try the next one.
        number=$((number + 1))
    done
    echo "virtual_display: no free display between :90 and :189" >&2
    exit 1
    ;;
stop)
    if [ -f "$state" ]; then
        read -r _ pid <"$state"
        kill "$pid" 2>/dev/null || true
        rm -f "$state"
    fi
    ;;
*)
    echo "usage: virtual_display.sh start|stop STATE_FILE" >&2
    exit 2
    ;;
esac
