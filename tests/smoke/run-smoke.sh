#!/usr/bin/env bash
# The real binary, started as a user starts it, on a private bus and with a fresh home
# whose store names a local page as the start address: it must load that page and end
# through File, Exit with status 0. Started with a file, it must load that file instead.
#
#   run-smoke.sh LUMO_BINARY        (needs an X display: scripts/run-tests.sh gives one)
set -euo pipefail
lumo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME/lumo" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
page=$work/start.html
printf '<!DOCTYPE html><html><head><meta charset="utf-8"><title>冒烟</title></head><body>Lumo</body></html>\n' >"$page"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\Lumo\\Settings]\r\n"StartAddress"="file://%s"\r\n' \
    "$page" >"$XDG_CONFIG_HOME/lumo/HKEY_CURRENT_USER.reg"

# Starts Lumo with the given arguments and expects it to report ADDRESS loaded, then to end
# with status 0 after File, Exit.
expect_loaded() {
    local what=$1 address=$2
    shift 2
    local status=0 output
    # Bounded here, inside CTest's limit for the whole script, so that a run that hangs is
    # reported as such (status 124) and leaves nothing behind holding CTest's output.
    output=$(LUMO_SMOKE=1 timeout --kill-after=5 40 dbus-run-session -- "$lumo" "$@" 2>"$work/stderr") || status=$?
    echo "$output"
    if [[ $status -ne 0 ]]; then
        echo "smoke: lumo $what ended with status $status" >&2
        tail -n 20 "$work/stderr" >&2
        exit 1
    fi
    if ! grep -qx "smoke: loaded $address" <<<"$output"; then
        echo "smoke: $address ($what) was not reported loaded" >&2
        exit 1
    fi
}

expect_loaded "with its start page" "file://$page"

opened=$work/opened.html
printf '<!DOCTYPE html><html><head><meta charset="utf-8"><title>打开的文件</title></head><body>file</body></html>\n' >"$opened"
expect_loaded "with a file" "file://$opened" "$opened"
echo "smoke: ok"
