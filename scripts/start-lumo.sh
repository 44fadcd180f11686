#!/usr/bin/env bash
# Starts the built program; on a machine without a display says how to use Xvfb instead
# of failing with an obscure platform error.
set -euo pipefail
binary=${1:?usage: start-lumo.sh BINARY [ARGS...]}
shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<MSG
Lumo needs a graphical display, and this session has none (DISPLAY and WAYLAND_DISPLAY
are both unset). To start it on a virtual display instead:

    xvfb-run -a -s "-screen 0 1600x1000x24" $binary $*

or start it from a desktop session.
MSG
    exit 2
fi
exec "$binary" "$@"
