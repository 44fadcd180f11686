#!/usr/bin/env bash
# Installs the build into a fresh prefix as `cmake --install` does for a user, and checks
# what lands there: the program answers, the desktop entry takes addresses and declares
# the browser's types, and both the entry and the metainfo pass the desktop's checkers
# where those are installed.
#
#   check-install.sh BUILD_DIR [DESKTOP_FILE_VALIDATE] [APPSTREAMCLI]
set -euo pipefail
build=$1
validate=${2:-}
appstream=${3:-}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install: $*" >&2; exit 1; }

for file in bin/lumo share/applications/lumo.desktop share/metainfo/org.lumo.Browser.metainfo.xml \
            share/icons/hicolor/48x48/apps/lumo.png; do
    [[ -e $prefix/$file ]] || fail "missing $file"
done
version=$("$prefix/bin/lumo" --version) || fail "lumo --version failed"
[[ $version == "Lumo "* ]] || fail "lumo --version said: $version"

entry=$prefix/share/applications/lumo.desktop
grep -qx 'Exec=lumo %U' "$entry" || fail "the entry does not take addresses (%U)"
grep -qx 'StartupNotify=true' "$entry" || fail "no StartupNotify=true"
mimetypes=$(sed -n 's/^MimeType=//p' "$entry")
for type in text/html application/xhtml+xml x-scheme-handler/http x-scheme-handler/https; do
    [[ ";$mimetypes" == *";$type;"* ]] || fail "MimeType lacks $type"
done

if [[ -n $validate ]]; then
    output=$("$validate" "$entry" 2>&1) || fail "desktop-file-validate: $output"
    [[ -z $output ]] || fail "desktop-file-validate: $output"
else
    echo "install: desktop-file-validate not installed, entry not validated"
fi
if [[ -n $appstream ]]; then
    "$appstream" validate --no-net "$prefix/share/metainfo/org.lumo.Browser.metainfo.xml" >/dev/null \
        || fail "appstreamcli validate failed"
else
    echo "install: appstreamcli not installed, metainfo not validated"
fi
echo "install: ok"
