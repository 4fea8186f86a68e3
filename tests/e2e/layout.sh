#!/usr/bin/env bash
# The layout of the source: each folder of src/ includes only folders below
# it in the order of the game (none includes one above it, no two include
# each other), and only the desktop program and what measures or fuzzes the
# library itself link Allegro.
set -uo pipefail
source "$(dirname "$0")/lib/e2e.bash"

# Lowest first. A folder may include itself and any folder before it.
order=(formats files files/posix files/windows game level enemies player recording platform shell autopilot cli
       play platform/null platform/web platform/desktop platform/x11 platform/windows main)
rank() {
    local i
    for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo -1
}
for folder in "${order[@]}"; do
    own=$(rank "$folder")
    for file in "$SOURCE_DIR/src/$folder"/*.h "$SOURCE_DIR/src/$folder"/*.cpp; do
        [ -e "$file" ] || continue
        while IFS= read -r included; do
            target=${included%/*}
            r=$(rank "$target")
            [ "$r" -ge 0 ] || fail "${file#"$SOURCE_DIR"/} includes $included, from no folder of the game's"
            [ "$r" -le "$own" ] || fail "${file#"$SOURCE_DIR"/} includes $included, from a folder above its own"
        done < <(sed -n 's/^#include "\(\([a-z0-9_]*\/\)*[a-z0-9_]*\.h\)"/\1/p' "$file" | grep /)
    done
done
# Every folder of src/ is in the order.
while IFS= read -r dir; do
    folder=${dir#"$SOURCE_DIR"/src/}
    ls "$dir"/*.cpp "$dir"/*.h >/dev/null 2>&1 || continue
    [ "$(rank "$folder")" -ge 0 ] || fail "src/$folder is not in the order of this test"
done < <(find "$SOURCE_DIR/src" -mindepth 1 -type d)

links_allegro() { ldd "$1" | grep 'liballeg' >/dev/null; }
for program in scrollfire-replay tools/level/scrollfire-level scrollfire-web tools/content/scrollfire-content \
               bench/frame bench/seek bench/rising-hoverer scrollfire-soak; do
    [ -x "$BUILD_DIR/$program" ] || continue
    links_allegro "$BUILD_DIR/$program" && fail "$program links Allegro"
done
links_allegro "$GAME" || fail "the game does not link Allegro"
for target in fuzz_game fuzz_key_script fuzz_level_files fuzz_level_source fuzz_resources; do
    [ -x "$BUILD_DIR/fuzz/$target" ] || continue
    links_allegro "$BUILD_DIR/fuzz/$target" && fail "the fuzz target $target links Allegro"
done
echo "PASS: the folders include downward only; only the game links Allegro"
