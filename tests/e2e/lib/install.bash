# Shared steps of the install tests, sourced by tests/e2e/install*.sh and
# package.sh: a private folder, an install of the build into it, and the
# list of files an install must hold.
#
# The environment names the build: BUILD_DIR, SOURCE_DIR, GAME_DIR.
set -euo pipefail

install_tmp=$(mktemp -d "${TMPDIR:-/tmp}/scrollfire-install.XXXXXX")
trap 'rm -rf "$install_tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# install_build PREFIX [DESTDIR]: cmake --install of the build.
install_build() {
    local log="$install_tmp/install.log"
    if ! DESTDIR="${2:-}" cmake --install "$BUILD_DIR" --prefix "$1" >"$log" 2>&1; then
        cat "$log" >&2
        fail "cmake --install into $1 failed"
    fi
}

# The game's files, as the game names them.
game_files() {
    local i
    for i in 0 1 2; do echo "ship_$i.bmp"; done
    for i in 0 1 2 3 4; do echo "bullet_$i.bmp"; done
    for i in 0 1 2 3; do echo "explode$i.bmp"; done
    for i in 00 01 02 03 04 05 06 07 08 09 10; do echo "tile$i.bmp"; done
    for i in 0 1 2 3 4 5 6 7; do echo "back0$i.bmp"; done
    printf '%s\n' swintro.mid reckday.mid \
        blast0.wav blast1.wav blast2.wav hit0.wav explode.wav moan1.wav \
        data.dat back_set.dat back.dat
}

icon_sizes="16 32 48 64 128 256"

# Every file an install holds, relative to the prefix, sorted. The tools
# and the patch index belong to it when their sources are in the tree.
expected_files() {
    {
        echo games/scrollfire
        echo lib/games/scrollfire/scrollfire
        [ -f "$SOURCE_DIR/content/CMakeLists.txt" ] && echo lib/games/scrollfire/default.cfg
        if [ -f "$SOURCE_DIR/tools/replay/CMakeLists.txt" ]; then
            echo games/scrollfire-replay
            echo lib/games/scrollfire/scrollfire-replay
            echo share/man/man6/scrollfire-replay.6.gz
        fi
        if [ -f "$SOURCE_DIR/tools/level/CMakeLists.txt" ]; then
            echo games/scrollfire-level
            echo share/man/man6/scrollfire-level.6.gz
        fi
        game_files | sed 's|^|share/games/scrollfire/|'
        echo share/applications/scrollfire.desktop
        for size in $icon_sizes; do echo "share/icons/hicolor/${size}x$size/apps/scrollfire.png"; done
        echo share/icons/hicolor/scalable/apps/scrollfire.svg
        echo share/metainfo/scrollfire.metainfo.xml
        echo share/man/man6/scrollfire.6.gz
        echo share/doc/scrollfire/examples/scrollfire.cfg
    } | LC_ALL=C sort
}

# installed_files ROOT: every file and link below ROOT, relative to it, sorted.
installed_files() {
    (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
}

# expect_files ROOT: ROOT holds exactly the expected files.
expect_files() {
    local diff
    if ! diff=$(diff <(expected_files) <(installed_files "$1")); then
        fail "the files below $1 are not the expected ones (< missing, > not expected):
$diff"
    fi
}

have_tool() { [ -f "$SOURCE_DIR/tools/$1/CMakeLists.txt" ]; }
