#!/bin/sh
# Runs a test program with a display: the session's own, the test run's shared virtual display
# (virtual_display.sh, its state file beside the program), or, run by hand, a virtual one of
# its own from xvfb-run. Listing the tests needs no display.
case " $* " in
*" --gtest_list_tests "*) exec "$@" ;;
esac
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$@"
fi
state="$(dirname "$1")/virtual_display"
if [ -f "$state" ]; then
    read -r display _ <"$state"
    DISPLAY=$display exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
    exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
