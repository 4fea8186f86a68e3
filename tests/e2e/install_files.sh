#!/usr/bin/env bash
# An install with DESTDIR lands below it, with the same files as under a
# plain prefix; the menu entry passes desktop-file-validate, the manual pages
# format without a warning and tell what each program does, its files, keys
# and exit status, and the icons are the ship at each size.
source "$(dirname "$0")/lib/install.bash"

root="$install_tmp/root"
install_build /usr "$root"
[ -d "$root/usr" ] || fail "DESTDIR was not honoured"
expect_files "$root/usr"
share="$root/usr/share"

desktop="$share/applications/scrollfire.desktop"
output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $output"
[ -z "$output" ] || fail "desktop-file-validate warns: $output"
grep -qx 'Exec=scrollfire' "$desktop" || fail "the menu entry does not start the launcher"
grep -qx 'Icon=scrollfire' "$desktop" || fail "the menu entry does not name the icon"

# Each page, with the sections it must have and words it must say.
pages=("scrollfire|arrow keys|space bar|Escape|/usr/share/games/scrollfire/|default.cfg|status 1")
have_tool replay && pages+=("scrollfire-replay|--dir|--input|--autopilot|--trace|/usr/share/games/scrollfire/|LEFT, RIGHT, UP, DOWN, SPACE and ESC")
have_tool level && pages+=("scrollfire-level|build|dump|check|data.dat|back_set.dat|back.dat")
for entry in "${pages[@]}"; do
    IFS='|' read -r -a words <<<"$entry"
    page="$share/man/man6/${words[0]}.6.gz"
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1) || fail "${words[0]}.6: groff failed: $warnings"
    [ -z "$warnings" ] || fail "${words[0]}.6: groff warns: $warnings"
    text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>&1) || fail "man -l ${words[0]}.6 failed: $text"
    # The text as one line, for words that the formatter wraps.
    flat=$(tr -s ' \n' '  ' <<<"$text")
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "${words[0]}.6 has no $section section"
    done
    grep -qF " ${words[0]} - " <<<" $flat" || fail "${words[0]}.6: the NAME line does not name the program"
    for word in "${words[@]:1}"; do
        grep -qF -- "$word" <<<"$flat" || fail "${words[0]}.6 does not say '$word'"
    done
    echo "${words[0]}.6: formats cleanly and has every section"
done

# The icons: the sprite enlarged with sharp pixels, colour 0 transparent.
sprite="$GAME_DIR/ship_2.bmp"
info_size=$(od -An -tu4 -j14 -N4 "$sprite" | tr -d ' ')
read -r blue green red <<<"$(od -An -tu1 -j$((14 + info_size)) -N3 "$sprite")"
colour0=$(printf '#%02x%02x%02x' "$red" "$green" "$blue")
width=$(identify -format '%w' "$sprite")
for size in 32 64 128 256; do
    icon="$share/icons/hicolor/${size}x$size/apps/scrollfire.png"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] ||
        fail "the $size icon is $(identify -format '%wx%h' "$icon")"
    opaque=$(identify -format "%[opaque]" "$icon")
    [ "${opaque,,}" = false ] || fail "the $size icon has no transparent pixel"
    # Shrunk back to the sprite's size and laid on colour 0, it is the sprite.
    convert "$icon" -filter point -resize "$width" -background "$colour0" -flatten "$install_tmp/icon.ppm"
    convert "$sprite" "$install_tmp/sprite.ppm"
    difference=$(compare -metric AE "$install_tmp/icon.ppm" "$install_tmp/sprite.ppm" null: 2>&1 || true)
    [ "$difference" = 0 ] || fail "the $size icon is not the ship ($difference pixels differ)"
done
echo "the menu entry is valid and the icons are the ship"
