#!/usr/bin/env bash
# Runs `make test` on Debian 13 ("trixie", Qt 6.8) inside a root made from Debian's archive,
# so that the newer engine is built and tested on any Debian machine, not only on Debian 13.
#
# The root is kept between runs in a cache folder (LUMO_DEBIAN13_ROOT, by default
# /var/cache/lumo/debian13-root): the first run makes it with mmdebstrap (or debootstrap) and
# installs what `scripts/install-deps.sh --test` installs there; later runs reuse it (installing
# only packages the script has gained since), copy the tree in again and rebuild in the build
# folders kept inside the root.
# Delete the folder to start from nothing.
#
# With arguments, runs that command in the project's copy instead of `make test`, for
# example `scripts/test-debian13.sh make bench`, or one test twenty times:
#   scripts/test-debian13.sh xvfb-run -a ctest --test-dir build -R e2e.tst_feedback --repeat until-fail:20
#
# Needs root (to make the root, chroot into it and mount /proc, /sys, /dev and /dev/shm there).
# Exits with the status of `make test` (or of the command) inside, or with 75 when the tests
# could not be run at all: the root could not be made, its packages could not be installed or
# this machine allows no private mount namespace. CI tells the two apart.
set -euo pipefail

# The status for "nothing was tested": the archive could not be reached, for instance.
readonly kNotRun=75

here=$(cd "$(dirname "$0")/.." && pwd)
root=${LUMO_DEBIAN13_ROOT:-/var/cache/lumo/debian13-root}
suite=trixie
inside=/src/lumo

say() { echo "test-debian13: $*"; }

# Second stage, in the private mount namespace: mount what the build and the engine need
# (the engine keeps its shared memory in /dev/shm) and run the tests in the root.
if [[ "${1:-}" == "--in-namespace" ]]; then
    r=$2
    shift 2
    mount -t proc proc "$r/proc"
    mount --rbind /sys "$r/sys"
    mount --rbind /dev "$r/dev"
    mkdir -p "$r/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$r/dev/shm"
    # The host's /tmp: the X displays of the tests are found by their lock files there,
    # and their sockets are the host's too, so a display in use on the host is skipped.
    mount --rbind /tmp "$r/tmp"
    exec chroot "$r" /usr/bin/env -i \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive \
        ${CI:+CI=$CI} ${JOBS:+JOBS=$JOBS} \
        bash -euo pipefail -c '
            cd '"$inside"'
            if ! ./scripts/install-deps.sh --test; then
                echo "test-debian13: the packages the tests need could not be installed in the root" >&2
                exit '"$kNotRun"'
            fi
            echo "test-debian13: $(g++ --version | head -n 1), Qt $(dpkg-query -W -f="\${Version}" qt6-base-dev)"
            if [[ $# -gt 0 ]]; then "$@"; else make test; fi' bash "$@"
fi

if [[ $(id -u) -ne 0 ]]; then
    say "needs root: it makes a Debian 13 root in $root and runs the tests there with chroot." >&2
    say "Run it as root (for instance: sudo make test-debian13)." >&2
    exit "$kNotRun"
fi

# The mirror that apt uses on this machine: the first Debian archive named in its sources
# (one-line or deb822 format), and its security archive when there is one.
mirror_of() {
    local pattern=$1
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        sed -n -e 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([a-z]\+:\/\/[^[:space:]]*\).*/\2/p' \
               -e 's/^[[:space:]]*URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' |
        grep -E "$pattern" | head -n 1 || true
}
mirror=${LUMO_DEBIAN_MIRROR:-$(mirror_of '/debian/?$')}
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}
security=${LUMO_DEBIAN_SECURITY_MIRROR:-$(mirror_of '/debian-security/?$')}
security=${security%/}

make_root() {
    local staging="$root.new"
    rm -rf "$staging"
    mkdir -p "$(dirname "$root")"
    say "making a Debian 13 root in $root from $mirror (this takes a few minutes the first time)"
    if ! command -v mmdebstrap >/dev/null && ! command -v debootstrap >/dev/null; then
        # A machine with only the base image (CI) has neither; this script runs as root.
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq mmdebstrap >/dev/null || true
    fi
    if command -v mmdebstrap >/dev/null; then
        local sources=("deb $mirror $suite main" "deb $mirror $suite-updates main")
        [[ -n "$security" ]] && sources+=("deb $security $suite-security main")
        mmdebstrap --variant=apt --include=ca-certificates "$suite" "$staging" "${sources[@]}" ||
            { rm -rf "$staging"; say "mmdebstrap could not make the root from $mirror" >&2; exit "$kNotRun"; }
    elif command -v debootstrap >/dev/null; then
        debootstrap --variant=minbase --include=ca-certificates "$suite" "$staging" "$mirror" ||
            { rm -rf "$staging"; say "debootstrap could not make the root from $mirror" >&2; exit "$kNotRun"; }
    else
        say "neither mmdebstrap nor debootstrap is installed (apt-get install mmdebstrap)" >&2
        exit "$kNotRun"
    fi
    mv "$staging" "$root"
}

[[ -x "$root/usr/bin/apt-get" ]] || make_root

# Copy the tree in: the files git knows of (tracked and new ones, not the ignored build
# folders), so what runs inside is what the work tree holds. The build folders inside stay,
# so a second run only rebuilds what changed.
copy_tree() {
    local target="$root$inside"
    mkdir -p "$target"
    find "$target" -mindepth 1 -maxdepth 1 ! -name 'build' ! -name 'build-fuzz' -exec rm -rf {} +
    if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$here" ls-files -z --cached --others --exclude-standard |
            (cd "$here" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
            tar -C "$here" --null -T - -cf - | tar -C "$target" -xf -
    else
        tar -C "$here" --exclude=./build --exclude=./build-fuzz --exclude=./.git -cf - . | tar -C "$target" -xf -
    fi
}
copy_tree

# Everything mounted for the run lives in a mount namespace of its own, so nothing stays
# mounted on the host when the run ends, however it ends.
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
if ! unshare --mount --propagation private true 2>/dev/null; then
    say "this machine allows no private mount namespace (unshare --mount), so the root cannot be used" >&2
    exit "$kNotRun"
fi
unshare --mount --propagation private --fork "$here/scripts/test-debian13.sh" --in-namespace "$root" "$@"
