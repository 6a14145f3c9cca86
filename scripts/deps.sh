# Installs the Debian packages the build needs when they are missing.
# Sourced by ./run and ./test; a second run finds everything installed and returns at once.

# Qt Charts' CMake files look for Qt OpenGL's, which qt6-charts-dev does not bring along.
# qt6-tools-dev and qt6-l10n-tools: lupdate and lrelease for the German texts;
# qt6-translations-l10n: Qt's own dialogs in German.
# ser2net: the serial device server the network port tests run on loopback.
velto_packages=(cmake ninja-build g++ qt6-base-dev qt6-serialport-dev qt6-charts-dev ser2net
                libqt6opengl6-dev qt6-qpa-plugins libgl-dev libgtest-dev fonts-dejavu-core
                fonts-liberation2 fonts-comic-neue help2man libqt6sql6-sqlite
                poppler-utils qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)

ensure_packages() {
    local missing=()
    local p
    for p in "${velto_packages[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [TARGET] -- [CMAKE OPTIONS...]
configure_and_build() {
    local dir=$1 target=()
    shift
    if [ $# -gt 0 ] && [ "$1" != "--" ]; then
        target=(--target "$1")
        shift
    fi
    [ "${1:-}" = "--" ] && shift
    # Later -D options override the default build type.
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" "${target[@]}"
}
