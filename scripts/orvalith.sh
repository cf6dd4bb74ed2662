#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds, then runs the program
# or every test.
#   bash scripts/orvalith.sh run    build and start the program
#   bash scripts/orvalith.sh test   check the formatting, build and run every
#                                   test through CTest, run each fuzzer briefly,
#                                   then every test again built with
#                                   AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ORVALITH_BUILD_DIR:-$root/build}"
mode="${1:-}"

case "$mode" in
run | test) ;;
*)
    echo "usage: bash scripts/orvalith.sh run|test" >&2
    exit 2
    ;;
esac

packages=(cmake ninja-build g++ ccache qt6-base-dev qt6-svg-dev qt6-wayland libxcb1-dev fonts-dejavu-core)
if [ "$mode" = test ]; then
    packages+=(xvfb xauth poppler-utils clang clang-format libclang-rt-14-dev
        dpkg-dev file binutils lintian desktop-file-utils appstream xdotool tidy
        at-spi2-core python3-pyatspi python3-gi dbus-daemon
        # the desktops the program's roads run on, and what drives them
        xfwm4 metacity openbox wmctrl x11-utils imagemagick
        sway grim wtype mutter weston util-linux
        libwayland-dev libwayland-bin wayland-protocols pkg-config)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}; run this command as root to install them." >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Configures a build folder; a second run reconfigures it in place (quick),
# so a tool installed since the first run is found, and builds only what changed.
configure() {
    local folder=$1
    shift
    cmake -S "$root" -B "$folder" -G Ninja -DORVALITH_WERROR=ON "$@" >/dev/null
}

tools=()
[ "$mode" = test ] && tools=(-DORVALITH_REQUIRE_TOOLS=ON)
configure "$build" -DCMAKE_BUILD_TYPE=Release "${tools[@]}"
cmake --build "$build"

if [ "$mode" = test ]; then
    echo "== Source formatting (.clang-format)"
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror)
    fi
    echo "== Layers (every include and link points down)"
    bash "$root/scripts/check-layers.sh"

    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

    echo "== The Debian package"
    bash "$root/scripts/check-package.sh" "$build"

    echo "== Short fuzzing runs"
    CXX=clang++ configure "$build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALITH_FUZZ=ON
    cmake --build "$build-fuzz" --target fuzz_readingfile fuzz_reminderdate
    bash "$root/fuzz/run.sh" "$build-fuzz/fuzz" short

    # The desktop roads run the shipped program once, above: they prove what
    # desktops do with it, which a sanitizer's build does not change.
    echo "== The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer"
    configure "$build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DORVALITH_SANITIZE=ON -DORVALITH_REQUIRE_TOOLS=ON
    cmake --build "$build-sanitize"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$build-sanitize" --output-on-failure -j "$(nproc)" --label-exclude desktop
    exit
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Orvalith needs a desktop display; without one, run it under Xvfb: xvfb-run -a \"$build/src/orvalith\"" >&2
    exit 1
fi
exec "$build/src/orvalith"
