#!/usr/bin/env bash
# Builds the Debian package in the given build tree, installs it, checks what it installed and
# runs the programs from their installed paths, then removes it again.
set -euo pipefail
dir=${1:-build}
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
# Waits for another apt or dpkg run on the machine instead of failing at once.
apt=("${sudo[@]}" apt-get -y -q -o DPkg::Lock::Timeout=120)

rm -f "$dir"/velto-configurator_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/velto-configurator_*.deb)
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$'

trap '"${apt[@]}" remove velto-configurator >/dev/null' EXIT
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install --no-install-recommends "./$deb" >/dev/null

desktop-file-validate /usr/share/applications/velto-configurator.desktop
appstreamcli validate --no-net /usr/share/metainfo/de.velto.configurator.metainfo.xml
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/velto-configurator --version
/usr/bin/qx57-sim --help | sed -n 1,2p
if [ -x /usr/bin/velto-cli ]; then
    /usr/bin/velto-cli --port demo read
fi
